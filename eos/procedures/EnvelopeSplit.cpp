// The splits of the bulk at T form curves in (F, V) that run from one boundary state
// at T to another: each followed by natural-parameter continuation, each step a Newton
// solve of the split equations from the line through the last two solutions.
#include "eos/procedures/EnvelopeSplit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace EOS {

namespace {

bool IsBubble(const EnvelopePoint& p) { return p.Kind == Homogenisation::BubblePoint; }

// The bulk's volume at a boundary state: the bulk is X at a bubble point, Y at a dew point.
double BulkVolume(const EnvelopePoint& p) { return IsBubble(p) ? p.VX : p.VY; }

// The boundary state as the split's first solution: F = 0 at a bubble point, 1 at a dew point.
NewtonTwoPhase SplitAtBoundary(const EnvelopePoint& p) {
    return {.Outcome = NewtonOutcome::Solved, .T = p.T, .P = p.P, .X = p.X, .Y = p.Y, .VX = p.VX, .VY = p.VY,
            .F = IsBubble(p) ? 0.0 : 1.0};
}

// The start at u on the line through the splits a (at ua) and b (at ub), at b's T: in
// the logarithms of the fractions, volumes and pressure, and in F.
NewtonTwoPhase Extrapolated(const NewtonTwoPhase& a, const NewtonTwoPhase& b, double ua, double ub, double u) {
    NewtonTwoPhase s = Predicted(a, b, ua, ub, u);
    s.T = b.T;
    s.F = b.F + (u - ub) / (ub - ua) * (b.F - a.F);
    return s;
}

// How far apart two split states are: the largest difference of ln K_i, ln VX, ln VY and F.
double Distance(const NewtonTwoPhase& a, const NewtonTwoPhase& b) {
    double d = std::max(std::abs(std::log(b.VX / a.VX)), std::abs(std::log(b.VY / a.VY)));
    for (int i = 0; i < NumComponents; ++i)
        if (a.X[i] > 0 && a.Y[i] > 0 && b.X[i] > 0 && b.Y[i] > 0)
            d = std::max(d, std::abs(std::log(b.Y[i] / b.X[i] * a.X[i] / a.Y[i])));
    return std::max(d, std::abs(b.F - a.F));
}

double BulkVolume(const NewtonTwoPhase& s) { return (1 - s.F) * s.VX + s.F * s.VY; }

// How a curve of splits followed from a boundary state ended.
enum class CurveEnd {
    AtV,           // it passed V: State is the split there
    Away,          // its first step took the bulk volume away from V: V lies on the other side
    FarBoundary,   // F reached the far end of (0, 1): the curve ended at another boundary state before V
    Stalled,       // no step converged down to the shortest
};
struct Curve {
    CurveEnd End = CurveEnd::Stalled;
    NewtonTwoPhase State;
};

// The curve of splits of x at T followed from the boundary state `from`, each step a
// Newton solve with one of F and ln V (the bulk's) fixed: the one that changed more
// over the last step (F at first, from the boundary into (0, 1)), so that the curve is
// followed through turns of either. Each start lies on the line through the last two
// solutions in that parameter (the first is the boundary's phases). Where a step in F
// passes V, the split at V is solved from the line between the two states enclosing
// it; a step in ln V that reaches V lands on it. The step grows or shrinks by how far
// the start missed its solution; a failed solve, or one that missed by more than
// LargestMiss times how far it moved (it jumped onto another solution), halves it.
Curve Followed(const Composition& x, double T, double V, const EnvelopePoint& from, const TwoPhaseOptions& o) {
    const double target = std::log(V);
    const auto lnV = [](const NewtonTwoPhase& s) { return std::log(BulkVolume(s)); };
    NewtonTwoPhase current = SplitAtBoundary(from), previous;
    const double side = lnV(current) < target ? 1 : -1;  // V lies this way from the boundary
    bool inShare = true, first = true, towardTheEnd = false;
    // The first step in F: FirstStep of the share at which the incipient phase would hold
    // all of some component (a salt melt beside a vapour of little salt: a few thousandths).
    double span = 1;
    const Composition& incipient = from.Incipient();
    for (int i = 0; i < NumComponents; ++i)
        if (incipient[i] > x[i]) span = std::min(span, x[i] / incipient[i]);
    double step = (IsBubble(from) ? 1 : -1) * o.FirstStep * span;  // in the parameter, signed
    for (int n = 0; n < o.SplitMostSteps && std::abs(step) >= o.ShortestStep; ++n) {
        Yield();
        const double u = inShare ? current.F : lnV(current);
        const bool landing = !inShare && (target - u) * step > 0 && std::abs(target - u) <= std::abs(step);
        const double next = landing ? target : u + step;
        NewtonTwoPhase start = current;
        if (!first) start = Extrapolated(previous, current, inShare ? previous.F : lnV(previous), u, next);
        if (inShare) start.F = next;
        if (!(start.F > 0 && start.F < 1)) {
            if (inShare) return {CurveEnd::FarBoundary, current};
            // The line meets the far boundary before the step's volume: on toward it in F.
            inShare = towardTheEnd = true;
            step = ((start.F > 0 ? 1 : 0) - current.F) / 2;
            continue;
        }
        const NewtonTwoPhase r =
            inShare ? SplitNewtonAtShare(x, T, next, start, o.StepIterations, o.LeastPressureScale)
                    : SplitNewton(x, T, landing ? V : std::exp(next), start, o.StepIterations, o.LeastPressureScale);
        const double miss = r.Outcome == NewtonOutcome::Solved ? Distance(start, r) : 0;
        if (r.Outcome != NewtonOutcome::Solved || (!first && miss > o.LargestMiss * Distance(current, r))) {
            step *= o.Shrink;
            continue;
        }
        if (landing) return {CurveEnd::AtV, r};
        if ((lnV(r) - target) * side >= 0) {
            const NewtonTwoPhase at = SplitNewton(x, T, V, Extrapolated(current, r, lnV(current), lnV(r), target),
                                                  o.StepIterations, o.LeastPressureScale);
            if (at.Outcome == NewtonOutcome::Solved) return {CurveEnd::AtV, at};
            step *= o.Shrink;  // a shorter step encloses V more closely
            continue;
        }
        if (first && (lnV(r) - lnV(current)) * side < 0) return {CurveEnd::Away, r};
        const double dF = r.F - current.F, dU = lnV(r) - lnV(current);
        previous = current;
        current = r;
        first = false;
        const double factor = miss > 0 ? std::clamp(std::sqrt(o.TargetMiss / miss), o.Shrink, o.Growth) : o.Growth;
        inShare = towardTheEnd || std::abs(dF) >= std::abs(dU);
        const double taken = inShare ? dF : dU;
        step = std::copysign(std::min(std::abs(taken) * factor, o.LargestStep), taken);
    }
    return {CurveEnd::Stalled, current};
}

// The Helmholtz energy of a split at T and V (J/mol of bulk) but for terms that depend
// on T and the bulk alone: A = sum x_i mu_i - P V, with mu_i = mu0_i(T) + R T ln f_i
// equal in both phases. Infinite where the fugacities are not found.
double SplitEnergy(const Composition& x, double V, const NewtonTwoPhase& s) {
    const std::optional<Vector5> phi = StandardPhaseEvaluator().Coefficients(s.X, s.T, s.P, s.VX);
    if (!phi) return HUGE_VAL;
    double sum = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0) sum += x[i] * std::log((*phi)[i] * s.X[i] * s.P);
    return R * s.T * sum - s.P * V;
}

