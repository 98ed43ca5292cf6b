// The activity window, driven through its widgets: its scrolling page, the molar volume of
// the mixture, and the activities against each standard state, checked against the
// identities they must satisfy and against the other fugacity road.
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/MathAnal.h"

namespace {

// The fractions follow the order of Names and add up to 1 (0.6 + 0.15 + 0.1 + 0.1 + 0.05). The sum
// matters: the message table below shows a composition adding up to 1.1 being refused before any
// search.
const EOS::Composition AllFive{0.6, 0.15, 0.1, 0.1, 0.05};
const EOS::Composition H2OCO2{0.8, 0.2, 0, 0, 0};
// The index is the component's place in EOS::Composition, so Names[i] labels the fraction x[i].
// The order must stay the same in both, since the tests use i for the fractions, the results and
// the expected table rows alike.
const char* const Names[] = {"H2O", "CO2", "CH4", "NaCl", "KCl"};
// The index is the number of the standard state: the tests cast it to EOS::StandardState for the
// direct calls and use it here to pick the button to click.
const char* const StandardChoices[] = {"StandardChoice0", "StandardChoice1", "StandardChoice2"};
// Compared as a whole string, degree sign included, with both "warning" (the volume's message) and
// "warning1" (the activities' message). The two scales agree by whole degrees: 573 - 273 = 300 and
// 1200 - 273 = 927.
const QString Range = "warning: temperature limit is 573 to 1200 K (300 to 927 °C), maximum pressure is 500 MPa";

// Drives one activity window by control name, the way a user would: a molar volume first, then the
// activities that build on it. The tests share the global EOS state with the window, so they set
// EOS::MoleFractions, activate the window to make it take the new composition, and then compare
// its texts and the globals with direct calls of the solvers.
class ActivityWindowDriver : public WindowDriver<ActivityWindow> {
public:
    // The composition has to be set before the window opens, because the opening test expects all
    // five components in the title line without any activation of its own.
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = AllFive;
        open(ActivityWindowInstance());
    }
    void molarVolume(const QString& T, const QString& P) {
        type("dataEntryT", T);
        type("dataEntryP", P);
        click("calculateVm");
    }
    // The standard state 0, 1 or 2 with its reference pressure, then the activities.
    void activities(int state, const QString& Pref = {}) {
        // The click comes before the typing because choosing a state rewrites the reference
        // pressure entry: state 0 fills in the mixture's pressure, states 1 and 2 empty it. Typing
        // afterwards keeps the chosen state, so the entry survives until "calculate".
        click(StandardChoices[state]);
        if (state > 0) type("dataEntryPref", Pref);
        click("calculate");
    }
    int rows() const { return list()->rowCount(); }
    bool anyStandardState() const {
        for (const char* choice : StandardChoices)
            if (selected(choice)) return true;
        return false;
    }
    QScrollBar* bar() const { return w->control<QScrollBar>("ScrollBar1"); }
    // The top of a control in the window's content area, as the page is scrolled.
    int shownTop(const char* name) const { return w->control(name)->mapTo(w->centralWidget(), QPoint(0, 0)).y(); }
    // Sizes the content area rather than the window: what the window has beyond its central widget
    // is kept and the wanted height added. A window 20 taller than its content thus becomes 420
    // high for a content of 400. The events are processed so that the bar and the page have
    // followed before the caller looks.
    void resizeContent(int height) {
        w->resize(w->width(), w->height() - w->centralWidget()->height() + height);
        QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(ActivityWindowDriver, OpensWithItsPageAndNoStandardState) {
    EXPECT_EQ(ActivityWindowInstance(), w);
    EXPECT_EQ(w->windowTitle(), "Activities");
    EXPECT_EQ(w->centralWidget()->size(), QSize(480, 600));
    EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
    // The difference of the two limits is tested because whatever the window adds around its
    // content cancels out. What remains is the content's range, from 400 up to the page's full
    // height of 925.
    EXPECT_EQ(w->maximumHeight() - w->minimumHeight(), 925 - 400);
    EXPECT_TRUE(selected("Kelvin"));
    EXPECT_TRUE(selected("ChoiceA"));
    EXPECT_FALSE(anyStandardState());
    for (const char* empty : {"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower", "dataEntryPref",
                              "ResultV", "warning", "warning1"})
        EXPECT_EQ(text(empty), "") << empty;
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2-CH4-NaCl-KCl");
    for (const char* unit : {"StaticText1", "StaticText2", "Label3"}) EXPECT_EQ(text(unit), "cm³/mol") << unit;
    EXPECT_EQ(text("Label2"), "Kelvin");
    QStringList headings;
    for (int c = 0; c < list()->columnCount(); ++c) headings << list()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"gas", "activity", "coefficient"}));
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(w->control("Rectangle1")->y(), 0);
    EXPECT_FALSE(bar()->hasTracking());  // the page follows the thumb when it is let go
    EXPECT_EQ(bar()->singleStep(), 1);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// At every height the scroll bar reaches the whole page, and the page's bottom edge meets the
