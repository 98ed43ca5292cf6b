// Liquidus surfaces and solid-liquid-vapour pressure of H2O-NaCl-KCl.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// At 273.15 K the Celsius temperature is 0, which leaves only the constant terms of the surfaces.
// They are in mole percent of water, hence the division by 100: type 2 at ratio 1 gives 90.1208 /
// 100. Type 1 gives pure water whatever the ratio, and types 0 and 5 name no surface.
TEST(SLVLiquidus, SurfaceValuesAtZeroCelsius) {
    struct Case {
        std::int64_t type;
        double r, value;
    } cases[] = {
        {3, 1, 90.1206 / 100},
        {2, 1, (84.289 + 5.8318) / 100},
        {4, 0, (94.678 - 7.46512 * std::exp(-1.95722) - 15.1276 * std::exp(-15.1442)) / 100},
        {1, 0, 1},
        {1, 0.5, 1},
        {1, 1, 1},
        {0, 0.5, 0},
        {5, 0.5, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(EOS::SLVLiquidus(c.type, 273.15, c.r), c.value, 1e-14) << c.type << " " << c.r;
}

TEST(SLVLiquidus, IceSurfaceFollowsTheMeltingSalinity) {
    // 13.95 mass % NaCl: 100 g hold 13.95 g NaCl and 86.05 g water.
    const double y = EOS::IceMeltingSalinity(263.15, 1);
    // Turns mass percent into moles: 86.05 / 18.01528 = 4.777 of water and 13.95 / 58.462468 =
    // 0.239 of NaCl, a water fraction of about 0.952.
    const double nH2O = (100 - y) / 18.01528, nNaCl = y / 58.462468;
    EXPECT_NEAR(EOS::SLVLiquidus(1, 263.15, 1), nH2O / (nH2O + nNaCl), 1e-14);
    // Equal amounts of NaCl and KCl: the salt's NaCl mass share w, its salinity,
    // and the amounts of water and of each salt in 100 g (0.949675).
    const double w = 58.462468 * 0.5 / (58.462468 * 0.5 + 74.57143 * 0.5);
    // SLVLiquidus takes the NaCl share of the salt by moles, IceMeltingSalinity by mass, so a
    // ratio of 0.5 has to be passed here as 58.46 / 133.03 = 0.4395.
    const double ym = EOS::IceMeltingSalinity(263.15, w);
    const double water = (100 - ym) / 18.01528, salt = ym * w / 58.462468 + ym * (1 - w) / 74.57143;
    EXPECT_NEAR(EOS::SLVLiquidus(1, 263.15, 0.5), water / (water + salt), 1e-14);
}

TEST(IceMeltingSalinity, Values) {
    EXPECT_NEAR(EOS::IceMeltingSalinity(263.15, 1), 13.95, 0.005);
    // Above the melting point the salinity is not clamped to 0 but turns negative, the mirror
    // image of the value 10 K below it.
    EXPECT_NEAR(EOS::IceMeltingSalinity(283.15, 1), -EOS::IceMeltingSalinity(263.15, 1), 1e-12);
    EXPECT_EQ(EOS::IceMeltingSalinity(273.15, 0.5), 0);
    EXPECT_GT(EOS::IceMeltingSalinity(263.15, 0), EOS::IceMeltingSalinity(263.15, 1)) << "KCl depresses less per gram";
    // The mass share must lie in 0 to 1 and the temperature must be positive; NaN in either
    // argument also gives 0.
    for (auto [T, w] : {std::array{263.15, 1.5}, std::array{263.15, -0.1}, std::array{0.0, 0.5},
                        std::array{NaN, 0.5}, std::array{263.15, NaN}})
        EXPECT_EQ(EOS::IceMeltingSalinity(T, w), 0) << T << " " << w;
}

// Pair 5 stands for surfaces 3 and 4; the result is the NaCl share of the salt at which both give
// the same water fraction.
TEST(SLVRatioSecant, HaliteSylviteRatio) {
    EXPECT_NEAR(EOS::SLVRatioSecant(5, 600), 0.39865, 5e-6);
    EXPECT_NEAR(EOS::SLVRatioSecant(5, 800), 0.434, 5e-4);
    EXPECT_NEAR(EOS::SLVRatioSecant(5, 573.15), 0.393, 5e-4);
    // The ratio found is a crossing of the two surfaces.
    const double r = EOS::SLVRatioSecant(5, 600);
    EXPECT_NEAR(EOS::SLVLiquidus(3, 600, r), EOS::SLVLiquidus(4, 600, r), 1e-12);
}

TEST(SLVRatioSecant, EveryPairStaysInsideTheUnitInterval) {
    for (std::int64_t pair = 1; pair <= 5; ++pair)
        for (double T : {250.0, 260.0, 600.0}) {
            // Zero is allowed because it is also the failure value, so a caller cannot tell it
            // from a crossing at ratio 0.
            const double r = EOS::SLVRatioSecant(pair, T);
            EXPECT_TRUE(r >= 0 && r < 1) << pair << " " << T << " " << r;
        }
}

TEST(SLVRatioSecant, UnknownPairOrNonFiniteTemperatureGivesZero) {
    EXPECT_EQ(EOS::SLVRatioSecant(0, 600), 0);
    EXPECT_EQ(EOS::SLVRatioSecant(6, 600), 0);
    EXPECT_EQ(EOS::SLVRatioSecant(5, NaN), 0);
}

// The salt type and temperature choose the road: up to and including 453.15 K, and for type 2, the
// result is a fixed 0.1 MPa. Just above 453.15 K it jumps to about 0.82 MPa, and at 923.15 K it
// comes from the high-temperature root.
TEST(SLVCurvePressure, Branches) {
    struct Case {
        const char* name;
        std::int64_t type;
        double xH2O, xNaCl, xKCl, T, P, tol;
    } cases[] = {
        {"halite, NaCl only", 3, 0.5, 0.5, 0, 573.15, 6.11737, 5e-6},
        {"sylvite, KCl only", 4, 0.5, 0, 0.5, 573.15, 5.01, 0.005},
        {"at 453.15 K", 3, 0.5, 0.5, 0, 453.15, 0.1, 0},
        {"just above 453.15 K", 3, 0.5, 0.5, 0, 453.16, 0.823, 0.001},
        {"other salt type", 2, 0.5, 0.5, 0, 700, 0.1, 0},
        {"high-temperature root", 3, 0.1, 0.9, 0, 923.15, 10.2, 0.05},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EOS::SLVCurvePressure(c.type, c.xH2O, c.xNaCl, c.xKCl, c.T), c.P, c.tol) << c.name;
    // Exact equality, as the curve hands this case over to SLVHighTemperatureRoot instead of
    // solving it in its own way.
    EXPECT_EQ(EOS::SLVCurvePressure(3, 0.1, 0.9, 0, 923.15), EOS::SLVHighTemperatureRoot(3, 0.1, 0.9, 0));
}

TEST(SLVCurvePressure, AlongTheLiquidVapourWindowsRoad) {
    const auto pressure = [](double T, double r) {
        const double s = EOS::SLVLiquidus(3, T, r);
        // The salt part 1 - s is split by r and KCl takes the remainder: s = 0.4 and r = 0.5 give
        // 0.3 NaCl and 0.3 KCl.
        return EOS::SLVCurvePressure(3, s, (1 - s) * r, 1 - (1 - s) * r - s, T);
    };
    EXPECT_NEAR(pressure(700, 0.5), 13.0, 0.05);
    EXPECT_EQ(pressure(1000, 0.5), 0) << "the liquidus gives no water there";
}

// No salt leaves the salt ratio undefined: no pressure, and never NaN.
TEST(SLVCurvePressure, NoSaltOrNonFiniteInputGivesZero) {
    // At 400 K a salt-bearing fluid would get the fixed 0.1 MPa, so the test for missing salt has
    // to win over that branch too.
    for (double T : {400.0, 573.15, 1000.0}) {
        EXPECT_EQ(EOS::SLVCurvePressure(3, 1, 0, 0, T), 0) << T;
        EXPECT_EQ(EOS::SLVCurvePressure(4, 1, 0, 0, T), 0) << T;
    }
    EXPECT_EQ(EOS::SLVCurvePressure(3, 0.5, 0.5, 0, NaN), 0);
    EXPECT_EQ(EOS::SLVCurvePressure(3, 0.5, NaN, 0, 573.15), 0);
}

TEST(SLVHighTemperatureRoot, Values) {
    EXPECT_NEAR(EOS::SLVHighTemperatureRoot(3, 0.1, 0.9, 0), 10.2, 0.05);
    EXPECT_NEAR(EOS::SLVHighTemperatureRoot(4, 0.1, 0, 0.9), 4.54, 0.005);
    // The root is one of the water-fraction law.
    const double P = EOS::SLVHighTemperatureRoot(3, 0.1, 0.9, 0);
    // At 10.2 MPa the three terms are 0.0982 - 0.0004 + 0.0019 = 0.0996, so the root for a water
    // fraction of 0.1 lies slightly higher.
    EXPECT_NEAR(0.0096226 * P - 3.9359e-6 * P * P + 1.7538e-6 * P * P * P, 0.1, 1e-12);
}

TEST(SLVHighTemperatureRoot, NoWaterOrUnknownSaltGivesZero) {
    EXPECT_EQ(EOS::SLVHighTemperatureRoot(3, 0, 0.5, 0.5), 0);
    // The law rises steadily through 0 at zero pressure, so a negative water fraction would lead
    // to a negative pressure; 0 is returned instead.
    EXPECT_EQ(EOS::SLVHighTemperatureRoot(3, -0.2, 0.6, 0.6), 0);
    EXPECT_EQ(EOS::SLVHighTemperatureRoot(4, -0.2, 0.6, 0.6), 0);
    EXPECT_EQ(EOS::SLVHighTemperatureRoot(2, 0.1, 0.9, 0), 0);
    EXPECT_EQ(EOS::SLVHighTemperatureRoot(3, NaN, 0.9, 0), 0);
}
