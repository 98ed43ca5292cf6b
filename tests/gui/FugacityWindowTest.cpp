// The fugacity window, driven through its widgets; its fugacities checked against the
// state they belong to and against the other fugacity road.
#include <cmath>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/FugacityWindow.h"

namespace {

// The fractions add up to 1 and stand in the order of Names below, so one index serves both
// arrays. A test that needs a smaller system sets its own fractions and activates the window.
const EOS::Composition AllFive{0.6, 0.15, 0.1, 0.1, 0.05};
const char* const Names[] = {"H2O", "CO2", "CH4", "NaCl (l)", "KCl (l)"};

// Drives the open window by the object names of its widgets. Each test starts with a fresh window
// for the five components; a test that changes EOS::MoleFractions must call activate() before the
// window takes the change up.
class FugacityWindowDriver : public WindowDriver<FugacityWindow> {
public:
    // The composition is set before the window opens, because the first test expects the fluid's
    // label to name the five components without a further activation.
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = AllFive;
        open(FugacityWindowInstance());
    }
    // Mode and units as the user chooses them, then both calculations.
    void calculate(bool byVolume, bool density, bool celsius, const QString& T, const QString& PV) {
        // Mode and units come before the entries: a change of mode empties both entries, a change
        // to Celsius the temperature, and a change of unit in T-V mode the volume. Typed first,
        // the numbers would be lost.
        click(byVolume ? "RadioButtonTV" : "RadioButtonTP");
        click(density ? "kgm3" : "cm3mol");
        click(celsius ? "Celsius" : "Kelvin");
        type("dataEntryT", T);
        type("dataEntryPV", PV);
        // The first button finds the missing volume or pressure, the second the fugacities of that
        // state. Without a state found, the second answers with an error and no rows.
        click("parametercalculation");
        click("calculate");
    }
    int rows() const { return list()->rowCount(); }
};

}  // namespace

TEST_F(FugacityWindowDriver, OpensInTemperaturePressureModeWithItsLayout) {
    // Asking for the instance again gives the window that is already open, not a second one.
    EXPECT_EQ(FugacityWindowInstance(), w);
    EXPECT_EQ(w->windowTitle(), "Fugacities");
    EXPECT_EQ(w->centralWidget()->size(), QSize(470, 650));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    for (const char* on : {"RadioButtonTP", "cm3mol", "Kelvin"}) EXPECT_TRUE(selected(on)) << on;
    for (const char* off : {"RadioButtonTV", "kgm3", "Celsius"}) EXPECT_FALSE(selected(off)) << off;
    for (const char* empty : {"dataEntryT", "dataEntryPV", "ResultPV", "Density1", "Density2", "warning"})
        EXPECT_EQ(text(empty), "") << empty;
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2-CH4-NaCl-KCl");
    EXPECT_EQ(text("parametercalculation"), "volume calculation");
    EXPECT_EQ(text("kgm3"), " g/cm³");
    EXPECT_EQ(text("cm3mol"), " cm³/mol");
    ASSERT_EQ(list()->columnCount(), 4);
    QStringList headings;
    for (int c = 0; c < 4; ++c) headings << list()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, QStringList({"gas", "molefraction", "fugacity (MPa)", "coefficient"}));
    EXPECT_EQ(rows(), 0);
}

