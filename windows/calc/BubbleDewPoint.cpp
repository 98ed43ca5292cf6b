/*
 * Finds the temperature or pressure at which a fluid reaches its bubble point or dew point, in two
 * stages on one scrolling page. The first approach turns the composition and one given condition
 * into start values: the other condition, two phase compositions and two molar volumes, which the
 * user may edit. The final calculation reads them back, checks them, then either iterates from
 * them with typed limits or reads the answer off a phase envelope, and shows a result or the
 * reason there is none. PhaseX and PhaseY hold the fractions behind the two lists, and Envelope
 * keeps the last traced envelope.
 */
#include "windows/calc/BubbleDewPoint.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

#include "app/NumberText.h"
#include "app/Pictures.h"
#include "app/ProgramState.h"
#include "eos/procedures/BubbleDewPoint.h"
#include "eos/procedures/EnvelopeBubbleDew.h"
#include "eos/procedures/TwoPhaseOptions.h"
#include "windows/calc/PhaseLists.h"
#include "windows/notes/NotePages.h"

using namespace Layout;

namespace {

// This helper and the three after it name only the fields they set; the remaining fields of Style
// keep their defaults.
constexpr Style In(const char* container, double size = 0, unsigned flags = 0) {
    return {.in = container, .size = size, .flags = flags};
}
constexpr Style Message(const char* container, double size) {
    return {.in = container, .size = size, .flags = Multiline | Opaque, .colour = Red};
}
// The lists of a name and a number: room for the number's digits.
constexpr Style NameAndValue(const char* container, unsigned flags = 0) {
    return {.in = container, .flags = flags, .widths = "30% 70%"};
}
// The one-value result lists: one column without heading, in upright type.
constexpr Style SingleValue(const char* container) {
    return {.in = container, .size = 16, .flags = Upright, .columns = 1, .widths = ""};
}

const char* const Info1Text =
    "The bubble point and dew point curve separates the fluid immiscibility field (liquid and vapour) from a "
    "homogenous fluid (liquid or vapour, super-critical fluid). It corresponds to homogenization conditions in a "
    "heated fluid inclusion. A homogenization temperature measured in fluid inclusions can be used to calculated "
    "bulk fluid properties, such as density. Alternatively, homogenization pressures can also be used to calculate "
    "these homogenization conditions.";

// The page (620 x 1160) carries every control but the scroll bar.
const Control Controls[] = {
    // Mode and first approach
    {Rectangle, "Rectangle1", {0, 0, 620, 1160}, "", {.flags = Borderless}},
    {GroupBox, "GroupBox2", {460, 150, 140, 130}, "Mode", In("Rectangle1", 16)},
    {RadioButton, "VapourMode", {470, 176, 110, 25}, " Vapour", In("GroupBox2", 16)},
    {RadioButton, "LiquidMode", {470, 201, 110, 25}, " Liquid", In("GroupBox2", 16)},
    {Canvas, "CanvasVapour", {471, 231, 118, 43}, "", {.in = "GroupBox2", .flags = Hidden, .picture = Pictures::Vapour2}},
    {GroupBox, "GroupBox3", {20, 295, 580, 275}, "First Approach", In("Rectangle1")},
    {Label, "HomogenTP", {30, 355, 190, 25}, "Homogenization Pressure", In("GroupBox3", 0, Opaque)},
    {TextField, "dataEntry", {230, 355, 120, 25}, "", In("GroupBox3", 0, Centred)},
    {Label, "Composition", {30, 385, 90, 20}, "Composition", In("GroupBox3", 0, Opaque)},
    {Label, "PhaseX", {150, 385, 60, 20}, "Liquid", In("GroupBox3", 0, Opaque)},
    {Label, "PhaseY", {370, 385, 60, 20}, "Vapour", In("GroupBox3", 0, Opaque)},
    {ListBox, "ListBoxPhaseX", {150, 405, 190, 80}, "gas\tfraction", NameAndValue("GroupBox3", Headings)},
    {ListBox, "ListBoxPhaseY", {370, 405, 190, 80}, "gas\tfraction", NameAndValue("GroupBox3", Headings)},
    {Label, "UnitTP", {360, 355, 60, 25}, "MPa", In("GroupBox3", 0, Opaque)},
    {PushButton, "Explanations", {450, 358, 130, 25}, "explanation method", In("GroupBox3")},
    {PushButton, "calculate_first", {30, 325, 175, 25}, "calculate Raoult´s law", In("GroupBox3", 14, Upright)},
    {Label, "warning_first", {230, 325, 365, 25}, "", Message("GroupBox3", 12)},
    {TextField, "dataEntryVliq", {222, 496, 120, 25}, "", In("GroupBox3", 0, Centred)},
    {Label, "Info3", {40, 425, 100, 65}, "the values in \"First Approach\" can be manually changed within these boxes",
     In("GroupBox3", 10, Italic | Multiline | Opaque)},
    {TextField, "dataEntryVvap", {440, 495, 120, 25}, "", In("GroupBox3", 0, Centred)},
    {Label, "Info6", {420, 530, 80, 30}, "consult phase diagrams:", In("GroupBox3", 10, Italic | Multiline | Centred)},
    {PushButton, "LVpoint", {500, 535, 80, 25}, "examples", In("GroupBox3")},
    {Label, "UnitVm", {30, 495, 165, 25}, "Molar Volume (cm³/mol)", In("GroupBox3", 0, Opaque)},
    {PushButton, "Clear", {540, 10, 65, 25}, "clear all", In("Rectangle1")},
    {Label, "Info1", {20, 50, 570, 90}, Info1Text, In("Rectangle1", 12, Multiline | Opaque)},
    {Label, "FluidComponent", {20, 20, 420, 25}, "Fluid", In("Rectangle1", 16)},
    {Canvas, "CanvasLiquid", {470, 231, 118, 43}, "", {.in = "Rectangle1", .flags = Hidden, .picture = Pictures::Liquid2}},
    {Rectangle, "Rectangle4", {20, 580, 580, 560}, "", In("Rectangle1")},
    {Label, "MolarVolume", {30, 890, 180, 25}, "Molar Volume (cm³/mol)", In("Rectangle4", 16, Opaque)},
    {Label, "Compositions", {30, 960, 173, 25}, "Composition (fraction)", In("Rectangle4", 16, Opaque)},

    // Final calculation and results
    {Label, "PhaseX1", {210, 865, 180, 20}, "Phase X", In("Rectangle4", 0, Opaque)},
    {Label, "HomogenAnswerT", {30, 805, 212, 25}, "Homogenization Temperature", In("Rectangle4", 16, Opaque)},
    {Label, "AnswerT", {244, 805, 165, 25}, "", In("Rectangle4", 16, Opaque)},
    {Label, "UnitAnswerT", {412, 805, 60, 25}, "Kelvin", In("Rectangle4", 16, Opaque)},
    {ListBox, "ListBoxVmX", {210, 890, 180, 25}, "", SingleValue("Rectangle4")},
    {ListBox, "ListBoxPhaseX1", {210, 960, 180, 80}, "", NameAndValue("Rectangle4")},
    {Label, "Density", {30, 925, 120, 25}, "Density (g/cm³)", In("Rectangle4", 16, Opaque)},
    {ListBox, "ListBoxDX", {210, 925, 180, 25}, "", SingleValue("Rectangle4")},
    {Label, "Fugacity", {30, 1050, 125, 25}, "Fugacity (MPa)", In("Rectangle4", 16, Opaque)},
    {PushButton, "calculate_final", {30, 770, 160, 30}, "final calculation", In("Rectangle4", 18, Upright)},
    {ListBox, "ListBoxPhaseFX", {210, 1050, 180, 80}, "", NameAndValue("Rectangle4")},
    {ListBox, "ListBoxPhaseFY", {406, 1050, 180, 80}, "", NameAndValue("Rectangle4")},
    {GroupBox, "GroupBox6", {30, 590, 395, 170}, "Select bracketing limits Root-Finding Method",
     In("Rectangle4", 0, Opaque)},
    {Label, "Info4", {45, 615, 360, 35}, "The complexity of the equation of state can result in a variety of solutions",
     In("GroupBox6", 12, Multiline)},
    {Rectangle, "Rectangle3", {45, 680, 360, 1}, "", In("GroupBox6")},
    {RadioButton, "Choice_A", {45, 655, 100, 20}, " automatic*", In("GroupBox6", 14, Italic | Selected)},
    {RadioButton, "Choice_M", {45, 690, 80, 20}, " manual:", In("GroupBox6", 14, Italic)},
    {Label, "LowerTP", {140, 690, 85, 20}, "lower pres.", In("GroupBox6")},
    {Label, "UpperTP", {140, 725, 85, 20}, "upper pres.", In("GroupBox6")},
    {Label, "Info7", {193, 649, 208, 30}, "*note: desired result not always obtained\naccording to \"First Approach\"",
     In("GroupBox6", 10, Italic | Multiline)},
    {TextField, "dataEntryUpper", {230, 725, 100, 25}, "", In("GroupBox6")},
    {TextField, "dataEntryLower", {230, 690, 100, 25}, "", In("GroupBox6")},
    {Label, "UnitUp", {340, 725, 65, 25}, "MPa", In("GroupBox6")},
    {Label, "UnitLow", {340, 690, 65, 25}, "MPa", In("GroupBox6")},
    // Two lines of message, ending just above the answers.
    {Label, "warning_final", {205, 775, 385, 29}, "First-Approach have to be calculated to continue!",
     Message("Rectangle4", 12)},
    {ListBox, "ListboxVmY", {405, 890, 180, 25}, "", SingleValue("Rectangle4")},
    {ListBox, "ListboxDY", {405, 925, 180, 25}, "", SingleValue("Rectangle4")},
    {Label, "PhaseY1", {405, 865, 180, 20}, "Phase Y", In("Rectangle4", 0, Opaque)},
    {ListBox, "ListboxPhaseY1", {405, 960, 180, 80}, "", NameAndValue("Rectangle4")},
    {Label, "HomogenAnswerP", {30, 835, 212, 25}, "Homogenization Pressure", In("Rectangle4", 16, Opaque)},

    // Homogenisation parameter, unit and iteration controls
    {Label, "AnswerP", {244, 835, 165, 25}, "", In("Rectangle4", 16, Opaque)},
    {Label, "UnitAnswerP", {412, 835, 60, 25}, "MPa", In("Rectangle4", 16, Opaque)},
    {Label, "Composition1", {460, 605, 120, 35}, "maximum number of iterations:",
     In("Rectangle4", 12, Italic | Multiline | Centred | Opaque)},
    {TextField, "dataEntryIter", {495, 643, 50, 25}, "200", In("Rectangle4", 12, Centred)},
    {Label, "Info9", {445, 755, 143, 15}, "* extensive computation times", In("Rectangle4", 10, Italic | Multiline)},
    {Label, "Composition2", {460, 680, 120, 35}, "correction factor (between 1 and 0.1):",
     In("Rectangle4", 12, Italic | Multiline | Centred | Opaque)},
    {TextField, "dataEntryCor", {495, 722, 50, 25}, "1.0", In("Rectangle4", 12, Centred)},
    {Label, "NoIter", {30, 1105, 160, 25}, "number of iterations:", In("Rectangle4", 12, Italic | Multiline | Opaque)},
    {GroupBox, "GroupBox1", {18, 150, 430, 130}, "Select homogenization parameter", In("Rectangle1", 16)},
    {RadioButton, "RadioButtonTh", {28, 185, 115, 25}, " Temperature", In("GroupBox1", 16, Selected)},
    {TextField, "dataEntryTh", {153, 185, 100, 25}, "", In("GroupBox1", 16)},
    {Label, "UnitT", {263, 185, 70, 25}, "Kelvin", In("GroupBox1", 16, Opaque)},
    {RadioButton, "RadioButtonPh", {28, 235, 115, 25}, " Pressure", In("GroupBox1", 16)},
    {TextField, "dataEntryPh", {153, 235, 100, 25}, "", In("GroupBox1", 16)},
    {Label, "UnitP", {266, 235, 40, 25}, "MPa", In("GroupBox1", 16, Opaque)},
    {GroupBox, "GroupBox1a", {338, 186, 100, 70}, "Temp. Unit", In("GroupBox1")},
    {RadioButton, "Celsius", {349, 230, 80, 17}, " °Celsius", In("GroupBox1a")},
    {RadioButton, "Kelvin", {349, 210, 80, 17}, " Kelvin", In("GroupBox1a", 0, Selected)},
    {Label, "Info11", {30, 530, 277, 35},
     "*Liquid: critical properties of the specific composition defines the maximum value of Vm",
     In("Rectangle1", 10, Italic | Multiline)},
    // The model's range warning beside the answers, which have room for all 17 digits of a number.
    {Label, "warning_range", {476, 805, 114, 60}, "", {.in = "Rectangle4", .size = 10, .flags = Multiline, .colour = Red}},
    {ScrollBar, "ScrollBar1", {620, 0, 15, 685}, "", {.maximum = 460}},
};

// The table above is written before this constant and repeats 1160 as a literal, so the two have
// to change together. The scroll bar's maximum there depends on it as well: 1160 less the window
// height of 700 is 460.
constexpr int PageHeight = 1160;

// The table gives warning_final the same words as its first text, so a new window and a reset one
// read alike.
const char* const Prompt = "First-Approach have to be calculated to continue!";
// Three different exits in WhyNoResult return this text, so the message alone does not tell which
// of them occurred.
const char* const NoSolution = "no solution, adjust First Approach and try again or define brackets";

// Names are looked up as written in the table, where some begin with ListBox and others with
// Listbox; the spelling has to match letter for letter.
const char* const ResultLists[] = {"ListBoxVmX",     "ListBoxDX",      "ListBoxPhaseX1", "ListBoxPhaseFX",
                                   "ListboxVmY",     "ListboxDY",      "ListboxPhaseY1", "ListBoxPhaseFY"};

// The keyboard's way through the page: the given condition, the mode, the first
// approach, then the final calculation.
const char* const TabOrder[] = {
    "RadioButtonTh", "RadioButtonPh",  "dataEntryTh",   "dataEntryPh",    "Kelvin",        "Celsius",
    "Clear",         "calculate_first", "dataEntry",    "ListBoxPhaseX",  "ListBoxPhaseY", "Explanations",
    "dataEntryVliq", "dataEntryVvap",  "LVpoint",       "VapourMode",     "LiquidMode",    "calculate_final",
    "Choice_A",      "Choice_M",       "dataEntryUpper", "dataEntryLower", "dataEntryIter", "dataEntryCor",
};

}  // namespace

