/*
 * Runs a two-stage calculation on one scrolling page: first a molar volume for a typed temperature
 * and pressure, then the activities of the components against a chosen standard state. The stages
 * are joined by the page itself: calculateVm_Action writes the volume into the ResultV label and
 * calculate_Action reads it back from there, so the first has to succeed before the second can. A
 * changed temperature or pressure voids both stages and the choice of standard state, while a
 * changed standard state or reference pressure voids the activities alone. The last state and the
 * activity values are also stored in EOS variables that outlive a single calculation.
 */
#include "windows/calc/ActivityWindow.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/procedures/Activities.h"

namespace {

using namespace Layout;

// Containers are given by name, so this has to equal the name of the first entry in Controls;
// attachScrollingPage uses the same name.
constexpr const char* Page = "Rectangle1";
// The scroll bar's range follows from it: 925 less the window's 600 gives a maximum of 325.
constexpr int PageHeight = 925;

// The page in window coordinates, unscrolled. The molar volume is wide, with its unit moved
// aside, the list's font small enough for five rows, and the red labels high enough for the
// range warning, so that every number and message is read whole.
const Control Controls[] = {
    {Rectangle, "Rectangle1", {0, 0, 465, PageHeight}, "", {.flags = Borderless}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.in = Page, .size = 18}},
    {Label, "Pressure", {20, 60, 100, 25}, "Pressure", {.in = Page, .size = 16}},
    {TextField, "dataEntryP", {125, 60, 110, 25}, "", {.in = Page, .size = 16}},
    {Label, "Label1", {245, 60, 80, 25}, "MPa", {.in = Page, .size = 16}},
    {Label, "Temperature", {20, 100, 100, 25}, "Temperature", {.in = Page, .size = 16}},
    {TextField, "dataEntryT", {125, 100, 110, 25}, "", {.in = Page, .size = 16}},
    {Label, "Label2", {245, 100, 80, 25}, "Kelvin", {.in = Page, .size = 16}},
    {GroupBox, "GroupBox2", {330, 70, 100, 70}, "Temp. Unit", {.in = Page}},
    {RadioButton, "Kelvin", {340, 94, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {RadioButton, "Celsius", {340, 114, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},

    {GroupBox, "GroupBox6", {20, 155, 410, 170}, "Select bracketing limits Root-Finding Method Molar Volume",
     {.in = Page}},
    {Label, "Label0", {40, 180, 340, 35},
     "The complexity of the equation of state can result in a variety of solutions of the molar volume",
     {.in = "GroupBox6", .size = 12, .flags = Multiline}},
    {RadioButton, "ChoiceA", {40, 225, 20, 20}, "", {.in = "GroupBox6", .size = 18, .flags = Selected}},
    {Label, "TextChoice0", {60, 225, 80, 20}, "automatic*", {.in = "GroupBox6", .flags = Italic}},
    {Label, "Label4", {185, 225, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox6", .size = 10, .flags = Multiline | Italic}},
    {Rectangle, "Rectangle3", {35, 250, 380, 1}, "", {.in = "GroupBox6"}},
    {RadioButton, "ChoiceM", {40, 260, 20, 20}, "", {.in = "GroupBox6", .size = 18}},
    {Label, "TextChoice1", {60, 260, 60, 20}, "manual:", {.in = "GroupBox6", .flags = Italic}},
    {Label, "UpperVm", {130, 260, 85, 20}, "upper value", {.in = "GroupBox6"}},
    {TextField, "dataEntryUpper", {220, 260, 100, 25}, "", {.in = "GroupBox6"}},
    {Label, "StaticText2", {330, 260, 65, 25}, "cm³/mol", {.in = "GroupBox6"}},
    {Label, "LowerVm", {130, 290, 85, 20}, "lower value", {.in = "GroupBox6"}},
    {TextField, "dataEntryLower", {220, 290, 100, 25}, "", {.in = "GroupBox6"}},
    {Label, "Label3", {330, 290, 65, 25}, "cm³/mol", {.in = "GroupBox6"}},
    {PushButton, "Analysis", {260, 330, 170, 25}, "detection of multiple solutions", {.in = Page, .size = 10}},
    {Line, "Line1", {20, 360, 420, 0}, "", {.in = Page}},

    {PushButton, "calculateVm", {20, 367, 170, 30}, "calculate molar volume", {.in = Page, .size = 14}},
    // Five lines: the range warning and the note of a root outside the typed bracket.
    {Label, "warning", {195, 365, 255, 75}, "", {.in = Page, .size = 12, .flags = Multiline, .colour = Red}},
    {Label, "MolarVolume", {80, 444, 100, 25}, "Molar Volume", {.in = Page, .size = 16}},
    {Label, "ResultV", {185, 444, 180, 25}, "", {.in = Page, .size = 16, .flags = Centred}},
    {Label, "StaticText1", {370, 444, 65, 25}, "cm³/mol", {.in = Page, .size = 16}},
    {Label, "DensityResult", {80, 473, 360, 20}, "corresponding density:", {.in = Page}},
    {Line, "Line2", {20, 500, 420, 0}, "", {.in = Page}},

    {GroupBox, "GroupBox4", {45, 510, 380, 150}, "Standard State Conditions", {.in = Page, .size = 16}},
    {RadioButton, "StandardChoice0", {60, 540, 340, 20}, " Pure real gases/salts at selected T and P",
     {.in = "GroupBox4", .size = 14}},
    // Created, and passed by the focus, in the order 0, 2, 1.
    {RadioButton, "StandardChoice2", {60, 590, 340, 20}, " Pure ideal gases/salts at selected T and P(ref.)",
     {.in = "GroupBox4", .size = 14}},
    {RadioButton, "StandardChoice1", {60, 565, 340, 20}, " Pure real gases/salts at selected T and P(ref.)",
     {.in = "GroupBox4", .size = 14}},
    {Label, "PressureRef", {60, 625, 140, 20}, "Reference Pressure", {.in = "GroupBox4"}},
    {TextField, "dataEntryPref", {200, 625, 120, 25}, "", {.in = "GroupBox4"}},
    {Label, "StaticText9", {330, 625, 35, 20}, "MPa", {.in = "GroupBox4"}},

    {Rectangle, "Rectangle4", {20, 675, 425, 230}, "", {.in = Page}},
    {PushButton, "calculate", {30, 685, 100, 30}, "calculate", {.in = "Rectangle4", .size = 18, .flags = Upright}},
    {Label, "warning1", {145, 678, 295, 45}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline, .colour = Red}},
    // Over the frame, but on the page.
    {GroupBox, "GroupBox3", {30, 725, 400, 170}, "Activities", {.in = Page, .size = 18}},
    {ListBox, "ListBox1", {40, 755, 380, 130}, "gas\tactivity\tcoefficient",
     {.in = "GroupBox3", .size = 12, .flags = Headings, .columns = 3, .widths = "20%, 40%, 40%"}},
    {PushButton, "Clear", {380, 10, 65, 25}, "clear all", {.in = Page}},

    {ScrollBar, "ScrollBar1", {465, 0, 15, 585}, "", {.maximum = PageHeight - 600}},
};

// The index matches the digit in the name, not the order of creation, which is 0, 2, 1.
// DeselectStandardState takes the button group from the first entry, so the three have to share
// one group.
const char* const StandardChoices[] = {"StandardChoice0", "StandardChoice1", "StandardChoice2"};

}  // namespace

ActivityWindow::ActivityWindow()
    : VolumeSearchWindow("Activities", {480, 600, 400, PageHeight}, Controls,
                         {"warning", "ResultV", "DensityResult", "warning1"}) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Only the controls particular to this window are connected here. The clear button, the
    // temperature unit and the temperature and pressure entries are not: their handlers below are
    // overrides of the base class's.
    onSelected("StandardChoice0", &ActivityWindow::StandardChoice0_Action);
    onSelected("StandardChoice1", &ActivityWindow::StandardChoice1_Action);
    onSelected("StandardChoice2", &ActivityWindow::StandardChoice2_Action);
    onEdited("dataEntryPref", &ActivityWindow::dataEntryPref_TextChange);
    onClicked("calculateVm", &ActivityWindow::calculateVm_Action);
    onClicked("calculate", &ActivityWindow::calculate_Action);
    attachScrollingPage(Page, "ScrollBar1", PageHeight);
    // The keyboard starts at the standard states although they stand in the lower half of the
    // page, and it passes them in the order 0, 2, 1.
    setKeyboardOrder({"StandardChoice0", "StandardChoice2", "StandardChoice1", "dataEntryPref", "dataEntryP",
                      "dataEntryT", "Clear", "Kelvin", "Celsius", "ChoiceA", "ChoiceM", "dataEntryUpper",
                      "dataEntryLower", "Analysis", "calculateVm", "calculate", "ListBox1", "ScrollBar1"});
    CentreOnScreen();
}

ActivityWindow* ActivityWindowInstance() { return OpenInstance<ActivityWindow>(); }

// Every result rests on the molar volume: emptying it empties the activities too.
void ActivityWindow::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

// Empties the second stage only. The molar volume in ResultV stays, so another standard state can
// be tried without searching for the volume again.
void ActivityWindow::ClearActivities() {
    SetText("warning1", QString());
    ResultsCleared();
}

// No standard state selected: the activity calculation asks for one.
void ActivityWindow::DeselectStandardState() {
    // A selected button of an exclusive group cannot be deselected on its own.
    QButtonGroup* group = control<QRadioButton>(StandardChoices[0])->group();
    group->setExclusive(false);
    for (const char* name : StandardChoices) control<QRadioButton>(name)->setChecked(false);
    // Without this, two standard states could be selected together, and ChosenStandardState would
    // return the first it meets in its own order.
    group->setExclusive(true);
    SetText("dataEntryPref", QString());
}

// An empty return is an ordinary state, found after DeselectStandardState; calculate_Action
// answers it with a request to select one.
std::optional<EOS::StandardState> ActivityWindow::ChosenStandardState() const {
    if (Selected("StandardChoice0")) return EOS::StandardState::PureRealAtP;
    if (Selected("StandardChoice1")) return EOS::StandardState::PureRealAtPref;
    if (Selected("StandardChoice2")) return EOS::StandardState::IdealGasAtPref;
    return std::nullopt;
}

// Keeping the choice would leave a stale number on the page. With StandardChoice0 selected at 100
// MPa, dataEntryPref shows 100, and it would go on showing 100 after 200 was typed as the
// pressure.
void ActivityWindow::TemperatureOrPressureChanged() {
    ClearResults();
    DeselectStandardState();
}

// The volume does not depend on the reference pressure, so the first stage stays.
void ActivityWindow::dataEntryPref_TextChange() { ClearActivities(); }

// The reference pressure of the standard state at the mixture's pressure is that pressure.
void ActivityWindow::StandardChoice0_Action() {
    ClearActivities();
    const double P = Number("dataEntryP");
    // The comparison is false for zero, a negative number and NaN alike, and the field is then
    // left empty. For this state the field mainly informs: calculate_Action does not insist on a
    // reference pressure here.
    SetText("dataEntryPref", P > 0 ? Text(P) : QString());
}

// Both states at a reference pressure begin with an empty field, so that a pressure copied in by
// StandardChoice0 is not taken for a typed one.
void ActivityWindow::StandardChoice1_Action() {
    ClearActivities();
    SetText("dataEntryPref", QString());
}

void ActivityWindow::StandardChoice2_Action() {
    ClearActivities();
    SetText("dataEntryPref", QString());
}

void ActivityWindow::TemperatureUnitChanged() { TemperatureUnitSelected("Label2", "dataEntryT"); }

void ActivityWindow::Clear_Action() {
    SetText("dataEntryP", QString());
    SetText("dataEntryT", QString());
    Select("ChoiceA");
    // Called outright, because a radio button that is already checked signals no change.
    ShowLimitEntries(true);
    ClearResults();
    DeselectStandardState();
    // Zero replaces the state recorded by calculateVm_Action, as it does in Event_Activate when
    // the composition has changed.
    EOS::LastTemperature = 0;
    EOS::LastPressure = 0;
}

void ActivityWindow::Event_Activate() {
    // Compared before CheckComposition and kept in a flag, so the outcome does not depend on what
    // that call does to the window's own composition.
    const bool changed = EOS::MoleFractions != OwnComposition();
    CheckComposition();
    if (changed) {
        EOS::LastTemperature = 0;
        EOS::LastPressure = 0;
    }
}

void ActivityWindow::calculateVm_Action() {
    if (!BeginCalculation()) return;
    const EOS::Composition x = OwnComposition();
    // The second argument is false for pure water only: a water fraction of 1 gives false, 0.9
    // gives true.
    const auto state = CheckedTemperatureAndPressure(x, x[EOS::H2O] < 1);
    if (!state) return;
    // Recorded before the search, so both hold the checked state even when no molar volume is
    // found.
    EOS::LastTemperature = state->T;
    EOS::LastPressure = state->P;
    const std::optional<EOS::MolarVolumeResult> found = SearchMolarVolume(x, state->T, state->P);
    if (!found) return;
    const double V = found->V;
    // Has to come before the new texts, since it empties the labels they go into. It also removes
    // activities that belonged to an earlier volume.
    ClearResults();
    SetText("ResultV", Text(V));
    SetText("DensityResult", "corresponding density: " + Text(EOS::MixtureDensity(x, V)) + " g/cm³");
    SetText("warning", Joined({RangeWarning(x, state->T, state->P), OutsideBracketNote(V)}));
}

// The entries are read before ClearActivities, and the checks then run from the standard state
// through the numbers to the reference pressure; the first that fails gives the only message.
void ActivityWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    // The molar volume as the first stage shows it, read back from its text.
    const EOS::Composition x = OwnComposition();
    const double P = Number("dataEntryP");
    const double T = TemperatureK("dataEntryT");
    const double V = TextNumber(Label("ResultV")->text());
    const std::optional<EOS::StandardState> state = ChosenStandardState();
    const double Pref = Number("dataEntryPref");
    ClearActivities();
    if (!state) {
        SetText("warning1", "select standard state conditions");
        return;
    }
    // Stated as a negation so that NaN is refused too; a test for values of 0 or less would let it
    // through.
    if (!(V > 0 && T > 0 && P > 0)) {
        SetText("warning1", "put a number for pressure, temperature, and molar volume");
        return;
    }
    // The state at the mixture's own pressure needs no separate reference, so an empty
    // dataEntryPref is accepted for it alone.
    const bool atReference = *state != EOS::StandardState::PureRealAtP;
    if (atReference && !(Pref > 0)) {
        SetText("warning1", "put a number for the reference pressure");
        return;
    }

    const EOS::ActivityResult result = EOS::Activities(x, T, P, V, *state, Pref);
    // Replaced before MixtureFound is looked at, so the stored values come from the latest call
    // whether or not it found the mixture.
    EOS::ActivityValues = result.Activities;
    if (!result.MixtureFound) {
        SetText("warning1", "no fugacities of the mixture: the state lies outside the model");
        return;
    }
    QStringList missing;
    auto* list = control<QTableWidget>("ListBox1");
    for (int i = 0; i < EOS::NumComponents; ++i) {
        // Components that are not in the fluid get no row and cannot be reported as missing.
        if (!(x[i] > 0)) continue;
        if (result.StandardFound[i]) {
            AddRow(list, {ComponentNames[i], Text(result.Activities[i]), Text(result.Coefficients[i])});
        } else {
            // A component without a standard state does not stop the others: it keeps its place in
            // the list, and its name goes into the message below.
            AddRow(list, {ComponentNames[i], "not found", "not found"});
            missing << ComponentNames[i];
        }
    }
    // The real standard states at the reference pressure are states of the model too.
    QString message = missing.isEmpty() ? RangeWarning(x, T, P) : "no standard state found for " + missing.join(", ");
    // One message at most is shown. A missing standard state hides the range warning at P, and
    // that one hides the warning at Pref, so a Pref outside the range is reported only when P lies
    // inside it.
    if (message.isEmpty() && *state == EOS::StandardState::PureRealAtPref) message = RangeWarning(x, T, Pref);
    SetText("warning1", message);
}
