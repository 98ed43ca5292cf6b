// The pure-component, partial, ideal-mixture and excess volumes of a fluid, checked
// against the searches they come from and against what partial volumes must satisfy.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

class MixtureVolumesTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

struct FluidState {
    const char* name;
    Composition x;
    double T, P;
};
const FluidState States[] = {
    {"H2O-CO2 673.15 K 100 MPa", {0.8, 0.2, 0, 0, 0}, 673.15, 100},
    {"all five 673.15 K 200 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 673.15, 200},
    {"H2O-NaCl 873.15 K 50 MPa", {0.9, 0, 0, 0.1, 0}, 873.15, 50},
    {"CO2-CH4 700 K 10 MPa", {0, 0.5, 0.5, 0, 0}, 700, 10},
};

double MolarVolume(const FluidState& s) {
    return EOS::MolarVolumeAtTP(s.x, s.T, s.P, EOS::VolumeBracketing::Automatic).V;
}

// Every present component alone and in the fluid, from its own search; the ideal mixture
// their sum weighted by the fractions, the excess the fluid's volume above it, and each
// density that of the fluid at that volume.
TEST_F(MixtureVolumesTest, VolumesAreThoseOfTheSearchesAndTheExcessIsOverTheIdealMixture) {
    for (const FluidState& s : States) {
        SCOPED_TRACE(s.name);
        const double V = MolarVolume(s);
        ASSERT_GT(V, 0);
        const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(s.x, s.T, s.P, V);
        ASSERT_TRUE(r.IdealFound);
        double ideal = 0;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (s.x[i] > 0) {
                const double pure = EOS::PureComponentVolumeAtTP(i, s.T, s.P).Root;
                EXPECT_EQ(r.Pure[i], pure) << i;
                EXPECT_EQ(r.Partial[i], EOS::PartialMolarVolume(s.x, i, s.T, s.P, V)) << i;
                ideal += s.x[i] * pure;
            } else {
                EXPECT_EQ(r.Pure[i], 0) << i;
                EXPECT_FALSE(r.Partial[i]) << i;
            }
        }
        EXPECT_NEAR(r.Ideal, ideal, 1e-13 * ideal);
        EXPECT_NEAR(r.Excess, V - ideal, 1e-12 * V);
        EXPECT_NEAR(r.IdealDensity, EOS::MixtureDensity(s.x, ideal), 1e-13);
        EXPECT_NEAR(r.ExcessDensity, EOS::MixtureDensity(s.x, V) - EOS::MixtureDensity(s.x, ideal), 1e-13);
    }
}

// The molar volume is the fraction-weighted sum of the partial molar volumes (Euler's
// theorem for a quantity proportional to the amount of fluid).
TEST_F(MixtureVolumesTest, PartialVolumesAddUpToTheMolarVolume) {
    for (const FluidState& s : States) {
        SCOPED_TRACE(s.name);
        const double V = MolarVolume(s);
        const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(s.x, s.T, s.P, V);
        double sum = 0;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (!(s.x[i] > 0)) continue;
            ASSERT_TRUE(r.Partial[i]) << i;
            sum += s.x[i] * *r.Partial[i];
        }
        EXPECT_NEAR(sum, V, 1e-4 * V);
    }
}

// Below 273.15 K the model has no state: no pure volume, no partial volume, no ideal mixture.
TEST_F(MixtureVolumesTest, NoIdealMixtureWithoutEveryPureVolume) {
    const Composition x{0.8, 0.2, 0, 0, 0};
    const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(x, 260, 100, 30);
    EXPECT_FALSE(r.IdealFound);
    for (int i = 0; i < EOS::NumComponents; ++i) {
        EXPECT_EQ(r.Pure[i], 0) << i;
        EXPECT_FALSE(r.Partial[i]) << i;
    }
    EXPECT_EQ(r.Ideal, 0);
    EXPECT_EQ(r.Excess, 0);
}

}  // namespace
