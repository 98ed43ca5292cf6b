// Activities against the three standard states, checked against the identities they
// must satisfy, the other fugacity road and thermodynamics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace {

using EOS::StandardState;

const EOS::Composition AllFive{0.6, 0.15, 0.1, 0.1, 0.05};

struct Fluid {
    const char* name;
    EOS::Composition x;
    double T, P;
};

// Mixtures and pure components inside the model, gas-like and liquid-like.
const Fluid Fluids[] = {
    {"H2O-CO2", {0.8, 0.2, 0, 0, 0}, 673.15, 100},
    {"H2O-CH4-NaCl", {0.7, 0, 0.2, 0.1, 0}, 873.15, 50},
    {"all five", AllFive, 673.15, 100},
    {"all five, hot", AllFive, 873.15, 50},
    {"H2O-NaCl vapour", {0.9, 0, 0, 0.1, 0}, 673.15, 0.1},
    {"H2O", {1, 0, 0, 0, 0}, 673.15, 100},
    {"CO2", {0, 1, 0, 0, 0}, 673.15, 100},
    {"CH4", {0, 0, 1, 0, 0}, 673.15, 100},
    {"NaCl", {0, 0, 0, 1, 0}, 1000, 100},
    {"KCl", {0, 0, 0, 0, 1}, 1000, 100},
};

double MixtureVolume(const Fluid& f) {
    const EOS::MolarVolumeResult r = EOS::MolarVolumeAtTP(f.x, f.T, f.P, EOS::VolumeBracketing::Automatic);
    EXPECT_EQ(r.Outcome, EOS::VolumeOutcome::Found) << f.name;
    return r.V;
}

int Present(const EOS::Composition& x) {
    int n = 0;
    for (double xi : x) n += xi > 0;
    return n;
}

class Activities : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

}  // namespace

TEST_F(Activities, TheStandardStatesMeetTheirIdentities) {
    for (const Fluid& f : Fluids) {
        SCOPED_TRACE(f.name);
        const double V = MixtureVolume(f);
        const EOS::ActivityResult atP = EOS::Activities(f.x, f.T, f.P, V, StandardState::PureRealAtP);
        ASSERT_TRUE(atP.MixtureFound);

        // The real standard state at P_ref = P is the one at P.
        const EOS::ActivityResult atPref = EOS::Activities(f.x, f.T, f.P, V, StandardState::PureRealAtPref, f.P);
        EXPECT_EQ(atPref.Activities, atP.Activities);
        EXPECT_EQ(atPref.StandardFugacities, atP.StandardFugacities);
        EXPECT_EQ(atPref.StandardVolumes, atP.StandardVolumes);

        // The ideal gas at P_ref = P: a_i = phi_i x_i, phi_i from the fugacities by component.
        const EOS::ActivityResult ideal = EOS::Activities(f.x, f.T, f.P, V, StandardState::IdealGasAtPref, f.P);
        const EOS::Vector5 phi = EOS::FugacitiesFromArrayForms(f.x, f.T, f.P, V, true).Coefficients;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (!(f.x[i] > 0)) continue;
            ASSERT_TRUE(atP.StandardFound[i]) << i;
            ASSERT_TRUE(ideal.StandardFound[i]) << i;
            const double expected = phi[i] * f.x[i];
            EXPECT_NEAR(ideal.Activities[i], expected, 1e-12 * expected) << i;
            EXPECT_EQ(ideal.StandardFugacities[i], f.P) << i;
            EXPECT_NEAR(ideal.Coefficients[i], phi[i], 1e-12 * expected / f.x[i]) << i;
        }

        // One component against itself, where its own search finds the mixture's root: 1.
        if (Present(f.x) == 1) {
            const int i = static_cast<int>(std::find(f.x.begin(), f.x.end(), 1.0) - f.x.begin());
            ASSERT_EQ(EOS::PureComponentVolumeAtTP(i, f.T, f.P).Root, V);
            EXPECT_EQ(atP.Activities[i], 1);
            EXPECT_EQ(atP.Coefficients[i], 1);
        }
    }
}

