// The equation of state end to end, with all three contributions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

const Composition WaterMethane{0.8, 0, 0.2, 0, 0};

TEST(EquationOfState, PressureOfWaterMethane) {
    EXPECT_NEAR(EOS::PressureTV(WaterMethane, 673.15, 40), 100.62, 0.005);
}

TEST(EquationOfState, FugacitiesOfWaterMethane) {
    const double P = EOS::PressureTV(WaterMethane, 673.15, 40);
    EOS::FugacitiesFromDerivatives(WaterMethane, 673.15, P, 40);
    EXPECT_NEAR(EOS::FugacityCoefficients[EOS::H2O], 0.2869, 5e-5);
    EXPECT_NEAR(EOS::FugacityCoefficients[EOS::CH4], 3.403, 5e-4);
    EXPECT_NEAR(EOS::FugacityValues[EOS::H2O], 23.10, 5e-3);
    EXPECT_NEAR(EOS::FugacityValues[EOS::CH4], 68.48, 5e-3);
    for (int i : {EOS::CO2, EOS::NaCl, EOS::KCl}) {
        EXPECT_EQ(EOS::FugacityCoefficients[i], 1);
        EXPECT_EQ(EOS::FugacityValues[i], 0);
    }
}

TEST(EquationOfState, TemperatureSolversGiveBackTheTemperature) {
    const double P = EOS::PressureTV(WaterMethane, 673.15, 40);
    const EOS::RootResult brent = EOS::TemperatureBrent(WaterMethane, P, 40, 600, 800);
    EXPECT_NEAR(brent.Root, 673.15, 1e-8);
    EXPECT_EQ(brent.Iterations, 6);
    EXPECT_NEAR(P * 40 / EOS::R, 484.06, 0.005);
    EXPECT_NEAR(EOS::TemperatureSecant(WaterMethane, P, 40, P * 40 / EOS::R).Root, 673.15, 1e-9);
}

// The derivative-set road and the array-form road are one equation of state,
// also for fluids that hold H2O, NaCl and KCl together: the same pressure and
// fugacity coefficients, and a volume solved on one road is a root of the other.
TEST(EquationOfState, BothRoadsAgreeForEveryFluid) {
    const struct {
        Composition x;
        double T, V;
    } cases[] = {
        {{0.8, 0, 0, 0.1, 0.1}, 1500, 30},
        {{0.8, 0, 0, 0.1, 0.1}, 1500, 25},
        {{0.5, 0.2, 0.1, 0.15, 0.05}, 873.15, 40},
        {{0.8, 0, 0.2, 0, 0}, 673.15, 40},
        {{0.9, 0, 0, 0.1, 0}, 873.15, 30},
    };
    // This H2O-NaCl-KCl state lies in the two-phase region (negative pressure).
    const Composition brine{0.8, 0, 0, 0.1, 0.1};
    EXPECT_NEAR(EOS::PressureFromTerms(brine, 673, 30), EOS::PressureTV(brine, 673, 30), 1e-7);
    for (const auto& c : cases) {
        const std::string at = "T=" + std::to_string(c.T) + " V=" + std::to_string(c.V);
        const double P = EOS::PressureTV(c.x, c.T, c.V);
        ASSERT_GT(P, 0) << at;
        // The dipole's two forms differ by about 1e-10 relative; the perturbation's agree to rounding.
        EXPECT_NEAR(EOS::PressureFromTerms(c.x, c.T, c.V), P, 1e-9 * P) << at;

        EOS::FugacitiesFromDerivatives(c.x, c.T, P, c.V);
        const EOS::Vector5 fromDerivatives = EOS::FugacityCoefficients;
        EOS::FugacitiesFromTerms(c.x, c.T, P, c.V);
        const EOS::Vector5 fromTerms = EOS::FugacityCoefficients;
        EOS::FugacitiesByComponent(c.x, c.T, P, c.V);
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(fromTerms[i], fromDerivatives[i], 1e-8 * fromDerivatives[i]) << at << " component " << i;
            EXPECT_NEAR(EOS::FugacityCoefficients[i], fromDerivatives[i], 1e-8 * fromDerivatives[i])
                << at << " component " << i;
        }

        const EOS::RootResult V = EOS::VolumeBrent(c.x, c.T, P, 0.9 * c.V, 1.1 * c.V, 1);
        ASSERT_GT(V.Root, 0) << at;
        EXPECT_NEAR(EOS::PressureTV(c.x, c.T, V.Root), P, 0.01) << at;
        EXPECT_NEAR(V.Root, c.V, 1e-3 * c.V) << at;
    }
}

}  // namespace
