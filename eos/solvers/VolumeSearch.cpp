// The volume root finders on P - PressureFromTerms and the phase-volume search.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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

bool ValidVolumeSearch(const Composition& x, double T, double P, double V1, double V2) {
    return FiniteArguments(x, T, P) && std::isfinite(V1) && std::isfinite(V2);
}

}  // namespace

double VolumeResidualTolerance(double P) { return std::min(AcceptedPressureResidual, 1e-3 * std::abs(P)); }

RootResult VolumeBrent(const Residual& f, double V1, double V2, std::int64_t mode, double acceptedResidual) {
    return BrentRoot(f, V1, V2, 300, mode == 1, acceptedResidual);
}

RootResult VolumeBrent(const Composition& x, double T, double P, double V1, double V2, std::int64_t mode) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto residual = [&](double V) { return P - PressureFromTerms(x, T, V); };
    return InsideModelOnly(VolumeBrent(residual, V1, V2, mode, VolumeResidualTolerance(P)), x, T);
}

RootResult VolumeSecant(const Residual& f, double V1, double V2, double acceptedResidual) {
    return DampedSecant(f, V1, V2, {0.2, 1000, false, false, acceptedResidual, 1006, true});
}

RootResult VolumeSecant(const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto residual = [&](double V) { return P - PressureFromTerms(x, T, V); };
    return InsideModelOnly(VolumeSecant(residual, V1, V2, VolumeResidualTolerance(P)), x, T);
}

RootResult PhaseVolume(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto solve = [&](double low, double high) {
        const RootResult r = VolumeBrent(x, T, P, low, high, 0);
        return r.Root > 0 ? r : VolumeSecant(x, T, P, low, high);
    };
    if (V1 < 25) V1 = 25;
    if (V1 > V2) V1 = V2 - 10;
    const RootResult first = solve(V1, V2);
    if (first.Root > 0 || (phase != 0 && phase != 1)) return first;

    const auto residual = [&](double V) { return PressureFromTerms(x, T, V) - P; };
    // Liquid: upward from a small volume; vapour: downward from a large one.
    // The log-volume is stepped by repeated addition, as the grid is defined.
    double u, du;
    int steps;
    if (phase == 0) {
        Yield();
        u = std::log(PressureFromTerms(x, T, 16) > 0 ? 16.0 : 17.0);
        du = 0.025;
        steps = 86;
    } else {
        u = 10.12;
        du = -0.03;
        steps = 203;
    }
    double Vprev = std::exp(u), fprev = residual(Vprev);
    for (int k = 0; k < steps; ++k) {
        Yield();
        u += du;
        const double V = std::exp(u), fV = residual(V);
        if (fprev * fV < 0) return phase == 0 ? solve(Vprev, V) : solve(V, Vprev);
        Vprev = V;
        fprev = fV;
    }
    return first;
}

namespace {

// A point of the pressure curve on the logarithmic volume grid.
struct CurvePoint {
    double u;  // ln V
    double f;  // PressureFromTerms - P
};

// Where the sampled curve has a local extremum that keeps the sign of its
// neighbours, a root pair (stable and unstable) may hide between them. The
// vertex of the parabola through the three points, refined a few times, looks
// for it; a point of the other sign found there is returned.
template <class Curve>
std::optional<CurvePoint> HiddenCrossing(CurvePoint a, CurvePoint b, CurvePoint c, const Curve& f) {
    for (int probe = 0; probe < 4; ++probe) {
        const double d1 = (b.u - a.u) * (b.f - c.f), d2 = (b.u - c.u) * (b.f - a.f);
        const double denominator = 2 * (d1 - d2);
        if (denominator == 0) return std::nullopt;
        const double u = b.u - ((b.u - a.u) * d1 - (b.u - c.u) * d2) / denominator;
        if (!(u > a.u && u < c.u) || u == b.u) return std::nullopt;
        const CurvePoint vertex{u, f(u)};
        if ((vertex.f > 0) != (b.f > 0) && vertex.f != 0) return vertex;
        // Keep refining only while the probe comes closer to 0.
        if (!(std::abs(vertex.f) < std::abs(b.f))) return std::nullopt;
        if (u < b.u) {
            c = b;
        } else {
            a = b;
        }
        b = vertex;
    }
    return std::nullopt;
}

// The lowest volume of the model: the pressure curve falls from there, where
// the hard spheres make it infinite, to the ideal-gas region.
double LowestVolume(const Composition& x) { return std::max(MinimumVolume(x), HardSphereCovolume(x) / 4); }

// Beyond both twice the ideal-gas volume and ten times the lowest volume (a
// tenth of the packing) the curve stays below P once it is there.
double HighestRootVolume(double lowest, double T, double P) { return std::max(2 * R * T / P, 10 * lowest); }

}  // namespace