// The fugacities divided are those of the mixture's state and of each pure component at
// its own volume, the volume at which the equation of state gives the standard pressure.
TEST_F(Activities, FugacitiesBelongToTheirStates) {
    for (const Fluid& f : Fluids) {
        SCOPED_TRACE(f.name);
        const double V = MixtureVolume(f);
        const double Pref = 30;
        const EOS::ActivityResult r = EOS::Activities(f.x, f.T, f.P, V, StandardState::PureRealAtPref, Pref);
        ASSERT_TRUE(r.MixtureFound);
        const EOS::Vector5 mixture = EOS::FugacitiesFromArrayForms(f.x, f.T, f.P, V, true).Values;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (!(f.x[i] > 0)) {
                EXPECT_FALSE(r.StandardFound[i]) << i;
                EXPECT_EQ(r.Activities[i], 0) << i;
                EXPECT_EQ(r.Fugacities[i], 0) << i;
                continue;
            }
            EXPECT_NEAR(r.Fugacities[i], mixture[i], 1e-12 * mixture[i]) << i;
            ASSERT_TRUE(r.StandardFound[i]) << i;
            EOS::Composition pure{};
            pure[i] = 1;
            const double Vi = r.StandardVolumes[i];
            EXPECT_LE(std::abs(EOS::PressureFromSets(pure, f.T, Vi).value_or(0) - Pref), EOS::VolumeResidualTolerance(Pref)) << i;
            const EOS::Vector5 standard = EOS::FugacitiesFromArrayForms(pure, f.T, Pref, Vi, true).Values;
            EXPECT_NEAR(r.StandardFugacities[i], standard[i], 1e-12 * standard[i]) << i;
            EXPECT_NEAR(r.Activities[i], mixture[i] / standard[i], 1e-12 * r.Activities[i]) << i;
            EXPECT_NEAR(r.Coefficients[i], r.Activities[i] / f.x[i], 1e-15 * r.Coefficients[i]) << i;
        }
    }
}

// A gas mixture near the ideal-gas limit is an ideal solution: a_i = x_i against the pure
// real gases, a_i = x_i P / P_ref against the ideal ones.
TEST_F(Activities, AnIdealGasMixtureHasTheMoleFractionsAsActivities) {
    const Fluid f{"H2O-CO2 at 0.1 MPa", {0.5, 0.5, 0, 0, 0}, 1000, 0.1};
    const double V = MixtureVolume(f);
    const EOS::ActivityResult real = EOS::Activities(f.x, f.T, f.P, V, StandardState::PureRealAtP);
    const EOS::ActivityResult ideal = EOS::Activities(f.x, f.T, f.P, V, StandardState::IdealGasAtPref, 0.2);
    for (int i : {EOS::H2O, EOS::CO2}) {
        EXPECT_NEAR(real.Activities[i], 0.5, 1e-5) << i;
        EXPECT_NEAR(ideal.Activities[i], 0.25, 1e-3) << i;
    }
}

// Gibbs-Duhem at constant T and P: sum x_i d ln a_i = 0 against the pure real components,
// whose fugacities do not depend on the composition.
TEST_F(Activities, GibbsDuhemHolds) {
    struct Case {
        Fluid f;
        EOS::Vector5 direction;  // a change of composition that keeps the sum 1
    };
    const Case cases[] = {
        {{"H2O-CO2", {0.8, 0.2, 0, 0, 0}, 673.15, 100}, {1, -1, 0, 0, 0}},
        {{"all five, water for CO2", AllFive, 673.15, 100}, {1, -1, 0, 0, 0}},
        {{"all five, methane for salts", AllFive, 873.15, 50}, {0, 0, 1, -0.5, -0.5}},
        {{"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 873.15, 50}, {1, 0, 0, -1, 0}},
    };
    const double h = 1e-4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f.name);
        EOS::Vector5 lnA[2];
        for (int side = 0; side < 2; ++side) {
            Fluid moved = c.f;
            for (int i = 0; i < EOS::NumComponents; ++i) moved.x[i] += (side == 0 ? h : -h) * c.direction[i];
            const EOS::ActivityResult r =
                EOS::Activities(moved.x, moved.T, moved.P, MixtureVolume(moved), StandardState::PureRealAtP);
            for (int i = 0; i < EOS::NumComponents; ++i) lnA[side][i] = moved.x[i] > 0 ? std::log(r.Activities[i]) : 0;
        }
        double sum = 0, scale = 0;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            const double term = c.f.x[i] * (lnA[0][i] - lnA[1][i]) / (2 * h);
            sum += term;
            scale += std::abs(term);
        }
        EXPECT_GT(scale, 0.1);
        EXPECT_LE(std::abs(sum), 1e-6 * scale);
    }
}

