/*
 * Shows a fixed page on the low-temperature values of a(NaCl) and tau that this program uses, with
 * a computed curve and an equation as pictures. The numbers are written into the captions and not
 * read from the model, so a change to the constant or to a temperature limit there must be
 * repeated here. The 4424790 in one caption is the 4.425e6 of another, rounded.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"
#include "windows/notes/ReviewPointer.h"

using namespace Layout;

namespace {

// The values quoted are those of the perturbation contribution: the constant a(NaCl) below
// 540.3 K and the linear tau below 573.2 K.
const Control Controls[] = {
    {Canvas, "Canvas1", {40, 127, 400, 356}, "", {.picture = Pictures::aNaClx}},
    {Label, "ModelNote1", {40, 484, 410, 15},
     "The curve is computed with this program's model; the published definition is not drawn.",
     {.size = 10, .flags = Italic}},
    {Label, "StaticText1", {20, 20, 450, 107},
     "The definition of a(NaCl) in the publication does not correspond to the value used in the software of "
     "one of the two authors of the equation. Above 450 °C both definitions give similar a(NaCl) values. At "
     "lower temperatures the published definition (Anderko and Pitzer (1993a)) approaches 14.412e6, whereas "
     "the corrected value approaches 4.425e6. The corrected value cannot be calculated below 540.3 K, because "
     "of mathematical restrictions.",
     {.size = 12, .flags = Multiline}},
    {Canvas, "Canvas2", {30, 502, 420, 66}, "", {.picture = Pictures::aNaCl_eq}},
    {Label, "StaticText2", {20, 662, 450, 35},
     "Abundant typographical errors in equations in Anderko and Pitzer (1993b), Table 1 and 2.", {.size = 12, .flags = Multiline}},
    {Label, "StaticText3", {20, 572, 450, 35},
     "This software uses a constant value of a(NaCl) = 4424790 below 540.3 K in order to allow extrapolation "
     "to lower temperatures.",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText4", {20, 607, 450, 55},
     "The value of tau in binary H2O-NaCl mixtures cannot be calculated below 573.15 K (300 °Celsius), because "
     "of mathematical restrictions. This software adds a new equation for tau below 573.2 K, so that tau is "
     "extrapolated below this temperature.\n",
     {.size = 12, .flags = Multiline}},
    {Label, "Label7", {20, 709, 450, 35}, ReviewPointer, {.size = 10, .flags = Multiline, .colour = ReviewColour}},
};

}  // namespace

// The rows are not listed in reading order; the vertical positions decide it. The lowest, the red
// pointer to the review, ends at 709 + 35 = 744, inside the height of 752.
NoteAnderko::NoteAnderko() : Window("Note Anderko", {490, 752}, Controls) {}
