// The phase envelope by natural-parameter continuation (Michelsen's construction):
// each step predicts the next state from the last ones in the curve's arc length,
// fixes the unknown that changes most there (ln of an incipient fraction, ln T or
// ln P) at its predicted value and solves the full bubble or dew point equations by
// Newton from the prediction. The step follows how far the prediction missed the
// solution, and halves after a failed solve. The bulk stays the bulk's phase of
// the solves, so the curve goes on through a critical point, where every ln K
// changes sign and the bubble branch becomes the dew branch.
#include "eos/procedures/PhaseEnvelope.h"

#include "eos/frame/Frame.h"
#include "eos/procedures/CriticalPoint.h"
#include "eos/procedures/TwoPhase.h"
#include "eos/solvers/Solvers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace EOS {

namespace {

// A state in the continuation's variables: ln of the incipient phase's fractions
// (the present components, compacted), then ln vB, ln vI (bulk's and incipient
// phase's volumes), ln T and ln P.
constexpr int MaxVariables = NumComponents + 4;
using Variables = std::array<double, MaxVariables>;

struct Node {
    Variables q{};
    NewtonTwoPhase State;  // in the branch's formulation: the bulk in the fields of its phase
};

// The fluid and the formulation of a trace, with the options and the work done.
struct Trace {
    Composition x{};
    std::array<int, NumComponents> index{};
    int m = 0;
    Homogenisation formulation = Homogenisation::BubblePoint;
    const TwoPhaseOptions& options;
    std::int64_t iterations = 0;
    std::vector<Variables> traced;  // the points of the branches traced before, in this trace's variables

