// The building blocks of the two-phase procedures, against what they must
// satisfy: the split keeps the ratios it is given and closes both phases,
// the secant finds the root of a residual, the verdicts stand in their order,
// and a phase evaluation is a root of the pressure with the fugacities of the
// other fugacity path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

using namespace EOS;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Sum(const Composition& c) { return c[0] + c[1] + c[2] + c[3] + c[4]; }

}  // namespace

TEST(SplitByDistribution, BubbleAndDewPointSplitsKeepTheRatiosAndCloseBothPhases) {
    const Composition x{0.7, 0.2, 0, 0.1, 0};
    const Vector5 K{0.5, 8, 3, 0.001, 0.001};
    struct Case {
        const char* name;
        double F;
        double residual;  // sum X - sum Y before normalising
    } cases[] = {
        {"bubble point", 0, 1 - (0.5 * 0.7 + 8 * 0.2 + 0.001 * 0.1)},
        {"dew point", 1, (0.7 / 0.5 + 0.2 / 8 + 0.1 / 0.001) - 1},
        {"half split", 0.5, 0},  // the ratios alone
    };
    for (const Case& c : cases) {
        const PhaseSplit s = SplitByDistribution(x, K, c.F);
        EXPECT_NEAR(Sum(s.X), 1, 1e-15) << c.name;
        EXPECT_NEAR(Sum(s.Y), 1, 1e-15) << c.name;
        EXPECT_EQ(s.X[CH4], 0) << c.name;  // absent from the bulk: in neither phase
        EXPECT_EQ(s.Y[CH4], 0) << c.name;
        // Y_i / X_i is K_i up to the one factor of the two normalisations.
        const double scale = s.Y[H2O] / s.X[H2O] / K[H2O];
        for (int i : {CO2, NaCl}) EXPECT_NEAR(s.Y[i] / s.X[i] / K[i], scale, 1e-12 * scale) << c.name << i;
        if (c.F == 0.5) continue;
        // The bulk is the liquid at its bubble point and the vapour at its dew point.
        const Composition& bulkPhase = c.F == 0 ? s.X : s.Y;
        for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(bulkPhase[i], x[i], 1e-15) << c.name;
        EXPECT_NEAR(s.Residual, c.residual, 1e-12 * std::abs(c.residual)) << c.name;
    }
    // A volatile component (K > 1) gathers in the vapour, the salt in the liquid.
    const PhaseSplit half = SplitByDistribution(x, K, 0.5);
    EXPECT_GT(half.Y[CO2], x[CO2]);
    EXPECT_LT(half.X[CO2], x[CO2]);
    EXPECT_GT(half.X[NaCl], half.Y[NaCl]);
}

TEST(SplitByDistribution, EqualFugacityCoefficientsGiveOnePhaseAndAZeroResidual) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    const Vector5 phi{0.3, 2, 1, 1, 1};
    for (double F : {0.0, 1.0, 0.3}) {
        const PhaseSplit s = SplitByDistribution(x, DistributionRatios(phi, phi), F);
        EXPECT_EQ(s.Residual, 0) << F;
        EXPECT_EQ(s.X, x) << F;
        EXPECT_EQ(s.Y, x) << F;
    }
}

TEST(DistributionRatios, AreTheQuotientsOfTheCoefficientsAndOneWithoutAVapourCoefficient) {
    const Vector5 K = DistributionRatios({2, 3, 1, 0.5, 4}, {4, 1, 0, -1, 2});
    const Vector5 expected{0.5, 3, 1, 1, 2};
    EXPECT_EQ(K, expected);
}

TEST(NormalisedOver, KeepsOnlyTheBulksComponentsAndSumsToOne) {
    const Composition bulk{0.5, 0.5, 0, 0, 0};
    EXPECT_EQ(NormalisedOver(bulk, {0.2, 0.2, 0.3, 0, 0}), (Composition{0.5, 0.5, 0, 0, 0}));
    EXPECT_EQ(NormalisedOver(bulk, {0, 0, 0.3, 0, 0}), (Composition{}));
}

