#include "tools/DiagramCurves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Diagram {

namespace {

using EOS::BubbleDewInput;
using EOS::BubbleDewResult;
using EOS::Composition;
using EOS::GivenCondition;
using EOS::Homogenisation;

// Halvings of the step toward a point that its neighbour's solution does not reach, and the
// grid points a solution may lie ahead to serve as the start.
constexpr int Refinements = 2;
constexpr std::size_t Reach = 2;
// How far (in ln of the fractions) an incipient phase of the other kind may lie from a fluid to
// serve as its start.
constexpr double SeedDistance = 0.3;

// The iteration at the fluid x started from a solution r nearby, at r's own condition.
BubbleDewResult FromSolution(const Composition& x, Homogenisation mode, GivenCondition given, const BubbleDewResult& r) {
    return EOS::BubbleDewNear(x, mode, given, given == GivenCondition::Temperature ? r.T : r.P, r);
}

BubbleDewResult FromFirstApproach(const Composition& x, Homogenisation mode, GivenCondition given, double value) {
    return EOS::BubbleDewIteration(EOS::BubbleDewInputFrom(x, mode, given, value));
}

// The largest |ln a_i - ln b_i| over the components of b.
double Distance(const Composition& a, const Composition& b) {
    double d = 0;
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (b[i] > 0) d = std::max(d, a[i] > 0 ? std::abs(std::log(a[i] / b[i])) : std::numeric_limits<double>::infinity());
    return d;
}

struct Tracer {
    const Family& family;
    Homogenisation mode;
    const Condition& condition;

    bool Accepted(const BubbleDewResult& r) const { return r.Sound() && condition.accept(r); }

    // From the solution at `from` to the fluid at s, in halved steps where needed.
    std::optional<BubbleDewResult> Approach(const BoundaryPoint& from, double s, int refinements) const {
        return EOS::ApproachInHalvedSteps(
            from.result, from.s, s, refinements,
            [&](const BubbleDewResult& near, double to) { return FromSolution(family(to), mode, condition.given, near); },
            [&](const BubbleDewResult& r) { return Accepted(r); });
    }
};

}  // namespace

Boundary TwoPhaseBoundary(const Family& family, const std::vector<double>& grid, Homogenisation mode,
                          const Condition& condition, const Boundary& others, Boundary points) {
    const Tracer tracer{family, mode, condition};
    const bool fresh = points.empty();  // else the first approach was tried already
    points.resize(grid.size());
    static int pieces = 0;
    // The point at k from the nearest solution of the other kind, from its neighbour's solution,
    // or from the first approach; on the way back only from the neighbour, the rest having been
    // tried on the way forward.
    const auto solve = [&](std::size_t k, const std::optional<BoundaryPoint>& last, bool back) -> std::optional<BoundaryPoint> {
        const double s = grid[k];
        const Composition x = family(s);
        if (back) {
            if (!last) return std::nullopt;
            const std::optional<BubbleDewResult> r = tracer.Approach(*last, s, Refinements);
            return r ? std::optional<BoundaryPoint>(BoundaryPoint{s, *r, last->piece}) : std::nullopt;
        }
        const BoundaryPoint* seed = nullptr;
        double nearest = SeedDistance;
        for (const std::optional<BoundaryPoint>& o : others) {
            if (!o) continue;
            const Composition& incipient = mode == Homogenisation::BubblePoint ? o->result.X : o->result.Y;
            if (const double d = Distance(incipient, x); d < nearest) {
                nearest = d;
                seed = &*o;
            }
        }
        if (seed)
            if (const BubbleDewResult r = FromSolution(x, mode, condition.given, seed->result); tracer.Accepted(r))
                return BoundaryPoint{s, r, seed->piece};
        if (last)
            if (const std::optional<BubbleDewResult> r = tracer.Approach(*last, s, Refinements))
                return BoundaryPoint{s, *r, last->piece};
        if (fresh)
            if (const BubbleDewResult r = FromFirstApproach(x, mode, condition.given, condition.value); tracer.Accepted(r))
                return BoundaryPoint{s, r, ++pieces};
        return std::nullopt;
    };
    // Forward along the grid, then back where points are still missing; a solution serves as
    // the start of the next Reach grid points only, beyond which the boundary has ended.
    std::optional<BoundaryPoint> last;
    std::size_t missed = 0;
    const auto walk = [&](std::size_t k, bool back) {
        if (!points[k]) points[k] = solve(k, missed < Reach ? last : std::nullopt, back);
        if (points[k]) {
            last = points[k];
            missed = 0;
        } else {
            ++missed;
        }
    };
    for (std::size_t k = 0; k < grid.size(); ++k) walk(k, false);
    last.reset();
    for (std::size_t k = grid.size(); k-- > 0;) walk(k, true);
    return points;
}