    Trace(const Composition& bulk, Homogenisation f, const TwoPhaseOptions& o) : x(bulk), formulation(f), options(o) {
        for (int i = 0; i < NumComponents; ++i)
            if (x[i] > 0) index[m++] = i;
    }
    bool Bubble() const { return formulation == Homogenisation::BubblePoint; }
    int BulkVolume() const { return m; }
    int IncipientVolume() const { return m + 1; }
    int LnT() const { return m + 2; }
    int LnP() const { return m + 3; }
    // The variables a step may fix, and the arc length is measured in: all but the volumes.
    bool Parameter(int j) const { return j < m || j == LnT() || j == LnP(); }
    int Size() const { return m + 4; }
    double LnK(const Variables& q, int k) const { return q[k] - std::log(x[index[k]]); }
};

Variables VariablesOf(const Trace& t, const NewtonTwoPhase& s) {
    Variables q{};
    const Composition& incipient = t.Bubble() ? s.Y : s.X;
    for (int k = 0; k < t.m; ++k) q[k] = std::log(std::max(incipient[t.index[k]], 1e-300));
    q[t.BulkVolume()] = std::log(t.Bubble() ? s.VX : s.VY);
    q[t.IncipientVolume()] = std::log(t.Bubble() ? s.VY : s.VX);
    q[t.LnT()] = std::log(s.T);
    q[t.LnP()] = std::log(s.P);
    return q;
}

NewtonTwoPhase StateOf(const Trace& t, const Variables& q) {
    NewtonTwoPhase s;
    Composition incipient{};
    double sum = 0;
    for (int k = 0; k < t.m; ++k) sum += incipient[t.index[k]] = std::exp(q[k]);
    for (double& c : incipient) c /= sum;
    (t.Bubble() ? s.X : s.Y) = t.x;
    (t.Bubble() ? s.Y : s.X) = incipient;
    (t.Bubble() ? s.VX : s.VY) = std::exp(q[t.BulkVolume()]);
    (t.Bubble() ? s.VY : s.VX) = std::exp(q[t.IncipientVolume()]);
    s.T = std::exp(q[t.LnT()]);
    s.P = std::exp(q[t.LnP()]);
    return s;
}

// The distance of two states along the curve's parameters.
double Distance(const Trace& t, const Variables& a, const Variables& b) {
    double s = 0;
    for (int j = 0; j < t.Size(); ++j)
        if (t.Parameter(j)) s += (a[j] - b[j]) * (a[j] - b[j]);
    return std::sqrt(s);
}

// The bubble points are where the bulk is the denser phase.
bool BulkDenser(const Trace& t, const Variables& q) { return q[t.BulkVolume()] < q[t.IncipientVolume()]; }

EnvelopePoint PointOf(const Trace& t, const NewtonTwoPhase& s) {
    EnvelopePoint e{.T = s.T, .P = s.P, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY};
    const bool swapped = s.VX > s.VY;
    if (swapped) {
        std::swap(e.X, e.Y);
        std::swap(e.VX, e.VY);
    }
    e.Kind = t.Bubble() != swapped ? Homogenisation::BubblePoint : Homogenisation::DewPoint;
    const Composition& incipient = e.Incipient();
    e.SaltMelt = incipient[NaCl] + incipient[KCl] > t.options.SaltMeltShare;
    return e;
}

// Each phase on its own root: the denser the curve's densest, the other its lightest.
bool OnOwnRoots(const Trace& t, const NewtonTwoPhase& r) {
    const bool xDenser = r.VX < r.VY;
    const double clearance = t.options.TurnClearance;
    return OutermostFallingRoot(xDenser ? r.X : r.Y, r.T, r.P, std::min(r.VX, r.VY), true, clearance) &&
           OutermostFallingRoot(xDenser ? r.Y : r.X, r.T, r.P, std::max(r.VX, r.VY), false, clearance);
}

// A solve of the trace's equations with variable j fixed at value: T (K) or P (MPa)
// itself for ln T and ln P, so that a given one is kept to the last bit.
// Beside a critical point a solve may count the phases as met where they still differ by
// more than TwoPhaseOptions::DistinctLnK: that state stands.
std::optional<Node> Solved(Trace& t, int j, double value, const Variables& start, int maxIterations,
                           bool besideCritical = false) {
    const BoundaryParameter parameter = j == t.LnT()   ? BoundaryParameter::Temperature
                                        : j == t.LnP() ? BoundaryParameter::Pressure
                                                       : BoundaryParameter::LnIncipientFraction;
    const int component = j < t.m ? t.index[j] : -1;
    const NewtonTwoPhase r =
        BubbleDewAtParameter(t.x, t.formulation, parameter, component, value, StateOf(t, start), maxIterations,
                             t.options.LeastPressureScale, t.options.ConvergedStep);
    t.iterations += r.Iterations;
    // A fixed fraction away from the bulk's keeps the solve off the trivial solution: its
    // phases may be as close as they come next to a critical point.
    const bool merged = r.Outcome == NewtonOutcome::PhasesMerged;
    const bool converged = r.Outcome == NewtonOutcome::Solved ||
                           (merged && parameter == BoundaryParameter::LnIncipientFraction) ||
                           (merged && besideCritical);
    if (!converged || !(r.VX != r.VY)) return std::nullopt;
    const Node node{VariablesOf(t, r), r};
    if (besideCritical && parameter != BoundaryParameter::LnIncipientFraction) {
        double most = 0;
        for (int k = 0; k < t.m; ++k) most = std::max(most, std::abs(t.LnK(node.q, k)));
        if (!(most > t.options.DistinctLnK)) return std::nullopt;
    }
    if (!OnOwnRoots(t, r)) return std::nullopt;
    return node;
}

// The Lagrange polynomial through (s_i, q_i) of the last nodes, at s.
Variables Extrapolated(const Trace& t, const std::vector<Node>& nodes, const std::vector<double>& arc, double s) {
    const int n = static_cast<int>(nodes.size()), first = std::max(0, n - 3);
    Variables q{};
    for (int i = first; i < n; ++i) {
        double w = 1;
        for (int k = first; k < n; ++k)
            if (k != i) w *= (s - arc[k]) / (arc[i] - arc[k]);
        for (int j = 0; j < t.Size(); ++j) q[j] += w * nodes[i].q[j];
    }
    return q;
}

// The next step's prediction at length h and the variable it fixes: the one that
// changes most, an incipient fraction next to a critical point. A step that would
// land next to ln K = 0 of that component is lengthened to land across it as far as
// the last state lies before it: the solves there are near the trivial solution.
struct Prediction {
    Variables q{};
    int fixed = 0;
    double h = 0;
};
Prediction Predicted(const Trace& t, const std::vector<Node>& nodes, const std::vector<double>& arc, double h,
                     double direction) {
    const Variables& last = nodes.back().q;
    Prediction p{.q = last, .fixed = t.LnP(), .h = h};
    if (nodes.size() == 1) {
        p.q[t.LnP()] += direction * h;
        return p;
    }
    p.q = Extrapolated(t, nodes, arc, arc.back() + h);
    const double dT = std::abs(p.q[t.LnT()] - last[t.LnT()]);
    if (dT > t.options.LargestLnTemperatureStep) {
        p.h = h * t.options.LargestLnTemperatureStep / dT;
        p.q = Extrapolated(t, nodes, arc, arc.back() + p.h);
    }
    double nearest = 0;
    for (int k = 0; k < t.m; ++k) nearest = std::max(nearest, std::abs(t.LnK(last, k)));
    const bool nearCritical = nearest < t.options.NearCriticalLnK;
    double largest = -1;
    for (int j = 0; j < t.Size(); ++j) {
        if (!t.Parameter(j) || (nearCritical && j >= t.m)) continue;
        const double change = std::abs(p.q[j] - last[j]);
        if (change > largest) largest = change, p.fixed = j;
    }
    if (p.fixed < t.m) {
        const double before = t.LnK(last, p.fixed), after = t.LnK(p.q, p.fixed);
        const double closest = t.options.CriticalLnK;
        if (std::abs(after) < std::max(0.5 * std::abs(after - before), closest)) {
            const double across = before > 0 ? -std::max(before, closest) : std::max(-before, closest);
            p.h *= std::abs(across - before) / std::max(std::abs(after - before), 1e-300);
            p.q = Extrapolated(t, nodes, arc, arc.back() + p.h);
            p.q[p.fixed] = across + std::log(t.x[t.index[p.fixed]]);
        }
    }
    return p;
}

// Where a node lies outside the curve's bounds, the end it makes.
std::optional<EnvelopeEnd> Outside(const Trace& t, const Variables& q) {
    const double T = std::exp(q[t.LnT()]), P = std::exp(q[t.LnP()]);
    if (P > t.options.HighestPressure) return EnvelopeEnd::HighestPressure;
    if (P < t.options.LowestPressure) return EnvelopeEnd::LowestPressure;
    if (T > t.options.HighestTemperature) return EnvelopeEnd::HighestTemperature;
    if (T < LowestEnvelopeTemperature(t.x, t.options)) return EnvelopeEnd::LowestTemperature;
    return std::nullopt;
}

// Whether the chord from a to b passes by the point c: c projects inside it, closer
// to it than TwoPhaseOptions::PassByShare of its length.
bool PassesBy(const Trace& t, const Variables& a, const Variables& b, const Variables& c) {
    double along = 0, length = 0;
    for (int j = 0; j < t.Size(); ++j)
        if (t.Parameter(j)) {
            along += (c[j] - a[j]) * (b[j] - a[j]);
            length += (b[j] - a[j]) * (b[j] - a[j]);
        }
    if (!(length > 0)) return false;
    const double w = along / length;
    if (!(w >= 0 && w <= 1)) return false;
    Variables foot{};
    for (int j = 0; j < t.Size(); ++j) foot[j] = a[j] + w * (b[j] - a[j]);
    return Distance(t, foot, c) < t.options.PassByShare * std::sqrt(length);
}

// The curve on from the last of `nodes` (one start, or a start and its neighbour,
// which give the way) until it leaves the bounds, closes, or no step converges;
// from one node alone up in P for direction 1, down for -1. The nodes in order.
std::vector<Node> TracedOneWay(Trace& t, std::vector<Node> nodes, double direction, EnvelopeEnd& end) {
    const TwoPhaseOptions& o = t.options;
    const Node start = nodes.front();
    std::vector<double> arc{0};
    for (std::size_t i = 1; i < nodes.size(); ++i) arc.push_back(arc.back() + Distance(t, nodes[i].q, nodes[i - 1].q));
    double h = o.FirstStep;
    while (true) {
        if (static_cast<int>(nodes.size()) >= o.MostPoints) {
            end = EnvelopeEnd::MostPoints;
            return nodes;
        }
        Yield();
        const Prediction p = Predicted(t, nodes, arc, h, direction);
        const double value = p.fixed < t.m ? p.q[p.fixed] : std::exp(p.q[p.fixed]);
        const std::optional<Node> r = Solved(t, p.fixed, value, p.q, o.StepIterations);
        // A step from one node predicts nothing but its pressure: its miss tells nothing.
        if (!r || (nodes.size() > 1 && Distance(t, r->q, p.q) > o.LargestMiss * p.h)) {
            h *= o.Shrink;
            if (h < o.ShortestStep) {
                end = EnvelopeEnd::NoStep;
                return nodes;
            }
            continue;
        }
        const double length = Distance(t, r->q, nodes.back().q);
        arc.push_back(arc.back() + length);
        nodes.push_back(*r);
        // The quadratic predictor misses by the cube of the step: the next step aims at TargetMiss.
        const double miss = Distance(t, r->q, p.q);
        const double factor = nodes.size() == 2 ? 1 : miss > 0 ? std::cbrt(o.TargetMiss / miss) : o.Growth;
        h = std::min(p.h * std::clamp(factor, o.Shrink, o.Growth), o.LargestStep);
        if (const std::optional<EnvelopeEnd> outside = Outside(t, r->q)) {
            end = *outside;
            return nodes;
        }
        // Closed where the last step passed by the start: the loop ends at it.
        if (nodes.size() > 3 && PassesBy(t, nodes[nodes.size() - 2].q, r->q, start.q)) {
            nodes.back() = start;
            end = EnvelopeEnd::Closed;
            return nodes;
        }
        // Joined where it passed by a point of a branch traced before: from there on it is traced.
        if (std::any_of(t.traced.begin(), t.traced.end(),
                        [&](const Variables& q) { return PassesBy(t, nodes[nodes.size() - 2].q, r->q, q); })) {
            end = EnvelopeEnd::Joined;
            return nodes;
        }
    }
}

// The Lagrange polynomial through (u_i, q_i) at u.
Variables Interpolated(const Trace& t, const std::vector<std::pair<double, Variables>>& points, double u) {
    Variables q{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        double w = 1;
        for (std::size_t k = 0; k < points.size(); ++k)
            if (k != i) w *= (u - points[k].first) / (points[i].first - points[k].first);
        for (int j = 0; j < t.Size(); ++j) q[j] += w * points[i].second[j];
    }
    return q;
}

// The component whose ln K changes most from state a to state b.
int ChangingMost(const Trace& t, const Variables& a, const Variables& b) {
    int j = 0;
    for (int k = 1; k < t.m; ++k)
        if (std::abs(t.LnK(a, k) - t.LnK(b, k)) > std::abs(t.LnK(a, j) - t.LnK(b, j))) j = k;
    return j;
}

// The critical point between nodes[i - 1] and nodes[i], on either side of it: solved
// at ln K_j = 3d, 2d, d on the one side and -d, -2d, -3d on the other (j the
// component that changes most), each side's solves started on the line through the
// two states of that side nearest (the line across the critical point passes the
// trivial solution), and interpolated by the quintic to ln K_j = 0 from the six
// solved states nearest it. The solved states between the two nodes, in order,
// go to `between`.
EnvelopeCriticalPoint CriticalBetween(Trace& t, const std::vector<Node>& nodes, std::size_t i,
                                      std::vector<Node>& between) {
    const Node &a = nodes[i - 1], &b = nodes[i];
    const int j = ChangingMost(t, a.q, b.q);
    const double ka = t.LnK(a.q, j), kb = t.LnK(b.q, j);
    const double d = t.options.CriticalLnK;
    using Known = std::vector<std::pair<double, Variables>>;
    Known points;
    for (const bool first : {true, false}) {
        Known side{{first ? ka : kb, (first ? a : b).q}};
        if (first && i >= 2) side.emplace_back(t.LnK(nodes[i - 2].q, j), nodes[i - 2].q);
        if (!first && i + 1 < nodes.size()) side.emplace_back(t.LnK(nodes[i + 1].q, j), nodes[i + 1].q);
        const double sign = (first ? ka : kb) > 0 ? 1 : -1;
        for (double share : {3.0, 2.0, 1.0}) {
            const double k = sign * share * d;
            std::sort(side.begin(), side.end(),
                      [k](const auto& p, const auto& q) { return std::abs(p.first - k) < std::abs(q.first - k); });
            Variables start = side[0].second;
            if (side.size() > 1)
                for (int v = 0; v < t.Size(); ++v)
                    start[v] += (side[1].second[v] - side[0].second[v]) * (k - side[0].first) / (side[1].first - side[0].first);
            if (const std::optional<Node> r = Solved(t, j, k + std::log(t.x[t.index[j]]), start, t.options.PolishIterations)) {
                if ((k - ka) * (k - kb) < 0) between.push_back(*r);
                side.emplace_back(k, r->q);
            }
        }
        points.insert(points.end(), side.begin(), side.end());
    }
    // From a to b: descending in ln K_j where it falls from a.
    std::sort(between.begin(), between.end(), [&](const Node& p, const Node& q) {
        return (t.LnK(p.q, j) > t.LnK(q.q, j)) == (ka > kb);
    });
    std::sort(points.begin(), points.end(),
              [](const auto& p, const auto& q) { return std::abs(p.first) < std::abs(q.first); });
    points.resize(std::min<std::size_t>(points.size(), 6));
    const Variables c = Interpolated(t, points, 0);
    const EnvelopeCriticalPoint interpolated{.T = std::exp(c[t.LnT()]), .P = std::exp(c[t.LnP()]),
                                             .V = std::exp((c[t.BulkVolume()] + c[t.IncipientVolume()]) / 2)};
    // The interpolation is as good as the solves beside the point; the critical
    // conditions themselves fix it.
    const std::optional<OtherCriticalPoint> p = CriticalPointNear(t.x, interpolated.T, interpolated.V);
    const double reach = t.options.CriticalPolishReach;
    if (!p || std::abs(std::log(p->Temperature / interpolated.T)) > reach ||
        std::abs(std::log(p->Volume / interpolated.V)) > reach)
        return interpolated;
    return {.T = p->Temperature, .P = p->Pressure, .V = p->Volume};
}

// Whether the curve passes a critical point from node a to node b: the phases swap
// their densities and ln K of the component that changes most changes sign (a swap
// alone, at a composition difference kept, is a density inversion of two distinct
// phases).
bool CriticalBetweenNodes(const Trace& t, const Node& a, const Node& b) {
    const int j = ChangingMost(t, a.q, b.q);
    return BulkDenser(t, a.q) != BulkDenser(t, b.q) && (t.LnK(a.q, j) > 0) != (t.LnK(b.q, j) > 0);
}

// The nodes of a branch as its points, with each critical point passed refined and recorded.
EnvelopeBranch BranchOf(Trace& t, const std::vector<Node>& nodes, int branch,
                        std::vector<EnvelopeCriticalPoint>& critical) {
    EnvelopeBranch b;
    b.Formulation = t.formulation;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0 && CriticalBetweenNodes(t, nodes[i - 1], nodes[i])) {
            std::vector<Node> between;
            EnvelopeCriticalPoint c = CriticalBetween(t, nodes, i, between);
            c.Branch = branch;
            // The critical point lies where the kind changes: after the solves on a's side.
            c.Index = static_cast<int>(b.Points.size() + std::count_if(between.begin(), between.end(), [&](const Node& n) {
                                           return BulkDenser(t, n.q) == BulkDenser(t, nodes[i - 1].q);
                                       }));
            for (const Node& n : between) b.Points.push_back(PointOf(t, n.State));
            critical.push_back(c);
        }
        b.Points.push_back(PointOf(t, nodes[i].State));
    }
    return b;
}

