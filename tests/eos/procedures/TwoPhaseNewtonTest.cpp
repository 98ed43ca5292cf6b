// The Newton solves of the two-phase equations against what their states must
// satisfy, recomputed here on the array forms: ln f equal in both phases, each
// volume a root of its own phase's pressure on a falling branch, the bulk phase
// the bulk (bubble/dew point) or the material and volume balance (split). The
// automatic modes against the states of the issue's table, and beyond a critical
// point the one-phase outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/EOS.h"
#include "eos/procedures/TwoPhaseNewton.h"

using namespace EOS;

namespace {

const Composition Water{1, 0, 0, 0, 0};
const Composition Brine95{0.95, 0, 0, 0.05, 0};
const Composition SaltyCarbonatedWater{0.95, 0.03, 0, 0.02, 0};
const Composition CarbonatedWater{0.9, 0.1, 0, 0, 0};
constexpr auto B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
constexpr auto AtT = GivenCondition::Temperature, AtP = GivenCondition::Pressure;

double LnFugacity(const Composition& x, double T, double P, double V, int i) {
    return std::log(FugacitiesFromArrayForms(x, T, P, V, false).Values[i]);
}

// The equations of a two-phase state at (T, P) on the array forms.
void ExpectTwoPhaseEquations(const NewtonTwoPhase& s, const std::string& name) {
    ASSERT_EQ(s.Outcome, NewtonOutcome::Solved) << name;
    for (const auto& [c, V] : {std::pair{s.X, s.VX}, std::pair{s.Y, s.VY}}) {
        const double P = *PressureFromArrayForms(c, s.T, V);
        EXPECT_NEAR(P, s.P, 1e-9 * s.P) << name;
        const double dV = 1e-6 * V;
        EXPECT_LT(*PressureFromArrayForms(c, s.T, V + dV), *PressureFromArrayForms(c, s.T, V - dV)) << name;
    }
    EXPECT_LT(s.VX, s.VY) << name;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(s.X[i] > 0)) continue;
        EXPECT_NEAR(LnFugacity(s.X, s.T, s.P, s.VX, i), LnFugacity(s.Y, s.T, s.P, s.VY, i), 1e-9)
            << name << " component " << i;
    }
}

NewtonTwoPhase StartFrom(const BubbleDewResult& r) {
    return {.T = r.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY};
}

// A sound state of the automatic mode, far from any critical point.
NewtonTwoPhase Solved(const Composition& x, Homogenisation mode, GivenCondition given, double value) {
    const BubbleDewResult r = AutomaticBubbleDew(BubbleDewInputFrom(x, mode, given, value));
    EXPECT_TRUE(r.Sound());
    return StartFrom(r);
}

}  // namespace

// From a rough start (the first approach) and continued up to the critical
// region: every state solves its equations, with the bulk phase the bulk and the
// given condition kept.
TEST(TwoPhaseNewton, BubbleAndDewPointsSolveTheirEquations) {
    struct Case {
        const char* name;
        Composition x;
        Homogenisation mode;
        GivenCondition given;
        double from, to;  // K or MPa: a solved state's condition, the asked one
    } cases[] = {
        {"pure water to 0.005 K below its critical temperature", Water, B, AtT, 640, 648.52},
        {"pure water, P given", Water, D, AtP, 15, 22.3},
        {"H2O-NaCl 0.95/0.05 bubble point", Brine95, B, AtT, 673.15, 873.15},
        {"H2O-CO2 0.9/0.1 dew point", CarbonatedWater, D, AtT, 523.15, 623.15},
        {"H2O-CO2-NaCl bubble point", SaltyCarbonatedWater, B, AtT, 623.15, 698.15},
    };
    for (const Case& c : cases) {
        const NewtonTwoPhase r = BubbleDewContinued(c.x, c.mode, c.given, c.to, Solved(c.x, c.mode, c.given, c.from));
        ExpectTwoPhaseEquations(r, c.name);
        EXPECT_EQ(c.given == AtT ? r.T : r.P, c.to) << c.name;
        const Composition& bulk = c.mode == B ? r.X : r.Y;
        for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(bulk[i], c.x[i], 1e-15) << c.name;
    }
    // A start of the first approach's own (Raoult and Wilson, the water saturation volumes).
    const BubbleDewStart s = BubbleDewFirstApproach(Water, B, AtT, 600);
    const NewtonTwoPhase r =
        BubbleDewNewton(Water, B, AtT, 600, {.T = s.T, .P = s.P, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY});
    ExpectTwoPhaseEquations(r, "pure water at 600 K from its first approach");
}