// A pure fluid's split: the saturated phases at T in the lever rule's shares.
EnvelopeSplitResult PureFluidSplit(const Composition& x, double T, double V, const TwoPhaseOptions& o) {
    EnvelopeSplitResult result;
    const NewtonTwoPhase s = PureFluidSaturation(x, GivenCondition::Temperature, T, o);
    if (s.Outcome != NewtonOutcome::Solved) {
        result.Outcome = EnvelopeSplitOutcome::NoBoundaryAtT;
        return result;
    }
    EnvelopePoint saturated{.T = T, .P = s.P, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY};
    if (!(V > s.VX && V < s.VY)) {
        if (V >= s.VY) saturated.Kind = Homogenisation::DewPoint;
        result.Outcome = V <= s.VX ? EnvelopeSplitOutcome::Denser : EnvelopeSplitOutcome::Thinner;
        result.Boundary = saturated;
        return result;
    }
    NewtonTwoPhase split = s;
    split.F = (V - s.VX) / (s.VY - s.VX);
    result.State = SplitNewton(x, T, V, split, o.StepIterations, o.LeastPressureScale);
    result.Boundary = saturated;
    result.Outcome = result.State.Outcome != NewtonOutcome::Solved ? EnvelopeSplitOutcome::NotReached
                     : InsideModelRange(x, T, result.State.P)       ? EnvelopeSplitOutcome::Split
                                                                    : EnvelopeSplitOutcome::OutsideRange;
    return result;
}

}  // namespace

