// The traced phase envelope against what its states must satisfy, recomputed by
// the independent reference: ln f equal in both phases, each volume the right
// falling root, the bulk in the bulk's phase; the curve closing at the fluid's
// critical point; and its crossings of given lines against the reference's
// bubble and dew points there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/EOS.h"
#include "eos/procedures/PhaseEnvelope.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace EOS;

namespace {

const Composition CarbonatedWater{0.9, 0.1, 0, 0, 0};
const Composition Brine95{0.95, 0, 0, 0.05, 0};
const Composition DiluteBrine{0.99632749600995107, 0, 0, 0.003672503990048826, 0};
const Composition FourComponents{0.9, 0.05, 0.02, 0.03, 0};

struct Fluid {
    const char* name;
    Composition x;
};
const Fluid Fluids[] = {
    {"H2O-CO2 0.9/0.1", CarbonatedWater},
    {"H2O-NaCl 0.95/0.05", Brine95},
    {"H2O-NaCl 0.9963/0.0037", DiluteBrine},
    {"H2O-CO2-CH4-NaCl 0.9/0.05/0.02/0.03", FourComponents},
    // No start of the first approach solves: its branch is entered beside a water-rich liquid.
    {"H2O-CO2 0.5/0.5", {0.5, 0.5, 0, 0, 0}},
};

// The envelopes are traced once for the whole suite.
const PhaseEnvelope& EnvelopeOf(int fluid) {
    static const std::vector<PhaseEnvelope> envelopes = [] {
        std::vector<PhaseEnvelope> e;
        for (const Fluid& f : Fluids) e.push_back(TracePhaseEnvelope(f.x));
        return e;
    }();
    return envelopes[fluid];
}

TwoPhaseReference::State ReferenceState(const EnvelopePoint& p) {
    return {.T = p.T, .P = p.P, .X = p.X, .Y = p.Y, .VX = p.VX, .VY = p.VY,
            .F = p.Kind == Homogenisation::BubblePoint ? 0.0 : 1.0};
}

void ExpectSolves(const EnvelopePoint& p, const Composition& x, const std::string& where) {
    const TwoPhaseReference::State s = ReferenceState(p);
    EXPECT_LT(TwoPhaseReference::LnFugacityGap(s), 1e-8) << where;
    // The reference's volumes reach 1e7 times the smallest: a vapour below 1e-4 MPa lies beyond.
    if (p.P > 1e-4) {
        EXPECT_TRUE(TwoPhaseReference::OnFallingBranches(s, 1e-8)) << where;
    }
    EXPECT_LT(TwoPhaseReference::BalanceGap(s, x), 1e-12) << where;
}

std::string Where(const Fluid& f, const EnvelopePoint& p) {
    return std::string(f.name) + " at " + std::to_string(p.T) + " K, " + std::to_string(p.P) + " MPa";
}

}  // namespace

// Every traced point is a state of two phases: equal fugacities, each volume its
// phase's root on the falling branch (the denser the smallest, the other the
// largest), the bulk's phase holding the bulk.
TEST(PhaseEnvelope, EveryPointSolvesTheEquations) {
    for (int i = 0; i < static_cast<int>(std::size(Fluids)); ++i) {
        const PhaseEnvelope& e = EnvelopeOf(i);
        ASSERT_FALSE(e.Branches.empty()) << Fluids[i].name;
        for (const EnvelopeBranch& b : e.Branches)
            for (const EnvelopePoint& p : b.Points) ExpectSolves(p, Fluids[i].x, Where(Fluids[i], p));
    }
}

// A curve traced from several starts is held once: no state at a temperature is
// read twice (a branch that runs onto one traced before ends there).
TEST(PhaseEnvelope, EachStateOnALineOnce) {
    for (int i = 0; i < static_cast<int>(std::size(Fluids)); ++i) {
        const PhaseEnvelope& e = EnvelopeOf(i);
        for (double T = 480; T < 1300; T += 10) {
            const std::vector<EnvelopePoint> states = EnvelopeStatesAtT(e, T);
            for (std::size_t k = 1; k < states.size(); ++k)
                EXPECT_FALSE(states[k].Kind == states[k - 1].Kind &&
                             std::abs(states[k].P - states[k - 1].P) <= 1e-9 * states[k].P)
                    << Where(Fluids[i], states[k]);
        }
    }
}