// The state of a point in the solves' formulation f (the bulk in the fields of its phase).
NewtonTwoPhase FormulationState(const EnvelopePoint& e, Homogenisation f, const Composition& x) {
    const bool bubble = e.Kind == Homogenisation::BubblePoint;
    const double bulkVolume = bubble ? e.VX : e.VY, incipientVolume = bubble ? e.VY : e.VX;
    NewtonTwoPhase s{.T = e.T, .P = e.P};
    const bool f_bubble = f == Homogenisation::BubblePoint;
    (f_bubble ? s.X : s.Y) = x;
    (f_bubble ? s.Y : s.X) = e.Incipient();
    (f_bubble ? s.VX : s.VY) = bulkVolume;
    (f_bubble ? s.VY : s.VX) = incipientVolume;
    return s;
}

// A critical point in a trace's variables: the incipient phase the bulk, one volume.
Variables CriticalVariables(const Trace& t, const EnvelopeCriticalPoint& c) {
    Variables q{};
    for (int k = 0; k < t.m; ++k) q[k] = std::log(t.x[t.index[k]]);
    q[t.BulkVolume()] = q[t.IncipientVolume()] = std::log(c.V);
    q[t.LnT()] = std::log(c.T);
    q[t.LnP()] = std::log(c.P);
    return q;
}

