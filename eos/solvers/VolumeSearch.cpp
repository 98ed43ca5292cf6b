// The volume root finders on P - PressureFromTerms and the phase-volume search,
// each search on the pressures of one MixtureAtT.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "eos/frame/MixtureAtT.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

namespace {

// A volume search accepts only a root inside the model: outside it the residual
// is the given pressure itself, which passes as "converged" for a pressure of 0
// (at a volume that may even be negative).
RootResult InsideModelOnly(RootResult r, const Composition& x, double T) {
    if (!InsideModel(x, T, r.Root)) r.Root = 0;
    return r;
}

// A pressure of 0 is what the model gives outside itself: no target to search for.
bool ValidVolumeSearch(const Composition& x, double T, double P, double V1, double V2) {
    return FiniteArguments(x, T, P) && P > 0 && std::isfinite(V1) && std::isfinite(V2);
}

}  // namespace

double VolumeResidualTolerance(double P) { return std::min(AcceptedPressureResidual, 1e-3 * std::abs(P)); }

RootResult VolumeBrent(const Residual& f, double V1, double V2, std::int64_t mode, double acceptedResidual) {
    return BrentRoot(f, V1, V2, 300, mode == 1, acceptedResidual);
}

namespace {

// One point of the pressure curve at fixed (x, T): the excess g = P(V) - P over
// the pressure sought and, where it was asked for, the slope dP/dV.
struct CurveProbe {
    double V = 0;
    double g = 0;
    double slope = std::numeric_limits<double>::quiet_NaN();
    bool valid = false;  // inside the model
};

// The volume searches at one (x, T): every pressure from one MixtureAtT, each
// evaluation counted (the searches' iteration count).
class VolumeCurve {
public:
    VolumeCurve(const Composition& x, double T, double P) : mixture_(x, T), P_(P) {}
    double Pressure() const { return P_; }
    int Evaluations() const { return evaluations_; }
    CurveProbe WithSlope(double V) {
        count();
        CurveProbe p{V};
        if (const std::optional<PressureSlope> ps = mixture_.PressureWithSlope(V)) {
            p.g = ps->P - P_;
            p.slope = ps->dPdV;
            p.valid = std::isfinite(p.g);
        }
        return p;
    }
    // The excess as PressureFromTerms gives it: -P outside the model.
    CurveProbe Plain(double V) {
        count();
        const std::optional<double> pressure = mixture_.Pressure(V);
        return {V, pressure.value_or(0) - P_, std::numeric_limits<double>::quiet_NaN(),
                pressure.has_value() && std::isfinite(*pressure)};
    }
    // PressureFromTerms.
    double ModelPressure(double V) {
        count();
        return mixture_.Pressure(V).value_or(0);
    }
    const MixtureAtT& Mixture() const { return mixture_; }
private:
    void count() { ++evaluations_; }
    MixtureAtT mixture_;
    double P_;
    int evaluations_ = 0;
};

// Newton's step is taken as converged when it is below this fraction of V: the
// error after it is of the order of its square, the last digits of V.
constexpr double NewtonConverged = 1e-12;

bool OppositeSigns(const CurveProbe& a, const CurveProbe& b) { return (a.g > 0) != (b.g > 0); }

// A root found: its volume and a bound of its excess (that of the last point
// evaluated; Newton's converged step leaves a smaller one).
struct CurveRoot {
    double V = 0;
    double excess = 0;
};

// Whether the excess falls through 0 from a to b, the pressure falling with V.
bool Falling(const CurveProbe& a, const CurveProbe& b) {
    return a.V < b.V ? a.g > 0 && b.g < 0 : b.g > 0 && a.g < 0;
}

// The root between a and b, across which the pressure falls through P (none
// for a pair across which it rises): Newton's method with the analytic slope
// from the better end, bisection wherever a step would leave the bracket or the
// slope there is not negative. Each new point replaces the end of its sign, so
// the bracket keeps falling and ends on a root where the pressure falls. What it
// returns is a point across which the excess changes sign, or Newton's
// converged step.
std::optional<CurveRoot> RootInBracket(VolumeCurve& curve, CurveProbe a, CurveProbe b) {
    if (a.g == 0) return CurveRoot{a.V, 0};
    if (b.g == 0) return CurveRoot{b.V, 0};
    if (!Falling(a, b)) return std::nullopt;
    CurveProbe p = std::abs(a.g) < std::abs(b.g) ? a : b;
    for (int k = 0; k < 200; ++k) {
        const double low = std::min(a.V, b.V), high = std::max(a.V, b.V);
        double next = p.V - p.g / p.slope;
        const bool newton = p.slope < 0 && next > low && next < high;
        if (!newton) next = low + (high - low) / 2;
        if (newton && std::abs(next - p.V) <= NewtonConverged * p.V) return CurveRoot{next, std::abs(p.g)};
        if (!(next > low && next < high)) {  // the bracket has collapsed onto the change of sign
            const CurveProbe& best = std::abs(a.g) < std::abs(b.g) ? a : b;
            return CurveRoot{best.V, std::abs(best.g)};
        }
        Yield();
        p = curve.WithSlope(next);
        if (!p.valid) return std::nullopt;
        if (p.g == 0) return CurveRoot{p.V, 0};
        if (OppositeSigns(p, a))
            b = p;
        else
            a = p;
    }
    return std::nullopt;
}

// The root on the falling branch through p: Newton's steps in the direction the
// excess points, each to a point where the pressure still falls with V, until
// they converge or pass the root (then the bracket's search). None where the
// branch turns (slope not negative) before the root: it holds no root that way.
std::optional<CurveRoot> RootAlongBranch(VolumeCurve& curve, CurveProbe p) {
    for (int k = 0; k < 100; ++k) {
        if (!p.valid || !(p.slope < 0)) return std::nullopt;
        if (p.g == 0) return CurveRoot{p.V, 0};
        const double step = -p.g / p.slope;
        if (std::abs(step) <= NewtonConverged * p.V) return CurveRoot{p.V + step, std::abs(p.g)};
        Yield();
        // Below the model's lowest volume there is no pressure: halve the step.
        double next = p.V + step;
        CurveProbe q;
        for (int halving = 0; halving < 60; ++halving) {
            if (next > 0 && (q = curve.WithSlope(next)).valid) break;
            next = p.V + (next - p.V) / 2;
        }
        if (!q.valid) return std::nullopt;
        if (q.g == 0) return CurveRoot{q.V, 0};
        if (OppositeSigns(p, q)) return RootInBracket(curve, p, q);
        p = q;
    }
    return std::nullopt;
}

// A root of the searches counts as found where its excess passes the threshold.
RootResult Found(const VolumeCurve& curve, const std::optional<CurveRoot>& root, const Composition& x, double T) {
    const bool found = root && root->V > 0 && root->excess <= VolumeResidualTolerance(curve.Pressure());
    return InsideModelOnly({found ? root->V : 0, curve.Evaluations()}, x, T);
}

}  // namespace

