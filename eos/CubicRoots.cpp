#include <cmath>

#include "eos/Base.h"

namespace EOS {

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
    for (const auto& row : roots)
        for (double v : row)
            if (!std::isfinite(v)) return {};
    return roots;
}

}  // namespace EOS
