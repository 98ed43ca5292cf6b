#include "app/Pictures.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// The pictures give the ideal part as the Helmholtz-energy window computes it, and the table the
// standard-state data it takes from the library.
const Control Controls[] = {
    {Label, "StaticText2", {20, 20, 350, 25}, "Helmholtz Energy of an ideal gas mixture", {.size = 16}},
    {Canvas, "Canvas1", {40, 60, 297, 47}, "", {.picture = Pictures::Aideal}},
    {Label, "Label1", {40, 115, 91, 25}, "ideal gas-law:", {.size = 12}},
    {Canvas, "Canvas2", {135, 120, 89, 46}, "", {.picture = Pictures::idealgaslaw}},
    {Canvas, "Canvas3", {135, 170, 111, 25}, "", {.picture = Pictures::Pref}},
    {Label, "Label2", {20, 285, 290, 25}, "Standard state properties at 298.15 K and 0.1 MPa", {.size = 12}},
    {Canvas, "Canvas4", {40, 210, 114, 46}, "", {.picture = Pictures::HelmholtzRef}},
    {Canvas, "Canvas5", {20, 310, 350, 149}, "", {.picture = Pictures::tabel0}},
    {Canvas, "Canvas6", {215, 220, 133, 26}, "", {.picture = Pictures::A0ideal}},
    {Canvas, "Canvas7", {215, 250, 127, 28}, "", {.picture = Pictures::U0ideal}},
};

}  // namespace

IdealMixture::IdealMixture() : Window("Ideal Helmholtz Energy", {390, 470}, Controls) {}