bool OtherFallingRootMayExist(const Composition& x, double T, double P, double V) {
    const double lowest = LowestVolume(x);
    if (!(lowest > 0) || !(P > 0)) return true;
    // A falling root beside V needs the curve on P's other side somewhere: below
    // P under V (a liquid's dip), above P over V (a hump before another root).
    // Where the other root competes with V in Gibbs energy, P lies near the
    // loop's equal-area pressure, and that region spans a wide factor in volume
    // for a liquid beside a vapour (probes a factor 2 apart find it) and about
    // 1.5 for two dense liquids, above the denser one (probes a factor 1.5
    // apart); a narrower region belongs to a loop whose other root is the
    // metastable one. Liquids lie below 16 times the lowest volume.
    for (double probe = 1.5 * lowest; probe < std::min(V / 1.02, 16 * lowest); probe *= 2)
        if (PressureFromTerms(x, T, probe) < P) return true;
    const double highest = HighestRootVolume(lowest, T, P);
    for (double probe = 1.5 * V; probe <= highest; probe *= 1.5)
        if (PressureFromTerms(x, T, probe) > P) return true;
    return false;
}

RootResult StableVolume(const Composition& x, double T, double P) {
    if (!FiniteArguments(x, T, P) || !(P > 0)) return {};
    const double lowest = LowestVolume(x);
    if (!(lowest > 0)) return {};
    const auto pressureExcess = [&](double u) { return PressureFromTerms(x, T, std::exp(u)) - P; };

    constexpr double step = 0.1;
    const double last = std::log(HighestRootVolume(lowest, T, P));
    std::vector<CurvePoint> curve;
    for (double u = std::log(lowest) + 1e-9;; u += step) {
        curve.push_back({u, pressureExcess(u)});
        Yield();
        if (u >= last && curve.back().f < 0) break;
        if (curve.size() > 2000) return {};  // a curve that never falls below P
    }

    // Brackets of the roots where the pressure falls through P.
    std::vector<std::pair<double, double>> brackets;
    for (std::size_t k = 0; k + 1 < curve.size(); ++k) {
        const CurvePoint &a = curve[k], &b = curve[k + 1];
        if (a.f > 0 && b.f <= 0) brackets.push_back({a.u, b.u});
        if (k == 0) continue;
        const CurvePoint& before = curve[k - 1];
        const bool minimumAbove = before.f > 0 && a.f > 0 && b.f > 0 && a.f < before.f && a.f < b.f;
        const bool maximumBelow = before.f < 0 && a.f < 0 && b.f < 0 && a.f > before.f && a.f > b.f;
        if (!minimumAbove && !maximumBelow) continue;
        if (const auto crossing = HiddenCrossing(before, a, b, pressureExcess)) {
            // Above P the stable root lies on the way down into the dip; below
            // P on the way down from the peak.
            if (minimumAbove) brackets.push_back({crossing->u < a.u ? before.u : a.u, crossing->u});
            if (maximumBelow) brackets.push_back({crossing->u, crossing->u > a.u ? b.u : a.u});
        }
    }

    // Of the roots, the one of lowest Gibbs energy at (T, P) is the stable state.
    // Brent's last step may leave a steep liquid root up to its tolerance away,
    // with a residual far above a thousandth of a small P: the converged point
    // is polished before the residual decides.
    const auto residual = [&](double V) { return P - PressureFromTerms(x, T, V); };
    const double accepted = VolumeResidualTolerance(P);
    RootResult best;
    double lowestGibbs = 0;
    for (const auto& bracket : brackets) {
        RootResult r = VolumeBrent(residual, std::exp(bracket.first), std::exp(bracket.second), 1,
                                   std::numeric_limits<double>::infinity());
        r = InsideModelOnly(PolishedRoot(r, residual), x, T);
        if (!(r.Root > 0) || !(std::abs(residual(r.Root)) <= accepted)) continue;
        const std::optional<double> gibbs = FugacityLogSum(x, T, P, r.Root);
        if (!gibbs) continue;
        if (!(best.Root > 0) || *gibbs < lowestGibbs) {
            best = r;
            lowestGibbs = *gibbs;
        }
    }
    return best;
}

}  // namespace EOS
