// The molar-volume window and its analysis window, driven through their widgets.
#include <cmath>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/VolumeWindow.h"
#include "windows/start/Start2Window.h"

namespace {

const EOS::Composition H2OCO2{0.8, 0.2, 0, 0, 0};
const EOS::Composition H2ONaCl{0.9, 0, 0, 0.1, 0};

class VolumeWindowDriver : public WindowDriver<VolumeWindow> {
public:
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = H2OCO2;
        open(VolumeWindowInstance());
    }
    // The fluid, the units and the bracket of a calculation.
    void prepare(const EOS::Composition& x, bool celsius, bool manual, const QString& lower, const QString& upper) {
        EOS::MoleFractions = x;
        activate();
        click(celsius ? "Celsius" : "Kelvin");
        click(manual ? "ChoiceM" : "ChoiceA");
        type("dataEntryLower", lower);
        type("dataEntryUpper", upper);
    }
    void calculate(const QString& T, const QString& P) {
        type("dataEntryT", T);
        type("dataEntryP", P);
        click("calculate");
    }
    // Every label that shows a result of the fluid is empty, and so is the list.
    void expectNoResults() {
        for (const char* label : {"Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal", "Ideals",
                                  "ExcessVol", "ExcessDensity"})
            EXPECT_EQ(text(label), "") << label;
        EXPECT_EQ(list()->rowCount(), 0);
    }
};

}  // namespace

TEST_F(VolumeWindowDriver, ShowsTheMolarVolumeWithItsIterationsDensityAndSlope) {
    calculate("673.15", "100");
    const EOS::MolarVolumeResult r =
        EOS::MolarVolumeAtTP(H2OCO2, 673.15, 100, EOS::VolumeBracketing::Automatic);
    ASSERT_EQ(r.Outcome, EOS::VolumeOutcome::Found);
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("Result"), NumberText(r.V));
    EXPECT_EQ(text("IterationResult"), NumberText(r.Solver.Iterations));
    EXPECT_EQ(text("DensityResult"),
              "corresponding density: " + NumberText(EOS::MixtureDensity(H2OCO2, r.V)) + " g/cm³");
    // The slope of the procedure, the derivative of the pressure there.
    const EOS::MolarVolumeWithSlope s =
        EOS::MolarVolumeAndSlopeAtTP(H2OCO2, 673.15, 100, EOS::VolumeBracketing::Automatic);
    ASSERT_TRUE(s.Slope);
    EXPECT_EQ(text("Slope"), "slope (dP/dV) = " + NumberText(*s.Slope) + " MPa/(cm³/mol)");
    const double P1 = EOS::PressureFromSets(H2OCO2, 673.15, r.V - 1e-4).value_or(0);
    const double P2 = EOS::PressureFromSets(H2OCO2, 673.15, r.V + 1e-4).value_or(0);
    EXPECT_NEAR(*s.Slope, (P2 - P1) / 2e-4, 1e-6 * std::abs(*s.Slope));
    EXPECT_EQ(EOS::LastTemperature, 673.15);
    EXPECT_EQ(EOS::LastPressure, 100);
    EXPECT_EQ(EOS::PrevMoleFractions, H2OCO2);
}

// Pure water at a volume of 1e100 cm3/mol, where the dipole set once failed
// (its Pade denominator's powers overflowed) and the slope had no pressures:
// both roads now give the pressure, and the slope is the ideal gas's -R T / V^2
// (a difference quotient over V -+ 1e-6 would see one volume there).
TEST_F(VolumeWindowDriver, FarOutTheSlopeComesFromTwoPressures) {
    const double T = 673.15, V = 1.5e100;
    const double P = EOS::PressureFromTerms(PureWater, T, V);
    ASSERT_GT(P, 0);
    EXPECT_NEAR(EOS::PressureFromSets(PureWater, T, V).value_or(0), P, 1e-12 * P);
    EOS::MoleFractions = PureWater;
    activate();
    click("ChoiceM");
    type("dataEntryLower", "1e100");
    type("dataEntryUpper", "2e100");
    calculate("673.15", NumberText(P));
    EXPECT_EQ(text("warning"), "");
    const double found = TextNumber(text("Result"));
    EXPECT_NEAR(found, V, 1e-9 * V);
    const QString shown = text("Slope");
    ASSERT_TRUE(shown.startsWith("slope (dP/dV) = ") && shown.endsWith(" MPa/(cm³/mol)")) << shown.toStdString();
    const double slope = TextNumber(shown.mid(16).section(' ', 0, 0)), ideal = -(EOS::R * T) / (found * found);
    EXPECT_NEAR(slope, ideal, 1e-12 * std::abs(ideal));
}