// The state on the segment from qa to qb where variable j (ln T or ln P) is ln value:
// Newton at that value from the segment's interpolation. Next to a critical point,
// where that start lies too far for the fixed T or P (the trivial solution is near),
// first regula falsi in ln K of the component that changes most along the segment,
// each point solved at its ln K, closes in on the value. Beside a critical point
// (the segment one half of the curve from it, of the kind `kind`: whether the bulk is
// the denser phase there) a state of the other kind is no crossing: at the value,
// Newton may converge to rounding next to the trivial solution, on the wrong side.
std::optional<Node> CrossingOn(Trace& t, int j, double value, const Variables& qa, const Variables& qb,
                               const std::optional<Variables>& beyond, std::optional<bool> kind) {
    const double u = std::log(value);
    const bool besideCritical = kind.has_value();
    const auto ofItsKind = [&](const std::optional<Node>& r) { return r && (!kind || BulkDenser(t, r->q) == *kind); };
    const auto between = [&](const Variables& a, const Variables& b, double w) {
        Variables q{};
        for (int v = 0; v < t.Size(); ++v) q[v] = a[v] + w * (b[v] - a[v]);
        return q;
    };
    const int iterations = t.options.PolishIterations;
    Variables start = between(qa, qb, qb[j] == qa[j] ? 0 : (u - qa[j]) / (qb[j] - qa[j]));
    // With the next point along, where the curve goes on monotone in variable j: the
    // quadratic through the three, whose start lies closer where the curve bends.
    if (beyond && ((qb[j] - qa[j]) * ((*beyond)[j] - qb[j]) > 0)) {
        const std::array<const Variables*, 3> q{&qa, &qb, &*beyond};
        start = Variables{};
        for (int i = 0; i < 3; ++i) {
            double w = 1;
            for (int k = 0; k < 3; ++k)
                if (k != i) w *= (u - (*q[k])[j]) / ((*q[i])[j] - (*q[k])[j]);
            for (int v = 0; v < t.Size(); ++v) start[v] += w * (*q[i])[v];
        }
    }
    if (std::optional<Node> r = Solved(t, j, value, start, t.options.DirectCrossingIterations, besideCritical);
        ofItsKind(r))
        return r;
    int c = 0;
    for (int k = 1; k < t.m; ++k)
        if (std::abs(qa[k] - qb[k]) > std::abs(qa[c] - qb[c])) c = k;
    Variables a = qa, b = qb;
    double fa = qa[j] - u, fb = qb[j] - u;
    int side = 0;
    for (int n = 0; n < t.options.CrossingSteps && !(std::abs(fb) < t.options.CrossingGap); ++n) {
        const double w = fa / (fa - fb);
        const std::optional<Node> r = Solved(t, c, a[c] + w * (b[c] - a[c]), between(a, b, w), iterations);
        if (!r) return std::nullopt;
        const double f = r->q[j] - u;
        // Illinois: the end kept twice in a row counts half.
        if ((f < 0) == (fb < 0)) {
            if (side == 1) fa /= 2;
            side = 1;
        } else {
            a = b, fa = fb;
            side = -1;
        }
        b = r->q, fb = f;
    }
    std::optional<Node> r = Solved(t, j, value, b, iterations, besideCritical);
    return ofItsKind(r) ? r : std::nullopt;
}

// How far a state read off the curve's interpolation misses the equations: the
// largest |ln f_X - ln f_Y| and |P(phase) - P| / P; infinite off the model.
double EquationsGap(const Trace& t, const NewtonTwoPhase& s) {
    const PhaseEvaluator& e = StandardPhaseEvaluator();
    const std::optional<Vector5> phiX = e.Coefficients(s.X, s.T, s.P, s.VX), phiY = e.Coefficients(s.Y, s.T, s.P, s.VY);
    if (!phiX || !phiY) return std::numeric_limits<double>::infinity();
    double gap = 0;
    for (int k = 0; k < t.m; ++k) {
        const int i = t.index[k];
        gap = std::max(gap, std::abs(std::log((*phiX)[i] * s.X[i] / ((*phiY)[i] * s.Y[i]))));
    }
    const double scale = std::max(s.P, t.options.LeastPressureScale);
    gap = std::max({gap, std::abs(e.Pressure(s.X, s.T, s.VX) - s.P) / scale,
                    std::abs(e.Pressure(s.Y, s.T, s.VY) - s.P) / scale});
    return std::isnan(gap) ? std::numeric_limits<double>::infinity() : gap;
}

// A state read off the curve, with how far it misses the equations.
struct Reading {
    Node node;
    double gap = 0;
};

