// The quartz-solubility window, driven through its widgets: the molar volume
// against the equation of state, the water volume and the solubility against
// the correlations, the uncertainties and every message.
#include <cmath>
#include <utility>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/QtzSolubilityWindow.h"
#include "windows/start/Start2Window.h"

namespace {

// Mole fractions in the order H2O, CO2, CH4, NaCl, KCl. Each set sums to 1, since the window
// refuses other sums: the 0.8 and 0.3 in the message test give 1.1.
const EOS::Composition H2OCO2{0.8, 0.2, 0, 0, 0};
const EOS::Composition H2ONaCl{0.9, 0, 0, 0.1, 0};
const EOS::Composition H2OKCl{0.9, 0, 0, 0, 0.1};
const EOS::Composition CO2CH4{0, 0.5, 0.5, 0, 0};
const EOS::Composition SaltOnly{0, 0, 0, 1, 0};
// Brine so rich in salt that little room is left for its water.
const EOS::Composition SaltyBrine{0.02, 0, 0, 0.98, 0};

const QString MixtureRangeWarning =
    "warning: temperature limit is 573 to 1200 K (300 to 927 °C), maximum pressure is 500 MPa";
const QString& WaterRangeWarning = WaterRangeText;

// Opens the window on H2O-CO2 for each test, types the entries and reads the labels back. The
// fluid is not typed here but passed through the global EOS::MoleFractions, so a test that needs
// another one calls useFluid before calculate.
class QuartzDriver : public WindowDriver<QtzSolubilityWindow> {
public:
    void SetUp() override {
        CalcWindowTest::SetUp();
        // Set before the window opens: the layout test expects the fluid's name in its label
        // without any further step.
        EOS::MoleFractions = H2OCO2;
        open(QtzSolubilityWindowInstance());
    }
    // The activation makes the window take up the changed global. A new fluid also empties the
    // results and the typed limits, so limits have to be typed after this call.
    void useFluid(const EOS::Composition& x) {
        EOS::MoleFractions = x;
        activate();
    }
    // T counts in the unit selected at that moment, which is Kelvin unless the test has clicked
    // Celsius; P is in MPa.
    void calculate(const QString& T, const QString& P) {
        type("dataEntryT", T);
        type("dataEntryP", P);
        click("calculate");
    }
    void expectNoResults() {
        for (const char* label : {"Result", "IterationResult", "DensityResult", "Slope", "Result1", "Result2", "Result3"})
            EXPECT_EQ(text(label), "") << label;
    }
    // The molar volume found, which the test checks against the equation it solves.
    double volume() const { return TextNumber(text("Result")); }
    // A result of the solubility: its central value and what follows " ± ".
    std::pair<double, QString> result(const char* label) const {
        const QString r = text(label);
        const qsizetype at = r.indexOf(" ± ");
        // ASSERT_GT cannot stand in a function that returns a value, so a label without the
        // separator is reported and the test runs on.
        EXPECT_GT(at, 0) << label << ": " << r.toStdString();
        // The separator is three characters long: in "0.5 ± 0" it starts at index 3, so the value
        // is "0.5" and the spread starts at index 6.
        return {TextNumber(r.left(at)), r.mid(at + 3)};
    }
    // SiO2 per mole of fluid from the molality: m mol per kg of water.
    static double MoleFraction(double xH2O, double m) {
        // The molality counts per kg of water, so the water's share of the fluid scales it. With
        // xH2O = 1 and m = 0.014817, n is 0.014817 * 18.01528 / 1000 = 0.00026693 and the fraction
        // n / (1 + n) is 0.00026686. Keep the order of the operations: the tests compare the
        // printed results exactly, and another order may round differently.
        const double n = ((xH2O * m) * 18.01528) / 1000;
        return n / (1 + n);
    }
};

}  // namespace

TEST_F(QuartzDriver, OpensAsLaidOut) {
    EXPECT_EQ(w->windowTitle(), "Quartz Solubility");
    EXPECT_EQ(w->centralWidget()->size(), QSize(450, 795));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(selected("Kelvin"));
    EXPECT_TRUE(selected("ChoiceA"));
    EXPECT_EQ(text("Celsius"), " ˚Celsius");
    EXPECT_EQ(text("StaticText3"), "Kelvin");
    for (const char* field : {"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"})
        EXPECT_EQ(text(field), "") << field;
    for (const char* unit : {"StaticText1", "StaticText2", "Label2", "StaticText13"}) EXPECT_EQ(text(unit), "cm³/mol");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2");
}

