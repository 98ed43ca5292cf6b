/*
 * Lays out a tall scrolling page of diagrams on the temperature, pressure and composition ranges
 * of liquid-vapour immiscibility, for the binary, ternary and quaternary systems in turn. The rows
 * inside Rectangle1 make up the page, while the scroll bar stands beside it and stays in place.
 * The constructor builds the rows first and then connects the two by name.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// The last row, ModelNote4, ends at 1628 + 15 = 1643, so 9 pixels remain below it. The scroll
// range is 1652 - 700 = 952: at that offset a window 700 high shows the page from 952 to its end.
// The constant is private to this page; the other scrolling page has its own of the same name, so
// changing one leaves the other alone.
constexpr int PageHeight = 1652;

// Under each row of computed diagrams a line says whose curves they are.
const Control Controls[] = {
    {Rectangle, "Rectangle1", {0, 0, 650, PageHeight}, "", {.flags = Borderless}},
    {Canvas, "Canvas1", {10, 62, 300, 344}, "", {.in = "Rectangle1", .picture = Pictures::AnderkoLV1o}},
    {Canvas, "Canvas2", {300, 66, 300, 344}, "", {.in = "Rectangle1", .picture = Pictures::AnderkoLV2o}},
    {Label, "ModelNote1", {20, 411, 610, 15},
     "The curves are computed with this program's model; the data of the study of 1989 are not drawn.",
     {.in = "Rectangle1", .size = 10, .flags = Italic}},
    {Label, "StaticText2", {20, 443, 300, 58},
     "The T-P-x ranges at the higher temperatures of 800 and 900 C are compared in Anderko and Pitzer (1993a) "
     "with data recalculated from an experimental study of 1987.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas3", {330, 439, 300, 312}, "", {.in = "Rectangle1", .picture = Pictures::AnderkoLV3o}},
    {Label, "ModelNote2", {325, 753, 318, 15}, "Computed with this program's model; the data of 1987 are not drawn.",
     {.in = "Rectangle1", .size = 10, .flags = Italic}},
    {Label, "Label1", {20, 772, 594, 40},
     "The T-P-x range of liquid - vapour immiscibility in the ternary system H2O-CO2-NaCl is illustrated in "
     "Duan et al. (1995). Molar volumes are not investigated.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Canvas, "Canvas4", {10, 818, 315, 349}, "", {.in = "Rectangle1", .picture = Pictures::Duan1995x}},
    {Canvas, "Canvas5", {330, 830, 311, 337}, "", {.in = "Rectangle1", .picture = Pictures::Duan1995y}},
    {Label, "Label2", {20, 20, 594, 34},
     "The T-P-x range of liquid - vapour immiscibility in the binary system H2O-NaCl is illustrated in "
     "Anderko and Pitzer (1993a), compared with the data of a study of 1989.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {Label, "ModelNote3", {20, 1169, 610, 15}, "The curves are computed with this program's model.",
     {.in = "Rectangle1", .size = 10, .flags = Italic}},
    {Label, "Label3", {251, 1186, 390, 35},
     "note: illustrations in Duan et al. (1995) do not correspond to calculated values. The curves cannot be "
     "reproduced with their equations.",
     {.in = "Rectangle1", .size = 10, .flags = Italic | Multiline}},
    {Canvas, "Canvas6", {15, 1269, 306, 355}, "", {.in = "Rectangle1", .picture = Pictures::Duan2003x}},
    {Label, "Label4", {20, 1229, 594, 40},
     "The T-P-x ranges of liquid - vapour immiscibility in the ternary system H2O-CH4-NaCl and the quaternary "
     "system H2O-CO2-CH4-NaCl are illustrated in Duan et al. (2003).",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    // As tall as the other diagrams.
    {Canvas, "Canvas7", {330, 1269, 301, 355}, "", {.in = "Rectangle1", .picture = Pictures::Duan2003y}},
    {Label, "ModelNote4", {20, 1628, 610, 15}, "The curves are computed with this program's model.",
     {.in = "Rectangle1", .size = 10, .flags = Italic}},
    {ScrollBar, "ScrollBar1", {650, 0, 15, 685}, "", {.maximum = PageHeight - 700}},
};

}  // namespace

// The width of 665 is the page's 650 plus 15 for the scroll bar, which starts at 650. A wider page
// must move the bar and widen the window too.
TPx_range::TPx_range() : Window("Liquid - Vapour Equilibrium", {665, 700, 400, 1200}, Controls) {
    // Both names must be those of rows in the table, and the height must be the one given to
    // Rectangle1, or the scroll range no longer fits the page.
    attachScrollingPage("Rectangle1", "ScrollBar1", PageHeight);
}
