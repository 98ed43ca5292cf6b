// The equation of state end to end, with all three contributions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

const Composition WaterMethane{0.8, 0, 0.2, 0, 0};

TEST(EquationOfState, PressureOfWaterMethane) {
    EXPECT_NEAR(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0), 100.62, 0.005);
}

TEST(EquationOfState, FugacitiesOfWaterMethane) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    const EOS::Fugacities f = EOS::FugacitiesFromSets(WaterMethane, 673.15, P, 40);
    ASSERT_TRUE(f.Found);
    EXPECT_NEAR(f.Coefficients[EOS::H2O], 0.2869, 5e-5);
    EXPECT_NEAR(f.Coefficients[EOS::CH4], 3.403, 5e-4);
    EXPECT_NEAR(f.Values[EOS::H2O], 23.10, 5e-3);
    EXPECT_NEAR(f.Values[EOS::CH4], 68.48, 5e-3);
    for (int i : {EOS::CO2, EOS::NaCl, EOS::KCl}) {
        EXPECT_EQ(f.Coefficients[i], 1);
        EXPECT_EQ(f.Values[i], 0);
    }
}

TEST(EquationOfState, TemperatureSolversGiveBackTheTemperature) {
    const double P = EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0);
    const EOS::RootResult brent = EOS::TemperatureBrent(WaterMethane, P, 40, 600, 800);
    EXPECT_NEAR(brent.Root, 673.15, 1e-8);
    EXPECT_EQ(brent.Iterations, 6);
    EXPECT_NEAR(P * 40 / EOS::R, 484.06, 0.005);
    EXPECT_NEAR(EOS::TemperatureSecant(WaterMethane, P, 40, P * 40 / EOS::R).Root, 673.15, 1e-9);
}

TEST(EquationOfState, SpinodalTemperatures) {
    const EOS::SpinodalResult water = EOS::SpinodalTemperature({1, 0, 0, 0, 0}, 56, 573.15, 673.15);
    EXPECT_NEAR(water.Root, 647.62, 0.005);
    EXPECT_EQ(water.Iterations, 6);
    EXPECT_NEAR(water.Slope, -30.6, 0.05);
    const EOS::SpinodalResult mixture = EOS::SpinodalTemperature({0.9, 0.1, 0, 0, 0}, 60, 573.15, 673.15);
    EXPECT_NEAR(mixture.Root, 631.82, 0.005);
    EXPECT_EQ(mixture.Iterations, 6);
    EXPECT_LT(mixture.Slope, 0);
}

// The critical point needs every slot up to the third derivatives.
TEST(EquationOfState, CriticalPointOfWaterCarbonDioxide) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    const struct {
        double V, T, determinant;
    } starts[] = {{40, 610.14, -1.6005e13}, {60, 631.82, 4.528e11}};
    for (const auto& s : starts) {
        const double T = EOS::SpinodalTemperatureScan(x, s.V);
        EXPECT_NEAR(T, s.T, 0.005) << s.V;
        EOS::Matrix m = EOS::CriticalMatrix(x, T, s.V);
        const std::optional<double> d = EOS::DeterminantLU(m);
        ASSERT_TRUE(d.has_value()) << s.V;
        EXPECT_NEAR(*d, s.determinant, 5e-4 * std::fabs(s.determinant)) << s.V;
    }
    const EOS::CriticalPoint c = EOS::CriticalPointSearch(x, 40, 60, 1);
    EXPECT_NEAR(c.Volume, 52.9419, 5e-5);
    EXPECT_NEAR(c.Temperature, 630.753, 5e-4);
    EXPECT_NEAR(c.Pressure, 30.562, 5e-4);
    EXPECT_EQ(c.Iterations, 10);
}