TEST_F(QuartzDriver, EveryMessageAsTheEntriesAndTheFluidDecide) {
    struct Case {
        EOS::Composition x;
        const char *T, *P;
        bool celsius;
        const char *lower, *upper;  // typed limits, nullptr for the automatic bracket
        QString message;
    };
    // The lower limits by fluid: pure water, fluids with NaCl, and the rest. The limit of pure
    // water is itself refused, so 273.16 K and 0 °C (273.15 K) both give the message.
    const QString water = "Error: temperature must exceed 273.16 Kelvin", salt = "Error: temperature must exceed 300 °C",
                  frozen = "Error: temperature must exceed 273.15 Kelvin";
    const Case cases[] = {
        {H2OCO2, "", "", false, nullptr, nullptr, "Error: put a valid number for temperature and pressure"},
        {H2OCO2, "673.15", "", false, nullptr, nullptr, "Error: put a valid number for pressure"},
        {H2OCO2, "673.15", "-5", false, nullptr, nullptr, "Error: put a valid number for pressure"},
        {H2OCO2, "", "100", false, nullptr, nullptr, "Error: put a valid number for temperature"},
        {H2OCO2, "-273.15", "100", true, nullptr, nullptr, "Error: put a valid number for temperature"},
        // The model's lower limits replace the earlier messages.
        {PureWater, "250", "", false, nullptr, nullptr, water},
        {PureWater, "273.16", "100", false, nullptr, nullptr, water},
        {PureWater, "0", "100", true, nullptr, nullptr, water},
        // An empty Celsius entry is no temperature, never 0 °C.
        {PureWater, "", "100", true, nullptr, nullptr, "Error: put a valid number for temperature"},
        {H2ONaCl, "573.14", "100", false, nullptr, nullptr, salt},
        {H2ONaCl, "0", "100", true, nullptr, nullptr, salt},
        // No fluid has a state at or below 0 °C: KCl alone does not raise the limit, and
        // neither do the gases.
        {H2OKCl, "250", "100", false, nullptr, nullptr, frozen},
        {H2OCO2, "273.15", "100", false, nullptr, nullptr, frozen},
        {H2OCO2, "0", "100", true, nullptr, nullptr, frozen},
        {CO2CH4, "-50", "100", true, nullptr, nullptr, frozen},
        {H2OCO2, "250", "", false, nullptr, nullptr, frozen},
        {{0.999999, 0.000001, 0, 0, 0}, "273", "100", false, nullptr, nullptr, frozen},
        // Typed brackets.
        {H2OCO2, "673.15", "100", false, "", "50", "Error: define lower and upper V"},
        {H2OCO2, "673.15", "100", false, "30", "abc", "Error: define lower and upper V"},
        {PureWater, "573.15", "10", false, "1", "2", "Change bracketing limits"},
        {{0.8, 0.3, 0, 0, 0}, "673.15", "100", false, nullptr, nullptr, "composition sum ≠ 100%, adjust fractions!"},
    };
    // All rows run in one window, so each sets the fluid, unit, bracket choice and entries anew
    // rather than rely on what the row before left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " for T " + c.T + ", P " + c.P);
        useFluid(c.x);
        click(c.celsius ? "Celsius" : "Kelvin");
        click(c.lower ? "ChoiceM" : "ChoiceA");
        if (c.lower) {
            type("dataEntryLower", c.lower);
            type("dataEntryUpper", c.upper);
        }
        calculate(c.T, c.P);
        EXPECT_EQ(text("warning"), c.message);
        expectNoResults();
        // The fluid is recorded as the previous one even when the calculation is refused.
        EXPECT_EQ(EOS::PrevMoleFractions, c.x);
    }
}

TEST_F(QuartzDriver, TheLimitsLetTheirOwnFluidsThrough) {
    struct Case {
        EOS::Composition x;
        const char *T, *P;
        QString warning;
    };
    // Counterparts of the refused rows above: 573.15 K passes with NaCl where 573.14 K did not,
    // and 273.16 K passes once a trace of CO2 makes the fluid no longer pure water.
    const Case cases[] = {
        {H2ONaCl, "573.15", "100", ""},
        {H2OKCl, "300", "100", MixtureRangeWarning},  // KCl alone is calculated below 573.15 K
        {{0.999999, 0.000001, 0, 0, 0}, "273.16", "100", WaterCO2RangeText},
        {PureWater, "280", "10", WaterRangeWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.T << " K");
        useFluid(c.x);
        calculate(c.T, c.P);
        EXPECT_EQ(text("warning"), c.warning);
        const double V = volume();
        // Puts the volume back into the equation of state, which must return the typed pressure. A
        // volume without a pressure counts as 0 and fails, as the pressures here are 10 and 100.
        EXPECT_NEAR(EOS::PressureFromSets(c.x, TextNumber(c.T), V).value_or(0), TextNumber(c.P), 0.01);
    }
}

