// The spinodal window and its analysis window with the export, driven through
// their widgets; the temperatures checked against a vanishing determinant.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "tests/gui/ReadOnlyFolder.h"
#include "windows/calc/SpinodalWindow.h"
#include "windows/start/Start2Window.h"

namespace {

// Drives the spinodal window and its analysis window through their entries and buttons, and
// compares the labels, table cells and exported lines with values computed directly from the EOS
// functions. The base fixture opens the spinodal window for H2O-CO2; the analysis fixture goes on
// from there with a volume of 30 cm³/mol, and the export fixture does the same inside a temporary
// folder. The windows share the global state of EOS (MoleFractions, LastVolume, LastTemperature,
// PrevMoleFractions), so the tests set it, activate the window to have it taken up, and check what
// a calculation leaves in it.
const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0};
const EOS::Composition H2ONaCl{0.9, 0, 0, 0.1, 0};
// The label "warning" is left out on purpose: a refused calculation empties these five but writes
// its message there.
const char* const ResultLabels[] = {"ResultT", "ResultP", "IterationResult", "DetResult", "warning1"};

// The independent yardstick of the tests: T in kelvin and V in cm³/mol, whatever units the window
// shows. Tests that work in °C add 273.15 before they call it.
double Determinant(const EOS::Composition& x, double T, double V) {
    EOS::Matrix Q = EOS::StabilityMatrix(x, T, V);
    return EOS::DeterminantLU(Q).value();
}

class SpinodalWindowTest : public WindowDriver<SpinodalWindow> {
public:
    // The composition is set before the window is opened, so its first display is already that of
    // H2O-CO2.
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = H2OCO2;
        open(SpinodalWindowInstance());
    }
    // Setting the global fractions does not reach the window by itself; the activation makes it
    // read them and renew its limit and fluid name.
    void fluid(const EOS::Composition& x) {
        EOS::MoleFractions = x;
        activate();
    }
    // The choice is clicked before the bounds are typed, because the click empties both entries,
    // which read "---" under the automatic choice. The bounds count in the temperature unit
    // selected at the time.
    void manual(const QString& lower, const QString& upper) {
        click("ChoiceMan");
        type("dataEntryLower", lower);
        type("dataEntryUpper", upper);
    }
    // The number is read in the selected unit, as cm³/mol or as g/cm³, so a unit has to be clicked
    // before this call.
    void calculate(const QString& volume) {
        type("dataEntryV", volume);
        click("calculate");
    }
    void expectNoResults() {
        for (const char* label : ResultLabels) EXPECT_EQ(text(label), "") << label;
    }
};

}  // namespace

TEST_F(SpinodalWindowTest, ANewWindow) {
    EXPECT_EQ(w->windowTitle(), "Spinodal");
    EXPECT_EQ(w->centralWidget()->size(), QSize(520, 725));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    for (const char* radio : {"cm3mol", "Kelvin", "ChoiceAuto"}) EXPECT_TRUE(IsSelected(w, radio)) << radio;
    for (const char* radio : {"kgm3", "Celsius", "ChoiceMan"}) EXPECT_FALSE(IsSelected(w, radio)) << radio;
    EXPECT_EQ(text("Celsius"), " ˚Celsius");
    EXPECT_EQ(text("DensityResult"), "corresponding density");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2");
    EXPECT_EQ(text("slopedet"), "slope  dDet(A)/dT =");
    expectNoResults();
    click("Celsius");  // the groups are independent
    EXPECT_TRUE(IsSelected(w, "cm3mol"));
    EXPECT_TRUE(IsSelected(w, "ChoiceAuto"));
}