TEST_F(VolumeWindowDriver, CelsiusEntriesAreSearchedInKelvin) {
    click("Celsius");
    EXPECT_EQ(text("StaticText3"), "°Celsius");
    calculate("400", "100");
    const double V = EOS::MolarVolumeAtTP(H2OCO2, 400 + 273.15, 100, EOS::VolumeBracketing::Automatic).V;
    EXPECT_EQ(text("Result"), NumberText(V));
    EXPECT_EQ(EOS::LastTemperature, 400 + 273.15);
}

TEST_F(VolumeWindowDriver, IdealMixtureAndExcessOfABinaryFromThePureVolumes) {
    calculate("673.15", "100");
    const double V = EOS::MolarVolumeAtTP(H2OCO2, 673.15, 100, EOS::VolumeBracketing::Automatic).V;
    const double water = EOS::PureComponentVolumeAtTP(EOS::H2O, 673.15, 100).Root;
    const double co2 = EOS::PureComponentVolumeAtTP(EOS::CO2, 673.15, 100).Root;
    ASSERT_GT(water, 0);
    ASSERT_GT(co2, 0);
    const double ideal = 0.8 * water + 0.2 * co2;
    const double excess = V - 0.8 * water - 0.2 * co2;
    const double mass = 0.8 * 18.01528 + 0.2 * 44.0098;
    EXPECT_EQ(text("ResultIdeal"), NumberText(ideal));
    EXPECT_EQ(text("ExcessVol"), NumberText(std::abs(excess) < 1e-7 ? 0 : excess));
    EXPECT_TRUE(text("Ideals").startsWith("corresponding ideal density: "));
    // The number between the text and the unit (a number and its unit are no number).
    EXPECT_NEAR(TextNumber(text("Ideals").mid(29).section(' ', 0, 0)), mass / ideal, 1e-12);
    const double excessDensity = mass / V - mass / ideal;
    EXPECT_NEAR(TextNumber(text("ExcessDensity").mid(30).section(' ', 0, 0)),
                std::abs(excessDensity) < 1e-7 ? 0 : excessDensity, 1e-12);
    EXPECT_TRUE(text("ExcessDensity").endsWith(" g/cm³"));

    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "H2O");
    EXPECT_EQ(cell(1, 0), "CO2");
    EXPECT_EQ(cell(0, 1), NumberText(water));
    EXPECT_EQ(cell(1, 1), NumberText(co2));
    for (int row = 0; row < 2; ++row) {
        const auto partial = EOS::PartialMolarVolume(H2OCO2, row, 673.15, 100, V);
        EXPECT_EQ(cell(row, 2), partial ? NumberText(*partial) : QString("not found"));
    }

    click("calculate");  // again: each row once
    EXPECT_EQ(list()->rowCount(), 2);
}

// At exactly 273.16 K the saturation fit of water has no value; pure water
// then takes the bracket of its estimate, so its volume is found and the
// ideal mixture is formed from both pure volumes.
TEST_F(VolumeWindowDriver, AtTheStartOfTheSaturationFitPureWaterHasItsVolume) {
    const double water = EOS::PureComponentVolumeAtTP(EOS::H2O, 273.16, 100).Root;
    const double co2 = EOS::PureComponentVolumeAtTP(EOS::CO2, 273.16, 100).Root;
    ASSERT_GT(water, 0);
    EXPECT_NEAR(EOS::PressureFromSets(PureWater, 273.16, water).value_or(0), 100, 0.01);
    calculate("273.16", "100");
    ASSERT_FALSE(text("Result").isEmpty());
    EXPECT_EQ(text("ResultIdeal"), NumberText(0.8 * water + 0.2 * co2));
    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(cell(0, 1), NumberText(water));
}

