// The Helmholtz-energy window, driven through its widgets.
#include <QFrame>
#include <QScrollBar>

#include <cmath>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/start/Start2Window.h"

namespace {

// Mole fractions in the order H2O, CO2, CH4, NaCl, KCl, adding up to 1. With water, gases and salt
// together, the window refuses temperatures below 573.15 K for this fluid.
const EOS::Composition FourComponents{0.5, 0.3, 0.1, 0.1, 0};
// Without water and salt the lower limit is 273.15 K, so this fluid can be calculated at 400 K,
// where FourComponents is refused.
const EOS::Composition CO2CH4{0, 0.5, 0.5, 0, 0};

// EnergyLabels and UnitLabels run in parallel, total first. The values array in
// EnergyUnitsConvertTheEnergiesHeld is matched to them by index, so a change of order here must be
// made there too.
const char* const EnergyLabels[] = {"ResultA", "ResultIdeal", "ResultRep", "ResultDip", "ResultPer"};
const char* const UnitLabels[] = {"UnitHelm", "UnitIdeal", "UnitRep", "UnitDip", "UnitPer"};
// Volume, iterations, density and slope as well as the five energies. A result label left out of
// this list would escape expectNoResults.
const char* const ResultLabels[] = {"Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal",
                                    "ResultRep", "ResultDip", "ResultPer", "ResultA"};

// Mean of the molar masses weighted by mole fraction, in g/mol. Dividing it by a volume in cm³/mol
// gives g/cm³, and dividing J/mol by it gives J/g.
double MolarMass(const EOS::Composition& x) {
    double M = 0;
    for (int i = 0; i < 5; ++i) M += EOS::MolarMasses[i] * x[i];
    return M;
}

// Each test starts with a fresh window for FourComponents and works it through its widgets by
// object name. Expected texts come from calling the EOS functions directly and formatting the
// numbers with N, so most comparisons are exact to the last digit shown. A test that changes
// EOS::MoleFractions has to call activate() before the window takes up the new fluid.
class ThermodynamicsWindowTest : public WindowDriver<ThermodynamicsWindow> {
public:
    // The composition is set before the window opens, because ANewWindow expects the
    // four-component heading without another activation.
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = FourComponents;
        open(ThermodynamicsWindowInstance());
    }
    // Units and search mode have to be chosen before this call: a click on Celsius empties the
    // temperature entry, and the mode buttons overwrite the limits.
    void calculate(const QString& T, const QString& P) {
        type("dataEntryT", T);
        type("dataEntryP", P);
        click("calculate");
    }
    // The warning is not looked at here, since a refused calculation empties the results but
    // leaves a message.
    void expectNoResults() {
        for (const char* label : ResultLabels) EXPECT_EQ(text(label), "") << label;
    }
    // Reads one of the five unit labels. That all five agree is checked in ANewWindow and
    // EnergyUnitsConvertTheEnergiesHeld.
    QString units() const { return text("UnitHelm"); }
};

}  // namespace

TEST_F(ThermodynamicsWindowTest, ANewWindow) {
    EXPECT_EQ(w->windowTitle(), "Thermodynamics");
    EXPECT_EQ(w->centralWidget()->size(), QSize(510, 600));
    for (const char* unit : UnitLabels) EXPECT_EQ(text(unit), "J/mol") << unit;
    for (const char* unit : {"StaticText1", "StaticText2", "Label2"}) EXPECT_EQ(text(unit), "cm³/mol") << unit;
    for (const char* radio : {"Kelvin", "ChoiceA", "Jmol"}) EXPECT_TRUE(IsSelected(w, radio)) << radio;
    EXPECT_EQ(text("Celsius"), " ˚Celsius");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2-CH4-NaCl");
    EXPECT_EQ(text("warning"), "");
    expectNoResults();
    // Tab visits the controls in this order, the temperature before the pressure.
    const char* const order[] = {"calculate", "kJkg",          "Jmol",           "Analysis", "ChoiceA",
                                 "ChoiceM",   "dataEntryUpper", "dataEntryLower", "Kelvin",   "Celsius",
                                 "dataEntryT", "dataEntryP",    "Ideals",         "Clear",    "ScrollBar1"};
    QWidget* at = w->findChild<QWidget*>(order[0]);
    for (std::size_t k = 1; k < std::size(order); ++k) {
        QWidget* next = w->findChild<QWidget*>(order[k]);
        // The focus chain also holds widgets that Tab passes over, so those without the TabFocus
        // bit are skipped. Coming back to the starting widget ends the walk, so a control missing
        // from the chain fails the test instead of looping forever.
        QWidget* step = at->nextInFocusChain();
        while (step != next && step != at && !(step->focusPolicy() & Qt::TabFocus)) step = step->nextInFocusChain();
        EXPECT_EQ(step, next) << order[k - 1] << " -> " << order[k];
        at = next;
    }
}