TEST_F(SpinodalWindowTest, TheVolumeEntryShowsItsLimitAndItsConversion) {
    fluid(PureWater);
    const double Vmin = EOS::MinimumVolume(PureWater);
    EXPECT_NEAR(Vmin, 28.459 / 4, 1e-9);
    EXPECT_EQ(text("Label1"), "*minimum value = " + N(Vmin) + " cm³/mol");
    // 18.01528 g/mol is the molar mass of water, so this volume gives a density of exactly 1
    // g/cm³.
    type("dataEntryV", "18.01528");
    EXPECT_EQ(text("DensityResult"), "corresponding density = 1 g/cm³");
    EXPECT_EQ(EOS::LastVolume, 18.01528);
    // Planted so that the reset to 0 by the unit change, checked below, can be seen.
    EOS::LastTemperature = 600;
    click("kgm3");
    // The least volume becomes the greatest density: 18.01528 / 7.11475 is about 2.532 g/cm³.
    EXPECT_EQ(text("Label1"), "*maximum value = " + N(18.01528 / Vmin) + " g/cm³");
    EXPECT_EQ(text("MolarVolume"), "Density");
    EXPECT_EQ(text("Label2"), "g/cm³");
    EXPECT_EQ(text("dataEntryV"), "");
    EXPECT_EQ(text("DensityResult"), "corresponding molar volume");
    EXPECT_EQ(EOS::LastTemperature, 0);
    type("dataEntryV", "0.5");
    EXPECT_EQ(text("DensityResult"), "corresponding molar volume = " + N(18.01528 / 0.5) + " cm³/mol");
    // LastVolume holds the molar volume even when a density is typed: 0.5 g/cm³ is stored as
    // 36.03056 cm³/mol.
    EXPECT_EQ(EOS::LastVolume, 18.01528 / 0.5);
    type("dataEntryV", "abc");
    EXPECT_EQ(text("DensityResult"), "corresponding molar volume");
    EXPECT_EQ(EOS::LastVolume, 0);
    // With all fractions 0 there is no fluid, hence neither a limit nor a name to show.
    fluid({});
    EXPECT_EQ(text("Label1"), "");
    EXPECT_EQ(text("FluidComponent"), "Fluid  ");
}

// Pure water at 56 cm3/mol between 573.15 and 673.15 K.
TEST_F(SpinodalWindowTest, TheManualReferenceCase) {
    fluid(PureWater);
    manual("573.15", "673.15");
    calculate("56");
    const double T = TextNumber(text("ResultT"));
    EXPECT_NEAR(T, 647.62, 0.005);
    EXPECT_EQ(text("IterationResult"), "6");
    // A negative product means that the determinant changes sign within 0.01 K on either side of
    // the temperature shown, so it is a root and not just a small value.
    EXPECT_LT(Determinant(PureWater, T - 0.01, 56) * Determinant(PureWater, T + 0.01, 56), 0);
    EXPECT_EQ(text("ResultP"), N(EOS::PressureFromSets(PureWater, T, 56).value_or(0)));
    const double slope = TextNumber(text("DetResult"));
    // A central difference over 0.001 K to each side, hence the division by 0.002. The tolerance
    // is relative, so it scales with the size of the slope.
    EXPECT_NEAR(slope, (Determinant(PureWater, T + 0.001, 56) - Determinant(PureWater, T - 0.001, 56)) / 0.002,
                1e-9 * std::fabs(slope));
    // At this root the determinant falls with rising temperature. A root where it rises is marked
    // as irrelevant, as the next test shows.
    EXPECT_LT(slope, 0);
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("warning1"), "");
    // The unrounded text makes this exact comparison possible: the number read back from the label
    // equals the stored temperature in kelvin.
    EXPECT_EQ(EOS::LastTemperature, T);
    EXPECT_EQ(EOS::LastVolume, 56);
    EXPECT_EQ(EOS::PrevMoleFractions, PureWater);
    // In Celsius the bounds are read in °C and the result shown in °C.
    click("Celsius");
    // 300 to 400 °C is the same bracket as 573.15 to 673.15 K, so the search must reach the same
    // root, shown 273.15 lower.
    manual("300", "400");
    calculate("56");
    EXPECT_NEAR(TextNumber(text("ResultT")), T - 273.15, 1e-6);
}