// The bracket decides which of the model's volumes is found.
TEST_F(QuartzDriver, TheMolarVolumeOnEachSideOfTheSaturationCurveAndOfASaltAlone) {
    const double T = 573.15;
    const double liquid = EOS::WaterSaturation(1, T), vapour = EOS::WaterSaturation(2, T);
    // Makes sure that 20 and 5 MPa really lie on either side of the saturation pressure, as the
    // first two cases assume.
    ASSERT_GT(20, EOS::WaterSaturation(0, T));
    ASSERT_LT(5, EOS::WaterSaturation(0, T));
    struct Case {
        const char* what;
        EOS::Composition x;
        // Compressed liquid takes up less room than saturated liquid, and vapour below the
        // saturation pressure more than saturated vapour. The saturation volumes therefore serve
        // as bounds. For the salt they are 31.5 and 38.5.
        double T, P, lowest, highest;  // where the volume must lie
    };
    const Case cases[] = {
        {"liquid water", PureWater, T, 20, 0.8 * liquid, liquid},
        {"water vapour", PureWater, T, 5, vapour, 1e4},
        // No estimate for a fluid without gases: the search starts around 35 cm3/mol.
        {"NaCl alone", SaltOnly, 673.15, 100, 0.9 * 35, 1.1 * 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFluid(c.x);
        calculate(N(c.T), N(c.P));
        const double V = volume();
        EXPECT_GT(V, c.lowest);
        EXPECT_LT(V, c.highest);
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, V).value_or(0), c.P, EOS::VolumeResidualTolerance(c.P));
        // The number, two blanks and the unit.
        EXPECT_EQ(text("DensityResult"), "corresponding density: " + N(EOS::MixtureDensity(c.x, V)) + "  g/cm³");
        ASSERT_TRUE(text("Slope").startsWith("slope (dP/dV) = ") && text("Slope").endsWith(" MPa/(cm³/mol)"));
        // Cuts off the 16 characters before the number and the 14 of the unit after it, which is
        // why the line above has to stop the test when the format differs.
        EXPECT_LT(TextNumber(text("Slope").mid(16).chopped(14)), 0);  // a stable state
        EXPECT_GT(TextNumber(text("IterationResult")), 0);
    }
    // Reads what the last case left in the window, so the salt alone has to stay at the end of the
    // table.
    EXPECT_EQ(text("Result1"), "fault, no water");
}

TEST_F(QuartzDriver, QuartzInPureWaterAt400C) {
    useFluid(PureWater);
    // The volume is chosen first and its pressure typed, so the window has to find 36.03056 again.
    const double T = 673.15, V = 36.03056;
    calculate(N(T), N(EOS::PressureFromSets(PureWater, T, V).value_or(0)));
    EXPECT_EQ(text("warning"), "");
    EXPECT_NEAR(volume(), V, 1e-8 * V);
    // Water alone has no solutes whose intrinsic volumes could differ.
    EXPECT_EQ(text("Result1"), text("Result") + " ± 0");
    const auto [m, spread] = result("Result2");
    EXPECT_NEAR(m, 0.014817, 5e-7);
    // An exact comparison of numbers read from labels: rounding them for display could break it.
    EXPECT_EQ(m, EOS::QuartzSolubility(1, T, volume()));
    EXPECT_EQ(spread, "0");
    EXPECT_EQ(text("Result3"), N(MoleFraction(1, m)) + " ± 0");
}