TEST_F(ThermodynamicsWindowTest, ShowsTheVolumeSlopeAndEnergiesOfTheSolvedState) {
    calculate("873.15", "100");
    const EOS::MolarVolumeResult found =
        EOS::MolarVolumeAtTP(FourComponents, 873.15, 100, EOS::VolumeBracketing::Automatic);
    // The volume is read back from the label, so the exact comparisons below also need the text to
    // keep enough digits of it.
    const double V = TextNumber(text("Result"));
    EXPECT_EQ(text("Result"), N(found.V));
    // Putting the volume back into the pressure equation must return the typed 100 MPa. A state
    // without a pressure counts as 0 and fails.
    EXPECT_NEAR(EOS::PressureFromSets(FourComponents, 873.15, V).value_or(0), 100, 1e-6);
    EXPECT_EQ(text("IterationResult"), N(found.Solver.Iterations));
    EXPECT_EQ(text("DensityResult"), N(MolarMass(FourComponents) / V) + "  g/cm³");
    // The slope of the procedure, the derivative of the pressure there.
    const std::optional<EOS::HelmholtzEnergies> energies = EOS::HelmholtzEnergyAtTV(FourComponents, 873.15, V);
    ASSERT_TRUE(energies);
    EXPECT_EQ(text("Slope"), N(energies->Slope) + " MPa/(cm³/mol)");
    // Central difference over V ± 1e-4, hence the divisor 2e-4. The tolerance is relative, one
    // millionth of the slope.
    EXPECT_NEAR(energies->Slope,
                (EOS::PressureFromSets(FourComponents, 873.15, V + 1e-4).value_or(0) - EOS::PressureFromSets(FourComponents, 873.15, V - 1e-4).value_or(0)) /
                    2e-4,
                1e-6 * std::abs(energies->Slope));
    // The contributions as the derivative sets hold them at V + 1e-6; the total is their sum.
    const std::optional<EOS::DerivativeSets> sets = EOS::DerivativeSetsAt(FourComponents, 873.15, V + 1e-6);
    ASSERT_TRUE(sets);
    // The ideal part is taken at V itself, not at the shifted volume used for the other three.
    const double ideal = EOS::IdealHelmholtzEnergy(FourComponents, 873.15, V);
    EXPECT_EQ(text("ResultRep"), N(sets->HardSphere.A));
    EXPECT_EQ(text("ResultDip"), N(sets->Dipole.A));
    EXPECT_EQ(text("ResultPer"), N(sets->Perturbation.A));
    EXPECT_EQ(text("ResultIdeal"), N(ideal));
    // The brackets fix the order of the additions. Floating-point sums depend on it, and another
    // order could change the last digit of the text.
    EXPECT_EQ(text("ResultA"), N(((ideal + sets->HardSphere.A) + sets->Dipole.A) + sets->Perturbation.A));
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(EOS::PrevMoleFractions, FourComponents);

    const QString total = text("ResultA");
    click("calculate");  // again: the same texts
    EXPECT_EQ(text("ResultA"), total);
}