// The state of each road: a temperature and a pressure, the volume by the shared search;
// or a temperature and a volume (or density), the pressure of the equation of state. The
// list holds the fugacities of that state by component, which agree with the derivative
// sets' fugacities, and f_i = phi_i x_i P.
TEST_F(FugacityWindowDriver, ListsTheFugacitiesOfTheStateItHolds) {
    // PV is what the user types as the second entry: a pressure in MPa when byVolume is false,
    // otherwise a molar volume in cm³/mol or, with density, a density in g/cm³.
    struct Case {
        const char* what;
        EOS::Composition x;
        bool byVolume, density, celsius;
        QString T, PV;
    };
    const Case cases[] = {
        {"all five, T and P", AllFive, false, false, false, "673.15", "100"},
        {"all five, T in C and P, density", AllFive, false, true, true, "600", "50"},
        {"H2O-CH4, T and V", WaterMethane, true, false, false, "673.15", "40"},
        {"H2O-CH4, T and density", WaterMethane, true, true, false, "873.15", "0.5"},
        {"pure water above its saturation pressure", PureWater, false, false, false, "573.15", "30"},
        {"pure water below it", PureWater, false, false, false, "573.15", "5"},
        // Where the saturation fit gives no volumes its bracket is not used.
        {"pure water at 273.16 K", PureWater, false, false, false, "273.16", "10"},
        {"CO2-NaCl", {0, 0.9, 0, 0.1, 0}, false, false, false, "1000", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = c.x;
        activate();
        calculate(c.byVolume, c.density, c.celsius, c.T, c.PV);
        const double T = TextNumber(c.T) + (c.celsius ? 273.15 : 0);
        // After the calculation ResultPV holds the quantity that was not typed. The check that it
        // is positive stops the case here, with the window's own message, when no state was found.
        const double typed = TextNumber(c.PV), shown = TextNumber(text("ResultPV"));
        ASSERT_GT(shown, 0) << text("warning").toStdString();
        // Typed and shown swap roles with the mode: for 673.15 K and 40 cm³/mol the 40 is the
        // volume and the label gives the pressure; for 673.15 K and 100 MPa it is the reverse.
        const double P = c.byVolume ? shown : typed;
        const double volume = c.byVolume ? typed : shown;
        // MixtureDensity serves in both directions, since molar mass divided by volume gives
        // density and molar mass divided by density gives volume. For pure water 18.01528 turns
        // into 1, and 1 into 18.01528.
        const double V = c.density ? EOS::MixtureDensity(c.x, volume) : volume;
        // The label shows the volume the search found; its density, read back, need not give
        // that volume to the last digit.
        const double found = c.byVolume ? V : EOS::MolarVolumeAtTP(c.x, T, P, EOS::VolumeBracketing::Automatic).V;
        // The pair is one state of the equation of state.
        if (c.byVolume) {
            // Exact equality is asked for here, so the label must carry enough digits to be read
            // back as the same double. A missing pressure counts as 0 and fails, because P is
            // known to be positive.
            EXPECT_EQ(P, EOS::PressureFromSets(c.x, T, V).value_or(0));
        } else {
            // In T-P mode the volume comes from an iterative search, so its pressure meets the
            // typed one only within the tolerance of that search.
            EXPECT_LE(std::abs(EOS::PressureFromSets(c.x, T, V).value_or(0) - P), EOS::VolumeResidualTolerance(P));
        }
        // The second label converts the result, so it stays empty in T-V mode, where the result is
        // a pressure. It is compared with the volume as found, not with the one read back from the
        // label.
        EXPECT_EQ(text("Density2"), c.byVolume ? QString()
                                    : c.density ? "corresponding molar volume = " + N(found) + " cm³/mol"
                                                : "corresponding density = " + N(EOS::MixtureDensity(c.x, found)) + " g/cm³");

        const EOS::Fugacities fromSets = EOS::FugacitiesFromSets(c.x, T, P, V);
        const EOS::Vector5 phi = fromSets.Coefficients, f = fromSets.Values;
        // The cells must match this road digit for digit, while the derivative sets are a separate
        // calculation of the same quantities and are held to a relative 1e-12.
        const EOS::Fugacities byComponent = EOS::FugacitiesFromArrayForms(c.x, T, P, V, true);
        int row = 0;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            // An absent component gets no row, so the row number falls behind the component's
            // index. For CO2-NaCl, rows 0 and 1 belong to the indices 1 and 3.
            if (!(c.x[i] > 0)) continue;
            ASSERT_LT(row, rows());
            EXPECT_EQ(cell(row, 0), Names[i]);
            EXPECT_EQ(cell(row, 1), N(c.x[i]));
            EXPECT_EQ(cell(row, 2), N(byComponent.Values[i])) << i;
            EXPECT_EQ(cell(row, 3), N(byComponent.Coefficients[i])) << i;
            const double shownF = TextNumber(cell(row, 2)), shownPhi = TextNumber(cell(row, 3));
            EXPECT_NEAR(shownF, f[i], 1e-12 * f[i]) << i;
            EXPECT_NEAR(shownPhi, phi[i], 1e-12 * phi[i]) << i;
            // The two shown numbers must also agree with each other through f = phi x P; 1e-15 of
            // the value leaves room for a few roundings in the last digit and no more.
            EXPECT_NEAR(shownF, shownPhi * c.x[i] * P, 1e-15 * shownF) << i;
            ++row;
        }
        EXPECT_EQ(rows(), row);
        // Only the range warning may stand beside the results, and only outside the range.
        EXPECT_EQ(text("warning").isEmpty(), InsideWarnedLimits(c.x, T, P)) << text("warning").toStdString();
        click("calculate");  // again: each row once
        EXPECT_EQ(rows(), row);
    }
}

