// The Helmholtz energy of a fluid state and its parts, checked against what
// they must satisfy: the derivative sets read directly, the ideal gas by hand,
// its pressure and entropy as derivatives, and the pressure the state solves.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

using EOS::Composition;

namespace {

const Composition FourComponents{0.5, 0.3, 0.1, 0.1, 0};

// Formation enthalpies (J/mol) and entropies (J/(mol K)) at 298.15 K and 0.1 MPa,
// NaCl and KCl as solids.
constexpr double H298[5] = {-241814, -393510, -74810, -411260, -436470};
constexpr double S298[5] = {188.72, 213.79, 186.26, 72.12, 82.59};

double Mixing(const Composition& x, double T) {
    double m = 0;
    for (double xi : x)
        if (xi > 0) m += xi * std::log(xi);
    return EOS::R * T * m;
}

// The ideal part by hand: the standard-state energy H - T S - R T at T, with H and
// S carried from 298.15 K by integrating the heat capacity (Simpson's rule).
double IdealByHand(const Composition& x, double T, double V) {
    double H = 0, S = 0;
    for (int i = 0; i < 5; ++i) {
        H += x[i] * H298[i];
        S += x[i] * S298[i];
    }
    const int n = 2000;
    const double h = (T - 298.15) / n;
    for (int k = 0; k <= n; ++k) {
        const double t = 298.15 + k * h;
        const double w = (k == 0 || k == n ? 1 : k % 2 ? 4 : 2) * h / 3;
        const double Cp = EOS::StandardStateProperty(EOS::StandardStateQuantity::HeatCapacity, x, t);
        H += w * Cp;
        S += w * Cp / t;
    }
    const double RT = EOS::R * T;
    return (H - T * S - RT) - RT * std::log(0.1 * V / RT) + Mixing(x, T);
}

struct State {
    Composition x;
    double T, V;
};
const State States[] = {
    {FourComponents, 873.15, 40},
    {{1, 0, 0, 0, 0}, 673.15, 25},
    {{1, 0, 0, 0, 0}, 673.15, 2000},
    {{0, 0.5, 0.5, 0, 0}, 400, 80},
    {{0.8, 0, 0.1, 0.05, 0.05}, 1000, 30},
    {{0.2, 0.2, 0.2, 0.2, 0.2}, 1150, 60},
};

}  // namespace

TEST(IdealHelmholtzEnergy, StandardStatePartAt298KIsTheTabulatedEnergy) {
    const double T = 298.15, RT = EOS::R * T, V = 30;
    // The standard state alone: 0.1 MPa x V = R T, no mixing.
    EXPECT_NEAR(EOS::IdealHelmholtzEnergy(FourComponents, T, RT / 0.1) - Mixing(FourComponents, T),
                -345005.4401, 1e-4);
    EXPECT_NEAR(EOS::IdealHelmholtzEnergy(FourComponents, T, V),
                EOS::StandardStateProperty(EOS::StandardStateQuantity::HelmholtzEnergyAtReference, FourComponents, T) - RT * std::log(0.1 * V / RT) + Mixing(FourComponents, T),
                1e-8);
}

TEST(IdealHelmholtzEnergy, TakesTheStandardStateAtTheTemperatureOfTheState) {
    for (const double T : {298.15, 873.15, 1000.0}) {
        SCOPED_TRACE(T);
        EXPECT_NEAR(EOS::IdealHelmholtzEnergy(FourComponents, T, 40), IdealByHand(FourComponents, T, 40), 1e-6);
    }
    // At 873.15 K the heat capacities move the energy far from its value at 298.15 K.
    const double RT = EOS::R * 873.15;
    const double at298 = EOS::StandardStateProperty(EOS::StandardStateQuantity::HelmholtzEnergyAtReference, FourComponents, 298.15) - RT * std::log(0.1 * 40 / RT) +
                         Mixing(FourComponents, 873.15);
    EXPECT_GT(std::fabs(EOS::IdealHelmholtzEnergy(FourComponents, 873.15, 40) - at298), 1e4);
}

// -dA/dV is the ideal-gas pressure and -dA/dT the ideal-gas entropy at V.
TEST(IdealHelmholtzEnergy, ItsDerivativesAreThePressureAndEntropyOfTheIdealGas) {
    for (const State& s : States) {
        SCOPED_TRACE(s.T);
        const auto A = [&](double T, double V) { return EOS::IdealHelmholtzEnergy(s.x, T, V); };
        const double hV = 1e-4 * s.V, hT = 1e-3;
        const double P = -(A(s.T, s.V + hV) - A(s.T, s.V - hV)) / (2 * hV);
        EXPECT_NEAR(P, EOS::R * s.T / s.V, 1e-7 * EOS::R * s.T / s.V);
        const double S = -(A(s.T + hT, s.V) - A(s.T - hT, s.V)) / (2 * hT);
        const double expected = EOS::StandardStateProperty(EOS::StandardStateQuantity::Entropy, s.x, s.T) +
                                EOS::R * std::log(0.1 * s.V / (EOS::R * s.T)) - Mixing(s.x, s.T) / s.T;
        EXPECT_NEAR(S, expected, 1e-5);
    }
}