// Each fluid's curve passes each critical point the critical-point procedure reports
// (its water branch's and the further ones) once, and no other, from bubble points to
// dew points, with the phases' volumes meeting there. The four-component fluid's
// further two lie on a loop of their own.
TEST(PhaseEnvelope, ClosesThroughEveryCriticalPoint) {
    constexpr double Tolerance = 1e-6;  // relative, in T and P
    for (int fluid : {0, 1, 2, 3}) {
        const Fluid& f = Fluids[fluid];
        const PhaseEnvelope& e = EnvelopeOf(fluid);
        const CriticalPointResult r = CriticalPointOfMixture(f.x, VolumeBracketing::Automatic, 40, 60, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found) << f.name;
        std::vector<OtherCriticalPoint> expected{{r.Volume, r.Temperature, r.Pressure}};
        expected.insert(expected.end(), r.Others.begin(), r.Others.end());
        ASSERT_EQ(e.CriticalPoints.size(), expected.size()) << f.name;
        for (const OtherCriticalPoint& p : expected) {
            const auto k = std::find_if(e.CriticalPoints.begin(), e.CriticalPoints.end(), [&](const auto& q) {
                return std::abs(q.T - p.Temperature) < Tolerance * p.Temperature &&
                       std::abs(q.P - p.Pressure) < Tolerance * p.Pressure;
            });
            ASSERT_NE(k, e.CriticalPoints.end()) << f.name << " " << p.Temperature << " K";
            const std::vector<EnvelopePoint>& points = e.Branches[k->Branch].Points;
            ASSERT_GE(k->Index, 3) << f.name;
            ASSERT_LE(k->Index + 3, static_cast<int>(points.size())) << f.name;
            const EnvelopePoint &before = points[k->Index - 1], &after = points[k->Index];
            EXPECT_NE(before.Kind, after.Kind) << f.name;
            // Toward it from both sides the phases' volumes close in on the critical volume.
            for (int side : {-1, 1}) {
                const int first = side < 0 ? k->Index - 1 : k->Index;
                for (int n = 0; n < 3; ++n) {
                    const EnvelopePoint& q = points[first + side * n];
                    EXPECT_LT(q.VX, k->V) << f.name;
                    EXPECT_GT(q.VY, k->V) << f.name;
                    if (n > 0) {
                        const EnvelopePoint& nearer = points[first + side * (n - 1)];
                        EXPECT_LT(nearer.VY - nearer.VX, q.VY - q.VX) << f.name;
                    }
                }
            }
        }
    }
}

// The crossings of given temperatures and pressures are the reference's bubble and
// dew points there, each kind for kind, none missed and none added.
TEST(PhaseEnvelope, CrossingsAreTheReferenceStates) {
    struct Case {
        int fluid;
        bool atT;
        double value;     // K or MPa
        double low, high; // the reference's range: MPa or K
    } cases[] = {
        {0, true, 625, 1, 200},    {0, false, 35, 575, 700},  {1, true, 773.15, 1, 300},
        {1, false, 50, 600, 1000}, {2, true, 623.15, 1, 300}, {3, true, 700, 1, 300},
        {4, true, 573.15, 1, 500},  {4, true, 600, 1, 500},
    };
    for (const Case& c : cases) {
        const Fluid& f = Fluids[c.fluid];
        const std::string where = std::string(f.name) + (c.atT ? " at T " : " at P ") + std::to_string(c.value);
        const std::vector<EnvelopePoint> found =
            c.atT ? EnvelopeStatesAtT(EnvelopeOf(c.fluid), c.value) : EnvelopeStatesAtP(EnvelopeOf(c.fluid), c.value);
        int inside = 0;
        for (const EnvelopePoint& p : found) {
            ExpectSolves(p, f.x, where);
            const double other = c.atT ? p.P : p.T;
            if (other > c.low && other < c.high) ++inside;
            EXPECT_EQ(c.atT ? p.T : p.P, c.value) << where;
        }
        int expected = 0;
        for (bool dew : {false, true}) {
            const std::vector<TwoPhaseReference::State> reference =
                c.atT ? TwoPhaseReference::BubbleDewAtT(f.x, dew, c.value, c.low, c.high, 24)
                      : TwoPhaseReference::BubbleDewAtP(f.x, dew, c.value, c.low, c.high, 24);
            const Homogenisation kind = dew ? Homogenisation::DewPoint : Homogenisation::BubblePoint;
            for (const TwoPhaseReference::State& s : reference) {
                ++expected;
                const double other = c.atT ? s.P : s.T;
                const auto match = std::find_if(found.begin(), found.end(), [&](const EnvelopePoint& p) {
                    return p.Kind == kind && std::abs((c.atT ? p.P : p.T) - other) < 1e-6 * other;
                });
                EXPECT_NE(match, found.end()) << where << (dew ? " dew " : " bubble ") << other;
            }
        }
        EXPECT_GT(expected, 0) << where;
        EXPECT_EQ(inside, expected) << where;
    }
}