TEST(TwoPhaseNewton, SplitsSolveTheirEquationsAndBalances) {
    struct Case {
        const char* name;
        Composition x;
        double from, T, V;  // K: continued in V at `from`, then heated to T
    } cases[] = {
        {"pure water", Water, 640, 640, 60},
        {"H2O-NaCl 0.95/0.05 beside its bubble point", Brine95, 773.15, 773.15, 36.3},
        {"H2O-NaCl 0.95/0.05 heated near its critical point", Brine95, 773.15, 873.15, 45.45},
        {"H2O-CO2 0.9/0.1", CarbonatedWater, 573.15, 573.15, 184.2},
    };
    for (const Case& c : cases) {
        // From the bulk's bubble point at `from`.
        const BubbleDewResult b = AutomaticBubbleDew(BubbleDewInputFrom(c.x, B, AtT, c.from));
        ASSERT_TRUE(b.Sound()) << c.name;
        NewtonTwoPhase r = SplitContinued(c.x, c.from, c.V, StartFrom(b), b.VX);
        if (c.T != c.from) r = SplitContinuedInT(c.x, c.T, c.V, r);
        ExpectTwoPhaseEquations(r, c.name);
        EXPECT_EQ(r.T, c.T) << c.name;
        EXPECT_GT(r.F, 0) << c.name;
        EXPECT_LT(r.F, 1) << c.name;
        EXPECT_NEAR((1 - r.F) * r.VX + r.F * r.VY, c.V, 1e-12 * c.V) << c.name;
        for (int i = 0; i < NumComponents; ++i)
            EXPECT_NEAR((1 - r.F) * r.X[i] + r.F * r.Y[i], c.x[i], 1e-12) << c.name;
    }
}

// The states the automatic modes once ended short of, against an independent
// equal-fugacity solve on the same model, to 1e-5 relative.
TEST(TwoPhaseNewton, AutomaticModesReachTheIssuesStates) {
    struct Case {
        const char* name;
        Composition x;
        double T;   // K
        double P;   // MPa
    } cases[] = {
        {"H2O-NaCl 0.95/0.05 at 773.15 K", Brine95, 773.15, 58.25129},
        {"H2O-NaCl 0.95/0.05 at 873.15 K", Brine95, 873.15, 91.3213},
        {"pure water at 647 K", Water, 647, 21.90767},
        {"pure water at 648 K", Water, 648, 22.17408},
        {"pure water at 648.5 K", Water, 648.5, 22.30829},
        {"pure water at 648.52 K", Water, 648.52, 22.31367},
        {"H2O-CO2-NaCl 0.95/0.03/0.02 at 698.15 K", SaltyCarbonatedWater, 698.15, 40.75708},
    };
    for (const Case& c : cases) {
        const BubbleDewResult r = AutomaticBubbleDew(BubbleDewInputFrom(c.x, B, AtT, c.T));
        ASSERT_TRUE(r.Sound()) << c.name;
        EXPECT_NEAR(r.P, c.P, 1e-5 * c.P) << c.name;
        ExpectTwoPhaseEquations({.Outcome = NewtonOutcome::Solved, .T = r.T, .P = r.P, .X = r.X, .Y = r.Y,
                                 .VX = r.VX, .VY = r.VY},
                                c.name);
        // The same state with its pressure given.
        const BubbleDewResult p = AutomaticBubbleDew(BubbleDewInputFrom(c.x, B, AtP, r.P));
        ASSERT_TRUE(p.Sound()) << c.name;
        EXPECT_NEAR(p.T, c.T, 1e-6 * c.T) << c.name;
    }
    // Pure water up to 0.05 K below the model's critical temperature, 648.525 K.
    const BubbleDewResult r = AutomaticBubbleDew(BubbleDewInputFrom(Water, D, AtT, 648.475));
    ASSERT_TRUE(r.Sound());
    EXPECT_GT(r.VY - r.VX, 0.01 * r.VY);
}