// The base class receives the table first, because the body finds each control by name and can
// only link and connect controls that exist.
BubbleDewPoint::BubbleDewPoint()
    : CalcWindow("Bubble-point and Dew-point curve: Homogenization conditions", {635, 700, 400, PageHeight},
                 Controls, {}, "calculate_final") {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    attachScrollingPage("Rectangle1", "ScrollBar1", PageHeight);
    // setTabOrder links one pair at a time and the chain has to be built from front to back, so
    // the loop starts at 1 and joins each control to the one before it: 24 names give 23 links.
    for (std::size_t k = 1; k < std::size(TabOrder); ++k) setTabOrder(control(TabOrder[k - 1]), control(TabOrder[k]));
    for (QTableWidget* list : findChildren<QTableWidget*>()) FitRowsToFont(list);

    onSelected("VapourMode", &BubbleDewPoint::VapourMode_Action);
    onSelected("LiquidMode", &BubbleDewPoint::LiquidMode_Action);
    for (const char* entry : {"dataEntry", "dataEntryVliq", "dataEntryVvap"})
        onEdited(entry, &BubbleDewPoint::dataEntry_TextChange);
    for (const char* name : {"ListBoxPhaseX", "ListBoxPhaseY"}) {
        auto* list = control<QTableWidget>(name);
        // The column is dropped, so a click on a component's name opens the fraction of that row
        // just as a click on the fraction does.
        onSignal(list, &QTableWidget::cellClicked, [this, list](int row, int) { ListBoxPhaseX_CellClick(list, row); });
    }
    // QTableWidget reports cells changed by code as well as by typing, which matters for the order
    // of steps in calculate_first_Action.
    onSignal(control<QTableWidget>("ListBoxPhaseX"), &QTableWidget::cellChanged,
             [this](int row, int) { ListBoxPhaseX_CellTextChange(row); });
    onSignal(control<QTableWidget>("ListBoxPhaseY"), &QTableWidget::cellChanged,
             [this](int row, int) { ListBoxPhaseY_CellTextChange(row); });
    onClicked("Explanations", &BubbleDewPoint::Explanations_Action);
    onClicked("calculate_first", &BubbleDewPoint::calculate_first_Action);
    onClicked("LVpoint", &BubbleDewPoint::LVpoint_Action);
    onClicked("Clear", &BubbleDewPoint::Clear_Action);
    onClicked("calculate_final", &BubbleDewPoint::calculate_final_Action);
    onSelected("Choice_A", &BubbleDewPoint::Choice_A_Action);
    onSelected("Choice_M", &BubbleDewPoint::Choice_M_Action);
    for (const char* entry : {"dataEntryUpper", "dataEntryLower"})
        onEdited(entry, &BubbleDewPoint::dataEntryUpper_TextChange);
    onEdited("dataEntryIter", &BubbleDewPoint::dataEntryIter_TextChange);
    onEdited("dataEntryCor", &BubbleDewPoint::dataEntryCor_TextChange);
    onSelected("RadioButtonTh", &BubbleDewPoint::RadioButtonTh_Action);
    onEdited("dataEntryTh", &BubbleDewPoint::dataEntryTh_TextChange);
    onSelected("RadioButtonPh", &BubbleDewPoint::RadioButtonPh_Action);
    onEdited("dataEntryPh", &BubbleDewPoint::dataEntryPh_TextChange);
    onSelected("Celsius", &BubbleDewPoint::Celsius_Action);
    onSelected("Kelvin", &BubbleDewPoint::Kelvin_Action);
    CentreOnScreen();
}

