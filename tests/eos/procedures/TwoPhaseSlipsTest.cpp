// The two-phase building blocks at the points where a slipped constant, a
// swapped branch or a dropped test changes a result: each expected value comes
// from the header's rule, the physics or the tests' own reference solve.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace EOS;
namespace Ref = TwoPhaseReference;

namespace {

constexpr Homogenisation B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
const Composition Water{1, 0, 0, 0, 0};

// A stand-in with fixed volumes (liquid-like 20, vapour-like 200 cm3/mol) and
// fixed coefficients, its pressure `pressure` at every volume.
PhaseEvaluator StandIn(const Vector5& phiX, const Vector5& phiY, double pressure) {
    return {[](std::int64_t phase, const Composition&, double, double, double, double) {
                return RootResult{.Root = phase == 0 ? 20.0 : 200.0};
            },
            [=](const Composition& x, double, double, double V) -> std::optional<Vector5> {
                (void)x;
                return V < 100 ? phiX : phiY;
            },
            [pressure](const Composition&, double, double) { return pressure; }};
}

}  // namespace

// The run circles once the step stayed negligible for more than the window of
// ten iterations while the compositions swing as much as ten iterations before.
TEST(TwoPhaseSlips, CirclingNeedsMoreThanTheWindowOfNegligibleSteps) {
    CirclingWatch watch;
    const Composition X{0.9, 0.1, 0, 0, 0}, Y{0.2, 0.8, 0, 0, 0};
    const PhaseSplit swung{{0.91, 0.09, 0, 0, 0}, {0.19, 0.81, 0, 0, 0}, 0};
    for (std::int64_t n = 0; n <= 9; ++n) EXPECT_FALSE(watch.Circles(n, true, X, Y, swung)) << n;
    EXPECT_TRUE(watch.Circles(10, true, X, Y, swung));
}

// Settled means each fraction within 1e-10 relative; a converged record split
// again by its own coefficients gives its compositions back to that.
TEST(TwoPhaseSlips, SettledCompositionsAreThoseOfTheRecord) {
    const Composition a{0.5, 0.5, 0, 0, 0};
    EXPECT_TRUE(CompositionsSettled(a, {0.5 * (1 + 5e-11), 0.5, 0, 0, 0}));
    EXPECT_FALSE(CompositionsSettled(a, {0.5 * (1 + 2e-10), 0.5, 0, 0, 0}));
    const Composition x{0.9, 0.1, 0, 0, 0};
    const BubbleDewResult r = BubbleDewIteration(BubbleDewInputFrom(x, D, GivenCondition::Temperature, 473.15));
    ASSERT_TRUE(r.Sound());
    const PhaseSplit again = SplitByDistribution(x, DistributionRatios(r.PhiX, r.PhiY), 1);
    for (int i : {H2O, CO2}) {
        EXPECT_NEAR(again.X[i], r.X[i], 1e-10 * r.X[i]) << i;
        EXPECT_NEAR(again.Y[i], r.Y[i], 1e-10 * r.Y[i]) << i;
    }
}

TEST(TwoPhaseSlips, VerdictLimitsTheTotalFugacityDifference) {
    // Each ln f apart by 5e-7, inside its limit; the total 500 MPa * 5e-7 is above 1e-4 MPa.
    const double s = 1 + 5e-7;
    const TwoPhaseJudgement j = JudgeTwoPhase({.X = {0.9, 0.1, 0, 0, 0},
                                               .Y = {0.1, 0.9, 0, 0, 0},
                                               .PhiX = {1, 1, 0, 0, 0},
                                               .PhiY = {9 * s, s / 9, 0, 0, 0},
                                               .P = 500,
                                               .VX = 20,
                                               .VY = 100,
                                               .PX = 500,
                                               .PY = 500});
    EXPECT_EQ(j.Verdict, TwoPhaseVerdict::UnequalFugacities);
    EXPECT_NEAR(j.FugacityDifference, 2.5e-4, 1e-9);
}

// The composition difference counts every component, one present in a single
// phase too: here 0.012, not the 0.006 of the components in both, so the phases are
// not one phase found twice but a state without equal fugacities.
TEST(TwoPhaseSlips, CompositionDifferenceCountsEveryComponent) {
    const TwoPhaseJudgement j = JudgeTwoPhase({.X = {0.5, 0.5, 0, 0, 0},
                                               .Y = {0.497, 0.497, 0.006, 0, 0},
                                               .PhiX = {1, 1, 1, 0, 0},
                                               .PhiY = {1, 1, 1, 0, 0},
                                               .P = 10,
                                               .VX = 100,
                                               .VY = 100.5,
                                               .PX = 10,
                                               .PY = 10});
    EXPECT_EQ(j.Verdict, TwoPhaseVerdict::UnequalFugacities);
}