RootResult VolumeBrent(const Composition& x, double T, double P, double V1, double V2, std::int64_t mode) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    VolumeCurve curve(x, T, P);
    // Brent evaluates the two ends first: whether the excess changes sign there.
    double ends[2] = {0, 0};
    int endsSeen = 0;
    const auto residual = [&](double V) {
        const double f = -curve.Plain(V).g;
        if (endsSeen < 2) ends[endsSeen++] = f;
        return f;
    };
    RootResult r = VolumeBrent(residual, V1, V2, mode, VolumeResidualTolerance(P));
    // Without a change of sign in the bracket Brent can stop on an end, or on a
    // dip, whose excess passes the threshold beside the root: only Newton's
    // polish to the root itself is reported then, and only a root beside the
    // bracket (within its width of it), not one of another branch far away.
    const bool signChanges = (ends[0] > 0) != (ends[1] > 0) || ends[0] == 0 || ends[1] == 0;
    if (r.Root > 0 && !signChanges) {
        const std::optional<CurveRoot> polished = RootAlongBranch(curve, curve.WithSlope(r.Root));
        const double width = std::abs(V2 - V1);
        const bool beside =
            polished && polished->V >= std::min(V1, V2) - width && polished->V <= std::max(V1, V2) + width;
        r.Root = beside && std::abs(curve.Plain(polished->V).g) <= 1e-9 * std::abs(P) ? polished->V : 0;
    }
    return InsideModelOnly(r, x, T);
}

RootResult VolumeSecant(const Residual& f, double V1, double V2, double acceptedResidual) {
    return DampedSecant(f, V1, V2, {0.2, 1000, false, false, acceptedResidual, RootResult::StepDiverged, true});
}

RootResult VolumeSecant(const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    VolumeCurve curve(x, T, P);
    const auto residual = [&](double V) { return P - curve.ModelPressure(V); };
    return InsideModelOnly(VolumeSecant(residual, V1, V2, VolumeResidualTolerance(P)), x, T);
}