Boundaries TwoPhaseBoundaries(const Family& family, const std::vector<double>& liquidGrid,
                              const std::vector<double>& vapourGrid, const Condition& condition,
                              const std::function<double(const Composition&)>& binary, const Boundary& knownBubbles) {
    const auto complete = [](const Boundary& points) {
        return std::all_of(points.begin(), points.end(), [](const std::optional<BoundaryPoint>& p) { return p.has_value(); });
    };
    Boundaries b;
    b.bubble = TwoPhaseBoundary(family, liquidGrid, Homogenisation::BubblePoint, condition, {}, knownBubbles);
    if (!binary || !complete(b.bubble)) {
        b.dew = TwoPhaseBoundary(family, vapourGrid, Homogenisation::DewPoint, condition, b.bubble);
        if (!complete(b.bubble))
            b.bubble = TwoPhaseBoundary(family, liquidGrid, Homogenisation::BubblePoint, condition, b.dew, b.bubble);
    }
    if (binary) {
        std::vector<double> vapours;
        for (const std::optional<BoundaryPoint>& p : b.bubble)
            if (p) vapours.push_back(binary(p->result.Y));
        b.dew = TwoPhaseBoundary(family, vapours, Homogenisation::DewPoint, condition, b.bubble);
    } else if (!complete(b.dew)) {
        b.dew = TwoPhaseBoundary(family, vapourGrid, Homogenisation::DewPoint, condition, b.bubble, b.dew);
    }
    return b;
}

Boundary BubbleCurve(const Composition& x, const std::vector<double>& temperatures,
                     const std::optional<BubbleDewResult>& first) {
    Boundary points;
    std::optional<BubbleDewResult> last = first;
    for (const double T : temperatures) {
        BubbleDewResult r;
        if (last) {
            r = EOS::BubbleDewNear(x, Homogenisation::BubblePoint, GivenCondition::Temperature, T, *last);
        } else {
            r = FromFirstApproach(x, Homogenisation::BubblePoint, GivenCondition::Temperature, T);
        }
        points.push_back(r.Sound() ? std::optional<BoundaryPoint>(BoundaryPoint{T, r}) : std::nullopt);
        if (points.back()) last = r;
    }
    return points;
}

std::optional<BoundaryPoint> HomogenisationPoint(const Composition& x, const Boundary& bubbles,
                                            const std::function<double(double T)>& isochore) {
    const auto excess = [&](const BubbleDewResult& r) { return isochore(r.T) - r.P; };
    for (std::size_t k = 0; k + 1 < bubbles.size(); ++k) {
        if (!bubbles[k] || !bubbles[k + 1]) continue;
        BoundaryPoint a = *bubbles[k], b = *bubbles[k + 1];
        double fa = excess(a.result), fb = excess(b.result);
        if (fa * fb > 0) continue;
        for (int i = 0; i < 40 && fb != 0 && std::abs(b.s - a.s) > 1e-9; ++i) {
            const BubbleDewResult r = EOS::BubbleDewNear(x, Homogenisation::BubblePoint, GivenCondition::Temperature,
                                                         b.s - fb * (b.s - a.s) / (fb - fa), b.result);
            if (!r.Sound()) return std::nullopt;
            a = b, fa = fb;
            b = {r.T, r, b.piece};
            fb = excess(r);
        }
        return b;
    }
    return std::nullopt;
}