// States next to critical points, and one beside a far salt melt, that searches
// started apart missed or called beyond the critical point: the envelope's crossings
// reach them, each a solution of the equations.
TEST(PhaseEnvelope, ReachesStatesNextToTheCriticalPoint) {
    struct Case {
        const char* name;
        Composition x;
        Homogenisation kind;
        bool atT;
        double value, expected;  // K or MPa: the given, and the other at the state
    } cases[] = {
        {"H2O-NaCl bubble point 0.1 K below its critical temperature", DiluteBrine, Homogenisation::BubblePoint, true,
         665.271, 25.95775972},
        {"H2O-CO2 dew point 0.004 MPa below its critical pressure", {0.93924819999999998, 0.060751799999999995, 0, 0, 0},
         Homogenisation::DewPoint, false, 26.7698, 638.3992517},
        {"H2O-NaCl dew point 0.02 MPa above its critical pressure, a melt's far above",
         {0.99662714246488948, 0, 0, 0.0033728575351104294, 0}, Homogenisation::DewPoint, false, 25.7153, 664.2301229},
        // Within the critical point's gap: between the solves at ln K = +-d, 4.5 K either side.
        {"H2O-NaCl bubble point 0.2 K below its critical temperature", Brine95, Homogenisation::BubblePoint, true,
         879.84073, 93.4152469},
        {"H2O-NaCl 0.97/0.03 bubble point next to its critical temperature", {0.97, 0, 0, 0.03, 0},
         Homogenisation::BubblePoint, true, 766.8154, 57.0789837},
        // 0.07 K below: at the value Newton also converges next to the trivial solution, on the dew side.
        {"H2O-CO2-NaCl bubble point 0.07 K below its critical temperature", {0.95, 0.03, 0, 0.02, 0},
         Homogenisation::BubblePoint, true, 720.1, 47.73431694},
        {"H2O-CO2-CH4-NaCl bubble point 4 K below its critical temperature",
         {0.82582909999999998, 0.118269, 0.04233, 0.0135719, 0}, Homogenisation::BubblePoint, true, 689.354,
         76.39792714},
    };
    for (const Case& c : cases) {
        const PhaseEnvelope e = TracePhaseEnvelope(c.x);
        const std::vector<EnvelopePoint> found = c.atT ? EnvelopeStatesAtT(e, c.value) : EnvelopeStatesAtP(e, c.value);
        const auto match = std::find_if(found.begin(), found.end(), [&](const EnvelopePoint& p) {
            return p.Kind == c.kind && !p.SaltMelt && std::abs((c.atT ? p.P : p.T) - c.expected) < 1e-6 * c.expected;
        });
        ASSERT_NE(match, found.end()) << c.name;
        ExpectSolves(*match, c.x, c.name);
    }
}