TEST_F(SpinodalWindowTest, AManualRootWithARisingDeterminantIsMarked) {
    fluid(PureWater);
    // The lower bound of 300 K instead of 573.15 K leads the search to a different root from the
    // one at 647.62 K: here the determinant goes from negative to positive.
    manual("300", "673.15");
    calculate("56");
    ASSERT_FALSE(text("ResultT").isEmpty());
    const double T = TextNumber(text("ResultT"));
    EXPECT_LT(Determinant(PureWater, T - 0.01, 56), 0);
    EXPECT_GT(Determinant(PureWater, T + 0.01, 56), 0);
    EXPECT_TRUE(text("DetResult").endsWith(" (irrelevant solution)"));
}

TEST_F(SpinodalWindowTest, TheAutomaticSearchAndItsMessagesByComposition) {
    struct Case {
        EOS::Composition x;
        const char* V;
        QString warning;
        bool multiple;
    };
    const QString CO2Range =
        "warning: for CO2 the temperature limit is 573 to 1273 K (300 to 1000 °C), maximum pressure is 800 MPa";
    // The volumes differ from case to case, so the trace of V alone tells which one failed. The
    // last two columns are independent: a range warning goes to "warning", a second temperature to
    // "warning1".
    const Case cases[] = {
        {PureWater, "56", "", false},      // 647.6 K, inside the range
        {H2OCO2, "30", WaterCO2RangeText, false},  // 551 K, below 573 K
        {{0, 1, 0, 0, 0}, "94", CO2Range, false},
        {H2ONaCl, "60", BrineRangeText, true},  // 1282 K, above 1173 K, and a second temperature
        {{0.95, 0, 0, 0.05, 0}, "70", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.V);
        fluid(c.x);
        click("ChoiceAuto");
        calculate(c.V);
        const double V = TextNumber(c.V);
        // The same search called directly gives the expected texts. The checks of the
        // determinant's sign that follow do not depend on it, so an error within the search itself
        // would still show.
        const EOS::AutomaticSpinodalResult expected = EOS::AutomaticSpinodal(c.x, V);
        const double T = expected.Chosen.Root;
        ASSERT_GT(T, 0);
        // The chosen root must be one where the determinant falls: positive 0.001 K below it and
        // negative 0.001 K above it.
        EXPECT_GT(Determinant(c.x, T - 0.001, V), 0);
        EXPECT_LT(Determinant(c.x, T + 0.001, V), 0);
        EXPECT_EQ(text("ResultT"), N(T));
        EXPECT_EQ(text("IterationResult"), N(expected.Chosen.Iterations));
        EXPECT_EQ(text("DetResult"), N(expected.Chosen.Slope));
        EXPECT_EQ(text("ResultP"), N(EOS::PressureFromSets(c.x, T, V).value_or(0)));
        EXPECT_EQ(text("warning"), c.warning);
        EXPECT_EQ(text("warning1"), c.multiple ? "Warning: Multiple Solutions" : "");
        EXPECT_EQ(expected.Solutions >= 2, c.multiple);
    }
}

// An activation empties the message shown, whatever the composition; the results and the
// second message stay while the composition does.
TEST_F(SpinodalWindowTest, AnActivationEmptiesTheMessageAndKeepsTheResults) {
    fluid(H2ONaCl);
    calculate("60");  // above 1200 K, with a second temperature
    ASSERT_NE(text("warning"), "");
    const QString T = text("ResultT"), P = text("ResultP"), multiple = text("warning1");
    ASSERT_NE(T, "");
    // The fractions are still those of the calculation, so this activation may clear the message
    // but has no reason to drop the results.
    activate();
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("ResultT"), T);
    EXPECT_EQ(text("ResultP"), P);
    EXPECT_EQ(text("warning1"), multiple);
}