TEST(HelmholtzEnergyAtTV, ContributionsAreTheDerivativeSetsAtTheSlopesSecondVolume) {
    for (const State& s : States) {
        SCOPED_TRACE(s.V);
        const auto e = EOS::HelmholtzEnergyAtTV(s.x, s.T, s.V);
        ASSERT_TRUE(e);
        const std::optional<EOS::DerivativeSets> sets = EOS::DerivativeSetsAt(s.x, s.T, s.V + 1e-6);
        ASSERT_TRUE(sets);
        EXPECT_EQ(e->HardSphere, sets->HardSphere.A);
        EXPECT_EQ(e->Dipole, sets->Dipole.A);
        EXPECT_EQ(e->Perturbation, sets->Perturbation.A);
        EXPECT_EQ(e->Ideal, EOS::IdealHelmholtzEnergy(s.x, s.T, s.V));
        EXPECT_EQ(e->Total, ((e->Ideal + sets->HardSphere.A) + sets->Dipole.A) + sets->Perturbation.A);
        EXPECT_NE(sets->HardSphere.A, 0);
        EXPECT_NE(sets->Perturbation.A, 0);
    }
}

TEST(HelmholtzEnergyAtTV, SlopeIsTheCentralDifferenceAndTheDerivativeOfThePressure) {
    for (const State& s : States) {
        SCOPED_TRACE(s.V);
        const auto e = EOS::HelmholtzEnergyAtTV(s.x, s.T, s.V);
        ASSERT_TRUE(e);
        // The slope is the molar-volume window's, that of the pressure the volume search solves.
        EXPECT_EQ(e->Slope, EOS::MixtureAtT(s.x, s.T).PressureWithSlope(s.V)->dPdV);
        const double below = EOS::PressureFromSets(s.x, s.T, s.V - 1e-4).value_or(0), above = EOS::PressureFromSets(s.x, s.T, s.V + 1e-4).value_or(0);
        EXPECT_NEAR(e->Slope, (above - below) / 2e-4, 1e-6 * std::fabs(e->Slope));
        // dP/dV = -R T / V^2 - A_VV of the three contributions at V (whose dipole
        // has the exact unit factor, the array forms' the rounded one).
        const std::optional<EOS::DerivativeSets> sets = EOS::DerivativeSetsAt(s.x, s.T, s.V);
        ASSERT_TRUE(sets);
        const double analytic =
            -EOS::R * s.T / (s.V * s.V) - (sets->Dipole.VV + sets->HardSphere.VV + sets->Perturbation.VV);
        EXPECT_NEAR(e->Slope, analytic, 1e-9 * std::fabs(analytic));
    }
}

TEST(HelmholtzEnergyAtTV, NoEnergiesWhereTheModelHasNoPressure) {
    const Composition x{0, 0.5, 0.5, 0, 0};
    const double Vmin = EOS::MinimumVolume(x);
    EXPECT_FALSE(EOS::HelmholtzEnergyAtTV(x, 273.15, 80));
    EXPECT_FALSE(EOS::HelmholtzEnergyAtTV(x, 250, 80));
    EXPECT_FALSE(EOS::HelmholtzEnergyAtTV(x, 400, Vmin));
    // The slope needs no pressure below V, the contributions one at V + 1e-6.
    EXPECT_TRUE(EOS::HelmholtzEnergyAtTV(x, 400, Vmin + 5e-7));
    EXPECT_TRUE(EOS::HelmholtzEnergyAtTV(x, 273.16, 80));
}

// The window's calculation: the molar volume at (T, P), then the energies there.
TEST(HelmholtzEnergyAtTV, AtTheVolumeThatSolvesThePressure) {
    struct Case {
        Composition x;
        double T, P;
    };
    const Case cases[] = {
        {FourComponents, 873.15, 100}, {{1, 0, 0, 0, 0}, 573.15, 50},   {{1, 0, 0, 0, 0}, 573.15, 1},
        {{0, 0.5, 0.5, 0, 0}, 400, 20}, {{0.9, 0, 0, 0.05, 0.05}, 773.15, 200}, {{0, 0, 1, 0, 0}, 300, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        const EOS::MolarVolumeResult v = EOS::MolarVolumeAtTP(c.x, c.T, c.P, EOS::VolumeBracketing::Automatic);
        ASSERT_EQ(v.Outcome, EOS::VolumeOutcome::Found);
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, v.V).value_or(0), c.P, 1e-6 * c.P);
        const auto e = EOS::HelmholtzEnergyAtTV(c.x, c.T, v.V);
        ASSERT_TRUE(e);
        EXPECT_LT(e->Slope, 0);  // a mechanically stable state
    }
}
