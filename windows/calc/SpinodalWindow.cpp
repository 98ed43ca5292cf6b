/*
 * Finds the temperature and pressure at which a fluid of given molar volume reaches its stability
 * limit, and in a second window tabulates the stability determinant over a temperature interval to
 * help choose a bracket. The first window reads its entries, runs a stoppable search and keeps the
 * temperature found in kelvin for display in either unit. Its Analysis button passes the entered
 * volume on, whether or not a search succeeded. The second window fills a list and, beside it, the
 * text lines that Export_Action writes. Both windows record the volume in EOS::LastVolume.
 */
#include "windows/calc/SpinodalWindow.h"

#include <QTableWidget>

#include "app/NumberText.h"
#include "app/Pictures.h"
#include "app/ProgramState.h"
#include "eos/procedures/SpinodalPoint.h"
#include "eos/procedures/StabilityDeterminantTable.h"
#include "windows/calc/FileMessages.h"

namespace {

using namespace Layout;

// Used by both message labels of the spinodal window.
constexpr int MessageRed = 0xFF2600;

// The volume entry, its unit label, its caption and the line of the converted value, named once so
// that reading, converting and switching the unit address the same controls.
const CalcWindow::VolumeControls Volume{"dataEntryV", "Label2", "MolarVolume", "DensityResult"};

// The result labels are wide, with their units moved aside, so that every digit of a
// temperature fits; the red labels are wide and small enough for the range warning.
const Control SpinodalControls[] = {
    {Label, "StaticText1", {20, 60, 160, 25}, "Spinodal Definition:", {.size = 16, .flags = Multiline}},
    {Label, "StaticText5", {30, 165, 40, 20}, "where", {.size = 12, .flags = Multiline}},
    {Label, "StaticText8", {20, 138, 230, 15}, "* Spinodal is also known as the \"stability limit\"",
     {.size = 10, .flags = Italic}},
    {Label, "StaticText9", {390, 170, 30, 20}, "etc.", {.size = 12, .flags = Multiline}},
    {Canvas, "Canvas1", {180, 50, 274, 81}, "", {.flags = Disabled, .picture = Pictures::Spin_z}},
    {Canvas, "Canvas2", {75, 155, 143, 55}, "", {.picture = Pictures::AVV_z}},
    {Canvas, "Canvas3", {235, 155, 149, 56}, "", {.picture = Pictures::ANV_z}},
    {Label, "MolarVolume", {40, 315, 110, 25}, "Molar Volume", {.size = 16}},
    {GroupBox, "GroupBox3", {355, 315, 100, 70}, "Vol. Unit"},
    {RadioButton, "kgm3", {366, 359, 80, 17}, " g/cm³", {.in = "GroupBox3"}},
    {RadioButton, "cm3mol", {366, 339, 80, 17}, " cm³/mol", {.in = "GroupBox3", .flags = Selected}},
    {Label, "Label1", {50, 352, 300, 18}, "", {.size = 10, .flags = Italic}},
    {Label, "DensityResult", {50, 375, 300, 20}, "corresponding density", {.size = 12}},
    {Label, "Label2", {265, 315, 75, 25}, "cm³/mol", {.size = 16}},
    {TextField, "dataEntryV", {155, 315, 100, 25}, "", {.size = 16}},
    {Rectangle, "Rectangle1", {20, 410, 480, 300}},
    {PushButton, "calculate", {65, 430, 100, 30}, "calculate", {.in = "Rectangle1", .size = 18, .flags = Upright}},
    {GroupBox, "GroupBox6", {360, 595, 100, 70}, "Temp. Unit", {.in = "Rectangle1"}},
    {RadioButton, "Celsius", {371, 639, 80, 17}, " ˚Celsius", {.in = "GroupBox6"}},
    {RadioButton, "Kelvin", {371, 619, 80, 17}, " Kelvin", {.in = "GroupBox6", .flags = Selected}},
    {Label, "Temperature1", {30, 590, 90, 25}, "Temperature", {.in = "Rectangle1", .size = 16}},
    {Label, "ResultT", {128, 590, 162, 25}, "", {.in = "Rectangle1", .size = 16}},
    {Label, "Label5", {293, 590, 66, 25}, "Kelvin", {.in = "Rectangle1", .size = 16}},
    {Label, "StaticText10", {293, 620, 60, 25}, "MPa", {.in = "Rectangle1", .size = 16}},
    {Label, "ResultP", {128, 620, 162, 25}, "", {.in = "Rectangle1", .size = 16}},
    {Label, "Pressure", {30, 620, 90, 25}, "Pressure", {.in = "Rectangle1", .size = 16}},
    {Label, "warning", {30, 467, 190, 56}, "",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Opaque, .colour = MessageRed}},
    {Label, "DetResult", {170, 680, 310, 20}, "", {.in = "Rectangle1"}},
    {Label, "slopedet", {30, 680, 135, 20}, "slope  dDet(A)/dT =", {.in = "Rectangle1"}},
    {GroupBox, "GroupBox4", {225, 420, 260, 160}, "Select bracketing temperatures", {.in = "Rectangle1"}},
    {RadioButton, "ChoiceAuto", {245, 445, 170, 20}, " automatic*", {.in = "GroupBox4", .flags = Italic | Selected}},
    {RadioButton, "ChoiceMan", {245, 490, 80, 20}, " manual:", {.in = "GroupBox4", .flags = Italic}},
    {Label, "UpperVm", {245, 545, 70, 20}, "upper value", {.in = "GroupBox4", .size = 12}},
    {TextField, "dataEntryUpper", {320, 545, 90, 25}, "", {.in = "GroupBox4", .size = 12}},
    {Label, "StaticText3", {415, 515, 60, 25}, "Kelvin", {.in = "GroupBox4", .size = 12}},
    {Label, "LowerVm", {245, 515, 70, 20}, "lower value", {.in = "GroupBox4", .size = 12}},
    {TextField, "dataEntryLower", {320, 515, 90, 25}, "", {.in = "GroupBox4", .size = 12}},
    {Label, "StaticText4", {415, 545, 60, 25}, "Kelvin", {.in = "GroupBox4", .size = 12}},
    {Rectangle, "Rectangle3", {240, 485, 235, 1}, "", {.in = "GroupBox4"}},
    {Label, "StaticText17", {275, 465, 195, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox4", .size = 10, .flags = Italic | Multiline}},
    {PushButton, "Analysis", {30, 555, 180, 25}, "detection of bracketing limits", {.in = "Rectangle1"}},
    {Label, "numiter1", {30, 650, 130, 20}, "number of iterations", {.in = "Rectangle1"}},
    {Label, "IterationResult", {170, 650, 100, 20}, "", {.in = "Rectangle1"}},
    {Label, "warning1", {30, 527, 190, 20}, "",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Opaque, .colour = MessageRed}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {Label, "Label7", {20, 250, 472, 50},
     "Michelsen M.L., Mollerup J.M. (2007) Thermodynamic Models: Fundamentals & Computational Aspects, "
     "2nd edition. Tie-Line Publications, Holte, Denmark.",
     {.size = 10, .flags = Multiline}},
    {Label, "Label9", {20, 215, 472, 35},
     "Heidemann R.A., Khalil A.M. (1980) The calculation of critical points. AIChE Journal 26, 769-779.",
     {.size = 10, .flags = Multiline}},
    {Line, "Line1", {20, 295, 480, 0}},
};

// The tab in the heading text separates the two columns, to which the two widths and the two cells
// of each added row correspond. Some names also occur in SpinodalControls; each table is passed to
// a different window's constructor.
const Control AnalysisControls[] = {
    {ListBox, "ListBox1", {30, 240, 310, 190}, "Temperature\tDeterminant",
     {.size = 12, .flags = Headings, .widths = "40%, 60%"}},
    {Label, "StaticText3", {20, 70, 330, 35},
     "Select a temperature interval in which the value of the spinodal determinant is calculated:",
     {.size = 12, .flags = Multiline}},
    {TextField, "dataEntryUpper", {140, 150, 100, 25}},
    {Label, "StaticText4", {250, 150, 65, 25}, "°C"},
    {TextField, "dataEntryLower", {140, 120, 100, 25}},
    {Label, "StaticText6", {250, 120, 65, 25}, "°C"},
    {Label, "warning", {130, 188, 220, 48}, "", {.size = 12, .flags = Multiline, .colour = Red}},
    {Label, "FluidComponent", {20, 17, 320, 25}, "Fluid", {.size = 16}},
    {Label, "LowerVm", {50, 120, 85, 25}, "lower limit"},
    {Label, "UpperVm", {50, 150, 85, 25}, "upper limit"},
    {PushButton, "calculate", {20, 195, 100, 30}, "calculate", {.size = 16, .flags = Upright}},
    {PushButton, "Export", {130, 465, 120, 25}, "export to text-file"},
    {Label, "Label2", {125, 440, 140, 20}, "Temperature in °Celsius", {.size = 12, .flags = Italic | Multiline}},
    {Label, "StaticTextVol", {20, 45, 250, 20}, "Molar Volume =", {.size = 12, .flags = Multiline}},
};

}  // namespace

// The labels in the last list are the results emptied together. Label1 and DensityResult are left
// out because they follow the volume entry and the composition, not a calculation.
SpinodalWindow::SpinodalWindow()
    : CalcWindow("Spinodal", {520, 725}, SpinodalControls,
                 {"warning", "warning1", "ResultT", "ResultP", "IterationResult", "DetResult"}) {
    onSelected("kgm3", &SpinodalWindow::kgm3_Action);
    onSelected("cm3mol", &SpinodalWindow::cm3mol_Action);
    onEdited("dataEntryV", &SpinodalWindow::dataEntryV_TextChange);
    onClicked("calculate", &SpinodalWindow::calculate_Action);
    onSelected("Celsius", &SpinodalWindow::Celsius_Action);
    onSelected("Kelvin", &SpinodalWindow::Kelvin_Action);
    onSelected("ChoiceAuto", &SpinodalWindow::ChoiceAuto_Action);
    onSelected("ChoiceMan", &SpinodalWindow::ChoiceMan_Action);
    onClicked("Analysis", &SpinodalWindow::Analysis_Action);
    setKeyboardOrder({"kgm3", "cm3mol", "dataEntryV", "calculate", "Celsius", "Kelvin", "ChoiceAuto", "ChoiceMan",
                      "dataEntryUpper", "dataEntryLower", "Analysis"});
}

SpinodalWindow* SpinodalWindowInstance() { return OpenInstance<SpinodalWindow>(); }

// Works in three stages: read and check the entries, search, then show the results. Each check
// returns before the search starts, and a failed search goes to ShowFailure, so the result labels
// are written only from a complete solution.
void SpinodalWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    // Every entry is read before the first search: the results belong to these alone.
    const EOS::Composition x = OwnComposition();
    const bool manual = Selected("ChoiceMan");
    // Both limits are taken in kelvin, so the checks and the search need not know the selected
    // unit. They are read in automatic mode too, where they are not used.
    const double lower = TemperatureK("dataEntryLower");
    const double upper = TemperatureK("dataEntryUpper");
    const double V = CheckedMolarVolume(Volume, false, "error: input molar volume is missing");
    // Stored before the test, so that a refused entry also sets the shared volume to 0 instead of
    // leaving an earlier one there.
    EOS::LastVolume = V;
    if (V == 0) return;
    // Equal start temperatures give the search no direction.
    if (manual && (!(lower > 0) || !(upper > 0) || lower == upper)) {
        // The order of the limits does not matter: 500 and 700 pass, and so do 700 and 500, while
        // 500 and 500 are refused. The negated comparisons refuse NaN as well.
        Fail("error: the bracketing temperatures must be above 0 K and differ");
        return;
    }

