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

// How far below the bulk's tangent plane at e the other states' incipient phases on
// the line lie at e's T and P: the lowest tangent-plane distance (per RT), 0 where none
// lies below by more than TwoPhaseOptions::BelowThePlane. Below it, the bulk at e is
// metastable: it splits off that phase first.
double Undercut(const Composition& x, const EnvelopePoint& e, const std::vector<EnvelopePoint>& line,
                const TwoPhaseOptions& options) {
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    const std::optional<Vector5> phiBulk =
        evaluator.Coefficients(x, e.T, e.P, e.Kind == Homogenisation::BubblePoint ? e.VX : e.VY);
    if (!phiBulk) return 0;
    double lowest = 0;
    for (const EnvelopePoint& other : line) {
        const Composition& W = other.Incipient();
        if (W == e.Incipient()) continue;
        const double V = StableVolume(W, e.T, e.P).Root;
        const std::optional<Vector5> phi = V > 0 ? evaluator.Coefficients(W, e.T, e.P, V) : std::nullopt;
        if (!phi) continue;
        const double distance = TangentPlaneDistance(x, *phiBulk, W, *phi);
        if (distance < -options.BelowThePlane) lowest = std::min(lowest, distance);
    }
    return lowest;
}

}  // namespace

EnvelopeBubbleDewResult EnvelopeBubbleDew(const PhaseEnvelope& envelope, Homogenisation mode, GivenCondition given,
                                          double value, double start, const TwoPhaseOptions& options) {
    const Composition& x = envelope.Bulk;
    if (PureFluid(x)) return PureFluidBubbleDew(x, mode, given, value, options);
    const bool temperatureGiven = given == GivenCondition::Temperature;
    EnvelopeBubbleDewResult r;
    std::vector<EnvelopePoint> otherKind;
    const std::vector<EnvelopePoint> line =
        temperatureGiven ? EnvelopeStatesAtT(envelope, value, options) : EnvelopeStatesAtP(envelope, value, options);
    for (const EnvelopePoint& e : line)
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
    // then a stable bulk's before a metastable one's (the least undercut first), then
    // nearest the start.
    std::vector<std::tuple<bool, bool, double, double>> ranks;
    for (const EnvelopePoint& e : r.Others) {
        const double found = temperatureGiven ? e.P : e.T;
        ranks.emplace_back(!InsideModelRange(x, e.T, e.P), e.SaltMelt,
                           r.Others.size() > 1 ? -Undercut(x, e, line, options) : 0,
                           start > 0 ? std::abs(std::log(found / start)) : found);
    }
    const auto best = r.Others.begin() + (std::min_element(ranks.begin(), ranks.end()) - ranks.begin());
    r.Verdict = EnvelopeVerdict::State;
    r.State = *best;
    r.Others.erase(best);
    return r;
}

}  // namespace EOS