// Next to a critical point the equations at a given T (or P) hold to rounding over a
// spread of states, from the curve's state toward the trivial one; the crossing must be
// the curve's. Its phases' composition difference, which grows linearly with the
// distance from the critical point, against the reference's states 1 to 4 K (or 0.3 to
// 1.2 MPa) farther out, extrapolated by the cubic: 0.07 to 0.2 K from the critical
// temperature, Newton at the value gave 0.44 to 1.3 times it.
TEST(PhaseEnvelope, StatesNextToACriticalPointLieOnTheCurveFurtherOut) {
    struct Case {
        const char* name;
        Composition x;
        Homogenisation kind;
        bool atT;
        double value;
        double outward;  // K or MPa: the step away from the critical point
    } cases[] = {
        {"H2O-CO2-NaCl bubble point 0.07 K below its critical temperature", {0.95, 0.03, 0, 0.02, 0},
         Homogenisation::BubblePoint, true, 720.1, -1},
        {"H2O-CO2-NaCl bubble point 0.2 K below its critical temperature", {0.9, 0.07, 0, 0.03, 0},
         Homogenisation::BubblePoint, true, 768.6, -1},
        {"H2O-NaCl dew point 0.2 K above its critical temperature", {0.97, 0, 0, 0.03, 0}, Homogenisation::DewPoint,
         true, 767.2154, 1},
        {"H2O-NaCl dew point 0.06 MPa above its critical pressure", {0.97, 0, 0, 0.03, 0}, Homogenisation::DewPoint,
         false, 57.20176462, 0.3},
    };
    const auto difference = [](const Composition& a, const Composition& b) {
        double d = 0;
        for (int i = 0; i < NumComponents; ++i) d += std::abs(a[i] - b[i]);
        return d;
    };
    for (const Case& c : cases) {
        const PhaseEnvelope e = TracePhaseEnvelope(c.x);
        const std::vector<EnvelopePoint> found = c.atT ? EnvelopeStatesAtT(e, c.value) : EnvelopeStatesAtP(e, c.value);
        const auto state = std::find_if(found.begin(), found.end(),
                                        [&](const EnvelopePoint& p) { return p.Kind == c.kind && !p.SaltMelt; });
        ASSERT_NE(state, found.end()) << c.name;
        ExpectSolves(*state, c.x, c.name);
        const bool dew = c.kind == Homogenisation::DewPoint;
        // The cubic through (value_k, d_k) at the value, the nodes 1 to 4 steps out.
        double expectedDifference = 0, expected = 0;
        for (int k = 1; k <= 4; ++k) {
            const double vk = c.value + c.outward * k;
            const std::vector<TwoPhaseReference::State> near =
                c.atT ? TwoPhaseReference::BubbleDewAtT(c.x, dew, vk, 0.97 * state->P, 1.03 * state->P, 40)
                      : TwoPhaseReference::BubbleDewAtP(c.x, dew, vk, state->T - 10, state->T + 10, 40);
            ASSERT_EQ(near.size(), 1u) << c.name << " at " << vk;
            double w = 1;
            for (int l = 1; l <= 4; ++l)
                if (l != k) w *= -l / double(k - l);
            expectedDifference += w * difference(near[0].X, near[0].Y);
            expected += w * (c.atT ? near[0].P : near[0].T);
        }
        EXPECT_NEAR(difference(state->X, state->Y), expectedDifference, 0.02 * expectedDifference) << c.name;
        EXPECT_NEAR(c.atT ? state->P : state->T, expected, 1e-6 * expected) << c.name;
    }
}

// Where the curve steepens next to a critical point, the solves on its two sides lie
// on no one polynomial through the point: this four-component bubble curve climbs
// 0.09 MPa within 0.1 K at 772.95 K, 0.8 K below its critical temperature (773.76 K).
// The state 0.3 K below it is read from the far side's solves and polished: its
// pressure against the quadratic through the reference's states 0.1 to 0.3 K farther
// out, its composition difference against the line through those 0.3 and 0.46 K out
// (closer, the reference's own scatter reaches a percent). Both readings through
// both sides missed the equations, and Newton there found nothing.
TEST(PhaseEnvelope, StatesBesideACriticalPointWhereTheCurveSteepensLieOnTheFarSidesCurve) {
    const Composition x{0.93, 0.02, 0.02, 0.03, 0};
    const double T = 773.4592467;
    const std::vector<EnvelopePoint> found = EnvelopeStatesAtT(TracePhaseEnvelope(x), T);
    const auto state = std::find_if(found.begin(), found.end(), [](const EnvelopePoint& p) {
        return p.Kind == Homogenisation::BubblePoint && !p.SaltMelt;
    });
    ASSERT_NE(state, found.end());
    ExpectSolves(*state, x, "the bubble point at 773.4592467 K");
    const auto reference = [&](double t) {
        const std::vector<TwoPhaseReference::State> s =
            TwoPhaseReference::BubbleDewAtT(x, false, t, 0.97 * state->P, 1.03 * state->P, 40);
        EXPECT_EQ(s.size(), 1u) << t << " K";
        return s.empty() ? TwoPhaseReference::State{} : s[0];
    };
    const auto difference = [](const TwoPhaseReference::State& s) {
        double d = 0;
        for (int i = 0; i < NumComponents; ++i) d += std::abs(s.X[i] - s.Y[i]);
        return d;
    };
    // Steps of h = 0.1 K out: the quadratic through p1, p2, p3 at 0 is 3 p1 - 3 p2 + p3.
    const double h = 0.1002467;
    const double p = 3 * reference(T - h).P - 3 * reference(T - 2 * h).P + reference(T - 3 * h).P;
    EXPECT_NEAR(state->P, p, 1e-7 * p);
    const TwoPhaseReference::State near = reference(T - 0.3), far = reference(773.0);
    const double d = difference(near) + (difference(near) - difference(far)) * 0.3 / (T - 0.3 - 773.0);
    double foundDifference = 0;
    for (int i = 0; i < NumComponents; ++i) foundDifference += std::abs(state->X[i] - state->Y[i]);
    EXPECT_NEAR(foundDifference, d, 0.02 * d);
}