// The state on the curve through `nodes` (ln K_c, variables) where variable j (ln T
// or ln P) is ln value, of the kind asked and on its phases' own roots: bisected in
// ln K_c between the critical point (ln K_c = 0) and `end`, as far as the nodes reach.
std::optional<Reading> ReadOff(const Trace& t, const std::vector<std::pair<double, Variables>>& nodes, int j,
                               double value, double end, bool kind) {
    const double u = std::log(value);
    double reach = 0;
    for (const auto& node : nodes) reach = std::max(reach, std::abs(node.first));
    double near = 0, far = std::clamp(end, -reach, reach);
    const double fNear = Interpolated(t, nodes, 0)[j] - u;
    if ((Interpolated(t, nodes, far)[j] - u) * fNear > 0) return std::nullopt;
    for (int i = 0; i < t.options.CriticalReadBisections; ++i) {
        const double middle = (near + far) / 2;
        ((Interpolated(t, nodes, middle)[j] - u) * fNear > 0 ? near : far) = middle;
    }
    Variables q = Interpolated(t, nodes, (near + far) / 2);
    q[j] = u;
    NewtonTwoPhase s = StateOf(t, q);
    (j == t.LnT() ? s.T : s.P) = value;
    s.Outcome = NewtonOutcome::Solved;
    if (BulkDenser(t, q) != kind || !OnOwnRoots(t, s)) return std::nullopt;
    return Reading{Node{VariablesOf(t, s), s}, EquationsGap(t, s)};
}

// The crossing of T or P (variable j, ln T or ln P) = value between a critical point
// and the branch's nearest solve on one side of it (`before` it along the branch, or
// after it). There the equations at a given T or P hold to rounding over a spread of
// states (their residual grows with the cube of the distance along the curve), and
// Newton at the value stops anywhere in it. The crossing is read off the curve
// instead: the polynomial in ln K_c (c the component that changes most across the
// point) through the critical point and the three solves on each side of it, first
// the branch's own, then solves spaced TwoPhaseOptions::CriticalLnK halved, until the
// state read holds the equations. Where the curve folds next to the point (the two
// sides' solves lie on no one polynomial), through the point and one side's finest
// solves alone, this side's first. Failing those, the reading nearest the equations,
// where close enough to lie on the curve, is polished by Newton at the value.
std::optional<Node> CrossingNextToCritical(Trace& t, const EnvelopeBranch& b, const EnvelopeCriticalPoint& critical,
                                           int j, double value, bool before) {
    const int n = static_cast<int>(b.Points.size());
    if (critical.Index < 1 || critical.Index >= n) return std::nullopt;
    const auto at = [&](int i) { return VariablesOf(t, FormulationState(b.Points[i], b.Formulation, t.x)); };
    const Variables qa = at(critical.Index - 1), qb = at(critical.Index), qc = CriticalVariables(t, critical);
    const int c = ChangingMost(t, qa, qb);
    const bool kind = BulkDenser(t, before ? qa : qb);
    const double end = t.LnK(before ? qa : qb, c);
    using Nodes = std::vector<std::pair<double, Variables>>;
    std::optional<Reading> nearest;
    const auto holding = [&](const Nodes& nodes) -> std::optional<Node> {
        std::optional<Reading> r = ReadOff(t, nodes, j, value, end, kind);
        if (r && r->gap <= t.options.InterpolatedGap) return r->node;
        if (r && (!nearest || r->gap < nearest->gap)) nearest = r;
        return std::nullopt;
    };
    Nodes nodes{{0.0, qc}};
    for (int i = std::max(0, critical.Index - 3); i < std::min(n, critical.Index + 3); ++i) {
        const Variables q = at(i);
        nodes.emplace_back(t.LnK(q, c), q);
    }
    double spacing = t.options.CriticalLnK;
    for (int level = 0; level <= t.options.CriticalReadHalvings; ++level, spacing /= 2) {
        if (level > 0) {
            Nodes finer{{0.0, qc}};
            for (const double share : {-3.0, -2.0, -1.0, 1.0, 2.0, 3.0}) {
                const double k = share * spacing;
                if (const std::optional<Node> r = Solved(t, c, k + std::log(t.x[t.index[c]]),
                                                         Interpolated(t, nodes, k), t.options.PolishIterations))
                    finer.emplace_back(k, r->q);
            }
            nodes = finer;
        }
        if (std::optional<Node> r = holding(nodes)) return r;
    }
    for (const bool thisSide : {true, false}) {
        Nodes side{{0.0, qc}};
        for (const auto& node : nodes)
            if (node.first != 0 && (node.first * end > 0) == thisSide) side.push_back(node);
        if (side.size() < 3) continue;
        if (std::optional<Node> r = holding(side)) return r;
    }
    if (!nearest || !(nearest->gap <= t.options.PolishedReadGap)) return std::nullopt;
    const std::optional<Node> r = Solved(t, j, value, nearest->node.q, t.options.DirectCrossingIterations, true);
    if (r && BulkDenser(t, r->q) == kind && EquationsGap(t, r->State) <= t.options.InterpolatedGap) return r;
    return std::nullopt;
}

// The crossings of every branch with ln T (temperature) or ln P = value, each solved
// on its segment.
std::vector<EnvelopePoint> Crossings(const PhaseEnvelope& envelope, bool temperature, double value,
                                     const TwoPhaseOptions& options) {
    std::vector<EnvelopePoint> found;
    if (!(value > 0) || !std::isfinite(value)) return found;
    const double u = std::log(value);
    for (std::size_t n = 0; n < envelope.Branches.size(); ++n) {
        const EnvelopeBranch& b = envelope.Branches[n];
        Trace t(envelope.Bulk, b.Formulation, options);
        const int j = temperature ? t.LnT() : t.LnP();
        for (std::size_t i = 1; i < b.Points.size(); ++i) {
            const Variables qa = VariablesOf(t, FormulationState(b.Points[i - 1], b.Formulation, t.x));
            const Variables qb = VariablesOf(t, FormulationState(b.Points[i], b.Formulation, t.x));
            // A segment across a critical point is two halves, each crossed on its own:
            // next to the point a line of T or P may cross both, the bubble and the dew side.
            const auto critical = std::find_if(envelope.CriticalPoints.begin(), envelope.CriticalPoints.end(),
                                               [&](const EnvelopeCriticalPoint& c) {
                                                   return c.Branch == static_cast<int>(n) && c.Index == static_cast<int>(i);
                                               });
            const bool besideCritical = critical != envelope.CriticalPoints.end();
            std::vector<std::pair<Variables, Variables>> pieces{{qa, qb}};
            if (besideCritical) {
                const Variables qc = CriticalVariables(t, *critical);
                pieces = {{qa, qc}, {qc, qb}};
            }
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                const auto& [from, to] = pieces[k];
                // Each crossing once: a piece holds its end but not its start, the first one both.
                const bool crosses =
                    (from[j] - u) * (to[j] - u) < 0 || to[j] == u || (i == 1 && k == 0 && from[j] == u);
                if (!crosses) continue;
                std::optional<Variables> beyond;
                if (!besideCritical && i + 1 < b.Points.size())
                    beyond = VariablesOf(t, FormulationState(b.Points[i + 1], b.Formulation, t.x));
                const std::int64_t before = t.iterations;
                std::optional<bool> kind;
                if (besideCritical) kind = BulkDenser(t, k == 0 ? qa : qb);
                std::optional<Node> r;
                if (besideCritical) r = CrossingNextToCritical(t, b, *critical, j, value, k == 0);
                if (!r) r = CrossingOn(t, j, value, from, to, beyond, kind);
                if (r) {
                    found.push_back(PointOf(t, r->State));
                    found.back().Iterations = t.iterations - before;
                }
            }
        }
    }
    std::sort(found.begin(), found.end(), [temperature](const EnvelopePoint& a, const EnvelopePoint& b) {
        return temperature ? a.P < b.P : a.T < b.T;
    });
    return found;
}