TEST_F(QuartzDriver, TheWaterVolumeAndTheSolubilityWithTheirUncertainties) {
    struct Case {
        const char* what;
        EOS::Composition x;
        double T, P;
        bool known;  // whether the uncertainty can be told
    };
    const Case cases[] = {
        {"H2O-CO2", H2OCO2, 673.15, 100, true},
        {"H2O-NaCl", H2ONaCl, 773.15, 200, true},
        {"with KCl", H2OKCl, 673.15, 100, false},
        {"with KCl and NaCl", {0.8, 0.1, 0, 0.05, 0.05}, 673.15, 123.456789, false},
        // The larger solute volumes leave no water: that bound has no value.
        {"salty brine", SaltyBrine, 673.15, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFluid(c.x);
        calculate(N(c.T), N(c.P));
        const double V = volume();
        ASSERT_GT(V, 0);
        EXPECT_EQ(text("warning"), InsideWarnedLimits(c.x, c.T, c.P) ? QString() : BrineRangeText);
        double Vw[3], m[3], X[3];
        // Index 0 is the central value; 1 and 2 use the two bounds of the solutes' intrinsic
        // volumes. Each bound is carried through to the solubility and the mole fraction.
        for (int k = 0; k < 3; ++k) {
            Vw[k] = EOS::WaterVolumeInMixture(k, c.x, V);
            m[k] = EOS::QuartzSolubility(c.x[EOS::H2O], c.T, Vw[k]);
            X[k] = MoleFraction(c.x[EOS::H2O], m[k]);
        }
        ASSERT_GT(Vw[0], 0);
        // The water gets what the solutes leave: for H2O-CO2 this is (V - 0.2 * 29.9) / 0.8 = (V -
        // 5.98) / 0.8.
        EXPECT_EQ(Vw[0], (V - c.x[1] * 29.9 - c.x[3] * 30.8 - c.x[4] * 45.5) / c.x[0]);
        // Half the distance between the bounds, so 12 and 10 would give 1. The order of the bounds
        // does not matter.
        const auto spread = [&](const double* v) { return c.known ? N(std::abs(v[1] - v[2]) / 2) : QString("?"); };
        EXPECT_EQ(text("Result1"), N(Vw[0]) + " ± " + spread(Vw));
        EXPECT_EQ(text("Result2"), N(m[0]) + " ± " + spread(m));
        EXPECT_EQ(text("Result3"), N(X[0]) + " ± " + spread(X));
        EXPECT_GT(m[0], 0);
    }
}

TEST_F(QuartzDriver, AFluidWithoutRoomForWaterHasNoSolubility) {
    struct Case {
        const char* what;
        EOS::Composition x;
        double T, P;
    };
    // The brine's salt takes 0.98 * 30.8 = 30.184 cm³/mol. At 1000 MPa, in the test above, the
    // fluid's volume still exceeds that; at 2000 MPa it no longer does.
    const Case cases[] = {
        {"no water", CO2CH4, 673.15, 100},
        // The solutes' intrinsic volumes exceed the fluid's: a negative water volume.
        {"salty brine", SaltyBrine, 673.15, 2000},
        {"CO2 with a trace of water", {0.02, 0.98, 0, 0, 0}, 673.15, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFluid(c.x);
        calculate(N(c.T), N(c.P));
        const double V = volume();
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, V).value_or(0), c.P, EOS::VolumeResidualTolerance(c.P));
        // NaN would fail this check, so the model has to answer with a number also for the fluid
        // without water.
        EXPECT_LE(EOS::WaterVolumeInMixture(0, c.x, V), 0);
        // Only the solubility is missing; the molar volume and the density are still shown.
        EXPECT_FALSE(text("DensityResult").isEmpty());
        EXPECT_EQ(text("Result1"), "fault, no water");
        EXPECT_EQ(text("Result2"), "---");
        EXPECT_EQ(text("Result3"), "---");
    }
}

// The handlers of the entries are the molar-volume window's; here they empty the
// solubility results too, and so does a new fluid.
TEST_F(QuartzDriver, AnEntryChangeOrANewFluidEmptiesTheResults) {
    ExpectEveryChangeEmptiesTheResults("QtzSolubilityWindow");
}

TEST_F(QuartzDriver, ANewFluidEmptiesTheLimitsButKeepsTemperatureAndPressure) {
    click("ChoiceM");
    type("dataEntryLower", "20");
    type("dataEntryUpper", "40");
    type("dataEntryT", "673.15");
    type("dataEntryP", "100");
    useFluid(H2ONaCl);
    EXPECT_EQ(text("dataEntryLower"), "");
    EXPECT_EQ(text("dataEntryUpper"), "");
    EXPECT_EQ(text("dataEntryT"), "673.15");
    EXPECT_EQ(text("dataEntryP"), "100");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-NaCl");
}

TEST(CompositionWindow, OpensTheIsochoreAndTheQuartzSolubilityWindows) {
    // No fixture prepares this test, and the global state may still hold what earlier tests set.
    InitialiseProgramState();
    const struct {
        const char* procedure;
        QString title;
    } cases[] = {{"Isochores", "Isochore"}, {"QtzSolubility", "Quartz Solubility"}};
    Start2Window* fluid = Start2WindowInstance();
    fluid->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        fluid->findChild<QAbstractButton*>("Mole")->click();
        Retype(fluid->findChild<QLineEdit*>("dataEntry1"), "80");
        Retype(fluid->findChild<QLineEdit*>("dataEntry2"), "20");
        fluid->findChild<QAbstractButton*>(c.procedure)->click();
        fluid->findChild<QAbstractButton*>("continue1")->click();
        QWidget* opened = nullptr;
        // The click returns no window, so it is looked up by its title. Hidden windows do not
        // count.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == c.title) opened = w;
        ASSERT_TRUE(opened);
        // Sent by hand, so that the label does not depend on the platform activating the window.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(opened, &activate);
        EXPECT_EQ(opened->findChild<QLabel*>("FluidComponent")->text(), "Fluid  H2O-CO2  (80, 20 as %)");
        opened->close();
    }
    fluid->close();
    // Without a running event loop, deletions posted with deleteLater would stay pending; this
    // carries them out before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
