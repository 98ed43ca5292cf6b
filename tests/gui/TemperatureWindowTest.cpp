#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"

#include "windows/calc/TemperatureWindow.h"

namespace {

class TemperatureWindowTest : public CalcWindowTest {
protected:
    // The pressure of the worked example, as the user would type it.
    static QString ExamplePressure() { return N(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0)); }

    TemperatureWindow* Calculate(const QString& P, const QString& V) {
        TemperatureWindow* w = Open<TemperatureWindow>();
        Enter(w, "dataEntryP", P);
        Enter(w, "dataEntryV", V);
        Click(w, "calculate");
        return w;
    }
    TemperatureWindow* CalculateManual(const QString& P, const QString& V, const QString& lower,
                                       const QString& upper, bool celsius = false) {
        TemperatureWindow* w = Open<TemperatureWindow>();
        if (celsius) Click(w, "Celsius");
        Click(w, "ChoiceM");
        Enter(w, "dataEntryP", P);
        Enter(w, "dataEntryV", V);
        Enter(w, "dataEntryLower", lower);
        Enter(w, "dataEntryUpper", upper);
        Click(w, "calculate");
        return w;
    }
    static void ExpectNoResult(TemperatureWindow* w) {
        for (const char* empty : {"ResultT", "IterationResult", "slope"}) EXPECT_EQ(TextOf(w, empty), "") << empty;
    }
    static bool AnalysisExists() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<MathAnalT*>(w)) return true;
        return false;
    }
};

TEST_F(TemperatureWindowTest, OpensWithItsLayout) {
    TemperatureWindow* w = Open<TemperatureWindow>();
    EXPECT_EQ(TemperatureWindowInstance(), w);
    EXPECT_EQ(w->windowTitle(), "Temperatures");
    EXPECT_EQ(w->centralWidget()->size(), QSize(495, 605));
    for (const char* on : {"Kelvin", "cm3mol", "ChoiceA"}) EXPECT_TRUE(IsSelected(w, on)) << on;
    for (const char* off : {"Celsius", "kgm3", "ChoiceM"}) EXPECT_FALSE(IsSelected(w, off)) << off;
    for (const char* empty : {"dataEntryP", "dataEntryV", "dataEntryUpper", "dataEntryLower", "warning"})
        EXPECT_EQ(TextOf(w, empty), "") << empty;
    ExpectNoResult(w);
    EXPECT_EQ(TextOf(w, "kgm3"), " g/cm³");
    EXPECT_EQ(TextOf(w, "Label1"), "cm³/mol");
    EXPECT_EQ(TextOf(w, "Label5"), "Kelvin");
    EXPECT_EQ(TextOf(w, "StaticText11"), "Kelvin");
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O-CH4");
    EXPECT_EQ(TextOf(w, "StaticText5"), "*minimum value = " + N(EOS::MinimumVolume(WaterMethane)) + " cm³/mol");
}

TEST_F(TemperatureWindowTest, EveryMessageAsATable) {
    const double Vmin = EOS::MinimumVolume(WaterMethane);
    const QString tooSmall = "error:  molar volume must exceed " + N(Vmin) + " cm³/mol";
    struct Case {
        QString P, V, warning;
    } cases[] = {
        {"", "40", "Error: put a valid number for pressure"},
        {"-2", "40", "Error: put a valid number for pressure"},
        {"abc", "40", "Error: put a valid number for pressure"},
        {"100", "", "Error: put a valid number for molar volume"},
        {"100", "-40", "Error: put a valid number for molar volume"},
        {"", "", "Error: put a valid number for pressure and molar volume"},
        // At or below the minimum volume every temperature gives the pressure 0.
        {"100", N(Vmin), tooSmall},
        {"100", N(Vmin / 2), tooSmall},
    };
    for (const Case& c : cases) {
        EOS::LastTemperature = 500;
        TemperatureWindow* w = Calculate(c.P, c.V);
        EXPECT_EQ(TextOf(w, "warning"), c.warning) << c.P.toStdString() << " / " << c.V.toStdString();
        ExpectNoResult(w);
        EXPECT_EQ(EOS::LastTemperature, 500);
        w->close();
        FlushDeletes();
    }
}

