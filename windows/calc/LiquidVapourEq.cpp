/*
 * Splits a bulk fluid into a liquid-like phase X and a vapour-like phase Y in two steps. The first
 * approach fills editable start values, with their fractions kept in StartX and StartY. The final
 * calculation copies these and the other entries into one input, checks them, runs the iteration
 * and shows the split or the reason for its failure. Edits clear what depended on them: a bulk
 * entry or unit drops both steps, a start value or iteration setting only the final results. A
 * separate button gives the solid-liquid-vapour pressure from composition and temperature alone.
 */
#include "windows/calc/LiquidVapourEq.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/procedures/LiquidVapour.h"
#include "eos/procedures/TwoPhaseTracing.h"
#include "windows/calc/PhaseLists.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// Height of the page rectangle, also handed to the base class and to attachScrollingPage. The
// scroll bar's maximum follows from it, 1130 - 700 = 430, so a taller page needs a change here
// only, while controls moved below the old end need their own new positions.
constexpr int PageHeight = 1130;

// Shared by the two message labels, which differ only in the container given as in. Multiline
// matters because ShowSplit joins the iteration count and a range warning with a line break.
constexpr Style Message(const char* in) { return {.in = in, .size = 12, .flags = Multiline, .colour = Red}; }

// The second field of a row is the name by which the code below finds the control, so a renamed
// row must be renamed there as well. Each container named by .in stands in an earlier row than its
// contents. The rows also set the starting state: Kelvin, cm³/mol and the automatic bracket
// selected, 200 iterations and a correction factor of 1.0.
const Control Controls[] = {
    // The page and the bulk fluid's entries.
    {Rectangle, "Rectangle1", {0, 0, 600, PageHeight}, "", {.flags = Borderless}},
    {GroupBox, "FirstApproach", {20, 220, 560, 265}, "First Approach", {.in = "Rectangle1"}},
    {Label, "TextP", {30, 280, 190, 25}, "Pressure", {.in = "FirstApproach", .size = 16}},
    {TextField, "dataEntryP", {275, 280, 100, 25}, "", {.in = "FirstApproach", .size = 16}},
    {Label, "Composition", {30, 345, 100, 20}, "Composition", {.in = "FirstApproach"}},
    {Label, "PhaseXf", {150, 345, 60, 20}, "Liquid", {.in = "FirstApproach"}},
    {Label, "PhaseYf", {370, 345, 60, 20}, "Vapour", {.in = "FirstApproach"}},
    {ListBox, "ListBoxPhaseXf", {150, 365, 190, 80}, "gas\tfraction",
     {.in = "FirstApproach", .flags = Headings}},
    {ListBox, "ListBoxPhaseYf", {370, 365, 190, 80}, "gas\tfraction",
     {.in = "FirstApproach", .flags = Headings}},
    {Label, "UnitP", {385, 280, 50, 25}, "MPa", {.in = "FirstApproach", .size = 16}},
    {Label, "TextFrac", {30, 315, 230, 25}, "Volume fraction of vapour phase", {.in = "FirstApproach", .size = 16}},
    {TextField, "dataEntryF", {275, 315, 100, 25}, "", {.in = "FirstApproach", .size = 16}},
    {PushButton, "calculate_first", {30, 245, 175, 25}, "calculate Raoult's law",
     {.in = "FirstApproach", .size = 14, .flags = Upright}},
    {Label, "Info3", {467, 280, 100, 65}, "the values in \"First Approach\" can be manually changed within these boxes",
     {.in = "FirstApproach", .size = 10, .flags = Italic | Multiline}},
    {TextField, "dataEntryVliq", {220, 450, 120, 25}, "", {.in = "FirstApproach", .flags = Centred}},
    {Label, "TextV", {20, 113, 150, 25}, "Molar Volume (bulk)", {.in = "Rectangle1", .size = 16}},
    {Label, "TextT", {20, 154, 140, 25}, "Temperature*", {.in = "Rectangle1", .size = 16}},
    {TextField, "dataEntryV", {175, 114, 100, 25}, "", {.in = "Rectangle1", .size = 16}},
    {TextField, "dataEntryT", {175, 154, 100, 25}, "", {.in = "Rectangle1", .size = 16}},
    {Label, "UnitV", {285, 114, 80, 25}, "cm³/mol", {.in = "Rectangle1", .size = 16}},
    {Label, "UnitT", {285, 154, 80, 25}, "Kelvin", {.in = "Rectangle1", .size = 16}},
    {PushButton, "Clear", {520, 10, 60, 25}, "clear", {.in = "Rectangle1"}},
    {Label, "Info1", {20, 49, 560, 60},
     "Calculation of fluid properties within the immiscibility field. A fluid with a bulk composition and bulk "
     "molar volume is separated in a liquid-like fluid (depleted in volatile components) and vapour-like fluid "
     "(enriched in volatile components) below homogenization conditions.",
     {.in = "Rectangle1", .size = 12, .flags = Multiline}},
    {GroupBox, "GroupBox1", {370, 109, 100, 70}, "Temp. Unit", {.in = "Rectangle1"}},
    {RadioButton, "Celsius", {381, 153, 80, 17}, " °Celsius", {.in = "GroupBox1"}},
    {RadioButton, "Kelvin", {381, 133, 80, 17}, " Kelvin", {.in = "GroupBox1", .flags = Selected}},
    {GroupBox, "GroupBox2", {485, 109, 100, 70}, "Vol. Unit", {.in = "Rectangle1"}},
    {RadioButton, "kgm3", {496, 153, 80, 17}, " g/cm³", {.in = "GroupBox2"}},
    {RadioButton, "cm3mol", {496, 133, 80, 17}, " cm³/mol", {.in = "GroupBox2", .flags = Selected}},
    // Two lines high, for the longest messages of the bulk entries and the range warning.
    {Label, "warning", {225, 245, 345, 30}, "", Message("Rectangle1")},

    // The heading, the note on the temperature and the vapour side of the start volumes.
    {Label, "FluidComponent", {20, 20, 420, 25}, "Fluid", {.in = "Rectangle1", .size = 16}},
    {Label, "Info2", {40, 185, 490, 20},
     "* must be lower than homogenization temperature, corresponding to Vm(bulk) - use \"Bubble-Dew-Point\"",
     {.in = "Rectangle1", .size = 10}},
    {Label, "UnitVm", {30, 450, 165, 25}, "Molar Volume (cm³/mol)", {.in = "Rectangle1"}},
    {TextField, "dataEntryVvap", {440, 450, 120, 25}, "", {.in = "Rectangle1", .flags = Centred}},

    // The final calculation: the bracket of the pressure, the iteration settings and the pressure found.
    {Rectangle, "Rectangle4", {20, 495, 560, 620}, "", {.in = "Rectangle1"}},
    {GroupBox, "GroupBox3", {30, 500, 540, 170}, "Select bracketing limits Root-Finding Method", {.in = "Rectangle4"}},
    {Label, "Info6", {50, 530, 340, 35}, "The complexity of the equation of state can result in a variety of solutions",
     {.in = "GroupBox3", .size = 12, .flags = Multiline}},
    {RadioButton, "Choice_A", {50, 570, 100, 20}, " automatic*", {.in = "GroupBox3", .size = 14, .flags = Italic | Selected}},
    {Label, "Info7", {210, 574, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox3", .size = 10, .flags = Italic | Multiline}},
    {Rectangle, "Rectangle3", {45, 595, 360, 1}, "", {.in = "GroupBox3"}},
    {RadioButton, "Choice_M", {50, 605, 80, 20}, " manual:", {.in = "GroupBox3", .size = 14, .flags = Italic}},
    {Label, "UpperP", {140, 605, 85, 20}, "upper pres.", {.in = "GroupBox3"}},
    {TextField, "dataEntryUpper", {230, 605, 100, 25}, "", {.in = "GroupBox3"}},
    {Label, "UnitUp", {340, 605, 65, 25}, "MPa", {.in = "GroupBox3"}},
    {Label, "LowerP", {139, 635, 85, 20}, "lower pres.", {.in = "GroupBox3"}},
    {TextField, "dataEntryLower", {230, 635, 100, 25}, "", {.in = "GroupBox3"}},
    {Label, "UnitLow", {340, 635, 65, 25}, "MPa", {.in = "GroupBox3"}},
    {Line, "Line1", {430, 530, 0, 130}, "", {.in = "GroupBox3"}},
    // Made after the group box that they stand in, so that they lie above it.
    {TextField, "dataEntryIter", {475, 563, 50, 25}, "200", {.in = "Rectangle4", .size = 12, .flags = Centred}},
    {TextField, "dataEntryCor", {475, 632, 50, 25}, "1.0", {.in = "Rectangle4", .size = 12, .flags = Centred}},
    {PushButton, "calculate_final", {30, 680, 170, 30}, "final calculations",
     {.in = "Rectangle4", .size = 18, .flags = Upright}},
    // Room for the count of iterations with a verdict or the model's range warning.
    {Label, "warning1", {215, 685, 345, 45}, "", Message("Rectangle4")},
    {Label, "Info4", {40, 710, 150, 15}, "* extensive computation times",
     {.in = "Rectangle4", .size = 10, .flags = Italic | Multiline}},
    {Label, "ResultPressure", {40, 730, 80, 25}, "Pressure", {.in = "Rectangle4", .size = 16}},
    // Wide, with the unit moved aside, so that a pressure is read whole.
    {Label, "Answer", {135, 730, 150, 25}, "", {.in = "Rectangle4", .size = 16}},
    {Label, "UnitAnswer", {290, 730, 50, 25}, "MPa", {.in = "Rectangle4", .size = 16}},
    {ListBox, "ListBoxPhaseFugX", {220, 985, 160, 80}, "", {.in = "Rectangle4"}},
    // The rule lies in the panel, where it is seen.
    {Rectangle, "Rectangle5", {40, 1075, 510, 1}, "", {.in = "Rectangle4"}},
    {Label, "extra", {40, 1085, 50, 20}, "extra:", {.in = "Rectangle4", .size = 12, .flags = Italic | Centred}},
    {PushButton, "calculate_SLV", {87, 1085, 160, 20}, "SLV pressure H20-NaCl-KCl", {.in = "Rectangle4", .size = 10}},
    // Wide up to the button beside it, so that a pressure is read whole.
    {Label, "PressureSLV", {270, 1085, 212, 20}, "pressure =", {.in = "Rectangle4", .size = 12, .flags = Italic}},
    {PushButton, "SLVbutton", {487, 1085, 60, 20}, "explain", {.in = "Rectangle4", .size = 10}},

    // The iteration settings' captions and the result table, on the page above the panel.
    {Label, "Composition1", {440, 525, 120, 35}, "maximum number of iterations:",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Centred}},
    {Label, "Composition2", {440, 595, 120, 35}, "correction factor (between 1 and 0.1):",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Centred}},
    {Label, "PhaseX", {220, 765, 160, 20}, "Phase X", {.in = "Rectangle1"}},
    {Label, "PhaseY", {390, 765, 160, 20}, "Phase Y", {.in = "Rectangle1"}},
    {Label, "ResultFraction", {40, 790, 150, 25}, "Volume Fraction", {.in = "Rectangle1", .size = 16}},
    // One value each, a size smaller than the captions so that every digit fits.
    {ListBox, "ListBoxFracX", {220, 790, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {ListBox, "ListBoxFracY", {390, 790, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {Label, "MolarVolume", {40, 825, 180, 25}, "Molar Volume (cm³/mol)", {.in = "Rectangle1", .size = 16}},
    {ListBox, "ListBoxVmX", {220, 825, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {ListBox, "ListBoxVmY", {390, 825, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {Label, "Density", {40, 860, 150, 25}, "Density (g/cm³)", {.in = "Rectangle1", .size = 16}},
    {ListBox, "ListBoxDX", {220, 860, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {ListBox, "ListBoxDY", {390, 860, 160, 25}, "", {.in = "Rectangle1", .size = 14, .flags = Upright, .columns = 1}},
    {Label, "Compositions", {40, 895, 170, 25}, "Composition (fraction)", {.in = "Rectangle1", .size = 16}},
    {ListBox, "ListBoxPhaseX", {220, 895, 160, 80}, "", {.in = "Rectangle1"}},
    {ListBox, "ListBoxPhaseY", {390, 895, 160, 80}, "", {.in = "Rectangle1"}},
    {Label, "Fugacity", {40, 985, 150, 25}, "Fugacity (MPa)", {.in = "Rectangle1", .size = 16}},
    {ListBox, "ListBoxPhaseFugY", {390, 985, 160, 80}, "", {.in = "Rectangle1"}},
    {ScrollBar, "ScrollBar1", {600, 0, 15, 685}, "", {.maximum = PageHeight - 700}},
};

// The result lists in the order in which they are emptied.
const char* const ResultLists[] = {"ListBoxVmX", "ListBoxDX",  "ListBoxFracX", "ListBoxPhaseX", "ListBoxPhaseFugX",
                                   "ListBoxVmY", "ListBoxDY",  "ListBoxFracY", "ListBoxPhaseY", "ListBoxPhaseFugY"};
// These lists hold a single number each: ShowSplit adds one row to each after ResultsCleared has
// emptied them.
const char* const ValueLists[] = {"ListBoxFracX", "ListBoxFracY", "ListBoxVmX", "ListBoxVmY", "ListBoxDX", "ListBoxDY"};
// Kept out of ResultLists because they show input for the final calculation: clearing the final
// results must leave them standing.
const char* const StartLists[] = {"ListBoxPhaseXf", "ListBoxPhaseYf"};

// Names the bulk volume's entry, unit label and caption once, so that the unit handlers and the
// conversion by MolarVolumeOf refer to the same controls.
const CalcWindow::VolumeControls Volume{"dataEntryV", "UnitV", "TextV", nullptr};

// Both ends are allowed, since the check rejects only values below the first or above the second:
// 0.1 and 1 pass, 0.05 and 1.2 do not. The caption in the table and the rejection message spell
// the range out in words and must change with these numbers.
constexpr double LeastCorrection = 0.1, GreatestCorrection = 1;

}  // namespace

// The base class receives the control table first, so the body can look controls up by name.
// Styling of the lists comes next, then the connection of the handlers, and the window is placed
// last.
LiquidVapourEq::LiquidVapourEq()
    : CalcWindow("Liquid-Vapour Equilibrium", {615, 700, 700, PageHeight}, Controls, {"Answer", "warning1"},
                 "calculate_final") {
    // Qt hides a visible window when its flags change, so this belongs in the constructor, before
    // the window is shown.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    attachScrollingPage("Rectangle1", "ScrollBar1", PageHeight);

    // Each of these boxes is 25 high and takes one row of 21. A scroll bar would only cover part
    // of the number.
    for (const char* name : ValueLists) {
        auto* list = control<QTableWidget>(name);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->verticalHeader()->setDefaultSectionSize(21);
    }
    // Rows as high as their text.
    for (const char* name : {"ListBoxPhaseX", "ListBoxPhaseY", "ListBoxPhaseFugX", "ListBoxPhaseFugY",
                             "ListBoxPhaseXf", "ListBoxPhaseYf"})
        control<QTableWidget>(name)->verticalHeader()->setDefaultSectionSize(20);

    onClicked("calculate_first", &LiquidVapourEq::calculate_first_Action);
    onClicked("calculate_final", &LiquidVapourEq::calculate_final_Action);
    onClicked("calculate_SLV", &LiquidVapourEq::calculate_SLV_Action);
    onClicked("SLVbutton", &LiquidVapourEq::SLVbutton_Action);
    onClicked("Clear", &LiquidVapourEq::Clear_Action);
    onSelected("Choice_A", &LiquidVapourEq::Choice_A_Action);
    onSelected("Choice_M", &LiquidVapourEq::Choice_M_Action);
    onSelected("Celsius", &LiquidVapourEq::Celsius_Action);
    onSelected("Kelvin", &LiquidVapourEq::Kelvin_Action);
    onSelected("kgm3", &LiquidVapourEq::kgm3_Action);
    onSelected("cm3mol", &LiquidVapourEq::cm3mol_Action);
    // Volume and temperature share one handler, because a change of either makes the start values,
    // the typed bracket and the final results stale together.
    onEdited("dataEntryV", &LiquidVapourEq::dataEntryT_TextChange);
    onEdited("dataEntryT", &LiquidVapourEq::dataEntryT_TextChange);
    // These entries feed only the final calculation, so an edit drops its results and leaves the
    // first approach in place. The handler of the automatic choice does just that and is reused
    // for them.
    for (const char* entry : {"dataEntryP", "dataEntryF", "dataEntryVliq", "dataEntryVvap", "dataEntryIter",
                              "dataEntryCor", "dataEntryUpper", "dataEntryLower"})
        onEdited(entry, &LiquidVapourEq::Choice_A_Action);
    // Each list is paired with the address of the member array behind it. The lambda copies that
    // pointer, so it stays usable after the loop has ended, and an edit in the liquid list reaches
    // StartX while one in the vapour list reaches StartY.
    for (auto [name, start] : {std::pair{"ListBoxPhaseXf", &StartX}, std::pair{"ListBoxPhaseYf", &StartY}}) {
        auto* list = control<QTableWidget>(name);
        onSignal(list, &QTableWidget::cellClicked, [list](int row, int) { EditFraction(list, row); });
        onSignal(list, &QTableWidget::itemChanged, [this, start](QTableWidgetItem* item) { StartCellEdited(item, *start); });
    }
    CentreOnScreen();
}

LiquidVapourEq* LiquidVapourEqInstance() { return OpenInstance<LiquidVapourEq>(); }

// Puts the neutral phase headings back and removes the rows. In Qt, setRowCount(0) keeps the
// columns and their headers. Emptying is needed because ShowSplit adds rows: without it a second
// calculation would put its values below the first ones, outside the one-row boxes.
void LiquidVapourEq::ResultsCleared() {
    SetText("PhaseX", "Phase X");
    SetText("PhaseY", "Phase Y");
    for (const char* name : ResultLists) control<QTableWidget>(name)->setRowCount(0);
}

// Adds the SLV pressure to what ClearResults drops. Code that must keep that pressure calls
// ClearResults directly, as the manual bracket choice does.
void LiquidVapourEq::ClearFinalResults() {
    ClearResults();
    SetText("PressureSLV", QString());
}

// Leaves the warning label alone on purpose: calculate_first_Action calls this after a failed
// check, and the message just written by CheckBulk has to stay readable. The typed bracket limits
// stay too, and so do the fractions in StartX and StartY, since only the lists that show them are
// emptied.
void LiquidVapourEq::ClearStartValues() {
    for (const char* entry : {"dataEntryF", "dataEntryP", "dataEntryVliq", "dataEntryVvap"}) SetText(entry, QString());
    for (const char* name : StartLists) control<QTableWidget>(name)->setRowCount(0);
}

// The wider clearing, for a changed bulk fluid: the message and the bracket limits were meant for
// the old temperature and volume, so they go along with the start values.
void LiquidVapourEq::ClearFirstApproach() {
    ClearStartValues();
    SetText("warning", QString());
    SetText("dataEntryUpper", QString());
    SetText("dataEntryLower", QString());
}

// Besides the automatic choice, this serves the edits of the start values, the iteration settings
// and the bracket limits, so anything added here runs for all of those as well.
void LiquidVapourEq::Choice_A_Action() { ClearFinalResults(); }

// The SLV pressure does not depend on the bracket.
void LiquidVapourEq::Choice_M_Action() { ClearResults(); }

// The common reaction to any change of the bulk state: typed volume or temperature, either unit,
// or the clear button.
void LiquidVapourEq::dataEntryT_TextChange() {
    ClearFirstApproach();
    ClearFinalResults();
}

// Empties the two bulk entries and everything derived from them. The chosen units, the iteration
// count and the correction factor are kept.
void LiquidVapourEq::Clear_Action() {
    SetText("dataEntryV", QString());
    SetText("dataEntryT", QString());
    dataEntryT_TextChange();
}

void LiquidVapourEq::Celsius_Action() {
    TemperatureUnitSelected("UnitT", "dataEntryT");
    dataEntryT_TextChange();
}

// Differs from the Celsius handler in also setting the bracket back to automatic. The typed limits
// are emptied with either unit, through ClearFirstApproach.
void LiquidVapourEq::Kelvin_Action() {
    TemperatureUnitSelected("UnitT", "dataEntryT");
    Select("Choice_A");
    dataEntryT_TextChange();
}

void LiquidVapourEq::kgm3_Action() {
    VolumeUnitSelected(Volume);
    dataEntryT_TextChange();
}

void LiquidVapourEq::cm3mol_Action() {
    VolumeUnitSelected(Volume);
    dataEntryT_TextChange();
}

void LiquidVapourEq::Event_Activate() {
    // The start values and compositions belong to the composition they were made for.
    if (EOS::MoleFractions != OwnComposition()) {
        ClearFirstApproach();
        ClearFinalResults();
        // The two calls above empty the lists but not the arrays behind them. Without this step
        // the next final calculation would copy the fractions of the former composition into its
        // input.
        StartX = StartY = {};
    }
    CheckComposition();
}

void LiquidVapourEq::SLVbutton_Action() { ShowWindow(SLVInstance()); }

// The row of the changed cell tells StoreFraction which fraction to write, and start is either
// StartX or StartY, as bound in the constructor. The final results go because they were computed
// from the old fraction.
void LiquidVapourEq::StartCellEdited(QTableWidgetItem* item, EOS::Composition& start) {
    StoreFraction(item->tableWidget(), item->row(), start);
    ClearFinalResults();
}

// Checks the bulk entries for both calculations and writes to the warning label only on failure.
// typed is the number as entered, in whichever volume unit is selected, and is tested just for
// being positive; T is in kelvin. Both faults are reported together: a bad volume and a bad
// temperature give "Error: put a valid number for molar volume and temperature (300-1100˚C)".
bool LiquidVapourEq::CheckBulk(double typed, double T) {
    const bool volumeValid = typed > 0;
    if (!volumeValid) SetText("warning", "Error: put a valid number for molar volume");
    // The lower limit itself is refused and the upper one accepted. Written as a condition to be
    // met, the test also fails for a value that is not a number.
    const bool temperatureValid = T > EOS::RangeLowestTemperature && T <= EOS::HighestTwoPhaseTemperature;
    if (!temperatureValid) {
        if (volumeValid)
            SetText("warning", "Error: put a valid number for temperature (300-1100˚C)");
        else
            AppendWarning(" and temperature (300-1100˚C)");
    }
    // Leaving here means that the conversion to a molar volume below is reached only with a
    // positive entry, which matters when that entry is a density.
    if (!volumeValid || !temperatureValid) return false;
    // At or below the minimum volume the model has no state to split.
    if (MolarVolumeOf(Volume) <= EOS::MinimumVolume(OwnComposition())) {
        SetText("warning", MinimumVolumeMessage(OwnComposition()));
        return false;
    }
    return true;
}

// Produces the start values for the final calculation. A failed check empties the start values, so
// that no pressure or volume of an earlier fluid remains beside the error message.
void LiquidVapourEq::calculate_first_Action() {
    // Every calculation empties what it replaces first.
    ClearFinalResults();
    if (!BeginCalculation()) {
        ClearStartValues();
        return;
    }
    const EOS::Composition x = OwnComposition();
    const double typed = Number("dataEntryV");
    const double T = TemperatureK("dataEntryT");
    if (!CheckBulk(typed, T)) {
        ClearStartValues();
        return;
    }
    const double V = MolarVolumeOf(Volume);
    const EOS::LiquidVapourStart start = EOS::LiquidVapourFirstApproach(x, T, V);
    // Written even when there is nothing to warn of: the empty text then removes an error left by
    // an earlier attempt.
    SetText("warning", RangeWarning(x, T, start.P));
    ShowStart(x, start);
}

// The fractions are kept as numbers in StartX and StartY, while pressure, volume fraction and
// volumes exist only as entry text, which calculate_final_Action reads back. Whatever the user
// types over them is therefore what counts.
void LiquidVapourEq::ShowStart(const EOS::Composition& x, const EOS::LiquidVapourStart& start) {
    StartX = start.X;
    StartY = start.Y;
    SetText("dataEntryF", Text(start.VolumeFraction));
    SetText("dataEntryP", Text(start.P));
    // A start volume of zero or less is no usable estimate, so the entry asks for a number in its
    // place; the vapour volume is treated alike.
    SetText("dataEntryVliq", start.VX > 0 ? Text(start.VX) : QStringLiteral("put number"));
    SetText("dataEntryVvap", start.VY > 0 ? Text(start.VY) : QStringLiteral("put number"));
    ShowPhaseComposition(control<QTableWidget>("ListBoxPhaseXf"), x, StartX);
    ShowPhaseComposition(control<QTableWidget>("ListBoxPhaseYf"), x, StartY);
}

// Works in a fixed order: clear the old results, copy all entries, check them, iterate, show. Only
// the values in input and the local variables are used once the iteration has begun, so edits made
// meanwhile cannot mix into the result.
void LiquidVapourEq::calculate_final_Action() {
    ClearFinalResults();
    if (!BeginCalculation()) return;
    // Every entry is read before the iteration yields: the results belong to these alone.
    EOS::LiquidVapourInput input;
    input.Bulk = OwnComposition();
    const double typed = Number("dataEntryV");
    input.T = TemperatureK("dataEntryT");
    input.P = Number("dataEntryP");
    input.VolumeFraction = Number("dataEntryF");
    input.X = StartX;
    input.Y = StartY;
    input.VX = Number("dataEntryVliq");
    input.VY = Number("dataEntryVvap");
    // Cut to a whole number before the checks: 200.7 becomes 200, and 0.5 becomes 0 and is refused
    // as not positive.
    const double iterations = std::trunc(Number("dataEntryIter"));
    input.Correction = Number("dataEntryCor");
    input.TypedBracket = Selected("Choice_M");
    input.Lower = Number("dataEntryLower");
    input.Upper = Number("dataEntryUpper");

    bool valid = CheckBulk(typed, input.T);
    // Does not return, so the later checks still run and the last one to fail sets the message:
    // with a pressure of 0 and 0 iterations, the text about iterations stands. CheckBulk writes to
    // the other label, so a fault in the bulk entries can be shown at the same time.
    const auto reject = [&](const QString& message) {
        SetText("warning1", message);
        valid = false;
    };
    // The checks of the first approach's compositions come first, so that on a fresh window the
    // message of the pressure and volume fraction stands, as the later checks' do.
    if (EOS::Normalised(StartX) == EOS::Composition{} || EOS::Normalised(StartY) == EOS::Composition{})
        reject("define composition in first approach");
    // A separate test is needed because a negative fraction can hide in a plausible sum: 1.2 and
    // -0.2 still add up to 1.
    const auto negative = [](const EOS::Composition& c) {
        return std::any_of(c.begin(), c.end(), [](double f) { return f < 0; });
    };
    if (negative(StartX) || negative(StartY)) reject("define fractions of at least 0 in first approach");
    const double e0 = input.VolumeFraction;
    // The fraction must lie strictly between 0 and 1, since at either end one of the two phases
    // would take up no volume.
    if (input.P <= 0 || e0 <= 0 || e0 >= 1) reject("Put a correct number for pressure and volume fraction");
    if (iterations <= 0) reject("define a positive number of iterations");
    if (iterations > MaxUserCount) reject("define at most " + NumberText(MaxUserCount) + " iterations");
    if (input.Correction < LeastCorrection || input.Correction > GreatestCorrection)
        reject("define correction number between 1 and 0.1");
    if (!valid) return;

    // Converted only now, when CheckBulk has confirmed a positive entry and a volume above the
    // model's minimum.
    input.V = MolarVolumeOf(Volume);
    // Must follow the tests of the count: in C++ the conversion of a double too large for the
    // integer type is undefined.
    input.MaxIterations = static_cast<std::int64_t>(iterations);
    // The automatic bracket traces the split from one it can solve where the direct run finds none.
    const auto split = Stoppable(
        [&] { return input.TypedBracket ? EOS::LiquidVapourSplit(input) : EOS::AutomaticLiquidVapour(input); },
        "warning1");
    // A run that returns no value shows nothing further. Composition and temperature are taken
    // from input and not from the window, so they match the state that was solved.
    if (split) ShowSplit(input.Bulk, input.T, input, *split);
}

namespace {

// What the verdict says of a split, in the words of the homogenisation window; empty for a sound one.
QString VerdictText(EOS::TwoPhaseVerdict verdict) {
    // There is no default label, so a compiler can warn when a new verdict is not handled here.
    // Such a verdict would end in the empty text, which ShowSplit takes for a sound split.
    switch (verdict) {
        case EOS::TwoPhaseVerdict::NearlyEqualCompositions:
            return QStringLiteral("nearly equal compositions: adjust First Approach and try again");
        case EOS::TwoPhaseVerdict::UnequalFugacities:
            return QStringLiteral("unequal fugacities: adjust First Approach and try again");
        case EOS::TwoPhaseVerdict::SwappedVolumes:
            return QStringLiteral("molar volumes incorrect: adjust First Approach and try again");
        case EOS::TwoPhaseVerdict::NearlyEqualVolumes:
            return QStringLiteral("molar volumes nearly equal: adjust First Approach and try again");
        case EOS::TwoPhaseVerdict::OnePhaseBulk:
            return QStringLiteral("no two-phase state: the bulk fluid is one phase at this temperature and volume");
        case EOS::TwoPhaseVerdict::Sound: break;
    }
    return {};
}

// Words for a run that did not converge. The advice in retry is added only where another start or
// bracket may help; it is left off when the bulk fluid itself is the obstacle, because no start
// value changes that.
QString ExitMessage(const EOS::LiquidVapourInput& input, const EOS::LiquidVapourResult& r) {
    const QString retry = QStringLiteral(", adjust First Approach and try again or define brackets");
    switch (r.Exit) {
        case EOS::LiquidVapourExit::Diverged: return "no solution: the pressure iteration diverged" + retry;
        case EOS::LiquidVapourExit::InvalidBulk: return QStringLiteral("no solution: no bulk fluid to split");
        case EOS::LiquidVapourExit::OnePhaseBulk: return VerdictText(EOS::TwoPhaseVerdict::OnePhaseBulk);
        // Names the phase that was lost and the pressure at which it happened. Phase Y is the
        // remaining case, chosen whenever PhaseXLost is not set.
        case EOS::LiquidVapourExit::PhaseLost: {
            const QString phases = r.PhaseXLost && r.PhaseYLost ? QStringLiteral("phases X and Y")
                                   : r.PhaseXLost               ? QStringLiteral("phase X")
                                                                : QStringLiteral("phase Y");
            return "no solution: " + phases + " not found at " + NumberText(r.P) + " MPa" + retry;
        }
        // The automatic mode's own run stops at its own count, and the solves from nearby states failed too.
        default:
            // With typed limits the count reported is the one the user asked for, so an entry of
            // 200 reads "no convergence after 200 iterations". In automatic mode it is the count
            // in the result.
            return input.TypedBracket
                       ? "no convergence after " + NumberText(static_cast<long long>(input.MaxIterations)) + " iterations"
                       : "no convergence after " + NumberText(static_cast<long long>(r.Iteration)) +
                             " iterations, nor traced from nearby states";
    }
}

}  // namespace

// Shows either one message or the complete result, never a partial table. It expects the result
// lists to be empty, which ClearFinalResults at the start of the final calculation ensures.
void LiquidVapourEq::ShowSplit(const EOS::Composition& x, double T, const EOS::LiquidVapourInput& input,
                               const EOS::LiquidVapourResult& r) {
    // Only a converged run has a result; the last test that fails gives the message.
    if (!r.Converged()) {
        SetText("warning1", ExitMessage(input, r));
        return;
    }
    const double e = r.VolumeFraction;
    QString failure;
    // Written as not greater than zero, so that a pressure that is not a number fails too, which a
    // plain test for zero or less would let through.
    if (!(r.P > 0)) failure = "Warning: incorrect pressure calculation (" + Text(r.P) + " MPa)";
    // A fraction that is not a number (the lever rule overflowed) is not shown as one.
    if (!(e > 0 && e < 1))
        failure = "Warning: incorrection volume fractions" + (std::isfinite(e) ? " (" + Text(e) + ")" : QString());
    // Swapped phases or one phase twice say the most; the other verdicts speak where
    // pressure and fractions passed.
    const EOS::TwoPhaseVerdict verdict = r.Judgement.Verdict;
    // A pressure of -5 with unequal fugacities keeps the pressure message, but with swapped
    // volumes the verdict replaces it. If nothing has failed so far, the verdict decides alone,
    // and a sound one leaves the text empty, which lets the result through.
    if (verdict == EOS::TwoPhaseVerdict::SwappedVolumes || verdict == EOS::TwoPhaseVerdict::NearlyEqualVolumes ||
        failure.isEmpty())
        failure = VerdictText(verdict);
    if (!failure.isEmpty()) {
        SetText("warning1", failure);
        return;
    }

    // That label may still carry the range warning for the estimated pressure of the first
    // approach. The warning for the pressure now found goes into the other label below.
    SetText("warning", QString());
    SetText("Answer", Text(r.P));
    QStringList message{"Solution after " + NumberText(static_cast<long long>(r.Iteration)) + " iterations"};
    if (const QString range = RangeWarning(x, T, r.P); !range.isEmpty()) message << range;
    SetText("warning1", message.join('\n'));

    // The solver's fraction belongs to phase Y, so X receives the remainder: 0.25 gives 0.75 for X
    // and 0.25 for Y. The densities are derived from each phase's own composition and molar
    // volume.
    const std::pair<const char*, double> values[] = {
        {"ListBoxFracX", 1.0 - e},
        {"ListBoxFracY", e},
        {"ListBoxVmX", r.VX},
        {"ListBoxVmY", r.VY},
        {"ListBoxDX", EOS::MixtureDensity(r.X, r.VX)},
        {"ListBoxDY", EOS::MixtureDensity(r.Y, r.VY)},
    };
    for (const auto& [name, value] : values) AddRow(control<QTableWidget>(name), {Text(value)});
    // The list names go by position: the two composition lists, then the two fugacity lists, X
    // before Y in both pairs.
    ShowTwoPhaseLists(*this, {"ListBoxPhaseX", "ListBoxPhaseY", "ListBoxPhaseFugX", "ListBoxPhaseFugY"}, x, r);
}

// Needs neither the first approach nor the bulk volume, and writes only to its own label, so a
// split already on display stays. No entry is checked beforehand; the outcome of the calculation
// tells what was unsuitable.
void LiquidVapourEq::calculate_SLV_Action() {
    const EOS::SLVPressureResult r = EOS::SolidLiquidVapourPressure(OwnComposition(), TemperatureK("dataEntryT"));
    QString text;
    switch (r.Outcome) {
        case EOS::SLVOutcome::Found: text = "SLV pressure = " + Text(r.P) + " MPa"; break;
        case EOS::SLVOutcome::NoComposition: text = QStringLiteral("SLV pressure: the composition is no fluid"); break;
        // Below the range the label shows just the bare caption it also has when the window opens,
        // without a number.
        case EOS::SLVOutcome::BelowRange: text = QStringLiteral("pressure = "); break;
        case EOS::SLVOutcome::NoSalt: text = QStringLiteral("SLV pressure: the fluid has no salt"); break;
        case EOS::SLVOutcome::NoSaltRatio: text = QStringLiteral("SLV pressure: no halite-sylvite ratio"); break;
        case EOS::SLVOutcome::NoPressure: text = QStringLiteral("SLV pressure: none at this temperature"); break;
    }
    SetText("PressureSLV", text);
}
