// Pressure and fugacities from the array forms of the contributions, and the
// molar-volume searches built on them.
#include <algorithm>
#include <cmath>

#include "eos/EOS.h"

namespace EOS {

namespace {

bool AllFinite(const Composition& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

using ArrayForm = Vector5 (*)(std::int64_t, const Composition&, double, double);

// ln(phi_i) = (dA_res/dn_i at constant T, V) / (R T) - ln Z for each present
// component, from the mode-2 array forms (compacted over the present
// components, or by component index). Outside the model, and where a
// coefficient is not finite, every coefficient is 1 and every fugacity 0. The
// module arrays are written once at the end, so a reader never sees half of
// one phase and half of another.
void FugacitiesFromArrayForms(const Composition& x, double T, double P, double V, ArrayForm dipole,
                              ArrayForm hardSphere, ArrayForm perturbation, bool compacted) {
    Vector5 coefficients, fugacities;
    const auto preset = [&] {
        coefficients.fill(1);
        fugacities.fill(0);
    };
    preset();
    if (InsideModel(x, T, V) && std::isfinite(P) && P > 0) {
        const Vector5 D = dipole(2, x, T, V);
        const Vector5 H = hardSphere(2, x, T, V);
        const Vector5 Q = perturbation(2, x, T, V);
        const double RT = R * T;
        const double lnZ = std::log((P * V) / RT);
        for (int i = 0, l = 0; i < NumComponents; ++i) {
            if (!(x[i] > 0)) continue;
            // Compacted arrays have no gaps. For x = {0.9, 0, 0.1, 0, 0} the third component reads
            // entry 1 there, but entry 2 in the by-component form.
            const int k = compacted ? l++ : i;
            coefficients[i] = std::exp(((Q[k] + D[k]) + H[k]) / RT - lnZ);
            fugacities[i] = (coefficients[i] * x[i]) * P;
            if (!std::isfinite(coefficients[i]) || !std::isfinite(fugacities[i])) {
                preset();
                break;
            }
        }
    }
    FugacityCoefficients = coefficients;
    FugacityValues = fugacities;
}

// A volume search accepts only a root inside the model: below it the residual
// is the given pressure itself, which a small pressure passes as "converged".
RootResult InsideModelOnly(RootResult r, const Composition& x, double T) {
    // Only the root is cleared; the iteration count stays, so the caller still sees how long the
    // search ran.
    if (r.Root > 0 && !InsideModel(x, T, r.Root)) r.Root = 0;
    return r;
}

// Has to come before any range test on the volumes: a NaN compares false with everything and would
// slip through those.
bool ValidVolumeSearch(const Composition& x, double T, double P, double V1, double V2) {
    return AllFinite(x) && std::isfinite(T) && std::isfinite(P) && std::isfinite(V1) && std::isfinite(V2);
}

}  // namespace

// Mode 1 delivers the volume derivative of each contribution in element 0, and each is subtracted
// from the ideal-gas term R T / V. A result of 0 means "no pressure here", so a search sees its
// target pressure as the residual at such volumes.
double PressureFromTerms(const Composition& x, double T, double V) {
    if (!InsideModel(x, T, V)) return 0;
    const double H = HardSphereTerm(1, x, T, V)[0];
    const double D = DipoleTerm(1, x, T, V)[0];
    const double Q = PerturbationTerm(1, x, T, V)[0];
    const double P = ((R * T) / V - H) - D - Q;
    return std::isfinite(P) ? P : 0;
}

void FugacitiesFromTerms(const Composition& x, double T, double P, double V) {
    FugacitiesFromArrayForms(x, T, P, V, DipoleTerm, HardSphereTerm, PerturbationTerm, true);
}

void FugacitiesByComponent(const Composition& x, double T, double P, double V) {
    FugacitiesFromArrayForms(x, T, P, V, DipoleTermByComponent, HardSphereTermByComponent,
                             PerturbationTermByComponent, false);
}

RootResult BrentRoot(const Residual& f, double x1, double x2, int maxIterations, bool requireSignChange) {
    constexpr double EPS = 3e-11, tol = 1e-12, acceptedResidual = 0.01;
    if (!std::isfinite(x1) || !std::isfinite(x2)) return {};
    double a = x1, b = x2, c = x2, d = 0, e = 0;
    double fa = f(a), fb = f(b);
    // An end whose residual is exactly zero passes, since it is itself a root. Without
    // requireSignChange the search runs on ends of equal sign too and leaves the verdict to the
    // residual test.
    if (requireSignChange && ((fa > 0 && fb > 0) || (fa < 0 && fb < 0))) return {};
    double fc = fb;
    for (int k = 1; k <= maxIterations; ++k) {
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The tolerance grows with b: at b = 100 it is about 6e-9, while the fixed half of tol
        // keeps it above zero near b = 0.
        const double tol1 = 2 * EPS * std::abs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::abs(xm) <= tol1 || fb == 0) {
            // Written so that a NaN residual fails too.
            if (std::abs(fb) <= acceptedResidual) return {b, k};
            return {0, k};
        }
        if (std::abs(e) >= tol1 && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p, q;
            // With only two distinct points this is the secant, with three an inverse quadratic.
            // For a = c = 1 with residual 4 and b = 2 with residual -1: xm = -0.5, s = -0.25, p =
            // 0.25, q = 1.25. The sign change below makes q = -1.25, so d = -0.2 and b moves to
            // 1.8, where the straight line crosses zero.
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::abs(p);
            const double min1 = 3 * xm * q - std::abs(tol1 * q);
            const double min2 = std::abs(e * q);
            // min1 and min2 limit the step by the bracket and by the step before last. When
            // interpolation fails either limit, halving takes over, so a poor fit cannot stall the
            // search.
            if (2 * p < std::min(min1, min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        // b moves by at least tol1, towards c. A smaller step could leave b unchanged in rounding
        // and repeat the same evaluation.
        if (std::abs(d) > tol1)
            b += d;
        else
            b += xm >= 0 ? tol1 : -tol1;
        fb = f(b);
        Yield();
    }
    return {};
}

// Mode 1 insists on a sign change between V1 and V2; any other mode searches without one.
RootResult VolumeBrent(const Residual& f, double V1, double V2, std::int64_t mode) {
    return BrentRoot(f, V1, V2, 300, mode == 1);
}

RootResult VolumeBrent(const Composition& x, double T, double P, double V1, double V2, std::int64_t mode) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto residual = [&](double V) { return P - PressureFromTerms(x, T, V); };
    return InsideModelOnly(VolumeBrent(residual, V1, V2, mode), x, T);
}

// Walks from two start points without keeping a bracket, so it can leave the interval x1 to x2. A
// failure has root 0, and its count says why: the caller's DivergedCode, 1001 for iterations used
// up, or k where the steps became small but the residual did not.
RootResult DampedSecant(const Residual& f, double x1, double x2, const SecantShape& shape) {
    constexpr int iterationsUsedUp = 1001;
    if (!std::isfinite(x1) || !std::isfinite(x2)) return {0, shape.DivergedCode};
    const double f1 = f(x1), f2 = f(x2);
    const bool firstIsCurrent =
        shape.StartAtLargerResidual ? std::abs(f1) > std::abs(f2) : std::abs(f1) < std::abs(f2);
    double current = firstIsCurrent ? x1 : x2, fCurrent = firstIsCurrent ? f1 : f2;
    double other = firstIsCurrent ? x2 : x1, fOther = firstIsCurrent ? f2 : f1;
    double step = (current - other) / 2;
    for (int k = 1; k <= shape.MaxIterations; ++k) {
        Yield();
        if (fCurrent == 0)
            step = 0;
        else if (fCurrent == fOther)
            // The secant is undefined: move on by half the distance, or double
            // the last step when the two points coincide.
            step = other == current ? 2 * step : (current - other) / 2;
        else
            step = shape.Damping * (other - current) * fCurrent / (fCurrent - fOther);
        other = current;
        fOther = fCurrent;
        double next = current + step;
        // Adding the step back gives the old point, so this halves it: from 40 with a step of -60,
        // next is -20 and becomes 20.
        if (next <= 0) next = (next - step) / 2;
        if (shape.BelowOne && next >= 1) {
            // Goes half the remaining way to 1 instead: from 0.8 with a step of 0.6, next is 1.4
            // and becomes 0.9.
            const double before = next - step;
            next = before + (1 - before) / 2;
        }
        current = next;
        fCurrent = f(current);
        if (!(std::abs(step) <= 1e300)) return {0, shape.DivergedCode};
        if (std::abs(step / current) < 1e-12 || fCurrent == 0) {
            if (std::abs(fCurrent) <= shape.AcceptedResidual) return {current, k};
            return {0, k};
        }
    }
    return {0, iterationsUsedUp};
}

RootResult VolumeSecant(const Residual& f, double V1, double V2) {
    // Taking a fifth of the secant step is slow but steady: on a straight-line residual each pass
    // leaves 0.8 of the distance to the root, so reaching the relative step of 1e-12 takes over a
    // hundred passes.
    return DampedSecant(f, V1, V2, {0.2, 1000, false, false, 0.01, 1006});
}

RootResult VolumeSecant(const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto residual = [&](double V) { return P - PressureFromTerms(x, T, V); };
    return InsideModelOnly(VolumeSecant(residual, V1, V2), x, T);
}

// Tries the caller's interval first. Only if that gives no root, and phase is 0 (liquid) or 1
// (vapour), does it scan a volume grid for a sign change and solve inside that grid cell.
RootResult PhaseVolume(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2) {
    if (!ValidVolumeSearch(x, T, P, V1, V2)) return {};
    const auto solve = [&](double low, double high) {
        const RootResult r = VolumeBrent(x, T, P, low, high, 0);
        // The secant is the fallback and starts from the same two volumes. If it fails as well,
        // its count is the one returned.
        return r.Root > 0 ? r : VolumeSecant(x, T, P, low, high);
    };
    if (V1 < 25) V1 = 25;
    // The order of these two lines matters: V1 = 10 with V2 = 20 is first raised to 25, then set
    // to 10, so the lower end can finish below 25.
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
        // The start is 17 where the model gives no positive pressure at 16. The 86 steps of about
        // 2.5 % reach roughly 137 from 16, or 146 from 17.
        u = std::log(PressureFromTerms(x, T, 16) > 0 ? 16.0 : 17.0);
        du = 0.025;
        steps = 86;
    } else {
        // exp(10.12) is about 24800; 203 steps of about 3 % lead down to roughly 56.
        u = 10.12;
        du = -0.03;
        steps = 203;
    }
    double Vprev = std::exp(u), fprev = residual(Vprev);
    for (int k = 0; k < steps; ++k) {
        Yield();
        u += du;
        const double V = std::exp(u), fV = residual(V);
        // The first sign change settles the search, whatever solve then returns. The vapour scan
        // runs downward, so its two volumes are swapped to pass the smaller first. Two neighbours
        // outside the model both have residual -P and cannot look like a crossing.
        if (fprev * fV < 0) return phase == 0 ? solve(Vprev, V) : solve(V, Vprev);
        Vprev = V;
        fprev = fV;
    }
    return first;
}

}  // namespace EOS