BubbleDewPoint* BubbleDewPointInstance() { return OpenInstance<BubbleDewPoint>(); }

// ---------------------------------------------------------------------------
// Resets
// ---------------------------------------------------------------------------

void BubbleDewPoint::ClearFinalResults(FinalReset reset) {
    // The switches leave three outcomes for the message: with message off the text stays, with
    // message on and prompt off it is emptied, and with both on it asks for the first approach.
    // The prompt switch has no effect without message. The answers, the range warning and the
    // eight result lists have no switch and go in every case.
    if (reset.message) SetText("warning_final", reset.prompt ? QString::fromUtf8(Prompt) : QString());
    if (reset.limits) ShowLimitEntries(false);
    for (const char* label : {"AnswerT", "AnswerP", "warning_range"}) SetText(label, QString());
    if (reset.captions) {
        SetText("PhaseX1", "Phase X");
        SetText("PhaseY1", "Phase Y");
    }
    for (const char* list : ResultLists) control<QTableWidget>(list)->setRowCount(0);
    if (reset.count) SetText("NoIter", "number of iterations: ");
}

// Drops the answers, the lists, the range warning and the iteration count, but leaves the message,
// the typed limits and the phase captions as they are.
void BubbleDewPoint::ResultsCleared() { ClearFinalResults({.message = false, .limits = false, .captions = false}); }