TEST_F(TemperatureWindowTest, ManualModeNeedsBothLimits) {
    // The limits are temperatures; an empty or unreadable one is not defined, in °C as in K.
    const struct {
        QString lower, upper;
        bool celsius;
    } limits[] = {{"", "800", false}, {"600", "", false}, {"-5", "800", false}, {"---", "---", false},
                  {"", "", true},     {"300", "", true},  {"-300", "500", true}, {"300x", "500", true}};
    for (const auto& [lower, upper, celsius] : limits) {
        TemperatureWindow* w = CalculateManual("100", "40", lower, upper, celsius);
        EXPECT_EQ(TextOf(w, "warning"), "Error: define lower and upper T") << lower.toStdString() << celsius;
        ExpectNoResult(w);
        EXPECT_EQ(EOS::LastPressure, 100);  // the checked entries were handed on
        EXPECT_EQ(EOS::LastVolume, 40);
        w->close();
        FlushDeletes();
    }
}

TEST_F(TemperatureWindowTest, ASearchWithoutRootIsReported) {
    // Between 280 and 290 K the pressure stays far from the one typed.
    TemperatureWindow* w = CalculateManual(ExamplePressure(), "40", "280", "290");
    EXPECT_EQ(TextOf(w, "warning"), "Change first approach");
    ExpectNoResult(w);
}

TEST_F(TemperatureWindowTest, FindsTheTemperatureBackFromPressureAndVolume) {
    const double P = TextNumber(ExamplePressure());
    TemperatureWindow* w = Calculate(ExamplePressure(), "40");
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 673.15, 1e-8);
    EXPECT_EQ(TextOf(w, "warning"), "");
    EXPECT_NE(TextOf(w, "IterationResult"), "");
    const double slope = (EOS::PressureFromSets(WaterMethane, 673.15 + 1e-3, 40).value_or(0) -
                          EOS::PressureFromSets(WaterMethane, 673.15 - 1e-3, 40).value_or(0)) / 2e-3;
    ASSERT_TRUE(TextOf(w, "slope").endsWith(" MPa/K")) << TextOf(w, "slope").toStdString();
    EXPECT_NEAR(TextNumber(TextOf(w, "slope").chopped(6)), slope, 1e-4 * std::abs(slope));
    EXPECT_EQ(EOS::LastPressure, P);
    EXPECT_EQ(EOS::LastVolume, 40);
    EXPECT_NEAR(EOS::LastTemperature, 673.15, 1e-8);
    w->close();
    FlushDeletes();

    w = CalculateManual(ExamplePressure(), "40", "600", "800");
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 673.15, 1e-8);
    w->close();
    FlushDeletes();

    // Limits and result in °C.
    w = CalculateManual(ExamplePressure(), "40", "326.85", "526.85", true);
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 400, 1e-8);
    w->close();
    FlushDeletes();

    // From the density of 40 cm³/mol.
    w = Open<TemperatureWindow>();
    Click(w, "kgm3");
    Enter(w, "dataEntryP", ExamplePressure());
    Enter(w, "dataEntryV", N(EOS::MixtureDensity(WaterMethane, 40)));
    Click(w, "calculate");
    EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 673.15, 1e-6);
    EXPECT_NEAR(EOS::LastVolume, 40, 1e-12);
}

// The unit buttons convert the temperature this window found, and nothing else.
TEST_F(TemperatureWindowTest, UnitButtonsConvertOnlyAHeldResult) {
    TemperatureWindow* w = Open<TemperatureWindow>();
    EOS::LastTemperature = 500;  // written by another window
    Click(w, "Celsius");
    EXPECT_EQ(TextOf(w, "ResultT"), "");
    EXPECT_EQ(TextOf(w, "Label5"), "°Celsius");
    EXPECT_EQ(TextOf(w, "StaticText11"), "˚C");
    EXPECT_EQ(TextOf(w, "StaticText12"), "˚C");
    Click(w, "Kelvin");
    EXPECT_EQ(TextOf(w, "ResultT"), "");  // not "0", not 500
    EXPECT_EQ(TextOf(w, "StaticText12"), "Kelvin");

    Enter(w, "dataEntryP", ExamplePressure());
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    const double T = TextNumber(TextOf(w, "ResultT"));
    ASSERT_NEAR(T, 673.15, 1e-8);
    const QString iterations = TextOf(w, "IterationResult");
    Click(w, "Celsius");
    EXPECT_EQ(TextOf(w, "ResultT"), N(T - 273.15));
    EXPECT_EQ(TextOf(w, "IterationResult"), iterations);
    EOS::LastTemperature = 300;  // overwritten meanwhile: the window keeps its own
    Click(w, "Kelvin");
    EXPECT_EQ(TextOf(w, "ResultT"), N(T));

    // A failure after the success leaves nothing to convert.
    Click(w, "ChoiceM");
    Enter(w, "dataEntryLower", "280");
    Enter(w, "dataEntryUpper", "290");
    Click(w, "calculate");
    ASSERT_EQ(TextOf(w, "warning"), "Change first approach");
    Click(w, "Celsius");
    EXPECT_EQ(TextOf(w, "ResultT"), "");
}

