/*
 * Finds the molar volume of a fluid at a typed temperature and pressure and derives the solubility
 * of quartz from it. calculate_Action runs as a chain of checked entries, volume search, warnings
 * and solubility estimates, and it ends early where a step yields nothing to go on with. The
 * volume has to come first, because the estimates take temperature and volume, not pressure. The
 * central values come from the first estimate, the uncertainties from the result as a whole.
 */
#include "windows/calc/QtzSolubilityWindow.h"

#include "app/ProgramState.h"
#include "eos/procedures/QuartzSolubilityEstimates.h"

namespace {

using namespace Layout;

// Style of a control inside the results frame. The line of the molar volume passes 16, the smaller
// lines take the default. Controls that also need flags or a colour spell out their style, since
// this one sets neither.
constexpr Style InResults(double size = 0) { return {.in = "Rectangle4", .size = size}; }

// The results stand each on a line of its own under its caption, wide enough for every digit
// and the uncertainty after it.
const Control QuartzLayout[] = {
    {Label, "Pressure", {20, 135, 100, 25}, "Pressure", {.size = 16}},
    {Label, "Temperature", {20, 175, 100, 25}, "Temperature", {.size = 16}},
    {TextField, "dataEntryP", {125, 135, 110, 25}, "", {.size = 16}},
    {TextField, "dataEntryT", {125, 175, 110, 25}, "", {.size = 16}},
    {Label, "StaticText4", {245, 135, 80, 25}, "MPa", {.size = 16}},
    {Label, "StaticText3", {245, 175, 80, 25}, "Kelvin", {.size = 16}},
    {PushButton, "Clear", {370, 10, 65, 25}, "clear all"},
    {GroupBox, "GroupBox2", {330, 130, 100, 70}, "Temp. Unit"},
    {RadioButton, "Kelvin", {340, 154, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {RadioButton, "Celsius", {340, 174, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {GroupBox, "GroupBox4", {20, 220, 410, 170}, "Select bracketing limits Root-Finding Method"},
    {RadioButton, "ChoiceA", {40, 290, 20, 20}, "", {.in = "GroupBox4", .size = 18, .flags = Selected}},
    {RadioButton, "ChoiceM", {40, 325, 20, 20}, "", {.in = "GroupBox4", .size = 18}},
    {Label, "Label0", {40, 250, 340, 35},
     "The complexity of the equation of state can result in a variety of solutions of the molar volume",
     {.in = "GroupBox4", .size = 12, .flags = Multiline}},
    {Label, "TextChoice0", {60, 290, 80, 20}, "automatic*", {.in = "GroupBox4", .flags = Italic}},
    {Label, "TextChoice1", {60, 325, 60, 20}, "manual:", {.in = "GroupBox4", .flags = Italic}},
    {Label, "UpperVm", {130, 325, 85, 20}, "upper value", {.in = "GroupBox4"}},
    {TextField, "dataEntryUpper", {220, 325, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "StaticText2", {330, 325, 65, 25}, "cm³/mol", {.in = "GroupBox4"}},
    {Label, "LowerVm", {130, 355, 85, 20}, "lower value", {.in = "GroupBox4"}},
    {TextField, "dataEntryLower", {220, 355, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "Label2", {330, 355, 65, 25}, "cm³/mol", {.in = "GroupBox4"}},
    {Label, "Label3", {205, 290, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox4", .size = 10, .flags = Multiline | Italic}},
    {Rectangle, "Rectangle3", {35, 315, 380, 1}, "", {.in = "GroupBox4"}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {Rectangle, "Rectangle4", {20, 430, 410, 350}},
    {Label, "Result", {190, 523, 165, 25}, "", InResults(16)},
    {Label, "MolarVolume", {84, 523, 100, 25}, "Molar Volume", InResults(16)},
    {Label, "IterationResult", {225, 594, 100, 20}, "", InResults()},
    // Five lines: the range warning and the note of a root outside the typed bracket.
    {Label, "warning", {140, 440, 280, 75}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline, .colour = Red}},
    {Label, "StaticText1", {358, 523, 65, 25}, "cm³/mol", InResults(16)},
    {PushButton, "calculate", {30, 440, 105, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    {Label, "DensityResult", {90, 550, 330, 20}, "corresponding density:", InResults()},
    {Label, "numiter", {90, 594, 130, 20}, "number of iterations", InResults()},
    {Label, "Slope", {90, 572, 335, 20}, "slope (dP/dV) =", InResults()},
    {Line, "Line1", {40, 619, 370, 0}, "", InResults()},
    {Label, "Effective", {40, 624, 300, 20}, "Effective partial Vm of H2O", InResults()},
    {Label, "Result1", {45, 644, 310, 20}, "", InResults()},
    {Label, "Molality", {40, 668, 300, 20}, "Molality SiO2", InResults()},
    {Label, "Result2", {45, 688, 278, 20}, "", InResults()},
    {Label, "StaticText16", {125, 760, 300, 15}, "* uncertainty analyses are based on intrinsic volume of solutes",
     {.in = "Rectangle4", .size = 10, .flags = Multiline | Italic}},
    {Label, "StaticText13", {360, 644, 65, 20}, "cm³/mol", InResults()},
    {Label, "StaticText15", {325, 688, 95, 20}, "mol / kg H2O", InResults()},
    {Label, "molefractionSIO2", {40, 712, 300, 20}, "Molefraction SiO2", InResults()},
    {Label, "Result3", {45, 732, 375, 20}, "", InResults()},
    {PushButton, "Analysis", {260, 395, 170, 25}, "detection of multiple solutions", {.size = 10}},
    {Label, "Label1", {20, 61, 415, 20}, "Solubility of quartz in H2O-CO2-NaCl-KCl fluids",
     {.size = 16, .flags = Multiline}},
    {Label, "Label4", {20, 90, 415, 30},
     "Akinfiev N.N. & Diamond L.W. (2009) Geochim. Cosmochim. Acta 73, 1597-1608\n"
     "Manning C.E. (1994) Geochim. Cosmochim. Acta 58, 4831-4839",
     {.size = 10, .flags = Multiline | Italic}},
};

}  // namespace

// The labels in the last list are the results that are emptied together. A new result label has to
// be added there, or its text would outlive the inputs it was calculated from.
QtzSolubilityWindow::QtzSolubilityWindow()
    : VolumeSearchWindow("Quartz Solubility", {450, 795}, QuartzLayout,
                         {"warning", "Result", "IterationResult", "DensityResult", "Slope", "Result1", "Result2",
                          "Result3"}) {
    onClicked("calculate", &QtzSolubilityWindow::calculate_Action);
    CentreOnScreen();
}

QtzSolubilityWindow* QtzSolubilityWindowInstance() { return OpenInstance<QtzSolubilityWindow>(); }

void QtzSolubilityWindow::Event_Activate() {
    // Compared before CheckComposition runs, because that call deals with the change and may leave
    // both compositions equal, after which the change could no longer be seen.
    const bool changed = EOS::MoleFractions != OwnComposition();
    CheckComposition();
    if (changed) ShowLimitEntries(false);  // limits typed for the earlier fluid
}

// A half spread of 0 is a known value and is printed as a number; an empty optional alone gives
// the question mark. Bounds of 0.10 and 0.14, for example, have a half spread of 0.02, which is
// appended as " ± 0.02".
QString QtzSolubilityWindow::Uncertainty(const std::optional<double>& halfSpread) {
    return halfSpread ? " ± " + Text(*halfSpread) : QStringLiteral(" ± ?");
}

void QtzSolubilityWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    // One copy of the composition serves the entry check, the volume search, the range warning and
    // the estimates, so that all of them refer to the same fluid.
    const EOS::Composition x = OwnComposition();
    const auto state = CheckedTemperatureAndPressure(x, x[EOS::NaCl] > 0);
    if (!state) return;
    const double T = state->T;
    const double V = ShowMolarVolumeAtTP(x, T, state->P, "  g/cm³");
    // A volume of 0 stands for a search without a result. The estimates need a real volume, so the
    // three solubility lines are not written.
    if (V == 0) return;
    // Both notes share one label and are therefore joined in a single call; a second SetText would
    // replace the first note. The bracket note depends on V, so this has to wait for the search.
    SetText("warning", Joined({RangeWarning(x, T, state->P), OutsideBracketNote(V)}));

    const EOS::QuartzSolubilityResult r = EOS::QuartzSolubilityEstimates(x, T, V);
    // Without water there is neither a partial molar volume of H2O nor a molality per kg of it.
    // Only the three lines that depend on water are replaced here; the molar volume found above
    // remains valid and stays on display.
    if (!r.WaterFound) {
        SetText("Result1", "fault, no water");
        SetText("Result2", "---");
        SetText("Result3", "---");
        return;
    }
    // The first estimate supplies the values shown. The spread of the bounds is appended to it and
    // does not shift it.
    const EOS::QuartzSolubilityEstimate& best = r.Estimates[0];
    SetText("Result1", Text(best.WaterVolume) + Uncertainty(r.WaterVolumeUncertainty));
    SetText("Result2", Text(best.Molality) + Uncertainty(r.MolalityUncertainty));
    SetText("Result3", Text(best.MoleFraction) + Uncertainty(r.MoleFractionUncertainty));
}