// Members and rows have to go together. The final calculation takes its compositions from PhaseX
// and PhaseY and not from the lists, so fractions left in the members would still count after
// their rows had vanished. Once zeroed they sum to 0, which its first check refuses.
void BubbleDewPoint::ClearPhaseLists() {
    PhaseX = {};
    PhaseY = {};
    for (const char* list : {"ListBoxPhaseX", "ListBoxPhaseY"}) control<QTableWidget>(list)->setRowCount(0);
}

// Each caller follows this with ClearFinalResults, so the switches given there have the last word
// on the final stage, whatever the emptied entries may have set off. With message false the text
// in warning_first stays.
void BubbleDewPoint::ClearFirstApproach(bool message) {
    if (message) SetText("warning_first", QString());
    for (const char* entry : {"dataEntry", "dataEntryVliq", "dataEntryVvap"}) SetText(entry, QString());
    ClearPhaseLists();
}

// ---------------------------------------------------------------------------
// Mode, given condition and unit
// ---------------------------------------------------------------------------

void BubbleDewPoint::ShowConditionCaptions() {
    // The captions are derived from the selected buttons, so this can be called at any time. The
    // first approach and the limits concern the quantity that is not given. With temperature given
    // they are pressures in MPa; with pressure given in Kelvin mode, UnitTP reads Kelvin while the
    // two limit units still read °Celsius.
    const QString unit = Selected("Celsius") ? QStringLiteral("°Celsius") : QStringLiteral("Kelvin");
    const bool temperatureGiven = Selected("RadioButtonTh");
    SetText("UnitT", unit);
    SetText("UnitAnswerT", unit);
    SetText("HomogenTP", temperatureGiven ? "Homogenization Pressure" : "Homogenization Temperature");
    SetText("UnitTP", temperatureGiven ? QStringLiteral("MPa") : unit);
    SetText("UpperTP", temperatureGiven ? "upper pres." : "upper temp.");
    SetText("LowerTP", temperatureGiven ? "lower pres." : "lower temp.");
    // Typed temperature limits are read in °C whatever the unit.
    for (const char* limitUnit : {"UnitUp", "UnitLow"})
        SetText(limitUnit, temperatureGiven ? QStringLiteral("MPa") : QStringLiteral("°Celsius"));
}

void BubbleDewPoint::ModeChanged(bool vapour) {
    // Both pictures take up practically the same place in the table, so exactly one may be visible
    // once a mode is chosen; Clear_Action hides both.
    control("CanvasVapour")->setVisible(vapour);
    control("CanvasLiquid")->setVisible(!vapour);
    control<QGroupBox>("GroupBox3")
        ->setTitle(vapour ? "First Approach Dew-Point Curve" : "First Approach Bubble-Point Curve");
    SetText("Info11", vapour ? "*Vapour: critical properties of the specific composition defines the minimum value of "
                               "Vm(vap)"
                             : "*Liquid: critical properties of the specific composition defines the maximum value of "
                               "Vm(liq)");
    // The start values belong to one of the two curves and cannot serve the other, so a new mode
    // sends the user back to the first approach.
    ClearFirstApproach();
    ClearFinalResults();
}

void BubbleDewPoint::VapourMode_Action() { ModeChanged(true); }
void BubbleDewPoint::LiquidMode_Action() { ModeChanged(false); }

// Only one of the two conditions is open for typing. The other carries "---" as a mark, which
// Event_Activate puts back according to the selected button. The messages of both stages stay, and
// only the values and captions change.
void BubbleDewPoint::ConditionChanged(bool temperatureGiven) {
    SetText("dataEntryTh", temperatureGiven ? "" : "---");
    SetText("dataEntryPh", temperatureGiven ? "---" : "");
    ShowConditionCaptions();
    ClearFirstApproach(false);
    ClearFinalResults({.message = false, .limits = false});
}

void BubbleDewPoint::RadioButtonTh_Action() { ConditionChanged(true); }
void BubbleDewPoint::RadioButtonPh_Action() { ConditionChanged(false); }

// Only a typed value replaces the first approach; "---", 0 or a text that is no number does not.
void BubbleDewPoint::ConditionEntryEdited(const char* entry) {
    // The negated comparison also returns for NaN. Because the mark and an emptied entry stop
    // here, ConditionChanged and Clear_Action cannot rely on this method and do their own
    // clearing.
    if (!(Number(entry) > 0)) return;
    ClearFirstApproach();
    ClearFinalResults();
}

