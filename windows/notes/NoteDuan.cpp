/*
 * Shows a fixed page of numbered comments on the published Duan et al. equations, one of them made
 * by a computed curve. The numerals are part of the captions and the positions are absolute, so a
 * new comment means renumbering the later ones and moving their rows down. The rows are not listed
 * in the order of their numerals. The closing pointer to the review comes from a shared header.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"
#include "windows/notes/ReviewPointer.h"

using namespace Layout;

namespace {

// Comment 6 is the picture beside its numeral.
const Control Controls[] = {
    {Label, "StaticText1", {20, 20, 400, 100},
     "The publications of Duan et al. (1995 and 2003) contain a variety of serious errors, for example "
     "diagram manipulation and erroneous calculations of immiscibility and of molar volumes. Nevertheless, "
     "this software includes corrected versions of these equations, so that their results can be compared "
     "with newer and correct equations of state.",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText2", {20, 120, 400, 20}, "Comments:\n\n", {.size = 12, .flags = Multiline}},
    {Canvas, "Canvas1", {70, 400, 300, 270}, "", {.picture = Pictures::aH2O_CH4x}},
    {Label, "ModelNote1", {70, 670, 300, 15}, "The curve is computed with this program's model.",
     {.size = 10, .flags = Italic}},
    {Label, "StaticText3", {20, 685, 400, 40},
     "7. Incorrect calculate molar volumes in H2O-CH4 system (Table 4, Duan et al. 2003)", {.size = 12, .flags = Multiline}},
    {Label, "Label1", {20, 140, 400, 40},
     "1. the value of a(CO2) is a function of temperature, however, the product of a and e(CO2) is constant "
     "(independent of temperature).",
     {.size = 12, .flags = Multiline}},
    {Label, "Label5", {20, 320, 400, 80},
     "5. Table 6 of Duan et al. (1995) compares experimental molar volumes with the values of another published "
     "equation of state and with those of their own equation; both sets of calculated values are completely "
     "wrong. The correct values often show the other equation to be the better fit.",
     {.size = 12, .flags = Multiline}},
    {Label, "Label4", {20, 290, 400, 20}, "4. typographical errors in Table 5 (epsilon versus b)", {.size = 12, .flags = Multiline}},
    {Label, "Label3", {20, 245, 386, 40},
     "3. the value of gamma(iij) and gamma(ijj) is discontinueous at 773 K (Table 2, Duan et al. 1995)",
     {.size = 12, .flags = Multiline}},
    {Label, "Label2", {20, 185, 400, 60},
     "2. the immiscibility field drawn in Figure 2a of Duan et al. (1995) cannot be reproduced; its dashed "
     "line already shows that the authors were unable to calculate these properties.",
     {.size = 12, .flags = Multiline}},
    {Label, "Label6", {20, 400, 40, 20}, "6.", {.size = 12, .flags = Multiline}},
    {Label, "Label7", {20, 730, 400, 45}, ReviewPointer, {.size = 10, .flags = Multiline, .colour = ReviewColour}},
};

}  // namespace

// The column is 400 wide, narrower than in the other notes with the red pointer, and that label is
// 45 high here instead of 35. It ends at 730 + 45 = 775, which leaves 10 pixels of the height of
// 785. A taller text above it needs a larger window as well as shifted rows, since this page has
// no scroll bar.
NoteDuan::NoteDuan() : Window("Note Duan", {440, 785}, Controls) {}