TEST_F(SpinodalWindowTest, EveryMessageAsTheEntriesDecide) {
    const QString missing = "error: input molar volume is missing";
    const QString bounds = "error: the bracketing temperatures must be above 0 K and differ";
    const QString belowMinimum = "error:  molar volume must exceed " + N(EOS::MinimumVolume(H2OCO2)) + " cm³/mol";
    struct Case {
        EOS::Composition x;
        bool density, celsius, manual;
        QString V;
        const char *lower, *upper;
        QString message;
    };
    // The minimum itself is refused, since the volume must exceed it, and for densities the
    // refused side is the high one: 5 g/cm³ is too small a volume. The bounds obey one rule in
    // both units: -273.15 °C is 0 K and fails just as "0" does in kelvin. The last case has a
    // valid volume but fractions that add up to 1.1.
    const Case cases[] = {
        {H2OCO2, false, false, false, "", "", "", missing},
        {H2OCO2, false, false, false, "abc", "", "", missing},
        {H2OCO2, false, false, false, "0", "", "", missing},
        {H2OCO2, false, false, false, "-5", "", "", missing},
        {H2OCO2, true, false, false, "", "", "", missing},
        {H2OCO2, true, false, false, "-1", "", "", missing},
        // At or below the minimum volume the model has no state.
        {H2OCO2, false, false, false, "3", "", "", belowMinimum},
        {H2OCO2, false, false, false, N(EOS::MinimumVolume(H2OCO2)), "", "", belowMinimum},
        {H2OCO2, true, false, false, "5", "", "", belowMinimum},
        {H2OCO2, false, false, true, "30", "", "", bounds},
        {H2OCO2, false, false, true, "30", "500", "500", bounds},
        {H2OCO2, false, true, true, "30", "300", "300", bounds},
        {H2OCO2, false, false, true, "30", "0", "600", bounds},
        {H2OCO2, false, true, true, "30", "-273.15", "300", bounds},
        {H2OCO2, false, false, true, "30", "600", "abc", bounds},
        {{0.5, 0.6, 0, 0, 0}, false, false, false, "30", "", "", "composition sum ≠ 100%, adjust fractions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " for " + c.V.toStdString() + " " + c.lower + " " + c.upper);
        // The cases share one window, so each sets the fluid, both units and the search anew. The
        // volume comes last, because a change of its unit would empty the entry.
        fluid(c.x);
        click(c.density ? "kgm3" : "cm3mol");
        click(c.celsius ? "Celsius" : "Kelvin");
        if (c.manual)
            manual(c.lower, c.upper);
        else
            click("ChoiceAuto");
        // A marker that a refused calculation must leave alone. It is set after the clicks because
        // a change of the volume unit resets the value to 0.
        EOS::LastTemperature = 7;
        calculate(c.V);
        EXPECT_EQ(text("warning"), c.message);
        expectNoResults();
        EXPECT_EQ(EOS::LastTemperature, 7);
        // LastVolume follows the volume entry, not the success of the calculation: 0 for a missing
        // or too small volume, but 30 where only the sum of the fractions is wrong. The cases with
        // wrong bounds are left unchecked here.
        if (c.message != bounds) {
            EXPECT_EQ(EOS::LastVolume, c.message == missing || c.message == belowMinimum ? 0 : 30);
        }
        EXPECT_EQ(EOS::PrevMoleFractions, c.x);
    }
}

TEST_F(SpinodalWindowTest, NoTemperatureFoundShowsTheLimitsOfTheModel) {
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        fluid({0, 0, 1, 0, 0});  // pure methane: its critical point lies below the model's range
        if (automatic)
            click("ChoiceAuto");
        else
            manual("300", "400");
        EOS::LastTemperature = 7;
        calculate("100");
        EXPECT_EQ(text("warning"), "exceeding mathematical limits of model");
        EXPECT_EQ(text("warning1"), "");
        // A search that ran and found nothing shows dashes, whereas entries refused before the
        // search leave these labels empty.
        for (const char* label : {"ResultT", "ResultP", "IterationResult", "DetResult"}) EXPECT_EQ(text(label), "---");
        // The volume of 100 was valid, yet a failed search resets LastVolume to 0, while
        // LastTemperature keeps the marker 7.
        EXPECT_EQ(EOS::LastVolume, 0);
        EXPECT_EQ(EOS::LastTemperature, 7);
    }
}