TEST_F(VolumeWindowDriver, EveryMessageAsTheEntriesDecide) {
    struct Case {
        EOS::Composition x;
        const char *T, *P;
        bool celsius, manual;
        const char *lower, *upper;
        QString message;
    };
    const Case cases[] = {
        {H2OCO2, "", "", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {H2OCO2, "abc", "-5", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {H2OCO2, "", "100", false, false, "", "", "Error: put a valid number for temperature"},
        {H2OCO2, "0", "100", false, false, "", "", "Error: put a valid number for temperature"},
        {H2OCO2, "-273.15", "100", true, false, "", "", "Error: put a valid number for temperature"},
        {H2OCO2, "673.15", "", false, false, "", "", "Error: put a valid number for pressure"},
        {H2OCO2, "673.15", "0", false, false, "", "", "Error: put a valid number for pressure"},
        // An entry that is no number is named as such, before any limit of the model.
        {PureWater, "", "100", false, false, "", "", "Error: put a valid number for temperature"},
        {PureWater, "", "", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {PureWater, "200", "", false, false, "", "", "Error: temperature must exceed 273.16 Kelvin"},
        {PureWater, "-10", "100", true, false, "", "", "Error: temperature must exceed 273.16 Kelvin"},
        {PureWater, "273.16", "100", false, false, "", "", "Error: temperature must exceed 273.16 Kelvin"},
        {H2ONaCl, "573.14", "100", false, false, "", "", "Error: temperature must exceed 300 °C"},
        {H2ONaCl, "", "", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {H2ONaCl, "-5", "-5", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {H2ONaCl, "299,9", "100", true, false, "", "", "Error: temperature must exceed 300 °C"},
        // No fluid has a state at or below 273.15 K.
        {H2OCO2, "-20", "100", true, false, "", "", "Error: temperature must exceed 273.15 Kelvin"},
        {H2OCO2, "673.15", "100", false, true, "", "50", "Error: define lower and upper V"},
        {H2OCO2, "673.15", "100", false, true, "30", "abc", "Error: define lower and upper V"},
        {H2OCO2, "673.15", "100", false, true, "-30", "50", "Error: define lower and upper V"},
        // Limits below the model's volumes: no search finds a root there.
        {PureWater, "573.15", "10", false, true, "1", "2", "Change bracketing limits"},
        {{0.8, 0.3, 0, 0, 0}, "673.15", "100", false, false, "", "", "composition sum ≠ 100%, adjust fractions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " for T " + c.T + ", P " + c.P);
        prepare(c.x, c.celsius, c.manual, c.lower, c.upper);
        EOS::LastTemperature = EOS::LastPressure = -1;  // the entries' handlers write them
        calculate(c.T, c.P);
        EXPECT_EQ(text("warning"), c.message);
        expectNoResults();
    }
}

TEST_F(VolumeWindowDriver, RejectedEntriesAreNotRecordedForTheAnalysis) {
    calculate("273", "100");
    EOS::LastTemperature = EOS::LastPressure = 7;
    EOS::MoleFractions = PureWater;
    activate();
    click("calculate");
    EXPECT_EQ(text("warning"), "Error: temperature must exceed 273.16 Kelvin");
    EXPECT_EQ(EOS::LastTemperature, 7);
    EXPECT_EQ(EOS::LastPressure, 7);
    EXPECT_EQ(EOS::PrevMoleFractions, PureWater);
}

TEST_F(VolumeWindowDriver, TypedLimitsAroundTheRootFindIt) {
    const double V = EOS::MolarVolumeAtTP(H2OCO2, 673.15, 100, EOS::VolumeBracketing::Automatic).V;
    ASSERT_GT(V, 0);
    click("ChoiceM");
    type("dataEntryLower", NumberText(0.98 * V));
    type("dataEntryUpper", NumberText(1.01 * V));
    calculate("673.15", "100");
    EXPECT_EQ(text("warning"), "");
    EXPECT_NEAR(TextNumber(text("Result")), V, 1e-9 * V);
}

TEST_F(VolumeWindowDriver, ASuccessEmptiesTheEarlierMessage) {
    EOS::MoleFractions = {0.8, 0.3, 0, 0, 0};
    calculate("673.15", "100");
    EXPECT_EQ(text("warning"), "composition sum ≠ 100%, adjust fractions!");
    EOS::MoleFractions = H2OCO2;  // mended without leaving the window
    click("calculate");
    EXPECT_EQ(text("warning"), "");
    EXPECT_FALSE(text("Result").isEmpty());
}

TEST_F(VolumeWindowDriver, EveryInputChangeEmptiesTheResults) {
    ExpectEveryChangeEmptiesTheResults("VolumeWindow");
}

TEST_F(VolumeWindowDriver, EntriesRecordTheLastTemperatureAndPressure) {
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 25);
    click("Celsius");
    EXPECT_EQ(text("dataEntryT"), "");
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 298.15);
    type("dataEntryP", "30");
    EXPECT_EQ(EOS::LastPressure, 30);
    type("dataEntryP", "abc");
    EXPECT_EQ(EOS::LastPressure, 0);
}

TEST_F(VolumeWindowDriver, BracketChoiceAndClearAll) {
    click("ChoiceM");
    EXPECT_EQ(text("dataEntryUpper"), "");
    click("ChoiceA");
    EXPECT_EQ(text("dataEntryUpper"), "---");
    EXPECT_EQ(text("dataEntryLower"), "---");
    click("ChoiceM");
    type("dataEntryLower", "20");
    click("Celsius");  // a new unit empties the temperature and both limits
    EXPECT_EQ(text("dataEntryLower"), "");
    type("dataEntryT", "400");
    type("dataEntryP", "50");
    EOS::LastVolume = 3;
    click("Clear");
    for (const char* field : {"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"})
        EXPECT_EQ(text(field), "") << field;
    EXPECT_TRUE(selected("ChoiceA"));
    EXPECT_FALSE(selected("ChoiceM"));
    EXPECT_TRUE(selected("Celsius"));  // the unit stays
    EXPECT_EQ(text("StaticText3"), "°Celsius");
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(EOS::LastVolume, 0);
}

TEST_F(VolumeWindowDriver, ActivationNamesTheFluidAndTheUnits) {
    struct Case {
        EOS::Composition x;
        QString heading;
    };
    const Case cases[] = {
        {{0.9, 0.1, 0, 0, 0}, "Fluid  H2O-CO2"},
        {{0, 1, 0, 0, 0}, "Fluid  CO2"},
        {{0, 0.5, 0, 0.5, 0}, "Fluid  CO2-NaCl"},
        {{0, 0, 0, 0, 0}, "Fluid  "},
    };
    for (const Case& c : cases) {
        EOS::MoleFractions = c.x;
        activate();
        EXPECT_EQ(text("FluidComponent"), c.heading);
    }
    for (const char* unit : {"StaticText1", "StaticText2", "Label2"}) EXPECT_EQ(text(unit), "cm³/mol");
    EXPECT_EQ(text("Label6"), "cm3/mol");
    EXPECT_EQ(list()->horizontalHeaderItem(1)->text(), "Vm (pure gas) cm³/mol");
}

TEST_F(VolumeWindowDriver, TheCompositionWindowOpensIt) {
    w->close();
    FlushDeletes();
    Start2Window* fluid = CompositionWindowFor("MolarVolumes", {"80", "20", "", "", ""});
    Click(fluid, "continue1");
    VolumeWindow* v = OpenWindow<VolumeWindow>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Molar Volumes");
    Activate(v);
    EXPECT_EQ(TextOf(v, "FluidComponent"), "Fluid  H2O-CO2  (80, 20 as %)");
    fluid->close();
}

TEST_F(VolumeWindowDriver, ClosingDuringTheSearchWaitsForItsEnd) {
    calculate("673.15", "100");
    const QString first = text("Result");
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields != 3) return;
        click("calculate");  // a second click meanwhile is not a second run
        w->close();
    });
    type("dataEntryP", "100");
    click("calculate");
    EOS::SetYieldHook({});
    FlushDeletes();
    EXPECT_GT(yields, 3);
    EXPECT_TRUE(w.isNull());
    EXPECT_NE(VolumeWindowInstance()->control<QLabel>("Result"), nullptr);  // a fresh window
}

TEST_F(VolumeWindowDriver, DetectionOfMultipleSolutionsHandsOverTheEntries) {
    click("Celsius");
    type("dataEntryT", "400");
    type("dataEntryP", "30");
    EOS::LastTemperature = EOS::LastPressure = 0;
    click("Analysis");
    EXPECT_EQ(EOS::LastTemperature, 400 + 273.15);
    EXPECT_EQ(EOS::LastPressure, 30);
    MathAnal* analysis = MathAnalInstance();
    ASSERT_TRUE(analysis->isVisible());
    EXPECT_EQ(analysis->control<QLabel>("StaticTextPres")->text(), "Pressure = 30 MPa (300 bar)");
    EXPECT_EQ(analysis->control<QLabel>("StaticTextTemp")->text(),
              "Temperature = " + NumberText(400 + 273.15) + " K (" + NumberText(400 + 273.15 - 273.15) + " °C)");
}

// The pressure is shown in bar too, where it has a value in bar: 1e308 MPa has none.
TEST_F(VolumeWindowDriver, TheHandedOverPressureInBarWhereItHasOne) {
    type("dataEntryT", "673.15");
    for (const auto& [typed, shown] : {std::pair{"1e307", "Pressure = 1e+307 MPa (1e+308 bar)"},
                                       std::pair{"1e308", "Pressure = 1e+308 MPa"}}) {
        type("dataEntryP", typed);
        click("Analysis");
        EXPECT_EQ(MathAnalInstance()->control<QLabel>("StaticTextPres")->text(), shown) << typed;
    }
}

namespace {

class MathAnalDriver : public WindowDriver<MathAnal> {
public:
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = H2OCO2;
        ShowMolarVolumeAnalysis(673.15, 100);
        open(MathAnalInstance());
    }
    void tabulate(const QString& lower, const QString& upper) {
        type("dataEntryLower", lower);
        type("dataEntryUpper", upper);
        click("calculate");
    }
};

}  // namespace