    // The call without limits leaves the bracket to the library; the typed limits are passed on
    // only in manual mode.
    const auto found =
        Stoppable([&] { return manual ? EOS::SpinodalPointAtV(x, V, lower, upper) : EOS::SpinodalPointAtV(x, V); });
    // A stopped search has no value. Returning here keeps it apart from a failed one, which shows
    // a message and dashes.
    if (!found) return;
    const EOS::SpinodalPoint& point = *found;
    const EOS::SpinodalResult& r = point.Spinodal;
    const double T = r.Root, P = point.Pressure;
    // Exactly 0 marks a search without a solution. A negative pressure is not caught by this test
    // and is shown as a result.
    if (P == 0) {
        ShowFailure();
        return;
    }
    // The order matters: old results are cleared first, then the new temperature is stored, and
    // only then can ShowTemperatureUnit below write ResultT from it.
    ClearResults();
    ResultTemperature = T;
    EOS::LastTemperature = T;
    SetText("warning", RangeWarning(x, T, P));
    // One solution is displayed in any case; from two on, the message tells the user that another
    // bracket may lead to a different one.
    SetText("warning1", point.Solutions >= 2 ? QStringLiteral("Warning: Multiple Solutions") : QString());
    ShowTemperatureUnit();
    SetText("ResultP", Text(P));
    SetText("IterationResult", Text(r.Iterations));
    // The sign of the slope decides the remark: 0.5 is marked as irrelevant, -0.5 and 0 are shown
    // plain.
    SetText("DetResult", Text(r.Slope) + (r.Slope > 0 ? QStringLiteral(" (irrelevant solution)") : QString()));
}