void BubbleDewPoint::dataEntryTh_TextChange() { ConditionEntryEdited("dataEntryTh"); }
void BubbleDewPoint::dataEntryPh_TextChange() { ConditionEntryEdited("dataEntryPh"); }

// The typed temperature is not converted: it stands for the new unit.
void BubbleDewPoint::TemperatureUnitChanged() {
    // Since the number stays and its meaning changes, everything computed from it is void. A typed
    // 100 stands for 373.15 K in Celsius mode and for 100 K after the switch to Kelvin. With
    // pressure given, the start temperature in dataEntry would be misread in the same way.
    ShowConditionCaptions();
    ClearFirstApproach();
    ClearFinalResults();
}

void BubbleDewPoint::Celsius_Action() { TemperatureUnitChanged(); }
void BubbleDewPoint::Kelvin_Action() { TemperatureUnitChanged(); }

// ---------------------------------------------------------------------------
// Entries of the first approach and of the final calculation
// ---------------------------------------------------------------------------

void BubbleDewPoint::dataEntry_TextChange() { ClearFinalResults(); }

// One body for both lists: the list clicked opens its row's fraction.
void BubbleDewPoint::ListBoxPhaseX_CellClick(QTableWidget* list, int row) { EditFraction(list, row); }

// The composition is passed by reference, so the typed fraction lands in PhaseX or PhaseY, where
// the final calculation finds it. The other start values stay, because an edited fraction is a
// correction of the first approach and not a new one.
void BubbleDewPoint::PhaseFractionEdited(const char* list, EOS::Composition& phase, int row) {
    StoreFraction(control<QTableWidget>(list), row, phase);
    ClearFinalResults();
}

void BubbleDewPoint::ListBoxPhaseX_CellTextChange(int row) { PhaseFractionEdited("ListBoxPhaseX", PhaseX, row); }
void BubbleDewPoint::ListBoxPhaseY_CellTextChange(int row) { PhaseFractionEdited("ListBoxPhaseY", PhaseY, row); }

void BubbleDewPoint::Choice_A_Action() {
    ShowLimitEntries(true);
    // The entries have just been put into their automatic display; a reset including the limits
    // would call ShowLimitEntries again with false and undo that.
    ClearFinalResults({.limits = false});
}

// Typed limits: both entries emptied for typing.
void BubbleDewPoint::Choice_M_Action() { ClearFinalResults(); }

// Serves both limit entries. The limits have to be spared here, or each change to one of them
// would empty the entry the user is typing in.
void BubbleDewPoint::dataEntryUpper_TextChange() { ClearFinalResults({.prompt = false, .limits = false}); }
void BubbleDewPoint::dataEntryIter_TextChange() { ClearFinalResults({.prompt = false}); }
void BubbleDewPoint::dataEntryCor_TextChange() { ClearFinalResults({.prompt = false, .count = false}); }

// The notes pages of the first approach and of the T-P-x ranges of liquid-vapour immiscibility.
void BubbleDewPoint::Explanations_Action() { ShowWindow(ExplainInstance()); }
void BubbleDewPoint::LVpoint_Action() { ShowWindow(TPx_rangeInstance()); }

// The given condition and the unit stay; so do the first-approach box's caption and note.
void BubbleDewPoint::Clear_Action() {
    const bool temperatureGiven = Selected("RadioButtonTh");
    SetText("dataEntryTh", temperatureGiven ? "" : "---");
    SetText("dataEntryPh", temperatureGiven ? "---" : "");
    QButtonGroup* modes = control<QAbstractButton>("LiquidMode")->group();
    modes->setExclusive(false);  // an exclusive group always keeps one selected
    // Afterwards no mode is selected, and calculate_first_Action refuses to run until one is
    // chosen.
    for (QAbstractButton* mode : modes->buttons()) mode->setChecked(false);
    modes->setExclusive(true);
    control("CanvasLiquid")->setVisible(false);
    control("CanvasVapour")->setVisible(false);
    ShowConditionCaptions();
    Select("Choice_A");
    // This count and the factor below it lie inside what calculate_final_Action accepts: at least
    // 1 iteration and a factor from 0.1 to 1.
    SetText("dataEntryIter", "200");
    SetText("dataEntryCor", "0.5");  // not the "1.0" the field is created with
    ClearFirstApproach();
    ClearFinalResults();
}

void BubbleDewPoint::Event_Activate() {
    if (Selected("RadioButtonTh")) SetText("dataEntryPh", "---");
    if (Selected("RadioButtonPh")) SetText("dataEntryTh", "---");
    // The start values were computed from the window's own composition, so a different current one
    // voids them. As in the constructor's order of work, sequence matters: the comparison is made
    // before CheckComposition, so it does not depend on what that call changes. Typed limits
    // survive.
    if (EOS::MoleFractions != OwnComposition()) {
        ClearFirstApproach();
        ClearFinalResults({.limits = false, .captions = false});
    }
    CheckComposition();
}

// ---------------------------------------------------------------------------
// First approach
// ---------------------------------------------------------------------------

// A start value in its entry, shown from its first digit.
void BubbleDewPoint::ShowStartValue(const char* entry, double value) {
    SetText(entry, Text(value));
    // Setting the text of a line edit leaves the cursor at its end, so a number wider than the
    // entry would show its last digits and hide the leading ones.
    Entry(entry)->setCursorPosition(0);
}

