// The critical point of a mixture with its checks and verdicts, and the table
// of spinodal temperatures and critical determinants from which a bracket for
// it is chosen by hand.
//
// A critical point satisfies the two conditions of Heidemann and Khalil
// (CriticalConditionsAt): the stability eigenvalue and the cubic form along its
// eigenvector vanish. The automatic search follows the line of such points in
// composition from pure water's critical point to the fluid, each step a
// Newton polish of both conditions in (ln T, ln V) from the points before, and
// then walks the fluid's spinodal for the signs of the cubic form, so that
// every further critical point along it is named.
#include <algorithm>
#include <cmath>
#include <optional>

#include "eos/procedures/CriticalPoint.h"

namespace EOS {

namespace {

const CriticalSearchOptions& Options = CriticalSearch;

constexpr Vector5 WaterDirection{1, 0, 0, 0, 0};

// A point where both conditions hold, with the conditions' direction there.
struct Polished {
    double T = 0, V = 0;
    Vector5 Direction{};
    int Iterations = 0;
};

// Newton's method on (Stability, Cubic) = 0 in (ln T, ln V) from (T, V). Its
// Jacobian, by forward differences, is kept while the steps shrink fast (a
// chord step costs one evaluation, a fresh Jacobian three). The direction of
// each evaluation is oriented along the one before, so that the cubic form
// keeps its sign.
std::optional<Polished> Polish(const Composition& x, double T, double V, Vector5 orientation) {
    const double h = Options.JacobianStep;
    double a = 0, b = 0, d = 0, e = 0;  // the Jacobian [[a, b], [d, e]]
    bool kept = false;
    double before = INFINITY;
    for (int k = 0; k < Options.PolishIterations; ++k) {
        const std::optional<CriticalConditions> c = CriticalConditionsAt(x, T, V, orientation);
        if (!c) return std::nullopt;
        orientation = c->Direction;
        if (!kept) {
            const std::optional<CriticalConditions> inT = CriticalConditionsAt(x, T * std::exp(h), V, orientation),
                                                    inV = CriticalConditionsAt(x, T, V * std::exp(h), orientation);
            if (!inT || !inV) return std::nullopt;
            a = (inT->Stability - c->Stability) / h, b = (inV->Stability - c->Stability) / h;
            d = (inT->Cubic - c->Cubic) / h, e = (inV->Cubic - c->Cubic) / h;
            kept = true;
        }
        const double det = a * e - b * d;
        if (!(std::fabs(det) > 0) || !std::isfinite(det)) return std::nullopt;
        double dlnT = -(e * c->Stability - b * c->Cubic) / det, dlnV = -(a * c->Cubic - d * c->Stability) / det;
        const double length = std::max(std::fabs(dlnT), std::fabs(dlnV));
        // Steps that grow lead away from the point.
        if (!std::isfinite(length) || length > before) return std::nullopt;
        if (length > Options.LargestPolishStep) {
            dlnT *= Options.LargestPolishStep / length;
            dlnV *= Options.LargestPolishStep / length;
        }
        T *= std::exp(dlnT);
        V *= std::exp(dlnV);
        Yield();
        if (length < Options.PolishTolerance) return Polished{T, V, orientation, k + 1};
        // A step that did not shrink as Newton's do asks for a fresh Jacobian.
        kept = length < Options.ChordContraction * before;
        before = length;
    }
    return std::nullopt;
}

// The composition a fraction s of the way from pure water to x.
Composition OnWaterLine(const Composition& x, double s) {
    Composition y;
    for (int i = 0; i < NumComponents; ++i) y[i] = s * x[i] + (i == H2O ? 1 - s : 0);
    return y;
}

// The critical line from pure water's critical point towards x: natural
// parameter steps in s with a secant predictor in (ln T, ln V). Where it ends
// before s = 1, `end` is the last s reached.
struct WaterBranch {
    std::optional<Polished> Point;  // at x, when the line reached it
    double End = 0;
};

WaterBranch FollowWaterBranch(const Composition& x) {
    WaterBranch branch;
    std::optional<Polished> at =
        Polish({1, 0, 0, 0, 0}, Options.WaterStartTemperature, Options.WaterStartVolume, WaterDirection);
    if (!at) return branch;
    double s = 0, step = Options.FirstLineStep;
    std::optional<double> previousS;
    double previousLnT = 0, previousLnV = 0;
    while (s < 1) {
        const double next = std::min(1.0, s + step);
        double lnT = std::log(at->T), lnV = std::log(at->V);
        if (previousS) {
            const double ratio = (next - s) / (s - *previousS);
            lnT += ratio * (lnT - previousLnT);
            lnV += ratio * (lnV - previousLnV);
        }
        const std::optional<Polished> p = Polish(OnWaterLine(x, next), std::exp(lnT), std::exp(lnV), at->Direction);
        const double jump = Options.LargestLineJump;
        if (p && std::fabs(std::log(p->T / at->T)) < jump && std::fabs(std::log(p->V / at->V)) < jump) {
            previousS = s;
            previousLnT = std::log(at->T);
            previousLnV = std::log(at->V);
            s = next;
            at = p;
            if (p->Iterations <= Options.FastPolish)
                step = std::min(step * Options.LineStepGrowth, Options.LargestLineStep);
        } else {
            step /= 2;
            if (step < Options.SmallestLineStep) {
                branch.End = s;
                return branch;
            }
        }
    }
    branch.Point = at;
    branch.End = 1;
    return branch;
}

// A point of the spinodal at V: Newton's method on Stability in ln T from T.
struct SpinodalPoint {
    double T = 0;
    CriticalConditions Conditions;
};

std::optional<SpinodalPoint> SpinodalNear(const Composition& x, double V, double T, const Vector5& orientation) {
    const double h = Options.JacobianStep;
    for (int k = 0; k < Options.PolishIterations; ++k) {
        const std::optional<CriticalConditions> c = CriticalConditionsAt(x, T, V, orientation, false);
        const std::optional<CriticalConditions> inT = CriticalConditionsAt(x, T * std::exp(h), V, orientation, false);
        if (!c || !inT) return std::nullopt;
        const double slope = (inT->Stability - c->Stability) / h;
        double dlnT = slope != 0 ? -c->Stability / slope : NAN;
        if (!std::isfinite(dlnT)) return std::nullopt;
        dlnT = std::clamp(dlnT, -Options.LargestPolishStep, Options.LargestPolishStep);
        T *= std::exp(dlnT);
        if (std::fabs(dlnT) < Options.PolishTolerance) {
            const std::optional<CriticalConditions> at = CriticalConditionsAt(x, T, V, orientation);
            if (!at) return std::nullopt;
            return SpinodalPoint{T, *at};
        }
    }
    return std::nullopt;
}

bool SamePoint(double T1, double V1, double T2, double V2) {
    return std::fabs(T1 / T2 - 1) < Options.SamePointRatio && std::fabs(V1 / V2 - 1) < Options.SamePointRatio;
}

// A point of the spinodal as the walk holds it: (ln T, ln V) and the
// conditions there.
struct OnSpinodal {
    double lnT = 0, lnV = 0;
    CriticalConditions Conditions;
};

// The gradient of Stability in (ln T, ln V) at p.
std::optional<std::array<double, 2>> Gradient(const Composition& x, const OnSpinodal& p) {
    const double h = Options.JacobianStep, T = std::exp(p.lnT), V = std::exp(p.lnV);
    const Vector5& u = p.Conditions.Direction;
    const std::optional<CriticalConditions> inT = CriticalConditionsAt(x, T * std::exp(h), V, u, false),
                                            inV = CriticalConditionsAt(x, T, V * std::exp(h), u, false);
    if (!inT || !inV) return std::nullopt;
    return std::array<double, 2>{(inT->Stability - p.Conditions.Stability) / h,
                                 (inV->Stability - p.Conditions.Stability) / h};
}

// From a predicted (ln T, ln V), back onto the spinodal along the gradient g
// (a chord iteration: g is that of a point near by), the conditions with the
// cubic form evaluated at the point reached.
std::optional<OnSpinodal> Corrected(const Composition& x, double lnT, double lnV, const std::array<double, 2>& g,
                                    const Vector5& orientation) {
    const double norm = g[0] * g[0] + g[1] * g[1];
    for (int k = 0; k < Options.SpinodalCorrections; ++k) {
        const std::optional<CriticalConditions> c =
            CriticalConditionsAt(x, std::exp(lnT), std::exp(lnV), orientation, false);
        if (!c) return std::nullopt;
        const double t = c->Stability / norm;
        lnT -= t * g[0];
        lnV -= t * g[1];
        if (std::fabs(t) * std::sqrt(norm) < Options.SpinodalTolerance) {
            const std::optional<CriticalConditions> at =
                CriticalConditionsAt(x, std::exp(lnT), std::exp(lnV), orientation);
            if (!at) return std::nullopt;
            return OnSpinodal{lnT, lnV, *at};
        }
    }
    return std::nullopt;
}

// Inside the part of the plane the walk keeps to: the model's range with a margin.
bool WalkedOn(const Composition& x, const OnSpinodal& p) {
    const double T = std::exp(p.lnT), V = std::exp(p.lnV);
    return T > Options.WalkTemperatureMargin * RangeLowestTemperature &&
           T < RangeHighestTemperature / Options.WalkTemperatureMargin &&
           p.Conditions.Pressure < Options.WalkPressureMargin * RangeHighestPressure &&
           V > Options.LowestSpinodalVolumeRatio * MinimumVolume(x) && V < Options.HighestSpinodalVolume;
}

// The critical points met walking the spinodal, and the paths walked, as
// (ln T, ln V), so that a walk that would start on one of them is spared.
struct SpinodalWalks {
    std::vector<Polished> Found;
    std::vector<std::vector<std::array<double, 2>>> Paths;

