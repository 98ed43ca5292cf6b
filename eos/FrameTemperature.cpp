// Temperature at given pressure and molar volume: Brent's method on a bracket
// and a damped secant search, both on the residual P - PressureTV(x, T, V).
#include <cmath>

#include "eos/EOS.h"

namespace EOS {
namespace {

// A root is accepted only where the pressure residual is this small (MPa).
constexpr double ResidualTolerance = 0.01;

// The lambda copies x, P and V, so the returned function stays usable after the caller's arguments
// are gone. Where PressureTV gives 0, as it does outside the model, the residual is P itself.
std::function<double(double)> PressureResidual(const Composition& x, double P, double V) {
    return [x, P, V](double T) { return P - PressureTV(x, T, V); };
}

bool Finite(double a, double b, double c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

}  // namespace

// b is the best point so far, a the one before it, and c the far end, whose residual normally has
// the opposite sign to b's. The two ends are not checked for a sign change; the residual test on
// return is what refuses a point that is no root.
RootResult BrentRoot(const std::function<double(double)>& residual, double x1, double x2, int maxIterations) {
    constexpr double EPS = 3e-11, tol = 1e-12;
    if (!std::isfinite(x1) || !std::isfinite(x2)) return {};
    double a = x1, b = x2, c = x2;
    double fa = residual(x1), fb = residual(x2), fc = fb;
    double d = 0, e = 0;
    for (int k = 1; k <= maxIterations; ++k) {
        if (!Finite(fa, fb, fc)) return {0, k};
        // c starts equal to b, so unless fb is zero the first pass lands here and makes x1 the far
        // end. Later passes land here when a step leaves b and c on the same side of the root.
        if ((fb > 0 && fc > 0) || (fb < 0 && fc < 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = (2 * EPS) * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0) return {std::fabs(fb) > ResidualTolerance ? 0 : b, k};
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const double u = fa / fc, r = fb / fc;
                p = s * (2 * xm * u * (u - r) - (b - a) * (r - 1));
                q = (u - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const double min1 = 3 * xm * q - std::fabs(tol1 * q), min2 = std::fabs(e * q);
            // Interpolation is kept only if it goes less than three quarters of the way to c and
            // is under half the step before last; otherwise the interval is halved.
            if (2 * p < std::min(min1, min2)) {
                e = d;
                d = p / q;
            } else {
                d = e = xm;
            }
        } else {
            d = e = xm;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1)
            b += d;
        else
            b += xm >= 0 ? std::fabs(tol1) : -std::fabs(tol1);
        fb = residual(b);
        Yield();
    }
    return {};
}

RootResult TemperatureBrent(const std::function<double(double)>& residual, double T1, double T2) {
    return BrentRoot(residual, T1, T2, 200);
}

RootResult TemperatureBrent(const Composition& x, double P, double V, double T1, double T2) {
    if (!std::isfinite(P) || !std::isfinite(V)) return {};
    return TemperatureBrent(PressureResidual(x, P, V), T1, T2);
}

// The count tells the outcomes apart: at most 500 for a search that ended by itself, 1001 for one
// that used up its iterations, 1002 for a step that diverged.
RootResult TemperatureSecant(const std::function<double(double)>& residual, double T0) {
    if (!std::isfinite(T0)) return {};
    const double f0 = residual(T0), f1 = residual(T0 + 0.1);
    if (!std::isfinite(f0) || !std::isfinite(f1)) return {};
    // The start point with the smaller residual is the current one (the second on a tie).
    const bool firstBetter = std::fabs(f1) > std::fabs(f0);
    double Tcur = firstBetter ? T0 : T0 + 0.1, fcur = firstBetter ? f0 : f1;
    double Tprev = firstBetter ? T0 + 0.1 : T0, fprev = firstBetter ? f1 : f0;
    double dT = (Tcur - Tprev) / 2;
    for (int k = 1; k <= 500; ++k) {
        if (fcur == fprev && fcur != 0)
            dT = Tprev == Tcur ? 2 * dT : (Tcur - Tprev) / 2;  // no slope: half the distance, away from Tprev
        else
            dT = ((0.5 * (Tprev - Tcur)) * fcur) / (fcur - fprev);
        Tprev = Tcur;
        fprev = fcur;
        Tcur += dT;
        // Keeps T positive by halving the previous value: from 300 with dT = -400, Tcur is -100
        // and becomes (-100 + 400) / 2 = 150.
        if (Tcur <= 0) Tcur = (Tcur - dT) / 2;
        fcur = residual(Tcur);
        // Tested before fcur, so a runaway step reports 1002 and not k; the negated comparison
        // also catches a NaN step.
        if (!(std::fabs(dT) <= 1e300)) return {0, 1002};
        if (!std::isfinite(fcur)) return {0, k};
        // A small step alone is no root: a flat residual also takes small steps.
        if (std::fabs(dT / Tcur) < 1e-12 || fcur == 0) return {std::fabs(fcur) > ResidualTolerance ? 0 : Tcur, k};
        Yield();
    }
    return {0, 1001};
}

RootResult TemperatureSecant(const Composition& x, double P, double V, double T0) {
    if (!std::isfinite(P) || !std::isfinite(V)) return {};
    return TemperatureSecant(PressureResidual(x, P, V), T0);
}

}  // namespace EOS