TEST_F(MathAnalDriver, TabulatesTheZeroFunctionOver1001Volumes) {
    tabulate("10", "20");
    EXPECT_EQ(text("warning"), "");
    ASSERT_EQ(list()->rowCount(), 1001);
    EXPECT_EQ(list()->horizontalHeaderItem(0)->text(), "Molar Volume");
    EXPECT_EQ(list()->horizontalHeaderItem(1)->text(), "Zero-function (MPa)");
    double V = 10 - 0.01;
    for (int k = 0; k <= 1000; ++k) {
        V += (20.0 - 10.0) / 1000;
        ASSERT_EQ(cell(k, 0), ArgumentText(V)) << k;
        ASSERT_EQ(cell(k, 1), NumberText(100 - EOS::PressureFromSets(H2OCO2, 673.15, V).value_or(0))) << k;
    }
    EXPECT_NEAR(TextNumber(cell(0, 0)), 10, 1e-14);
    EXPECT_NEAR(TextNumber(cell(1, 0)), 10.01, 1e-14);
    EXPECT_NEAR(TextNumber(cell(1000, 0)), 20, 1e-11);
    for (int k = 980; k <= 1000; ++k) EXPECT_NEAR(TextNumber(cell(k, 0)), 10 + 0.01 * k, 1e-11);
}