// Beyond the critical point the phases meet on the way: the continuation says so,
// the automatic bubble/dew point gives no state, and the split calls the bulk one
// phase.
TEST(TwoPhaseNewton, BeyondTheCriticalPointTheFluidIsOnePhase) {
    const NewtonTwoPhase met = BubbleDewContinued(Water, B, AtT, 648.53, Solved(Water, B, AtT, 640));
    EXPECT_EQ(met.Outcome, NewtonOutcome::PhasesMerged);
    EXPECT_LT(met.T, 648.53);
    for (double T : {648.53, 700.0}) {
        for (Homogenisation mode : {B, D}) {
            const BubbleDewResult r = AutomaticBubbleDew(BubbleDewInputFrom(Water, mode, AtT, T));
            EXPECT_FALSE(r.Sound()) << T;
            EXPECT_EQ(r.Exit, BubbleDewExit::BeyondCriticalPoint) << T;
        }
    }
    const BubbleDewResult nacl = AutomaticBubbleDew(BubbleDewInputFrom(Brine95, B, AtT, 950));
    EXPECT_EQ(nacl.Exit, BubbleDewExit::BeyondCriticalPoint);
    struct Case {
        const char* name;
        Composition x;
        double T, V;
    } onePhase[] = {
        {"pure water above its critical temperature", Water, 700, 60},
        {"H2O-NaCl denser than its bubble-point liquid", Brine95, 673.15, 25},
        {"H2O-CO2 thinner than its dew-point vapour", CarbonatedWater, 573.15, 2000},
    };
    for (const Case& c : onePhase) {
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.x, c.T, c.V);
        EXPECT_FALSE(r.Sound()) << c.name;
        EXPECT_EQ(r.Exit, LiquidVapourExit::OnePhaseBulk) << c.name;
    }
}