// The first approach's volumes: the liquid's the smaller, each from its own root.
TEST(TwoPhaseSlips, FirstApproachGivesTheLiquidTheSmallerVolume) {
    const Composition carbonated{0.7, 0.3, 0, 0, 0};
    const BubbleDewStart start = BubbleDewFirstApproach(carbonated, D, GivenCondition::Temperature, 573.15);
    EXPECT_GT(start.VX, 0);
    EXPECT_LT(start.VX, start.VY);
    const BubbleDewResult r = BubbleDewIteration(BubbleDewInputFrom(carbonated, D, GivenCondition::Temperature, 573.15));
    ASSERT_TRUE(r.Sound());
    EXPECT_LT(r.VX, r.VY);
    EXPECT_GT(std::abs(r.X[H2O] - r.Y[H2O]), 0.01);
    const std::vector<Ref::State> reference = Ref::BubbleDewAtT(carbonated, true, 573.15, 10, 20, 6);
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_NEAR(r.P, reference[0].P, 1e-5 * reference[0].P);
    // Where the ideal laws give one volume twice, the fixed start.
    const BubbleDewStart brine = BubbleDewFirstApproach({0.95, 0, 0, 0.05, 0}, D, GivenCondition::Temperature, 673.15);
    EXPECT_GT(brine.VX, 0);
    EXPECT_LT(brine.VX, brine.VY);
}

// With the pressure given, Raoult's temperature is sought wherever the iteration
// takes one, below the model's range too: there the state is found, with the
// range warning the windows show beside it.
TEST(TwoPhaseSlips, FirstApproachSearchesBelowTheModelsRange) {
    const Composition x{0.98, 0.02, 0, 0, 0};
    const BubbleDewInput input = BubbleDewInputFrom(x, D, GivenCondition::Pressure, 0.6005);
    EXPECT_LT(input.Start.T, RangeLowestTemperature);
    const BubbleDewResult r = AutomaticBubbleDew(input);
    ASSERT_TRUE(r.Sound());
    const std::vector<Ref::State> reference = Ref::BubbleDewAtP(x, true, 0.6005, 400, 460, 7);
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_NEAR(r.T, reference[0].T, 1e-5 * reference[0].T);
    EXPECT_NEAR(r.T, 431.54, 0.01);
    EXPECT_FALSE(InsideModelRange(x, r.T, r.P));
}

// A stand-in whose ratios leave a residual of 1e-13: iteration 0 steps by 5 % of P,
// iteration 1 by a negligible step with the (pure) compositions settled.
TEST(TwoPhaseSlips, ConvergedInIterationOneIsAResult) {
    BubbleDewInput input;
    input.Bulk = Water;
    input.Mode = D;
    input.Given = GivenCondition::Temperature;
    input.Start = {.T = 500, .P = 10, .X = Water, .Y = Water, .VX = 20, .VY = 200};
    const BubbleDewResult r = BubbleDewIteration(input, StandIn({1, 1, 1, 1, 1}, {1 + 1e-13, 1, 1, 1, 1}, 0));
    EXPECT_EQ(r.Exit, BubbleDewExit::Converged);
    EXPECT_EQ(r.Iteration, 1);
}

// The lever rule on volumes 20 and 200 with the bulk at 200 gives F = 1, which
// moves halfway from the previous 0.5 to 1.
TEST(TwoPhaseSlips, VapourFractionAtOneMovesHalfway) {
    LiquidVapourInput input;
    input.Bulk = {0.5, 0.5, 0, 0, 0};
    input.T = 700;
    input.V = 200;
    input.P = 10;
    input.VolumeFraction = 0.5;
    input.X = input.Y = input.Bulk;
    input.VX = 20;
    input.VY = 200;
    input.MaxIterations = 0;
    const LiquidVapourResult r = LiquidVapourSplit(input, StandIn({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 10));
    EXPECT_EQ(r.VapourMoleFraction, 0.75);
}

// On a flat pressure curve no volume lies where the pressure falls: no start.
TEST(TwoPhaseSlips, FlatPressureCurveGivesNoStartVolume) {
    const LiquidVapourStart start =
        LiquidVapourFirstApproach({0, 0.5, 0.5, 0, 0}, 300, 100, StandIn({1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 10));
    EXPECT_EQ(start.VX, 0);
    EXPECT_EQ(start.VY, 0);
}

TEST(TwoPhaseSlips, HalfwayIsGeometricOverMoreThanAFifth) {
    EXPECT_DOUBLE_EQ(HalfwayBetween(1, 100), 10);
    EXPECT_DOUBLE_EQ(HalfwayBetween(600, 610), 605);
}

// A split on the vapour side of the field, near the fluid's dew point: the pressure is
// that of the reference's split carried from the dew point. (The automatic split's road
// from the dew point is pinned by the reach table's splits and the one-phase tests.)
TEST(TwoPhaseSlips, SplitNearTheDewPointIsTheReferences) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    const LiquidVapourResult r = LiquidVapourEquilibrium(x, 573.15, 200);
    ASSERT_TRUE(r.Sound());
    const std::vector<Ref::State> dew = Ref::BubbleDewAtT(x, true, 573.15, 5, 15, 5);
    ASSERT_EQ(dew.size(), 1u);
    const std::optional<Ref::State> split = Ref::SplitAt(x, 573.15, 200, dew[0]);
    ASSERT_TRUE(split);
    EXPECT_NEAR(r.P, split->P, 1e-5 * split->P);
}
