// Isochores: the temperatures of a range, the pressure of each point against
// the equation of state, and the quartz-host correction against its fixed point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "eos/EOS.h"

using namespace EOS;

namespace {

const Composition WaterMethane{0.8, 0, 0.2, 0, 0};
const Composition PureWater{1, 0, 0, 0, 0};

IsochoreResult Uncorrected(const Composition& x, double V, double fromC, double toC, double step,
                           int maxPoints = 100000) {
    return Isochore(x, V, fromC + EOS::CelsiusZero, toC + EOS::CelsiusZero, step, std::nullopt, maxPoints);
}

}  // namespace

TEST(Isochore, PointsOfARangeByRepeatedAddition) {
    struct Case {
        double from, to, step;
        int points;
        double lastC;  // the last point's temperature in °C, within 1e-9
    };
    const Case cases[] = {
        {100, 200, 10, 11, 200},
        {100, 205, 10, 11, 200},
        // The sums of 0.1 fall behind: the 1001st passes 100 °C by a little.
        {0, 100, 0.1, 1000, 99.9},
        {-10, 10, 5, 5, 10},
        {100, 100, 10, 1, 100},
        {200, 100, 10, 0, 0},
        // A step beyond the range: the lower limit alone, not what is left of it after
        // subtracting and adding the step.
        {100, 200, 1e308, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " step " << c.step);
        const IsochoreResult r = Uncorrected(WaterMethane, 40, c.from, c.to, c.step);
        ASSERT_EQ(r.Outcome, IsochoreOutcome::Computed);
        ASSERT_EQ(static_cast<int>(r.Points.size()), c.points);
        if (c.points == 0) continue;
        double T = c.from + EOS::CelsiusZero;
        for (const IsochorePoint& p : r.Points) {
            ASSERT_EQ(p.T, T);
            T += c.step;
        }
        EXPECT_NEAR(r.Points.back().T - EOS::CelsiusZero, c.lastC, 1e-9);
        EXPECT_LE(r.Points.back().T, c.to + EOS::CelsiusZero);
        EXPECT_GT(r.Points.back().T + c.step, c.to + EOS::CelsiusZero);
    }
    const IsochoreResult fine = Uncorrected(WaterMethane, 40, 0, 100, 0.1);
    EXPECT_GT(fine.Points.back().T - EOS::CelsiusZero, 99.9);
    EXPECT_LT(fine.Points.back().T - EOS::CelsiusZero, 99.9 + 1e-9);
}

TEST(Isochore, WithoutAHostEachPressureIsThatOfTheIsochoresVolume) {
    const double V = 40;
    const IsochoreResult r = Uncorrected(WaterMethane, V, -10, 400, 5);
    ASSERT_EQ(r.Outcome, IsochoreOutcome::Computed);
    ASSERT_EQ(r.Points.size(), 83u);
    EXPECT_EQ(r.ReferencePressure, 0);
    for (const IsochorePoint& p : r.Points) {
        SCOPED_TRACE(p.T);
        EXPECT_EQ(p.P, PressureFromSets(WaterMethane, p.T, V).value_or(0));
        EXPECT_EQ(p.V, V);
        EXPECT_EQ(p.PressureVolume, V);
        EXPECT_EQ(p.QuartzPhase, 0);
        EXPECT_EQ(p.Passes, 0);
        EXPECT_TRUE(p.Converged);
        // At and below 0 °C the model has no state: no pressure, never a made-up one.
        EXPECT_EQ(p.P == 0, p.T <= EOS::CelsiusZero);
    }
    // At or below the minimum volume no point has a pressure.
    for (double Vmin : {MinimumVolume(WaterMethane), 0.5 * MinimumVolume(WaterMethane)})
        for (const IsochorePoint& p : Uncorrected(WaterMethane, Vmin, 100, 200, 10).Points) EXPECT_EQ(p.P, 0);
}

TEST(Isochore, RangesWithTooManyPointsComputeNothing) {
    struct Case {
        double from, to, step;
        int maxPoints;
        IsochoreOutcome outcome;
    };
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {100, 200, 10, 11, IsochoreOutcome::Computed},
        {100, 200, 10, 10, IsochoreOutcome::TooManyPoints},
        {0, 100, 1e-4, 100000, IsochoreOutcome::TooManyPoints},
        {0, 100, 0, 100000, IsochoreOutcome::TooManyPoints},
        {0, 100, -1, 100000, IsochoreOutcome::TooManyPoints},
        // A step too small to change the sum would never end it.
        {100, 200, 1e-14, 100000, IsochoreOutcome::TooManyPoints},
        {100, Inf, 10, 100000, IsochoreOutcome::TooManyPoints},
        {0, 1e308, 1e300, 100000, IsochoreOutcome::TooManyPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " step " << c.step);
        int yields = 0;
        SetYieldHook([&] { ++yields; });
        const IsochoreResult r = Uncorrected(WaterMethane, 40, c.from, c.to, c.step, c.maxPoints);
        SetYieldHook(nullptr);
        EXPECT_EQ(r.Outcome, c.outcome);
        if (c.outcome == IsochoreOutcome::TooManyPoints) {
            EXPECT_TRUE(r.Points.empty());
            EXPECT_LE(yields, c.maxPoints + 1);  // the count stops at the bound
        }
    }
}

