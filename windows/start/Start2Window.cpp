/*
 * Takes a composition of five components in one of three units, shows it recalculated and lets it
 * through to a calculation only when it passes the checks. Each edit goes through entryChanged
 * into the shared EOS entry arrays, from which the result labels are refilled. "next" then tests
 * the entries, accepts the composition and opens the chosen procedure's window, in that order.
 * Changing the unit or pressing "clear all" empties both the fields and the shared composition.
 * The procedure buttons come from the calculation registry, and the window's height follows their
 * number.
 */
#include "windows/start/Start2Window.h"

#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/CompositionTexts.h"
#include "app/NumberText.h"
#include "app/Pictures.h"
#include "app/ProgramState.h"
#include "windows/start/WindowOpeners.h"

using namespace Layout;

namespace {

// The procedure group: one radio button per calculation of the registry, 30 pixels apart from
// the group's top down, and "next" with the message label below it.
constexpr int ProcedureTop = 50, ProcedureStep = 30;
// With the registry's 12 rows this is 50 + 30 * 12 = 410. The last button starts at 380 and ends
// at 405, so it stays inside the group box; "next" follows at 420 and the message at 450.
int ProcedureGroupBottom() { return ProcedureTop + ProcedureStep * static_cast<int>(CalculationWindowOpeners().size()); }

// Names are the keys by which the code below finds controls. "StaticText2" occurs twice on purpose
// of lookup by index, so it cannot be fetched as a single control; the names the handlers use must
// stay unique.
const Control fluidLayout[] = {
    {Label, "Comp", {20, 20, 121, 25}, "Composition", {.size = 20, .flags = Multiline}},
    {GroupBox, "GroupBox1", {220, 55, 90, 95}, "select unit", {.size = 12}},
    {RadioButton, "Mass", {227, 75, 75, 20}, "mass%", {.in = "GroupBox1", .flags = Selected}},
    {RadioButton, "Mole", {227, 100, 75, 20}, "as%", {.in = "GroupBox1"}},
    {RadioButton, "Molality", {227, 125, 75, 20}, "molality", {.in = "GroupBox1"}},
    {Label, "StaticText1", {70, 55, 150, 20}, "mass %"},
    {TextField, "dataEntry1", {70, 80, 100, 25}},
    {TextField, "dataEntry2", {70, 110, 100, 25}},
    {TextField, "dataEntry3", {70, 140, 100, 25}},
    {TextField, "dataEntry4", {70, 170, 100, 25}},
    {TextField, "dataEntry5", {70, 200, 100, 25}},
    {Label, "StaticText8", {200, 160, 210, 30}, "as% = amount-of-substance percentage\n(alternative: \"mole\" percentage)",
     {.size = 11, .flags = Italic | Multiline}},
    {GroupBox, "GroupBox2", {20, 250, 380, 215}, "Recalculated Composition", {.size = 16}},
    {Label, "StaticText2", {78, 280, 65, 20}, "mass %", {.in = "GroupBox2"}},
    {Label, "StaticText2", {183, 280, 40, 20}, "as %", {.in = "GroupBox2"}},
    {Rectangle, "Rectangle6", {181, 308, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "asH2O", {183, 310, 90, 18}, "", {.in = "Rectangle6"}},
    {Label, "StaticText3", {288, 280, 70, 20}, "molality", {.in = "GroupBox2"}},
    {Rectangle, "Rectangle10", {76, 308, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "massH2O", {78, 310, 90, 18}, "", {.in = "Rectangle10"}},
    {Rectangle, "Rectangle7", {181, 338, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "asCO2", {183, 340, 90, 18}, "", {.in = "Rectangle7"}},
    {Rectangle, "Rectangle9", {286, 338, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "molCO2", {288, 340, 90, 18}, "", {.in = "Rectangle9"}},
    {Rectangle, "Rectangle11", {76, 338, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "massCO2", {78, 340, 90, 18}, "", {.in = "Rectangle11"}},
    {Rectangle, "Rectangle12", {181, 368, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "asCH4", {183, 370, 90, 18}, "", {.in = "Rectangle12"}},
    {Rectangle, "Rectangle13", {286, 368, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "molCH4", {288, 370, 90, 18}, "", {.in = "Rectangle13"}},
    {Rectangle, "Rectangle14", {76, 368, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "massCH4", {78, 370, 90, 18}, "", {.in = "Rectangle14"}},
    {Rectangle, "Rectangle15", {181, 398, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "asNaCl", {183, 400, 90, 18}, "", {.in = "Rectangle15"}},
    {Rectangle, "Rectangle16", {286, 398, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "molNaCl", {288, 400, 90, 18}, "", {.in = "Rectangle16"}},
    {Rectangle, "Rectangle17", {76, 398, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "massNaCl", {78, 400, 90, 18}, "", {.in = "Rectangle17"}},
    {Rectangle, "Rectangle18", {181, 428, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "asKCl", {183, 430, 90, 18}, "", {.in = "Rectangle18"}},
    {Rectangle, "Rectangle19", {286, 428, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "molKCl", {288, 430, 90, 18}, "", {.in = "Rectangle19"}},
    {Rectangle, "Rectangle20", {76, 428, 94, 22}, "", {.in = "GroupBox2"}},
    {Label, "massKCl", {78, 430, 90, 18}, "", {.in = "Rectangle20"}},
    {Canvas, "Canvas10", {30, 430, 31, 21}, "", {.in = "GroupBox2", .picture = Pictures::KCl_z}},
    {Canvas, "Canvas9", {30, 400, 44, 22}, "", {.in = "GroupBox2", .picture = Pictures::NaCl_z}},
    {Canvas, "Canvas8", {30, 370, 38, 22}, "", {.in = "GroupBox2", .picture = Pictures::CH4_z}},
    {Canvas, "Canvas7", {30, 340, 38, 21}, "", {.in = "GroupBox2", .picture = Pictures::CO2_z}},
    {Canvas, "Canvas6", {30, 310, 38, 21}, "", {.in = "GroupBox2", .picture = Pictures::H2O_z}},
    {PushButton, "continue1", {510, ProcedureGroupBottom() + 10, 70, 25}, "next", {.size = 16, .flags = Upright}},
    // Three lines: the sum's message with the sum, and the missing procedure.
    {Label, "Sum", {417, ProcedureGroupBottom() + 40, 260, 45}, "", {.size = 12, .flags = Multiline | Centred, .colour = Red}},
    {Label, "Pending", {20, 228, 390, 18}, "", {.size = 12, .colour = Red}},
    {PushButton, "Clear", {340, 20, 65, 25}, "clear all"},
    {Canvas, "Canvas1", {20, 84, 38, 21}, "", {.picture = Pictures::H2O_z}},
    {Canvas, "Canvas2", {20, 114, 38, 21}, "", {.picture = Pictures::CO2_z}},
    {Canvas, "Canvas3", {20, 144, 38, 22}, "", {.picture = Pictures::CH4_z}},
    {Canvas, "Canvas4", {20, 174, 44, 22}, "", {.picture = Pictures::NaCl_z}},
    {Canvas, "Canvas5", {20, 204, 31, 21}, "", {.picture = Pictures::KCl_z}},
    {Label, "Label1", {200, 195, 210, 30}, "mass% = mass percentage\n(alternative: \"weight\" percentage)",
     {.size = 11, .flags = Italic | Multiline}},
};

// The window's layout: the fixed controls, then the procedure group with its buttons.
const std::vector<Control>& FluidLayout() {
    // The lambda runs once, on the first call; later windows get the same vector. A registry that
    // changed after that would not show up here.
    static const std::vector<Control> layout = [] {
        std::vector<Control> controls(std::begin(fluidLayout), std::end(fluidLayout));
        // The box starts at top 20, so its height is the group's bottom less 20: 410 - 20 = 390
        // with 12 rows.
        controls.push_back({GroupBox, "GroupBox3", {420, 20, 260, ProcedureGroupBottom() - 20},
                            "Calculation Procedure", {.size = 20, .flags = Upright | Opaque}});
        int top = ProcedureTop;
        for (const WindowOpener& calculation : CalculationWindowOpeners()) {
            // The button takes the registry row's control as its name, which is how
            // continue1_Action later finds it again. Tops run 50, 80, 110 and so on to 380 for the
            // twelfth row.
            controls.push_back({RadioButton, calculation.control, {435, top, 230, 25}, calculation.caption,
                                {.in = "GroupBox3", .size = 16}});
            top += ProcedureStep;
        }
        return controls;
    }();
    return layout;
}

// The position is the component index used throughout: 0 water, 1 CO2, 2 CH4, 3 NaCl, 4 KCl.
// resultLabels, tooLarge_, ComponentNames and the EOS entry arrays are read with the same index,
// so a change of order has to be made in all of them.
const char* const entryFields[5] = {"dataEntry1", "dataEntry2", "dataEntry3", "dataEntry4", "dataEntry5"};

// The result labels of each component: mass %, as % and (but for water) molality.
struct ResultLabels {
    const char* mass;
    const char* as;
    const char* mol;
};
// Water's molality is a constant, not a result, so it has no label. Code that walks this table
// must test mol for null before looking the control up.
const ResultLabels resultLabels[5] = {
    {"massH2O", "asH2O", nullptr},
    {"massCO2", "asCO2", "molCO2"},
    {"massCH4", "asCH4", "molCH4"},
    {"massNaCl", "asNaCl", "molNaCl"},
    {"massKCl", "asKCl", "molKCl"},
};

const char* const negativeMessage = "negative amount in the composition, adjust fractions!";
// The leading space separates this text from a composition message it may be appended to.
const char* const procedureMessage = " select a calculation procedure";
const char* const pendingMessage = "these entries are not applied until \"next\"";

// The message of an entry whose number is too large for the conversion: it is left out.
QString TooLargeMessage(int k) {
    return QString::fromUtf8(ComponentNames[k]) + ": number too large, cannot be taken, adjust fractions!";
}

}  // namespace

// Tall enough for the composition's results on the left and the procedure group with "next"
// and its message on the right.
Start2Window::Start2Window()
    : Window("Fluid", {700, std::max(485, ProcedureGroupBottom() + 90)}, FluidLayout()) {
    // A new window shows no composition, so it holds none: "next" cannot pass with the
    // composition of a window closed before.
    ClearComposition();
    // No call of selectUnit is needed at the start: the layout already marks "Mass" as selected
    // and heads the entries "mass %".
    onSelected("Mass", &Start2Window::Mass_Action);
    onSelected("Mole", &Start2Window::Mole_Action);
    onSelected("Molality", &Start2Window::Molality_Action);
    onEdited("dataEntry1", &Start2Window::dataEntry1_TextChange);
    onEdited("dataEntry2", &Start2Window::dataEntry2_TextChange);
    onEdited("dataEntry3", &Start2Window::dataEntry3_TextChange);
    onEdited("dataEntry4", &Start2Window::dataEntry4_TextChange);
    onEdited("dataEntry5", &Start2Window::dataEntry5_TextChange);
    onClicked("continue1", &Start2Window::continue1_Action);
    onClicked("Clear", &Start2Window::Clear_Action);
    setDefaultButton("continue1");
}

// Both headings have the same object name, so all labels of that name are collected and picked by
// position. An index outside the list gives null, which the caller has to expect.
QLabel* Start2Window::StaticText2(int index) const {
    const QList<QLabel*> members = findChildren<QLabel*>(QStringLiteral("StaticText2"));
    return index >= 0 && index < members.size() ? members[index] : nullptr;
}

// The radio buttons are the only store of the unit, so it is read afresh each time. Molality is
// the fallback when neither of the other two is checked.
CompositionUnit Start2Window::unit() const {
    if (control<QRadioButton>("Mass")->isChecked()) return CompositionUnit::Mass;
    if (control<QRadioButton>("Mole")->isChecked()) return CompositionUnit::Mole;
    return CompositionUnit::Molality;
}

void Start2Window::Mass_Action() { selectUnit(CompositionUnit::Mass); }
void Start2Window::Mole_Action() { selectUnit(CompositionUnit::Mole); }
void Start2Window::Molality_Action() { selectUnit(CompositionUnit::Molality); }

// The entries are emptied, not converted, because a number typed in one unit would mean another
// amount under the new heading: 10 as mass % is not 10 as molality.
void Start2Window::selectUnit(CompositionUnit unit) {
    const char* heading = unit == CompositionUnit::Mass ? "mass %" : unit == CompositionUnit::Mole ? "as %" : "mole / kg H2O";
    control<QLabel>("StaticText1")->setText(QString::fromUtf8(heading));
    clearEntries(unit);
}

// The order matters at the end: the water molality can be put in only after the fields are
// cleared, and showPending compares entries with the accepted composition, so it has to run once
// ClearComposition has emptied them.
void Start2Window::clearEntries(CompositionUnit unit) {
    for (const char* field : entryFields) control<QLineEdit>(field)->clear();
    clearResults();
    control<QLabel>("Sum")->clear();
    ClearComposition();
    // Without this reset, a field that is now empty would still be reported as too large and would
    // block "next".
    tooLarge_ = {};
    if (unit == CompositionUnit::Molality) showWaterMolality();
    showPending();
}

// Sets the note or blanks it, so it must be called after every step that changes the entries or
// accepts them.
void Start2Window::showPending() {
    control<QLabel>("Pending")->setText(EntriesDifferFromTaken() ? QString::fromUtf8(pendingMessage) : QString());
}

// Goes through the flags in component order. With flags 1 and 3 set, the message is about
// component 1; once that entry is corrected, the next call reports component 3.
QString Start2Window::tooLargeMessage() const {
    for (int k = 0; k < 5; ++k)
        if (tooLarge_[k]) return TooLargeMessage(k);
    return {};
}

void Start2Window::showWaterMolality() {
    QLineEdit* water = control<QLineEdit>("dataEntry1");
    water->setText(NumberText(WaterMolality));
    water->setCursorPosition(0);  // longer than the field: its start is shown, "55.508…"
}

// Field names count from 1 and component indices from 0, so dataEntry3 passes 2, which is CH4.
void Start2Window::dataEntry1_TextChange() { entryChanged(0); }
void Start2Window::dataEntry2_TextChange() { entryChanged(1); }
void Start2Window::dataEntry3_TextChange() { entryChanged(2); }
void Start2Window::dataEntry4_TextChange() { entryChanged(3); }
void Start2Window::dataEntry5_TextChange() { entryChanged(4); }

// Stores one entry, then redraws all five result rows, because the share of one component depends
// on the amounts of the others.
void Start2Window::entryChanged(int k) {
    control<QLabel>("Sum")->clear();
    const CompositionUnit mode = unit();
    QLineEdit* field = control<QLineEdit>(entryFields[k]);
    // EnterComposition returns false when it does not take the number, hence the negation. The
    // flag belongs to this field alone, so typing a number that fits clears it and leaves the
    // other fields' flags as they were.
    tooLarge_[k] = !EnterComposition(mode, k, TextNumber(field->text()));
    // Every entry too large is named until it is changed, not only the one typed last.
    control<QLabel>("Sum")->setText(tooLargeMessage());
    // In molality mode water is not an entry: its field always shows the water molality.
    if (mode == CompositionUnit::Molality && k == 0) showWaterMolality();
    for (int i = 0; i < 5; ++i) {
        // The mass percentage decides for all three units: a component at zero or below shows
        // blank labels, not "0".
        const bool shown = EOS::EntryMassPercent[i] > 0;
        const ResultLabels& labels = resultLabels[i];
        control<QLabel>(labels.mass)->setText(shown ? NumberText(EOS::EntryMassPercent[i]) : QString());
        control<QLabel>(labels.as)->setText(shown ? NumberText(EOS::EntryMolePercent[i]) : QString());
        if (labels.mol) control<QLabel>(labels.mol)->setText(shown ? NumberText(EOS::EntryMolality[i]) : QString());
    }
    showPending();
}

// Blanks the labels directly, without reading the EOS arrays, so it works whether or not the
// composition has been cleared yet.
void Start2Window::clearResults() {
    for (const ResultLabels& labels : resultLabels) {
        control<QLabel>(labels.mass)->clear();
        control<QLabel>(labels.as)->clear();
        if (labels.mol) control<QLabel>(labels.mol)->clear();
    }
}

// Runs the checks in a fixed order and shows the first composition message found, together with
// the missing procedure if none is chosen, so that both can be put right in one go.
void Start2Window::continue1_Action() {
    // These three are reset on every press, even when the checks below refuse the composition.
    EOS::LastTemperature = 0;
    EOS::LastPressure = 0;
    EOS::LastVolume = 0;
    const CompositionUnit mode = unit();
    const double s = CompositionSum(mode);
    // An entry left out, then the sum the entries make, then their signs.
    QString message = tooLargeMessage();
    // The margin of 0.000001 on either side allows for rounding: a sum of 99.9999999 passes,
    // 99.999 does not. The sign test comes after it because a sum can be right with a negative
    // part: 110 and -10 make 100 and are stopped only there.
    if (message.isEmpty() && (s < 99.999999 || s > 100.000001))
        // A sum held at the largest double overflowed: it is no sum to show.
        message = QString::fromUtf8(CompositionSumMessage)
            + (std::abs(s) < std::numeric_limits<double>::max() ? " (sum " + ArgumentText(s) + " %)" : QString());
    else if (message.isEmpty() && CompositionHasNegative(mode))
        message = QString::fromUtf8(negativeMessage);
    // Points into the registry's static vector, so it stays valid to the end of the method. It
    // remains null when no procedure button is checked.
    const WindowOpener* chosen = nullptr;
    for (const WindowOpener& opener : CalculationWindowOpeners())
        if (control<QRadioButton>(opener.control)->isChecked()) chosen = &opener;
    if (!chosen) message += QString::fromUtf8(procedureMessage);
    control<QLabel>("Sum")->setText(message);
    // A refusal leaves the accepted composition as it was. Passing this line also means that
    // chosen is not null, since a null would have added procedureMessage.
    if (!message.isEmpty()) return;
    // Accepting comes before opening, so that the calculation window starts with the new
    // composition; the note is refreshed in between because the entries have now been taken.
    AcceptComposition(mode);
    showPending();
    OpenWindowOf(CalculationWindowOpeners(), chosen->control);
}

// Keeps the selected unit, so under molality the water field is filled again at once.
void Start2Window::Clear_Action() { clearEntries(unit()); }

// Resets the same three values as continue1_Action and leaves the entries, the results and the
// accepted composition alone.
void Start2Window::Event_Activate() {
    EOS::LastPressure = 0;
    EOS::LastTemperature = 0;
    EOS::LastVolume = 0;
}

// Creating the window runs the constructor and so clears the composition; a window that is already
// open is returned with its entries.
Start2Window* Start2WindowInstance() { return OpenInstance<Start2Window>(); }
