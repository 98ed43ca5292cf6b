// With the real equation of state: the pressure of a state, searched back for
// its molar volume, gives the volume it came from.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

using namespace EOS;

namespace {

// Both tests turn a row's composition, temperature and volume into a pressure with PressureTV and
// hand it to MolarVolumeAtTP, one leaving the bracket to the search and the other giving it. The
// row's own V is the expected answer, so no reference pressures are stored.
struct RoundTrip {
    const char* name;
    Composition x;
    double T, V;  // K, cm3/mol
};

// The first three rows differ only in V, so with the automatic bracket the pressure alone must
// lead to 22, 400 or 3000 cm3/mol.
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
        // Ends the whole test, later rows included: a pressure not above 0 is no target for the
        // search.
        ASSERT_GT(P, 0);
        const MolarVolumeResult r = MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Automatic);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        // The tolerance is relative: 3e-6 cm3/mol at 3000, 2.2e-8 at 22.
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}

TEST(MolarVolumeRoundTrip, TypedBracketFindsTheVolumeThePressureCameFrom) {
    for (const RoundTrip& c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const double P = PressureTV(c.x, c.T, c.V);
        ASSERT_GT(P, 0);
        // The bracket holds the volume off centre: 400 cm3/mol lies between 388 and 408, whose
        // midpoint is 398.
        const MolarVolumeResult r =
            MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Manual, 0.97 * c.V, 1.02 * c.V);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}
