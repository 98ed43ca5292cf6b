/*
 * Drives the window in which a fluid is entered and checks what each step leaves behind in the
 * labels and in the global arrays of EOS. Typing converts the amounts at once into mass %, mole %
 * and molality, held in EntryMassPercent, EntryMolePercent and EntryMolality. The mole fractions
 * the calculations use change later, when "next" has accepted the sum, the signs, the sizes and
 * the procedure. Because these arrays outlive a window, each test begins with a reset of the
 * program state and a fresh window, and ends by closing and destroying the main windows. Expected
 * numbers stand in tables of cases that one loop runs through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/EOS.h"
#include "tests/gui/AppTestInput.h"
#include "windows/start/CompositionConversion.h"
#include "windows/calc/PressureWindow.h"
#include "windows/start/Start2Window.h"
#include "windows/start/WindowOpeners.h"

namespace {

// SumMessage adds the sum in brackets; this bare form is what "next" shows in
// ASumBeyondTheLargestDoubleIsANumber.
const QString sumMessage = QString::fromUtf8("composition sum \u2260 100%, adjust fractions!");
// The message with the sum the entries make.
QString SumMessage(const QString& sum) { return sumMessage + " (sum " + sum + " %)"; }
// The leading space separates it from a sum message it may follow, as in "... (sum 90 %) select a
// calculation procedure"; it stays when the text stands alone.
const QString procedureMessage = " select a calculation procedure";
const QString negativeMessage = "negative amount in the composition, adjust fractions!";
// The message naming an entry too large to be taken.
QString TooLargeMessage(const char* component) {
    return QString(component) + ": number too large, cannot be taken, adjust fractions!";
}

// Helpers count entries from 0 in the order of EOS::Composition: H2O, CO2, CH4, NaCl, KCl. So
// enter(3, "10") types 10 for NaCl.
class Composition : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the window is made: the arrays are global, and tests such as
        // ShowsTheNumbersInFull expect MoleFractions to be zero at their start.
        InitialiseProgramState();
        window = Start2WindowInstance();
        window->show();
    }
    // The calculation windows that "next" opened go too, so that no later test finds them.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w)) w->close();
        // Closing only schedules the destruction, and no event loop runs between tests to carry it
        // out, so the pending deletes are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The object names count from 1: entry(0) is "dataEntry1", the water field.
    QLineEdit* entry(int k) const { return window->control<QLineEdit>(("dataEntry" + std::to_string(k + 1)).c_str()); }
    // One edit that replaces the whole text, as a paste over a selection.
    void enter(int k, const QString& text) const {
        // With everything selected, the insert replaces the old text in a single change, so "90"
        // is never converted as "9" on the way. An empty text deletes the selection, which is how
        // the tables empty an entry.
        entry(k)->selectAll();
        entry(k)->insert(text);
    }
    QString text(const char* label) const { return window->control<QLabel>(label)->text(); }
    double number(const char* label) const { return TextNumber(text(label)); }
    void choose(const char* radio) const { window->control<QRadioButton>(radio)->click(); }
    bool selected(const char* radio) const { return window->control<QRadioButton>(radio)->isChecked(); }
    void next() const { window->control<QPushButton>("continue1")->click(); }
    // The mole fractions the entries make, which "next" hands on once it has accepted them.
    static EOS::Composition typedFractions() {
        // EntryMolePercent is in percent, a Composition in fractions of 1: 96.689 becomes 0.96689.
        EOS::Composition x;
        for (int i = 0; i < 5; ++i) x[i] = EOS::EntryMolePercent[i] / 100;
        return x;
    }
    // Becomes null by itself when the window is destroyed, so a test that closes the window can
    // assert that it is gone and then store the next one here.
    QPointer<Start2Window> window;
};

}  // namespace

TEST_F(Composition, OpensEmptyInMassUnitWithNoProcedure) {
    EXPECT_EQ(window->windowTitle(), "Fluid");
    // 500 pixels high for twelve calculations, 30 more for each further one.
    const int calculations = static_cast<int>(CalculationWindowOpeners().size());
    // The max keeps the height at 500 for a registry of twelve or fewer; fourteen calculations
    // would give 500 + 30 * 2 = 560.
    EXPECT_EQ(window->centralWidget()->size(), QSize(700, 500 + 30 * std::max(0, calculations - 12)));
    EXPECT_TRUE(selected("Mass"));
    EXPECT_EQ(text("StaticText1"), "mass %");
    EXPECT_EQ(window->StaticText2(0)->text(), "mass %");
    EXPECT_EQ(window->StaticText2(1)->text(), "as %");
    for (const WindowOpener& opener : CalculationWindowOpeners()) EXPECT_FALSE(selected(opener.control)) << opener.control;
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(entry(k)->text().isEmpty());
    EXPECT_TRUE(text("Sum").isEmpty());
    EXPECT_FALSE(window->findChild<QLabel*>("molH2O"));  // water has no molality cell
    EXPECT_EQ(window->control<QLabel>("Sum")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(Composition, ConvertsEveryEntryIntoTheOtherUnits) {
    struct Entry {
        int k;
        const char* text;
    };
    struct Shown {
        const char* label;
        double value;  // to the three decimals given; NaN: the label is empty
    };
    // NaN marks a label expected to be empty, because 0 is a value a label can really show, as
    // molCO2 does for CO2 without water.
    const double empty = std::numeric_limits<double>::quiet_NaN();
    // The first row worked through: 90 g of water are about 5.00 mol and 10 g of NaCl about 0.171
    // mol, so NaCl makes up 0.171 / 5.167 = 3.31 % of the amount. In 0.09 kg of water it has a
    // molality of 0.171 / 0.09 = 1.90. For 1 mol NaCl per kg of water the share is 1 / (55.508 +
    // 1) = 1.770 %.
    const struct {
        const char* name;
        const char* unit;
        std::vector<Entry> entries;
        std::vector<Shown> shown;
        EOS::Composition moleFractions;
    } cases[] = {
        {"mass H2O-NaCl", "Mass", {{0, "90"}, {3, "10"}},
         {{"massH2O", 90}, {"asH2O", 96.689}, {"asNaCl", 3.311}, {"molNaCl", 1.901}, {"massCO2", empty}, {"molKCl", empty}},
         {0.96689, 0, 0, 0.03311, 0}},
        {"mass H2O-KCl", "Mass", {{0, "90"}, {4, "10"}}, {{"asH2O", 97.386}, {"asKCl", 2.614}, {"molKCl", 1.490}},
         {0.97386, 0, 0, 0, 0.02614}},
        {"mass CO2 without water", "Mass", {{1, "100"}}, {{"asCO2", 100}, {"molCO2", 0}, {"massH2O", empty}}, {0, 1, 0, 0, 0}},
        {"mole H2O-CO2", "Mole", {{0, "50"}, {1, "50"}},
         {{"massH2O", 29.045}, {"massCO2", 70.955}, {"molCO2", 55.508}}, {0.5, 0.5, 0, 0, 0}},
        {"molality NaCl", "Molality", {{3, "1"}},
         {{"massH2O", 94.477}, {"massNaCl", 5.523}, {"asH2O", 98.230}, {"asNaCl", 1.770}, {"molNaCl", 1}},
         {0.98230, 0, 0, 0.01770, 0}},
        {"molality KCl emptied", "Molality", {{4, "1"}, {4, ""}}, {{"massH2O", 100}, {"asH2O", 100}, {"massKCl", empty}},
         {1, 0, 0, 0, 0}},
        // The only entry emptied: nothing to divide by, the as % of before stay in the arrays.
        {"mass emptied", "Mass", {{2, "100"}, {2, ""}}, {{"massCH4", empty}, {"asCH4", empty}}, {0, 0, 1, 0, 0}},
        {"mole emptied", "Mole", {{2, "100"}, {2, ""}}, {{"massCH4", 100}, {"asCH4", 0}, {"molCH4", 0}}, {0, 0, 0, 0, 0}},
        // Negative water: its labels are empty, the molalities keep the values of before.
        {"negative water", "Mass", {{0, "90"}, {3, "10"}, {0, "-5"}},
         {{"massH2O", empty}, {"asH2O", empty}, {"massNaCl", 10}, {"molNaCl", 1.901}}, {0.96689, 0, 0, 0.03311, 0}},
        {"letters and huge numbers read 0", "Mass", {{0, "abc"}, {1, "1e999"}, {3, "100"}},
         {{"massNaCl", 100}, {"massH2O", empty}, {"massCO2", empty}}, {0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows expect values kept from an earlier entry of the same row, so whatever the row
        // before left must be cleared first.
        window->control<QPushButton>("Clear")->click();
        // Clear keeps the unit, so the row's unit is chosen only where it differs from the one the
        // last row used.
        if (!selected(c.unit)) choose(c.unit);
        const EOS::Composition accepted = {0.5, 0.5, 0, 0, 0};
        // A composition no row types in, so that a conversion writing to MoleFractions would show
        // up below.
        EOS::MoleFractions = accepted;
        // The entries are typed in the order given, and one index may come twice: {2, "100"}, {2,
        // ""} fills the CH4 field and then empties it.
        for (const Entry& e : c.entries) enter(e.k, e.text);
        for (const Shown& s : c.shown) {
            // NaN equals nothing, itself included, so the marker has to be asked for with isnan.
            if (std::isnan(s.value))
                EXPECT_TRUE(text(s.label).isEmpty()) << s.label << " shows " << text(s.label).toStdString();
            else
                EXPECT_NEAR(number(s.label), s.value, 5e-4) << s.label;
        }
        // The fractions are written to five decimals, so the tolerance of 5e-5 is wider than their
        // rounding.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(typedFractions()[i], c.moleFractions[i], 5e-5) << i;
        // Typing changes no composition a calculation window takes: only "next" does.
        EXPECT_EQ(EOS::MoleFractions, accepted);
        // The previous composition must stay at zero too, as no row presses "next".
        for (double p : EOS::PrevMoleFractions) EXPECT_EQ(p, 0);
    }
}

// A number too large for the conversion is left out of the recalculated composition, and named
// as the entry that cannot be taken until it changes; "next" refuses it. No label and no array
// ever holds an infinity or a NaN.
TEST_F(Composition, HugeNumbersAreNamedAndNotTaken) {
    const struct {
        const char* name;
        const char* unit;
        std::vector<std::pair<int, const char*>> entries;  // the last one is too large
        EOS::Composition moleFractions;
        const char* named;  // the component whose entry is too large
    } cases[] = {
        {"mass", "Mass", {{0, "100"}, {1, "1e308"}}, {1, 0, 0, 0, 0}, "CO2"},
        {"mass water", "Mass", {{3, "10"}, {0, "1.7e308"}}, {0, 0, 0, 1, 0}, "H2O"},
        {"mole", "Mole", {{0, "100"}, {4, "1e307"}}, {1, 0, 0, 0, 0}, "KCl"},
        {"molality", "Molality", {{3, "1"}, {2, "1e307"}}, {0.98230, 0, 0, 0.01770, 0}, "CH4"},
        // Even 0 would overflow beside these amounts of opposite sign: the entry is left out.
        {"opposite signs", "Mass", {{1, "-1e308"}, {0, "4e307"}, {1, "5"}}, {0, 0, 0, 0, 0}, "CO2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->control<QPushButton>("Clear")->click();
        if (!selected(c.unit)) choose(c.unit);
        // Inside this loop text is the string of the pair and hides the fixture's text(); after
        // the loop the name means the function again.
        for (const auto& [k, text] : c.entries) enter(k, text);
        EXPECT_EQ(text("Sum"), TooLargeMessage(c.named));
        // The three arrays are checked directly as well, since a value that is not finite could
        // sit in one of them without any label showing it.
        for (const auto* amounts : {&EOS::EntryMassPercent, &EOS::EntryMolePercent, &EOS::EntryMolality})
            for (double v : *amounts) EXPECT_TRUE(std::isfinite(v));
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(typedFractions()[i], c.moleFractions[i], 5e-5) << i;
        // Goes through every label of the window, not just those of the components, so that the
        // message line is covered too.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            EXPECT_FALSE(label->text().contains("inf")) << label->objectName().toStdString();
            EXPECT_FALSE(label->text().contains("nan")) << label->objectName().toStdString();
        }
    }

    // Typed digit by digit: the message lasts while the number is too large.
    window->control<QPushButton>("Clear")->click();
    choose("Mass");
    enter(0, "100");
    entry(1)->setFocus();
    // Type sends the text to the field key by key. 1e30 is still accepted; the "8" typed next
    // extends the same text to 1e308, which is not.
    Type(entry(1), "1e30");
    // A sum far from 100 brings no message while typing; it is judged when "next" is pressed.
    EXPECT_EQ(text("Sum"), "");
    Type(entry(1), "8");
    EXPECT_EQ(text("Sum"), TooLargeMessage("CO2"));
    // The refused entry counts as 0, not as the 1e30 accepted before it. Water is then the only
    // component, so its fraction is exactly 1.
    EXPECT_EQ(EOS::EntryMassPercent[1], 0);
    EXPECT_EQ(typedFractions()[0], 1);
    // Another entry typed: the one too large is still named, and "next" does not take it.
    enter(3, "0");
    EXPECT_EQ(text("Sum"), TooLargeMessage("CO2"));
    choose("Pressures");
    // Emptied first, so that the comparison after next() shows whether a composition was handed
    // on.
    EOS::MoleFractions = {};
    next();
    EXPECT_EQ(text("Sum"), TooLargeMessage("CO2"));
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});
    entry(1)->setFocus();
    // Moves the cursor to the end without selecting, so that Backspace removes only the last digit
    // and 1e308 becomes 1e30 again.
    entry(1)->end(false);
    PressKey(entry(1), Qt::Key_Backspace);
    EXPECT_EQ(text("Sum"), "");
    EXPECT_EQ(EOS::EntryMassPercent[1], 1e30);
}

TEST_F(Composition, ShowsTheNumbersInFull) {
    enter(0, "90");
    enter(3, "10");
    // The label must equal the full text of the stored double, where the conversion table compares
    // to three decimals only.
    EXPECT_EQ(text("asNaCl"), NumberText(EOS::EntryMolePercent[3]));
    EXPECT_DOUBLE_EQ(EOS::EntryMolality[0], WaterMolality);
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});  // typing accepts no composition
    choose("Pressures");
    next();
    // Compared exactly: "next" hands on the very percentage of the entry array divided by 100, not
    // a number read back from a label.
    EXPECT_EQ(EOS::MoleFractions[3], EOS::EntryMolePercent[3] / 100);
    // "next" has opened the pressure window for the chosen procedure; it is closed here.
    if (PressureWindow* pressures = OpenWindow<PressureWindow>()) pressures->close();
}

TEST_F(Composition, WaterIsNoEntryInMolality) {
    choose("Molality");
    // The amount of water in 1 kg, in mol. It is the fixed reference of the molalities, which is
    // why the field refuses to be edited.
    EXPECT_EQ(entry(0)->text(), "55.508435061791985");
    EXPECT_EQ(entry(0)->cursorPosition(), 0);  // longer than the field: its start is what shows
    Type(entry(0), "7");  // typed into the field: replaced at once
    EXPECT_EQ(entry(0)->text(), "55.508435061791985");
    EXPECT_EQ(entry(0)->cursorPosition(), 0);
    // The key press does run the conversion, although the field's text is put back. With no salt
    // or gas entered, the fluid is pure water, hence the 100 mass % below.
    EXPECT_EQ(EOS::EntryMolality[0], WaterMolality);
    EXPECT_EQ(number("massH2O"), 100);
    enter(4, "2");  // another entry leaves the water field alone
    EXPECT_EQ(entry(0)->text(), "55.508435061791985");
}

TEST_F(Composition, UnitChangeStartsAfresh) {
    enter(0, "90");
    enter(3, "10");
    choose("Mass");  // already selected: not a choice, nothing happens
    EXPECT_EQ(entry(0)->text(), "90");
    // Planted by hand: nothing so far has put a text there, and the check below could not
    // otherwise tell a cleared label from one never used.
    window->control<QLabel>("Sum")->setText("old message");
    const EOS::Composition before = EOS::MoleFractions;
    choose("Mole");
    EXPECT_EQ(text("StaticText1"), "as %");
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(entry(k)->text().isEmpty());
    for (const char* label : {"massH2O", "asH2O", "massNaCl", "asNaCl", "molNaCl"}) EXPECT_TRUE(text(label).isEmpty());
    EXPECT_TRUE(text("Sum").isEmpty());
    // Empty fields are not enough: amounts left in the arrays would enter the next conversion and
    // the sum that "next" checks.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EOS::EntryMassPercent[i], 0);
        EXPECT_EQ(EOS::EntryMolePercent[i], 0);
        EXPECT_EQ(EOS::EntryMolality[i], 0);
    }
    EXPECT_EQ(EOS::MoleFractions, before);

    choose("Molality");
    EXPECT_EQ(text("StaticText1"), "mole / kg H2O");
    EXPECT_EQ(entry(0)->text(), "55.508435061791985");
    EXPECT_EQ(EOS::EntryMolality[0], 0);  // the prefill runs no conversion
    EXPECT_TRUE(text("massH2O").isEmpty());
}

TEST_F(Composition, ClearAllKeepsUnitAndProcedure) {
    choose("Molality");
    choose("Spinodal");
    enter(3, "2");
    next();
    window->control<QLabel>("Sum")->setText("old message");
    window->control<QPushButton>("Clear")->click();
    EXPECT_EQ(entry(0)->text(), "55.508435061791985");
    // Starts at 1 because the water field is filled again with its fixed molality instead of being
    // emptied.
    for (int k = 1; k < 5; ++k) EXPECT_TRUE(entry(k)->text().isEmpty());
    for (const char* label : {"massH2O", "asH2O", "massNaCl", "asNaCl", "molNaCl", "Sum"}) EXPECT_TRUE(text(label).isEmpty());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EOS::EntryMassPercent[i], 0);
        EXPECT_EQ(EOS::EntryMolePercent[i], 0);
        // Holds for water as well: its field shows 55.508..., but the array stays at 0 until an
        // edit runs a conversion.
        EXPECT_EQ(EOS::EntryMolality[i], 0);
    }
    EXPECT_TRUE(selected("Molality"));
    EXPECT_TRUE(selected("Spinodal"));
}

TEST_F(Composition, NextChecksTheSumBounds) {
    // Chosen in advance, so that the request for a procedure is not added to the messages compared
    // below. The unit changes in the loop leave this choice alone.
    choose("Pressures");
    // The bounds lie 1e-6 on either side of 100 and belong to the accepted range: 99.999999
    // passes, while 99.9999989, short by 1.1e-6, does not. An empty field counts as 0.
    const struct {
        const char* water;
        bool passes;
    } cases[] = {{"99.999999", true}, {"99.9999989", false}, {"100.000001", true}, {"100.0000011", false}, {"", false}};
    // Mole comes first because the window opens in Mass: this way both choices are real changes
    // and start from empty entries.
    for (const char* unit : {"Mole", "Mass"}) {
        choose(unit);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(unit) + " " + c.water);
            enter(0, c.water);
            // Water at 0.25 is a mark that no case produces: it survives a refusal, and an
            // accepted composition replaces it.
            EOS::MoleFractions = {0.25, 0.25, 0.25, 0.25, 0};
            window->control<QLabel>("Sum")->setText("old message");
            next();
            // The message quotes the sum just as it was typed, water being the only entry; for the
            // empty text it says 0.
            EXPECT_EQ(text("Sum"), c.passes ? QString() : SumMessage(*c.water ? c.water : "0"));
            EXPECT_EQ(EOS::MoleFractions[0], c.passes ? EOS::EntryMolePercent[0] / 100 : 0.25);
        }
    }
}

// Two amounts of the largest negative double add up past it: the sum is still a number, far
// from 100 %, and "next" says so.
TEST_F(Composition, ASumBeyondTheLargestDoubleIsANumber) {
    choose("Pressures");
    for (const char* unit : {"Mass", "Mole"}) {
        SCOPED_TRACE(unit);
        window->control<QPushButton>("Clear")->click();
        if (!selected(unit)) choose(unit);
        // Added plainly, the two would give about -3.6e308, beyond the range of a double, and so
        // minus infinity. CompositionSum must return something finite and negative instead.
        enter(1, "-1.7976931348623157e308");
        enter(2, "-1.7976931348623157e308");
        const double sum = CompositionSum(QString(unit) == "Mass" ? CompositionUnit::Mass : CompositionUnit::Mole);
        EXPECT_TRUE(std::isfinite(sum)) << sum;
        EXPECT_LT(sum, 0);
        next();
        // The amounts are negative as well, but the message is the one about the sum, and here it
        // carries no number.
        EXPECT_EQ(text("Sum"), sumMessage);
    }
}

// The red message lies beside "next", never over it, and inside the window.
TEST_F(Composition, TheMessageLeavesTheNextButtonClear) {
    QWidget* next = window->control<QPushButton>("continue1");
    QLabel* sum = window->control<QLabel>("Sum");
    // Both rectangles are mapped into the window's coordinates, since each widget's own position
    // is relative to its parent and the two could not be compared directly.
    const QRect button(next->mapTo(window, QPoint(0, 0)), next->size());
    const QRect label(sum->mapTo(window, QPoint(0, 0)), sum->size());
    EXPECT_FALSE(button.intersects(label));
    EXPECT_TRUE(window->rect().contains(label));
    EXPECT_TRUE(window->rect().contains(button));
}

TEST_F(Composition, NextNamesWhatIsMissing) {
    next();  // nothing entered, no procedure
    // Both faults are reported together, the sum first.
    EXPECT_EQ(text("Sum"), SumMessage("0") + procedureMessage);
    enter(0, "100");
    next();
    EXPECT_EQ(text("Sum"), procedureMessage);
    next();  // shown once, not appended again
    EXPECT_EQ(text("Sum"), procedureMessage);
    // With a procedure chosen, only the sum remains to be named, and the earlier request must
    // vanish from the message.
    enter(0, "50");
    choose("Fugacities");
    next();
    EXPECT_EQ(text("Sum"), SumMessage("50"));
}

TEST_F(Composition, NextRefusesNegativeAmounts) {
    choose("Pressures");
    // 110 and -10 add up to exactly 100, so the sum passes and only the check of the signs can
    // refuse this composition.
    enter(0, "110");
    enter(3, "-10");
    EOS::MoleFractions = {};
    next();
    EXPECT_EQ(text("Sum"), negativeMessage);
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});

    // The change of unit also drops the 110 and -10, so the negative KCl typed next is the only
    // fault.
    choose("Molality");  // here the sum is always 100
    enter(4, "-20");
    EOS::MoleFractions = {};
    next();
    EXPECT_EQ(text("Sum"), negativeMessage);
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});
}

TEST_F(Composition, NextPassesForEveryProcedureAndZeroesTheLastValues) {
    // The program's twelve calculations, each with its button in the procedure group, top down.
    const struct {
        const char* control;
        const char* caption;
        const char* title;
    } twelve[] = {
        {"Pressures", " Pressures", "Pressures"},
        {"MolarVolumes", " Molar Volumes", "Molar Volumes"},
        {"Temperatures", " Temperatures", "Temperatures"},
        {"Isochores", " Isochores", "Isochore"},
        {"Fugacities", " Fugacities", "Fugacities"},
        {"Activities", " Activities", "Activities"},
        {"Spinodal", " Spinodal", "Spinodal"},
        {"CriticalPoint", " Critical Point", "Critical Point"},
        {"Homogenisation", " Homogenization conditions", "Bubble-point and Dew-point curve: Homogenization conditions"},
        {"LiquidVapour", " Liquid-Vapour equilibria", "Liquid-Vapour Equilibrium"},
        {"QtzSolubility", " Quartz Solubility", "Quartz Solubility"},
        {"Thermodynamics", " Helmholtz Energy", "Thermodynamics"},
    };
    const std::vector<WindowOpener>& registry = CalculationWindowOpeners();
    // An assertion that ends the test, because the loop below indexes the registry up to the
    // length of this table.
    ASSERT_GE(registry.size(), std::size(twelve));
    for (std::size_t i = 0; i < std::size(twelve); ++i) {
        EXPECT_STREQ(registry[i].control, twelve[i].control);
        EXPECT_STREQ(registry[i].caption, twelve[i].caption);
    }
    // Every calculation of the registry has its button, in the registry's order, 30 pixels apart.
    auto* group = window->control<QGroupBox>("GroupBox3");
    // -1 means that no button has been seen yet, so the first one has no distance to check.
    int top = -1;
    for (const WindowOpener& calculation : registry) {
        SCOPED_TRACE(calculation.control);
        auto* button = window->control<QRadioButton>(calculation.control);
        EXPECT_EQ(button->parentWidget(), group);
        EXPECT_EQ(button->text(), QString::fromUtf8(calculation.caption));
        const int y = button->mapTo(window->centralWidget(), QPoint(0, 0)).y();
        if (top >= 0) {
            EXPECT_EQ(y, top + 30);
        }
        top = y;
    }
    enter(0, "90");
    enter(4, "10");
    // Taken once before the loop: "next" leaves the entries as they are, so each procedure must
    // hand on this same composition.
    const EOS::Composition expected = {EOS::EntryMolePercent[0] / 100, 0, 0, 0, EOS::EntryMolePercent[4] / 100};
    for (std::size_t i = 0; i < registry.size(); ++i) {
        const char* procedure = registry[i].control;
        SCOPED_TRACE(procedure);
        choose(procedure);
        EOS::MoleFractions = {};
        // Set to 1 before each procedure, so that the zeros found afterwards must come from this
        // press of "next".
        EOS::LastTemperature = EOS::LastPressure = EOS::LastVolume = 1;
        next();
        EXPECT_TRUE(text("Sum").isEmpty());
        EXPECT_EQ(EOS::MoleFractions, expected);
        EXPECT_EQ(EOS::LastTemperature + EOS::LastPressure + EOS::LastVolume, 0);
        int checked = 0;
        // Adds 1 for each selected button; a total of 1 shows that choosing a procedure released
        // the one before.
        for (const WindowOpener& other : registry) checked += selected(other.control);
        EXPECT_EQ(checked, 1);
        // Opens the window through the same registry entry as the button, so that control, caption
        // and window title are checked as belonging together.
        QWidget* opened = registry[i].open();
        EXPECT_TRUE(opened->isVisible());
        if (i < std::size(twelve)) {
            EXPECT_EQ(opened->windowTitle(), QString::fromUtf8(twelve[i].title));
        }
    }
    EXPECT_TRUE(selected("Mass"));  // the procedure group leaves the unit alone
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Composition, ActivationZeroesTheLastValues) {
    EOS::LastTemperature = EOS::LastPressure = EOS::LastVolume = 5;
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, so the values can be checked at once and the
    // test does not depend on the desktop really activating the window.
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(EOS::LastTemperature + EOS::LastPressure + EOS::LastVolume, 0);
}

TEST_F(Composition, ReturnPressesNextNeverClearAll) {
    enter(0, "90");
    PressKey(entry(0), Qt::Key_Return);
    // The message proves that "next" ran; the 90 still in the field and in the array proves that
    // "Clear" did not.
    EXPECT_EQ(text("Sum"), SumMessage("90") + procedureMessage);
    EXPECT_EQ(entry(0)->text(), "90");
    EXPECT_EQ(EOS::EntryMassPercent[0], 90);
}

TEST_F(Composition, ReopenedWindowStartsFromZero) {
    choose("Mole");
    enter(0, "100");
    choose("Pressures");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The old window must really be gone, otherwise the checks below could pass or fail on
    // leftovers of its state.
    ASSERT_TRUE(window.isNull());
    window = Start2WindowInstance();
    EXPECT_TRUE(selected("Mass"));
    EXPECT_TRUE(entry(0)->text().isEmpty());
    choose("Pressures");
    next();
    // The 100 typed into the closed window must not count: the amounts are global, so the new
    // window has to start them at zero, not just show empty fields.
    EXPECT_EQ(text("Sum"), SumMessage("0"));
}

TEST_F(Composition, PasteRunsTheConversion) {
    // A widget has the keyboard focus only in the active window, and the paste has to reach the
    // focused field.
    QApplication::setActiveWindow(window);
    entry(0)->setFocus();
    QApplication::clipboard()->setText("100");
    auto* edit = window->findChild<QMenu*>("EditMenu");
    // The menu is never opened on screen, so its signal is emitted by hand to run whatever is
    // connected to its opening before the action is triggered.
    emit edit->aboutToShow();
    window->findChild<QAction*>("EditPaste")->trigger();
    EXPECT_EQ(entry(0)->text(), "100");
    EXPECT_EQ(EOS::EntryMassPercent[0], 100);
    EXPECT_EQ(number("asH2O"), 100);
}

TEST_F(Composition, PicturesLoadOnceForTwoCanvasesAndMissingOnesAreAskedAgain) {
    // The window from SetUp was made in another working directory; it has to go before one can be
    // built among the pictures written below.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    for (const char* name : {"H2O_z.jpg", "CO2_z.jpg", "CH4_z.jpg", "KCl_z.jpg"}) ASSERT_TRUE(image.save(name, "JPG"));
    // Looks the label up through window at each call, so it also serves the second window created
    // further down.
    const auto canvas = [&](const char* name) { return window->control<QLabel>(name)->pixmap(); };
    window = Start2WindowInstance();
    EXPECT_FALSE(canvas("Canvas1").isNull());
    // Equal cache keys mean that both labels share one pixmap, not two copies read from the same
    // file.
    EXPECT_EQ(canvas("Canvas1").cacheKey(), canvas("Canvas6").cacheKey());
    EXPECT_EQ(canvas("Canvas5").cacheKey(), canvas("Canvas10").cacheKey());
    EXPECT_TRUE(canvas("Canvas4").isNull());  // NaCl_z.jpg is missing
    EXPECT_TRUE(canvas("Canvas9").isNull());

    ASSERT_TRUE(image.save("NaCl_z.jpg", "JPG"));
    // With the file gone, a picture on Canvas1 of the next window can only come from what was kept
    // in memory. The NaCl picture, missing before, must now be found, so a failed load may not be
    // remembered as final.
    QFile::remove("H2O_z.jpg");  // loaded already: not read again
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = Start2WindowInstance();
    EXPECT_FALSE(canvas("Canvas4").isNull());
    EXPECT_FALSE(canvas("Canvas1").isNull());
    // The temporary directory is deleted when dir goes out of scope, so the process has to leave
    // it first, and later tests get their working directory back.
    QDir::setCurrent(previous);
}