// At and below the minimum volume the model has no pressure: those rows say so, and never
// show the given pressure as if it were the zero function's value.
TEST_F(MathAnalDriver, RowsOutsideTheModelSaySo) {
    const double Vmin = EOS::MinimumVolume(H2OCO2);
    tabulate("0.5", NumberText(2 * Vmin));
    ASSERT_EQ(list()->rowCount(), 1001);
    const std::vector<double> volumes = EOS::TableArguments(0.5, 2 * Vmin, 1000);
    int outside = 0;
    for (int k = 0; k <= 1000; ++k) {
        const double V = volumes[k];
        const double p = EOS::PressureFromSets(H2OCO2, 673.15, V).value_or(0);
        outside += p == 0;
        EXPECT_EQ(cell(k, 1), p == 0 ? QString("outside the model") : NumberText(100 - p)) << k;
        EXPECT_NE(cell(k, 1), "100") << k;
    }
    EXPECT_GT(outside, 400);
    EXPECT_LT(outside, 1001);
    EXPECT_EQ(cell(0, 1), "outside the model");
}

TEST_F(MathAnalDriver, LimitsInReverseOrEqualGiveFallingOrEqualRows) {
    tabulate("20", "10");
    ASSERT_EQ(list()->rowCount(), 1001);
    EXPECT_NEAR(TextNumber(cell(0, 0)), 20, 1e-14);
    EXPECT_LT(TextNumber(cell(1, 0)), 20);
    tabulate("15", "15");
    ASSERT_EQ(list()->rowCount(), 1001);
    EXPECT_EQ(cell(1000, 0), "15");  // a step of 0 changes nothing
}

