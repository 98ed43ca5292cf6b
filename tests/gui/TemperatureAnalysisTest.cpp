#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"

#include <cmath>

#include "windows/calc/TemperatureWindow.h"

namespace {

class TemperatureAnalysisTest : public WindowDriver<MathAnalT> {
public:
    // The temperature window hands its pressure and volume over.
    void openFrom(const QString& P, const QString& V) {
        Temperature = Open<TemperatureWindow>();
        Enter(Temperature, "dataEntryP", P);
        Enter(Temperature, "dataEntryV", V);
        Click(Temperature, "Analysis");
        w = OpenWindow<MathAnalT>();
        EXPECT_TRUE(w);
        if (w) activate();
    }
    void tabulate(const QString& lower, const QString& upper) {
        type("dataEntryLower1", lower);
        type("dataEntryUpper1", upper);
        click("calculate");
    }
    // The table as the window must make it: 1001 temperatures, accumulated in K; where the
    // model has no pressure, the row says so. Returns the number of such rows.
    int expectTable(double lower, double upper, double P, double V) {
        EXPECT_EQ(list()->rowCount(), 1001);
        const double step = (upper - lower) / 1000;
        double T = lower - step + 273.15;
        int outside = 0;
        for (int k = 0; k <= 1000; ++k) {
            T += step;
            const double p = EOS::PressureFromSets(WaterMethane, T, V).value_or(0);
            outside += p == 0;
            EXPECT_EQ(cell(k, 0), ArgumentText(T, 273.15)) << k;
            EXPECT_EQ(cell(k, 1), p == 0 ? QString("outside the model") : N(p - P)) << k;
        }
        return outside;
    }

    TemperatureWindow* Temperature = nullptr;
};

TEST_F(TemperatureAnalysisTest, OpensWithTheHandedOverPressureAndVolume) {
    openFrom("100", "40");
    ASSERT_TRUE(w);
    EXPECT_EQ(MathAnalTInstance(), w);
    EXPECT_EQ(w->windowTitle(), "Mathematical Analysis Temperature");
    EXPECT_EQ(w->centralWidget()->size(), QSize(370, 600));
    EXPECT_EQ(text("StaticTextPres"), "Pressure = 100 MPa");
    EXPECT_EQ(text("StaticTextVol"), "Molar Volume = 40 cm³/mol");
    EXPECT_EQ(list()->horizontalHeaderItem(0)->text(), "Temperature");
    EXPECT_EQ(list()->horizontalHeaderItem(1)->text(), "Zero-function (MPa)");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CH4");

    // A density is handed over as its molar volume.
    Click(Temperature, "kgm3");
    Enter(Temperature, "dataEntryV", "1");
    Click(Temperature, "Analysis");
    EXPECT_EQ(text("StaticTextVol"), "Molar Volume = " + N(EOS::MixtureDensity(WaterMethane, 1)) + " cm³/mol");
}

TEST_F(TemperatureAnalysisTest, TabulatesTheZeroFunction) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    openFrom(N(P), "40");
    tabulate("300", "500");
    expectTable(300, 500, P, 40);
    EXPECT_EQ(EOS::PrevMoleFractions, WaterMethane);

    // Falling temperatures when the limits are swapped; a limit of 0 °C is a limit.
    tabulate("100", "0");
    expectTable(100, 0, P, 40);
    tabulate("0", "0");
    ASSERT_EQ(list()->rowCount(), 1001);
    EXPECT_EQ(cell(1000, 0), "0");
    // 273.15 K is outside the model: its pressure 0 is a failure value, not P(calc.) = 0.
    EXPECT_EQ(cell(1000, 1), "outside the model");
}

// At and below 273.15 K the model has no pressure: those rows say so, the others keep their values.
TEST_F(TemperatureAnalysisTest, RowsOutsideTheModelSaySo) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    openFrom(N(P), "40");
    tabulate("-100", "100");
    EXPECT_EQ(text("warning"), "");
    const int outside = expectTable(-100, 100, P, 40);
    EXPECT_GE(outside, 500);
    EXPECT_LE(outside, 501);
    EXPECT_EQ(cell(0, 1), "outside the model");
    EXPECT_NE(cell(1000, 1), "outside the model");
    for (int k = 0; k <= 1000; ++k) EXPECT_NE(cell(k, 1), N(-P)) << k;
}

// The other windows may overwrite the shared last values; the table keeps to
// the pressure and volume this window was given.
TEST_F(TemperatureAnalysisTest, UsesItsOwnPressureAndVolume) {
    openFrom("100", "40");
    Activate(Temperature);  // zeroes LastPressure and LastVolume
    EOS::LastVolume = 0.9;  // as the pressure window stores a typed density
    activate();
    EXPECT_EQ(text("StaticTextPres"), "Pressure = 100 MPa");
    tabulate("300", "500");
    expectTable(300, 500, 100, 40);
}