// Both buttons are pressed for each row of the table: the first message belongs to the search for
// volume or pressure, the second to the fugacity calculation, which is refused in these cases and
// leaves the list empty.
TEST_F(FugacityWindowDriver, EveryMessageAsATable) {
    // This limit is itself typed as a volume below, to show that it is excluded: the volume must
    // exceed it, not merely reach it.
    const double Vmin = EOS::MinimumVolume(AllFive);
    const QString validNumbers = "error: put valid numbers";
    const QString above0C = "error: temperature must exceed 273.15 Kelvin";
    const QString limits = "Error: remind lower temperature limits, or incorrect number of molar volume or pressure";
    const QString& range = MixtureRangeText;
    const QString& waterRange = WaterRangeText;
    const QString CO2Range =
        "warning: for CO2 the temperature limit is 573 to 1273 K (300 to 1000 °C), maximum pressure is 800 MPa";
    const QString sum = "composition sum ≠ 100%, adjust fractions!";
    struct Case {
        EOS::Composition x;
        bool byVolume, celsius;
        QString T, PV;
        QString parameterMessage;
        bool shown;  // a volume or pressure beside the message
        QString calculateMessage;
    };
    // Several rows sit just beside a limit. In Celsius, -273.14 is 0.01 K and so passes the check
    // for a valid number, yet fails the one at 273.15 K; 299.99 is 573.14 K, a hundredth below 300
    // °C. The last fractions add up to 1.1.
    const Case cases[] = {
        {AllFive, false, false, "", "100", validNumbers, false, limits},
        {AllFive, false, false, "673.15", "", validNumbers, false, limits},
        {AllFive, false, false, "abc", "30,5x", validNumbers, false, limits},
        {AllFive, true, false, "673.15", "-40", validNumbers, false, limits},
        {AllFive, false, false, "0", "100", validNumbers, false, limits},
        {AllFive, false, true, "-273.15", "100", validNumbers, false, limits},
        // Above 0 K, yet not a state of the model.
        {AllFive, false, true, "-273.14", "100", above0C, false, limits},
        {AllFive, false, false, "273.15", "100", above0C, false, limits},
        {AllFive, true, true, "0", "40", above0C, false, limits},
        {AllFive, true, false, "673.15", N(Vmin), "error:  molar volume must exceed " + N(Vmin) + " cm³/mol", false,
         limits},
        {AllFive, false, false, "673.15", "1e308", "no numerical solution for molar volume", false, limits},
        // A state outside the range, which the calculation refuses below the fluid's limit.
        {AllFive, false, false, "573.14", "100", range, true, limits},
        {{0, 1, 0, 0, 0}, true, true, "299.99", "100", CO2Range, true, limits},
        {{0.99, 0, 0.01, 0, 0}, false, false, "573.14", "100", WaterMethaneRangeText, true, limits},
        {PureWater, true, true, "0.01", "20", waterRange, true, limits},
        // A negative pressure of liquid water, outside the range: no fugacities.
        {PureWater, true, false, "400", "20", StretchedLiquid, true, limits},
        {{0.8, 0.3, 0, 0, 0}, false, false, "673.15", "100", sum, false, sum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.T + " " + c.PV).toStdString());
        EOS::MoleFractions = c.x;
        activate();
        click(c.byVolume ? "RadioButtonTV" : "RadioButtonTP");
        click(c.celsius ? "Celsius" : "Kelvin");
        type("dataEntryT", c.T);
        type("dataEntryPV", c.PV);
        click("parametercalculation");
        EXPECT_EQ(text("warning"), c.parameterMessage);
        EXPECT_EQ(text("ResultPV").isEmpty(), !c.shown);
        const QString result = text("ResultPV");
        click("calculate");
        EXPECT_EQ(text("warning"), c.calculateMessage);
        EXPECT_EQ(text("ResultPV"), result);  // a refused calculation keeps the state it was given
        EXPECT_EQ(rows(), 0);
        // The composition is recorded as the previous one even when the calculation was refused,
        // including the one whose sum is 110 %.
        EXPECT_EQ(EOS::PrevMoleFractions, c.x);
    }
}