TEST_F(MathAnalDriver, MessagesAndAnEmptyTable) {
    struct Case {
        double T, P;
        const char *lower, *upper;
        QString message;
    };
    const Case cases[] = {
        {673.15, 100, "", "50", "boundaries are not defined"},
        {673.15, 100, "abc", "50", "boundaries are not defined"},
        {673.15, 100, "10", "0", "boundaries are not defined"},
        {0, 0, "", "50", "boundaries are not defined"},  // the first test decides
        {0, 100, "10", "50", "temperature or pressure are not defined"},
        {673.15, 0, "10", "50", "temperature or pressure are not defined"},
        {673.15, -3, "10", "50", "temperature or pressure are not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ShowMolarVolumeAnalysis(673.15, 100);
        tabulate("10", "20");
        ASSERT_EQ(list()->rowCount(), 1001);
        ShowMolarVolumeAnalysis(c.T, c.P);
        tabulate(c.lower, c.upper);
        EXPECT_EQ(text("warning"), c.message);
        EXPECT_EQ(list()->rowCount(), 0);
    }
}

// Limits that are missing, not numbers or too far apart to tabulate are not defined, as in the
// temperature analysis; no cell of a table shows an infinity or a NaN.
TEST_F(MathAnalDriver, EmptyAndOverflowingLimitsAreNotDefined) {
    ASSERT_NO_FATAL_FAILURE(ExpectTableLimits(*this, {
        {"", "", "boundaries are not defined"},
        {"10,5x", "50", "boundaries are not defined"},
        {"-1e308", "1e308", "boundaries are not defined"},
        {"1e999", "50", "boundaries are not defined"},
        {"10,5", "50", ""},
        {"1e-300", "1.7e308", ""},
    }));
    EXPECT_NEAR(TextNumber(cell(1000, 0)), 1.7e308, 1e-12 * 1.7e308);  // up to the rounding of 1001 additions
}

TEST_F(MathAnalDriver, LimitEditsNewConditionsAndANewCompositionEmptyTheTable) {
    const std::function<void(MathAnalDriver&)> changes[] = {
        [](auto& d) { d.type("dataEntryLower", "11"); },
        [](auto& d) { d.type("dataEntryUpper", "21"); },
        [](auto&) { ShowMolarVolumeAnalysis(673.15, 101); },
        [](auto& d) {
            EOS::MoleFractions = {0.7, 0.3, 0, 0, 0};
            d.activate();
        },
    };
    for (const auto& change : changes) {
        EOS::MoleFractions = H2OCO2;
        ShowMolarVolumeAnalysis(673.15, 100);
        activate();
        tabulate("", "50");
        tabulate("10", "20");
        ASSERT_EQ(list()->rowCount(), 1001);
        change(*this);
        EXPECT_EQ(list()->rowCount(), 0);
        EXPECT_EQ(text("warning"), "");
    }
    // The same conditions and composition keep it.
    EOS::MoleFractions = H2OCO2;
    ShowMolarVolumeAnalysis(673.15, 100);
    tabulate("10", "20");
    ShowMolarVolumeAnalysis(673.15, 100);
    activate();
    EXPECT_EQ(list()->rowCount(), 1001);
}

TEST_F(MathAnalDriver, ASecondClickOrACloseDuringTheTableWaitsForItsEnd) {
    int yields = 0;
    EOS::SetYieldHook([&] {
        ++yields;
        if (yields == 10) click("calculate");
        if (yields == 20) w->close();
    });
    tabulate("10", "20");
    EXPECT_EQ(yields, 1001);  // one run, not two
    EOS::SetYieldHook({});
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(MathAnalDriver, HeadingAndUnits) {
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2");
    EXPECT_EQ(text("StaticText4"), "cm³/mol");
    EXPECT_EQ(text("StaticText6"), "cm³/mol");
    EXPECT_EQ(w->windowTitle(), "Mathematical Analysis Molar Volumes");
}

namespace {

const QString& MixtureRange = WaterCO2RangeText;
const QString& WaterRange = WaterRangeText;

}  // namespace

// Pure water at 300 °C and 8 MPa, below the model's saturation pressure of 8.481 MPa: the liquid
// root a typed bracket finds is metastable, the vapour the automatic search finds stable.
TEST_F(VolumeWindowDriver, AMetastableRootCarriesItsNote) {
    prepare(PureWater, false, true, "20", "30");
    calculate("573.15", "8");
    EXPECT_NEAR(TextNumber(text("Result")), 25.41248, 1e-5);
    EXPECT_EQ(text("warning"), VapourStable);
    prepare(PureWater, false, false, "", "");
    calculate("573.15", "8");
    EXPECT_NEAR(TextNumber(text("Result")), 435.93584, 1e-5);
    EXPECT_EQ(text("warning"), "");
}

// The same metastable liquid is its own ideal mixture: no excess volume, whatever the pure
// component's automatic search would find (its stable vapour of 435.9 cm3/mol).
TEST_F(VolumeWindowDriver, APureFluidIsItsOwnIdealMixture) {
    prepare(PureWater, false, true, "20", "30");
    calculate("573.15", "8");
    const QString V = text("Result");
    ASSERT_NEAR(TextNumber(V), 25.41248, 1e-5);
    EXPECT_EQ(text("ResultIdeal"), V);
    EXPECT_EQ(text("ExcessVol"), "0");
    EXPECT_EQ(text("Ideals"), "corresponding ideal density: " + N(EOS::MixtureDensity(PureWater, TextNumber(V))) + " g/cm³");
    EXPECT_EQ(text("ExcessDensity"), "corresponding excess density: 0 g/cm³");
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(cell(0, 0), "H2O");
    EXPECT_EQ(cell(0, 1), V);
}

// What the user types, and what the window must show: a molar volume at which the model gives
// the typed pressure at the typed temperature (a comma is a decimal point), the message, and the
// range warning of the state shown. Pure water at 20 °C and 100 MPa comes out near 30 cm³/mol
// (real water has 18): outside its range the model is not to be trusted, and the window says so.
TEST_F(VolumeWindowDriver, EntriesGiveAVolumeWithItsWarning) {
    struct Case {
        EOS::Composition x;
        bool celsius, manual;
        QString T, P, lower, upper;
        double TK;  // the temperature the entry is; 0: no volume is shown
        QString warning;
    } cases[] = {
        {PureWater, false, false, "293.15", "100", "", "", 293.15, WaterRange},
        {PureWater, true, false, "20", "100", "", "", 293.15, WaterRange},
        {H2OCO2, false, false, "293,15", "100", "", "", 293.15, MixtureRange},
        {H2OCO2, false, false, "673,15", "100", "", "", 673.15, ""},
        {H2OCO2, true, false, "400", "1,0e2", "", "", 673.15, ""},
        {H2OCO2, false, false, "673.15", "600", "", "", 673.15, MixtureRange},
        {H2OCO2, false, false, "1250", "100", "", "", 1250, MixtureRange},
        {PureWater, false, false, "400", "10", "", "", 400, ""},
        {H2OCO2, false, false, "300", "1e6", "", "", 300, MixtureRange + "\n" + Unstable},
        // Automatic limits: the user typed none to change.
        {H2OCO2, false, false, "673.15", "1e308", "", "", 0, "Error: no molar volume found; manual limits may find one"},
        {PureWater, false, true, "573.15", "10", "1", "2", 0, "Change bracketing limits"},
        {H2OCO2, false, false, "250", "100", "", "", 0, "Error: temperature must exceed 273.15 Kelvin"},
        {H2OCO2, false, false, "673.15x", "100", "", "", 0, "Error: put a valid number for temperature"},
        {H2OCO2, false, false, "673.15", "1,000.5", "", "", 0, "Error: put a valid number for pressure"},
        {H2OCO2, false, false, "-1", "-1", "", "", 0, "Error: put a valid number for temperature and pressure"},
        {H2OCO2, false, true, "673.15", "100", "20,x", "40", 0, "Error: define lower and upper V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T.toStdString() + " / " + c.P.toStdString());
        prepare(c.x, c.celsius, c.manual, c.lower, c.upper);
        calculate(c.T, c.P);
        EXPECT_EQ(text("warning"), c.warning);
        if (c.TK > 0) {
            const double P = TextNumber(c.P), V = TextNumber(text("Result"));
            ASSERT_GT(V, 0);
            EXPECT_NEAR(EOS::PressureFromTerms(c.x, c.TK, V), P, 1e-6 * P);  // a root of the equation
            const EOS::SystemLimits limits = EOS::RangeLimits(c.x);
            EXPECT_EQ(!c.warning.isEmpty(), c.TK < limits.LowestTemperature || c.TK > limits.HighestTemperature ||
                                                P > limits.HighestPressure);
        } else {
            expectNoResults();
        }
    }
}

namespace {

// A root found outside the typed bracket is said to be so beside the result, in the words of the
// bracket typed; one inside it, or found automatically, carries no such note.
TEST_F(VolumeWindowDriver, ARootOutsideTheTypedBracketIsSaidToBeSo) {
    const struct {
        const char *lower, *upper;
        bool manual, outside;
    } cases[] = {
        {"17", "20", true, true},
        {"20", "17", true, true},  // the limits in either order
        {"17", "19", true, true},
        {"17", "40", true, false},
        {"---", "---", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lower) + " to " + c.upper);
        prepare(PureWater, true, c.manual, c.manual ? c.lower : "", c.manual ? c.upper : "");
        calculate("25", "0.1");
        const double V = TextNumber(text("Result"));
        ASSERT_GT(V, 0) << text("warning").toStdString();
        // The root solves its equation: the pressure of pure water at 25 °C and V is 0.1 MPa.
        EXPECT_LE(std::abs(EOS::PressureFromSets(PureWater, 298.15, V).value_or(0) - 0.1), EOS::VolumeResidualTolerance(0.1));
        const QString note = "note: this root lies outside the bracket " + N(std::min(TextNumber(c.lower), TextNumber(c.upper))) +
                             " to " + N(std::max(TextNumber(c.lower), TextNumber(c.upper))) + " cm³/mol";
        EXPECT_EQ(text("warning").contains("outside the bracket"), c.outside) << text("warning").toStdString();
        if (c.outside) {
            EXPECT_TRUE(text("warning").endsWith("\n" + note)) << text("warning").toStdString();
            EXPECT_TRUE(V < 17 || V > 20);
        }
    }
}

}  // namespace