TEST_F(TemperatureAnalysisTest, EveryMessageAsATable) {
    struct Case {
        QString P, V, lower, upper, warning;
    } cases[] = {
        {"100", "40", "-273.15", "500", "temperatures are below 0 Kelvin"},
        {"100", "40", "300", "-273.15", "temperatures are below 0 Kelvin"},
        {"", "40", "-300", "500", "temperatures are below 0 Kelvin"},
        {"", "40", "300", "500", "molar volume or pressure are not defined"},
        {"100", "", "300", "500", "molar volume or pressure are not defined"},
        {"100", "40", "-273.14", "500", ""},
    };
    for (const Case& c : cases) {
        openFrom(c.P, c.V);
        tabulate(c.lower, c.upper);
        EXPECT_EQ(text("warning"), c.warning) << c.lower.toStdString();
        EXPECT_EQ(list()->rowCount(), c.warning.isEmpty() ? 1001 : 0) << c.lower.toStdString();
        w->close();
        FlushDeletes();
    }
}

TEST_F(TemperatureAnalysisTest, LimitEditsAndSuccessEmptyTheMessageAndTable) {
    openFrom("100", "40");
    tabulate("-300", "500");
    ASSERT_NE(text("warning"), "");
    w->findChild<QLineEdit*>("dataEntryLower1")->setText("300");  // by code: no handler runs
    click("calculate");
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(list()->rowCount(), 1001);

    type("dataEntryUpper1", "600");
    EXPECT_EQ(list()->rowCount(), 0);
    tabulate("-300", "500");
    type("dataEntryLower1", "300");
    EXPECT_EQ(text("warning"), "");
}

TEST_F(TemperatureAnalysisTest, ACompositionChangeEmptiesTheTableOnActivation) {
    openFrom("100", "40");
    tabulate("300", "500");
    activate();
    ASSERT_EQ(list()->rowCount(), 1001);
    EOS::MoleFractions = PureWater;
    activate();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(text("dataEntryLower1"), "300");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O");
}

// While the table is made, the window yields: edits, another click and a
// close that arrive meanwhile never run inside the run, and closing never crashes.
TEST_F(TemperatureAnalysisTest, EventsDuringARun) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    openFrom(N(P), "40");
    int rows = 0;
    int rowsWhenClicked = -1;
    EOS::SetYieldHook([&] {
        if (++rows != 500) return;
        Retype(w->findChild<QLineEdit*>("dataEntryLower1"), "310");
        w->findChild<QAbstractButton*>("calculate")->click();
        rowsWhenClicked = list()->rowCount();
    });
    tabulate("300", "500");
    EXPECT_EQ(rowsWhenClicked, 500);
    expectTable(300, 500, P, 40);  // one whole run of the limits it started with

    QPointer<MathAnalT> watched = w;
    rows = 0;
    EOS::SetYieldHook([&] {
        if (++rows == 500) w->close();
    });
    click("calculate");
    EXPECT_EQ(rows, 1001);  // the run went to its end
    FlushDeletes();
    EXPECT_FALSE(watched);
    EXPECT_FALSE(OpenWindow<MathAnalT>());
}

// A change of sign in the table brackets the root that the temperature window
// then finds between those rows.
TEST_F(TemperatureAnalysisTest, ItsBracketLeadsTheTemperatureWindowToTheRoot) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    openFrom(N(P), "40");
    tabulate("300", "500");
    int sign = -1;
    for (int k = 0; k < 1000; ++k)
        if ((TextNumber(cell(k, 1)) < 0) != (TextNumber(cell(k + 1, 1)) < 0)) sign = k;
    ASSERT_GE(sign, 0);
    const QString lower = cell(sign, 0), upper = cell(sign + 1, 0);

    Click(Temperature, "Celsius");
    Click(Temperature, "ChoiceM");
    Enter(Temperature, "dataEntryLower", lower);
    Enter(Temperature, "dataEntryUpper", upper);
    Click(Temperature, "calculate");
    const double T = TextNumber(TextOf(Temperature, "ResultT"));
    EXPECT_NEAR(T, 400, 1e-8);
    // The limits as shown, rounded to 15 digits of their kelvins, hold the root up to that rounding.
    EXPECT_LE(TextNumber(lower), T + 1e-12);
    EXPECT_GE(TextNumber(upper), T - 1e-12);
}

}  // namespace

namespace {

// Both analysis windows refuse limits they cannot tabulate in the same words; no cell of a table
// they make shows an infinity or a NaN.
TEST_F(TemperatureAnalysisTest, EmptyAndOverflowingLimitsAreNotDefined) {
    openFrom("100", "40");
    ASSERT_NO_FATAL_FAILURE(ExpectTableLimits(*this, {
        {"", "", "boundaries are not defined"},
        {"", "500", "boundaries are not defined"},
        {"300", "abc", "boundaries are not defined"},
        {"300,5x", "500", "boundaries are not defined"},
        {"-1e308", "1e308", "boundaries are not defined"},
        {"1e308", "-1e308", "boundaries are not defined"},
        {"1e999", "500", "boundaries are not defined"},
        {"300,5", "500", ""},
        {"0", "1e308", ""},
        {"1.7e308", "-273", ""},
    }));
    EXPECT_NEAR(TextNumber(cell(0, 0)), 1.7e308, 1e293);
}

}  // namespace