    bool OnAPath(double lnT, double lnV) const {
        for (const auto& path : Paths)
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                const auto &a = path[k], &b = path[k + 1];
                if ((a[1] - lnV) * (b[1] - lnV) > 0 || a[1] == b[1]) continue;
                const double lnTOnPath = a[0] + (b[0] - a[0]) * (lnV - a[1]) / (b[1] - a[1]);
                if (std::fabs(lnTOnPath - lnT) < Options.SamePathGap) return true;
            }
        return false;
    }
};

// Walks the spinodal of x from (T, V) both ways, as a curve in (ln T, ln V) by
// pseudo-arclength steps (so that it passes where the spinodal turns in T or
// in V), and polishes each critical point where the cubic form changes sign
// between neighbours; a walk ends where it leaves the model's range. The
// tangent is the gradient's normal at the start and then the secant of the
// last two points; the gradient is evaluated again where a correction along
// the one held fails.
void WalkSpinodal(const Composition& x, double T, double V, const Vector5& direction, SpinodalWalks& walks) {
    const std::optional<SpinodalPoint> start = SpinodalNear(x, V, T, direction);
    if (!start || walks.OnAPath(std::log(start->T), std::log(V))) return;
    const OnSpinodal first{std::log(start->T), std::log(V), start->Conditions};
    const std::optional<std::array<double, 2>> firstGradient = Gradient(x, first);
    if (!firstGradient || !WalkedOn(x, first)) return;
    for (const double sense : {-1.0, 1.0}) {
        OnSpinodal at = first;
        std::vector<std::array<double, 2>>& path = walks.Paths.emplace_back();
        path.push_back({at.lnT, at.lnV});
        std::array<double, 2> g = *firstGradient;
        bool fresh = true;
        // The tangent, first pointing to smaller (larger) volumes.
        double norm = std::hypot(g[0], g[1]), tT = -g[1] / norm, tV = g[0] / norm;
        if (tV * sense < 0) tT = -tT, tV = -tV;
        double step = Options.SpinodalStep;
        for (int n = 0; n < Options.SpinodalSteps && step >= Options.SmallestSpinodalStep; ++n) {
            const std::optional<OnSpinodal> next =
                Corrected(x, at.lnT + step * tT, at.lnV + step * tV, g, at.Conditions.Direction);
            Yield();
            if (!next) {
                if (fresh) {
                    step /= 2;
                } else if (const auto renewed = Gradient(x, at)) {
                    g = *renewed;
                    fresh = true;
                } else {
                    break;
                }
                continue;
            }
            const double c0 = at.Conditions.Cubic, c1 = next->Conditions.Cubic;
            if ((c0 < 0) != (c1 < 0)) {
                const double w = c0 / (c0 - c1);
                const std::optional<Polished> p =
                    Polish(x, std::exp(at.lnT + w * (next->lnT - at.lnT)), std::exp(at.lnV + w * (next->lnV - at.lnV)),
                           at.Conditions.Direction);
                // Where the curve bends within the step the interpolated start is too far
                // for the polish: the sign change is closed in on with shorter steps.
                if (!p && step > Options.SpinodalStep / 8) {
                    step /= 2;
                    continue;
                }
                if (p && std::none_of(walks.Found.begin(), walks.Found.end(),
                                      [&](const Polished& q) { return SamePoint(p->T, p->V, q.T, q.V); }))
                    walks.Found.push_back(*p);
            }
            path.push_back({next->lnT, next->lnV});
            if (!WalkedOn(x, *next)) break;
            const double dT = next->lnT - at.lnT, dV = next->lnV - at.lnV, length = std::hypot(dT, dV);
            tT = dT / length;
            tV = dV / length;
            at = *next;
            fresh = false;
            step = std::min(step * Options.SpinodalStepGrowth, Options.LargestSpinodalStep);
        }
    }
}

// Whether the cubic form changes sign along the spinodal across (T, V): the
// test that tells a critical point from a zero of the critical determinant
// where the eigenvector has no share of the last component.
bool CubicChangesSign(const Composition& x, double T, double V) {
    const std::optional<CriticalConditions> at = CriticalConditionsAt(x, T, V, WaterDirection);
    if (!at) return false;
    const double span = Options.SignChangeSpan;
    const std::optional<SpinodalPoint> below = SpinodalNear(x, V * (1 - span), T, at->Direction),
                                       above = SpinodalNear(x, V * (1 + span), T, at->Direction);
    return below && above && (below->Conditions.Cubic < 0) != (above->Conditions.Cubic < 0);
}

// The result for a point (T, V): its pressure decides Found or NegativePressure.
CriticalPointResult Checked(const Composition& x, double T, double V, int iterations) {
    CriticalPointResult result;
    if (!(T > 0)) return result;
    // Below the minimum volume the model has no pressure: that is no critical point, nor is
    // one at a pressure of 0, the record's failure value.
    const std::optional<double> P = PressureFromSets(x, T, V);
    if (!P || *P == 0) return result;
    result.Volume = V;
    result.Temperature = T;
    result.Pressure = *P;
    result.Iterations = iterations;
    result.Outcome = *P < 0 ? CriticalOutcome::NegativePressure : CriticalOutcome::Found;
    result.Relevant = result.Outcome == CriticalOutcome::Found && IsRelevantCriticalTemperature(T);
    return result;
}

// The critical points the walks found, other than (T, V), with a pressure in
// the model's range.
std::vector<OtherCriticalPoint> OthersInRange(const Composition& x, const SpinodalWalks& walks, double T, double V) {
    std::vector<OtherCriticalPoint> others;
    for (const Polished& p : walks.Found) {
        if (SamePoint(p.T, p.V, T, V)) continue;
        const std::optional<double> P = PressureFromSets(x, p.T, p.V);
        if (P && *P > 0 && InsideModelRange(x, p.T, *P)) others.push_back({p.V, p.T, *P});
    }
    return others;
}

// The hottest point of the spinodal at V inside the walked temperatures: a
// scan down from their top for the change of sign of Stability, then polished.
std::optional<SpinodalPoint> HottestSpinodalInRange(const Composition& x, double V) {
    const double lowest = Options.WalkTemperatureMargin * RangeLowestTemperature;
    double T = RangeHighestTemperature / Options.WalkTemperatureMargin;
    std::optional<CriticalConditions> above = CriticalConditionsAt(x, T, V, WaterDirection, false);
    while (T > lowest) {
        const double next = T / Options.StartScanRatio;
        const std::optional<CriticalConditions> below = CriticalConditionsAt(x, next, V, WaterDirection, false);
        Yield();
        if (above && below && (above->Stability < 0) != (below->Stability < 0)) {
            const double w = above->Stability / (above->Stability - below->Stability);
            return SpinodalNear(x, V, T * std::pow(next / T, w), below->Direction);
        }
        T = next;
        above = below;
    }
    return std::nullopt;
}

// Without a water branch: the critical points in the model's range along the
// spinodal walked from each start volume where the spinodal enters the range.
CriticalPointResult WithoutWaterBranch(const Composition& x, double end) {
    CriticalPointResult result;
    result.Outcome = CriticalOutcome::NoWaterBranch;
    result.BranchEnd = OnWaterLine(x, end);
    SpinodalWalks walks;
    for (const double V : Options.SpinodalStartVolumes)
        if (const std::optional<SpinodalPoint> start = HottestSpinodalInRange(x, V))
            WalkSpinodal(x, start->T, V, start->Conditions.Direction, walks);
    result.Others = OthersInRange(x, walks, 0, 0);
    return result;
}

// The further critical points in the model's range along the spinodal through
// (T, V), and along the hottest spinodal in the range at V where that is
// another (a spinodal can hold several temperatures at one volume).
std::vector<OtherCriticalPoint> WalkedFrom(const Composition& x, double T, double V, const Vector5& direction) {
    SpinodalWalks walks;
    WalkSpinodal(x, T, V, direction, walks);
    if (const std::optional<SpinodalPoint> hottest = HottestSpinodalInRange(x, V))
        WalkSpinodal(x, hottest->T, V, hottest->Conditions.Direction, walks);
    return OthersInRange(x, walks, T, V);
}

CriticalPointResult Automatic(const Composition& x) {
    const WaterBranch branch = FollowWaterBranch(x);
    if (!branch.Point) return WithoutWaterBranch(x, branch.End);
    const Polished& p = *branch.Point;
    CriticalPointResult result = Checked(x, p.T, p.V, p.Iterations);
    if (result.Outcome == CriticalOutcome::Found) result.Others = WalkedFrom(x, p.T, p.V, p.Direction);
    return result;
}

CriticalPointResult Manual(const Composition& x, double lower, double upper, double factor) {
    const CriticalPoint c = CriticalPointOnSpinodal(x, lower, upper, factor);
    CriticalPointResult result = Checked(x, c.Temperature, c.Volume, c.Iterations);
    if (result.Outcome == CriticalOutcome::NotFound) return result;
    if (!CubicChangesSign(x, c.Temperature, c.Volume)) {
        CriticalPointResult refused;
        refused.Outcome = CriticalOutcome::NotCritical;
        return refused;
    }
    if (result.Outcome == CriticalOutcome::Found) {
        const std::optional<CriticalConditions> at = CriticalConditionsAt(x, c.Temperature, c.Volume, WaterDirection);
        if (at) result.Others = WalkedFrom(x, c.Temperature, c.Volume, at->Direction);
    }
    return result;
}

}  // namespace

CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor) {
    CriticalPointResult result;
    int present = 0;
    for (double xi : x) present += xi > 0;
    if (present < 2) {
        result.Outcome = CriticalOutcome::SingleComponent;
        return result;
    }
    const bool automatic = bracketing == VolumeBracketing::Automatic;
    if (!automatic && (!(lower > 0) || !(upper > 0))) {
        result.Outcome = CriticalOutcome::LimitsNotPositive;
        return result;
    }
    // Equal limits or no damping would make the first step zero.
    if (!automatic && lower == upper) {
        result.Outcome = CriticalOutcome::LimitsEqual;
        return result;
    }
    if (!(factor >= LeastCriticalCorrection && factor <= GreatestCriticalCorrection)) {
        result.Outcome = CriticalOutcome::FactorOutOfRange;
        return result;
    }
    return automatic ? Automatic(x) : Manual(x, lower, upper, factor);
}

std::optional<OtherCriticalPoint> CriticalPointNear(const Composition& x, double T, double V) {
    const std::optional<Polished> p = Polish(x, T, V, WaterDirection);
    if (!p) return std::nullopt;
    const std::optional<double> P = PressureFromSets(x, p->T, p->V);
    if (!P) return std::nullopt;
    return OtherCriticalPoint{p->V, p->T, *P};
}