TEST_F(TemperatureWindowTest, SearchModeAndPressureEntryResetTheLimits) {
    TemperatureWindow* w = Open<TemperatureWindow>();
    Click(w, "ChoiceM");
    Enter(w, "dataEntryLower", "600");
    Enter(w, "dataEntryUpper", "800");
    Click(w, "ChoiceA");
    EXPECT_EQ(TextOf(w, "dataEntryLower"), "---");
    EXPECT_EQ(TextOf(w, "dataEntryUpper"), "---");
    Click(w, "ChoiceM");
    EXPECT_EQ(TextOf(w, "dataEntryLower"), "");
    Enter(w, "dataEntryLower", "600");
    Enter(w, "dataEntryP", "5");  // manual: a new pressure discards typed limits
    EXPECT_EQ(TextOf(w, "dataEntryLower"), "");
    Click(w, "ChoiceA");
    Enter(w, "dataEntryP", "50");
    EXPECT_EQ(TextOf(w, "dataEntryUpper"), "---");
}

// Typing a pressure closes an open analysis window, and creates none.
TEST_F(TemperatureWindowTest, PressureEntryClosesOnlyAnOpenAnalysis) {
    TemperatureWindow* w = Open<TemperatureWindow>();
    Enter(w, "dataEntryP", "100");
    FlushDeletes();
    EXPECT_FALSE(AnalysisExists());

    Click(w, "Analysis");
    ASSERT_TRUE(OpenWindow<MathAnalT>());
    Enter(w, "dataEntryP", "101");
    FlushDeletes();
    EXPECT_FALSE(AnalysisExists());
}

TEST_F(TemperatureWindowTest, ResultsEmptyOnEveryChange) {
    ExpectEveryChangeEmptiesTheResults("TemperatureWindow");
}

TEST_F(TemperatureWindowTest, ClearAllResetsModeUnitsEntriesAndLastValues) {
    TemperatureWindow* w = CalculateManual(ExamplePressure(), "40", "300", "500", true);
    Click(w, "kgm3");
    Click(w, "Clear");
    EXPECT_TRUE(IsSelected(w, "ChoiceA"));
    EXPECT_TRUE(IsSelected(w, "Kelvin"));
    EXPECT_TRUE(IsSelected(w, "kgm3"));  // the volume unit stays
    for (const char* empty : {"dataEntryP", "dataEntryV", "dataEntryUpper", "dataEntryLower", "warning"})
        EXPECT_EQ(TextOf(w, empty), "") << empty;
    ExpectNoResult(w);
    for (const char* kelvin : {"Label5", "StaticText11", "StaticText12"}) EXPECT_EQ(TextOf(w, kelvin), "Kelvin");
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(EOS::LastVolume, 0);
}

TEST_F(TemperatureWindowTest, ActivationZeroesTheHandOverAndShowsTheMinimumVolume) {
    TemperatureWindow* w = Calculate(ExamplePressure(), "40");
    ASSERT_EQ(EOS::LastVolume, 40);
    EOS::MoleFractions = PureWater;
    Activate(w);
    EXPECT_EQ(EOS::LastVolume, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(TextOf(w, "StaticText5"), "*minimum value = " + N(EOS::MinimumVolume(PureWater)) + " cm³/mol");
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O");
    EXPECT_EQ(TextOf(w, "dataEntryV"), "40");  // entries stay
}

}  // namespace

