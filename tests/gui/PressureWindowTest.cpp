#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"

#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"

namespace {

class PressureWindowTest : public CalcWindowTest {
protected:
    PressureWindow* Calculate(const QString& T, const QString& V, bool celsius = false, bool density = false) {
        PressureWindow* w = Open<PressureWindow>();
        if (celsius) Click(w, "Celsius");
        if (density) Click(w, "kgm3");
        Enter(w, "dataEntryT", T);
        Enter(w, "dataEntryV", V);
        Click(w, "calculate");
        return w;
    }
};

TEST_F(PressureWindowTest, OpensOnceWithItsLayoutAndFluidHeading) {
    PressureWindow* w = Open<PressureWindow>();
    EXPECT_EQ(PressureWindowInstance(), w);
    EXPECT_EQ(w->windowTitle(), "Pressures");
    EXPECT_EQ(w->centralWidget()->size(), QSize(490, 475));
    EXPECT_TRUE(IsSelected(w, "Kelvin"));
    EXPECT_TRUE(IsSelected(w, "cm3mol"));
    EXPECT_FALSE(IsSelected(w, "Celsius"));
    EXPECT_FALSE(IsSelected(w, "kgm3"));
    EXPECT_EQ(TextOf(w, "Label1"), "Kelvin");
    EXPECT_EQ(TextOf(w, "Label2"), "cm³/mol");
    EXPECT_EQ(TextOf(w, "cm3mol"), " cm³/mol");
    EXPECT_EQ(TextOf(w, "kgm3"), " g/cm³");
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding density");
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O-CH4");
    for (const char* empty : {"dataEntryV", "dataEntryT", "Result", "warning", "warning1"})
        EXPECT_EQ(TextOf(w, empty), "") << empty;
}

// Every refusal of the window, in the order of its tests; none shows a pressure.
TEST_F(PressureWindowTest, EveryMessageAsATable) {
    const double Vmin = EOS::MinimumVolume(WaterMethane);
    const QString tooSmall = "error:  molar volume must exceed " + N(Vmin) + " cm³/mol";
    struct Case {
        bool celsius;
        QString T, V, warning;
    } cases[] = {
        {false, "", "40", "error: put a valid number for temperature"},
        {false, "abc", "40", "error: put a valid number for temperature"},
        {false, "-1", "40", "error: put a valid number for temperature"},
        {false, "0", "40", "error: put a valid number for temperature"},
        {false, "1e999", "40", "error: put a valid number for temperature"},
        {true, "-300", "40", "error: put a valid number for temperature"},
        {true, "-273.15", "40", "error: put a valid number for temperature"},
        {false, "673.15", "", "error: put a valid number for molar volume"},
        {false, "673.15", "-5", "error: put a valid number for molar volume"},
        {false, "673.15", "x40", "error: put a valid number for molar volume"},
        {false, "", "", "error: put a valid number for temperature and molar volume"},
        {false, "673.15", N(Vmin / 2), tooSmall},
        {false, "", N(Vmin / 2), tooSmall},
        // At the minimum itself the model has no pressure either.
        {false, "673.15", N(Vmin), tooSmall},
        // Just above the minimum the model still has no pressure.
        {false, "673.15", N(Vmin + 0.001), "error: no pressure found for this temperature and molar volume"},
        // 0 °C and 273.15 K lie outside the model: no pressure of 0 is shown.
        {true, "0", "40", "error: temperature must exceed 273.15 Kelvin"},
        // An empty entry is no temperature, in either unit: never 0 °C.
        {true, "", "40", "error: put a valid number for temperature"},
        {false, "", "40", "error: put a valid number for temperature"},
        {false, "273.15", "40", "error: temperature must exceed 273.15 Kelvin"},
    };
    for (const Case& c : cases) {
        PressureWindow* w = Calculate(c.T, c.V, c.celsius);
        EXPECT_EQ(TextOf(w, "warning"), c.warning) << c.T.toStdString() << " / " << c.V.toStdString();
        EXPECT_EQ(TextOf(w, "Result"), "") << c.T.toStdString() << " / " << c.V.toStdString();
        w->close();
        FlushDeletes();
    }
}

TEST_F(PressureWindowTest, RefusesACompositionThatDoesNotSumToOne) {
    EOS::MoleFractions = {0.8, 0, 0.1, 0, 0};
    PressureWindow* w = Calculate("673.15", "40");
    EXPECT_EQ(TextOf(w, "warning"), "composition sum ≠ 100%, adjust fractions!");
    EXPECT_EQ(TextOf(w, "Result"), "");
    EXPECT_EQ(EOS::PrevMoleFractions, EOS::MoleFractions);

    EOS::MoleFractions = {1.2, 0, -0.2, 0, 0};
    Click(w, "calculate");
    EXPECT_EQ(TextOf(w, "warning"), "composition sum ≠ 100%, adjust fractions!");
}

TEST_F(PressureWindowTest, ShowsThePressureInKelvinCelsiusAndFromADensity) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    PressureWindow* w = Calculate("673.15", "40");
    EXPECT_EQ(TextOf(w, "Result"), N(P));
    EXPECT_EQ(TextOf(w, "warning"), "");
    EXPECT_EQ(TextOf(w, "warning1"), "");
    EXPECT_EQ(EOS::PrevMoleFractions, WaterMethane);
    w->close();
    FlushDeletes();

