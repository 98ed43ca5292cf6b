#include "windows/calc/VolumeWindow.h"

#include <QTableWidget>

#include <array>
#include <cmath>
#include <optional>

using namespace Layout;

namespace {

// A red message label that wraps its text.
constexpr Style Message(const char* in, double size) { return {.in = in, .size = size, .flags = Multiline, .colour = Red}; }

// The result labels are wide and left-aligned in one column, with their neighbours
// moved aside: a result is shown with every digit that reads back to the same number.
const Control VolumeLayout[] = {
    {Label, "Pressure", {20, 60, 100, 25}, "Pressure", {.size = 16}},
    {Label, "Temperature", {20, 100, 100, 25}, "Temperature", {.size = 16}},
    {TextField, "dataEntryP", {125, 60, 110, 25}, "", {.size = 16}},
    {TextField, "dataEntryT", {125, 100, 110, 25}, "", {.size = 16}},
    {Label, "StaticText4", {245, 60, 80, 25}, "MPa", {.size = 16}},
    {Label, "StaticText3", {245, 100, 80, 25}, "Kelvin", {.size = 16}},
    {PushButton, "Clear", {370, 10, 65, 25}, "clear all"},
    {GroupBox, "GroupBox2", {330, 80, 100, 70}, "Temp. Unit"},
    {RadioButton, "Kelvin", {340, 104, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {RadioButton, "Celsius", {340, 124, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {GroupBox, "GroupBox4", {20, 170, 410, 170}, "Select bracketing limits Root-Finding Method"},
    {RadioButton, "ChoiceA", {40, 240, 20, 20}, "", {.in = "GroupBox4", .size = 18, .flags = Selected}},
    {RadioButton, "ChoiceM", {40, 275, 20, 20}, "", {.in = "GroupBox4", .size = 18}},
    {Label, "Label0", {40, 195, 340, 35},
     "The complexity of the equation of state can result in a variety of solutions of the molar volume",
     {.in = "GroupBox4", .size = 12, .flags = Multiline}},
    {Label, "TextChoice0", {60, 240, 80, 20}, "automatic*", {.in = "GroupBox4", .flags = Italic}},
    {Label, "TextChoice1", {60, 275, 60, 20}, "manual:", {.in = "GroupBox4", .flags = Italic}},
    {Label, "UpperVm", {130, 275, 85, 20}, "upper value", {.in = "GroupBox4"}},
    {TextField, "dataEntryUpper", {220, 275, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "StaticText2", {330, 275, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "LowerVm", {130, 305, 85, 20}, "lower value", {.in = "GroupBox4"}},
    {TextField, "dataEntryLower", {220, 305, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "Label2", {330, 305, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "Label3", {185, 240, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox4", .size = 10, .flags = Multiline | Italic}},
    {Rectangle, "Rectangle3", {35, 265, 380, 1}, "", {.in = "GroupBox4"}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {Rectangle, "Rectangle4", {20, 380, 410, 390}},
    {Label, "Result", {190, 430, 165, 25}, "", {.in = "Rectangle4", .size = 16}},
    {Label, "MolarVolume", {84, 430, 100, 25}, "Molar Volume", {.in = "Rectangle4", .size = 16}},
    {Label, "IterationResult", {225, 520, 100, 20}, "", {.in = "Rectangle4"}},
    // Wide enough for the range warning of pure water in two lines.
    {Label, "warning", {125, 390, 300, 30}, "", Message("Rectangle4", 12)},
    {Label, "StaticText1", {358, 430, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16}},
    {PushButton, "calculate", {30, 390, 90, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    {Label, "DensityResult", {90, 460, 320, 20}, "corresponding density:", {.in = "Rectangle4"}},
    {Label, "numiter", {90, 520, 130, 20}, "number of iterations", {.in = "Rectangle4"}},
    {Label, "Slope", {90, 490, 320, 20}, "slope (dP/dV) =", {.in = "Rectangle4"}},
    {Label, "ResultIdeal", {190, 560, 165, 25}, "", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label6", {358, 560, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label5", {30, 560, 100, 25}, "Ideal mixture", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "ExcessMolarVolume", {30, 610, 155, 25}, "Excess Molar Volume",
     {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "ExcessVol", {190, 610, 165, 25}, "", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label4", {358, 610, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Ideals", {30, 585, 395, 20}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline | Opaque}},
    {Label, "ExcessDensity", {30, 635, 395, 20}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline | Opaque}},
    {Line, "Line1", {40, 550, 370, 0}, "", {.in = "Rectangle4"}},
    {PushButton, "Analysis", {265, 345, 170, 25}, "detection of multiple solutions", {.size = 10}},
    {ListBox, "ListBox1", {30, 670, 390, 90}, "gas\tVm (pure gas) cm³/mol\tpartial Vm (dV/dn) cm³/mol",
     {.size = 12, .flags = Headings, .columns = 3, .widths = "18%, 39%, 43%"}},
};

const Control AnalysisLayout[] = {
    {ListBox, "ListBox1", {40, 385, 280, 190}, "Molar Volume\tZero-function",
     {.size = 12, .flags = Upright | Headings, .widths = "50%, 50%"}},
    {Label, "Label1", {20, 54, 320, 80},
     "The numerical analysis is a root-finding procedure\nwith a function that must be equal to zero, comparing "
     "pressure calculation at selected molar volume with the given pressure:",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText3", {20, 220, 330, 35},
     "Select a molar volume interval in which the value of this\nfunction is calculated:",
     {.size = 12, .flags = Multiline}},
    {TextField, "dataEntryUpper", {140, 300, 100, 25}, ""},
    {Label, "StaticText4", {250, 300, 65, 25}, "cm3/mol"},
    {TextField, "dataEntryLower", {140, 270, 100, 25}, ""},
    {Label, "StaticText6", {250, 270, 65, 25}, "cm3/mol"},
    {Label, "warning", {150, 345, 180, 30}, "", Message(nullptr, 12)},
    {Label, "FluidComponent", {20, 20, 320, 25}, "Fluid", {.size = 16}},
    {Label, "StaticTextPres", {20, 175, 330, 20}, "Pressure = ", {.size = 12}},
    {Label, "StaticTextTemp", {20, 195, 330, 20}, "Temperature = ", {.size = 12}},
    {Rectangle, "Rectangle1", {20, 165, 320, 1}},
    {Label, "LowerVm", {50, 270, 85, 25}, "lower limit"},
    {Label, "UpperVm", {50, 300, 85, 25}, "upper limit"},
    {PushButton, "calculate", {20, 345, 100, 30}, "calculate", {.size = 16, .flags = Upright}},
    {Label, "Label2", {75, 135, 200, 20}, "f(zero) = P(given) - P(calc.) = 0", {.size = 12, .flags = Multiline | Italic}},
};

// Names in the component list; the salts are liquids at these conditions.
const char* const ListedNames[EOS::NumComponents] = {"H2O", "CO2", "CH4", "NaCl(l)", "KCl(l)"};

// Differences smaller than this are rounding, shown as 0.
constexpr double ExcessResolution = 1e-7;
double Resolved(double v) { return std::abs(v) < ExcessResolution ? 0 : v; }

}  // namespace

VolumeWindow::VolumeWindow()
    : VolumeSearchWindow("Molar Volumes", {450, 785}, VolumeLayout,
                         {"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal", "Ideals",
                          "ExcessVol", "ExcessDensity"}) {
    onClicked("calculate", &VolumeWindow::calculate_Action);
}

VolumeWindow* VolumeWindowInstance() { return OpenInstance<VolumeWindow>(); }

void VolumeWindow::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void VolumeWindow::Event_Activate() {
    for (const char* unit : {"StaticText2", "Label2", "StaticText1"}) SetText(unit, "cm³/mol");
    CheckComposition();
}

void VolumeWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    const EOS::Composition x = OwnComposition();
    const auto state = CheckedTemperatureAndPressure(x, x[EOS::NaCl] > 0);
    if (!state) return;
    EOS::LastTemperature = state->T;
    EOS::LastPressure = state->P;
    const double V = ShowMolarVolumeAtTP(x, state->T, state->P, " g/cm³");
    if (V == 0) return;
    SetText("warning", RangeWarning(x, state->T, state->P));
    ShowMixtureVolumes(x, state->T, state->P, V);
}

// The pure-component and partial molar volumes, the ideal mixture formed from
// the first, and the excess of the fluid over it.
void VolumeWindow::ShowMixtureVolumes(const EOS::Composition& x, double T, double P, double V) {
    std::array<double, EOS::NumComponents> pure{};
    std::array<std::optional<double>, EOS::NumComponents> partial{};
    for (int i = 0; i < EOS::NumComponents; ++i) {
        if (x[i] > 0) pure[i] = EOS::PureComponentVolumeAtTP(i, T, P).Root;
        EOS::Yield();
    }
    for (int i = 0; i < EOS::NumComponents; ++i) {
        if (x[i] > 0) partial[i] = EOS::PartialMolarVolume(x, i, T, P, V);
        EOS::Yield();
    }

    double ideal = 0, excess = V;
    for (int i = 0; i < EOS::NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        if (!(pure[i] > 0)) {  // no ideal mixture without every pure-component volume
            SetText("ResultIdeal", "---");
            SetText("ExcessVol", "---");
            return;
        }
        ideal += x[i] * pure[i];
        excess -= x[i] * pure[i];
    }
    SetText("ResultIdeal", Text(ideal));
    SetText("Ideals", "corresponding ideal density: " + Text(EOS::MixtureDensity(x, ideal)) + " g/cm³");
    SetText("ExcessVol", Text(Resolved(excess)));
    const double excessDensity = Resolved(EOS::MixtureDensity(x, V) - EOS::MixtureDensity(x, ideal));
    SetText("ExcessDensity", "corresponding excess density: " + Text(excessDensity) + " g/cm³");

    auto* list = control<QTableWidget>("ListBox1");
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (pure[i] > 0)
            AddRow(list, {ListedNames[i], Text(pure[i]), partial[i] ? Text(*partial[i]) : QStringLiteral("not found")});
}

MathAnal::MathAnal()
    : CalcWindow("Mathematical Analysis Molar Volumes", {360, 590}, AnalysisLayout, {"warning"}) {
    onEdited("dataEntryUpper", &MathAnal::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &MathAnal::dataEntryLower_TextChange);
    onClicked("calculate", &MathAnal::calculate_Action);
}

MathAnal* MathAnalInstance() { return OpenInstance<MathAnal>(); }

void ShowMolarVolumeAnalysis(double temperature, double pressure) {
    EOS::LastTemperature = temperature;
    EOS::LastPressure = pressure;
    MathAnal* analysis = MathAnalInstance();
    analysis->Analyse(temperature, pressure);
    ShowWindow(analysis);
}

void MathAnal::Analyse(double temperature, double pressure) {
    if (temperature != GivenTemperature || pressure != GivenPressure) ClearResults();
    GivenTemperature = temperature;
    GivenPressure = pressure;
    ShowGiven();
}

void MathAnal::ShowGiven() {
    const double T = GivenTemperature, P = GivenPressure;
    // The largest pressures have no value in bar: 10 P overflows.
    const double bar = P * 10;
    SetText("StaticTextPres", P > 0 ? "Pressure = " + Text(P) + " MPa" +
                                          (std::isfinite(bar) ? " (" + Text(bar) + " bar)" : QString())
                                    : "Pressure = ");
    SetText("StaticTextTemp",
            T > 0 ? "Temperature = " + Text(T) + " K (" + Text(T - EOS::CelsiusZero) + " °C)" : "Temperature = ");
}

void MathAnal::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void MathAnal::dataEntryUpper_TextChange() { ClearResults(); }
void MathAnal::dataEntryLower_TextChange() { ClearResults(); }

void MathAnal::Event_Activate() {
    SetText("StaticText6", "cm³/mol");
    SetText("StaticText4", "cm³/mol");
    CheckComposition();
}

void MathAnal::calculate_Action() {
    if (!BeginCalculation()) return;
    // The run's inputs are read once: the table belongs to them alone.
    const EOS::Composition x = OwnComposition();
    const double T = GivenTemperature, P = GivenPressure;
    const double lower = Number("dataEntryLower");
    const double upper = Number("dataEntryUpper");
    const std::vector<double> volumes = EOS::TableArguments(lower, upper, ZeroFunctionSteps);
    ClearResults();
    if (!(lower > 0) || !(upper > 0) || volumes.empty()) {
        Fail("boundaries are not defined");
        return;
    }
    if (!(T > 0) || !(P > 0)) {
        Fail("temperature or pressure are not defined");
        return;
    }
    TabulateZeroFunction(control<QTableWidget>("ListBox1"), volumes, 0, P, ZeroFunction::GivenMinusCalculated,
                         [&](double V) { return EOS::PressureTV(x, T, V); });
}
