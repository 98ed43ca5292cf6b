/*
 * Shows a fixed page that sets out the Helmholtz energy and compressibility definitions as
 * pictures and then lists mistakes in published forms of them as text. The constructor passes the
 * table of rows to Window, and nothing is calculated. The closing line and its colour come from a
 * shared header, so the notes that use it stay alike.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"
#include "windows/notes/ReviewPointer.h"

using namespace Layout;

namespace {

// The vertical positions form three blocks: Helmholtz energy from 20 to 266, compressibility from
// 275 to 473 and the mistakes from 495 down. The rows are listed in another order, so look at the
// second number of a position before moving or adding one. A taller picture means shifting the
// rows below it by hand.
const Control Controls[] = {
    {Label, "StaticText1", {20, 495, 235, 20}, "Mistakes in published definitions", {.size = 16, .flags = Multiline}},
    {Label, "StaticText2", {30, 575, 130, 15}, "Duan et al. (1995)", {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText3", {30, 520, 150, 15}, "Anderko and Pitzer (1993a, b)", {.size = 10, .flags = Italic | Multiline}},
    {Label, "StaticText4", {40, 540, 535, 35},
     "Equations A1 and A2 for the compressibility (Z) in the Appendix are not consistent with the Helmholtz "
     "energy functions (Eq. 1 to 5). Equation A2 is the sum of \"Z(ideal) = 1\" and \"Z(repulsive)\"; "
     "\"Z(ideal)\" is missing in Eq. A1.",
     {.size = 10, .flags = Multiline}},
    {Canvas, "Canvas1", {50, 110, 493, 45}, "", {.picture = Pictures::def1}},
    {Canvas, "Canvas3", {50, 165, 158, 45}, "", {.picture = Pictures::def2}},
    {Canvas, "Canvas5", {50, 220, 341, 46}, "", {.picture = Pictures::def3}},
    {Canvas, "Canvas6", {50, 55, 227, 47}, "", {.picture = Pictures::def8}},
    {Canvas, "Canvas7", {150, 335, 316, 21}, "", {.picture = Pictures::def5}},
    {Label, "Label1", {40, 595, 400, 15},
     "The term \"repulsive\" is replaced with \"hard sphere\" in Eq. 1 and 2, and in Paragraph 2.1.",
     {.size = 10, .flags = Multiline}},
    {Label, "Label2", {40, 615, 503, 35},
     "Equations 4 and 5 for the compressibility (Z) are not consistent with the Helmholtz energy functions "
     "(Eq. A4) in the Appendix; \"Z(ideal) = 1\" is missing in Eq. 4.",
     {.size = 10, .flags = Multiline}},
    {Label, "Label3", {30, 650, 130, 15}, "Duan et al. (2003)", {.size = 10, .flags = Italic | Multiline}},
    {Label, "Label4", {40, 670, 210, 15}, "the same mistakes as in Duan et al. (1995)", {.size = 10, .flags = Multiline}},
    {Canvas, "Canvas8", {150, 275, 201, 52}, "", {.picture = Pictures::compression2}},
    {Canvas, "Canvas9", {170, 20, 359, 19}, "", {.picture = Pictures::helmtotal}},
    {Canvas, "Canvas10", {20, 370, 556, 49}, "", {.picture = Pictures::def6}},
    {Canvas, "Canvas11", {20, 425, 573, 48}, "", {.picture = Pictures::def7}},
    {Label, "Label5", {20, 20, 130, 20}, "Helmholtz Energy", {.size = 16, .flags = Multiline}},
    {Label, "Label6", {20, 285, 120, 20}, "Compressibility", {.size = 16, .flags = Multiline}},
    {Label, "Label7", {30, 697, 545, 35}, ReviewPointer, {.size = 10, .flags = Multiline, .colour = ReviewColour}},
};

}  // namespace

// The widest row, Canvas11, ends at 20 + 573 = 593 and the lowest, Label7, at 697 + 35 = 732, so
// both fit within 610 by 740.
NoteDefinitions::NoteDefinitions() : Window("Note Definitions", {610, 740}, Controls) {}