// window's at the bar's maximum.
TEST_F(ActivityWindowDriver, TheScrollRangeFitsTheHeight) {
    // The heights run down, up to the full page and down again, so the range must be recomputed
    // both ways. At 400 the maximum is 525: the page then stands at -525, its bottom at -525 + 925
    // = 400, and the list at 755 - 525 = 230. At 925 the maximum is 0 and nothing moves.
    for (int height : {600, 400, 925, 500}) {
        SCOPED_TRACE(height);
        resizeContent(height);
        ASSERT_EQ(w->centralWidget()->height(), height);
        EXPECT_EQ(bar()->height(), height - 15);
        EXPECT_EQ(bar()->maximum(), 925 - height);
        bar()->setValue(bar()->maximum());
        EXPECT_EQ(w->control("Rectangle1")->y() + 925, height);
        EXPECT_EQ(shownTop("ListBox1"), 755 - bar()->maximum());  // the page carries its controls
        EXPECT_EQ(bar()->y(), 0);
        bar()->setValue(0);
        EXPECT_EQ(shownTop("calculate"), 685);
    }
    // Growing while scrolled to the end keeps the page's bottom at the window's.
    resizeContent(400);
    // At height 400 the bar stands at 525. Growing to 700 leaves a maximum of 925 - 700 = 225, so
    // the value must come down with it and the page move to -225; a page left at -525 would show
    // an empty strip of 300 below its bottom edge.
    bar()->setValue(bar()->maximum());
    resizeContent(700);
    EXPECT_EQ(bar()->value(), 225);
    EXPECT_EQ(w->control("Rectangle1")->y(), -225);
    resizeContent(1200);  // beyond the largest height: the whole page and no more
    EXPECT_EQ(w->centralWidget()->height(), 925);
    EXPECT_EQ(w->control("Rectangle1")->y(), 0);
}

TEST_F(ActivityWindowDriver, TheWheelAndTheKeyboardFocusScrollThePage) {
    // A turn over the page where no control takes it.
    QWidget* page = w->control("Rectangle1");
    // The event goes straight to the page, with the point given both in the page's own coordinates
    // and on the screen. An angle of -120 is one notch of an ordinary wheel towards the user,
    // which scrolls down.
    const QPointF at(450, 300);
    QWheelEvent down(at, page->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &down);
    EXPECT_GT(bar()->value(), 0);
    EXPECT_EQ(w->control("Rectangle1")->y(), -bar()->value());

    // A control below the shown part that gets the focus comes into view, whole.
    resizeContent(400);
    bar()->setValue(0);
    // Qt gives keyboard focus only within the active window, so without this the focus request
    // would be held back and the page would have no reason to scroll. The assertion on hasFocus
    // stops the test there instead of blaming the scrolling.
    QApplication::setActiveWindow(w);
    w->control("dataEntryPref")->setFocus();
    ASSERT_TRUE(w->control("dataEntryPref")->hasFocus());
    EXPECT_LE(shownTop("dataEntryPref") + 25, 400);
    EXPECT_GE(shownTop("dataEntryPref"), 0);
    // The way back: the page may now be scrolled down for the lower control, and an entry further
    // up must bring it back rather than stay above the top edge.
    w->control("dataEntryP")->setFocus();
    EXPECT_GE(shownTop("dataEntryP"), 0);
}