    w = Calculate("400", "40", true);
    EXPECT_EQ(TextOf(w, "Result"), N(P));
    w->close();
    FlushDeletes();

    const double density = EOS::MixtureDensity(WaterMethane, 40);
    w = Calculate("673.15", N(density), false, true);
    EXPECT_EQ(TextOf(w, "Result"), N(EOS::PressureFromSets(WaterMethane, 673.15, EOS::MixtureDensity(WaterMethane, density)).value_or(0)));
}

TEST_F(PressureWindowTest, ASuccessEmptiesAnEarlierMessage) {
    PressureWindow* w = Calculate("", "40");
    ASSERT_NE(TextOf(w, "warning"), "");
    Click(w, "calculate");  // nothing changed: still refused
    ASSERT_NE(TextOf(w, "warning"), "");
    w->findChild<QLineEdit*>("dataEntryT")->setText("673.15");  // set by code: no handler empties the message
    Click(w, "calculate");
    EXPECT_EQ(TextOf(w, "warning"), "");
    EXPECT_NE(TextOf(w, "Result"), "");
}

TEST_F(PressureWindowTest, RangeWarnings) {
    // The limits of the fluid's system on the limits page, where it is one of them.
    const QString &mixture = MixtureRangeText, &waterMethane = WaterMethaneRangeText, &water = WaterRangeText,
                  &waterCO2 = WaterCO2RangeText;
    const QString brineCO2 =
        "warning: for H2O-CO2-NaCl the temperature limit is 573 to 973 K (300 to 700 °C), maximum pressure is 300 MPa";
    const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0}, H2OCO2NaCl{0.8, 0.1, 0, 0.1, 0}, CO2CH4{0, 0.5, 0.5, 0, 0};
    const double tight = EOS::MinimumVolume(WaterMethane) * 1.02;  // far above 500 MPa
    struct Case {
        EOS::Composition x;
        QString T, V, warning1;
    } cases[] = {
        {WaterMethane, "673.15", "1000", ""},  {WaterMethane, "400", "1000", waterMethane + "\n" + LiquidStable},
        {WaterMethane, "700", "1000", waterMethane}, {WaterMethane, "673.15", N(tight), waterMethane},
        {H2OCO2, "973", "1000", ""},           {H2OCO2, "1000", "1000", waterCO2},
        {H2OCO2NaCl, "673.15", "1000", ""},    {H2OCO2NaCl, "673.15", "22", brineCO2},  // about 420 MPa
        {CO2CH4, "1100", "1000", ""},          {CO2CH4, "1300", "1000", mixture},
        // A vapour far above its saturation pressure: the liquid is stable there.
        {PureWater, "400", "1000", LiquidStable}, {PureWater, "350", "1000", water + "\n" + LiquidStable},
        // At 300 °C the model's saturation pressure is 8.481 MPa: at 8 MPa the liquid of
        // 25.41248 cm3/mol is metastable, the vapour of 435.93584 cm3/mol stable, and at 9 MPa
        // the other way round.
        {PureWater, "573.15", "25.41248", VapourStable}, {PureWater, "573.15", "435.93584", ""},
        {PureWater, "573.15", "25.315465", ""},         {PureWater, "573.15", "362.60826", LiquidStable},
        {PureWater, "1300", "1000", water},
        // At and below 0 MPa: a stretched liquid, metastable, or unstable where the pressure
        // rises with the volume; unstable also at a positive pressure.
        {PureWater, "400", "20.8386", StretchedLiquid},
        {PureWater, "500", "30", StretchedLiquid + "\n" + Unstable},
        {PureWater, "350", "30", water + "\n" + StretchedLiquid + "\n" + Unstable},
        {PureWater, "600", "100", Unstable},
        {PureWater, "373.15", "18.5", ""},
        {WaterMethane, "673.15", "40", ""},
        {WaterMethane, "673.15", "30", ""},
    };
    for (const Case& c : cases) {
        const std::string what = c.T.toStdString() + " / " + c.V.toStdString();
        EOS::MoleFractions = c.x;
        PressureWindow* w = Calculate(c.T, c.V);
        EXPECT_NE(TextOf(w, "Result"), "") << what;
        EXPECT_EQ(TextOf(w, "warning1"), c.warning1) << what;
        EXPECT_EQ(TextNumber(TextOf(w, "Result")) <= 0, TextOf(w, "warning1").contains(StretchedLiquid)) << what;
        if (c.x == PureWater) {
            EXPECT_EQ(WaterPressureRisesWithVolume(TextNumber(c.T), TextNumber(c.V)), TextOf(w, "warning1").endsWith(Unstable))
                << what;
        }
        w->close();
        FlushDeletes();
    }
}