TEST_F(ThermodynamicsWindowTest, AStateOutsideTheRangeShowsTheRangeWarning) {
    EOS::MoleFractions = CO2CH4;
    activate();
    // At 400 K the temperature alone is out of range, as 20 MPa is far below 500. The warning
    // comes with the results here and does not replace them.
    calculate("400", "20");
    EXPECT_FALSE(text("ResultA").isEmpty());
    EXPECT_EQ(text("warning"),
              "warning: temperature limit is 573 to 1200 K (300 to 927 °C), maximum pressure is 500 MPa");
}

TEST_F(ThermodynamicsWindowTest, EveryMessageAsTheEntriesDecide) {
    const EOS::Composition water{1, 0, 0, 0, 0}, methane{0, 0, 1, 0, 0}, waterKCl{0.9, 0, 0, 0, 0.1};
    // T, P and the limits are texts as typed, and celsius and manual pick the radio buttons. For
    // example, -273.15 °C is 0 K and no valid temperature, while 0 °C is a valid entry that water
    // refuses as 273.15 K, below its limit of 273.16 K.
    struct Case {
        EOS::Composition x;
        const char *T, *P;
        bool celsius, manual;
        const char *lower, *upper;
        QString message;
    };
    // The rows also fix which message wins: 500 K with an empty pressure reports the temperature
    // limit for FourComponents, but with both entries empty the missing numbers are reported.
    const Case cases[] = {
        {CO2CH4, "", "20", false, false, "", "", "Error: put a valid number for temperature"},
        {CO2CH4, "", "", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {CO2CH4, "-273.15", "20", true, false, "", "", "Error: put a valid number for temperature"},
        {CO2CH4, "400", "0", false, false, "", "", "Error: put a valid number for pressure"},
        {CO2CH4, "400", "abc", false, false, "", "", "Error: put a valid number for pressure"},
        {water, "273.16", "20", false, false, "", "", "Error: temperature must exceed 273.16 Kelvin"},
        // The model's limits are those of a typed temperature; an entry that is none keeps its message.
        {water, "", "20", false, false, "", "", "Error: put a valid number for temperature"},
        {water, "0", "20", true, false, "", "", "Error: temperature must exceed 273.16 Kelvin"},
        {water, "", "20", true, false, "", "", "Error: put a valid number for temperature"},  // never 0 °C
        {FourComponents, "573.14", "20", false, false, "", "", "Error: temperature must exceed 300 °C"},
        {FourComponents, "", "", false, false, "", "", "Error: put a valid number for temperature and pressure"},
        {FourComponents, "500", "", false, false, "", "", "Error: temperature must exceed 300 °C"},
        // The model has no state at or below 273.15 K, whatever the fluid.
        {CO2CH4, "273.15", "20", false, false, "", "", "Error: temperature must exceed 273.15 Kelvin"},
        {CO2CH4, "250", "", false, false, "", "", "Error: temperature must exceed 273.15 Kelvin"},
        {methane, "0", "20", true, false, "", "", "Error: temperature must exceed 273.15 Kelvin"},
        {waterKCl, "-10", "20", true, false, "", "", "Error: temperature must exceed 273.15 Kelvin"},
        {CO2CH4, "400", "20", false, true, "", "50", "Error: define lower and upper V"},
        {CO2CH4, "400", "20", false, true, "30", "abc", "Error: define lower and upper V"},
        {CO2CH4, "400", "20", false, true, "1", "2", "Change bracketing limits"},
        {{0.5, 0.6, 0, 0, 0}, "400", "20", false, false, "", "", "composition sum ≠ 100%, adjust fractions!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " for T " + c.T + ", P " + c.P);
        // One window goes through all rows, so each row sets the composition, units, mode and
        // limits anew and inherits nothing from the row before.
        EOS::MoleFractions = c.x;
        activate();
        Click(w, c.celsius ? "Celsius" : "Kelvin");
        // The mode is clicked before the limits are typed, because ChoiceA writes "---" into both
        // fields and ChoiceM empties them.
        Click(w, c.manual ? "ChoiceM" : "ChoiceA");
        type("dataEntryLower", c.lower);
        type("dataEntryUpper", c.upper);
        calculate(c.T, c.P);
        EXPECT_EQ(text("warning"), c.message);
        expectNoResults();
        // The composition is recorded even when the entries are refused.
        EXPECT_EQ(EOS::PrevMoleFractions, c.x);
    }
    // Just above the limits the calculation runs.
    for (const auto& [x, T] : {std::pair{CO2CH4, "273.16"}, std::pair{water, "273.17"}, std::pair{FourComponents, "573.15"},
                               std::pair{waterKCl, "400"}}) {
        // The counterpart to the refused rows: 273.15, 273.16 and 573.14 K were rejected above,
        // and 0.01 K more is accepted for each fluid.
        EOS::MoleFractions = x;
        activate();
        click("Kelvin");
        click("ChoiceA");
        calculate(T, "50");
        EXPECT_FALSE(text("ResultA").isEmpty()) << T;
    }
}

TEST_F(ThermodynamicsWindowTest, TypedLimitsAroundTheRootFindIt) {
    const double V = EOS::MolarVolumeAtTP(FourComponents, 873.15, 100, EOS::VolumeBracketing::Automatic).V;
    click("Celsius");
    click("ChoiceM");
    // The limits lie 1 % below and 2 % above the root, so their midpoint, 1.005 V, is not already
    // the answer. The typed 600 °C is the 873.15 K used for V.
    type("dataEntryLower", N(0.99 * V));
    type("dataEntryUpper", N(1.02 * V));
    calculate("600", "100");
    EXPECT_NEAR(TextNumber(text("Result")), V, 1e-9 * V);
}

TEST_F(ThermodynamicsWindowTest, EnergyUnitsConvertTheEnergiesHeld) {
    calculate("873.15", "100");
    const double V = EOS::MolarVolumeAtTP(FourComponents, 873.15, 100, EOS::VolumeBracketing::Automatic).V;
    const EOS::HelmholtzEnergies e = EOS::HelmholtzEnergyAtTV(FourComponents, 873.15, V).value();
    // In the order of EnergyLabels, all in J/mol.
    const double values[] = {e.Total, e.Ideal, e.HardSphere, e.Dipole, e.Perturbation};
    const double M = MolarMass(FourComponents);
    const QString volume = text("Result"), slope = text("Slope");

    click("kJkg");
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(text(EnergyLabels[k]), N(values[k] / M)) << EnergyLabels[k];
        EXPECT_EQ(text(UnitLabels[k]), "J/g");
    }
    EXPECT_EQ(text("Result"), volume);
    EXPECT_EQ(text("Slope"), slope);
    // The texts must match exactly, so the J/mol values have to be kept. Multiplying the J/g
    // numbers by the molar mass again could differ in the last digit.
    click("Jmol");  // back to the very same texts
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(text(EnergyLabels[k]), N(values[k])) << EnergyLabels[k];
        EXPECT_EQ(text(UnitLabels[k]), "J/mol");
    }
    // A calculation with J/g selected shows J/g.
    click("kJkg");
    type("dataEntryP", "100");
    // This run starts with J/g already selected, so the energies must appear converted without a
    // click on a unit button afterwards.
    click("calculate");
    EXPECT_EQ(text("ResultA"), N(e.Total / M));
    EXPECT_EQ(units(), "J/g");
}

