// The coarse water saturation curve, Wilson K-values and the Raoult bubble
// and dew pressures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

using EOS::WaterSaturation;

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const EOS::Composition Water{1, 0, 0, 0, 0};
}  // namespace

// Selector 0 is the pressure in MPa, 1 the liquid and 2 the vapour molar volume in cm3/mol. At the
// upper end, 648.5251 K, both volumes are 61.7687, since liquid and vapour become one there.
TEST(WaterSaturation, ValuesAlongTheCurve) {
    struct Case {
        std::int64_t selector;
        double T, value, tol;
    } cases[] = {
        {0, 648.5251, 22.31506, 0},        {1, 648.5251, 61.7687, 0},   {2, 648.5251, 61.7687, 0},
        {0, 273.1600001, 6.117e-4, 1e-9},  {1, 273.1600001, 18.016, 1e-9},
        {2, 273.1600001, std::pow(10.0, 6.56952), 1e3},
        {0, 373.15, 0.1, 0.002},           {1, 373.15, 18.75, 0.01},    {1, 473.15, 20.84, 0.01},
    };
    for (const Case& c : cases) EXPECT_NEAR(WaterSaturation(c.selector, c.T), c.value, c.tol) << c.selector << " " << c.T;
}

TEST(WaterSaturation, TheTwoRangesMeetAt563AndTheLiquidSumsAt633) {
    // The neighbouring doubles fall on different formulas, so the tolerances bound the small step
    // between the ranges instead of asking for equality.
    const double upper = 563.15, lower = std::nextafter(563.15, 0.0);
    EXPECT_NEAR(WaterSaturation(0, upper), WaterSaturation(0, lower), 0.002);
    EXPECT_NEAR(WaterSaturation(1, upper), WaterSaturation(1, lower), 0.004);
    EXPECT_NEAR(WaterSaturation(2, upper), WaterSaturation(2, lower), 1.5);
    EXPECT_NE(WaterSaturation(2, upper), WaterSaturation(2, lower));
    EXPECT_NEAR(WaterSaturation(1, 633.15), WaterSaturation(1, std::nextafter(633.15, 700.0)), 0.001);
}

TEST(WaterSaturation, OutsideTheCurveOrUnknownSelectorGivesZero) {
    // The lower limit 273.16 K is itself outside the curve, while the upper limit 648.5251 K is
    // inside; 648.5252 K is already too high.
    for (double T : {273.16, 200.0, 648.5252, 1000.0, NaN, Inf})
        for (std::int64_t selector : {0, 1, 2}) EXPECT_EQ(WaterSaturation(selector, T), 0) << T;
    for (std::int64_t selector : {-1, 3}) EXPECT_EQ(WaterSaturation(selector, 500), 0);
}

TEST(WilsonKValues, Values) {
    const EOS::Vector5 K = EOS::WilsonKValues(573.15, 10);
    const EOS::Vector5 expected{0.869, 16.2, 17.1, 0.001, 0.001};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(K[i], expected[i], expected[i] * 5e-3) << i;
    // At water's critical point both the pressure ratio and the exponential are exactly 1, so no
    // tolerance is needed.
    EXPECT_EQ(EOS::WilsonKValues(647.096, 22.064)[0], 1.0);
    // Bad input yields these presets, not zeros, so volatile components stay at 1 and the salts at
    // their fixed 0.001.
    const EOS::Vector5 none{1, 1, 1, 0.001, 0.001};
    for (auto [T, P] : {std::array{0.0, 10.0}, std::array{573.15, -1.0}, std::array{NaN, 10.0},
                        std::array{573.15, Inf}})
        EXPECT_EQ(EOS::WilsonKValues(T, P), none) << T << " " << P;
}

// The water row of the vapour-pressure equations is the IAPWS saturation curve.
TEST(RaoultPressure, PureWaterFollowsTheIAPWSSaturationPressure) {
    struct Case {
        double T, P;
    } published[] = {{273.16, 611.657e-6}, {373.1243, 0.101325}, {647.096, 22.064}};
    for (const Case& c : published) EXPECT_NEAR(EOS::RaoultPressure(Water, c.T, 0), c.P, c.P * 1e-5) << c.T;
    // Beyond the equation's range: the Antoine-type line.
    EXPECT_NEAR(EOS::RaoultPressure(Water, 700, 0), 42.4, 0.1);
    // Just below the equation's lower end at 273.16 K the line takes over with 7.6e-4 MPa against
    // 6.1e-4 on the curve, so the pressure jumps there.
    EXPECT_NEAR(EOS::RaoultPressure(Water, 273.15, 0), 7.6e-4, 0.05e-4);
    EXPECT_NEAR(EOS::RaoultPressure({0, 1, 0, 0, 0}, 250, 0), 1.79, 0.01);
    EXPECT_NEAR(EOS::RaoultPressure({0, 1, 0, 0, 0}, 573.15, 0), 193, 1);
}

TEST(RaoultPressure, BubbleAndDewPressures) {
    struct Case {
        EOS::Composition x;
        double bubble, dew;
    } cases[] = {
        {{0.9, 0.1, 0, 0, 0}, 27.0, 9.50},
        {{0.8, 0.1, 0, 0.1, 0}, 26.2, 0.914},  // the salt's fixed 0.1 MPa dominates the dew sum
        {{0, 0, 0, 0, 0}, 0, 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EOS::RaoultPressure(c.x, 573.15, 0), c.bubble, 0.05 + c.bubble * 2e-3);
        EXPECT_NEAR(EOS::RaoultPressure(c.x, 573.15, 1), c.dew, c.dew * 2e-3);
    }
}

TEST(RaoultPressure, BadInputGivesZero) {
    // Only 0 (bubble) and 1 (dew) are valid selectors.
    EXPECT_EQ(EOS::RaoultPressure(Water, 573.15, 2), 0);
    EXPECT_EQ(EOS::RaoultPressure(Water, 573.15, -1), 0);
    EXPECT_EQ(EOS::RaoultPressure(Water, NaN, 0), 0);
    EXPECT_EQ(EOS::RaoultPressure(Water, -5, 1), 0);
    EXPECT_EQ(EOS::RaoultPressure({NaN, 0, 0, 0, 0}, 500, 0), 0);
}