// A warning does not always mean a refusal: 1300 K is above the 1200 K of the message, and the
// fugacities are listed all the same.
TEST_F(FugacityWindowDriver, StatesOutsideTheRangeAreShownWithItsWarning) {
    calculate(true, false, false, "1300", "40");
    ASSERT_GT(rows(), 0);
    EXPECT_EQ(text("warning"), "warning: temperature limit is 573 to 1200 K (300 to 927 °C), maximum pressure is 500 MPa");
    EOS::MoleFractions = PureWater;
    activate();
    // 350 K is below the 373 K of the warning, yet pure water gets its one row, unlike the
    // mixtures at 573.14 K in the table of messages, which are refused.
    calculate(false, false, false, "350", "100");
    ASSERT_EQ(rows(), 1);
    EXPECT_TRUE(text("warning").startsWith("warning: for pure water the temperature limit is 373 to 1200 K"));
}

// What each handler empties, from a window that shows everything: the entries, the live
// conversion, the result with its conversion, a message (the range warning) and the list.
TEST_F(FugacityWindowDriver, WhatEachHandlerEmpties) {
    // Changed marks a text that the action itself replaces; its new value is not compared here.
    enum { Keep, Empty, Changed };
    struct Case {
        const char* what;
        bool byVolume;
        std::function<void(FugacityWindowDriver&)> act;
        int T, PV, density1, resultsAndList;
    };
    // An entry is emptied when its meaning changes. The density button therefore leaves a typed
    // pressure alone but empties a typed volume, and Celsius empties the temperature alone. A new
    // composition keeps the entries and changes the conversion, which depends on the molar mass.
    const Case cases[] = {
        {"typing a pressure", false, [](auto& d) { d.type("dataEntryPV", "601"); }, Keep, Changed, Keep, Empty},
        {"typing a volume", true, [](auto& d) { d.type("dataEntryPV", "41"); }, Keep, Changed, Changed, Empty},
        {"typing a temperature", true, [](auto& d) { d.type("dataEntryT", "1301"); }, Changed, Keep, Keep, Empty},
        {"T-V mode", false, [](auto& d) { d.click("RadioButtonTV"); }, Empty, Empty, Empty, Empty},
        {"T-P mode", true, [](auto& d) { d.click("RadioButtonTP"); }, Empty, Empty, Empty, Empty},
        {"density in T-P mode", false, [](auto& d) { d.click("kgm3"); }, Keep, Keep, Keep, Empty},
        {"density in T-V mode", true, [](auto& d) { d.click("kgm3"); }, Keep, Empty, Empty, Empty},
        {"Celsius", true, [](auto& d) { d.click("Celsius"); }, Empty, Keep, Keep, Empty},
        {"clear all", true, [](auto& d) { d.click("Clear"); }, Empty, Empty, Empty, Empty},
        {"a new composition", true, [](auto& d) {
             EOS::MoleFractions = {0.5, 0.5, 0, 0, 0};
             d.activate();
         }, Keep, Keep, Changed, Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = AllFive;
        activate();
        // 1300 K gives results and the range warning together, so that there is a message as well
        // as a list for the action to empty.
        calculate(c.byVolume, false, false, "1300", c.byVolume ? "40" : "600");
        ASSERT_GT(rows(), 0);
        ASSERT_FALSE(text("warning").isEmpty());
        const QString T = text("dataEntryT"), PV = text("dataEntryPV"), density1 = text("Density1");
        ASSERT_EQ(density1.isEmpty(), !c.byVolume);
        c.act(*this);
        const auto expect = [&](const char* name, int what, const QString& before) {
            if (what != Changed) {
                EXPECT_EQ(text(name), what == Keep ? before : QString()) << name;
            }
        };
        expect("dataEntryT", c.T, T);
        expect("dataEntryPV", c.PV, PV);
        expect("Density1", c.density1, density1);
        EXPECT_EQ(text("ResultPV"), "");
        EXPECT_EQ(text("warning"), "");
        EXPECT_EQ(rows(), 0);
        // "Clear all" is the one action here that leaves a bare caption in this label; the others
        // leave it blank.
        EXPECT_EQ(text("Density2"), std::string(c.what) == "clear all" ? "corresponding density" : "");
    }
    // Unit buttons already selected, and an activation with the same composition, keep all.
    calculate(true, false, false, "1300", "40");
    for (const char* unchanged : {"RadioButtonTV", "cm3mol", "Kelvin"}) click(unchanged);
    activate();
    EXPECT_FALSE(text("ResultPV").isEmpty());
    EXPECT_GT(rows(), 0);
}

// The captions must depend on the mode and unit in force, not on the order of the clicks that led
// there.
TEST_F(FugacityWindowDriver, ModeAndUnitNameTheEntryAndTheResult) {
    const QString note = "*molar volume calculations can be compared to the sub-menu ´Molar Volumes´";
    struct Case {
        bool byVolume, density;
        QStringList texts;  // Parameter1, Unit1, Parameter2, Unit2, parametercalculation, extra1
    };
    const Case cases[] = {
        {false, false, {"Pressure", "MPa", "Molar Volume", "cm³/mol", "volume calculation", note}},
        {false, true, {"Pressure", "MPa", "Density", "g/cm³", "volume calculation", note}},
        {true, false, {"Molar Volume", "cm³/mol", "Pressure", "MPa", "pressure calculation", ""}},
        {true, true, {"Density", "g/cm³", "Pressure", "MPa", "pressure calculation", ""}},
    };
    const auto shown = [&] {
        QStringList texts;
        for (const char* name : {"Parameter1", "Unit1", "Parameter2", "Unit2", "parametercalculation", "extra1"})
            texts << text(name);
        return texts;
    };
    for (const Case& c : cases) {
        click(c.density ? "kgm3" : "cm3mol");
        click(c.byVolume ? "RadioButtonTV" : "RadioButtonTP");
        EXPECT_EQ(shown(), c.texts);
        // Going to the other unit and back within the mode also catches a caption that is set on a
        // change of mode but missed on a change of unit.
        click(c.density ? "cm3mol" : "kgm3");  // the other unit and back
        click(c.density ? "kgm3" : "cm3mol");
        EXPECT_EQ(shown(), c.texts);
    }
    // "clear all" returns to T-P mode, named by the unit, and leaves the units alone.
    for (bool density : {false, true}) {
        click(density ? "kgm3" : "cm3mol");
        click("Celsius");
        // T-V mode is chosen first so that "clear all" has a mode to change back.
        click("RadioButtonTV");
        click("Clear");
        EXPECT_TRUE(selected("RadioButtonTP"));
        EXPECT_TRUE(selected(density ? "kgm3" : "cm3mol"));
        EXPECT_TRUE(selected("Celsius"));
        EXPECT_EQ(text("Unit0"), "°Celsius");
        // The first two rows of the table are those of T-P mode, cm³/mol and then g/cm³, so the
        // unit alone picks the row.
        EXPECT_EQ(shown(), cases[density ? 1 : 0].texts);
        EXPECT_EQ(text("Density2"), density ? "corresponding molar volume" : "corresponding density");
    }
    click("Kelvin");
    EXPECT_EQ(text("Unit0"), "Kelvin");
}

// The conversion follows each keystroke without a button. Water's 18.01528 g/mol makes the numbers
// easy to follow: 18.01528 cm³/mol is 1 g/cm³, and 1 g/cm³ is 18.01528 cm³/mol.
TEST_F(FugacityWindowDriver, TheChangedVolumeOrDensityIsConvertedAsItIsChanged) {
    EOS::MoleFractions = PureWater;
    activate();
    click("RadioButtonTV");
    type("dataEntryPV", "18.01528");
    EXPECT_EQ(text("Density1"), "corresponding density  =  1 g/cm³");
    click("kgm3");
    EXPECT_EQ(text("Density1"), "");
    type("dataEntryPV", "1");
    EXPECT_EQ(text("Density1"), "corresponding molar volume  =  18.01528 cm³/mol");
    // An entry that is empty, not positive or no number has no conversion, and the label must not
    // keep the earlier one.
    for (const char* nothing : {"", "0", "-1", "abc"}) {
        type("dataEntryPV", nothing);
        EXPECT_EQ(text("Density1"), "") << nothing;
    }
    // The new composition of an activation converts the entry anew.
    type("dataEntryPV", "1");
    EOS::MoleFractions = {0, 1, 0, 0, 0};
    activate();
    // The typed 1 g/cm³ stayed and was converted with the molar mass of CO2: 44.0098 / 1.
    EXPECT_EQ(text("Density1"), "corresponding molar volume  =  " + N(44.0098) + " cm³/mol");
    click("RadioButtonTP");
    // In T-P mode the same entry holds a pressure, which has no density to show.
    type("dataEntryPV", "100");
    EXPECT_EQ(text("Density1"), "");
}

TEST_F(FugacityWindowDriver, TheCompositionWindowOpensItOnce) {
    // The window opened by SetUp must be gone, its deferred deletion included, or the composition
    // window would not have to open one of its own.
    w->close();
    FlushDeletes();
    // The percentages stand in component order, so the blanks leave out CO2 and the two salts and
    // the fluid is H2O-CH4.
    Start2Window* fluid = CompositionWindowFor("Fugacities", {"80", "", "20", "", ""});
    Click(fluid, "continue1");
    FugacityWindow* f = OpenWindow<FugacityWindow>();
    ASSERT_TRUE(f);
    Activate(f);
    EXPECT_EQ(TextOf(f, "FluidComponent"), "Fluid  H2O-CH4  (80, 20 as %)");
    // The typed temperature serves as a mark: if the second "continue" replaced or reset the
    // window, it would be gone.
    Enter(f, "dataEntryT", "673.15");
    Click(fluid, "continue1");
    EXPECT_EQ(OpenWindow<FugacityWindow>(), f);
    EXPECT_EQ(TextOf(f, "dataEntryT"), "673.15");
    fluid->close();
}

// The search hands control back now and then through the yield hook, so clicks can arrive while
// the click that started it is still running. They must neither disturb the search nor delete the
// window under it.
TEST_F(FugacityWindowDriver, ClickingAndClosingDuringTheSearchWaitForItsEnd) {
    type("dataEntryT", "673.15");
    type("dataEntryPV", "100");
    int yields = 0;
    EOS::SetYieldHook([&] {
        // Acting at the third yield alone puts the clicks in the middle of the search and keeps
        // them from being repeated at each later yield.
        if (++yields != 3) return;
        click("calculate");  // no second run inside the search
        click("Clear");
        w->close();
    });
    click("parametercalculation");
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    EOS::SetYieldHook({});
    // More than three yields prove that the search went on after the clicks and the close.
    EXPECT_GT(yields, 3);
    ASSERT_TRUE(w);
    EXPECT_FALSE(text("ResultPV").isEmpty());  // the search ended undisturbed
    // The calculation clicked during the search did not run then, nor was it made up for
    // afterwards.
    EXPECT_EQ(rows(), 0);
    FlushDeletes();
    // The close was not lost: once the search is over and the deferred deletions are carried out,
    // the window is gone and the guarded pointer is null.
    EXPECT_TRUE(w.isNull());
}
