/*
 * Shows a fixed page on how the volume change of quartz alters the density of an enclosed fluid
 * along an isochore. The table of rows is all the content, and the constructor only passes it on
 * with a title and a size.
 */
#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// The text speaks of a left and a right image, but both are parts of the one picture Vcorrection,
// so a replacement must keep that arrangement.
const Control Controls[] = {
    {Canvas, "Canvas1", {20, 20, 500, 307}, "", {.picture = Pictures::Vcorrection}},
    {Label, "ModelNote1", {20, 328, 500, 15}, "The curves are computed with this program's model.",
     {.size = 10, .flags = Italic}},
    {Label, "StaticText1", {20, 346, 490, 99},
     "The change in the molar volume of solid quartz along an isochore modifies the density of a fluid "
     "entrapped in the quartz. The starting point may correspond to a homogenization temperature, which "
     "defines the density at those conditions (left image). Alternatively, the starting point may be specific "
     "trapping conditions at higher T-P (right image). The latter start also modifies the homogenization "
     "temperature.",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText2", {20, 456, 490, 55},
     "The molar volume of quartz is calculated with the equation of state of Hosieni et al. (1985), "
     "Thermodynamics of the lambda transition and the equation of state of quartz.\n"
     "Am Mineral, vol. 70, 782-793.",
     {.size = 12, .flags = Multiline}},
};

}  // namespace

// The last text ends at 456 + 55 = 511, which leaves 25 of the 536 pixels free.
ExplainQtz::ExplainQtz() : Window("Information Isochore Correction", {540, 536}, Controls) {}
