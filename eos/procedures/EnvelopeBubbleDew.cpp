#include "eos/procedures/EnvelopeBubbleDew.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "eos/solvers/Solvers.h"

namespace EOS {

namespace {

// The envelope's highest temperature (pressure given: pressure) over all its points.
double Highest(const PhaseEnvelope& envelope, bool temperatureGiven) {
    double highest = 0;
    for (const EnvelopeBranch& b : envelope.Branches)
        for (const EnvelopePoint& p : b.Points) highest = std::max(highest, temperatureGiven ? p.T : p.P);
    return highest;
}

// At a homogenisation state the bulk is stable: its volume is its stable root, not a
// second falling root of higher Gibbs energy, on which a curve may also be traced.
bool BulkStable(const PhaseEnvelope& envelope, const EnvelopePoint& e, const TwoPhaseOptions& options) {
    const double V = e.Kind == Homogenisation::BubblePoint ? e.VX : e.VY;
    const double stable = StableVolume(envelope.Bulk, e.T, e.P).Root;
    return std::abs(stable - V) <= options.SameRoot * V;
}

// A pure fluid's state: its saturation state, beyond the critical point none.
EnvelopeBubbleDewResult PureFluidBubbleDew(const Composition& x, Homogenisation mode, GivenCondition given,
                                           double value, const TwoPhaseOptions& options) {
    EnvelopeBubbleDewResult r;
    const NewtonTwoPhase s = PureFluidSaturation(x, given, value, options);
    if (s.Outcome == NewtonOutcome::PhasesMerged) r.Verdict = EnvelopeVerdict::BeyondCriticalPoint;
    if (s.Outcome != NewtonOutcome::Solved || !(s.VX < s.VY)) return r;
    r.Verdict = EnvelopeVerdict::State;
    r.State = EnvelopePoint{.T = s.T, .P = s.P, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY, .Kind = mode,
                            .Iterations = s.Iterations};
    return r;
}

}  // namespace

EnvelopeBubbleDewResult EnvelopeBubbleDew(const PhaseEnvelope& envelope, Homogenisation mode, GivenCondition given,
                                          double value, double start, const TwoPhaseOptions& options) {
    const Composition& x = envelope.Bulk;
    if (PureFluid(x)) return PureFluidBubbleDew(x, mode, given, value, options);
    const bool temperatureGiven = given == GivenCondition::Temperature;
    EnvelopeBubbleDewResult r;
    std::vector<EnvelopePoint> otherKind;
    for (const EnvelopePoint& e : temperatureGiven ? EnvelopeStatesAtT(envelope, value, options)
                                                   : EnvelopeStatesAtP(envelope, value, options))
        if (BulkStable(envelope, e, options)) (e.Kind == mode ? r.Others : otherKind).push_back(e);
    if (r.Others.empty()) {
        const std::optional<EnvelopePoint>& extreme = temperatureGiven ? envelope.Cricondentherm : envelope.Cricondenbar;
        if (!otherKind.empty()) {
            r.Verdict = EnvelopeVerdict::BeyondCriticalPoint;
            r.Others = otherKind;
        } else if (extreme && value > Highest(envelope, temperatureGiven)) {
            r.Verdict = EnvelopeVerdict::AboveEnvelope;
            r.Extreme = temperatureGiven ? extreme->T : extreme->P;
        }
        return r;
    }
    // Inside the model's range first, then the fluid's own states before a salt melt's,
    // then nearest the start.
    const auto rank = [&](const EnvelopePoint& e) {
        const double found = temperatureGiven ? e.P : e.T;
        return std::tuple{!InsideModelRange(envelope.Bulk, e.T, e.P), e.SaltMelt,
                          start > 0 ? std::abs(std::log(found / start)) : found};
    };
    const auto best = std::min_element(r.Others.begin(), r.Others.end(),
                                       [&](const EnvelopePoint& a, const EnvelopePoint& b) { return rank(a) < rank(b); });
    r.Verdict = EnvelopeVerdict::State;
    r.State = *best;
    r.Others.erase(best);
    return r;
}

}  // namespace EOS
