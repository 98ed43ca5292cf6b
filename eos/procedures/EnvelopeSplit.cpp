// The split continued in ln V from the boundary state that bounds the bulk's
// two-phase field at T: natural-parameter continuation, each step a Newton solve of
// the split equations from the line through the last two solutions.
#include "eos/procedures/EnvelopeSplit.h"

#include <algorithm>
#include <cmath>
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

// The start at u on the line through the solutions a (at ua) and b (at ub): in the
// logarithms of the fractions, volumes and pressure, and in F.
NewtonTwoPhase Extrapolated(const NewtonTwoPhase& a, const NewtonTwoPhase& b, double ua, double ub, double u) {
    const double w = (u - ub) / (ub - ua);
    const auto line = [w](double qa, double qb) {
        return qa > 0 && qb > 0 ? qb * std::exp(w * std::log(qb / qa)) : qb;
    };
    NewtonTwoPhase s = b;
    s.P = line(a.P, b.P);
    s.VX = line(a.VX, b.VX);
    s.VY = line(a.VY, b.VY);
    for (int i = 0; i < NumComponents; ++i) {
        s.X[i] = line(a.X[i], b.X[i]);
        s.Y[i] = line(a.Y[i], b.Y[i]);
    }
    s.F = b.F + w * (b.F - a.F);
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

// The split of x at (T, V) continued from the boundary state `from` along the curve of
// its splits at T, each step a Newton solve with one of F and ln V (the bulk's) fixed:
// the one that changed more over the last step (F at first, from the boundary into
// (0, 1)), so that the curve is followed through turns of either. Each start lies on
// the line through the last two solutions in that parameter (the first is the
// boundary's phases). Where a step in F passes V, the split at V is solved from the
// line between the two states enclosing it; a step in ln V that reaches V lands on it.
// The step grows or shrinks by how far the start missed its solution; a failed solve,
// or one that missed by more than LargestMiss times how far it moved (it jumped onto
// another solution), halves it. Ends where F would leave (0, 1): at the far boundary.
EnvelopeSplitResult Continued(const Composition& x, double T, double V, const EnvelopePoint& from,
                              const TwoPhaseOptions& o) {
    EnvelopeSplitResult result;
    result.Boundary = from;
    const double target = std::log(V);
    const auto lnV = [](const NewtonTwoPhase& s) { return std::log(BulkVolume(s)); };
    NewtonTwoPhase current = SplitAtBoundary(from), previous;
    const double side = lnV(current) < target ? 1 : -1;  // V lies this way from the boundary
    bool inShare = true, first = true;
    double step = IsBubble(from) ? o.FirstStep : -o.FirstStep;  // in the parameter, signed
    const auto found = [&](const NewtonTwoPhase& at) {
        result.Outcome = InsideModelRange(x, T, at.P) ? EnvelopeSplitOutcome::Split : EnvelopeSplitOutcome::OutsideRange;
        result.State = at;
        return result;
    };
    for (int n = 0; n < o.SplitMostSteps && std::abs(step) >= o.ShortestStep; ++n) {
        Yield();
        const double u = inShare ? current.F : lnV(current);
        const bool landing = !inShare && (target - u) * step > 0 && std::abs(target - u) <= std::abs(step);
        const double next = landing ? target : u + step;
        NewtonTwoPhase start = current;
        if (!first) start = Extrapolated(previous, current, inShare ? previous.F : lnV(previous), u, next);
        if (inShare) start.F = next;
        const bool startable = start.F > 0 && start.F < 1;
        if (inShare && !startable) break;  // the far boundary
        const NewtonTwoPhase r = !startable ? NewtonTwoPhase{}
                                 : inShare  ? SplitNewtonAtShare(x, T, next, start, o.StepIterations)
                                            : SplitNewton(x, T, landing ? V : std::exp(next), start, o.StepIterations);
        const double miss = r.Outcome == NewtonOutcome::Solved ? Distance(start, r) : 0;
        if (r.Outcome != NewtonOutcome::Solved || (!first && miss > o.LargestMiss * Distance(current, r))) {
            step *= o.Shrink;
            continue;
        }
        if (landing) return found(r);
        if ((lnV(r) - target) * side >= 0) {
            const NewtonTwoPhase at = SplitNewton(x, T, V, Extrapolated(current, r, lnV(current), lnV(r), target),
                                                  o.StepIterations);
            if (at.Outcome == NewtonOutcome::Solved) return found(at);
            step *= o.Shrink;  // a shorter step encloses V more closely
            continue;
        }
        const double dF = r.F - current.F, dU = lnV(r) - lnV(current);
        previous = current;
        current = r;
        first = false;
        const double factor = miss > 0 ? std::clamp(std::sqrt(o.TargetMiss / miss), o.Shrink, o.Growth) : o.Growth;
        inShare = std::abs(dF) >= std::abs(dU);
        const double taken = inShare ? dF : dU;
        step = std::copysign(std::min(std::abs(taken) * factor, o.LargestStep), taken);
    }
    return result;
}

}  // namespace

EnvelopeSplitResult EnvelopeSplit(const PhaseEnvelope& envelope, double T, double V, const TwoPhaseOptions& options) {
    const Composition& x = envelope.Bulk;
    EnvelopeSplitResult result;
    if (!InsideModelRange(x, T, 1)) {
        result.Outcome = EnvelopeSplitOutcome::OutsideRange;
        return result;
    }
    std::vector<EnvelopePoint> boundary = EnvelopeStatesAtT(envelope, T, options);
    if (boundary.empty()) {
        result.Outcome = EnvelopeSplitOutcome::NoBoundaryAtT;
        return result;
    }
    std::sort(boundary.begin(), boundary.end(),
              [](const EnvelopePoint& a, const EnvelopePoint& b) { return BulkVolume(a) < BulkVolume(b); });
    // The nearest boundary states below and above V along the isotherm.
    const auto above = std::upper_bound(boundary.begin(), boundary.end(), V,
                                        [](double v, const EnvelopePoint& p) { return v < BulkVolume(p); });
    const bool hasBelow = above != boundary.begin(), hasAbove = above != boundary.end();
    const EnvelopePoint* below = hasBelow ? &*(above - 1) : nullptr;
    const EnvelopePoint* over = hasAbove ? &*above : nullptr;
    // Past a bubble point (bulk = liquid) lies the field, before one the bulk is denser
    // than its liquid; between dew points alone, each is a crossing (an upper dew point's
    // field lies past it).
    const bool inside = below && IsBubble(*below)   ? true
                        : over && IsBubble(*over) ? false
                                                  : (boundary.end() - above) % 2 == 1;
    if (!inside) {
        result.Outcome = over ? EnvelopeSplitOutcome::Denser : EnvelopeSplitOutcome::Thinner;
        result.Boundary = over ? *over : *below;
        return result;
    }
    if (over && IsBubble(*over)) over = nullptr;
    // The nearer boundary by the share of the lever rule on its own volumes.
    const auto share = [V](const EnvelopePoint* p) { return std::abs((V - BulkVolume(*p)) / (p->VY - p->VX)); };
    // A salt-melt boundary at kPa bounds the field only where no other does.
    const auto worse = [&](const EnvelopePoint* a, const EnvelopePoint* b) {
        return a->SaltMelt != b->SaltMelt ? a->SaltMelt : share(a) > share(b);
    };
    const bool fromBelow = below && (!over || worse(over, below));
    return Continued(x, T, V, fromBelow ? *below : *over, options);
}

}  // namespace EOS
