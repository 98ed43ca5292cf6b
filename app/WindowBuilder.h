#pragma once

#include <QPixmap>
#include <QRect>
#include <span>

class QWidget;

// A window's layout is one table of controls, applied by BuildControls in table order.
namespace Layout {

enum Kind { Label, TextField, PushButton, RadioButton, GroupBox, Rectangle, Line, Canvas, ListBox, ScrollBar };

enum Flag : unsigned {
    Bold = 1u << 0,
    Italic = 1u << 1,
    Upright = 1u << 2,      // not italic where the kind is italic as usual
    Underline = 1u << 3,
    Serif = 1u << 4,        // Liberation Serif rather than Liberation Sans
    Multiline = 1u << 5,    // labels: wrap the text, align it to the top (else it fits one line: FittingLabel)
    Centred = 1u << 6,
    RightAligned = 1u << 7,
    Selected = 1u << 8,     // radio buttons
    Opaque = 1u << 9,       // group boxes and labels painted with their own white background
    Hidden = 1u << 10,
    Disabled = 1u << 11,
    ReadOnly = 1u << 12,    // text fields
    Headings = 1u << 13,    // list boxes: a heading row, the captions in the text split at '\t'
    Live = 1u << 14,        // scroll bars: value changes while the thumb is dragged
    Selectable = 1u << 15,  // labels: the text can be selected and copied
    FitColumns = 1u << 16,  // list boxes: columns as wide as their widest texts (not by widths), scrolling sideways
    Borderless = 1u << 17,  // rectangles: no border line, only the fill
};

constexpr int Usual = -1;
constexpr int Red = 0xFF0000;

// Everything in which a control differs from the usual settings of its kind.
struct Style {
    const char* in = nullptr;           // containing group box or rectangle, created before
    double size = 0;                    // font size in points (one pixel each); 0 = usual size of the kind
    unsigned flags = 0;
    int colour = Usual;                 // text colour 0xRRGGBB
    int fill = Usual;                   // background colour 0xRRGGBB (labels, rectangles)
    QPixmap (*picture)() = nullptr;     // canvas backdrop: a picture accessor
    int columns = 0;                    // list boxes: 0 = two
    const char* widths = nullptr;       // list boxes: column widths, "40% 60%" as usual
    int maximum = 0;                    // scroll bars
};

// One row of a layout table. The geometry is in window coordinates, also inside a container;
// a line runs from (left, top) to (left + width, top + height).
struct Control {
    Kind kind;
    const char* name;
    QRect geometry;
    const char* text = "";  // caption, initial text or list headings (UTF-8)
    Style style = {};
};

}  // namespace Layout

// Creates the controls of the table on the content widget, each with objectName = its name,
// in table order. No handler is connected here.
void BuildControls(QWidget* content, std::span<const Layout::Control> table);