// A brine's dew branch at kPa has a salt melt for its incipient phase: traced, and
// each such state marked; the fluid's liquid-vapour states beside it are not.
TEST(PhaseEnvelope, MarksTheSaltMeltBranch) {
    const std::vector<EnvelopePoint> found = EnvelopeStatesAtT(EnvelopeOf(1), 773.15);
    const auto melt = std::find_if(found.begin(), found.end(), [](const EnvelopePoint& p) { return p.SaltMelt; });
    ASSERT_NE(melt, found.end());
    EXPECT_EQ(melt->Kind, Homogenisation::DewPoint);
    EXPECT_NEAR(melt->P, 0.000946, 5e-7);
    EXPECT_GT(melt->Incipient()[NaCl], 0.9999);
    ExpectSolves(*melt, Brine95, "the melt at 773.15 K");
    for (const EnvelopePoint& p : found)
        EXPECT_EQ(p.SaltMelt, p.Incipient()[NaCl] > 0.5) << p.P;
    int melts = 0, fluid = 0;
    for (const EnvelopeBranch& b : EnvelopeOf(1).Branches)
        for (const EnvelopePoint& p : b.Points) ++(p.SaltMelt ? melts : fluid);
    EXPECT_GT(melts, 20);
    EXPECT_GT(fluid, 20);
}

// The cricondentherm and cricondenbar are states of the curve at its extremes: no
// traced state lies beyond them, and each solves the equations.
TEST(PhaseEnvelope, CricondenthermAndCricondenbarAreTheCurvesExtremes) {
    for (int fluid : {0, 2}) {
        const PhaseEnvelope& e = EnvelopeOf(fluid);
        ASSERT_TRUE(e.Cricondentherm.has_value()) << Fluids[fluid].name;
        ExpectSolves(*e.Cricondentherm, Fluids[fluid].x, "the cricondentherm");
        for (const EnvelopeBranch& b : e.Branches)
            for (const EnvelopePoint& p : b.Points) EXPECT_LE(p.T, e.Cricondentherm->T * (1 + 1e-12)) << Fluids[fluid].name;
        if (fluid == 0) continue;  // its highest pressure lies where the curve leaves the model's temperatures
        ASSERT_TRUE(e.Cricondenbar.has_value()) << Fluids[fluid].name;
        ExpectSolves(*e.Cricondenbar, Fluids[fluid].x, "the cricondenbar");
        for (const EnvelopeBranch& b : e.Branches)
            for (const EnvelopePoint& p : b.Points) EXPECT_LE(p.P, e.Cricondenbar->P * (1 + 1e-12)) << Fluids[fluid].name;
    }
    EXPECT_FALSE(EnvelopeOf(0).Cricondenbar.has_value());
}

