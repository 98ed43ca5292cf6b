// Molar volume of quartz, water volume in the mixture and quartz solubility.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
// Phase codes as QuartzMolarVolume returns them in element 1 of its result; element 0 is the
// volume.
constexpr double Alpha = 0, Beta = 1;

// Transition temperature in kelvins at a pressure in MPa, which lets the tests place inputs just
// beside the phase change. At 200 MPa it is 846 + 53 - 0.45 - 0.02 = 898.53.
double TransitionTemperature(double P) { return 846 + 0.265 * P - 1.130229e-5 * P * P - 2.4632558e-9 * P * P * P; }
}  // namespace

TEST(QuartzMolarVolume, VolumesAndPhases) {
    struct Case {
        double T, P, V, tol, phase;
    } cases[] = {
        {1000, 0, 23.701266, 0, Beta},
        {298.15, 0.1, 22.66, 0.005, Alpha},
        {298.15, 1000, 22.10, 0.005, Alpha},
        {0, 0, 23.16, 0.005, Alpha},
        {573.15, 100, 22.9, 0.5, Alpha},
        {1200, 500, 23.4, 0.5, Beta},
        {873.15, 200, 23.4, 0.5, Alpha},  // bridging interval
        // 30 K below the transition at 1000 MPa, from the beta table, the slope
        // of the transition and the bridging polynomial at D = 30 K.
        {TransitionTemperature(1000) - 30, 1000, 23.125989372520, 1e-6, Alpha},
    };
    // A row with tolerance 0 demands exact equality; the wide 0.5 rows only check that the volume
    // is plausible and the phase right.
    for (const Case& c : cases) {
        const auto q = EOS::QuartzMolarVolume(c.T, c.P);
        EXPECT_NEAR(q[0], c.V, c.tol) << c.T << " " << c.P;
        EXPECT_EQ(q[1], c.phase) << c.T << " " << c.P;
    }
}

TEST(QuartzMolarVolume, TransitionIsContinuousAndRisesWithPressure) {
    EXPECT_NEAR(TransitionTemperature(200), 898.5, 0.1);
    EXPECT_NEAR(TransitionTemperature(1000), 1097, 0.5);
    for (double P : {0.0, 200.0, 1000.0}) {
        const double Tab = TransitionTemperature(P);
        const auto at = EOS::QuartzMolarVolume(Tab, P);
        // The next double above Tab is the smallest possible step, so this pins the boundary
        // itself: Tab still counts as alpha, anything above it as beta, and the volume must not
        // jump between them.
        const auto above = EOS::QuartzMolarVolume(std::nextafter(Tab, 2000.0), P);
        EXPECT_EQ(at[1], Alpha) << P;
        EXPECT_EQ(above[1], Beta) << P;
        EXPECT_NEAR(at[0], above[0], 1e-9) << P;
    }
    // 60 K below it the alpha polynomial and the bridge nearly meet.
    EXPECT_NEAR(EOS::QuartzMolarVolume(786, 0)[0], EOS::QuartzMolarVolume(786.000001, 0)[0], 0.002);
    // Entering the bridge changes the volume formula only; the phase code stays alpha until the
    // transition at 846 K.
    EXPECT_EQ(EOS::QuartzMolarVolume(786.000001, 0)[1], Alpha);
}

TEST(QuartzMolarVolume, NonFiniteInputGivesZero) {
    EXPECT_EQ(EOS::QuartzMolarVolume(NaN, 0)[0], 0);
    EXPECT_EQ(EOS::QuartzMolarVolume(500, INFINITY)[0], 0);
}

// The solutes' fixed volumes are taken off the mixture volume and the rest is divided by the water
// fraction. The type selects the CO2 volume (29.9, 33.3, 26.5 or none), so type 0 gives (20 -
// 2.99) / 0.9 = 18.9.
TEST(WaterVolumeInMixture, IntrinsicVolumesOfTheSolutes) {
    struct Case {
        std::int64_t type;
        EOS::Composition x;
        double V, Vw;
    } cases[] = {
        {0, {0.9, 0.1, 0, 0, 0}, 20, (20 - 0.1 * 29.9) / 0.9},
        {1, {0.9, 0.1, 0, 0, 0}, 20, (20 - 0.1 * 33.3) / 0.9},
        {2, {0.9, 0.1, 0, 0, 0}, 20, (20 - 0.1 * 26.5) / 0.9},
        {3, {0.9, 0.1, 0, 0, 0}, 20, 20 / 0.9},
        {0, {0.8, 0.1, 0.1, 0, 0}, 25, (25 - 0.1 * 29.9) / 0.8},  // CH4 stays with the water
        {0, {0.8, 0.1, 0, 0.05, 0.05}, 25, (25 - 0.1 * 29.9 - 0.05 * 30.8 - 0.05 * 45.5) / 0.8},
        {0, {0.5, 0.1, 0, 0.4, 0}, 10, -10.62},
        {0, {0.9, 0.1, 0, 0, 0}, 0, 0},
        {0, {0.9, 0.1, 0, 0, 0}, -5, 0},
        {0, {0, 0.5, 0.5, 0, 0}, 30, 0},
        {0, {0.9, 0.1, 0, 0, 0}, NaN, 0},
    };
    // A negative water volume is passed on, not clamped: (10 - 2.99 - 12.32) / 0.5 = -10.62. Zero
    // is kept for a volume that is not positive, no water, or NaN.
    for (const Case& c : cases) EXPECT_NEAR(EOS::WaterVolumeInMixture(c.type, c.x, c.V), c.Vw, 1e-12) << c.type << " " << c.V;
}

TEST(QuartzSolubility, ManningAtTheEffectiveWaterDensity) {
    // With 18.01528 as both molar mass and molar volume the density is 1 and its logarithm 0, so
    // only the temperature polynomial is left to compare.
    const double atUnitDensity = EOS::QuartzSolubility(1, 773.15, 18.01528);
    EXPECT_NEAR(atUnitDensity, 0.174366, 5e-7);
    const double T = 773.15;
    EXPECT_NEAR(atUnitDensity, std::pow(10.0, 4.262 - 5764.2 / T + 1751300 / (T * T) - 2.2869e8 / (T * T * T)), 1e-15);
    // The first argument enters as its square: 0.5 gives a quarter, 0.9 gives 0.81.
    EXPECT_NEAR(EOS::QuartzSolubility(0.5, 773.15, 18.01528), atUnitDensity / 4, 1e-15);
    EXPECT_NEAR(EOS::QuartzSolubility(0.9, 900, 25), 0.81 * EOS::QuartzSolubility(1, 900, 25), 1e-15);
    EXPECT_GT(EOS::QuartzSolubility(1, 773.15, 15), atUnitDensity) << "denser water dissolves more";
    // One argument is spoiled per row; -10.62 is a value WaterVolumeInMixture really returns, so
    // it has to be refused here.
    for (auto [aw, T, Vw] : {std::array{1.0, 0.0, 18.0}, std::array{1.0, 773.15, 0.0}, std::array{1.0, 773.15, -10.62},
                             std::array{0.0, 773.15, 18.0}, std::array{NaN, 773.15, 18.0}})
        EXPECT_EQ(EOS::QuartzSolubility(aw, T, Vw), 0) << aw << " " << T << " " << Vw;
}