TEST_F(ActivityWindowDriver, TheMolarVolumeSolvesTheTypedState) {
    struct Case {
        const char* what;
        EOS::Composition x;
        bool celsius;
        QString T, P;
    };
    // At 573.15 K water boils at about 8.6 MPa, so 30 MPa lies on the liquid side and 5 MPa on the
    // vapour side of the same temperature. The Celsius cases check the conversion as well: 400 °C
    // must be solved as 673.15 K.
    const Case cases[] = {
        {"all five", AllFive, false, "673.15", "100"},
        {"H2O-CO2 in C", H2OCO2, true, "400", "100"},
        {"pure water, liquid side", PureWater, false, "573.15", "30"},
        {"pure water, vapour side", PureWater, false, "573.15", "5"},
        {"CO2 at 300 C", {0, 1, 0, 0, 0}, true, "300", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = c.x;
        activate();
        // The unit is chosen before the temperature is typed, since a change of unit empties the
        // temperature entry.
        click(c.celsius ? "Celsius" : "Kelvin");
        molarVolume(c.T, c.P);
        const double T = TextNumber(c.T) + (c.celsius ? 273.15 : 0), P = TextNumber(c.P);
        const double V = EOS::MolarVolumeAtTP(c.x, T, P, EOS::VolumeBracketing::Automatic).V;
        ASSERT_GT(V, 0);
        EXPECT_EQ(text("ResultV"), N(V));
        // Checks the volume by a second road, putting it back into the pressure equation. A
        // pressure that could not be computed counts as 0 and so misses the typed one by the whole
        // of P.
        EXPECT_LE(std::abs(EOS::PressureFromSets(c.x, T, V).value_or(0) - P), EOS::VolumeResidualTolerance(P));
        EXPECT_EQ(text("DensityResult"), "corresponding density: " + N(EOS::MixtureDensity(c.x, V)) + " g/cm³");
        EXPECT_EQ(text("warning"), "");
        EXPECT_EQ(EOS::LastTemperature, T);
        EXPECT_EQ(EOS::LastPressure, P);
        EXPECT_EQ(EOS::PrevMoleFractions, c.x);
    }
    // Typed limits around the root find it.
    EOS::MoleFractions = AllFive;
    activate();
    click("Kelvin");
    const double V = EOS::MolarVolumeAtTP(AllFive, 673.15, 100, EOS::VolumeBracketing::Automatic).V;
    // The manual mode comes before the limits because switching to it empties both limit entries.
    // The limits 0.97 V and 1.02 V enclose the root off their middle, which is 0.995 V.
    click("ChoiceM");
    type("dataEntryLower", N(0.97 * V));
    type("dataEntryUpper", N(1.02 * V));
    molarVolume("673.15", "100");
    EXPECT_NEAR(TextNumber(text("ResultV")), V, 1e-9 * V);
    // The limits are still those around the root at 100 MPa. At 600 MPa the root has moved out of
    // them, yet a volume is reported, with two messages on separate lines: the range warning for
    // the pressure and the note naming the bracket.
    molarVolume("673.15", "600");
    EXPECT_EQ(text("warning"), Range + "\nnote: this root lies outside the bracket " + N(0.97 * V) + " to " +
                                   N(1.02 * V) + " cm³/mol");
}

TEST_F(ActivityWindowDriver, MolarVolumeMessagesAsATable) {
    const QString temperature = "Error: put a valid number for temperature";
    const QString water = "Error: temperature must exceed 273.16 Kelvin";
    const QString hot = "Error: temperature must exceed 300 °C";
    struct Case {
        EOS::Composition x;
        bool celsius, manual;
        QString T, P, lower, upper, message;
    };
    // The limits are exclusive: 273.16 K itself is refused for pure water, and 573.14 K for
    // everything else, even with 1 % CO2. A zero depends on the unit: 0 K is no temperature, 0 °C
    // is one but too cold. A typed temperature is judged before the pressure, so 250 K with no
    // pressure gives the temperature's message.
    const Case cases[] = {
        // An entry that is no temperature keeps its own message; the model's limits are those of a
        // typed temperature.
        {PureWater, false, false, "", "100", "", "", "Error: put a valid number for temperature"},
        {PureWater, false, false, "673.15", "", "", "", "Error: put a valid number for pressure"},
        {PureWater, false, false, "673.15", "-1", "", "", "Error: put a valid number for pressure"},
        {PureWater, false, false, "", "", "", "", "Error: put a valid number for temperature and pressure"},
        {PureWater, false, false, "250", "", "", "", water},
        {AllFive, false, false, "", "", "", "", "Error: put a valid number for temperature and pressure"},
        {AllFive, false, false, "0", "100", "", "", "Error: put a valid number for temperature"},
        {AllFive, true, false, "0", "100", "", "", hot},
        {PureWater, false, false, "273.16", "100", "", "", water},
        {PureWater, true, false, "0.01", "100", "", "", water},
        {AllFive, false, false, "573.14", "100", "", "", hot},
        {{0, 1, 0, 0, 0}, false, false, "573.14", "100", "", "", hot},
        {{0, 0, 1, 0, 0}, false, false, "573.14", "100", "", "", hot},
        {{0.99, 0.01, 0, 0, 0}, false, false, "573.14", "100", "", "", hot},
        {AllFive, false, true, "673.15", "100", "", "", "Error: define lower and upper V"},
        {AllFive, false, true, "673.15", "100", "---", "---", "Error: define lower and upper V"},
        {AllFive, false, true, "673.15", "100", "-30", "50", "Error: define lower and upper V"},
        {PureWater, false, true, "573.15", "10", "1", "2", "Change bracketing limits"},
        {AllFive, false, false, "673.15", "1e308", "", "", "Error: no molar volume found; manual limits may find one"},
        {{0.8, 0.3, 0, 0, 0}, false, false, "673.15", "100", "", "", "composition sum ≠ 100%, adjust fractions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.message + " for T " + c.T + ", P " + c.P).toStdString());
        EOS::MoleFractions = c.x;
        activate();
        click(c.celsius ? "Celsius" : "Kelvin");
        click(c.manual ? "ChoiceM" : "ChoiceA");
        type("dataEntryLower", c.lower);
        type("dataEntryUpper", c.upper);
        type("dataEntryT", c.T);
        type("dataEntryP", c.P);
        // Set after the typing, because typing itself records the last values. With -1 in place, a
        // number other than -1 afterwards can only have come from the click on "calculateVm".
        EOS::LastTemperature = EOS::LastPressure = -1;
        click("calculateVm");
        EXPECT_EQ(text("warning"), c.message);
        EXPECT_EQ(text("ResultV"), "");
        EXPECT_EQ(text("DensityResult"), "");
        // Entries that passed their tests are recorded for the analysis, the others not.
        const bool searched = c.message.startsWith("Change") || c.message.startsWith("Error: define") ||
                              c.message.startsWith("Error: no molar volume");
        // The bracket limits are examined only after temperature and pressure have been recorded,
        // which is why "Error: define" counts among the searched cases. A wrong composition sum or
        // a refused temperature or pressure leaves the -1 untouched.
        EXPECT_EQ(EOS::LastTemperature == -1, !searched);
    }
}

// Against each standard state, the activities of the window's own molar volume, and the
// identities: state 1 at P_ref = P is state 0; state 2 at P_ref = P gives phi_i x_i, with
// phi_i from the fugacities by component; one component against itself has activity 1.
TEST_F(ActivityWindowDriver, ActivitiesAgainstEachStandardState) {
    struct Case {
        const char* what;
        EOS::Composition x;
        QString T, P;
    };
    const Case cases[] = {
        {"all five", AllFive, "673.15", "100"},
        {"H2O-CO2", H2OCO2, "873.15", "50"},
        {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, "673.15", "30"},
        {"CO2", {0, 1, 0, 0, 0}, "673.15", "100"},
        {"pure water", PureWater, "573.15", "30"},
        {"NaCl", {0, 0, 0, 1, 0}, "1000", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = c.x;
        activate();
        molarVolume(c.T, c.P);
        const double T = TextNumber(c.T), P = TextNumber(c.P), V = TextNumber(text("ResultV"));
        ASSERT_GT(V, 0);
        // One list per state, holding activity and coefficient in turn for the components present,
        // so component number k of those has its activity at 2k and its coefficient at 2k + 1.
        QStringList cells[3];
        for (int state = 0; state < 3; ++state) {
            activities(state, c.P);
            EXPECT_EQ(text("warning1"), "") << state;
            // The direct call gets the volume read back from ResultV, and its results are compared
            // exactly. The text of a volume therefore has to carry enough digits to give the same
            // results as the window's own calculation.
            const EOS::ActivityResult r = EOS::Activities(c.x, T, P, V, static_cast<EOS::StandardState>(state), P);
            EXPECT_EQ(EOS::ActivityValues, r.Activities);
            int row = 0;
            for (int i = 0; i < EOS::NumComponents; ++i) {
                // Absent components have no row, so the row runs separately from i: for H2O-NaCl,
                // NaCl is component 3 but stands in row 1. The row count after the loop makes sure
                // that no further rows were added.
                if (!(c.x[i] > 0)) continue;
                ASSERT_LT(row, rows());
                EXPECT_EQ(cell(row, 0), Names[i]);
                EXPECT_EQ(cell(row, 1), N(r.Activities[i]));
                EXPECT_EQ(cell(row, 2), N(r.Coefficients[i]));
                cells[state] << cell(row, 1) << cell(row, 2);
                ++row;
            }
            EXPECT_EQ(rows(), row);
        }
        EXPECT_EQ(cells[1], cells[0]);
        const EOS::Vector5 phi = EOS::FugacitiesFromArrayForms(c.x, T, P, V, true).Coefficients;
        // Here k counts the components present, as the row did above. For H2O-NaCl, NaCl has k = 1
        // and its cells are 2 and 3. Both tolerances are one part in 1e12 of the expected value,
        // as phiX / x is phi again.
        for (int i = 0, k = 0; i < EOS::NumComponents; ++i) {
            if (!(c.x[i] > 0)) continue;
            const double phiX = phi[i] * c.x[i];
            EXPECT_NEAR(TextNumber(cells[2][2 * k]), phiX, 1e-12 * phiX) << i;
            EXPECT_NEAR(TextNumber(cells[2][2 * k + 1]), phi[i], 1e-12 * phiX / c.x[i]) << i;
            ++k;
        }
        if (cells[0].size() == 2) {
            EXPECT_EQ(cells[0], QStringList({"1", "1"}));
        }
    }
}

TEST_F(ActivityWindowDriver, ActivityMessagesAsATable) {
    struct Case {
        const char* what;
        EOS::Composition x;
        QString T, P, lower, upper;  // a manual bracket where the limits are given
        int state;                   // -1: none chosen
        QString Pref, message;
        QStringList notFound;        // components listed without numbers
    };
    // The case without a standard state stands first, on a window just opened where none is
    // chosen; all later ones click one. The last three tell when the range warning appears: for
    // the mixture's own pressure, and for the reference pressure in state 1, where 600 MPa is a
    // state the model has to compute, but not in state 2.
    const Case cases[] = {
        {"no standard state", AllFive, "673.15", "100", "", "", -1, "", "select standard state conditions", {}},
        {"no molar volume", AllFive, "673.15", "1e308", "", "", 0, "",
         "put a number for pressure, temperature, and molar volume", {}},
        {"no reference pressure", AllFive, "673.15", "100", "", "", 1, "", "put a number for the reference pressure", {}},
        {"a reference pressure of 0", AllFive, "673.15", "100", "", "", 2, "0",
         "put a number for the reference pressure", {}},
        {"letters", AllFive, "673.15", "100", "", "", 2, "abc", "put a number for the reference pressure", {}},
        // At 2e5 MPa the fugacity of pure KCl leaves the double range.
        {"no KCl at 2e5 MPa", AllFive, "673.15", "100", "", "", 1, "2e5", "no standard state found for KCl", {"KCl"}},
        {"no standard state at all", AllFive, "673.15", "100", "", "", 1, "1e8",
         "no standard state found for H2O, CO2, CH4, NaCl, KCl", {"H2O", "CO2", "CH4", "NaCl", "KCl"}},
        {"the mixture's fugacities beyond the double range", PureWater, "673.15", "1e6", "", "", 0, "",
         "no fugacities of the mixture: the state lies outside the model", {}},
        {"above 500 MPa", AllFive, "673.15", "600", "", "", 2, "1", Range, {}},
        {"a reference pressure above 500 MPa", AllFive, "673.15", "100", "", "", 1, "600", Range, {}},
        {"the ideal gas at 600 MPa is no state of the model", AllFive, "673.15", "100", "", "", 2, "600", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = c.x;
        activate();
        click(c.lower.isEmpty() ? "ChoiceA" : "ChoiceM");
        type("dataEntryLower", c.lower);
        type("dataEntryUpper", c.upper);
        molarVolume(c.T, c.P);
        if (c.state >= 0) {
            click(StandardChoices[c.state]);
            type("dataEntryPref", c.Pref);
        }
        click("calculate");
        EXPECT_EQ(text("warning1"), c.message);
        QStringList listed, without;
        for (int row = 0; row < rows(); ++row) {
            listed << cell(row, 0);
            if (cell(row, 1) == "not found" && cell(row, 2) == "not found") without << cell(row, 0);
        }
        EXPECT_EQ(without, c.notFound);
        // The table is filled when there is no message, when the message is only the range
        // warning, or when some components lack a standard state. Any other message takes the
        // table's place and leaves 0 rows. The cases that do list all use five components, hence
        // the fixed 5.
        const bool lists = c.message.isEmpty() || c.message == Range || !c.notFound.isEmpty();
        EXPECT_EQ(listed.size(), lists ? 5 : 0);
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (c.notFound.contains(Names[i])) {
                // A component shown as "not found" must hold 0 in the shared results, not a value
                // left by the calculation before.
                EXPECT_EQ(EOS::ActivityValues[i], 0) << i;
            }
        }
    }
}

// From a window that shows both stages (a molar volume with the range warning, activities
// with a message), what each handler empties, and what becomes of the standard state.
TEST_F(ActivityWindowDriver, WhatEachHandlerEmpties) {
    // What a change makes stale: the activities rest on the molar volume, so whatever empties the
    // volume empties them too, while a new reference pressure or standard state leaves the volume
    // standing.
    enum Sets { Neither, ActivitiesOnly, Both };
    struct Case {
        const char* what;
        std::function<void(ActivityWindowDriver&)> act;
        Sets emptied;
        bool deselects;
    };
    const Case cases[] = {
        {"typing a pressure", [](auto& d) { d.type("dataEntryP", "601"); }, Both, true},
        {"typing a temperature", [](auto& d) { d.type("dataEntryT", "674"); }, Both, true},
        {"typing a reference pressure", [](auto& d) { d.type("dataEntryPref", "2e-6"); }, ActivitiesOnly, false},
        {"standard state 0", [](auto& d) { d.click("StandardChoice0"); }, ActivitiesOnly, false},
        {"standard state 2", [](auto& d) { d.click("StandardChoice2"); }, ActivitiesOnly, false},
        {"Celsius", [](auto& d) { d.click("Celsius"); }, Both, false},
        {"manual bracket", [](auto& d) { d.click("ChoiceM"); }, Both, false},
        {"upper limit", [](auto& d) { d.type("dataEntryUpper", "20"); }, Both, false},
        {"lower limit", [](auto& d) { d.type("dataEntryLower", "20"); }, Both, false},
        {"clear all", [](auto& d) { d.click("Clear"); }, Both, true},
        {"a new composition", [](auto& d) {
             // Setting the global alone changes nothing on screen; the window compares
             // compositions when it is activated. The next case activates it with an unchanged
             // composition and must lose nothing.
             EOS::MoleFractions = H2OCO2;
             d.activate();
         }, Both, false},
        {"the same composition", [](auto& d) { d.activate(); }, Neither, false},
        {"the analysis", [](auto& d) { d.click("Analysis"); }, Neither, false},
        {"standard state 1 again", [](auto& d) { d.click("StandardChoice1"); }, Neither, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round restores composition, unit and bracket mode, as the case before may have
        // changed them. Then 600 MPa brings up the range warning and 2e5 MPa the KCl message, so
        // both message fields hold text and their emptying can be seen.
        EOS::MoleFractions = AllFive;
        activate();
        click("Kelvin");
        click("ChoiceA");
        molarVolume("673.15", "600");
        activities(1, "2e5");
        ASSERT_EQ(text("warning"), Range);
        ASSERT_EQ(text("warning1"), "no standard state found for KCl");
        ASSERT_EQ(rows(), 5);
        const QString V = text("ResultV"), density = text("DensityResult");
        c.act(*this);
        const bool volumeEmptied = c.emptied == Both, activitiesEmptied = c.emptied != Neither;
        EXPECT_EQ(text("ResultV"), volumeEmptied ? QString() : V);
        EXPECT_EQ(text("DensityResult"), volumeEmptied ? QString() : density);
        EXPECT_EQ(text("warning"), volumeEmptied ? QString() : Range);
        EXPECT_EQ(text("warning1"), activitiesEmptied ? QString() : "no standard state found for KCl");
        EXPECT_EQ(rows(), activitiesEmptied ? 0 : 5);
        // This asks only whether some state is chosen, so a click that moves from state 1 to state
        // 0 or 2 counts as keeping one.
        EXPECT_EQ(anyStandardState(), !c.deselects);
        if (c.deselects) {
            EXPECT_EQ(text("dataEntryPref"), "");
        }
    }
}

TEST_F(ActivityWindowDriver, EntriesStandardStatesAndTheLastValues) {
    // Each edit is recorded at once, without a range check: 25 K is far below the model's limits
    // and is still taken as typed. Only "calculateVm" judges it.
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 25);
    click("Celsius");
    EXPECT_EQ(text("Label2"), "°Celsius");
    EXPECT_EQ(text("dataEntryT"), "");
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 298.15);
    type("dataEntryT", "");
    EXPECT_EQ(EOS::LastTemperature, 0);  // no temperature, never 0 °C
    type("dataEntryP", "30.5");
    EXPECT_EQ(EOS::LastPressure, 30.5);

    // The standard state at the mixture's pressure shows the window's own pressure entry,
    // whatever another window left as the last pressure.
    EOS::LastPressure = 7;
    click("StandardChoice0");
    EXPECT_EQ(text("dataEntryPref"), "30.5");
    click("StandardChoice2");
    EXPECT_EQ(text("dataEntryPref"), "");
    // Puts something into the entry so that its emptying by the next choice can be told from an
    // entry that was empty already.
    type("dataEntryPref", "0.1");
    click("StandardChoice1");
    EXPECT_EQ(text("dataEntryPref"), "");
    EOS::MoleFractions = H2OCO2;
    activate();  // a new composition: the last values are 0, the entries stay
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_TRUE(selected("StandardChoice1"));
    // The last pressure is 0 by now, so the 30.5 can only come from the window's own entry.
    click("StandardChoice0");
    EXPECT_EQ(text("dataEntryPref"), "30.5");
    type("dataEntryP", "");
    click("StandardChoice0");
    EXPECT_EQ(text("dataEntryPref"), "");

    // "clear all": the automatic bracket, no standard state, the unit as it was.
    click("ChoiceM");
    EXPECT_EQ(text("dataEntryUpper"), "");
    type("dataEntryT", "400");
    type("dataEntryP", "50");
    click("StandardChoice2");
    click("Clear");
    for (const char* field : {"dataEntryP", "dataEntryT", "dataEntryPref"}) EXPECT_EQ(text(field), "") << field;
    EXPECT_EQ(text("dataEntryUpper"), "---");
    EXPECT_EQ(text("dataEntryLower"), "---");
    EXPECT_TRUE(selected("ChoiceA"));
    EXPECT_FALSE(anyStandardState());
    EXPECT_TRUE(selected("Celsius"));
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    // A standard state can be chosen again after none was.
    click("StandardChoice1");
    EXPECT_TRUE(selected("StandardChoice1"));
    click("StandardChoice2");
    // In Qt, radio buttons that exclude each other cannot all be switched off without lifting the
    // exclusion for a moment. If it were not restored after "clear all", state 1 would stay chosen
    // beside state 2 here.
    EXPECT_FALSE(selected("StandardChoice1"));
}

TEST_F(ActivityWindowDriver, TheAnalysisTakesTheEntries) {
    click("Celsius");
    type("dataEntryT", "400");
    type("dataEntryP", "30");
    // Typing has already recorded both values, so they are wiped to show that the click on
    // "Analysis" hands over the entries by itself, with the temperature in Kelvin.
    EOS::LastTemperature = EOS::LastPressure = 0;
    click("Analysis");
    EXPECT_EQ(EOS::LastTemperature, 400 + 273.15);
    EXPECT_EQ(EOS::LastPressure, 30);
    MathAnal* analysis = OpenWindow<MathAnal>();
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->control<QLabel>("StaticTextPres")->text(), "Pressure = 30 MPa (300 bar)");
}

TEST_F(ActivityWindowDriver, TheCompositionWindowOpensItOnce) {
    // The fixture's own window has to be gone, deferred deletion included, or OpenWindow would
    // find it instead of the one the composition window opens. From here on w is null, so the test
    // works through the free functions and its own pointer a.
    w->close();
    FlushDeletes();
    Start2Window* fluid = CompositionWindowFor("Activities", {"80", "20", "", "", ""});
    Click(fluid, "continue1");
    ActivityWindow* a = OpenWindow<ActivityWindow>();
    ASSERT_TRUE(a);
    Activate(a);
    EXPECT_EQ(TextOf(a, "FluidComponent"), "Fluid  H2O-CO2  (80, 20 as %)");
    Enter(a, "dataEntryP", "100");
    // A second "continue1" must lead to the same window with its entries intact; the 100 typed
    // above would be lost if a new one were opened.
    Click(fluid, "continue1");
    EXPECT_EQ(OpenWindow<ActivityWindow>(), a);
    EXPECT_EQ(TextOf(a, "dataEntryP"), "100");
    fluid->close();
}

TEST_F(ActivityWindowDriver, ClickingAndClosingDuringTheSearchesWaitForTheirEnd) {
    molarVolume("673.15", "100");
    click("StandardChoice0");
    int yields = 0;
    // The hook is called from inside the running calculation, which makes its clicks arrive as a
    // user's would during a long search. It acts at the third yield only, so the clicks happen
    // once and the search still has yields to come.
    EOS::SetYieldHook([&] {
        if (++yields != 3) return;
        click("calculateVm");  // no second run inside the first
        click("Clear");
        w->close();
    });
    click("calculate");
    // Removed before the test ends, since the hook refers to the local counter and to this window.
    EOS::SetYieldHook({});
    EXPECT_GT(yields, 3);
    // The window outlives the close request because the handler that is still running uses it. The
    // five rows and the chosen state show that "Clear" had no effect during the run, while the
    // close itself is only put off: once the pending deletions run, the window is gone.
    ASSERT_TRUE(w);
    EXPECT_EQ(rows(), 5);
    EXPECT_TRUE(selected("StandardChoice0"));
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}