TEST_F(PressureWindowTest, EntriesRecordTheLastValuesAndFeedTheLiveLabel) {
    PressureWindow* w = Open<PressureWindow>();
    Enter(w, "dataEntryV", "40");
    EXPECT_EQ(EOS::LastVolume, 40);
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding density = " + N(EOS::MixtureDensity(WaterMethane, 40)) + " g/cm³");
    Enter(w, "dataEntryV", "-3");
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding density");
    Click(w, "kgm3");
    EXPECT_EQ(TextOf(w, "Label2"), "g/cm³");
    EXPECT_EQ(TextOf(w, "MolarVolume"), "Density");
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding molar volume");
    Enter(w, "dataEntryV", "1");
    EXPECT_EQ(EOS::LastVolume, 1);  // the density as typed
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding molar volume = " + N(EOS::MixtureDensity(WaterMethane, 1)) + " cm³/mol");
    // An activation keeps the unit of the selected button.
    Activate(w);
    EXPECT_EQ(TextOf(w, "Label2"), "g/cm³");

    Enter(w, "dataEntryT", "400");
    EXPECT_EQ(EOS::LastTemperature, 400);
    Click(w, "Celsius");
    EXPECT_EQ(TextOf(w, "Label1"), "°Celsius");
    EXPECT_EQ(TextOf(w, "dataEntryT"), "");
    Enter(w, "dataEntryT", "400");
    EXPECT_EQ(EOS::LastTemperature, 673.15);
}

TEST_F(PressureWindowTest, ResultsEmptyOnEveryChange) {
    ExpectEveryChangeEmptiesTheResults("PressureWindow");
}

TEST_F(PressureWindowTest, ClearAllEmptiesEntriesAndTheLastValuesButKeepsTheUnits) {
    PressureWindow* w = Calculate("400", "0.5", true, true);
    EOS::LastPressure = 7;
    Click(w, "Clear");
    EXPECT_EQ(TextOf(w, "dataEntryT"), "");
    EXPECT_EQ(TextOf(w, "dataEntryV"), "");
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding molar volume");
    EXPECT_EQ(TextOf(w, "MolarVolume"), "Density");
    EXPECT_EQ(TextOf(w, "Label1"), "°Celsius");
    EXPECT_TRUE(IsSelected(w, "kgm3"));
    EXPECT_TRUE(IsSelected(w, "Celsius"));
    EXPECT_EQ(EOS::LastTemperature, 0);
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(EOS::LastVolume, 0);
}

// Each window keeps the composition of its own results: a calculation in
// another window does not make an old result current.
TEST_F(PressureWindowTest, ActivationAfterACompositionChangeEmptiesTheResult) {
    PressureWindow* w = Calculate("673.15", "40");
    Activate(w);
    ASSERT_NE(TextOf(w, "Result"), "");  // same composition: the result stays

    EOS::MoleFractions = PureWater;
    TemperatureWindow* other = Open<TemperatureWindow>();
    Click(other, "calculate");  // marks the new composition as seen for itself
    ASSERT_EQ(EOS::PrevMoleFractions, PureWater);

    Activate(w);
    EXPECT_EQ(TextOf(w, "Result"), "");
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O");
    EXPECT_EQ(w->OwnComposition(), PureWater);
    Click(w, "calculate");
    ASSERT_NE(TextOf(w, "Result"), "");
    Activate(w);
    EXPECT_NE(TextOf(w, "Result"), "");  // emptied once, not at every activation
}

