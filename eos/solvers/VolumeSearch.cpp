// The volume root finders on P - PressureFromTerms and the phase-volume search.
#include <algorithm>
#include <cmath>
#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

namespace {

// A volume search accepts only a root inside the model: outside it the residual
// is the given pressure itself, which passes as "converged" for a pressure of 0.
RootResult InsideModelOnly(RootResult r, const Composition& x, double T) {
    if (r.Root > 0 && !InsideModel(x, T, r.Root)) r.Root = 0;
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

}  // namespace EOS