// A given value moved by a billionth moves no crossing's count, nor its state by
// more than the curve's slope says.
TEST(PhaseEnvelope, CrossingsAreStableUnderTheLastDigits) {
    for (const auto& [fluid, T] : {std::pair{0, 625.0}, {1, 773.15}, {2, 665.0}, {3, 700.0}}) {
        const std::vector<EnvelopePoint> at = EnvelopeStatesAtT(EnvelopeOf(fluid), T),
                                         moved = EnvelopeStatesAtT(EnvelopeOf(fluid), T * (1 + 1e-9));
        ASSERT_EQ(at.size(), moved.size()) << Fluids[fluid].name;
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i].P, moved[i].P, 1e-6 * at[i].P) << Fluids[fluid].name;
    }
}

// Branches that no start at the lowest temperatures reaches, entered beside the
// further critical points the critical-point procedure reports: each such point is
// passed, and the branches' states at a given temperature solve the equations. The
// first is the reference's dew point there, on a loop through two critical points;
// the second's incipient phase is a brine of 27 % salt, which the reference's trials
// do not reach, so its equations judge it.
TEST(PhaseEnvelope, ReachesTheBranchesThroughFurtherCriticalPoints) {
    struct Case {
        const char* name;
        Composition x;
        double T, P;  // a dew point on such a branch
    } cases[] = {
        {"H2O-CO2-CH4-NaCl 0.9/0.05/0.02/0.03 between its critical points at 627 and 639 K", FourComponents, 640,
         36.57893041},
        {"H2O-NaCl-KCl 0.95/0.03/0.02 at hundreds of MPa", {0.95, 0, 0, 0.03, 0.02}, 1100, 267.625},
    };
    for (const Case& c : cases) {
        const PhaseEnvelope e = TracePhaseEnvelope(c.x);
        const std::vector<EnvelopePoint> found = EnvelopeStatesAtT(e, c.T);
        const auto match = std::find_if(found.begin(), found.end(), [&](const EnvelopePoint& p) {
            return p.Kind == Homogenisation::DewPoint && std::abs(p.P - c.P) < 1e-5 * c.P;
        });
        ASSERT_NE(match, found.end()) << c.name;
        ExpectSolves(*match, c.x, c.name);
        const CriticalPointResult r = CriticalPointOfMixture(c.x, VolumeBracketing::Automatic, 40, 60, 1);
        ASSERT_FALSE(r.Others.empty()) << c.name;
        for (const OtherCriticalPoint& k : r.Others) {
            const auto passed = std::find_if(e.CriticalPoints.begin(), e.CriticalPoints.end(), [&](const auto& q) {
                return std::abs(q.T - k.Temperature) < 1e-6 * k.Temperature &&
                       std::abs(q.P - k.Pressure) < 1e-6 * k.Pressure;
            });
            EXPECT_NE(passed, e.CriticalPoints.end()) << c.name << " " << k.Temperature << " K";
        }
    }
}

// Branches whose incipient phase is a brine at hundreds of MPa, which no start at
// low pressure leads to, entered from the tangent-plane test of the bulk there: a
// five-component fluid's upper dew point (the state an independent solve gives), and
// its bubble point beside it (the reference's), each solving the equations.
TEST(PhaseEnvelope, ReachesTheBrineBranchesAtHundredsOfMPa) {
    const Composition five{0.93273014, 0.031558, 0.0104797, 0.0154616, 0.00977056};
    struct Case {
        const char* name;
        Homogenisation kind;
        double T, P;
    } cases[] = {
        {"upper dew point", Homogenisation::DewPoint, 1134.61, 275.9088322},
        {"bubble point", Homogenisation::BubblePoint, 1134.61, 212.3751441},
    };
    const PhaseEnvelope e = TracePhaseEnvelope(five);
    for (const Case& c : cases) {
        const std::vector<EnvelopePoint> found = EnvelopeStatesAtT(e, c.T);
        const auto match = std::find_if(found.begin(), found.end(), [&](const EnvelopePoint& p) {
            return p.Kind == c.kind && std::abs(p.P - c.P) < 1e-9 * c.P;
        });
        ASSERT_NE(match, found.end()) << c.name;
        ExpectSolves(*match, five, c.name);
    }
    for (const EnvelopeBranch& b : e.Branches)
        for (const EnvelopePoint& p : b.Points)
            ExpectSolves(p, five, "five components at " + std::to_string(p.T) + " K, " + std::to_string(p.P) + " MPa");
}
