// A one-phase state completed from T and P, or from T and V, checked against the
// equation of state it must satisfy.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

struct Case {
    const char* name;
    EOS::Composition x;
    double T, P;  // K, MPa
};

// Liquid-like and gas-like states inside the model.
const Case Cases[] = {
    {"H2O liquid", {1, 0, 0, 0, 0}, 573.15, 50},
    {"H2O vapour", {1, 0, 0, 0, 0}, 673.15, 5},
    {"H2O-CO2", {0.8, 0.2, 0, 0, 0}, 673.15, 100},
    {"all five", {0.6, 0.15, 0.1, 0.1, 0.05}, 873.15, 50},
    {"CH4", {0, 0, 1, 0, 0}, 400, 20},
};

}  // namespace

TEST(OnePhaseState, AtTPTheVolumeIsTheSearchsRootOfTheEquationOfState) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const EOS::OnePhaseState s = EOS::StateAtTP(c.x, c.T, c.P);
        ASSERT_TRUE(s.Found);
        EXPECT_EQ(s.P, c.P);
        EXPECT_EQ(s.V, EOS::MolarVolumeAtTP(c.x, c.T, c.P, EOS::VolumeBracketing::Automatic).V);
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, s.V).value_or(0), c.P, 1e-6 * c.P);
    }
}

TEST(OnePhaseState, AtTVThePressureIsTheEquationOfStates) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const double V = EOS::StateAtTP(c.x, c.T, c.P).V;
        const EOS::OnePhaseState s = EOS::StateAtTV(c.x, c.T, V);
        ASSERT_TRUE(s.Found);
        EXPECT_EQ(s.V, V);
        EXPECT_EQ(s.P, EOS::PressureFromSets(c.x, c.T, V).value_or(0));
        EXPECT_NEAR(s.P, c.P, 1e-6 * c.P);  // back where the search started
    }
}

TEST(OnePhaseState, WhereTheModelHasNoStateNothingIsFound) {
    const EOS::Composition x{0.8, 0.2, 0, 0, 0};
    const double Vmin = EOS::MinimumVolume(x);
    EXPECT_FALSE(EOS::StateAtTP(x, 273.15, 10).Found);
    EXPECT_EQ(EOS::StateAtTP(x, 273.15, 10).V, 0);
    const struct {
        double T, V;
    } refused[] = {{273.15, 40}, {200, 40}, {673.15, Vmin}, {673.15, 0.5 * Vmin}};
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << "T " << r.T << ", V " << r.V);
        // A driver's sets left behind stay as they were: the refusal writes no module state.
        ASSERT_NE(EOS::PressureTV(x, 673.15, 40), 0);
        const EOS::DerivativeSets before = EOS::ModuleDerivatives;
        const EOS::OnePhaseState s = EOS::StateAtTV(x, r.T, r.V);
        EXPECT_FALSE(s.Found);
        EXPECT_EQ(s.P, 0);
        EXPECT_EQ(EOS::AHs.A, before.HardSphere.A);
        EXPECT_EQ(EOS::ADip.V, before.Dipole.V);
        EXPECT_EQ(EOS::APert.V, before.Perturbation.V);
        EXPECT_NE(EOS::AHs.A, 0);
    }
}