TEST_F(ThermodynamicsWindowTest, EnergyUnitsLeaveEmptyResultsEmpty) {
    // All fractions are zero, so converting to J/g would divide by a molar mass of 0. The labels
    // must stay empty and not show a NaN.
    const EOS::Composition none{};
    for (const EOS::Composition& x : {FourComponents, none}) {  // the second of zero molar mass
        EOS::MoleFractions = x;
        activate();
        click("kJkg");
        for (const char* label : EnergyLabels) EXPECT_EQ(text(label), "") << label;
        EXPECT_EQ(units(), "J/g");
        click("Jmol");
        for (const char* label : EnergyLabels) EXPECT_EQ(text(label), "") << label;
        EXPECT_EQ(units(), "J/mol");
    }
    // Results cleared under J/g stay empty under J/mol.
    EOS::MoleFractions = FourComponents;
    activate();
    click("kJkg");
    calculate("873.15", "100");
    ASSERT_FALSE(text("ResultA").isEmpty());
    // The new pressure empties the results. The unit click that follows must not bring the earlier
    // energies back from the values held.
    type("dataEntryP", "101");
    click("Jmol");
    expectNoResults();
}

TEST_F(ThermodynamicsWindowTest, EveryInputChangeEmptiesTheResults) {
    ExpectEveryChangeEmptiesTheResults("ThermodynamicsWindow");
}

