// The split read off the traced envelope against what it must satisfy, recomputed by
// the independent reference: ln f equal in both phases, each volume the right falling
// root, the bulk's material and volume balance; and the one-phase outcomes against the
// reference's bubble and dew points at T, which must leave V outside the field.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>
#include <string>

#include "eos/EOS.h"
#include "eos/procedures/EnvelopeSplit.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace EOS;
namespace Ref = TwoPhaseReference;

namespace {

const Composition CarbonatedWater{0.95, 0.05, 0, 0, 0};
const Composition Brine95{0.95, 0, 0, 0.05, 0};
const Composition DiluteBrine{0.99632749600995107, 0, 0, 0.003672503990048826, 0};
const Composition Water{1, 0, 0, 0, 0};

// Each fluid's envelope traced once for the suite.
const PhaseEnvelope& EnvelopeOf(const Composition& x) {
    static std::map<Composition, PhaseEnvelope> traced;
    auto [at, inserted] = traced.try_emplace(x);
    if (inserted) at->second = TracePhaseEnvelope(x);
    return at->second;
}

Ref::State ReferenceState(const NewtonTwoPhase& s) {
    return {.T = s.T, .P = s.P, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY, .F = s.F};
}

void ExpectSplitEquations(const Composition& x, double T, double V, const NewtonTwoPhase& s,
                          const std::string& where) {
    const Ref::State r = ReferenceState(s);
    EXPECT_EQ(s.T, T) << where;
    EXPECT_GT(s.F, 0) << where;
    EXPECT_LT(s.F, 1) << where;
    EXPECT_LT(Ref::LnFugacityGap(r), 1e-8) << where;
    EXPECT_TRUE(Ref::OnFallingBranches(r, 1e-8)) << where;
    EXPECT_LT(Ref::BalanceGap(r, x, V), 1e-9) << where;
}

}  // namespace

// Splits across the field, next to its bounds and near critical points: each a solution
// of the full equations, found by the solve that gave it in at most its step's
// iterations. The hypersaline split of a dilute brine (a liquid of 48 mol % NaCl, F =
// 0.992) at the pressure an independent solve gives.
TEST(EnvelopeSplit, SplitsSolveTheEquationsAndBothBalances) {
    struct Case {
        const char* name;
        Composition x;
        double T, V;
        EnvelopeSplitOutcome outcome = EnvelopeSplitOutcome::Split;
    } cases[] = {
        {"H2O-CO2 far from its critical point", CarbonatedWater, 573.15, 60},
        {"H2O-CO2 next to its bubble point", CarbonatedWater, 573.15, 28.5},
        {"H2O-NaCl mid-field", Brine95, 673.15, 100},
        {"H2O-NaCl 0.0037, hypersaline liquid", DiluteBrine, 707.028, 509.623},
        // Past the dew point of a brine melt at kPa: a liquid of 40 mol % NaCl, F = 0.9755.
        {"H2O-NaCl 0.01 beside a salty liquid", {0.99, 0, 0, 0.01, 0}, 783, 193},
        {"pure water below its critical point", Water, 623.15, 100},
        {"pure water at 473.15 K", Water, 473.15, 100},
        {"H2O-CO2 0.04 K below its critical point", CarbonatedWater, 640.2851, 58.6086},
        // Below the model's range, where the curves are traced too: found, and said to lie outside it.
        {"H2O-CO2 0.9/0.1 at 423.15 K", {0.9, 0.1, 0, 0, 0}, 423.15, 3221.591253, EnvelopeSplitOutcome::OutsideRange},
        {"H2O-CO2-NaCl-KCl at 517.22 K", {0.9, 0.06, 0, 0.03, 0.01}, 517.22, 138.245899,
         EnvelopeSplitOutcome::OutsideRange},
    };
    for (const Case& c : cases) {
        const EnvelopeSplitResult r = EnvelopeSplit(EnvelopeOf(c.x), c.T, c.V);
        ASSERT_EQ(r.Outcome, c.outcome) << c.name;
        ExpectSplitEquations(c.x, c.T, c.V, r.State, c.name);
        EXPECT_GT(r.State.Iterations, 0) << c.name;
        EXPECT_LE(r.State.Iterations, TwoPhaseOptions{}.StepIterations + 10) << c.name;  // one solve and its polish
        ASSERT_TRUE(r.Boundary) << c.name;
        EXPECT_DOUBLE_EQ(r.Boundary->T, c.T) << c.name;
    }
    // Against the independent solve: its split carried from the brine's melt dew point.
    const Composition brine{0.99, 0, 0, 0.01, 0};
    const NewtonTwoPhase salty = EnvelopeSplit(EnvelopeOf(brine), 783, 193).State;
    bool matched = false;
    for (const Ref::State& dew : Ref::BubbleDewAtT(brine, true, 783, 1e-4, 500, 60))
        if (const std::optional<Ref::State> s = Ref::SplitAt(brine, 783, 193, dew))
            matched = matched || std::abs(s->P - salty.P) < 1e-7 * salty.P;
    EXPECT_TRUE(matched) << salty.P;
    EXPECT_GT(salty.X[NaCl], 0.3);
    // Pure water: one composition, at its saturation pressure, both phases at one fugacity.
    const NewtonTwoPhase water = EnvelopeSplit(EnvelopeOf(Water), 623.15, 100).State;
    EXPECT_EQ(water.X, Water);
    EXPECT_EQ(water.Y, Water);
    const std::vector<Ref::State> saturation = Ref::BubbleDewAtT(Water, false, 623.15, 1, 100);
    ASSERT_EQ(saturation.size(), 1u);
    EXPECT_NEAR(water.P, saturation[0].P, 1e-7 * water.P);
    const NewtonTwoPhase hypersaline = EnvelopeSplit(EnvelopeOf(DiluteBrine), 707.028, 509.623).State;
    EXPECT_NEAR(hypersaline.P, 9.9125914889446864, 1e-7);
    EXPECT_NEAR(hypersaline.F, 0.99236557647069612, 1e-7);
    EXPECT_NEAR(hypersaline.X[NaCl], 0.47990170467903653, 1e-7);
}