TEST_F(Activities, WhatHasNoValueIsNotFound) {
    const Fluid f{"all five", AllFive, 673.15, 100};
    const double V = MixtureVolume(f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    // The mixture outside the model: no fugacities, no activities.
    struct Mixture {
        const char* what;
        EOS::Composition x;
        double T, P, V;
    };
    const Mixture outside[] = {
        {"at the minimum volume", AllFive, f.T, f.P, EOS::MinimumVolume(AllFive)},
        {"at 0 degrees C", AllFive, 273.15, f.P, V},
        {"at pressure 0", AllFive, f.T, 0, V},
        {"at a negative pressure", AllFive, f.T, -1, V},
        {"at a NaN temperature", AllFive, nan, f.P, V},
        {"at an infinite volume", AllFive, f.T, f.P, inf},
        {"without components", {0, 0, 0, 0, 0}, f.T, f.P, V},
        {"with a NaN fraction", {nan, 0.2, 0, 0, 0}, f.T, f.P, V},
        // A volume of the model, but fugacities beyond the double range.
        {"at 1e6 MPa", {1, 0, 0, 0, 0}, 673.15, 1e6,
         EOS::MolarVolumeAtTP({1, 0, 0, 0, 0}, 673.15, 1e6, EOS::VolumeBracketing::Automatic).V},
    };
    for (const Mixture& m : outside) {
        SCOPED_TRACE(m.what);
        for (StandardState s : {StandardState::PureRealAtP, StandardState::PureRealAtPref, StandardState::IdealGasAtPref}) {
            const EOS::ActivityResult r = EOS::Activities(m.x, m.T, m.P, m.V, s, 10);
            EXPECT_FALSE(r.MixtureFound);
            EXPECT_EQ(r.Activities, EOS::Vector5{});
            EXPECT_EQ(r.Coefficients, EOS::Vector5{});
            EXPECT_EQ(r.StandardFound, (std::array<bool, 5>{}));
        }
    }

    // A reference pressure that is not a positive number: the mixture, but no standard state.
    for (double Pref : {0.0, -5.0, nan, inf}) {
        for (StandardState s : {StandardState::PureRealAtPref, StandardState::IdealGasAtPref}) {
            SCOPED_TRACE(Pref);
            const EOS::ActivityResult r = EOS::Activities(f.x, f.T, f.P, V, s, Pref);
            EXPECT_TRUE(r.MixtureFound);
            EXPECT_GT(r.Fugacities[EOS::H2O], 0);
            EXPECT_EQ(r.StandardFound, (std::array<bool, 5>{}));
            EXPECT_EQ(r.Activities, EOS::Vector5{});
        }
    }

    // At 2e5 MPa pure KCl has its volume, but its fugacity leaves the double range;
    // the others have theirs.
    for (double Pref : {2e5}) {
        SCOPED_TRACE(Pref);
        ASSERT_GT(EOS::PureComponentVolumeAtTP(EOS::KCl, f.T, Pref).Root, 0);
        const EOS::ActivityResult r = EOS::Activities(f.x, f.T, f.P, V, StandardState::PureRealAtPref, Pref);
        EXPECT_EQ(r.StandardFound, (std::array<bool, 5>{true, true, true, true, false}));
        EXPECT_EQ(r.Activities[EOS::KCl], 0);
        EXPECT_EQ(r.Coefficients[EOS::KCl], 0);
        EXPECT_EQ(r.StandardFugacities[EOS::KCl], 0);
        EXPECT_GT(r.Activities[EOS::NaCl], 0);
    }
}