// Far out on the gas side the determinant underflows to 0 at every temperature: the manual
// search stops on its upper start, which is no spinodal temperature.
TEST_F(SpinodalWindowTest, AFlatZeroDeterminantGivesNoTemperature) {
    // Checks the premise first, at a temperature inside the bracket used below: without an exact 0
    // the test would not reach the case it is about.
    ASSERT_EQ(Determinant(H2OCO2, 650, 1e20), 0);
    manual("600", "700");
    calculate("1e20");
    EXPECT_EQ(text("warning"), "exceeding mathematical limits of model");
    for (const char* label : {"ResultT", "ResultP", "IterationResult", "DetResult"}) EXPECT_EQ(text(label), "---");
}

TEST_F(SpinodalWindowTest, TheTemperatureUnitConvertsTheWindowsOwnResult) {
    fluid(PureWater);
    calculate("56");
    const double T = TextNumber(text("ResultT"));
    const QString P = text("ResultP"), slope = text("DetResult");
    // The window has to convert the temperature it found itself. If it took the shared value
    // instead, the label would read 725.85.
    EOS::LastTemperature = 999;  // written by another window since
    click("Celsius");
    EXPECT_EQ(text("ResultT"), N(T - 273.15));
    for (const char* unit : {"Label5", "StaticText3", "StaticText4"}) EXPECT_EQ(text(unit), "°Celsius");
    EXPECT_EQ(text("ResultP"), P);
    EXPECT_EQ(text("DetResult"), slope);
    click("Kelvin");
    // Going to Celsius and back must restore the text exactly, with no rounding left over from the
    // two conversions.
    EXPECT_EQ(text("ResultT"), N(T));
    EXPECT_EQ(text("Label5"), "Kelvin");
    // Without a result of its own the window shows none.
    type("dataEntryV", "57");
    // Typing the new volume has emptied the result. The shared 650 K must not turn up as a result
    // of this window when the unit changes.
    EOS::LastTemperature = 650;
    click("Celsius");
    EXPECT_EQ(text("ResultT"), "");
}

TEST_F(SpinodalWindowTest, ChangesOfTheEntriesEmptyTheResults) {
    ExpectEveryChangeEmptiesTheResults("SpinodalWindow");
    open(SpinodalWindowInstance());  // the last window of the table, with its result
    // The click on the manual choice empties the bounds for typing and resets LastVolume; the
    // automatic choice fills both entries with dashes.
    click("ChoiceMan");
    EXPECT_EQ(text("dataEntryUpper"), "");
    EXPECT_EQ(EOS::LastVolume, 0);
    click("ChoiceAuto");
    EXPECT_EQ(text("dataEntryUpper"), "---");
    EXPECT_EQ(text("dataEntryLower"), "---");
}

TEST_F(SpinodalWindowTest, TheCompositionWindowOpensIt) {
    // The fixture's window is closed and its deletion carried out first, so that the one found
    // further down is the window opened from the composition window.
    w->close();
    FlushDeletes();
    Start2Window* composition = Start2WindowInstance();
    composition->show();
    Click(composition, "Mole");
    Enter(composition, "dataEntry1", "100");
    Click(composition, "Spinodal");
    Click(composition, "continue1");
    SpinodalWindow* s = OpenWindow<SpinodalWindow>();
    ASSERT_TRUE(s);
    Activate(s);
    EXPECT_EQ(TextOf(s, "FluidComponent"), "Fluid  H2O  (100 as %)");
    composition->close();
}