// The walk along the volume gap from a bubble point 10 K below a brine's critical
// point (H2O-NaCl 3.5 mass %, critical near 690.51 K): to 0.3 K below it gives the
// bubble point there (the steps in T stall short of it); to 1 K above, the walk meets
// the critical point first; for the dew point wanted 2 K above, the walk goes on
// through the critical point onto the dew point curve.
TEST(TwoPhaseNewton, TheVolumeGapWalkReachesAndPassesTheCriticalPoint) {
    const double salt = 0.035 / MolarMasses[NaCl], water = 0.965 / MolarMasses[H2O];
    const Composition brine{water / (salt + water), 0, 0, salt / (salt + water), 0};
    const auto any = [](const NewtonTwoPhase&) { return true; };
    const NewtonTwoPhase below = Solved(brine, B, AtT, 680.51);
    const NewtonTwoPhase near = BubbleDewAlongTheVolumeGap(brine, B, B, AtT, 690.21, below, any);
    ExpectTwoPhaseEquations(near, "bubble point 0.3 K below");
    EXPECT_DOUBLE_EQ(near.T, 690.21);
    EXPECT_NEAR(near.X[NaCl], brine[NaCl], 1e-15);  // the bulk is the liquid
    EXPECT_LT(std::log(near.VY / near.VX), 0.01);  // within the old one-phase rule's 1 %
    EXPECT_EQ(BubbleDewAlongTheVolumeGap(brine, B, B, AtT, 691.51, below, any).Outcome,
              NewtonOutcome::PhasesMerged);
    const NewtonTwoPhase dew = BubbleDewAlongTheVolumeGap(brine, B, D, AtT, 692.51, below, any);
    ExpectTwoPhaseEquations(dew, "dew point 2 K above");
    EXPECT_DOUBLE_EQ(dew.T, 692.51);
    EXPECT_NEAR(dew.Y[NaCl], brine[NaCl], 1e-15);  // the bulk is the vapour
    // A refused state is walked past: none other on this stretch.
    EXPECT_NE(BubbleDewAlongTheVolumeGap(brine, B, B, AtT, 690.21, below, [](const NewtonTwoPhase&) { return false; })
                  .Outcome,
              NewtonOutcome::Solved);
    // Far from the critical point the walk does not start: it reports no step of its
    // own (the automatic modes add its steps to those of the state it started from).
    NewtonTwoPhase far = Solved(brine, B, AtT, 573.15);
    far.Iterations = 17;
    const NewtonTwoPhase refused = BubbleDewAlongTheVolumeGap(brine, B, B, AtT, 690.21, far, any);
    EXPECT_EQ(refused.Outcome, NewtonOutcome::NotConverged);
    EXPECT_EQ(refused.Iterations, 0);
}

// A solve at a fixed parameter that ends where its Newton step falls below 1e-9
// (and polishes by chord steps) gives a state that solves the equations on the
// array forms and lies within 1e-9 of the state the solve to the tolerance gives.
TEST(TwoPhaseNewton, SolvesEndedByTheirStepAreTheFullSolvesStates) {
    struct Case {
        const char* name;
        Composition x;
        Homogenisation mode;
        double T;                   // K: the solved state the start is moved from
        BoundaryParameter parameter;
        int component;
        double shift;               // on the parameter's value (ln units for a fraction, relative for T and P)
    } cases[] = {
        {"H2O-CO2 0.9/0.1 dew point at 1 % more pressure", CarbonatedWater, D, 573.15, BoundaryParameter::Pressure, -1,
         0.01},
        {"H2O-NaCl 0.95/0.05 bubble point, incipient NaCl fixed", Brine95, B, 773.15,
         BoundaryParameter::LnIncipientFraction, NaCl, 0.05},
        {"H2O-CO2-NaCl bubble point 2 K up", SaltyCarbonatedWater, B, 673.15, BoundaryParameter::Temperature, -1,
         2 / 673.15},
    };
    for (const Case& c : cases) {
        const NewtonTwoPhase from = Solved(c.x, c.mode, AtT, c.T);
        const Composition& incipient = c.mode == B ? from.Y : from.X;
        const double value = c.parameter == BoundaryParameter::Temperature ? from.T * (1 + c.shift)
                             : c.parameter == BoundaryParameter::Pressure  ? from.P * (1 + c.shift)
                                                                           : std::log(incipient[c.component]) + c.shift;
        const NewtonTwoPhase a = BubbleDewAtParameter(c.x, c.mode, c.parameter, c.component, value, from, 40, 0.1),
                             b = BubbleDewAtParameter(c.x, c.mode, c.parameter, c.component, value, from, 40, 0.1, 1e-9);
        ExpectTwoPhaseEquations(b, c.name);
        EXPECT_NEAR(b.T, a.T, 1e-9 * a.T) << c.name;
        EXPECT_NEAR(b.P, a.P, 1e-9 * a.P) << c.name;
        EXPECT_NEAR(b.VX, a.VX, 1e-9 * a.VX) << c.name;
        EXPECT_NEAR(b.VY, a.VY, 1e-9 * a.VY) << c.name;
        for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(b.X[i], a.X[i], 1e-9 * a.X[i] + 1e-300) << c.name;
    }
}