namespace {

const QString& MixtureRange = WaterMethaneRangeText;

// Pure water at 300 °C, where the model's saturation pressure is 8.481 MPa: the temperature of
// its liquid at 8 MPa is that of a metastable state, as is that of its vapour at 9 MPa; the
// liquid at 9 MPa is stable.
TEST_F(TemperatureWindowTest, AMetastableStateCarriesItsNote) {
    EOS::MoleFractions = PureWater;
    const struct {
        double V;
        QString note;
    } cases[] = {{25.41248, VapourStable}, {362.60826, LiquidStable}, {25.315465, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.V);
        const double P = EOS::PressureFromSets(PureWater, 573.15, c.V).value_or(0);
        TemperatureWindow* w = CalculateManual(N(P), N(c.V), "560", "590");
        EXPECT_NEAR(TextNumber(TextOf(w, "ResultT")), 573.15, 1e-6);
        EXPECT_EQ(TextOf(w, "warning"), c.note);
        w->close();
        FlushDeletes();
    }
}

// What the user types, and what the window must show: a temperature at which the model gives
// the typed pressure at the typed volume (a comma is a decimal point), the message, and the
// range warning of the state found.
TEST_F(TemperatureWindowTest, EntriesGiveARootWithItsWarning) {
    const double at500K = EOS::PressureFromSets(WaterMethane, 500, 40).value_or(0);
    const double at20 = EOS::PressureFromSets(WaterMethane, 673.15, 20).value_or(0);  // above 500 MPa
    ASSERT_GT(at20, 500);
    const QString example = ExamplePressure();
    struct Case {
        bool manual, celsius;
        QString P, V, lower, upper;
        double expectedK;  // the root the window must find; 0: none is shown
        QString warning;
    } cases[] = {
        {false, false, QString(example).replace('.', ','), "40", "", "", 673.15, ""},
        {false, true, example, "4e1", "", "", 673.15, ""},
        // Water with methane at 500 K and 40 cm³/mol lies inside the spinodal.
        {true, false, N(at500K), "40", "450", "550", 500, MixtureRange + "\n" + Unstable},
        {true, true, N(at500K), "40", "200", "250,5", 500, MixtureRange + "\n" + Unstable},
        {false, false, N(at20), "20", "", "", 673.15, MixtureRange},
        // No temperature gives 1 MPa just above the minimum volume.
        {false, false, "1", "8", "", "", 0, "Error: no temperature found; manual limits may find one"},
        {true, false, "1", "8", "300", "1000", 0, "Change first approach"},
        {true, true, "100", "40", "", "", 0, "Error: define lower and upper T"},
        {true, true, "100", "40", "300", "500°", 0, "Error: define lower and upper T"},
        {false, false, "100", "40,5x", "", "", 0, "Error: put a valid number for molar volume"},
        {false, false, "1,0,0", "40", "", "", 0, "Error: put a valid number for pressure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.P.toStdString() + " / " + c.V.toStdString() + " / " + c.lower.toStdString());
        TemperatureWindow* w = c.manual ? CalculateManual(c.P, c.V, c.lower, c.upper, c.celsius) : nullptr;
        if (!w) {
            w = Open<TemperatureWindow>();
            if (c.celsius) Click(w, "Celsius");
            Enter(w, "dataEntryP", c.P);
            Enter(w, "dataEntryV", c.V);
            Click(w, "calculate");
        }
        EXPECT_EQ(TextOf(w, "warning"), c.warning);
        if (c.expectedK > 0) {
            const double T = TextNumber(TextOf(w, "ResultT")) + (c.celsius ? 273.15 : 0);
            const double P = TextNumber(c.P), V = TextNumber(c.V);
            EXPECT_NEAR(EOS::PressureFromSets(WaterMethane, T, V).value_or(0), P, 1e-9 * P);  // a root of the equation
            EXPECT_NEAR(T, c.expectedK, 1e-6);
            EXPECT_EQ(c.warning.startsWith(MixtureRange), T < 573.15 || T > 1200 || P > 500);
        } else {
            ExpectNoResult(w);
        }
        w->close();
        FlushDeletes();
    }
}

// The minimum volume and the density beside the typed volume are those of the fluid the window
// computes with, once "next" has given it another.
TEST_F(TemperatureWindowTest, TheLiveLabelsFollowTheWindowsComposition) {
    TemperatureWindow* w = Open<TemperatureWindow>();
    Enter(w, "dataEntryV", "40");
    EOS::MoleFractions = PureWater;
    Activate(w);
    EXPECT_EQ(TextOf(w, "Density"), "corresponding density = " + N(18.01528 / 40) + " g/cm³");
    EXPECT_EQ(TextOf(w, "StaticText5"), "*minimum value = " + N(EOS::MinimumVolume(PureWater)) + " cm³/mol");
}

}  // namespace