// The dashes distinguish a search that failed from one that has not been run, which leaves the
// labels empty. The shared volume is set to 0 because no spinodal state belongs to it.
void SpinodalWindow::ShowFailure() {
    Fail("exceeding mathematical limits of model");
    for (const char* label : {"ResultT", "ResultP", "DetResult", "IterationResult"}) SetText(label, "---");
    EOS::LastVolume = 0;
}

// Converts from the stored kelvin value and not from the label, so that switching back and forth
// adds no rounding: 647.15 K is shown as 374 °C and returns as 647.15. The bracket entries keep
// their digits; only the unit names beside them change.
void SpinodalWindow::ShowTemperatureUnit() {
    const bool celsius = Selected("Celsius");
    const QString unit = celsius ? QStringLiteral("°Celsius") : QStringLiteral("Kelvin");
    for (const char* label : {"Label5", "StaticText3", "StaticText4"}) SetText(label, unit);
    // Only a temperature this window found is converted; without one, ResultT stays empty, or
    // "---" after a failure, as the other results.
    if (ResultTemperature > 0) SetText("ResultT", Text(celsius ? ResultTemperature - EOS::CelsiusZero : ResultTemperature));
}

void SpinodalWindow::Celsius_Action() { ShowTemperatureUnit(); }
void SpinodalWindow::Kelvin_Action() { ShowTemperatureUnit(); }