// A fraction that is not finite is bad input, not an absent component.
TEST(EquationOfState, ANonFiniteCompositionHasNoSpinodalOrCriticalPoint) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const EOS::SpinodalResult s = EOS::SpinodalTemperature({1, NaN, 0, 0, 0}, 56, 573.15, 673.15);
    EXPECT_EQ(s.Root, 0);
    EXPECT_EQ(s.Slope, 0);
    EXPECT_EQ(EOS::SpinodalTemperatureScan({1, 0, 0, 0, Inf}, 56), 0);
    const EOS::CriticalPoint c = EOS::CriticalPointSearch({0.9, 0.1, NaN, 0, 0}, 40, 60, 1);
    EXPECT_EQ(c.Volume, 0);
    EXPECT_EQ(c.Temperature, 0);
    EXPECT_EQ(c.Iterations, 0);
}

// From 6 and 7.5 cm3/mol a search on the bare stability determinant converges
// on a "spinodal" below the minimum volume, where the derivatives still
// evaluate but give no pressure: the model's own search, whose spinodal
// temperatures lie inside the model, finds no critical point there.
TEST(EquationOfState, ACriticalPointWithoutPressureIsNoCriticalPoint) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    const auto bareDeterminant = [&](double V) {
        return [&x, V](double T) {
            EOS::Matrix m = EOS::StabilityMatrix(x, T, V);
            return EOS::DeterminantLU(m).value_or(std::numeric_limits<double>::quiet_NaN());
        };
    };
    const EOS::CriticalPoint along = EOS::CriticalPointSearch(
        [&](double V) { return EOS::SpinodalTemperatureScan(x, bareDeterminant(V)); },
        [&](double V, double t) {
            EOS::Matrix m = EOS::CriticalMatrix(x, t, V);
            return EOS::DeterminantLU(m).value_or(std::numeric_limits<double>::quiet_NaN());
        },
        6, 7.5, 1);
    ASSERT_GT(along.Temperature, 0);
    ASSERT_LT(along.Volume, EOS::MinimumVolume(x));
    ASSERT_FALSE(EOS::PressureFromFullSets(x, along.Temperature, along.Volume));
    // From there it reaches the critical point inside the model instead.
    const EOS::CriticalPoint c = EOS::CriticalPointSearch(x, 6, 7.5, 1);
    EXPECT_GT(c.Volume, EOS::MinimumVolume(x));
    EXPECT_GT(c.Temperature, EOS::LowestTemperature);
    EXPECT_EQ(c.Pressure, EOS::PressureFromFullSets(x, c.Temperature, c.Volume));
    EXPECT_GT(c.Pressure, 0);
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
    EXPECT_NEAR(EOS::PressureFromTerms(brine, 673, 30), EOS::PressureFromSets(brine, 673, 30).value_or(0), 1e-7);
    for (const auto& c : cases) {
        const std::string at = "T=" + std::to_string(c.T) + " V=" + std::to_string(c.V);
        const double P = EOS::PressureFromSets(c.x, c.T, c.V).value_or(0);
        ASSERT_GT(P, 0) << at;
        // The dipole's two forms differ by about 1e-10 relative; the perturbation's agree to rounding.
        EXPECT_NEAR(EOS::PressureFromTerms(c.x, c.T, c.V), P, 1e-9 * P) << at;

        const EOS::Vector5 fromDerivatives = EOS::FugacitiesFromSets(c.x, c.T, P, c.V).Coefficients;
        const EOS::Vector5 fromTerms = EOS::FugacitiesFromArrayForms(c.x, c.T, P, c.V, false).Coefficients;
        const EOS::Vector5 byComponent = EOS::FugacitiesFromArrayForms(c.x, c.T, P, c.V, true).Coefficients;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(fromTerms[i], fromDerivatives[i], 1e-8 * fromDerivatives[i]) << at << " component " << i;
            EXPECT_NEAR(byComponent[i], fromDerivatives[i], 1e-8 * fromDerivatives[i]) << at << " component " << i;
        }

        const EOS::RootResult V = EOS::VolumeBrent(c.x, c.T, P, 0.9 * c.V, 1.1 * c.V, 1);
        ASSERT_GT(V.Root, 0) << at;
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, V.Root).value_or(0), P, 0.01) << at;
        EXPECT_NEAR(V.Root, c.V, 1e-3 * c.V) << at;
    }
}

}  // namespace