namespace {

// Water of 0.6 g/cm3 homogenised at 350 °C, heated in quartz from 300 to
// 700 °C, where the quartz has turned into beta quartz. The range is laid out
// from T0 so that its third point is T0 itself.
class QuartzHost : public ::testing::Test {
protected:
    static constexpr double V = 30, T0 = 350 + EOS::CelsiusZero;
    const Composition& x = PureWater;
    IsochoreResult r = Isochore(x, V, T0 - 50, T0 + 350, 25, T0, 100000);
};

}  // namespace

TEST_F(QuartzHost, AtTheReferenceStateTheVolumeIsTheIsochoresAndThePressureTheReference) {
    ASSERT_EQ(r.Outcome, IsochoreOutcome::Computed);
    ASSERT_EQ(r.Points.size(), 17u);
    EXPECT_EQ(r.ReferencePressure, PressureFromSets(x, T0, V).value_or(0));
    const IsochorePoint& atT0 = r.Points[2];
    ASSERT_EQ(atT0.T, T0);
    EXPECT_EQ(atT0.P, r.ReferencePressure);
    EXPECT_EQ(atT0.V, V);
    EXPECT_EQ(atT0.Passes, 1);
    EXPECT_TRUE(atT0.Converged);
}

TEST_F(QuartzHost, EachPointIsTheFixedPointOfTheCorrection) {
    ASSERT_EQ(r.Outcome, IsochoreOutcome::Computed);
    const double Q0 = QuartzMolarVolume(T0, r.ReferencePressure)[0];
    bool alpha = false, beta = false;
    for (const IsochorePoint& p : r.Points) {
        SCOPED_TRACE(p.T);
        // The pressure belongs to the volume of the pass before the last ...
        EXPECT_EQ(p.P, PressureFromSets(x, p.T, p.PressureVolume).value_or(0));
        ASSERT_NE(p.P, 0);
        // ... and the corrected volume follows the quartz at that pressure ...
        const std::array<double, 2> quartz = QuartzMolarVolume(p.T, p.P);
        EXPECT_EQ(p.V, (quartz[0] / Q0) * V);
        EXPECT_EQ(p.QuartzPhase, quartz[1]);
        // ... and agrees with it: the loop has met its fixed point.
        ASSERT_TRUE(p.Converged);
        EXPECT_LT(std::abs(p.V - p.PressureVolume) / p.PressureVolume, QuartzCorrectionTolerance);
        EXPECT_GE(p.Passes, 1);
        EXPECT_LE(p.Passes, QuartzCorrectionPasses);
        alpha = alpha || p.QuartzPhase == 0;
        beta = beta || p.QuartzPhase == 1;
    }
    EXPECT_TRUE(alpha);
    EXPECT_TRUE(beta);
    // Quartz expands on heating more than it is compressed here: the cavity grows.
    EXPECT_GT(r.Points.back().V, V);
}

TEST_F(QuartzHost, WithoutAReferenceStateNothingIsComputed) {
    const double Vmin = MinimumVolume(x);
    const struct {
        double V, T0;
    } cases[] = {
        {V, EOS::CelsiusZero},                               // the model's lower end
        {V, 0},
        {V, std::numeric_limits<double>::quiet_NaN()},
        {Vmin, T0},                                     // no pressure at the minimum volume
        {0, T0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "V " << c.V << ", T0 " << c.T0);
        const IsochoreResult none = Isochore(x, c.V, T0 - 50, T0 + 350, 25, c.T0, 100000);
        EXPECT_EQ(none.Outcome, IsochoreOutcome::NoReferenceState);
        EXPECT_TRUE(none.Points.empty());
    }
}

// Below 0 °C the fluid has no pressure at any volume: the correction settles
// with P = 0, at the quartz volume of zero pressure.
TEST_F(QuartzHost, PointsWithoutAPressureKeepNone) {
    const IsochoreResult cold = Isochore(x, V, -10 + EOS::CelsiusZero, 10 + EOS::CelsiusZero, 5, T0, 100000);
    ASSERT_EQ(cold.Outcome, IsochoreOutcome::Computed);
    ASSERT_EQ(cold.Points.size(), 5u);
    const double Q0 = QuartzMolarVolume(T0, cold.ReferencePressure)[0];
    for (const IsochorePoint& p : cold.Points) {
        SCOPED_TRACE(p.T);
        EXPECT_EQ(p.P, PressureFromSets(x, p.T, p.PressureVolume).value_or(0));
        EXPECT_EQ(p.P == 0, p.T <= EOS::CelsiusZero);
        if (p.P == 0) {
            EXPECT_EQ(p.V, (QuartzMolarVolume(p.T, 0)[0] / Q0) * V);
        }
    }
}

// The live reference pressure of the window is the one the correction starts from.
TEST_F(QuartzHost, TheReferencePressureIsTheFluidsAtTheReferenceState) {
    ASSERT_EQ(r.Outcome, IsochoreOutcome::Computed);
    EXPECT_EQ(IsochoreReferencePressure(x, T0, V), r.ReferencePressure);
    EXPECT_GT(r.ReferencePressure, 0);
    // Where the model has no state, none.
    EXPECT_EQ(IsochoreReferencePressure(x, CelsiusZero, V), 0);
    EXPECT_EQ(IsochoreReferencePressure(x, T0, MinimumVolume(x)), 0);
}