TEST_F(PressureWindowTest, ReturnInAnEntryCalculates) {
    PressureWindow* w = Open<PressureWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryV", "40");
    PressKey(w->findChild<QLineEdit*>("dataEntryV"), Qt::Key_Return);
    EXPECT_NE(TextOf(w, "Result"), "");
}

}  // namespace

namespace {

const QString& MixtureRange = WaterMethaneRangeText;

// What the user types, and what the window must show: the pressure of the model at the
// temperature and molar volume the entries are (a comma is a decimal point, a text that is not
// wholly one number is none), the message, and the range warning of the state shown.
TEST_F(PressureWindowTest, EntriesGiveThePressureOfTheirNumbersWithItsWarning) {
    const double M = EOS::MixtureDensity(WaterMethane, 1);  // g/mol
    struct Case {
        bool celsius, density;
        QString T, V;
        double TK, Vcm3;  // the state the entries are; 0: no pressure is shown
        QString warning, warning1;
    } cases[] = {
        {false, false, "673,15", "40", 673.15, 40, "", ""},
        {false, false, " 673.15 ", "30,5", 673.15, 30.5, "", ""},
        {true, false, "400", "4,0e1", 673.15, 40, "", ""},
        {false, true, "673.15", "0,5", 673.15, M / 0.5, "", ""},
        {false, false, "400", "1000", 400, 1000, "", MixtureRange + "\n" + LiquidStable},
        {true, false, "950", "1000", 1223.15, 1000, "", MixtureRange},
        {false, false, "673.15", "20", 673.15, 20, "", MixtureRange},  // above 500 MPa
        {false, false, "673.15", "30,5x", 0, 0, "error: put a valid number for molar volume", ""},
        {false, false, "673.15", "1,000.5", 0, 0, "error: put a valid number for molar volume", ""},
        {false, false, "1O0", "40", 0, 0, "error: put a valid number for temperature", ""},
        {true, false, "4 00", "40", 0, 0, "error: put a valid number for temperature", ""},
        {false, false, "", "x", 0, 0, "error: put a valid number for temperature and molar volume", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T.toStdString() + " / " + c.V.toStdString());
        PressureWindow* w = Calculate(c.T, c.V, c.celsius, c.density);
        EXPECT_EQ(TextOf(w, "warning"), c.warning);
        EXPECT_EQ(TextOf(w, "warning1"), c.warning1);
        if (c.TK > 0) {
            const double P = TextNumber(TextOf(w, "Result"));
            EXPECT_EQ(P, EOS::PressureFromSets(WaterMethane, c.TK, c.Vcm3).value_or(0));
            // The warning follows the state shown: above 500 MPa, or a temperature outside 573.15 to 698.15 K.
            EXPECT_EQ(!c.warning1.isEmpty(), P > 500 || c.TK < 573.15 || c.TK > 698.15);
        } else {
            EXPECT_EQ(TextOf(w, "Result"), "");
        }
        w->close();
        FlushDeletes();
    }
}

// After "next" has given the window another fluid, the density beside the typed volume is
// that of the new fluid, not of the one it was typed for.
TEST_F(PressureWindowTest, TheLiveLabelFollowsTheWindowsComposition) {
    PressureWindow* w = Open<PressureWindow>();
    Enter(w, "dataEntryV", "40");
    ASSERT_EQ(TextOf(w, "DensityResult"), "corresponding density = " + N(EOS::MixtureDensity(WaterMethane, 40)) + " g/cm³");
    EOS::MoleFractions = PureWater;  // accepted meanwhile
    Activate(w);
    EXPECT_EQ(TextOf(w, "DensityResult"), "corresponding density = " + N(18.01528 / 40) + " g/cm³");
    Click(w, "kgm3");
    Enter(w, "dataEntryV", "0,5");
    EOS::MoleFractions = WaterMethane;
    Activate(w);
    EXPECT_EQ(TextOf(w, "DensityResult"),
              "corresponding molar volume = " + N((0.8 * 18.01528 + 0.2 * 16.04276) / 0.5) + " cm³/mol");
}

}  // namespace