TEST(TwoPhaseSecant, StartsHalfwayDampedAndFindsTheRootOfALinearResidual) {
    for (double damping : {1.0, 0.5, 0.1}) {
        TwoPhaseSecant s{.Previous = 9, .Current = 10};
        const double step = s.Advance(damping);
        // The fixed start residuals -0.01 and +0.01: the first point lies halfway, damped.
        EXPECT_DOUBLE_EQ(s.Current, 10 - damping * 0.5) << damping;
        EXPECT_DOUBLE_EQ(step, -damping * 0.5) << damping;
        EXPECT_EQ(s.Previous, 10);
        // Residual g(u) = 3 (u - 7.25): an undamped secant is exact from the second point on.
        int n = 0;
        double last = step;
        while (!StepConverged(last, s.CurrentResidual = 3 * (s.Current - 7.25)) && n < 400) {
            last = s.Advance(damping);
            ++n;
        }
        EXPECT_NEAR(s.Current, 7.25, 1e-9) << damping;
        if (damping == 1) {
            EXPECT_LE(n, 3);
        }
    }
}

TEST(TwoPhaseSecant, StepTests) {
    EXPECT_TRUE(StepDiverged(2e300));
    EXPECT_TRUE(StepDiverged(-std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(StepDiverged(NaN));  // equal residuals: 0 / 0
    EXPECT_FALSE(StepDiverged(1e300));
    EXPECT_TRUE(StepConverged(-9e-11, 0.5));
    EXPECT_TRUE(StepConverged(3, 0));
    EXPECT_FALSE(StepConverged(1e-9, 1e-20));
    // A pressure or temperature stepped to or below 0 becomes half the previous one.
    EXPECT_EQ(KeptPositive(5 - 5, -5), 2.5);
    EXPECT_EQ(KeptPositive(10 - 13, -13), 5);
    EXPECT_EQ(KeptPositive(0.25, -1), 0.25);
}

TEST(JudgeTwoPhase, TheLastTestThatHoldsStands) {
    const Composition water{1, 0, 0, 0, 0}, co2{0, 1, 0, 0, 0};
    const Composition X{0.98, 0.02, 0, 0, 0}, Y{0.7, 0.3, 0, 0, 0};
    const Vector5 phiX{0.1, 10, 1, 1, 1};
    // Equal fugacities: phiY_i Y_i = phiX_i X_i.
    const auto equalTo = [&](const Composition& y) {
        return Vector5{0.1 * 0.98 / y[0], 10 * 0.02 / y[1], 1, 1, 1};
    };
    const Vector5 phiY = equalTo(Y);
    const Composition nearly{0.98 - 4e-5, 0.02 + 4e-5, 0, 0, 0};
    const Composition justApart{0.98 - 1e-4, 0.02 + 1e-4, 0, 0, 0};  // sum of differences 2e-4
    // One fluid found twice at gas-like volumes: 1.4e-3 apart in composition.
    const Composition close{0.98 - 7e-4, 0.02 + 7e-4, 0, 0, 0};
    const auto scaled = [](Vector5 phi, double water) {
        phi[0] *= water;
        return phi;
    };
    struct Case {
        const char* name;
        Composition X, Y;
        Vector5 phiY;
        double P, VX, VY;
        double PX = 0, PY = 0;  // 0: P itself
        TwoPhaseVerdict verdict = TwoPhaseVerdict::Sound;
    } cases[] = {
        {"sound", X, Y, phiY, 10, 25, 300},
        {"compositions within 1e-4", X, nearly, equalTo(nearly), 10, 25, 300, 0, 0,
         TwoPhaseVerdict::NearlyEqualCompositions},
        {"compositions 2e-4 apart", X, justApart, equalTo(justApart), 10, 25, 300},
        {"equal pure water is no trivial composition", water, water, phiX, 10, 25, 300},
        {"nor is equal pure CO2", co2, co2, phiX, 10, 50, 300},
        {"fugacities apart", X, Y, scaled(phiY, 1.001), 10, 25, 300, 0, 0, TwoPhaseVerdict::UnequalFugacities},
        {"ln f apart by 1e-5 at 1 kPa, where the total is 1e-9 MPa", X, Y, scaled(phiY, 1 + 1e-5), 0.001, 25, 300, 0,
         0, TwoPhaseVerdict::UnequalFugacities},
        {"ln f within 5e-7", X, Y, scaled(phiY, 1 + 5e-7), 10, 25, 300},
        {"the liquid's volume no root at P", X, Y, phiY, 10, 25, 300, 10.0001, 0, TwoPhaseVerdict::UnequalFugacities},
        {"the vapour's volume no root at P", X, Y, phiY, 10, 25, 300, 0, 9.9999, TwoPhaseVerdict::UnequalFugacities},
        {"volumes within 1e-6 of roots", X, Y, phiY, 10, 25, 300, 10.000005, 9.999995},
        {"no present component may lack a fugacity", X, {0.7, 0.3, 0.1, 0, 0}, phiY, 10, 25, 300, 0, 0,
         TwoPhaseVerdict::UnequalFugacities},
        {"liquid above vapour", X, Y, phiY, 10, 300, 25, 0, 0, TwoPhaseVerdict::SwappedVolumes},
        {"liquid above vapour by less than 0.01", X, Y, scaled(phiY, 1.001), 10, 300.005, 300, 0, 0,
         TwoPhaseVerdict::NearlyEqualVolumes},
        {"equal volumes win over every other test", X, nearly, scaled(phiY, 1.001), 10, 40, 40, 0, 0,
         TwoPhaseVerdict::NearlyEqualVolumes},
        {"gas-like volumes within 1 % and compositions within 1e-2, ln f 1e-8 apart: one fluid", X, close,
         scaled(equalTo(close), 1 + 1e-8), 1.862, 2857.7, 2862.3, 0, 0, TwoPhaseVerdict::NearlyEqualVolumes},
        {"ln f 2e-9 apart: still one fluid", X, close, scaled(equalTo(close), 1 + 2e-9), 1.862, 2857.7, 2862.3, 0, 0,
         TwoPhaseVerdict::NearlyEqualVolumes},
        {"a mixture's phases that close whose ln f agree to 1e-9: two phases near their critical point", X, close,
         scaled(equalTo(close), 1 + 5e-10), 1.862, 2857.7, 2862.3},
        {"pure water's volumes within 1 %: one fluid", water, water, phiX, 22, 56, 56.5, 0, 0,
         TwoPhaseVerdict::NearlyEqualVolumes},
        {"volumes within 1 % of phases apart in composition", X, Y, phiY, 10, 60, 60.5},
    };
    for (const Case& c : cases) {
        const TwoPhaseState state{.X = c.X, .Y = c.Y, .PhiX = phiX, .PhiY = c.phiY, .P = c.P, .VX = c.VX, .VY = c.VY,
                                  .PX = c.PX > 0 ? c.PX : c.P, .PY = c.PY > 0 ? c.PY : c.P};
        EXPECT_EQ(JudgeTwoPhase(state).Verdict, c.verdict) << c.name;
    }
    const TwoPhaseJudgement apart = JudgeTwoPhase(
        {.X = X, .Y = Y, .PhiX = phiX, .PhiY = scaled(phiY, 1.001), .P = 10, .VX = 25, .VY = 300, .PX = 10, .PY = 10});
    EXPECT_NEAR(apart.FugacityDifference, 10 * 0.001 * 0.1 * 0.98, 1e-15);
}

// A split stands only with the lever rule: the bulk's moles and volume shared
// between the phases, with a vapour fraction inside (0, 1).
TEST(JudgeSplit, HoldsTheLeverRule) {
    const Composition X{0.98, 0.02, 0, 0, 0}, Y{0.7, 0.3, 0, 0, 0};
    const Vector5 phiX{0.1, 10, 1, 1, 1}, phiY{0.1 * 0.98 / 0.7, 10 * 0.02 / 0.3, 1, 1, 1};
    const TwoPhaseState state{.X = X, .Y = Y, .PhiX = phiX, .PhiY = phiY, .P = 10, .VX = 25, .VY = 300, .PX = 10,
                              .PY = 10};
    const auto bulk = [&](double F) {
        Composition x;
        for (int i = 0; i < NumComponents; ++i) x[i] = (1 - F) * X[i] + F * Y[i];
        return x;
    };
    const double F = 0.3, V = 0.7 * 25 + 0.3 * 300;
    struct Case {
        const char* name;
        Composition x;
        double V, F;
        TwoPhaseVerdict verdict;
    } cases[] = {
        {"balanced", bulk(F), V, F, TwoPhaseVerdict::Sound},
        {"all vapour", Y, 300, 1, TwoPhaseVerdict::OnePhaseBulk},
        {"all liquid", X, 25, 0, TwoPhaseVerdict::OnePhaseBulk},
        {"a trace of vapour that does not make up the volume", bulk(9.1e-13), 24, 9.1e-13,
         TwoPhaseVerdict::OnePhaseBulk},
        {"volumes off by 1e-8", bulk(F), V * (1 + 1e-8), F, TwoPhaseVerdict::OnePhaseBulk},
        {"moles off by 1e-8", bulk(F + 1e-8 / 0.28), V, F, TwoPhaseVerdict::OnePhaseBulk},
        {"no fraction", bulk(F), V, NaN, TwoPhaseVerdict::OnePhaseBulk},
    };
    for (const Case& c : cases) EXPECT_EQ(JudgeSplit(state, c.x, c.V, c.F).Verdict, c.verdict) << c.name;
    // Swapped phases, or one phase found twice, stand over the lever rule; a balanced
    // split of phases that are no solution keeps its verdict.
    TwoPhaseState swapped = state;
    std::swap(swapped.VX, swapped.VY);
    EXPECT_EQ(JudgeSplit(swapped, bulk(F), V, F).Verdict, TwoPhaseVerdict::SwappedVolumes);
    TwoPhaseState one = state;
    one.VY = one.VX;
    EXPECT_EQ(JudgeSplit(one, bulk(F), V, F).Verdict, TwoPhaseVerdict::NearlyEqualVolumes);
    TwoPhaseState notARoot = state;
    notARoot.PX = 10.001;
    EXPECT_EQ(JudgeSplit(notARoot, bulk(F), V, F).Verdict, TwoPhaseVerdict::UnequalFugacities);
    EXPECT_EQ(JudgeSplit(notARoot, bulk(F), 24, F).Verdict, TwoPhaseVerdict::OnePhaseBulk);
}

TEST(ValidBulk, FractionsAtLeastZeroFiniteAndSummingToOne) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Composition x;
        bool valid;
    } cases[] = {
        {{1, 0, 0, 0, 0}, true},         {{0.9, 0.1, 0, 0, 0}, true},  {{0.9, 0.1 + 5e-9, 0, 0, 0}, true},
        {{0.9, 0.1 + 2e-8, 0, 0, 0}, false}, {{2, 0, 0, 0, 0}, false}, {{1.1, -0.1, 0, 0, 0}, false},
        {{inf, 0, 0, 0, 0}, false},      {{NaN, 1, 0, 0, 0}, false},   {{0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidBulk(c.x), c.valid) << c.x[0] << " " << c.x[1];
}

TEST(CompositionsSettled, EachFractionWithinARelative1e10) {
    const Composition a{0.9, 0.1, 0, 1e-9, 0};
    EXPECT_TRUE(CompositionsSettled(a, a));
    EXPECT_TRUE(CompositionsSettled(a, {0.9 * (1 + 5e-11), 0.1, 0, 1e-9 * (1 - 5e-11), 0}));
    // A trace that moved by 1e-15 has moved by a millionth of itself.
    EXPECT_FALSE(CompositionsSettled(a, {0.9, 0.1, 0, 1e-9 + 1e-15, 0}));
    EXPECT_FALSE(CompositionsSettled(a, {0.9, 0.1, 1e-300, 1e-9, 0}));
    EXPECT_FALSE(CompositionsSettled(a, {0.9, 0.1, NaN, 1e-9, 0}));
}

// The model's own evaluation: a root of the pressure near the previous volume,
// with the coefficients that the derivative-set path gives there too.
TEST(EvaluatePhase, FindsARootOfThePressureWithTheCoefficientsOfBothFugacityPaths) {
    const Composition x{0.98, 0.02, 0, 0, 0};
    const double T = 593.15, P = 10;  // below the dew point: both roots exist
    struct Case {
        std::int64_t phase;
        double previous;
    } cases[] = {{0, 27}, {1, 200}};
    double volumes[2] = {};
    for (const Case& c : cases) {
        const CoexistingPhase p = EvaluatePhase(c.phase, x, T, P, c.previous);
        ASSERT_TRUE(p.Found) << c.phase;
        volumes[c.phase] = p.Volume;
        EXPECT_NEAR(PressureFromSets(x, T, p.Volume).value_or(0), P, 1e-6) << c.phase;
        const Vector5 phi = FugacitiesFromSets(x, T, P, p.Volume).Coefficients;
        for (int i : {H2O, CO2}) EXPECT_NEAR(p.Phi[i], phi[i], 1e-9 * p.Phi[i]) << c.phase << i;
    }
    EXPECT_LT(volumes[0], 40);
    EXPECT_GT(volumes[1], 100);
}

TEST(EvaluatePhase, NoStateWhereTheModelHasNone) {
    const Composition x{0.98, 0.02, 0, 0, 0};
    EXPECT_FALSE(EvaluatePhase(0, x, 250, 15, 27).Found);  // below the model's temperature
    EXPECT_FALSE(EvaluatePhase(1, x, 593.15, NaN, 200).Found);
    // Coefficients at a pressure that is not positive are the failure fill, not a state.
    EXPECT_FALSE(StandardPhaseEvaluator().Coefficients(x, 593.15, -1, 30));
    EXPECT_TRUE(StandardPhaseEvaluator().Coefficients(x, 593.15, 15, 30));
    // A stand-in volume that it does not find stops before the coefficients.
    int coefficientCalls = 0;
    const PhaseEvaluator none{[](std::int64_t, const Composition&, double, double, double, double) { return RootResult{}; },
                              [&](const Composition&, double, double, double) -> std::optional<Vector5> {
                                  ++coefficientCalls;
                                  return Vector5{1, 1, 1, 1, 1};
                              },
                              [](const Composition& x, double T, double V) {
                                  return PressureFromSets(x, T, V).value_or(0);
                              }};
    EXPECT_FALSE(EvaluatePhase(0, x, 593.15, 15, 27, none).Found);
    EXPECT_EQ(coefficientCalls, 0);
}

// The fugacities of a phase are the frame's, and in a sound split those of the two
// phases are equal for every present component.
TEST(PhaseFugacities, AreTheFramesAndEqualBetweenThePhasesOfASplit) {
    const Composition x{0.9, 0.05, 0, 0.05, 0};
    const double T = 673.15, P = 50;
    const double V = MolarVolumeAtTP(x, T, P, VolumeBracketing::Automatic).V;
    const Fugacities frames = FugacitiesFromArrayForms(x, T, P, V, false);
    const Vector5 f = PhaseFugacities(x, frames.Coefficients, P);
    for (int i = 0; i < NumComponents; ++i)
        EXPECT_NEAR(f[i], frames.Values[i], 1e-14 * frames.Values[i]) << i;

    const Composition bulk{0.9, 0, 0, 0.1, 0};
    const LiquidVapourResult r = LiquidVapourEquilibrium(bulk, 673.15, 60);
    ASSERT_TRUE(r.Sound());
    const Vector5 fX = PhaseFugacities(r.X, r.PhiX, r.P), fY = PhaseFugacities(r.Y, r.PhiY, r.P);
    for (int i = 0; i < NumComponents; ++i) {
        SCOPED_TRACE(i);
        if (bulk[i] == 0) continue;
        EXPECT_EQ(fX[i], r.PhiX[i] * r.X[i] * r.P);
        EXPECT_NEAR(fX[i], fY[i], 1e-5 * fX[i]);
    }
}