RootResult PhaseVolume(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    if (V1 < 25) V1 = 25;
    if (V1 > V2) V1 = V2 - 10;
    VolumeCurve curve(x, T, P);

    // The proposed bracket: Newton along the branch from its middle, where the
    // two-phase iterations put the volume of their last step; where that meets
    // no falling pressure, the bracket's ends decide. A bracket of one volume
    // proposes no way to go: only that volume itself.
    std::optional<CurveRoot> root;
    if (V1 == V2) {
        const CurveProbe only = curve.Plain(V2);
        if (only.valid) root = CurveRoot{V2, std::abs(only.g)};
    } else if (!(root = RootAlongBranch(curve, curve.WithSlope(V1 + (V2 - V1) / 2)))) {
        const CurveProbe low = curve.Plain(V1), high = curve.Plain(V2);
        if (low.valid && high.valid) root = RootInBracket(curve, low, high);
    }
    const RootResult first = Found(curve, root, x, T);
    if (first.Root > 0 || (phase != 0 && phase != 1)) return first;

    // Liquid: upward from a small volume; vapour: downward from a large one.
    // The log-volume is stepped by repeated addition, as the grid is defined.
    double u, du;
    int steps;
    if (phase == 0) {
        Yield();
        u = std::log(curve.ModelPressure(16) > 0 ? 16.0 : 17.0);
        du = 0.025;
        steps = 86;
    } else {
        u = 10.12;
        du = -0.03;
        steps = 203;
    }
    CurveProbe previous = curve.Plain(std::exp(u));
    for (int k = 0; k < steps; ++k) {
        Yield();
        u += du;
        const CurveProbe next = curve.Plain(std::exp(u));
        // Only where the pressure falls through P: a change of sign where it rises
        // is an unstable root, or the model's edge, out of which the excess is -P.
        if (previous.valid && next.valid && Falling(previous, next))
            return Found(curve, RootInBracket(curve, previous, next), x, T);
        previous = next;
    }
    return first;
}

namespace {

// The lowest volume of the model: the pressure curve falls from there, where
// the hard spheres make it infinite, to the ideal-gas region.
double LowestVolume(const Composition& x) { return std::max(MinimumVolume(x), HardSphereCovolume(x) / 4); }

// Beyond both twice the ideal-gas volume and ten times the lowest volume (a
// tenth of the packing) the curve stays below P once it is there.
double HighestRootVolume(double lowest, double T, double P) { return std::max(2 * R * T / P, 10 * lowest); }

}  // namespace

bool OtherFallingRootMayExist(const Composition& x, double T, double P, double V) {
    const double lowest = LowestVolume(x);
    const double highest = HighestRootVolume(lowest, T, P);
    // Without a finite curve to probe nothing rules another root out.
    if (!FiniteArguments(x, T, P) || !(lowest > 0) || !(P > 0) || !(V > 0) || !std::isfinite(V) ||
        !std::isfinite(highest))
        return true;
    // A falling root beside V needs the curve on P's other side somewhere: below
    // P under V (a liquid's dip), above P over V (a hump before another root).
    // Where the other root competes with V in Gibbs energy, P lies near the
    // loop's equal-area pressure, and that region spans a wide factor in volume
    // for a liquid beside a vapour (probes a factor 2 apart find it) and about
    // 1.5 for two dense liquids, above the denser one (probes a factor 1.5
    // apart); a narrower region belongs to a loop whose other root is the
    // metastable one. Liquids lie below 16 times the lowest volume.
    VolumeCurve curve(x, T, P);
    for (double probe = 1.5 * lowest; probe < std::min(V / 1.02, 16 * lowest); probe *= 2)
        if (curve.ModelPressure(probe) < P) return true;
    for (double probe = 1.5 * V; probe <= highest; probe *= 1.5)
        if (curve.ModelPressure(probe) > P) return true;
    return false;
}

