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

// The liquid of pure water at 300 °C and 8 MPa, below the model's saturation pressure: a
// metastable root beside the stable vapour of 435.9 cm3/mol. A pure fluid is its own ideal
// mixture, whichever of its roots it is.
TEST_F(MixtureVolumesTest, APureFluidIsItsOwnIdealMixture) {
    const Composition water{1, 0, 0, 0, 0};
    for (const double V : {EOS::VolumeBrent(water, 573.15, 8, 20, 30, 1).Root,
                           EOS::VolumeBrent(water, 573.15, 8, 200, 2000, 1).Root}) {
        SCOPED_TRACE(V);
        ASSERT_GT(V, 0);
        const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(water, 573.15, 8, V);
        ASSERT_TRUE(r.IdealFound);
        EXPECT_EQ(r.Pure[EOS::H2O], V);
        EXPECT_EQ(r.Ideal, V);
        EXPECT_EQ(r.Excess, 0);
        EXPECT_EQ(r.ExcessDensity, 0);
        EXPECT_EQ(r.IdealDensity, EOS::MixtureDensity(water, V));
    }
}

// Water with a little CO2 at 300 °C, where both the mixture and pure water have a liquid-like
// and a vapour-like root: water enters the ideal mixture on the side of the mixture's root,
// whichever of its own roots is stable; CO2, with one root, with that one.
TEST_F(MixtureVolumesTest, AComponentEntersOnTheSideOfTheMixturesRoot) {
    const double T = 573.15;
    const struct {
        double CO2, P, lower, upper;  // the bracket of the mixture's root
        bool liquid;
    } cases[] = {
        {0.02, 8, 25, 28, true},      // a metastable liquid; water's stable root is its vapour
        {0.02, 8, 300, 2000, false},  // the stable vapour
        {0.05, 9, 30, 38, true},      // water's stable root is its liquid here
        {0.05, 9, 200, 2000, false},  // a vapour beside water's stable liquid
    };
    const Composition water{1, 0, 0, 0, 0}, CO2{0, 1, 0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CO2 << " " << c.P << " " << c.lower);
        const Composition x{1 - c.CO2, c.CO2, 0, 0, 0};
        const double V = EOS::VolumeBrent(x, T, c.P, c.lower, c.upper, 1).Root;
        ASSERT_GT(V, 0);
        const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(x, T, c.P, V);
        ASSERT_TRUE(r.IdealFound);
        // Water's volume is a root of pure water at (T, P) where its pressure falls, on the side asked for.
        const double Vw = r.Pure[EOS::H2O];
        EXPECT_NEAR(EOS::PressureFromTerms(water, T, Vw), c.P, 1e-6 * c.P);
        EXPECT_LT(EOS::PressureFromTerms(water, T, Vw * 1.001), EOS::PressureFromTerms(water, T, Vw * 0.999));
        EXPECT_EQ(Vw < 100, c.liquid) << Vw;
        EXPECT_NEAR(r.Pure[EOS::CO2], EOS::StableVolume(CO2, T, c.P).Root, 1e-9 * r.Pure[EOS::CO2]);
        EXPECT_NEAR(EOS::PressureFromTerms(CO2, T, r.Pure[EOS::CO2]), c.P, 1e-6 * c.P);
        EXPECT_EQ(r.Ideal, 0 + x[0] * Vw + x[1] * r.Pure[EOS::CO2]);
        EXPECT_EQ(r.Excess, V - x[0] * Vw - x[1] * r.Pure[EOS::CO2]);
    }
}

// The brine with a little CO2 at 600 K and 8.07 MPa, just below the pressure of the hump its
// curve makes near 260 cm3/mol: its liquid root (about 38 cm3/mol) has a vapour root beside it,
// across a hump narrower than a fifth in volume. Its ideal mixture is one of liquids: water
// takes its liquid root, not its stable vapour.
TEST(MixtureVolumes, ALiquidBesideANarrowHumpMixesLiquids) {
    const Composition x{0.9, 0.05, 0, 0.05, 0}, water{1, 0, 0, 0, 0};
    const double T = 600, P = 8.07;
    const double V = EOS::VolumeBrent(x, T, P, 30, 45, 1).Root;
    ASSERT_GT(V, 0);
    // The hump above P lies within a factor 1.2 in volume, above V.
    double humpLow = 0, humpHigh = 0;
    for (double v = V; v < 2000; v *= 1.001) {
        const bool over = EOS::PressureFromTerms(x, T, v) > P;
        if (over && humpLow == 0) humpLow = v;
        if (!over && humpLow > 0) {
            humpHigh = v;
            break;
        }
    }
    ASSERT_GT(humpLow, V);
    ASSERT_LT(humpHigh / humpLow, 1.2);

    const EOS::MixtureVolumes r = EOS::MixtureVolumesAtTP(x, T, P, V);
    const double liquidWater = EOS::PhaseVolume(0, water, T, P, 20, 30).Root;
    const double vapourWater = EOS::PhaseVolume(1, water, T, P, 400, 600).Root;
    ASSERT_TRUE(liquidWater > 0 && vapourWater > liquidWater);
    EXPECT_NEAR(r.Pure[EOS::H2O], liquidWater, 1e-9 * liquidWater);
    EXPECT_NEAR(EOS::PressureFromTerms(water, T, r.Pure[EOS::H2O]), P, 1e-9 * P);
}