void SpinodalWindow::kgm3_Action() { VolumeUnitChanged(); }
void SpinodalWindow::cm3mol_Action() { VolumeUnitChanged(); }

// The typed value is not converted: the entry is emptied, and with it the volume it stood for.
void SpinodalWindow::VolumeUnitChanged() {
    // The helper deals with the entry and its labels first; the hint that follows depends on the
    // newly selected unit.
    VolumeUnitSelected(Volume);
    ShowVolumeLimit();
    EOS::LastVolume = 0;
    EOS::LastTemperature = 0;
}

// One bound is worded in two ways, because density falls as volume grows: the smallest volume is
// the largest density. With a molar mass of 18 g/mol and a minimum volume of 15 cm³/mol the hint
// gives 18 / 15 = 1.2 g/cm³ as the maximum. If no minimum above 0 is known, the hint is emptied.
void SpinodalWindow::ShowVolumeLimit() {
    const double Vmin = EOS::MinimumVolume(OwnComposition());
    QString hint;
    if (Vmin > 0 && Selected("kgm3"))
        hint = "*maximum value = " + Text(EOS::MixtureDensity(OwnComposition(), Vmin)) + " g/cm³";
    else if (Vmin > 0)
        hint = "*minimum value = " + Text(Vmin) + " cm³/mol";
    SetText("Label1", hint);
}

// The shared volume follows the entry with every edit, and results of the earlier volume are
// dropped at once, not at the next calculation.
void SpinodalWindow::dataEntryV_TextChange() {
    EOS::LastVolume = MolarVolumeOf(Volume);
    ShowConversion(Volume);
    ClearResults();
}

void SpinodalWindow::ChoiceAuto_Action() { BracketChanged(true); }
void SpinodalWindow::ChoiceMan_Action() { BracketChanged(false); }

// Results depend on the bracket that led to them, so a change of mode discards them along with the
// shared state. The typed volume is not lost when LastVolume becomes 0: calculate_Action reads it
// from the entry again.
void SpinodalWindow::BracketChanged(bool automatic) {
    ShowLimitEntries(automatic);
    ClearResults();
    EOS::LastTemperature = 0;
    EOS::LastPressure = 0;
    EOS::LastVolume = 0;
}

// The analysis tabulates at the volume of the entry, found or not: a failed
// search is where bracketing limits are needed.
void SpinodalWindow::Analysis_Action() { ShowSpinodalAnalysis(MolarVolumeOf(Volume)); }

// A message belongs to the moment it was shown: every activation empties it, results stay
// while the composition does.
void SpinodalWindow::Event_Activate() {
    SetText("warning", QString());
    CheckComposition();
}

// Both texts depend on the composition as well as on the entry: the conversion through the molar
// mass, the limit through the minimum volume. They therefore have to be redone when the fluid
// changes, even if nothing was typed.
void SpinodalWindow::RefreshLiveLabels() {
    ShowConversion(Volume);
    ShowVolumeLimit();
}

MathAnalSpin::MathAnalSpin()
    : CalcWindow("Mathematical Analysis Spinodal", {370, 500}, AnalysisControls, {"warning"}) {
    onEdited("dataEntryUpper", &MathAnalSpin::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &MathAnalSpin::dataEntryLower_TextChange);
    onClicked("calculate", &MathAnalSpin::calculate_Action);
    onClicked("Export", &MathAnalSpin::Export_Action);
    setKeyboardOrder({"ListBox1", "dataEntryUpper", "dataEntryLower", "calculate", "Export"});
    // Gives the volume line its text before Analyse is called for the first time.
    ShowGiven();
}

