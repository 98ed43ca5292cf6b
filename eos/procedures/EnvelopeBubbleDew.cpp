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

// Whether a branch leaves the traced bounds still climbing in the given variable
// (in T where it ends at the highest pressure, in P at the highest temperature):
// beyond the bound it goes on untraced, and may reach values above the fluid's
// extreme inside the bounds.
bool OpenBeyond(const PhaseEnvelope& envelope, bool temperatureGiven) {
    const EnvelopeEnd bound = temperatureGiven ? EnvelopeEnd::HighestPressure : EnvelopeEnd::HighestTemperature;
    const auto given = [&](const EnvelopePoint& p) { return temperatureGiven ? p.T : p.P; };
    for (const EnvelopeBranch& b : envelope.Branches) {
        const std::size_t n = b.Points.size();
        if (n < 2) continue;
        if (b.FrontEnd == bound && given(b.Points[0]) > given(b.Points[1])) return true;
        if (b.BackEnd == bound && given(b.Points[n - 1]) > given(b.Points[n - 2])) return true;
    }
    return false;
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

// The verdict holds each volume to a root of the derivative sets' pressure (to 1e-6 of
// P); the envelope's volumes are roots of the array forms', which differ from it by
// some 1e-7 MPa, beyond that at kPa. There a secant step on the sets' pressure moves V
// onto its root (by some 1e-10 of itself at a liquid's slope).
double OnSetsRoot(const PhaseEvaluator& evaluator, const Composition& x, double T, double P, double V,
                  const TwoPhaseOptions& options) {
    const double held = options.SetsRootHeld, step = options.SetsRootStep;
    const double p = evaluator.Pressure(x, T, V);
    if (std::abs(p - P) <= held * P) return V;
    const double q = evaluator.Pressure(x, T, V * (1 + step));
    const double slope = (q - p) / (V * step);
    if (!(p != 0 && q != 0 && slope < 0)) return V;
    const double moved = V - (p - P) / slope;
    return moved > 0 && std::abs(moved - V) < step * V ? moved : V;
}

// A state as the iteration's record: its volumes on the sets' roots, its fugacity
// coefficients, its solves' iterations and its judgement; NoState off the model.
BubbleDewResult StateRecord(const EnvelopePoint& e, const TwoPhaseOptions& options) {
    BubbleDewResult r;
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    const double VX = OnSetsRoot(evaluator, e.X, e.T, e.P, e.VX, options);
    const double VY = OnSetsRoot(evaluator, e.Y, e.T, e.P, e.VY, options);
    const std::optional<Vector5> phiX = evaluator.Coefficients(e.X, e.T, e.P, VX);
    const std::optional<Vector5> phiY = evaluator.Coefficients(e.Y, e.T, e.P, VY);
    if (!phiX || !phiY) {
        r.Exit = BubbleDewExit::NoState;
        return r;
    }
    r = {.Exit = BubbleDewExit::Converged, .Iteration = e.Iterations, .T = e.T, .P = e.P, .VX = VX, .VY = VY,
         .X = e.X, .Y = e.Y, .PhiX = *phiX, .PhiY = *phiY, .Judgement = {}};
    r.Judgement = JudgeBubbleDew(r, evaluator);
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
    const std::vector<EnvelopePoint> line =
        temperatureGiven ? EnvelopeStatesAtT(envelope, value, options) : EnvelopeStatesAtP(envelope, value, options);
    for (const EnvelopePoint& e : line)
        if (BulkStable(envelope, e, options)) (e.Kind == mode ? r.Others : otherKind).push_back(e);
    if (r.Others.empty()) {
        const std::optional<EnvelopePoint>& extreme = temperatureGiven ? envelope.Cricondentherm : envelope.Cricondenbar;
        if (!otherKind.empty()) {
            r.Verdict = EnvelopeVerdict::BeyondCriticalPoint;
            r.Others = otherKind;
        } else if (extreme && value > Highest(envelope, temperatureGiven) && !OpenBeyond(envelope, temperatureGiven)) {
            r.Verdict = EnvelopeVerdict::AboveEnvelope;
            r.Extreme = temperatureGiven ? extreme->T : extreme->P;
        }
        return r;
    }
    // Inside the model's range first, then one the verdict judges sound (next to a
    // critical point the phases may lie closer than it counts as two), then the fluid's
    // own states before a salt melt's, then a stable bulk's before a metastable one's
    // (the least undercut first), then nearest the start.
    std::vector<std::tuple<bool, bool, bool, double, double>> ranks;
    const bool several = r.Others.size() > 1;
    for (const EnvelopePoint& e : r.Others) {
        const double found = temperatureGiven ? e.P : e.T;
        ranks.emplace_back(!InsideModelRange(x, e.T, e.P), several && !StateRecord(e, options).Sound(), e.SaltMelt,
                           several ? -Undercut(x, e, line, options) : 0,
                           start > 0 ? std::abs(std::log(found / start)) : found);
    }
    const auto best = r.Others.begin() + (std::min_element(ranks.begin(), ranks.end()) - ranks.begin());
    r.Verdict = EnvelopeVerdict::State;
    r.State = *best;
    r.Others.erase(best);
    return r;
}

EnvelopeBubbleDewResult EnvelopeBubbleDew(const PhaseEnvelope& envelope, const BubbleDewInput& input) {
    const bool temperatureGiven = input.Given == GivenCondition::Temperature;
    return EnvelopeBubbleDew(envelope, input.Mode, input.Given, temperatureGiven ? input.Start.T : input.Start.P,
                             temperatureGiven ? input.Start.P : input.Start.T);
}

BubbleDewResult BubbleDewRecord(const EnvelopeBubbleDewResult& reading, const BubbleDewInput& input,
                                const TwoPhaseOptions& options) {
    BubbleDewResult r;
    if (!ValidBulk(input.Bulk)) {
        r.Exit = BubbleDewExit::InvalidBulk;
        return r;
    }
    switch (reading.Verdict) {
        case EnvelopeVerdict::BeyondCriticalPoint: r.Exit = BubbleDewExit::BeyondCriticalPoint; return r;
        case EnvelopeVerdict::AboveEnvelope: r.Exit = BubbleDewExit::AboveEnvelope; return r;
        case EnvelopeVerdict::NoState: r.Exit = BubbleDewExit::NoState; return r;
        case EnvelopeVerdict::State: break;
    }
    return StateRecord(*reading.State, options);
}

BubbleDewResult AutomaticBubbleDew(const BubbleDewInput& input) {
    return BubbleDewRecord(EnvelopeBubbleDew(TracePhaseEnvelope(input.Bulk), input), input);
}

}  // namespace EOS
