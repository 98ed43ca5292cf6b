// The spinodal point of a fluid of given molar volume: the search against the one it
// runs, the temperature against the determinant that vanishes there, the pressure
// against the equation of state.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

class SpinodalPointTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

double StabilityDeterminant(const Composition& x, double T, double V) {
    EOS::Matrix m = EOS::StabilityMatrix(x, T, V);
    return EOS::DeterminantLU(m).value();
}

TEST_F(SpinodalPointTest, TheDeterminantChangesSignAtThePointAndItsPressureIsTheModels) {
    const struct {
        const char* name;
        Composition x;
        double V;
        bool automatic;
        double lower, upper;
    } cases[] = {
        {"H2O-NaCl automatic", {0.9, 0, 0, 0.1, 0}, 60, true, 0, 0},
        {"H2O-CO2 automatic", {0.9, 0.1, 0, 0, 0}, 30, true, 0, 0},
        {"H2O-NaCl between start temperatures", {0.9, 0, 0, 0.1, 0}, 60, false, 550, 650},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EOS::SpinodalPoint r =
            c.automatic ? EOS::SpinodalPointAtV(c.x, c.V) : EOS::SpinodalPointAtV(c.x, c.V, c.lower, c.upper);
        if (c.automatic) {
            const EOS::AutomaticSpinodalResult search = EOS::AutomaticSpinodal(c.x, c.V);
            EXPECT_EQ(r.Spinodal.Root, search.Chosen.Root);
            EXPECT_EQ(r.Spinodal.Iterations, search.Chosen.Iterations);
            EXPECT_EQ(r.Solutions, search.Solutions);
        } else {
            const EOS::SpinodalResult search = EOS::SpinodalTemperature(c.x, c.V, c.lower, c.upper);
            EXPECT_EQ(r.Spinodal.Root, search.Root);
            EXPECT_EQ(r.Solutions, 1);
        }
        const double T = r.Spinodal.Root;
        ASSERT_GT(T, EOS::LowestTemperature);
        EXPECT_LT(StabilityDeterminant(c.x, T - 0.01, c.V) * StabilityDeterminant(c.x, T + 0.01, c.V), 0);
        EXPECT_EQ(r.Pressure, EOS::PressureFromSets(c.x, T, c.V).value_or(0));
        EXPECT_NE(r.Pressure, 0);
    }
}

// Methane has no spinodal at 100 cm3/mol: no temperature, and no pressure.
TEST_F(SpinodalPointTest, NoSpinodalNoPressure) {
    const EOS::SpinodalPoint r = EOS::SpinodalPointAtV({0, 0, 1, 0, 0}, 100);
    EXPECT_EQ(r.Pressure, 0);
}

}  // namespace
