// The molar volume at (T, P) and the temperature at (P, V), each with the slope of the
// pressure beside it: the root against the equation it solves, the search against the
// solver it runs, the slope against a difference quotient of the pressure.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

using EOS::Composition;
using EOS::VolumeBracketing;

class SlopesTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

// A central difference over a step a hundred times that of the procedures.
double SlopeOverV(const Composition& x, double T, double V) {
    constexpr double h = 1e-4;
    return (EOS::PressureFromSets(x, T, V + h).value_or(0) - EOS::PressureFromSets(x, T, V - h).value_or(0)) / (2 * h);
}
double SlopeOverT(const Composition& x, double T, double V) {
    constexpr double h = 1e-4;
    return (EOS::PressureFromSets(x, T + h, V).value_or(0) - EOS::PressureFromSets(x, T - h, V).value_or(0)) / (2 * h);
}

struct VolumeCase {
    const char* name;
    Composition x;
    double T, P;
    VolumeBracketing bracketing;
    double lower, upper;
};
const VolumeCase VolumeCases[] = {
    {"H2O-CO2 automatic", {0.8, 0.2, 0, 0, 0}, 673.15, 100, VolumeBracketing::Automatic, 0, 0},
    {"all five automatic", {0.6, 0.1, 0.1, 0.1, 0.1}, 673.15, 200, VolumeBracketing::Automatic, 0, 0},
    {"water vapour automatic", {1, 0, 0, 0, 0}, 583.15, 1, VolumeBracketing::Automatic, 0, 0},
    {"H2O-CO2 typed limits", {0.8, 0.2, 0, 0, 0}, 673.15, 100, VolumeBracketing::Manual, 20, 40},
};

TEST_F(SlopesTest, MolarVolumeIsTheSearchsAndTheSlopeThatOfTheIsotherm) {
    for (const VolumeCase& c : VolumeCases) {
        SCOPED_TRACE(c.name);
        const EOS::MolarVolumeResult search = EOS::MolarVolumeAtTP(c.x, c.T, c.P, c.bracketing, c.lower, c.upper);
        const EOS::MolarVolumeWithSlope r = EOS::MolarVolumeAndSlopeAtTP(c.x, c.T, c.P, c.bracketing, c.lower, c.upper);
        ASSERT_EQ(r.Volume.Outcome, EOS::VolumeOutcome::Found);
        EXPECT_EQ(r.Volume.V, search.V);
        EXPECT_EQ(r.Volume.Solver.Iterations, search.Solver.Iterations);
        EXPECT_NEAR(EOS::PressureFromSets(c.x, c.T, r.Volume.V).value_or(0), c.P, EOS::AcceptedPressureResidual);
        ASSERT_TRUE(r.Slope);
        const double expected = SlopeOverV(c.x, c.T, r.Volume.V);
        EXPECT_LT(*r.Slope, 0);  // a mechanically stable root
        EXPECT_NEAR(*r.Slope, expected, 1e-5 * std::abs(expected));
    }
}

// No volume, no slope: typed limits not above 0, and a temperature where the model has no state.
TEST_F(SlopesTest, NoVolumeNoSlope) {
    const Composition x{0.8, 0.2, 0, 0, 0};
    const EOS::MolarVolumeWithSlope undefined =
        EOS::MolarVolumeAndSlopeAtTP(x, 673.15, 100, VolumeBracketing::Manual, 0, 40);
    EXPECT_EQ(undefined.Volume.Outcome, EOS::VolumeOutcome::LimitsNotDefined);
    EXPECT_FALSE(undefined.Slope);
    const EOS::MolarVolumeWithSlope none = EOS::MolarVolumeAndSlopeAtTP(x, 260, 100, VolumeBracketing::Automatic);
    EXPECT_EQ(none.Volume.Outcome, EOS::VolumeOutcome::NotFound);
    EXPECT_EQ(none.Volume.V, 0);
    EXPECT_FALSE(none.Slope);
}

struct TemperatureCase {
    const char* name;
    Composition x;
    double P, V;
    bool automatic;
    double lower, upper;
};
const TemperatureCase TemperatureCases[] = {
    {"H2O-CH4 automatic", {0.8, 0, 0.2, 0, 0}, 100, 40, true, 0, 0},
    {"all five automatic", {0.6, 0.1, 0.1, 0.1, 0.1}, 100, 40, true, 0, 0},
    {"H2O-CH4 typed limits", {0.8, 0, 0.2, 0, 0}, 100, 40, false, 600, 800},
};

TEST_F(SlopesTest, TemperatureIsTheSearchsAndTheSlopeThatOfTheIsochore) {
    for (const TemperatureCase& c : TemperatureCases) {
        SCOPED_TRACE(c.name);
        const EOS::RootResult search = c.automatic ? EOS::AutomaticTemperatureSearch(c.x, c.P, c.V).Solver
                                                   : EOS::TemperatureBrent(c.x, c.P, c.V, c.lower, c.upper);
        const EOS::TemperatureWithSlope r = c.automatic ? EOS::TemperatureAtPV(c.x, c.P, c.V)
                                                        : EOS::TemperatureAtPV(c.x, c.P, c.V, c.lower, c.upper);
        ASSERT_TRUE(r.Found);
        EXPECT_EQ(r.Solver.Root, search.Root);
        EXPECT_EQ(r.Solver.Iterations, search.Iterations);
        const double T = r.Solver.Root;
        EXPECT_NEAR(EOS::PressureFromSets(c.x, T, c.V).value_or(0), c.P, EOS::AcceptedPressureResidual);
        const double expected = SlopeOverT(c.x, T, c.V);
        EXPECT_GT(r.Slope, 0);  // a fluid at fixed volume gains pressure as it warms
        EXPECT_NEAR(r.Slope, expected, 1e-5 * std::abs(expected));
    }
}

// Start temperatures between which the isochore never reaches the pressure find none.
TEST_F(SlopesTest, NoTemperatureNoSlope) {
    const EOS::TemperatureWithSlope r = EOS::TemperatureAtPV({0.8, 0, 0.2, 0, 0}, 100, 40, 300, 310);
    EXPECT_FALSE(r.Found);
    EXPECT_EQ(r.Slope, 0);
}

}  // namespace