bool IsRelevantCriticalTemperature(double T) { return T >= 583.15; }

namespace {

// The critical determinant at V on the spinodal temperature T (none where T is 0).
CriticalDeterminantPoint DeterminantOnSpinodal(const Composition& x, double V, double T) {
    CriticalDeterminantPoint point;
    point.Volume = V;
    if (!(T > 0)) return point;
    point.Temperature = T;
    DerivativeSets sets;
    Matrix K = CriticalMatrix(x, T, V, sets);
    point.Determinant = DeterminantLU(K);
    return point;
}

}  // namespace

CriticalDeterminantPoint CriticalDeterminantAt(const Composition& x, double V) {
    // The spinodal temperature the critical-point search itself follows, so that
    // a change of sign between rows is a bracket that the search solves.
    return DeterminantOnSpinodal(x, V, SpinodalTemperatureScan(x, V));
}

std::vector<CriticalDeterminantPoint> CriticalDeterminantTable(const Composition& x, double lower, double upper) {
    std::vector<CriticalDeterminantPoint> points;
    const std::vector<double> volumes = TableArguments(lower, upper, CriticalTablePoints - 1);
    points.reserve(volumes.size());
    for (double V : volumes) {
        points.push_back(CriticalDeterminantAt(x, V));
        Yield();
    }
    return points;
}

}  // namespace EOS