// Hands the composition, the mode and the one given condition to BubbleDewFirstApproach and
// spreads its answer over the page: the sought condition into dataEntry, the compositions into the
// members and lists, and the volumes into their two entries. It does not calculate a
// homogenisation state; it only supplies what calculate_final_Action reads.
void BubbleDewPoint::calculate_first_Action() {
    const bool vapour = Selected("VapourMode");
    const bool modeChosen = vapour || Selected("LiquidMode");
    const bool temperatureGiven = Selected("RadioButtonTh");
    const bool celsius = Selected("Celsius");
    const double value = temperatureGiven ? TemperatureK("dataEntryTh") : Number("dataEntryPh");

    // A rejected run keeps the volumes, which the user may have typed.
    const auto reject = [this] {
        // The start condition and the compositions are emptied so that values of an earlier run
        // cannot be carried into the final calculation, whose check of the sums then fails.
        SetText("dataEntry", QString());
        ClearPhaseLists();
        ClearFinalResults({.prompt = false});
    };
    if (!BeginCalculation("warning_first")) {
        reject();
        return;
    }
    // A given temperature is tested in kelvins, so temperatures below 0 °C are accepted: -10 °C is
    // 263.15 K and passes.
    if (!modeChosen || !(value > 0)) {
        reject();
        SetText("warning_first", "put a correct number, or select a mode");
        return;
    }

    const EOS::Composition& x = OwnComposition();
    const EOS::BubbleDewStart start = EOS::BubbleDewFirstApproach(
        x, vapour ? EOS::Homogenisation::DewPoint : EOS::Homogenisation::BubblePoint,
        temperatureGiven ? EOS::GivenCondition::Temperature : EOS::GivenCondition::Pressure, value);
    SetText("warning_first", QString());
    // dataEntry receives the quantity that was not given, and a temperature goes in with the unit
    // on display, because the final calculation reads it back through TemperatureK. A start of
    // 573.15 K is written as 300 in Celsius mode.
    ShowStartValue("dataEntry", temperatureGiven ? start.P : celsius ? start.T - EOS::CelsiusZero : start.T);
    // The members are set before the lists are filled. Rows written by code can also reach the
    // cell handlers, which store into these members, so the members must already belong to the new
    // run.
    PhaseX = start.X;
    PhaseY = start.Y;
    ShowPhaseComposition(control<QTableWidget>("ListBoxPhaseX"), x, PhaseX);
    ShowPhaseComposition(control<QTableWidget>("ListBoxPhaseY"), x, PhaseY);
    ShowStartValue("dataEntryVliq", start.VX);
    ShowStartValue("dataEntryVvap", start.VY);
    // Comes last because the writes above may have woken handlers that put the prompt back. Start
    // values now exist, so the message is left empty instead of asking for them.
    ClearFinalResults({.prompt = false});
}

// ---------------------------------------------------------------------------
// Final calculation
// ---------------------------------------------------------------------------

void BubbleDewPoint::ShowNoResult(const QString& message) {
    // The limits stay, so that the user can adjust them and run again. The message is spared only
    // because the next line replaces it.
    ClearFinalResults({.message = false, .limits = false, .count = false});
    SetText("warning_final", message);
}

// Called once WhyNoResult has found no objection, so the outcomes it has a text for never reach
// the page as numbers. X is shown as the liquid and Y as the vapour in both modes; only the remark
// on which of them matches the mode moves.
void BubbleDewPoint::ShowResult(const EOS::BubbleDewInput& input, const EOS::BubbleDewResult& result, bool celsius) {
    const EOS::Composition& x = input.Bulk;
    SetText("AnswerP", Text(result.P));
    SetText("AnswerT", Text(celsius ? result.T - EOS::CelsiusZero : result.T));
    const auto single = [this](const char* list, double value) {
        auto* l = control<QTableWidget>(list);
        // Emptied first, so a second run replaces the value and does not add a row beneath it.
        l->setRowCount(0);
        AddRow(l, {Text(value)});
    };
    single("ListBoxVmX", result.VX);
    // Each density uses the composition and volume of its own phase, not the bulk composition.
    single("ListBoxDX", EOS::MixtureDensity(result.X, result.VX));
    single("ListboxVmY", result.VY);
    single("ListboxDY", EOS::MixtureDensity(result.Y, result.VY));
    ShowTwoPhaseLists(*this, {"ListBoxPhaseX1", "ListboxPhaseY1", "ListBoxPhaseFX", "ListBoxPhaseFY"}, x, result);
    SetText("NoIter", "number of iterations: " + NumberText(static_cast<long long>(result.Iteration)));
    const bool dew = input.Mode == EOS::Homogenisation::DewPoint;
    SetText("PhaseX1", dew ? "Liquid" : "Liquid  (result = mode)");
    SetText("PhaseY1", dew ? "Vapour (result = mode)" : "Vapour");
    // At a dew point the vapour Y is the fluid itself and the liquid X is the phase just
    // appearing; at a bubble point it is the other way round. Only the appearing phase is tested
    // for salt.
    const EOS::Composition& incipient = dew ? result.X : result.Y;
    // The two salts count together: NaCl 0.3 and KCl 0.2 are compared as 0.5. The threshold is the
    // default of TwoPhaseOptions, taken from a freshly built object, and the share has to exceed
    // it, not merely reach it.
    const bool saltMelt = incipient[EOS::NaCl] + incipient[EOS::KCl] > EOS::TwoPhaseOptions{}.SaltMeltShare;
    SetText("warning_final", "total sum fugacity difference = " + Text(result.Judgement.FugacityDifference) +
                                 (saltMelt ? "; the incipient phase is a salt melt, outside the model's calibration" : ""));
    SetText("warning_range", RangeWarning(x, result.T, result.P));
}

namespace {

QString KindOf(const EOS::BubbleDewInput& input) {
    return input.Mode == EOS::Homogenisation::BubblePoint ? "bubble point" : "dew point";
}

}  // namespace

