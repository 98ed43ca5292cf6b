// The two root finders of the library: Brent's method and the damped secant.
// The temperature, volume and correlation searches are these two with their
// own limits.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "eos/Base.h"

namespace EOS {

RootResult BrentRoot(const Residual& f, double x1, double x2, int maxIterations, bool requireSignChange,
                     double acceptedResidual) {
    constexpr double EPS = 3e-11, tol = 1e-12;
    if (!std::isfinite(x1) || !std::isfinite(x2)) return {};
    double a = x1, b = x2, c = x2, d = 0, e = 0;
    double fa = f(a), fb = f(b);
    if (!std::isfinite(fa) || !std::isfinite(fb)) return {};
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
        const double tol1 = 2 * EPS * std::abs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::abs(xm) <= tol1 || fb == 0) return {std::abs(fb) <= acceptedResidual ? b : 0, k};
        if (std::abs(e) >= tol1 && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p, q;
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
        if (std::abs(d) > tol1)
            b += d;
        else
            b += xm >= 0 ? tol1 : -tol1;
        // A step that overflows leaves nothing to stand on, and past a residual
        // that is not finite the interpolation has nothing to go on.
        if (!std::isfinite(b)) return {0, k};
        fb = f(b);
        if (!std::isfinite(fb)) return {0, k};
        Yield();
    }
    return {};
}

RootResult DampedSecant(const Residual& f, double x1, double x2, const SecantShape& shape) {
    if (!std::isfinite(x1) || !std::isfinite(x2)) return {};
    const double f1 = f(x1), f2 = f(x2);
    if (!std::isfinite(f1) || !std::isfinite(f2)) return {};
    const bool firstIsCurrent =
        shape.StartAtLargerResidual ? std::abs(f1) > std::abs(f2) : std::abs(f1) < std::abs(f2);
    double current = firstIsCurrent ? x1 : x2, fCurrent = firstIsCurrent ? f1 : f2;
    double other = firstIsCurrent ? x2 : x1, fOther = firstIsCurrent ? f2 : f1;
    double step = (current - other) / 2;
    for (int k = 1; k <= shape.MaxIterations; ++k) {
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
        if (next <= 0) next = (next - step) / 2;
        if (shape.BelowOne && next >= 1) {
            const double before = next - step;
            next = before + (1 - before) / 2;
        }
        current = next;
        // A step that carries the point past the largest double has diverged too: f is not
        // asked there.
        fCurrent = std::isfinite(current) ? f(current) : std::numeric_limits<double>::quiet_NaN();
        const std::optional<RootResult> end = [&]() -> std::optional<RootResult> {
            if (!(std::abs(step) <= 1e300) || !std::isfinite(current)) return RootResult{0, shape.DivergedCode};
            // No secant goes through a residual that is not finite.
            if (!std::isfinite(fCurrent)) return RootResult{0, k};
            // A small step alone is no root: a flat residual also takes small steps.
            if (std::abs(step / current) < 1e-12 || fCurrent == 0)
                return RootResult{std::abs(fCurrent) <= shape.AcceptedResidual ? current : 0, k};
            return std::nullopt;
        }();
        if (!end || shape.YieldInReturningIteration) Yield();
        if (end) return *end;
    }
    return {0, RootResult::IterationsUsedUp};
}

RootResult PolishedRoot(RootResult r, const Residual& f) {
    // A root that is not finite is no root: the failure value, with the finder's count.
    if (!std::isfinite(r.Root)) return {0, r.Iterations};
    if (!(r.Root > 0)) return r;
    double fr = f(r.Root);
    for (int step = 0; step < 3 && fr != 0 && std::isfinite(fr); ++step) {
        const double x = r.Root, h = 1e-7 * x;
        const double next = x - fr * h / (f(x + h) - fr);
        const double fNext = std::isfinite(next) ? f(next) : fr;
        if (!(std::abs(fNext) < std::abs(fr))) break;
        r.Root = next;
        fr = fNext;
    }
    return r;
}

}  // namespace EOS
