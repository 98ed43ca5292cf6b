/*
 * Finds the temperature that belongs to a typed pressure and molar volume, and tabulates the
 * pressure difference over a temperature range to show where roots lie. In the first window
 * calculate_Action reads the entries, runs the search with or without typed limits and keeps the
 * root in kelvin, from which ShowTemperatureUnit writes the display. Analysis_Action hands the
 * pressure and volume to the second window through Analyse. That call has to come before a table
 * can be made, because the given values start at 0 and the table run refuses them. Editing the
 * pressure closes an analysis that is open.
 */
#include "windows/calc/TemperatureWindow.h"

#include "app/ProgramState.h"
#include "eos/procedures/TemperatureAtPV.h"
#include "eos/procedures/ZeroFunctionTables.h"
#include "windows/calc/MathAnal.h"

#include <QTableWidget>

namespace {

using namespace Layout;

// One set of control names for the volume entry, passed to the helpers that read, convert or
// relabel it. The names must match those in the layout below, where Label1 is the unit beside the
// entry and Density the line under it.
const CalcWindow::VolumeControls Volume{"dataEntryV", "Label1", "MolarVolume", "Density"};

// Positions count from the window's corner even for a control inside another: Rectangle4 starts at
// y = 445 and its calculate button at 455. The constructor connects slots by these names, so a
// renamed control needs the same change there and in the methods that use it. The Selected flags
// set the starting state to Kelvin, cm³/mol and automatic limits.
const Control TemperatureControls[] = {
    {PushButton, "Clear", {410, 10, 65, 25}, "clear all"},
    {Rectangle, "Rectangle4", {20, 445, 455, 154}},
    {PushButton, "calculate", {30, 455, 100, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    // The result row starts further left than it was drawn, so that 17 digits, the unit and
    // the "Temp. Unit" caption each keep a gap.
    {Label, "Label5", {300, 509, 62, 25}, "Kelvin", {.in = "Rectangle4", .size = 16}},
    {Label, "ResultT", {136, 509, 158, 25}, "", {.in = "Rectangle4", .size = 16}},
    {Label, "Temperature", {40, 509, 90, 25}, "Temperature", {.in = "Rectangle4", .size = 16}},
    // Four lines high, with the rows under it moved down: the range warning and the note of an
    // unstable or a metastable state.
    {Label, "warning", {140, 452, 320, 56}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline, .colour = Red}},
    {Label, "IterationResult", {175, 544, 100, 20}, "", {.in = "Rectangle4"}},
    {Label, "numiter", {40, 544, 130, 20}, "number of iterations:", {.in = "Rectangle4"}},
    {GroupBox, "GroupBox6", {370, 509, 100, 70}, "Temp. Unit", {.in = "Rectangle4"}},
    {RadioButton, "Celsius", {381, 553, 80, 17}, " ˚Celsius", {.in = "GroupBox6"}},
    {RadioButton, "Kelvin", {381, 533, 80, 17}, " Kelvin", {.in = "GroupBox6", .flags = Selected}},
    {Label, "slopeX", {40, 569, 110, 20}, "slope (dP/dT) =", {.in = "Rectangle4"}},
    {Label, "slope", {155, 569, 210, 20}, "", {.in = "Rectangle4"}},
    {PushButton, "Analysis", {265, 410, 170, 25}, "detection of multiple solutions", {.size = 10}},
    {GroupBox, "GroupBox5", {375, 110, 100, 70}, "Vol. Unit"},
    {RadioButton, "kgm3", {386, 154, 80, 17}, " g/cm³", {.in = "GroupBox5"}},
    {RadioButton, "cm3mol", {386, 134, 80, 17}, " cm³/mol", {.in = "GroupBox5", .flags = Selected}},
    {Label, "DefTemp1", {220, 60, 180, 35}, "numerically estimated with the pressure definition",
     {.size = 12, .flags = Italic | Multiline}},
    {Label, "FluidComponent", {20, 20, 380, 25}, "Fluid", {.size = 16}},
    {Label, "Label2", {285, 190, 80, 25}, "MPa", {.size = 16}},
    {TextField, "dataEntryP", {155, 190, 120, 25}, "", {.size = 16}},
    {Label, "StaticText10", {20, 190, 130, 25}, "Pressure", {.size = 16}},
    {Label, "Label1", {285, 110, 80, 25}, "cm³/mol", {.size = 16}},
    {Label, "Density", {30, 140, 316, 20}, "corresponding density", {.size = 12}},
    {TextField, "dataEntryV", {155, 110, 120, 25}, "", {.size = 16}},
    {Label, "MolarVolume", {20, 110, 130, 25}, "Molar Volume", {.size = 16}},
    {Label, "DefTemp", {20, 60, 200, 25}, "Definition Temperature:", {.size = 16}},
    {GroupBox, "GroupBox3", {55, 235, 380, 169}, "Select bracketing limits Root-Finding Method"},
    {RadioButton, "ChoiceA", {75, 305, 20, 20}, "", {.in = "GroupBox3", .size = 18, .flags = Serif | Selected}},
    {RadioButton, "ChoiceM", {75, 340, 20, 20}, "", {.in = "GroupBox3", .size = 18, .flags = Serif}},
    {Label, "StaticText4", {75, 260, 340, 35},
     "The complexity of the equation of state can result in a variety of solutions of the temperature",
     {.in = "GroupBox3", .size = 12, .flags = Multiline}},
    {Label, "TextChoice0", {100, 305, 80, 20}, "automatic*", {.in = "GroupBox3", .flags = Italic}},
    {Label, "TextChoice1", {100, 340, 60, 20}, "manual", {.in = "GroupBox3", .flags = Italic}},
    {Label, "UpperVm", {175, 340, 85, 20}, "upper value", {.in = "GroupBox3"}},
    {TextField, "dataEntryUpper", {266, 340, 100, 20}, "", {.in = "GroupBox3"}},
    {Label, "LowerVm", {175, 370, 85, 20}, "lower value", {.in = "GroupBox3"}},
    {TextField, "dataEntryLower", {265, 370, 100, 20}, "", {.in = "GroupBox3"}},
    {Label, "StaticText11", {375, 340, 50, 20}, "Kelvin", {.in = "GroupBox3"}},
    {Label, "StaticText12", {375, 370, 50, 20}, "Kelvin", {.in = "GroupBox3"}},
    {Label, "StaticText13", {211, 305, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox3", .size = 10, .flags = Italic | Multiline}},
    {Rectangle, "Rectangle2", {75, 330, 340, 1}, "", {.in = "GroupBox3"}},
    {Label, "StaticText5", {30, 160, 316, 20}, "", {.size = 12}},
};

// Names such as warning, calculate and Label1 occur in the other layout too, but each window uses
// its own; here Label1 is the formula and not a unit. The two limits are in °C whatever unit the
// temperature window shows.
const Control AnalysisControls[] = {
    {ListBox, "ListBox1", {40, 390, 280, 190}, "Temperature\tZero-function (MPa)",
     {.size = 12, .flags = Upright | Headings, .widths = "50%, 50%"}},
    {Label, "StaticText2", {20, 55, 310, 76},
     "The numerical analysis is a root-finding procedure\r\nwith a function that must be equal to zero, "
     "comparing pressure calculation at selected temperature with the given pressure",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText3", {20, 230, 330, 35},
     "Select a temperature interval in which the value of this\r\nfunction is calculated:",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText4", {245, 275, 30, 20}, "˚C"},
    {TextField, "dataEntryUpper1", {135, 305, 100, 25}},
    {Label, "StaticText6", {245, 305, 30, 20}, "˚C"},
    {TextField, "dataEntryLower1", {135, 275, 100, 25}},
    {Label, "warning", {150, 350, 180, 30}, "", {.size = 12, .flags = Multiline, .colour = Red}},
    {Label, "FluidComponent", {20, 18, 320, 25}, "Fluid"},
    {Label, "StaticTextPres", {20, 180, 250, 16}, "Pressure = ", {.size = 12, .flags = Multiline}},
    {Label, "StaticTextVol", {20, 200, 250, 16}, "Molar Volume =", {.size = 12, .flags = Multiline}},
    {Rectangle, "Rectangle1", {20, 170, 320, 1}},
    {Label, "LowerT", {45, 275, 85, 20}, "lower limit"},
    {Label, "UpperT", {45, 305, 85, 20}, "upper limit"},
    {PushButton, "calculate", {20, 350, 100, 30}, "calculate", {.size = 16, .flags = Upright}},
    {Label, "Label1", {80, 135, 200, 20}, "f(zero) = P(calc.) - P(given) = 0", {.size = 12, .flags = Italic | Multiline}},
};

}  // namespace

// The four names at the end of the base call are the labels that hold results. A new output label
// belongs in that list as well as in the layout, or an old value could stay visible beside new
// entries.
TemperatureWindow::TemperatureWindow()
    : CalcWindow("Temperatures", {495, 605}, TemperatureControls, {"ResultT", "IterationResult", "slope", "warning"}) {
    onClicked("Clear", &TemperatureWindow::Clear_Action);
    onClicked("calculate", &TemperatureWindow::calculate_Action);
    onSelected("Celsius", &TemperatureWindow::Celsius_Action);
    onSelected("Kelvin", &TemperatureWindow::Kelvin_Action);
    onClicked("Analysis", &TemperatureWindow::Analysis_Action);
    onSelected("kgm3", &TemperatureWindow::kgm3_Action);
    onSelected("cm3mol", &TemperatureWindow::cm3mol_Action);
    onEdited("dataEntryP", &TemperatureWindow::dataEntryP_TextChange);
    onEdited("dataEntryV", &TemperatureWindow::dataEntryV_TextChange);
    onSelected("ChoiceA", &TemperatureWindow::ChoiceA_Action);
    onSelected("ChoiceM", &TemperatureWindow::ChoiceM_Action);
    onEdited("dataEntryUpper", &TemperatureWindow::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &TemperatureWindow::dataEntryLower_TextChange);
    CentreOnScreen();
}

TemperatureWindow* TemperatureWindowInstance() { return OpenInstance<TemperatureWindow>(); }

// Works in the order check, clear, search, show. A refused pressure or volume returns before the
// shared last values are changed, so those take only a pair that passed both checks.
void TemperatureWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    const double P = Number("dataEntryP");
    const bool failed = P <= 0;
    if (failed) Fail("Error: put a valid number for pressure");
    // Runs even when the pressure was refused, so a single click can report on both entries; a
    // volume of 0 then ends the run.
    const double V = CheckedMolarVolume(Volume, failed, "Error: put a valid number for molar volume");
    if (V == 0) return;
    EOS::LastVolume = V;
    EOS::LastPressure = P;
    // Clearing also sets ResultTemperature to 0 through ResultsCleared. If the search then fails,
    // a later switch of unit finds no earlier temperature to display again.
    ClearResults();

    // Everything the search needs is read before it yields.
    const EOS::Composition x = OwnComposition();
    // The mode is kept in a local because it is needed again after the search, to choose the
    // failure message. Reading the button a second time could give the mode of a later click.
    const bool automatic = Selected("ChoiceA");
    EOS::TemperatureWithSlope r;
    if (automatic) {
        r = EOS::TemperatureAtPV(x, P, V);
    } else {
        // A limit is a typed temperature above 0 K: an empty entry is none, in °C as in K.
        const bool typed = HasNumber("dataEntryUpper") && HasNumber("dataEntryLower");
        // Both limits are brought to kelvin before the test, so one comparison with 0 serves both
        // units: with Celsius selected, -300 becomes -26.85 K and is refused.
        const double upper = TemperatureK("dataEntryUpper");
        const double lower = TemperatureK("dataEntryLower");
        if (!typed || lower <= 0 || upper <= 0) {
            Fail("Error: define lower and upper T");
            return;
        }
        r = EOS::TemperatureAtPV(x, P, V, lower, upper);
    }
    // Root, iterations and slope are used only past this test; a failed search leaves the result
    // labels empty and ResultTemperature at 0.
    if (!r.Found) {
        // In automatic mode there is no approach to change but the mode itself.
        Fail(automatic ? "Error: no temperature found; manual limits may find one" : "Change first approach");
        return;
    }
    const double T = r.Solver.Root;
    // Must be set before ShowTemperatureUnit, which takes no argument and prints from this field.
    // It stays in kelvin whichever unit is selected.
    ResultTemperature = T;
    EOS::LastTemperature = T;
    ShowTemperatureUnit();
    SetText("IterationResult", Text(r.Solver.Iterations));
    SetText("slope", Text(r.Slope) + " MPa/K");
    // The state is judged at the temperature just found, in kelvin, together with the typed volume
    // and pressure. It is written last, after ClearResults has emptied the label.
    SetText("warning", StateWarnings(x, T, V, P));
}

// Rebuilds the display from the stored kelvin value instead of converting the text shown, so
// repeated switching adds no rounding: 350 K appears as 76.85 in Celsius and as 350 again in
// Kelvin. Beside the limit entries only the unit captions change here; the typed digits stay.
void TemperatureWindow::ShowTemperatureUnit() {
    const bool celsius = Selected("Celsius");
    SetText("Label5", celsius ? QStringLiteral("°Celsius") : QStringLiteral("Kelvin"));
    SetText("StaticText11", celsius ? QStringLiteral("˚C") : QStringLiteral("Kelvin"));
    SetText("StaticText12", celsius ? QStringLiteral("˚C") : QStringLiteral("Kelvin"));
    // Only a temperature this window found is converted.
    SetText("ResultT", ResultTemperature > 0 ? Text(celsius ? ResultTemperature - EOS::CelsiusZero : ResultTemperature)
                                             : QString());
}

void TemperatureWindow::Celsius_Action() { ShowTemperatureUnit(); }
void TemperatureWindow::Kelvin_Action() { ShowTemperatureUnit(); }
void TemperatureWindow::kgm3_Action() { VolumeUnitSelected(Volume); }
void TemperatureWindow::cm3mol_Action() { VolumeUnitSelected(Volume); }

// Puts the window back to automatic limits and Kelvin and empties the four entries. The explicit
// ShowTemperatureUnit at the end sets the three unit captions back to Kelvin whether or not
// selecting the button from code runs its slot.
void TemperatureWindow::Clear_Action() {
    Select("ChoiceA");
    Select("Kelvin");
    ClearAll({"dataEntryP", "dataEntryV", "dataEntryLower", "dataEntryUpper"}, Volume);
    ShowTemperatureUnit();
}

// The argument of ShowLimitEntries tells whether the mode is automatic: true here, false for
// manual, and the state of ChoiceA when the pressure is edited. The results go too, since the
// other way of searching may reach a different root.
void TemperatureWindow::ChoiceA_Action() {
    ShowLimitEntries(true);
    ClearResults();
}

void TemperatureWindow::ChoiceM_Action() {
    ShowLimitEntries(false);
    ClearResults();
}

// OpenWindow can return null when there is no analysis window, hence the tested pointer.
// Analysis_Action goes through MathAnalTInstance instead, because it needs a window to show.
void TemperatureWindow::dataEntryP_TextChange() {
    // An analysis of another pressure no longer applies.
    if (MathAnalT* analysis = OpenWindow<MathAnalT>()) analysis->close();
    ShowLimitEntries(Selected("ChoiceA"));
    ClearResults();
}

void TemperatureWindow::dataEntryV_TextChange() {
    ShowConversion(Volume);
    ClearResults();
}

void TemperatureWindow::dataEntryUpper_TextChange() { ClearResults(); }
void TemperatureWindow::dataEntryLower_TextChange() { ClearResults(); }

// Hands the entries over without checking them; MathAnalT::calculate_Action refuses a pressure or
// volume that is not above 0. The volume goes through MolarVolumeOf, so the analysis receives
// cm³/mol also when a density was typed. Analyse comes before ShowWindow so that the window
// appears with the right values in its labels.
void TemperatureWindow::Analysis_Action() {
    EOS::LastVolume = MolarVolumeOf(Volume);
    EOS::LastPressure = Number("dataEntryP");
    MathAnalT* analysis = MathAnalTInstance();
    analysis->Analyse(EOS::LastPressure, EOS::LastVolume);
    ShowWindow(analysis);
}

// Each activation sets the shared volume and pressure to 0 but does not touch the typed entries. A
// calculation that passes its checks, or a click on Analysis, stores them again.
void TemperatureWindow::Event_Activate() {
    CheckComposition();
    EOS::LastVolume = 0;
    EOS::LastPressure = 0;
}

// The smallest volume depends on the composition, so its label, empty in the layout, is filled
// here from the current one. It is given in cm³/mol even while the entry is in density.
void TemperatureWindow::RefreshLiveLabels() {
    SetText("StaticText5", "*minimum value = " + Text(EOS::MinimumVolume(OwnComposition())) + " cm³/mol");
    ShowConversion(Volume);
}

// Shows the given values at once, as 0 until Analyse supplies real ones.
MathAnalT::MathAnalT()
    : CalcWindow("Mathematical Analysis Temperature", {370, 600}, AnalysisControls, {"warning"}) {
    onEdited("dataEntryUpper1", &MathAnalT::dataEntryUpper1_TextChange);
    onEdited("dataEntryLower1", &MathAnalT::dataEntryLower1_TextChange);
    onClicked("calculate", &MathAnalT::calculate_Action);
    ShowGiven();
}

MathAnalT* MathAnalTInstance() { return OpenInstance<MathAnalT>(); }

// The comparison must come before the assignments, or every call would look unchanged. Handing
// over the same pair keeps the table: 100 MPa and 30 cm³/mol twice leaves it, while 31 the second
// time empties it.
void MathAnalT::Analyse(double pressure, double volume) {
    if (pressure != GivenPressure || volume != GivenVolume) ClearResults();
    GivenPressure = pressure;
    GivenVolume = volume;
    ShowGiven();
}

void MathAnalT::ShowGiven() {
    SetText("StaticTextPres", "Pressure = " + Text(GivenPressure) + " MPa");
    SetText("StaticTextVol", "Molar Volume = " + Text(GivenVolume) + " cm³/mol");
}

// Removes the rows but keeps the columns and their headings, ready for the next run.
void MathAnalT::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void MathAnalT::dataEntryUpper1_TextChange() { ClearResults(); }
void MathAnalT::dataEntryLower1_TextChange() { ClearResults(); }

void MathAnalT::calculate_Action() {
    if (!BeginCalculation()) return;
    // The run's inputs are read once: the table belongs to them alone.
    const EOS::Composition x = OwnComposition();
    const double P = GivenPressure, V = GivenVolume;
    // The limits stay in °C, and CelsiusZero is passed along as the offset to kelvin. From 0 to
    // 1000 °C, the 1001 temperatures lie 1 degree apart and run from 273.15 to 1273.15 K.
    const double lower = Number("dataEntryLower1");
    const double upper = Number("dataEntryUpper1");
    // Temperatures typed in °C, added up in K.
    const std::vector<double> temperatures =
        EOS::TableArguments(lower, upper, EOS::ZeroFunctionSteps, EOS::CelsiusZero);
    // An empty list of temperatures counts as undefined limits, just as a missing number does.
    const bool defined = HasNumber("dataEntryLower1") && HasNumber("dataEntryUpper1") && !temperatures.empty();
    // Stands before the checks because warning is one of this window's result labels: clearing
    // after a Fail could wipe out its message.
    ClearResults();
    if (!defined) {
        Fail("boundaries are not defined");
        return;
    }
    // Absolute zero itself is refused: -273.15 fails, while -273 is 0.15 K and passes.
    if (lower <= -EOS::CelsiusZero || upper <= -EOS::CelsiusZero) {
        Fail("temperatures are below 0 Kelvin");
        return;
    }
    if (V <= 0 || P <= 0) {
        Fail("molar volume or pressure are not defined");
        return;
    }
    auto* list = control<QTableWidget>("ListBox1");
    // The lambdas hold this function's locals by reference, so the run has to be over before the
    // function returns. Rows enter the table one at a time as the callback delivers them, so those
    // made so far are already in place if the run is stopped.
    Stoppable([&] {
        return EOS::TemperatureZeroFunctionTable(x, V, P, temperatures, [&](const EOS::ZeroFunctionRow& row) {
            TabulateZeroFunction(list, row, EOS::CelsiusZero);
        });
    });
}

void MathAnalT::Event_Activate() { CheckComposition(); }