TEST_F(ThermodynamicsWindowTest, ActivationAfterACompositionChange) {
    click("ChoiceM");
    type("dataEntryLower", "40");
    type("dataEntryUpper", "60");
    type("dataEntryT", "873.15");
    type("dataEntryP", "100");
    // NaCl is exchanged for KCl and the sum stays 1. The limits are volumes chosen for the old
    // fluid and are dropped, while temperature and pressure stay.
    EOS::MoleFractions = {0.5, 0.3, 0.1, 0, 0.1};
    activate();
    EXPECT_EQ(text("dataEntryLower"), "");
    EXPECT_EQ(text("dataEntryUpper"), "");
    EXPECT_EQ(text("dataEntryT"), "873.15");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2-CH4-KCl");
    // The new composition is the window's own: the calculation uses it.
    type("dataEntryLower", "");
    click("ChoiceA");
    click("calculate");
    EXPECT_EQ(text("Result"),
              N(EOS::MolarVolumeAtTP({0.5, 0.3, 0.1, 0, 0.1}, 873.15, 100, EOS::VolumeBracketing::Automatic).V));
    // Typed after the click on ChoiceA, which would have replaced it with "---".
    type("dataEntryLower", "7");
    activate();  // unchanged: the limit stays
    EXPECT_EQ(text("dataEntryLower"), "7");
}

TEST_F(ThermodynamicsWindowTest, EntriesRecordTheLastValuesAndClearAllResetsThem) {
    // Values are recorded as they are typed, without a check against the model's limits, and in
    // kelvins: 25 under Kelvin is stored as 25, under Celsius as 25 + 273.15 = 298.15.
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 25);
    type("dataEntryP", "30");
    EXPECT_EQ(EOS::LastPressure, 30);
    click("Celsius");
    EXPECT_EQ(text("dataEntryT"), "");
    EXPECT_EQ(text("StaticText3"), "°Celsius");
    EXPECT_EQ(text("dataEntryP"), "30");
    type("dataEntryT", "25");
    EXPECT_EQ(EOS::LastTemperature, 298.15);
    click("ChoiceM");
    EXPECT_EQ(text("dataEntryUpper"), "");
    click("ChoiceA");
    EXPECT_EQ(text("dataEntryUpper"), "---");
    EXPECT_EQ(text("dataEntryLower"), "---");
    click("kJkg");
    // Clear empties the entries and zeroes the last values but leaves the radio buttons as chosen,
    // unlike the temperature window, which returns to Kelvin and the automatic search.
    click("Clear");
    for (const char* field : {"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"})
        EXPECT_EQ(text(field), "") << field;
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    for (const char* radio : {"Celsius", "ChoiceA", "kJkg"}) EXPECT_TRUE(IsSelected(w, radio)) << radio;
    EXPECT_EQ(text("StaticText3"), "°Celsius");
    EXPECT_EQ(units(), "J/g");
    // The manual bracket stays chosen too, its fields emptied.
    click("ChoiceM");
    type("dataEntryUpper", "40");
    click("Clear");
    EXPECT_TRUE(IsSelected(w, "ChoiceM"));
    EXPECT_EQ(text("dataEntryUpper"), "");
}

