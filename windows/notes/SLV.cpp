/*
 * Shows a fixed page on finding where an isochore meets the solid-liquid-vapour curve. The upper
 * half holds two diagrams with their references, and the lower half compares the pressures of both
 * curves in two more. The constructor passes the rows to Window; the isochore the user selected is
 * not read, so the pictures are the same for every selection.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// Line1 at 275 divides the halves: the rows above it end at 265 at the latest, and the rows below
// start at 285. The references stand in a column from 535, just right of the second diagram, which
// ends at 280 + 250 = 530. A wider diagram would run into them.
const Control Controls[] = {
    {Label, "StaticText1", {20, 20, 643, 35},
     "Calculation of the intersection of the selected isochore (within the immiscibility field)\n"
     "with the \"Solid+Liquid+Vapour\" curve within the ternary system H2O-NaCl-KCl",
     {.size = 12, .flags = Multiline}},
    {Canvas, "CanvasHigh", {355, 350, 300, 255}, "", {.picture = Pictures::intersectA0}},
    {Canvas, "CanvasLow", {30, 350, 300, 255}, "", {.picture = Pictures::intersectB0}},
    {Label, "StaticText2", {535, 50, 140, 17}, "References:", {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText3", {20, 285, 168, 20}, "Pressure comparison:", {.size = 16}},
    {Label, "StaticText7", {30, 305, 643, 40},
     "The intersection of the isochore and the SLV curve is obtained where the pressures of both curves are "
     "equal at the selected temperature. This temperature corresponds to the dissolution temperature of the salt.",
     {.size = 12, .flags = Multiline}},
    {Line, "Line1", {20, 275, 650, 0}},
    {Canvas, "Canvas5", {20, 60, 250, 185}, "", {.picture = Pictures::Fig2last}},
    {Canvas, "Canvas6", {280, 60, 250, 183}, "", {.picture = Pictures::Fig4last}},
    {Label, "ModelNote1", {20, 248, 510, 15},
     "The curves are computed with this program's model; the data of the references are not drawn.",
     {.size = 10, .flags = Italic}},
    {Label, "ModelNote2", {30, 607, 625, 15}, "The curves are computed with this program's model.",
     {.size = 10, .flags = Italic}},
    {Label, "StaticText12", {535, 170, 140, 95},
     "Bodnar, R.J. (1994) Synthetic fluid inclusions: XII. The system H2O-NaCl. Experimental determination of "
     "the halite liquidus and isochores for a 40 wt% NaCl solution. GCA 58, 1053-1063.",
     {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText15", {535, 70, 140, 95},
     "Sterner, S.M., Hall, D.L., Bodnar, R.J. (1988) Synthetic fluid inclusions. V. Solubility relations in the "
     "system NaCl-KCl-H2O under vapor-saturated conditions. GCA 52, 989-1005.",
     {.size = 10, .flags = Italic | Multiline}},
};

}  // namespace

// ModelNote2 ends at 607 + 15 = 622, so the height of 625 has almost no room left for a further
// row.
SLV::SLV() : Window("Intersection SLV Curve", {690, 625}, Controls) {}
