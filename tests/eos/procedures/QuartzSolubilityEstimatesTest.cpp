// The three estimates of quartz solubility and their uncertainty, checked against the
// correlations they come from and the definition of the mole fraction.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

class QuartzSolubilityEstimatesTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

// Each estimate's water volume and molality are the correlations' at its intrinsic volumes;
// its mole fraction X of SiO2 has X / (1 - X) = the moles of SiO2 per mole of fluid.
TEST_F(QuartzSolubilityEstimatesTest, EstimatesFollowTheCorrelations) {
    const struct {
        const char* name;
        Composition x;
        double T, V;
    } cases[] = {
        {"water", {1, 0, 0, 0, 0}, 773.15, 25},
        {"H2O-CO2", {0.8, 0.2, 0, 0, 0}, 773.15, 32},
        {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 873.15, 24},
        {"all five", {0.6, 0.1, 0.1, 0.1, 0.1}, 773.15, 29.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EOS::QuartzSolubilityResult r = EOS::QuartzSolubilityEstimates(c.x, c.T, c.V);
        ASSERT_TRUE(r.WaterFound);
        for (int k = 0; k < 3; ++k) {
            const EOS::QuartzSolubilityEstimate& e = r.Estimates[k];
            EXPECT_EQ(e.WaterVolume, EOS::WaterVolumeInMixture(k, c.x, c.V)) << k;
            EXPECT_EQ(e.Molality, EOS::QuartzSolubility(c.x[EOS::H2O], c.T, e.WaterVolume)) << k;
            EXPECT_GT(e.Molality, 0) << k;
            const double perMoleFluid = c.x[EOS::H2O] * e.Molality * EOS::MolarMasses[EOS::H2O] / 1000;
            EXPECT_NEAR(e.MoleFraction / (1 - e.MoleFraction), perMoleFluid, 1e-14) << k;
        }
    }
}

// Half the spread of the two bounds, unknown with KCl, whose one intrinsic volume leaves none.
TEST_F(QuartzSolubilityEstimatesTest, UncertaintyIsHalfTheSpreadOfTheBounds) {
    const Composition x{0.8, 0.1, 0, 0.1, 0};
    const EOS::QuartzSolubilityResult r = EOS::QuartzSolubilityEstimates(x, 773.15, 30);
    const auto& e = r.Estimates;
    ASSERT_TRUE(r.WaterVolumeUncertainty && r.MolalityUncertainty && r.MoleFractionUncertainty);
    EXPECT_EQ(*r.WaterVolumeUncertainty, std::abs(e[1].WaterVolume - e[2].WaterVolume) / 2);
    EXPECT_EQ(*r.MolalityUncertainty, std::abs(e[1].Molality - e[2].Molality) / 2);
    EXPECT_EQ(*r.MoleFractionUncertainty, std::abs(e[1].MoleFraction - e[2].MoleFraction) / 2);
    EXPECT_GT(*r.WaterVolumeUncertainty, 0);

    const EOS::QuartzSolubilityResult withKCl = EOS::QuartzSolubilityEstimates({0.8, 0.1, 0, 0.05, 0.05}, 773.15, 30);
    EXPECT_TRUE(withKCl.WaterFound);
    EXPECT_FALSE(withKCl.WaterVolumeUncertainty);
    EXPECT_FALSE(withKCl.MolalityUncertainty);
    EXPECT_FALSE(withKCl.MoleFractionUncertainty);
}

// Without water, or with solutes that take up the whole volume, there is no water to
// dissolve quartz in: only the water volumes are given.
TEST_F(QuartzSolubilityEstimatesTest, NoWaterNoSolubility) {
    const struct {
        const char* name;
        Composition x;
        double V;
    } cases[] = {{"pure CO2", {0, 1, 0, 0, 0}, 40}, {"solutes fill the volume", {0.5, 0, 0, 0.5, 0}, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EOS::QuartzSolubilityResult r = EOS::QuartzSolubilityEstimates(c.x, 773.15, c.V);
        EXPECT_FALSE(r.WaterFound);
        EXPECT_EQ(r.Estimates[0].WaterVolume, EOS::WaterVolumeInMixture(0, c.x, c.V));
        EXPECT_LE(r.Estimates[0].WaterVolume, 0);
        for (const EOS::QuartzSolubilityEstimate& e : r.Estimates) EXPECT_EQ(e.Molality, 0);
        EXPECT_FALSE(r.MolalityUncertainty);
    }
}

}  // namespace