MathAnalSpin* MathAnalSpinInstance() { return OpenInstance<MathAnalSpin>(); }

// The volume is passed on before the window is shown, so that its caption is right from the start.
// An undefined volume is accepted here; ShowGiven says so in the caption.
void ShowSpinodalAnalysis(double volume) {
    EOS::LastVolume = volume;
    MathAnalSpin* analysis = MathAnalSpinInstance();
    analysis->Analyse(volume);
    ShowWindow(analysis);
}

void MathAnalSpin::Analyse(double volume) {
    // Tested against the old volume before that is overwritten. Opening the analysis again at the
    // same volume therefore keeps the table and its lines for export.
    if (volume != GivenVolume) ClearResults();
    GivenVolume = volume;
    ShowGiven();
}

void MathAnalSpin::ShowGiven() {
    SetText("StaticTextVol", GivenVolume > 0 ? "Molar Volume = " + Text(GivenVolume) + " cm³/mol"
                                             : QStringLiteral("Molar Volume is not defined!"));
}

// The list and the export lines are emptied together, so that no rows can be exported that have
// already gone from the list.
void MathAnalSpin::ResultsCleared() {
    control<QTableWidget>("ListBox1")->setRowCount(0);
    TableLines.clear();
}

void MathAnalSpin::dataEntryUpper_TextChange() { ClearResults(); }
void MathAnalSpin::dataEntryLower_TextChange() { ClearResults(); }

void MathAnalSpin::Event_Activate() { CheckComposition(); }

// The limits and the volume are not checked here but by the table function, whose outcome is
// turned into a message below.
void MathAnalSpin::calculate_Action() {
    if (!BeginCalculation()) return;
    // The run's inputs are read once: the table belongs to them alone.
    const EOS::Composition x = OwnComposition();
    const double V = GivenVolume;
    const double lower = Number("dataEntryLower");
    const double upper = Number("dataEntryUpper");
    ClearResults();
    // Temperatures typed in °C.
    auto* list = control<QTableWidget>("ListBox1");
    // Collected locally and handed to TableLines only after a complete run. Rows appear in the
    // list as they are made, so a stopped run can leave some on display, but Export_Action finds
    // no lines and asks for a calculation.
    QStringList lines;
    const auto tabulated = Stoppable([&] {
        return EOS::StabilityDeterminantTable(x, V, lower, upper, [&](const EOS::StabilityDeterminantRow& row) {
            // The texts are made once and used twice, so the exported line agrees with the row on
            // display. A row at 400 °C with determinant 0.5 is exported as "400, 0.5"; where there
            // is no determinant, the words take its place in the export too.
            const QString cells[] = {ArgumentText(row.Celsius),
                                     row.Determinant ? Text(*row.Determinant) : QStringLiteral("outside the model")};
            AddRow(list, {cells[0], cells[1]});
            lines << cells[0] + ", " + cells[1];
        });
    });
    if (!tabulated) return;
    const EOS::StabilityDeterminantTableResult& table = *tabulated;
    // There is no default branch, so a compiler that checks switches over enumerations can point
    // out an outcome added later without a case.
    switch (table.Outcome) {
    case EOS::StabilityTableOutcome::BoundariesNotDefined:
        Fail("boundaries are not defined");
        return;
    case EOS::StabilityTableOutcome::VolumeNotDefined:
        Fail("the molar volume is not defined");
        return;
    case EOS::StabilityTableOutcome::VolumeNotAboveMinimum:
        // The limit comes back with the result, so the message names the minimum volume of this
        // run's composition.
        Fail("the molar volume must exceed " + Text(table.MinimumVolume) + " cm³/mol");
        return;
    case EOS::StabilityTableOutcome::Tabulated:
        // The only place where the export receives lines; the other outcomes leave it empty.
        TableLines = lines;
        return;
    }
}

// The checks go from the general to the particular: the fluid first, since a change of it can
// empty the table, then the volume, then the lines. Each refusal has its own message and writes
// nothing.
void MathAnalSpin::Export_Action() {
    CheckComposition();  // a table of another fluid is no longer the window's
    if (!(GivenVolume > 0)) {
        SetText("warning", "the molar volume is not defined: nothing to export");
        return;
    }
    if (TableLines.isEmpty()) {
        SetText("warning", "no table of these limits to export: calculate it first");
        return;
    }
    // The name is built from the volume alone: 25 cm³/mol gives "Vm25.txt". Tables of the same
    // volume over different temperature intervals therefore share one name.
    ShowFileOutcome(Label("warning"), WriteResultFile("Vm" + Text(GivenVolume) + ".txt", TableLines));
}
