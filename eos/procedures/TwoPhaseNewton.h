// Newton solves of the two-phase equations: the bubble or dew point and the
// liquid-vapour split on the full equations with the model's analytic second
// derivatives, and their continuation toward the asked state. They reach what
// the substitution cannot near a critical point, where the K-values tend to 1.
#pragma once

#include <cstdint>
#include <functional>

#include "eos/procedures/BubbleDewPoint.h"

namespace EOS {

// The scaled residual (ln f, and pressures over P) below which a solve whose
// steps lower it no further is taken as converged to rounding; and the one for a
// state at the asked value started next to a critical point, where the
// derivative sets' rounding leaves some 1e-10 (the verdict then judges the state,
// to 1e-6 in ln f).
constexpr double StallTolerance = 1e-10, NearCriticalStallTolerance = 1e-9;
// The Newton steps a solve takes at most where its caller names none.
constexpr int NewtonIterations = 40;

enum class NewtonOutcome {
    // Every present component's ln f equal in both phases, each volume a root of
    // its phase's pressure on a falling branch, the balances held; two phases.
    Solved,
    // No step inside the model lowered the residual, or the iterations ran out.
    NotConverged,
    // The phases met: the solve converged to one phase twice, or the continuation
    // ended at the fluid's critical point before the asked value (beyond it the
    // fluid is one phase).
    PhasesMerged,
};

// A two-phase state as the Newton solves take and give it: X the liquid-like,
// Y the vapour-like phase (normalised over the bulk's components), their molar
// volumes (cm3/mol) at T (K) and P (MPa), and for a split the vapour mole
// fraction F. As a start only the fields of the solve's unknowns count.
struct NewtonTwoPhase {
    NewtonOutcome Outcome = NewtonOutcome::NotConverged;
    std::int64_t Iterations = 0;  // Newton iterations, of every solve of a continuation
    double T = 0, P = 0;
    Composition X{}, Y{};
    double VX = 0, VY = 0;
    double F = 0;
};

// The bubble or dew point of the bulk x with T (or P) given as value: unknowns
// the bulk phase's volume, the incipient phase's mole numbers and volume, and P
// (or T); equations ln f_i equal, the two pressures equal (to P where given) and
// the incipient phase's fractions summing to 1. Started from `start` (its
// incipient composition, both volumes, and its P or T).
// At most maxIterations Newton steps; converged where the residual falls below
// stallTolerance with no step lowering it further.
NewtonTwoPhase BubbleDewNewton(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                               const NewtonTwoPhase& start, int maxIterations = NewtonIterations,
                               double stallTolerance = StallTolerance);

// The one unknown that a step along the two-phase boundary fixes: T (K), P (MPa),
// or ln of one component's mole fraction in the incipient phase (ln K of that
// component plus ln of its bulk fraction), which passes a critical point, where
// every ln K changes sign, on a well-posed system.
enum class BoundaryParameter { Temperature, Pressure, LnIncipientFraction };

// The bubble or dew point of x at which `parameter` (of the component `component`
// for a fraction) is `value`: the equations of BubbleDewNewton with T and P both
// unknown where a fraction is fixed. The bulk's phase (`mode`: X at a bubble
// point, Y at a dew point) stays the bulk's through a critical point, where it
// becomes the less dense one: beyond it the result holds the bulk in the same
// fields, VX above VY. The pressure equations are scaled by P, or by
// leastPressureScale (MPa) where that is larger: a dense phase's pressure at kPa
// is the difference of terms of hundreds of MPa, whose rounding, scaled by P, lies
// above the tolerance. With a convergedStep, a solve below the stall tolerance
// whose Newton step is shorter than it (ln units) has converged: rounding stops
// it short of the tolerance, and steps below it move only rounding; its polish on
// the array forms then takes chord steps on the derivative sets' last Jacobian.
NewtonTwoPhase BubbleDewAtParameter(const Composition& x, Homogenisation mode, BoundaryParameter parameter,
                                    int component, double value, const NewtonTwoPhase& start,
                                    int maxIterations = NewtonIterations, double leastPressureScale = 0,
                                    double convergedStep = 0);

// The split of x at (T, V) into 1 - F moles of X and F of Y: unknowns ln K_i
// (K_i = Y_i / X_i), F and both molar volumes; equations ln f_i and the pressures
// equal, the split's fractions summing alike (X_i = x_i / (1 + F (K_i - 1)),
// Y_i = K_i X_i) and the volume balance. Started from `start` (X, Y, VX, VY, F).
// The pressure equation is scaled by the start's P, or by leastPressureScale (MPa)
// where that is larger (as at the bubble or dew point, for a salt melt's kPa).
NewtonTwoPhase SplitNewton(const Composition& x, double T, double V, const NewtonTwoPhase& start,
                           int maxIterations = NewtonIterations, double leastPressureScale = 0);
// The same equations with the vapour mole fraction F given and the bulk volume
// unknown in its place ((1 - F) VX + F VY of the result): next to a bubble or dew
// point, and near a critical point, F moves the split where V scarcely moves.
NewtonTwoPhase SplitNewtonAtShare(const Composition& x, double T, double F, const NewtonTwoPhase& start,
                                  int maxIterations = NewtonIterations, double leastPressureScale = 0);

// The start at parameter u on the line through the solutions a (at ua) and b (at ub),
// in the logarithms of T, P, the volumes and the fractions (F is kept as b's).
NewtonTwoPhase Predicted(const NewtonTwoPhase& a, const NewtonTwoPhase& b, double ua, double ub, double u);

// A state that a search takes, or refuses and goes on past.
using AcceptedState = std::function<bool(const NewtonTwoPhase&)>;

// From a solved bubble or dew point toward the given value: steps in T (or in
// ln P), each solve started from the line through the two previous solutions,
// the step halved where a solve fails and doubled after it succeeds. Ends
// PhasesMerged where the phases meet on the way (the fluid's critical point lies
// before the value), NotConverged where the step became too short otherwise. In
// ln P it also ends where a step fails next to the critical point (there the walk
// in the volume gap follows the curve on). A solve at the value that went through
// the critical point (the bulk's phase on the other side) is a state of the other
// kind there: where `across` takes it, it is given, Solved.
NewtonTwoPhase BubbleDewContinued(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                                  const NewtonTwoPhase& solved, const AcceptedState& across = {});

// From a solved bubble or dew point `last` of the kind `mode`, near the critical
// point where steps in T (or ln P) stall: the curve walked in the phases' volume
// gap ln(VY / VX), T and P free, through its turns toward the critical point and,
// for a `wanted` kind other than `mode`, on through it (beyond it the bulk's
// phase changes sides: a bubble point curve goes on as a dew point curve). Where
// the walk passes the value on a stretch of the wanted kind, the state there is
// solved; the first one `accepted` takes is given (Solved), the walk goes on past
// one it refuses. PhasesMerged where a walk of the wanted kind reaches the
// critical point first (the value lies beyond it), else NotConverged.
NewtonTwoPhase BubbleDewAlongTheVolumeGap(const Composition& x, Homogenisation mode, Homogenisation wanted,
                                          GivenCondition given, double value, const NewtonTwoPhase& last,
                                          const AcceptedState& accepted);

// From a solved bubble or dew point of the kind `mode` to the pressure P (MPa) in steps
// of 5 K in T (down for a negative direction, else up), each started from the line
// through the two states before, until the curve's pressure passes P; the state at P
// is then solved between. It follows the curve through a minimum or maximum in P,
// where steps in ln P turn back. NotConverged where the steps fail or P is not passed
// within 60 K.
NewtonTwoPhase BubbleDewSweptInT(const Composition& x, Homogenisation mode, double P, const NewtonTwoPhase& solved,
                                 double direction);

// The split of x at (T, V) continued from the split (or bubble or dew point, F 0
// or 1) `solved` of x at T and the bulk volume `from`: steps in ln V as above,
// each start's F from the lever rule on its predicted volumes.
NewtonTwoPhase SplitContinued(const Composition& x, double T, double V, const NewtonTwoPhase& solved, double from);

// The split of x at (T, V) continued in T from the split `solved` of x at
// (solved.T, V), each start's F from the lever rule on its predicted volumes.
NewtonTwoPhase SplitContinuedInT(const Composition& x, double T, double V, const NewtonTwoPhase& solved);

}  // namespace EOS
