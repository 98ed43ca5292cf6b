/*
 * Lays out a scrolling page that explains how a first guess for homogenisation conditions is made
 * and then refined. A table of rows holds the text, pictures and positions; the constructor passes
 * it to Window and then ties the tall rectangle to the scroll bar. Every row except that pair
 * names Rectangle1 in .in, so the text and pictures belong to the page that scrolls.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// The lowest row, Label5, ends at 815 + 90 = 905, so 920 leaves 15 pixels below it. The scroll
// range follows from this value: 920 - 600 = 320, the offset at which a window 600 high shows the
// last row of pixels of the page. Text added at the bottom needs a larger value here, and a
// different window height needs the 600 changed in the ScrollBar1 row.
constexpr int PageHeight = 920;

// Every label of the page is opaque; the statement of Raoult's law covers the top 10 rows of its
// picture, which the picture leaves white.
const Control Controls[] = {
    {ScrollBar, "ScrollBar1", {540, 0, 15, 585}, "", {.maximum = PageHeight - 600}},
    {Rectangle, "Rectangle1", {0, 0, 540, PageHeight}, "", {.flags = Borderless}},
    {Label, "title", {20, 12, 210, 25}, "First Approach", {.in = "Rectangle1", .size = 18, .flags = Opaque}},
    {Label, "title1", {20, 145, 210, 25}, "Raoult´s Law", {.in = "Rectangle1", .size = 16, .flags = Opaque}},
    {Label, "title2", {20, 630, 210, 25}, "Wilson Distribution (K-values)", {.in = "Rectangle1", .size = 16, .flags = Opaque}},
    {Label, "title3", {20, 410, 304, 25}, "Raoult´s Law combined with Dalton´s Law", {.in = "Rectangle1", .size = 16, .flags = Opaque}},
    {Label, "Label2", {20, 445, 220, 20}, " total vapour pressure of the solution",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Opaque}},
    {Canvas, "Canvas2", {145, 465, 255, 140}, "", {.in = "Rectangle1", .picture = Pictures::dalton2}},
    {Canvas, "Canvas3", {70, 665, 352, 48}, "", {.in = "Rectangle1", .picture = Pictures::wilson}},
    {Label, "Label4", {20, 790, 320, 20}, "If the calculated properties of both phases are similar:",
     {.in = "Rectangle1", .size = 12, .flags = Multiline | Opaque}},
    {Canvas, "Canvas1", {20, 210, 485, 182}, "", {.in = "Rectangle1", .picture = Pictures::raoult2}},
    {Label, "Label6", {20, 40, 500, 90},
     "Calculating homogenisation conditions is mathematically so complex that it requires a first guess, "
     "which must be close to the final solution. The first guess is obtained by combining Raoult's law and "
     "Dalton's law with distribution coefficients between liquid and vapour according to the Wilson "
     "approximation (1993, Comput. Chem. Eng., vol. 11, 431-439).",
     {.in = "Rectangle1", .size = 12, .flags = Multiline | Opaque}},
    {Label, "Label3", {20, 730, 500, 60},
     "Subsequently, the phase equilibrium between liquid and vapour is calculated according to Prausnitz et "
     "al. (1980): Computer calculations for multicomponent vapor-liquid and liquid-liquid equilibria.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline | Opaque}},
    {Label, "Label1", {20, 170, 500, 50},
     "in an ideal mixture of liquids the partial pressure of each component is equal to the vapour pressure "
     "of the pure component (liquid or solid) multiplied by its mole fraction in the mixture",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Opaque}},
    {Label, "Label5", {20, 815, 518, 90},
     "1. reduce the first pressure estimate if both molar volumes are liquid-like (relatively low values).\n\n"
     "2. increase the first pressure estimate if both molar volumes are vapour-like (relatively high values).\n\n"
     "3. adjust the \"mole\" fractions of the corresponding phase and/or the molar volumes",
     {.in = "Rectangle1", .size = 12, .flags = Multiline | Opaque}},
};

}  // namespace

// The width of 555 is the 540 of the page plus the 15 of the scroll bar beside it.
Explain::Explain() : Window("Explanation", {555, 600, 400, PageHeight}, Controls) {
    // Qt hides a widget that is already visible when its window flags change, so the flag is set
    // here during construction.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The two strings must match the names in the table, which the compiler does not check.
    attachScrollingPage("Rectangle1", "ScrollBar1", PageHeight);
}