// The state at the start temperature T0 in the trace's formulation: Newton from the
// first approach with the bulk on its stable root there (the approach's volume knows
// nothing of a salty bulk's roots below the model's range), else from the
// substitution's state (its own iteration).
std::optional<Node> StartAt(Trace& t, double T0) {
    const BubbleDewStart first = BubbleDewFirstApproach(t.x, t.formulation, GivenCondition::Temperature, T0);
    if (first.P > 0 && first.VX > 0 && first.VY > 0) {
        NewtonTwoPhase s{.T = T0, .P = first.P, .X = first.X, .Y = first.Y, .VX = first.VX, .VY = first.VY};
        if (const double V = StableVolume(t.x, T0, first.P).Root; V > 0) (t.Bubble() ? s.VX : s.VY) = V;
        if (std::optional<Node> r = Solved(t, t.LnT(), T0, VariablesOf(t, s), t.options.PolishIterations))
            return r;
    }
    BubbleDewInput input = BubbleDewInputFrom(t.x, t.formulation, GivenCondition::Temperature, T0);
    input.MaxIterations = t.options.StartIterations;
    const BubbleDewResult run = BubbleDewIteration(input);
    t.iterations += run.Iteration;
    if (!run.Success() || !(run.P > 0 && run.VX > 0 && run.VY > 0)) return std::nullopt;
    const NewtonTwoPhase s{.T = T0, .P = run.P, .X = run.X, .Y = run.Y, .VX = run.VX, .VY = run.VY};
    return Solved(t, t.LnT(), T0, VariablesOf(t, s), t.options.PolishIterations);
}

// A start on a branch that no start of the first approach leads to: the tangent-plane
// test of the bulk at (T, P) from a trial phase (the bulk with the components
// `enriched` enriched by TrialEnrichment: a brine, or a water-rich liquid), by
// substitution toward a stationary point of the bulk's tangent plane,
// w_i = x_i phi_i(x) / phi_i(W), W = w / sum w; where the trial lies below the plane,
// the boundary at T solved by Newton from the bulk beside the deepest trial. None
// where the bulk is stable as far as the trial tells, or the solve fails.
std::optional<Node> StartBesideATrial(Trace& t, double T, double P, std::initializer_list<int> enriched) {
    const TwoPhaseOptions& o = t.options;
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    const double V = StableVolume(t.x, T, P).Root;
    const std::optional<Vector5> phiBulk = V > 0 ? evaluator.Coefficients(t.x, T, P, V) : std::nullopt;
    if (!phiBulk) return std::nullopt;
    Composition W = t.x;
    for (const int i : enriched) W[i] *= o.TrialEnrichment;
    W = Normalised(W);
    double volume = StableVolume(W, T, P).Root, lowest = 0, deepestVolume = 0;
    Composition deepest{};
    for (int k = 0; k < o.StartIterations && volume > 0; ++k) {
        const std::optional<Vector5> phi = evaluator.Coefficients(W, T, P, volume);
        if (!phi) break;
        Composition w{};
        for (int i = 0; i < NumComponents; ++i)
            if (t.x[i] > 0) w[i] = t.x[i] * (*phiBulk)[i] / (*phi)[i];
        const double distance = TangentPlaneDistance(t.x, *phiBulk, W, *phi);
        double change = 0;
        if (distance < lowest) lowest = distance, deepest = W, deepestVolume = volume;
        w = Normalised(w);
        for (int i = 0; i < NumComponents; ++i)
            if (t.x[i] > 0) change = std::max(change, std::abs(std::log(w[i] / W[i])));
        W = w;
        if (change < o.SettledTrial) break;
        const CoexistingPhase at = EvaluatePhase(volume < V ? 0 : 1, W, T, P, volume, evaluator);
        volume = at.Found ? at.Volume : 0;
    }
    if (!(lowest < -o.BelowThePlane)) return std::nullopt;
    NewtonTwoPhase start{.T = T, .P = P};
    (t.Bubble() ? start.X : start.Y) = t.x;
    (t.Bubble() ? start.Y : start.X) = deepest;
    (t.Bubble() ? start.VX : start.VY) = V;
    (t.Bubble() ? start.VY : start.VX) = deepestVolume;
    return Solved(t, t.LnT(), T, VariablesOf(t, start), o.PolishIterations);
}

// Whether a branch traced already holds the start: it lies on a segment that crosses
// its temperature, closer to the segment's interpolation there than the segment is
// long (the curve bends away from its chord by less; another branch lies farther).
bool OnTraced(const PhaseEnvelope& envelope, const Trace& t, const Node& start) {
    const double u = start.q[t.LnT()];
    for (const EnvelopeBranch& b : envelope.Branches)
        for (std::size_t i = 1; i < b.Points.size(); ++i) {
            const Variables qa = VariablesOf(t, FormulationState(b.Points[i - 1], t.formulation, t.x));
            const Variables qb = VariablesOf(t, FormulationState(b.Points[i], t.formulation, t.x));
            if (!((qa[t.LnT()] - u) * (qb[t.LnT()] - u) <= 0) || qa[t.LnT()] == qb[t.LnT()]) continue;
            const double w = (u - qa[t.LnT()]) / (qb[t.LnT()] - qa[t.LnT()]);
            Variables q{};
            for (int v = 0; v < t.Size(); ++v) q[v] = qa[v] + w * (qb[v] - qa[v]);
            if (Distance(t, q, start.q) < Distance(t, qa, qb)) return true;
        }
    return false;
}

