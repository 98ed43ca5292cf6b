/*
 * Calculates the pressure of the current fluid from a typed temperature and a molar volume or
 * density. The constructor tells the base class which labels hold results and which controls
 * belong to the temperature and volume entries. calculate_Action then takes a checked state from
 * the base class and writes its pressure and warnings.
 */
#include "windows/calc/PressureWindow.h"

#include "app/Pictures.h"

namespace {

using namespace Layout;

// Positions count from the window's corner even for a control placed in another by .in: Celsius at
// {376, 309} lies within GroupBox2, which spans 365 to 465 across and 265 to 335 down. The names
// are the keys by which the constructor and the handlers find the controls, so a renamed control
// must be renamed there too.
const Control Controls[] = {
    // Two lines high: the minimum-volume message with all the digits of its volume wraps.
    {Label, "warning", {20, 302, 330, 38}, "", {.size = 12, .flags = Multiline, .colour = Red}},
    {GroupBox, "GroupBox2", {365, 265, 100, 70}, "Temp. Unit"},
    {RadioButton, "Celsius", {376, 309, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {RadioButton, "Kelvin", {376, 289, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {Label, "Label1", {285, 265, 70, 25}, "Kelvin", {.size = 16}},
    {Label, "MolarVolume", {20, 170, 130, 25}, "Molar Volume", {.size = 16}},
    {Label, "Temperature", {20, 265, 130, 25}, "Temperature", {.size = 16}},
    {TextField, "dataEntryV", {155, 170, 120, 25}, "", {.size = 16}},
    {TextField, "dataEntryT", {155, 265, 120, 25}, "", {.size = 16}},
    {GroupBox, "GroupBox3", {364, 170, 100, 70}, "Vol. Unit"},
    {RadioButton, "kgm3", {375, 214, 80, 17}, " g/cm³", {.in = "GroupBox3"}},
    {RadioButton, "cm3mol", {375, 194, 80, 17}, " cm³/mol", {.in = "GroupBox3", .flags = Selected}},
    {Rectangle, "Rectangle4", {20, 345, 450, 115}},
    {PushButton, "calculate", {30, 355, 90, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    {Label, "Label3", {390, 355, 45, 25}, "MPa", {.in = "Rectangle4", .size = 16}},
    // Wide, with the unit moved aside, so that a number of 17 digits fits.
    {Label, "Result", {225, 355, 160, 25}, "", {.in = "Rectangle4", .size = 16}},
    {Label, "PressureText", {150, 355, 70, 25}, "Pressure", {.in = "Rectangle4", .size = 16}},
    // Five lines high: the range warnings of temperature and of a pressure at or below 0, and
    // the note of an unstable state.
    {Label, "warning1", {60, 386, 380, 70}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline, .colour = Red}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {Label, "DensityResult", {30, 204, 334, 20}, "corresponding density"},
    {PushButton, "Clear", {410, 10, 65, 25}, "clear all"},
    {Label, "presdef", {20, 50, 140, 25}, "pressure definition:", {.size = 16}},
    {Canvas, "Canvas1", {170, 50, 196, 101}, "", {.picture = Pictures::compression_z}},
    {Label, "Label2", {285, 170, 75, 25}, "cm³/mol", {.size = 16}},
    {Line, "Line1", {20, 155, 450, 0}},
};

}  // namespace

PressureWindow::PressureWindow()
    : TemperatureVolumeWindow("Pressures", {490, 475}, Controls, {"Result", "warning", "warning1"}, "Label1",
                              {"dataEntryV", "Label2", "MolarVolume", "DensityResult"}) {
    onClicked("calculate", &PressureWindow::calculate_Action);
    CentreOnScreen();
}

PressureWindow* PressureWindowInstance() { return OpenInstance<PressureWindow>(); }

void PressureWindow::calculate_Action() {
    // An empty state means that no pressure can be shown, so the method ends before it touches a
    // result.
    const auto state = CheckedState();
    if (!state) return;
    // Clearing has to come before the new texts, because Result and warning1 are among the result
    // labels named in the constructor.
    ClearResults();
    SetText("Result", Text(state->P));
    SetText("warning1", StateWarnings(OwnComposition(), state->T, state->V, state->P));
}