namespace {

// The volume is typed before the click on Analysis, since the spinodal window hands it over at
// that moment. The fixture's tests can therefore count on 30 cm³/mol and H2O-CO2 at the start.
class MathAnalSpinTest : public SpinodalWindowTest {
public:
    void SetUp() override {
        SpinodalWindowTest::SetUp();
        type("dataEntryV", "30");
        click("Analysis");
        a = OpenWindow<MathAnalSpin>();
        ASSERT_TRUE(a);
        Activate(a);
    }
    QString analysis(const char* name) const { return TextOf(a, name); }
    // The limits are in °C even though the spinodal window is left at Kelvin, so a row's
    // determinant belongs to its temperature plus 273.15.
    void tabulate(const QString& lower, const QString& upper) {
        Enter(a, "dataEntryLower", lower);
        Enter(a, "dataEntryUpper", upper);
        Click(a, "calculate");
    }
    QString cell(int row, int column) const { return Cell(List(a), row, column); }
    MathAnalSpin* a = nullptr;
};

// Runs in a folder of its own, as the working directory.
class MathAnalSpinExportTest : public MathAnalSpinTest {
public:
    // The working directory is changed before any window opens, so files written to the current
    // folder land in the temporary one.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        MathAnalSpinTest::SetUp();
    }
    void TearDown() override {
        MathAnalSpinTest::TearDown();
        // Leaves the temporary folder before its destructor removes it; Windows does not delete a
        // folder that is a process's current directory.
        QDir::setCurrent(previous);
    }
    // Removes the final newline before splitting, so a table of 101 rows gives 101 entries and not
    // an empty one more. A file that cannot be opened gives an empty list.
    static QStringList Lines(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QString all = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(all.endsWith('\n'));
        all.chop(1);
        return all.split('\n');
    }
    QString path(const char* name) const { return QDir(folder.path()).absoluteFilePath(name); }
    QTemporaryDir folder;
    QString previous;
};

}  // namespace