TEST_F(ThermodynamicsWindowTest, TheAnalysisButtonHandsOverTheEntries) {
    click("Celsius");
    type("dataEntryT", "500");
    type("dataEntryP", "20");
    // Typing has already stored both values. Zeroing them shows that the button itself hands over
    // the entries, with 500 °C arriving as 773.15 K.
    EOS::LastTemperature = EOS::LastPressure = 0;
    click("Analysis");
    EXPECT_EQ(EOS::LastTemperature, 773.15);
    EXPECT_EQ(EOS::LastPressure, 20);
    MathAnal* analysis = OpenWindow<MathAnal>();
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->control<QLabel>("StaticTextPres")->text(), "Pressure = 20 MPa (200 bar)");
    analysis->close();
}

TEST_F(ThermodynamicsWindowTest, ThePageScrollsAndTheHeightVaries) {
    auto* bar = w->control<QScrollBar>("ScrollBar1");
    QWidget* page = w->control("Rectangle1");
    QWidget* fluid = w->control("FluidComponent");
    // The page is 820 high and 600 of it is in view, which leaves 220 to scroll. The bar is 15
    // shorter than the view.
    EXPECT_EQ(bar->maximum(), 220);
    EXPECT_EQ(bar->height(), 585);
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(220);
    EXPECT_EQ(page->y(), -220);
    // The energy-unit group, ending at 800 on the page, is in view.
    const QRect group = w->control("GroupBox3")->geometry().translated(page->pos());
    // The group's end moves from 800 to 800 - 220 = 580, inside the 600 in view.
    EXPECT_LE(group.bottom(), 600);
    EXPECT_GE(group.top(), 0);
    // The fluid heading scrolls with the page: it stands over none of the lines under it.
    EXPECT_EQ(fluid->mapTo(w->centralWidget(), QPoint(0, 0)), QPoint(20, 20 - 220));
    EXPECT_EQ(bar->x(), 495);

    // The content height is the asked one held between 400 and 820; the bar is 15 less, and its
    // maximum is 820 minus the content. Asking for 100 gives 400, 385 and 420; asking for 2000
    // gives 820, 805 and 0.
    struct Height {
        int asked, content, barHeight, maximum;
    };
    // The window's height beyond its central widget, added to each request so that asked refers to
    // the content.
    const int frame = w->height() - w->centralWidget()->height();
    for (const Height& h : {Height{400, 400, 385, 420}, Height{820, 820, 805, 0}, Height{100, 400, 385, 420},
                            Height{2000, 820, 805, 0}}) {
        // The width of 2000 is asked for on purpose: the content must stay 510 wide.
        w->resize(2000, h.asked + frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->centralWidget()->size(), QSize(510, h.content)) << h.asked;
        EXPECT_EQ(bar->height(), h.barHeight) << h.asked;
        EXPECT_EQ(bar->maximum(), h.maximum) << h.asked;
    }
    EXPECT_EQ(page->y(), 0);  // at full height the whole page is in view
    // The range is now 0 to 0, so the bar holds the value at 0 and the page does not move.
    bar->setValue(150);
    EXPECT_EQ(page->y(), 0);
}

TEST_F(ThermodynamicsWindowTest, TheCompositionWindowOpensIt) {
    // The window from SetUp has to be gone first, otherwise OpenWindow could find it instead of
    // the one the composition window opens. The pointer w is not used after this.
    w->close();
    FlushDeletes();
    Start2Window* fluid = Start2WindowInstance();
    fluid->show();
    Click(fluid, "Mole");
    Enter(fluid, "dataEntry1", "80");
    Enter(fluid, "dataEntry2", "20");
    Click(fluid, "Thermodynamics");
    Click(fluid, "continue1");
    ThermodynamicsWindow* t = OpenWindow<ThermodynamicsWindow>();
    ASSERT_TRUE(t);
    // The heading is read after an activation, when the window takes up the composition entered as
    // 80 and 20 percent in place of FourComponents.
    Activate(t);
    EXPECT_EQ(TextOf(t, "FluidComponent"), "Fluid  H2O-CO2  (80, 20 as %)");
    fluid->close();
}