EnvelopeSplitResult EnvelopeSplit(const PhaseEnvelope& envelope, double T, double V, const TwoPhaseOptions& options) {
    const Composition& x = envelope.Bulk;
    EnvelopeSplitResult result;
    const bool traced = T >= LowestEnvelopeTemperature(x, options) && T <= options.HighestTemperature;
    if (!traced || !(V > MinimumVolume(x) && std::isfinite(V))) {
        result.Outcome = EnvelopeSplitOutcome::OutsideRange;
        return result;
    }
    if (PureFluid(x)) return PureFluidSplit(x, T, V, options);
    std::vector<EnvelopePoint> boundary = EnvelopeStatesAtT(envelope, T, options);
    if (boundary.empty()) {
        result.Outcome = EnvelopeSplitOutcome::NoBoundaryAtT;
        return result;
    }
    // The order in which their curves are followed: those whose kind puts V on the
    // two-phase side (past a bubble point, where the bulk liquid has expanded; before a
    // dew point) before the others (an upper dew point's field lies past it), salt melts
    // at kPa last, and the nearer by the lever rule's share on their own volumes first.
    const auto rank = [V](const EnvelopePoint& p) {
        const bool onItsSide = IsBubble(p) ? V > p.VX : V < p.VY;
        return std::tuple{p.SaltMelt, !onItsSide, std::abs((V - BulkVolume(p)) / (p.VY - p.VX))};
    };
    std::sort(boundary.begin(), boundary.end(),
              [&](const EnvelopePoint& a, const EnvelopePoint& b) { return rank(a) < rank(b); });
    // Two boundary states are the two ends of one curve: its first split at V is the one.
    // With more, the curves of several fields may pass V: the split of least Helmholtz
    // energy is the stable one. A salt melt's curve, from kPa, is followed only where no
    // other passes V.
    bool fluidStalled = false, meltStalled = false;
    double least = HUGE_VAL;
    for (const EnvelopePoint& b : boundary) {
        if (b.SaltMelt && result.Outcome == EnvelopeSplitOutcome::Split) break;
        const Curve c = Followed(x, T, V, b, options);
        (b.SaltMelt ? meltStalled : fluidStalled) |= c.End == CurveEnd::Stalled;
        if (c.End != CurveEnd::AtV) continue;
        if (const double energy = SplitEnergy(x, V, c.State);
            energy < least || result.Outcome != EnvelopeSplitOutcome::Split) {
            least = energy;
            result.Outcome = EnvelopeSplitOutcome::Split;
            result.State = c.State;
            result.Boundary = b;
        }
        if (boundary.size() <= 2) break;
    }
    if (result.Outcome == EnvelopeSplitOutcome::Split) {
        if (!InsideModelRange(x, T, result.State.P)) result.Outcome = EnvelopeSplitOutcome::OutsideRange;
        return result;
    }
    // One phase where no curve passes V and none stalled; a stalled melt's curve leaves
    // no doubt where V lies below every fluid boundary state (a melt splits off thin vapours).
    std::sort(boundary.begin(), boundary.end(),
              [](const EnvelopePoint& a, const EnvelopePoint& b) { return BulkVolume(a) < BulkVolume(b); });
    const auto densest = std::find_if(boundary.begin(), boundary.end(), [](const EnvelopePoint& p) { return !p.SaltMelt; });
    const bool denserThanAll = densest != boundary.end() && V < BulkVolume(*densest);
    if (fluidStalled || (meltStalled && !denserThanAll)) return result;  // NotReached
    // Denser than the bulk at the nearest boundary state of larger volume, else thinner
    // than at the one of the largest.
    const auto above = std::find_if(boundary.begin(), boundary.end(), [V](const EnvelopePoint& p) { return BulkVolume(p) > V; });
    result.Outcome = above != boundary.end() ? EnvelopeSplitOutcome::Denser : EnvelopeSplitOutcome::Thinner;
    result.Boundary = above != boundary.end() ? *above : boundary.back();
    return result;
}

}  // namespace EOS