TEST_F(MathAnalSpinTest, TabulatesTheDeterminantAt101Temperatures) {
    EXPECT_EQ(a->windowTitle(), "Mathematical Analysis Spinodal");
    EXPECT_EQ(analysis("StaticTextVol"), "Molar Volume = 30 cm³/mol");
    EXPECT_EQ(analysis("FluidComponent"), "Fluid  H2O-CO2");
    tabulate("200", "600");
    EXPECT_EQ(analysis("warning"), "");
    ASSERT_EQ(List(a)->rowCount(), 101);
    EXPECT_EQ(List(a)->horizontalHeaderItem(0)->text(), "Temperature");
    EXPECT_EQ(List(a)->horizontalHeaderItem(1)->text(), "Determinant");
    // Starts one step before the lower limit, as the loop adds the step first. The step is (600 -
    // 200) / 100 = 4, so k = 0 gives 200 and k = 100 gives 600.
    double t = 200 - 4;
    for (int k = 0; k <= 100; ++k) {
        t += 4;
        ASSERT_EQ(cell(k, 0), N(t)) << k;
        ASSERT_EQ(cell(k, 1), N(Determinant(H2OCO2, t + 273.15, 30))) << k;
    }
    EXPECT_EQ(cell(100, 0), "600");
    EXPECT_EQ(EOS::PrevMoleFractions, H2OCO2);
    // The spinodal temperature, 278 °C, lies where the determinant changes sign.
    int changes = 0;
    // Adds 1 for two neighbouring rows whose determinants lie on different sides of 0.
    for (int k = 1; k <= 100; ++k) changes += (TextNumber(cell(k - 1, 1)) > 0) != (TextNumber(cell(k, 1)) > 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(MathAnalSpinTest, LimitsInReverseOrEqual) {
    // Reversed limits give a negative step, (300 - 500) / 100 = -2, and the table runs downwards:
    // 500, 498, down to 300. Equal limits give a step of 0 and 101 rows with the same values.
    tabulate("500", "300");
    ASSERT_EQ(List(a)->rowCount(), 101);
    EXPECT_EQ(cell(0, 0), "500");
    EXPECT_EQ(cell(1, 0), "498");
    EXPECT_EQ(cell(100, 0), "300");
    tabulate("400", "400");
    ASSERT_EQ(List(a)->rowCount(), 101);
    EXPECT_EQ(cell(100, 0), "400");
    EXPECT_EQ(cell(100, 1), cell(0, 1));
}

TEST_F(MathAnalSpinTest, MessagesAndAnEmptyTable) {
    struct Case {
        double volume;
        const char *lower, *upper;
        QString message;
    };
    // A limit has to be above 0 °C: "0" and "-5" get the same message as an empty or unreadable
    // entry. The last two cases have good limits and fail on the volume.
    const Case cases[] = {
        {30, "", "400", "boundaries are not defined"},
        {30, "0", "400", "boundaries are not defined"},
        {30, "300", "abc", "boundaries are not defined"},
        {30, "-5", "400", "boundaries are not defined"},
        {0, "300", "400", "the molar volume is not defined"},
        {5, "300", "400", "the molar volume must exceed " + N(EOS::MinimumVolume(H2OCO2)) + " cm³/mol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A full table is made first, so that the 0 rows at the end prove that a refused run also
        // removes the old table.
        ShowSpinodalAnalysis(30);
        tabulate("300", "400");
        ASSERT_EQ(List(a)->rowCount(), 101);
        ShowSpinodalAnalysis(c.volume);
        tabulate(c.lower, c.upper);
        EXPECT_EQ(analysis("warning"), c.message);
        EXPECT_EQ(List(a)->rowCount(), 0);
    }
    ShowSpinodalAnalysis(0);
    EXPECT_EQ(analysis("StaticTextVol"), "Molar Volume is not defined!");
}

TEST_F(MathAnalSpinTest, TheTableBelongsToItsVolumeLimitsAndFluid) {
    // Four ways to make a filled table out of date: either limit, the volume handed over, or the
    // fluid. After any of them the table must be empty without a message.
    const std::function<void(MathAnalSpinTest&)> changes[] = {
        [](auto& t) { Enter(t.a, "dataEntryLower", "301"); },
        [](auto& t) { Enter(t.a, "dataEntryUpper", "401"); },
        [](auto& t) {  // another volume handed over by the spinodal window
            t.type("dataEntryV", "31");
            t.click("Analysis");
        },
        [](auto& t) {
            EOS::MoleFractions = {0.8, 0.2, 0, 0, 0};
            Activate(t.a);
        },
    };
    for (const auto& change : changes) {
        EOS::MoleFractions = H2OCO2;
        ShowSpinodalAnalysis(30);
        Activate(a);
        // This run is refused for its empty limit and leaves no rows, so the 101 rows asserted
        // below come from the run after it.
        tabulate("", "400");
        tabulate("300", "400");
        ASSERT_EQ(List(a)->rowCount(), 101);
        change(*this);
        EXPECT_EQ(List(a)->rowCount(), 0);
        EXPECT_EQ(analysis("warning"), "");
    }
    // Another window's LastVolume is not this table's volume: it stays, with its label.
    EOS::MoleFractions = H2OCO2;
    ShowSpinodalAnalysis(30);
    Activate(a);
    tabulate("300", "400");
    EOS::LastVolume = 45;
    Activate(a);
    ASSERT_EQ(List(a)->rowCount(), 101);
    EXPECT_EQ(analysis("StaticTextVol"), "Molar Volume = 30 cm³/mol");
    // The first row still belongs to 30 cm³/mol and not to the 45 written to the shared value.
    EXPECT_EQ(cell(0, 1), N(Determinant(H2OCO2, 300 + 273.15, 30)));
}

TEST_F(MathAnalSpinTest, ASecondClickOrACloseDuringTheTableWaitsForItsEnd) {
    // A QPointer becomes null when its window is deleted, which makes the deletion at the end
    // testable.
    QPointer<MathAnalSpin> window(a);
    int yields = 0;
    // The hook is called while the table is being calculated, once per temperature, and so can act
    // as a user would in the middle of a run. A second run started by the click would raise the
    // count above 101, and a close that took effect at once would cut it short.
    EOS::SetYieldHook([&] {
        ++yields;
        if (yields == 10) Click(a, "calculate");
        if (yields == 20) a->close();
    });
    tabulate("300", "400");
    EXPECT_EQ(yields, 101);  // one run, not two
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    EOS::SetYieldHook({});
    // The close made during the run is carried out now that the table is finished.
    FlushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(MathAnalSpinExportTest, WritesTheTableShownAndReplacesTheOldFile) {
    tabulate("300", "400");
    Click(a, "Export");
    const QString file = path("Vm30.txt");
    EXPECT_EQ(analysis("warning"), "written to " + file);
    QStringList shown;
    for (int k = 0; k < 101; ++k) shown << cell(k, 0) + ", " + cell(k, 1);
    const QStringList first = Lines(file);
    ASSERT_EQ(first.size(), 101);
    EXPECT_EQ(first, shown);
    EXPECT_EQ(first[0], "300, " + N(Determinant(H2OCO2, 573.15, 30)));

    // The volume is the same, so the second table goes to the same file. 101 lines starting at 500
    // show that the file was replaced; appending would have given 202.
    tabulate("500", "300");
    Click(a, "Export");
    const QStringList second = Lines(file);
    ASSERT_EQ(second.size(), 101);
    EXPECT_EQ(second[0].section(", ", 0, 0), "500");
    EXPECT_EQ(second[100].section(", ", 0, 0), "300");

    // The file is named after the molar volume.
    type("dataEntryV", "25.5");
    click("Analysis");
    tabulate("300", "400");
    Click(a, "Export");
    EXPECT_EQ(Lines(path("Vm25.5.txt")).size(), 101);
}

TEST_F(MathAnalSpinExportTest, RefusesWithoutATableOfTheCurrentEntries) {
    struct Case {
        const char* what;
        std::function<void(MathAnalSpinExportTest&)> make;
        QString message;
    };
    const QString noTable = "no table of these limits to export: calculate it first";
    // The fluid is changed without an activation, so the window has had no occasion to empty its
    // table: the export itself must compare the composition. A volume of 0 has a message of its
    // own.
    const Case cases[] = {
        {"no table yet", [](auto&) {}, noTable},
        {"a limit edited", [](auto& t) { Enter(t.a, "dataEntryUpper", "450"); }, noTable},
        {"another fluid", [](auto&) { EOS::MoleFractions = {0.8, 0.2, 0, 0, 0}; }, noTable},
        {"no volume", [](auto&) { ShowSpinodalAnalysis(0); }, "the molar volume is not defined: nothing to export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = H2OCO2;
        ShowSpinodalAnalysis(30);
        Activate(a);
        // Empties both limits and thereby the table of the previous case; the case without a table
        // goes on from here.
        tabulate("", "");
        if (std::string(c.what) != "no table yet") tabulate("300", "400");
        c.make(*this);
        Click(a, "Export");
        EXPECT_EQ(analysis("warning"), c.message);
        // Neither the file of the usual volume nor one named after the volume 0 may appear after a
        // refusal.
        EXPECT_FALSE(QFile::exists(path("Vm30.txt")));
        EXPECT_FALSE(QFile::exists(path("Vm0.txt")));
    }
}

TEST_F(MathAnalSpinExportTest, AFailedWriteSaysSoAndKeepsTheOldFile) {
    tabulate("300", "400");
    Click(a, "Export");
    const QStringList old = Lines(path("Vm30.txt"));
    ASSERT_EQ(old.size(), 101);
    // The new limits make this table differ from the one in the file, so even a partly replaced
    // file would show in the comparison at the end.
    tabulate("350", "450");
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";
    Click(a, "Export");
    EXPECT_TRUE(analysis("warning").startsWith("not written: " + path("Vm30.txt") + ": "));
    EXPECT_EQ(Lines(path("Vm30.txt")), old);
}