// The branch through the first nodes `way` (one, or two in order along it), traced
// on beyond the last and back beyond the first (once where it closes); from one
// node up in P first, then down.
EnvelopeBranch BranchAlong(Trace& t, const std::vector<Node>& way, int branch,
                           std::vector<EnvelopeCriticalPoint>& critical) {
    EnvelopeEnd on = EnvelopeEnd::NoStep, back = EnvelopeEnd::Closed;
    std::vector<Node> nodes = TracedOneWay(t, way, 1, on);
    if (on != EnvelopeEnd::Closed) {
        std::vector<Node> before = TracedOneWay(t, {way.rbegin(), way.rend()}, -1, back);
        std::reverse(before.begin(), before.end());
        // Both hold the first nodes: once.
        before.insert(before.end(), nodes.begin() + static_cast<std::ptrdiff_t>(way.size()), nodes.end());
        nodes = std::move(before);
    }
    EnvelopeBranch b = BranchOf(t, nodes, branch, critical);
    b.FrontEnd = back;
    b.BackEnd = on;
    return b;
}

// The branch through the start node, its neighbour a little up in T giving the first
// steps their way (without one they step in P alone), upward first.
EnvelopeBranch BranchFrom(Trace& t, const Node& start, int branch, std::vector<EnvelopeCriticalPoint>& critical) {
    const double T1 = std::exp(start.q[t.LnT()] + t.options.TangentStep);
    const std::optional<Node> neighbour = Solved(t, t.LnT(), T1, start.q, t.options.StepIterations);
    if (!neighbour) return BranchAlong(t, {start}, branch, critical);
    const bool rising = neighbour->q[t.LnP()] > start.q[t.LnP()];
    return BranchAlong(t, rising ? std::vector<Node>{start, *neighbour} : std::vector<Node>{*neighbour, start}, branch,
                       critical);
}

// The first two nodes on one side of the fluid's critical point c: the incipient
// phase moved from the bulk along the critical direction (Heidemann and Khalil's
// dn_i = sqrt(x_i) u_i at fixed T and total volume, u the stability matrix's null
// vector; `sign` the side), as far as makes ln K of the component it moves most
// CriticalStartLnK, then half as far again; each solved with that fraction fixed.
// None where a solve fails.
std::vector<Node> CriticalSide(Trace& t, const OtherCriticalPoint& c, const Vector5& u, double sign) {
    Vector5 dn{};
    double total = 0;
    for (int i = 0; i < NumComponents; ++i) total += dn[i] = t.x[i] > 0 ? std::sqrt(t.x[i]) * u[i] : 0;
    int j = 0;
    for (int k = 1; k < t.m; ++k)
        if (std::abs(dn[t.index[k]] / t.x[t.index[k]] - total) > std::abs(dn[t.index[j]] / t.x[t.index[j]] - total)) j = k;
    const double rate = dn[t.index[j]] / t.x[t.index[j]] - total;
    if (!(std::abs(rate) > 0)) return {};
    std::vector<Node> nodes;
    for (const double share : {1.0, 1.5}) {
        const double s = sign * share * t.options.CriticalStartLnK / std::abs(rate);
        NewtonTwoPhase start{.T = c.Temperature, .P = c.Pressure};
        Composition n{};
        double sum = 0;
        for (int i = 0; i < NumComponents; ++i) sum += n[i] = t.x[i] > 0 ? std::max(t.x[i] + s * dn[i], 1e-300) : 0;
        for (double& v : n) v /= sum;
        (t.Bubble() ? start.X : start.Y) = t.x;
        (t.Bubble() ? start.Y : start.X) = n;
        (t.Bubble() ? start.VX : start.VY) = c.Volume;
        (t.Bubble() ? start.VY : start.VX) = c.Volume / sum;
        const Variables q = nodes.empty() ? VariablesOf(t, start) : nodes.back().q;
        const std::optional<Node> r = Solved(t, j, std::log(n[t.index[j]]), q, t.options.PolishIterations);
        if (!r) return {};
        nodes.push_back(*r);
    }
    return nodes;
}

// The branch through the fluid's critical point c, traced from the first side that
// solves outward and back through c; none where neither solves or the side's start
// lies on a branch traced.
std::optional<EnvelopeBranch> BranchThrough(Trace& t, const OtherCriticalPoint& c, const PhaseEnvelope& envelope,
                                            std::vector<EnvelopeCriticalPoint>& critical) {
    const std::optional<CriticalConditions> conditions = CriticalConditionsAt(t.x, c.Temperature, c.Volume, {}, false);
    if (!conditions) return std::nullopt;
    for (const double sign : {1.0, -1.0}) {
        const std::vector<Node> side = CriticalSide(t, c, conditions->Direction, sign);
        if (side.empty()) continue;
        if (OnTraced(envelope, t, side[0])) return std::nullopt;
        return BranchAlong(t, side, static_cast<int>(envelope.Branches.size()), critical);
    }
    return std::nullopt;
}

// The vertex of the parabola through three points (u_i, f_i), or none where it opens upward.
std::optional<double> Vertex(double u0, double f0, double u1, double f1, double u2, double f2) {
    const double d = (u0 - u1) * (u0 - u2) * (u1 - u2);
    if (!(d != 0)) return std::nullopt;
    const double A = (u2 * (f1 - f0) + u1 * (f0 - f2) + u0 * (f2 - f1)) / d;
    const double B = (u2 * u2 * (f0 - f1) + u1 * u1 * (f2 - f0) + u0 * u0 * (f1 - f2)) / d;
    if (!(A < 0)) return std::nullopt;
    return -B / (2 * A);
}

// The state of highest pressure (or temperature) inside a branch: at the vertex of the
// parabola through the highest point and its neighbours, in T (in ln P), solved there,
// where T (P) is the curve's good parameter. None where the highest lies at an end.
std::optional<EnvelopePoint> Extreme(const PhaseEnvelope& envelope, bool pressure, const TwoPhaseOptions& options) {
    const auto height = [pressure](const EnvelopePoint& e) { return pressure ? e.P : e.T; };
    const auto across = [pressure](const EnvelopePoint& e) { return pressure ? e.T : std::log(e.P); };
    const EnvelopeBranch* branch = nullptr;
    std::size_t at = 0;
    for (const EnvelopeBranch& b : envelope.Branches)
        for (std::size_t i = 0; i < b.Points.size(); ++i)
            if (!branch || height(b.Points[i]) > height(branch->Points[at])) branch = &b, at = i;
    if (!branch || at == 0 || at + 1 == branch->Points.size()) return std::nullopt;
    const EnvelopePoint &a = branch->Points[at - 1], &m = branch->Points[at], &c = branch->Points[at + 1];
    EnvelopePoint best = m;
    if (const std::optional<double> u =
            Vertex(across(a), height(a), across(m), height(m), across(c), height(c))) {
        for (const EnvelopePoint& e : Crossings(envelope, pressure, pressure ? *u : std::exp(*u), options))
            if (height(e) > height(best)) best = e;
    }
    return best;
}