// Returns an empty text when the result may be shown, otherwise the one reason it may not. Three
// gates follow one another: how the search ended, whether the state it reached is a true pair of
// phases, and whether that state lies inside the bounds. Only Converged leaves the first switch
// without a text. There is no default case, so a new exit without its own case would pass on to
// the verdict as if the search had converged.
QString BubbleDewPoint::WhyNoResult(const EOS::BubbleDewInput& input, const EOS::BubbleDewResult& result,
                                    const EOS::EnvelopeBubbleDewResult& reading) {
    const bool temperatureGiven = input.Given == EOS::GivenCondition::Temperature;
    switch (result.Exit) {
        case EOS::BubbleDewExit::ConvergedAtStart:
        // Ending at the start counts as a failure here, just like divergence, and gets the same
        // advice to change the start values.
        case EOS::BubbleDewExit::Diverged: return NoSolution;
        case EOS::BubbleDewExit::LeftRange:
            return "no solution inside the range of the model: adjust First Approach and try again or define brackets";
        // Only the typed run iterates to the typed count; the automatic mode reads the envelope.
        case EOS::BubbleDewExit::IterationsUsedUp:
            return "no convergence after " + NumberText(static_cast<long long>(input.MaxIterations)) + " iterations";
        case EOS::BubbleDewExit::InvalidBulk: return NoSolution;
        case EOS::BubbleDewExit::BeyondCriticalPoint:
            return temperatureGiven
                       ? "no solution: beyond the fluid's critical point, it is one phase at this temperature"
                       : "no solution: beyond the fluid's critical point, it is one phase at this pressure";
        // Extreme is a temperature in kelvins when the temperature is given and a pressure in MPa
        // otherwise. It is the only thing this method takes from the reading, which stays at its
        // defaults after a run with typed limits.
        case EOS::BubbleDewExit::AboveEnvelope:
            return temperatureGiven ? "no solution: above the fluid's cricondentherm, " + Text(reading.Extreme) +
                                          " K, it is one phase at every pressure at this temperature"
                                    : "no solution: above the fluid's cricondenbar, " + Text(reading.Extreme) +
                                          " MPa, it is one phase at every temperature at this pressure";
        case EOS::BubbleDewExit::NoState:
            return "no solution: no " + KindOf(input) + " found" +
                   (temperatureGiven ? " at this temperature" : " at this pressure") + " inside the range of the model";
        case EOS::BubbleDewExit::Converged: break;
    }
    // Only a state that satisfies its equations is a homogenisation condition.
    switch (result.Judgement.Verdict) {
        // Convergence alone proves little: two phases that have become the same phase satisfy
        // equal fugacities trivially. The verdicts on nearly equal compositions or volumes turn
        // such ends away.
        case EOS::TwoPhaseVerdict::NearlyEqualCompositions:
            return "nearly equal compositions: adjust First Approach and try again";
        case EOS::TwoPhaseVerdict::UnequalFugacities: return "unequal fugacities: adjust First Approach and try again";
        case EOS::TwoPhaseVerdict::NearlyEqualVolumes:
        // A bulk judged to be one phase shares the text of nearly equal volumes, so the message
        // does not separate the two.
        case EOS::TwoPhaseVerdict::OnePhaseBulk: return "molar volumes nearly equal: adjust First Approach and try again";
        case EOS::TwoPhaseVerdict::SwappedVolumes: return "molar volumes incorrect: adjust First Approach and try again";
        case EOS::TwoPhaseVerdict::Sound: break;
    }
    // Beyond the iteration's own bounds the run has no result, only where it ended.
    if (result.P > EOS::HighestTwoPhasePressure || result.T > EOS::HighestTwoPhaseTemperature)
        return "no solution: the " + KindOf(input) + " lies at " +
               (temperatureGiven ? Text(result.P) + " MPa" : Text(result.T) + " K") + ", outside the range of the model";
    // The empty text is the signal for calculate_final_Action to go on to ShowResult.
    return QString();
}

// The further states of the mode on the line, after the one the reading ranked first.
void BubbleDewPoint::ShowFurtherStates(const EOS::BubbleDewInput& input, const EOS::EnvelopeBubbleDewResult& reading) {
    // A line of constant temperature or pressure can cross an envelope more than once; near the
    // critical point a fluid may have two dew-point pressures at one temperature. After a run with
    // typed limits the reading is untouched and holds no other states, so nothing is added.
    if (reading.Others.empty()) return;
    const bool temperatureGiven = input.Given == EOS::GivenCondition::Temperature;
    QString others;
    // Lists the quantity that was sought. With temperature given and further states at 5 and 30
    // MPa the text becomes "5 MPa, 30 MPa"; with pressure given the temperatures are in K, even in
    // Celsius mode.
    for (const EOS::EnvelopePoint& e : reading.Others)
        others += (others.isEmpty() ? "" : ", ") + (temperatureGiven ? Text(e.P) + " MPa" : Text(e.T) + " K");
    // Appends to the range warning that ShowResult has just written, so it has to run after
    // ShowResult, which would otherwise overwrite the list of states.
    const QString range = Label("warning_range")->text();
    SetText("warning_range", range + (range.isEmpty() ? "" : "; ") + "further " + KindOf(input) + "s at " + others);
}

