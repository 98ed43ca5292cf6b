#include <algorithm>
#include <cmath>
#include <complex>

#include "eos/Base.h"

namespace EOS {
namespace {

template <class Number>
Number CubicAt(double a, double b, double c, Number y) {
    return ((y + a) * y + b) * y + c;
}

// One Newton step on the cubic, taken only where it brings the cubic closer
// to 0: beside a double root the slope vanishes and the step means nothing.
double Polished(double a, double b, double c, double y) {
    const double slope = (3 * y + 2 * a) * y + b;
    const double next = y - CubicAt(a, b, c, y) / slope;
    return std::isfinite(next) && std::abs(CubicAt(a, b, c, next)) < std::abs(CubicAt(a, b, c, y)) ? next : y;
}

}  // namespace

CubicRootArray CubicRoots(double a, double b, double c) {
    CubicRootArray roots{};
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) return roots;
    constexpr double pi = 3.141592653589793, halfPi = 1.5707963267948966, twoPi = 6.283185307179586,
                     fourPi = 12.566370614359172, third = 0.3333333333333333;
    const double sqrt3 = std::sqrt(3.0);
    auto& re = roots[0];
    auto& im = roots[1];
    // Depressed cubic t^3 + p t + q = 0 with y = t - a/3.
    const double p = (3 * b - a * a) / 3;
    const double q = ((((2 * a) * a) * a - (9 * a) * b) + 27 * c) / 27;
    bool threeReal = false, betaBelowZero = false;
    if (p > 0) {
        // One real root (hyperbolic sine form).
        const double g = 2 * std::sqrt(p / 3);
        // q = 0 gives beta = 0 even where p g underflows.
        const double beta = q == 0 ? 0 : 3 * q / (p * g);
        const double w = beta + std::sqrt(beta * beta + 1);
        const double u = std::pow(w, third), v = std::pow(w, -third);
        const double s = (u + v) * sqrt3 / 4, h = -(u - v) / 4;
        im = {0, -s * g, s * g};
        re = {2 * h * g, -h * g, -h * g};
    } else if (p < 0) {
        const double root = std::sqrt(-p / 3);
        const double g = 2 * root;
        const double beta = q == 0 ? 0 : 3 * q / (2 * p * root);
        if (beta >= -1 && beta <= 1) {
            // Three real roots (trigonometric form): middle, smallest, largest.
            threeReal = true;
            betaBelowZero = beta < 0;
            const double theta = beta == 1    ? 0
                                 : beta == -1 ? pi
                                              : halfPi - std::atan(beta / std::sqrt(1 - beta * beta));
            re = {g * std::cos((fourPi + theta) / 3), g * std::cos((twoPi + theta) / 3), g * std::cos(theta / 3)};
        } else {
            // One real root (hyperbolic cosine form), built from column 2.
            const double w = std::abs(beta) + std::sqrt(beta * beta - 1);
            const double u = std::pow(w, third), v = std::pow(w, -third);
            if (beta < -1) {
                re[2] = (u + v) / 4 * g;
                im[2] = -((u - v) * sqrt3 / 4) * g;
            } else {
                re[2] = -((u + v) / 4) * g;
                im[2] = (u - v) * sqrt3 / 4 * g;
            }
            re[1] = re[2];
            im[1] = -im[2];
            re[0] = -2 * re[2];
            im[0] = 0;
        }
    } else {
        // p = 0: t^3 = -q, one real root and a conjugate pair, or a triple root.
        const double t = std::cbrt(-q);
        const double pair = std::abs(t) * sqrt3 / 2;
        re = {t, -t / 2, -t / 2};
        im = {0, -pair, pair};
    }
    for (double& r : re) r -= a / 3;
    // The closed forms lose the small roots to rounding.
    for (int k = 0; k < 3; ++k)
        if (im[k] == 0) re[k] = Polished(a, b, c, re[k]);
    if (threeReal) {
        // Rounding can take a complex pair of small imaginary part for a double
        // real root. The closest two roots are the pair; the cubic divided by
        // the third root r is y^2 + e y + f, and where that quadratic's complex
        // roots satisfy the cubic better than the two real ones, they are the roots.
        int single = 0;
        double closest = std::abs(re[1] - re[2]);
        for (int k = 1; k < 3; ++k) {
            const double distance = std::abs(re[(k + 1) % 3] - re[(k + 2) % 3]);
            if (distance < closest) {
                closest = distance;
                single = k;
            }
        }
        // Of the two forms of e, the one without cancellation: a + r where the
        // pair outweighs r, (f - b) / r where r outweighs the pair.
        const double r = re[single];
        const double f = r != 0 ? -c / r : b;
        const double e = r * r > std::abs(f) ? (f - b) / r : a + r;
        const double discriminant = e * e - 4 * f;
        if (discriminant < 0) {
            const double half = std::sqrt(-discriminant) / 2;
            const std::complex<double> z(-e / 2, half);
            const double realResidual = std::max(std::abs(CubicAt(a, b, c, re[(single + 1) % 3])),
                                                 std::abs(CubicAt(a, b, c, re[(single + 2) % 3])));
            if (std::abs(CubicAt(a, b, c, z)) < realResidual) {
                // Signs as beyond the nearer end of the trigonometric range.
                const double lower = betaBelowZero ? half : -half;
                re = {r, -e / 2, -e / 2};
                im = {0, lower, -lower};
            }
        }
    }
    for (const auto& row : roots)
        for (double v : row)
            if (!std::isfinite(v)) return {};
    return roots;
}

}  // namespace EOS
