// With the real equation of state: the pressure of a state, searched back for
// its molar volume, gives the volume it came from.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

using namespace EOS;

namespace {

struct RoundTrip {
    const char* name;
    Composition x;
    double T, V;  // K, cm3/mol
};

const RoundTrip RoundTrips[] = {
    {"pure H2O, liquid-like", {1, 0, 0, 0, 0}, 573.15, 22},
    {"pure H2O, vapour-like near saturation", {1, 0, 0, 0, 0}, 573.15, 400},
    {"pure H2O, dilute vapour", {1, 0, 0, 0, 0}, 573.15, 3000},
    {"pure H2O, supercritical", {1, 0, 0, 0, 0}, 873.15, 40},
    {"H2O-CO2, liquid-like", {0.8, 0.2, 0, 0, 0}, 673.15, 40},
    {"H2O-CO2, vapour-like", {0.8, 0.2, 0, 0, 0}, 673.15, 1000},
    {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 873.15, 30},
    {"H2O-NaCl-KCl", {0.85, 0, 0, 0.1, 0.05}, 873.15, 22},
    {"all five, liquid-like", {0.6, 0.1, 0.1, 0.1, 0.1}, 973.15, 45},
    {"all five, vapour-like", {0.6, 0.1, 0.1, 0.1, 0.1}, 973.15, 3000},
};

}  // namespace

TEST(MolarVolumeRoundTrip, AutomaticBracketFindsTheVolumeThePressureCameFrom) {
    for (const RoundTrip& c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const double P = PressureTV(c.x, c.T, c.V);
        ASSERT_GT(P, 0);
        const MolarVolumeResult r = MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Automatic);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}

TEST(MolarVolumeRoundTrip, TypedBracketFindsTheVolumeThePressureCameFrom) {
    for (const RoundTrip& c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const double P = PressureTV(c.x, c.T, c.V);
        ASSERT_GT(P, 0);
        const MolarVolumeResult r =
            MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Manual, 0.97 * c.V, 1.02 * c.V);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}

// Below about 318 K the saturation pressure of water is under 0.01 MPa, so a
// fixed residual of 0.01 MPa would accept any vapour volume: the searches must
// find the volume whose pressure is P itself, through both entries.
TEST(MolarVolumeRoundTrip, LowPressureVapourIsTheRealRoot) {
    const Composition water{1, 0, 0, 0, 0};
    struct State {
        double T, P;
    };
    const State states[] = {
        {300, 0.001},
        {280, 0.5 * WaterSaturation(0, 280)},
        {318, 0.5 * WaterSaturation(0, 318)},
    };
    for (const State& s : states) {
        SCOPED_TRACE(testing::Message() << s.T << " K, " << s.P << " MPa");
        ASSERT_GT(s.P, 0);
        const MolarVolumeResult r = MolarVolumeAtTP(water, s.T, s.P, VolumeBracketing::Automatic);
        ASSERT_EQ(r.Outcome, VolumeOutcome::Found);
        // Nearly ideal: the volume lies within a few per cent of R T / P.
        EXPECT_NEAR(r.V, R * s.T / s.P, 0.05 * R * s.T / s.P);
        EXPECT_NEAR(PressureTV(water, s.T, r.V), s.P, 1e-6 * s.P);

        const double vapour = WaterSaturation(2, s.T);
        const RootResult phase = PhaseVolume(1, water, s.T, s.P, vapour, vapour + 1000);
        EXPECT_NEAR(phase.Root, r.V, 1e-9 * r.V);

        // And back: the pressure of the volume found gives that volume again.
        const double P = PressureTV(water, s.T, r.V);
        EXPECT_NEAR(MolarVolumeAtTP(water, s.T, P, VolumeBracketing::Automatic).V, r.V, 1e-9 * r.V);
    }
}