// Where T crosses the boundary several times, the split of the field that holds V, as
// the independent solve gives it: a five-component fluid between two bubble points (a
// split with a salty dense liquid, at 35.2 MPa, lies on the nearer one's curve), and
// H2O-KCl 1.5 K above its critical point, beside a small field between a bubble and a
// dew point 0.07 MPa apart.
TEST(EnvelopeSplit, OfSeveralFieldsAtTTheOneThatHoldsV) {
    struct Case {
        const char* name;
        Composition x;
        double T, V, P;
    } cases[] = {
        {"five components", {0.854, 0.12, 0.005, 0.02, 0.001}, 613.8854, 44.0268, 37.189856487178176},
        {"H2O-KCl", {0.93, 0, 0, 0, 0.07}, 717.952, 29.0823, 41.332699387768635},
    };
    for (const Case& c : cases) {
        const EnvelopeSplitResult r = EnvelopeSplit(EnvelopeOf(c.x), c.T, c.V);
        ASSERT_EQ(r.Outcome, EnvelopeSplitOutcome::Split) << c.name;
        ExpectSplitEquations(c.x, c.T, c.V, r.State, c.name);
        EXPECT_NEAR(r.State.P, c.P, 1e-7 * c.P) << c.name;
    }
}

// The split at a given share F solves the same equations as the split at the bulk volume
// that share gives: the same state.
TEST(EnvelopeSplit, TheSplitAtAShareIsTheSplitAtItsVolume) {
    const NewtonTwoPhase atV = EnvelopeSplit(EnvelopeOf(Brine95), 673.15, 100).State;
    NewtonTwoPhase start = atV;
    start.F = 0.6;
    const NewtonTwoPhase atF = SplitNewtonAtShare(Brine95, 673.15, 0.6, start);
    ASSERT_EQ(atF.Outcome, NewtonOutcome::Solved);
    const double V = (1 - atF.F) * atF.VX + atF.F * atF.VY;
    ExpectSplitEquations(Brine95, 673.15, V, atF, "at F = 0.6");
    const NewtonTwoPhase again = SplitNewton(Brine95, 673.15, V, atF);
    ASSERT_EQ(again.Outcome, NewtonOutcome::Solved);
    EXPECT_NEAR(again.F, 0.6, 1e-9);
    EXPECT_NEAR(again.P, atF.P, 1e-9 * atF.P);
}

// One phase on both sides of the field, where the reference's own bubble or dew point at
// T leaves V outside it; none where the boundary does not reach T; and no state below the
// model's lowest temperature.
TEST(EnvelopeSplit, OutsideTheFieldTheBulkIsOnePhaseAndSaysWhy) {
    // Denser than the bubble-point liquid: the reference's bubble point has a larger liquid volume.
    const EnvelopeSplitResult denser = EnvelopeSplit(EnvelopeOf(Brine95), 673.15, 25);
    EXPECT_EQ(denser.Outcome, EnvelopeSplitOutcome::Denser);
    ASSERT_TRUE(denser.Boundary);
    EXPECT_EQ(denser.Boundary->Kind, Homogenisation::BubblePoint);
    const std::vector<Ref::State> bubble = Ref::BubbleDewAtT(Brine95, false, 673.15, 1, 500);
    ASSERT_FALSE(bubble.empty());
    for (const Ref::State& s : bubble) EXPECT_GT(s.VX, 25);
    // Thinner than the dew-point vapour.
    const EnvelopeSplitResult thinner = EnvelopeSplit(EnvelopeOf(CarbonatedWater), 573.15, 2000);
    EXPECT_EQ(thinner.Outcome, EnvelopeSplitOutcome::Thinner);
    ASSERT_TRUE(thinner.Boundary);
    EXPECT_EQ(thinner.Boundary->Kind, Homogenisation::DewPoint);
    const std::vector<Ref::State> dew = Ref::BubbleDewAtT(CarbonatedWater, true, 573.15, 1e-3, 500);
    ASSERT_FALSE(dew.empty());
    for (const Ref::State& s : dew) EXPECT_LT(s.VY, 2000);
    // Pure water above its critical temperature has no boundary there; below it, outside
    // its saturated phases' volumes it is one phase.
    EXPECT_EQ(EnvelopeSplit(EnvelopeOf(Water), 700, 60).Outcome, EnvelopeSplitOutcome::NoBoundaryAtT);
    EXPECT_EQ(EnvelopeSplit(EnvelopeOf(Water), 623.15, 25).Outcome, EnvelopeSplitOutcome::Denser);
    EXPECT_EQ(EnvelopeSplit(EnvelopeOf(Water), 623.15, 1000).Outcome, EnvelopeSplitOutcome::Thinner);
    // Below the model's lowest temperature the envelope is not traced.
    EXPECT_EQ(EnvelopeSplit(EnvelopeOf(CarbonatedWater), 560, 60).Outcome, EnvelopeSplitOutcome::OutsideRange);
}