RootResult StableVolume(const Composition& x, double T, double P) {
    if (!FiniteArguments(x, T, P) || !(P > 0)) return {};
    const double lowest = LowestVolume(x);
    if (!(lowest > 0)) return {};
    VolumeCurve curve(x, T, P);
    const auto pressureExcess = [&](double u) { return curve.ModelPressure(std::exp(u)) - P; };

    // The grid's brackets of the roots where the pressure falls through P. A
    // root pair the grid steps over lies within a factor e^0.1 in volume, next
    // to an extremum of the curve where P is near the spinodal's pressure, far
    // from the loop's equal-area pressure: its falling root is metastable and
    // never the one sought (nor, in millions of states over the model's range
    // and near the critical curve of H2O-NaCl, was it ever the stable one).
    constexpr double step = 0.1;
    const double last = std::log(HighestRootVolume(lowest, T, P));
    std::vector<std::pair<double, double>> brackets;
    double previousU = 0, previousF = 0;
    int points = 0;
    for (double u = std::log(lowest) + 1e-9;; u += step) {
        const double f = pressureExcess(u);
        Yield();
        if (points++ > 0 && previousF > 0 && f <= 0) brackets.push_back({previousU, u});
        if (u >= last && f < 0) break;
        if (points > 2000) return {};  // a curve that never falls below P
        previousU = u;
        previousF = f;
    }

    // Of the roots, the one of lowest Gibbs energy at (T, P) is the stable state.
    // Brent's last step may leave a steep liquid root up to its tolerance away,
    // with a residual far above a thousandth of a small P: Newton's step from the
    // converged point polishes it before the residual decides.
    const auto residual = [&](double V) { return P - curve.ModelPressure(V); };
    RootResult best;
    double lowestGibbs = 0;
    for (const auto& bracket : brackets) {
        RootResult r = VolumeBrent(residual, std::exp(bracket.first), std::exp(bracket.second), 1,
                                   std::numeric_limits<double>::infinity());
        if (!(r.Root > 0)) continue;
        const std::optional<CurveRoot> root = RootAlongBranch(curve, curve.WithSlope(r.Root));
        r = Found(curve, root, x, T).Root > 0 ? RootResult{root->V, r.Iterations} : RootResult{};
        if (!(r.Root > 0)) continue;
        const std::optional<double> gibbs = curve.Mixture().FugacityLogSum(P, r.Root);
        if (!gibbs) continue;
        if (!(best.Root > 0) || *gibbs < lowestGibbs) {
            best = r;
            lowestGibbs = *gibbs;
        }
    }
    return best;
}

bool OutermostFallingRoot(const Composition& x, double T, double P, double V, bool densest, double clearance) {
    const double lowest = LowestVolume(x);
    if (!FiniteArguments(x, T, P) || !(P > 0) || !(lowest > 0) || !(V > lowest) || !std::isfinite(V)) return false;
    VolumeCurve curve(x, T, P);
    // Beyond V the curve stays on the side of P it has next to V: above P toward
    // the hard-sphere wall from the densest root, below P toward the ideal gas from
    // the lightest. Anywhere on P's other side, a further root lies beyond.
    const double side = densest ? 1 : -1;
    // Inward, the pressure falls through P at V: a root on the rising branch, or this
    // close to its branch's turn, is no state.
    const CurveProbe inward = curve.Plain(V * (densest ? 1 + clearance : 1 - clearance));
    if (!inward.valid || !(side * inward.g < 0)) return false;
    // In w = ln(V / lowest - 1), which resolves the wall as well as the vapour.
    constexpr double step = 0.025;           // finer than the loops a salty curve shows next to its roots
    constexpr double wallPressure = 1e4;     // MPa: twenty times the model's pressures, on the wall's steep rise
    constexpr double closestToWall = 1e-6;   // V / lowest - 1: the wall itself
    const double w0 = std::log(V / lowest - 1);
    const double wEnd = densest ? std::log(closestToWall) : std::log(HighestRootVolume(lowest, T, P) / lowest - 1);
    const auto volume = [lowest](double w) { return lowest * (1 + std::exp(w)); };
    // A sampled extremum on the wrong side of the scan's trend: its exact value by
    // bisection on the slope's sign, stopping where it crosses P.
    const auto extremumCrosses = [&](double a, double b) {
        if (a > b) std::swap(a, b);
        while (b - a > 1e-12 * b) {
            const double m = 0.5 * (a + b);
            const CurveProbe probe = curve.WithSlope(m);
            if (!probe.valid) return false;
            if (side * probe.g <= 0) return true;
            (probe.slope * side < 0 ? a : b) = m;
        }
        return false;
    };
    double previousV = V, previousG = 0, beforeV = 0, beforeG = 0;
    for (int k = 1;; ++k) {
        const double w = w0 + (densest ? -k : k) * step;
        if (densest ? w < wEnd : w > wEnd) return true;
        const double v = volume(w);
        const CurveProbe probe = curve.Plain(v);
        Yield();
        if (!probe.valid) return true;  // the model's edge: no curve beyond
        if (side * probe.g <= 0) return false;
        // The previous sample lies nearer P than both neighbours: a loop toward P may hide beside it.
        if (k >= 2 && side * (previousG - beforeG) <= 0 && side * (probe.g - previousG) > 0 &&
            extremumCrosses(beforeV, v))
            return false;
        if (densest && probe.g + P > wallPressure) return true;
        beforeV = previousV, beforeG = previousG;
        previousV = v, previousG = probe.g;
    }
}

}  // namespace EOS
