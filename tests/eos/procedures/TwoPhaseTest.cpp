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
    // A pressure stepped to or below 0 becomes half the previous one.
    EXPECT_EQ(PositivePressure(5 - 5, -5), 2.5);
    EXPECT_EQ(PositivePressure(10 - 13, -13), 5);
    EXPECT_EQ(PositivePressure(0.25, -1), 0.25);
}

TEST(JudgeTwoPhase, TheLastTestThatHoldsStands) {
    const Composition water{1, 0, 0, 0, 0}, co2{0, 1, 0, 0, 0};
    const Composition X{0.98, 0.02, 0, 0, 0}, Y{0.7, 0.3, 0, 0, 0};
    const Vector5 phiX{0.1, 10, 1, 1, 1};
    // Equal fugacities: phiY_i Y_i = phiX_i X_i.
    const Vector5 phiY{0.1 * 0.98 / 0.7, 10 * 0.02 / 0.3, 1, 1, 1};
    const Composition nearly{0.98 - 4e-5, 0.02 + 4e-5, 0, 0, 0};
    const Vector5 nearlyPhiY{0.1 * 0.98 / nearly[0], 10 * 0.02 / nearly[1], 1, 1, 1};
    const Composition justApart{0.98 - 1e-4, 0.02 + 1e-4, 0, 0, 0};  // sum of differences 2e-4
    const Vector5 justApartPhiY{0.1 * 0.98 / justApart[0], 10 * 0.02 / justApart[1], 1, 1, 1};
    const Vector5 offPhiY{phiY[0] * 1.001, phiY[1], 1, 1, 1};
    struct Case {
        const char* name;
        Composition X, Y;
        Vector5 phiY;
        double VX, VY;
        TwoPhaseVerdict verdict;
    } cases[] = {
        {"sound", X, Y, phiY, 25, 300, TwoPhaseVerdict::Sound},
        {"compositions within 1e-4", X, nearly, nearlyPhiY, 25, 300, TwoPhaseVerdict::NearlyEqualCompositions},
        {"compositions 2e-4 apart", X, justApart, justApartPhiY, 25, 300, TwoPhaseVerdict::Sound},
        {"equal pure water is no trivial composition", water, water, phiX, 25, 300, TwoPhaseVerdict::Sound},
        {"nor is equal pure CO2", co2, co2, phiX, 50, 300, TwoPhaseVerdict::Sound},
        {"fugacities apart", X, Y, offPhiY, 25, 300, TwoPhaseVerdict::UnequalFugacities},
        {"liquid above vapour", X, Y, phiY, 300, 25, TwoPhaseVerdict::SwappedVolumes},
        {"liquid above vapour by less than 0.01", X, Y, offPhiY, 300.005, 300, TwoPhaseVerdict::NearlyEqualVolumes},
        {"equal volumes win over every other test", X, nearly, offPhiY, 40, 40, TwoPhaseVerdict::NearlyEqualVolumes},
    };
    for (const Case& c : cases) {
        const TwoPhaseJudgement j = JudgeTwoPhase(c.X, c.Y, phiX, c.phiY, 10, c.VX, c.VY);
        EXPECT_EQ(j.Verdict, c.verdict) << c.name;
    }
    const TwoPhaseJudgement apart = JudgeTwoPhase(X, Y, phiX, offPhiY, 10, 25, 300);
    EXPECT_NEAR(apart.FugacityDifference, 10 * 0.001 * 0.1 * 0.98, 1e-15);
    EXPECT_FALSE(NoTwoPhaseState(TwoPhaseVerdict::UnequalFugacities));
    EXPECT_TRUE(NoTwoPhaseState(TwoPhaseVerdict::SwappedVolumes));
    EXPECT_TRUE(NoTwoPhaseState(TwoPhaseVerdict::NearlyEqualVolumes));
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
        EXPECT_NEAR(PressureTV(x, T, p.Volume), P, 1e-6) << c.phase;
        FugacitiesFromDerivatives(x, T, P, p.Volume);
        for (int i : {H2O, CO2}) EXPECT_NEAR(p.Phi[i], FugacityCoefficients[i], 1e-9 * p.Phi[i]) << c.phase << i;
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
                              }};
    EXPECT_FALSE(EvaluatePhase(0, x, 593.15, 15, 27, none).Found);
    EXPECT_EQ(coefficientCalls, 0);
}