// The temperatures of the first approach's starts.
std::vector<double> StartTemperatures(const TwoPhaseOptions& options) {
    std::vector<double> temperatures;
    for (int k = 0; k < options.StartTemperatures; ++k)
        temperatures.push_back(options.LowestStartTemperature + k * options.StartTemperatureStep);
    return temperatures;
}

// The points of the envelope's branches in a trace's variables.
std::vector<Variables> TracedVariables(const PhaseEnvelope& envelope, const Trace& t) {
    std::vector<Variables> traced;
    for (const EnvelopeBranch& b : envelope.Branches)
        for (const EnvelopePoint& p : b.Points) traced.push_back(VariablesOf(t, FormulationState(p, t.formulation, t.x)));
    return traced;
}

// The branch through a start, where there is one inside the bounds that no branch
// traced holds.
void TraceFrom(PhaseEnvelope& envelope, Trace& t, const std::optional<Node>& start) {
    if (start && !Outside(t, start->q) && !OnTraced(envelope, t, *start)) {
        t.traced = TracedVariables(envelope, t);
        const int index = static_cast<int>(envelope.Branches.size());
        envelope.Branches.push_back(BranchFrom(t, *start, index, envelope.CriticalPoints));
    }
    envelope.Iterations += t.iterations;
}

// The branches from the starts beside the trial phase with the components `enriched`
// at the temperatures and pressures given.
template <class Temperatures, class Pressures>
void TraceFromTrials(PhaseEnvelope& envelope, const TwoPhaseOptions& options, const Temperatures& temperatures,
                     const Pressures& pressures, std::initializer_list<int> enriched) {
    for (const double T : temperatures)
        for (const double P : pressures) {
            Trace t(envelope.Bulk, Homogenisation::DewPoint, options);
            TraceFrom(envelope, t, StartBesideATrial(t, T, P, enriched));
        }
}

// The branches through the critical points the critical-point procedure reports (its
// water branch's and the further ones) that no branch traced passes.
void TraceThroughCriticalPoints(PhaseEnvelope& envelope, const TwoPhaseOptions& options) {
    const CriticalPointResult c = CriticalPointOfMixture(envelope.Bulk, VolumeBracketing::Automatic, 1, 2, 1);
    std::vector<OtherCriticalPoint> points = c.Others;
    if (c.Outcome == CriticalOutcome::Found) points.push_back({c.Volume, c.Temperature, c.Pressure});
    const auto passed = [&](const OtherCriticalPoint& p) {
        return std::any_of(envelope.CriticalPoints.begin(), envelope.CriticalPoints.end(), [&](const auto& k) {
            return std::abs(k.T - p.Temperature) < options.SameCriticalPoint * p.Temperature &&
                   std::abs(k.P - p.Pressure) < options.SameCriticalPoint * p.Pressure;
        });
    };
    for (const OtherCriticalPoint& p : points) {
        Trace t(envelope.Bulk, Homogenisation::BubblePoint, options);
        if (!(p.Pressure > 0) || passed(p) || Outside(t, VariablesOf(t, {.T = p.Temperature, .P = p.Pressure})))
            continue;
        t.traced = TracedVariables(envelope, t);
        if (std::optional<EnvelopeBranch> b = BranchThrough(t, p, envelope, envelope.CriticalPoints))
            envelope.Branches.push_back(std::move(*b));
        envelope.Iterations += t.iterations;
    }
}

}  // namespace

PhaseEnvelope TracePhaseEnvelope(const Composition& bulk, const TwoPhaseOptions& options) {
    PhaseEnvelope envelope;
    if (!ValidBulk(bulk)) return envelope;
    envelope.Bulk = NormalisedOver(bulk, bulk);
    if (PureFluid(bulk)) return envelope;
    const std::vector<double> temperatures = StartTemperatures(options);
    for (const double T0 : temperatures)
        for (const Homogenisation f : {Homogenisation::DewPoint, Homogenisation::BubblePoint}) {
            Trace t(envelope.Bulk, f, options);
            TraceFrom(envelope, t, StartAt(t, T0));
        }
    // The branches that no start above reached: where none was reached at all, of
    // water-rich liquids at the start temperatures; of brines at hundreds of MPa; and
    // through the fluid's critical points.
    if (envelope.Branches.empty()) TraceFromTrials(envelope, options, temperatures, options.WaterStartPressures, {H2O});
    if (envelope.Bulk[NaCl] + envelope.Bulk[KCl] > 0)
        TraceFromTrials(envelope, options, options.BrineStartTemperatures, options.BrineStartPressures, {NaCl, KCl});
    TraceThroughCriticalPoints(envelope, options);
    envelope.Cricondenbar = Extreme(envelope, true, options);
    envelope.Cricondentherm = Extreme(envelope, false, options);
    return envelope;
}

std::vector<EnvelopePoint> EnvelopeStatesAtT(const PhaseEnvelope& envelope, double T, const TwoPhaseOptions& options) {
    return Crossings(envelope, true, T, options);
}

std::vector<EnvelopePoint> EnvelopeStatesAtP(const PhaseEnvelope& envelope, double P, const TwoPhaseOptions& options) {
    return Crossings(envelope, false, P, options);
}

double LowestEnvelopeTemperature(const Composition& x, const TwoPhaseOptions& options) {
    return x[NaCl] + x[KCl] == 0 ? options.LowestSaltFreeTemperature : options.LowestSaltyTemperature;
}

bool PureFluid(const Composition& x) {
    return std::count_if(x.begin(), x.end(), [](double c) { return c > 0; }) == 1;
}

NewtonTwoPhase PureFluidSaturation(const Composition& x, GivenCondition given, double value,
                                   const TwoPhaseOptions& options) {
    const BubbleDewStart first = BubbleDewFirstApproach(x, Homogenisation::BubblePoint, given, value);
    const NewtonTwoPhase start{.T = first.T, .P = first.P, .X = first.X, .Y = first.Y, .VX = first.VX, .VY = first.VY};
    return BubbleDewNewton(x, Homogenisation::BubblePoint, given, value, start, options.PolishIterations);
}

}  // namespace EOS