std::optional<SplitPoint> SplitNear(const Composition& x, double V, double T, const EOS::LiquidVapourResult& near) {
    const EOS::LiquidVapourResult r = EOS::LiquidVapourNear(x, T, V, near);
    return r.Sound() ? std::optional<SplitPoint>(SplitPoint{T, r}) : std::nullopt;
}

SplitCurve LiquidVapourSplits(const Composition& x, double V, const std::vector<double>& temperatures,
                              const BubbleDewResult& start) {
    SplitCurve points;
    std::optional<SplitPoint> last;
    for (const double T : temperatures) {
        if (last) {
            points.push_back(SplitNear(x, V, T, last->result));
        } else {
            // Just below the homogenisation the vapour takes a small share of the volume.
            EOS::LiquidVapourResult near;
            near.P = start.P;
            near.VolumeFraction = 1e-3;
            near.X = start.X;
            near.Y = start.Y;
            near.VX = start.VX;
            near.VY = start.VY;
            points.push_back(SplitNear(x, V, T, near));
        }
        if (points.back()) last = points.back();
    }
    return points;
}

std::vector<std::optional<EOS::CriticalPointResult>> CriticalCurve(const Family& family, const std::vector<double>& grid) {
    std::vector<std::optional<EOS::CriticalPointResult>> points(grid.size());
    double volume = 0;  // of the last critical point found
    for (std::size_t k = 0; k < grid.size(); ++k) {
        const Composition x = family(grid[k]);
        EOS::CriticalPointResult c;
        if (volume > 0) c = EOS::CriticalPointOfMixture(x, EOS::VolumeBracketing::Manual, volume, 0.99 * volume, 1);
        if (c.Outcome != EOS::CriticalOutcome::Found)
            c = EOS::CriticalPointOfMixture(x, EOS::VolumeBracketing::Automatic, 0, 0, 1);
        if (c.Outcome != EOS::CriticalOutcome::Found) continue;
        points[k] = c;
        volume = c.Volume;
    }
    return points;
}

std::optional<FamilyCriticalPoint> CriticalPointAtTemperature(const Family& family, const std::vector<double>& grid,
                                                              double T) {
    const std::vector<std::optional<EOS::CriticalPointResult>> curve = CriticalCurve(family, grid);
    for (std::size_t k = 0; k + 1 < grid.size(); ++k) {
        if (!curve[k] || !curve[k + 1]) continue;
        FamilyCriticalPoint a{grid[k], *curve[k]}, b{grid[k + 1], *curve[k + 1]};
        if ((a.point.Temperature - T) * (b.point.Temperature - T) > 0) continue;
        // Regula falsi in s on the critical temperature (the Illinois variant, which halves the
        // weight of an end that stays), each search from the nearer end's volume.
        double fa = a.point.Temperature - T, fb = b.point.Temperature - T;
        for (int i = 0; i < 60; ++i) {
            if (std::abs(a.point.Temperature - T) < 1e-7) return a;
            if (std::abs(b.point.Temperature - T) < 1e-7) return b;
            const double s = a.s + (b.s - a.s) * fa / (fa - fb);
            const double V = std::abs(fa) < std::abs(fb) ? a.point.Volume : b.point.Volume;
            const EOS::CriticalPointResult c =
                EOS::CriticalPointOfMixture(family(s), EOS::VolumeBracketing::Manual, V, 0.99 * V, 1);
            if (c.Outcome != EOS::CriticalOutcome::Found) return std::nullopt;
            const double f = c.Temperature - T;
            if (f * fa > 0) {
                a = {s, c};
                fa = f;
                fb /= 2;
            } else {
                b = {s, c};
                fb = f;
                fa /= 2;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<double> LinearGrid(double a, double b, int n) {
    std::vector<double> grid;
    for (int k = 0; k <= n; ++k) grid.push_back(a + (b - a) * k / n);
    return grid;
}

std::vector<double> RatioGrid(double a, double b, int n) {
    std::vector<double> grid;
    for (int k = 0; k <= n; ++k) grid.push_back(a * std::pow(b / a, double(k) / n));
    return grid;
}

}  // namespace Diagram