// Works in a fixed order: read the page, refuse bad input, search, then show either one reason or
// the result. The start values are read and never changed here, so after a refusal or a failed
// search the user can adjust them and press the button again.
void BubbleDewPoint::calculate_final_Action() {
    // Every entry is read once, before the iteration: the results belong to these alone.
    const double iterations = Number("dataEntryIter");
    const double correction = Number("dataEntryCor");
    const bool temperatureGiven = Selected("RadioButtonTh");
    const bool celsius = Selected("Celsius");
    EOS::BubbleDewInput input;
    // With no mode selected this gives the bubble point. That situation exists in a new window and
    // after Clear_Action, where the phase compositions are empty too, so the check of the sums
    // stops the run.
    input.Mode = Selected("VapourMode") ? EOS::Homogenisation::DewPoint : EOS::Homogenisation::BubblePoint;
    input.Given = temperatureGiven ? EOS::GivenCondition::Temperature : EOS::GivenCondition::Pressure;
    // The given condition comes from its own entry and the sought one from dataEntry. With
    // temperature given, T is read from dataEntryTh and P from dataEntry; with pressure given, T
    // comes from dataEntry and P from dataEntryPh.
    input.Start.T = TemperatureK(temperatureGiven ? "dataEntryTh" : "dataEntry");
    input.Start.P = Number(temperatureGiven ? "dataEntry" : "dataEntryPh");
    input.Start.X = PhaseX;
    input.Start.Y = PhaseY;
    input.Start.VX = Number("dataEntryVliq");
    input.Start.VY = Number("dataEntryVvap");
    input.TypedStart = Selected("Choice_M");
    // In automatic mode Lower and Upper keep their defaults and the check on them is skipped. With
    // pressure given, a typed limit of 350 becomes 623.15 K, also when the page is set to Kelvin.
    if (input.TypedStart) {
        // Typed temperature limits are in °C whatever the unit.
        input.Lower = temperatureGiven ? Number("dataEntryLower") : CelsiusK("dataEntryLower");
        input.Upper = temperatureGiven ? Number("dataEntryUpper") : CelsiusK("dataEntryUpper");
    }
    input.Correction = correction;

    // BeginCalculation is handed warning_final for its own words, so a refusal leaves that label
    // alone. The limits stay for the next attempt.
    const FinalReset rejected{.message = false, .limits = false};
    if (!BeginCalculation("warning_final")) {
        ClearFinalResults(rejected);
        return;
    }
    input.Bulk = OwnComposition();
    const EOS::Composition& x = input.Bulk;

    // Every check runs; the message of the last that fails stands.
    double sumX = 0, sumY = 0;
    bool negative = false;
    for (int i = 0; i < EOS::NumComponents; ++i) {
        // Components absent from the bulk are passed over: a fraction held for one of them neither
        // helps a sum above 0 nor trips the test for negative values.
        if (!(x[i] > 0)) continue;
        sumX += PhaseX[i];
        sumY += PhaseY[i];
        // Kept apart from the sums because these can hide a negative fraction: 1.2 and -0.2 add up
        // to 1 and would pass.
        negative = negative || PhaseX[i] < 0 || PhaseY[i] < 0;
    }
    const double T = input.Start.T, P = input.Start.P;
    // All conditions are evaluated while the array is built. The number checks are negated
    // comparisons, so that NaN fails them as well. The bounds 0.1 and 1 of the correction factor
    // are themselves allowed. The last two entries concern pure water and fluids with NaCl when
    // the temperature is given, and they refuse the limiting temperature itself.
    const std::pair<bool, QString> checks[] = {
        {!(sumX > 0) || !(sumY > 0), "define composition in first appraoch"},
        {negative, "define fractions of at least 0 in first approach"},
        {!(input.Start.VX > 0) || !(input.Start.VY > 0), "define molar volume in first approach"},
        {!(iterations >= 1), "define a positive number of iterations"},
        {iterations > MaxUserCount, "define at most " + NumberText(MaxUserCount) + " iterations"},
        {!(correction >= 0.1 && correction <= 1), "define correction number between 1 and 0.1"},
        {!(T > 0) || !(P > 0), "define a correct value of Th or Ph"},
        {input.TypedStart && (!(input.Lower > 0) || !(input.Upper > 0)), "define lower and upper limits"},
        {temperatureGiven && x[EOS::H2O] == 1 && T <= EOS::LowestWaterHomogenisationTemperature, "homogenization temperature must exceed 10 ˚C"},
        {temperatureGiven && x[EOS::NaCl] > 0 && T <= EOS::RangeLowestTemperature, "homogenization temperature must exceed 300 ˚C"},
    };
    QString message;
    // Later entries win, so their order is the order of importance. If the composition and a given
    // pressure are both absent, the first and the seventh check fail, and the page asks for Th or
    // Ph.
    for (const auto& [failed, text] : checks)
        if (failed) message = text;
    if (!message.isEmpty()) {
        ClearFinalResults(rejected);
        SetText("warning_final", message);
        return;
    }
    // A count of 1.9 runs as 1. The checks above make this conversion well defined: at least 1
    // remains after cutting off the fraction, and NaN, infinity and counts above MaxUserCount have
    // been refused.
    input.MaxIterations = static_cast<std::int64_t>(std::trunc(iterations));

    SetText("warning_final", QString());
    // The automatic mode reads the state off the fluid's phase envelope, traced once per composition.
    EOS::EnvelopeBubbleDewResult reading;
    // The work is passed as a function so that it can be stopped while it runs. Both ways out of
    // the function have to return the same type, which is why BubbleDewRecord turns the envelope
    // reading into the kind of result the iteration gives. The reading itself is kept outside,
    // because the messages and the further states need it later.
    const auto run = Stoppable(
        [&] {
            if (input.TypedStart) return EOS::BubbleDewIteration(input);
            if (!Envelope || Envelope->Bulk != EOS::NormalisedOver(x, x))
                Envelope = std::make_shared<const EOS::PhaseEnvelope>(EOS::TracePhaseEnvelope(x));
            // Envelope fits the fluid at this point: either its bulk equals the normalised
            // composition or it has just been traced. Another temperature or pressure for the same
            // fluid therefore costs only a new reading. A new envelope replaces the old one only
            // when its trace is complete.
            reading = EOS::EnvelopeBubbleDew(*Envelope, input);
            return EOS::BubbleDewRecord(reading, input);
        },
        "warning_final");
    // Without a result nothing more is written, and the start values stay for another try.
    if (!run) return;
    const EOS::BubbleDewResult& result = *run;
    // Below the model's range no failure is the search's: the model has no answer there.
    const bool sound =
        result.Exit == EOS::BubbleDewExit::Converged && result.Judgement.Verdict == EOS::TwoPhaseVerdict::Sound;
    // T is the start temperature, typed or from the first approach, and not the one the search
    // reached. A sound result below the range is not stopped here; it is shown with the warning
    // that ShowResult adds.
    if (!sound && T < EOS::RangeLimits(x).LowestTemperature) {
        ShowNoResult("no solution: the state lies below the model's range");
        // Has to follow ShowNoResult, which empties this label along with the other results.
        SetText("warning_range", RangeWarning(x, T, P));
        return;
    }
    if (const QString why = WhyNoResult(input, result, reading); !why.isEmpty()) {
        ShowNoResult(why);
        return;
    }
    ShowResult(input, result, celsius);
    ShowFurtherStates(input, reading);
}

