// H2O-NaCl-KCl: liquidus surfaces of ice, hydrohalite, halite and sylvite, and
// the solid-liquid-vapour pressure of a salt-saturated liquid.
#include <cmath>
#include <limits>

#include "eos/correlations/Correlations.h"

namespace EOS {

namespace {

// The salt-ratio and pressure searches accept a converged point whatever its residual.
constexpr double AnyResidual = std::numeric_limits<double>::infinity();
constexpr std::int64_t Ice = 1, Hydrohalite = 2, Halite = 3, Sylvite = 4;

// Polynomial sum c[0] + c[1] y + c[2] y^2 + ...
template <std::size_t N>
double Polynomial(const std::array<double, N>& c, double y) {
    double sum = 0, power = 1;
    for (double ck : c) {
        sum += ck * power;
        power *= y;
    }
    return sum;
}

// Mole percent H2O of the liquid saturated with the solid of the given type.
double LiquidusMolePercent(std::int64_t type, double T, double r) {
    const double t = T - 273.15, c = 1 - r;
    switch (type) {
        case Ice: {
            const double w = MolarMasses[NaCl] * r / (MolarMasses[NaCl] * r + MolarMasses[KCl] * (1 - r));
            const double y = IceMeltingSalinity(T, w);
            const double nNaCl = w * y / MolarMasses[NaCl], nKCl = (1 - w) * y / MolarMasses[KCl];
            const double nH2O = (100 - w * y - (1 - w) * y) / MolarMasses[H2O];
            return 100 * nH2O / (nH2O + nNaCl + nKCl);
        }
        case Hydrohalite:
            return 84.289 + 5.8318 * r + (0.10814 - 0.43499 * r + 0.27882 * r * r) * t +
                   (-0.011262 + 0.023776 * r - 0.01173 * r * r) * t * t;
        case Halite: {
            const std::array<double, 6> A{
                Polynomial(std::array<double, 8>{90.1206, -5.2839, -4.5899, 24.3, 0, 122.8, -732.39, 742.95}, c),
                Polynomial(std::array<double, 2>{-0.0023261, -0.035774}, c),
                Polynomial(std::array<double, 2>{-7.8436e-5, 0.00028266}, c),
                Polynomial(std::array<double, 4>{2.1344e-7, -8.4643e-7, 1.9831e-7, -2.8168e-6}, c),
                Polynomial(std::array<double, 4>{-5.6929e-10, 7.6347e-10, -6.6397e-10, 4.8428e-9}, c),
                Polynomial(std::array<double, 4>{2.627e-13, -1.8389e-13, -2.1647e-12, 2.7548e-12}, c)};
            return Polynomial(A, t);
        }
        case Sylvite: {
            const double rFromC = 1 - c;
            const std::array<double, 5> B{
                94.678 - 7.46512 * std::exp(-1.95722 * c) - 15.1276 * std::exp(-15.1442 * c),
                -0.0668981 - 0.107838 * std::exp(-6.98181 * c),
                Polynomial(std::array<double, 3>{-3.7964e-5, 0.000346, -0.00016211}, c),
                Polynomial(std::array<double, 2>{-7.1777e-7, 3.5629e-7}, c),
                Polynomial(std::array<double, 5>{1.0423e-10, 3.3412e-10, -4.3135e-10, 1.9585e-9, -8.5994e-10},
                           rFromC)};
            return Polynomial(B, t);
        }
        default: return 0;
    }
}

// Mole fraction H2O of that liquid, not finite where the fit overflows or T or r is not finite.
double LiquidusFraction(std::int64_t type, double T, double r) { return LiquidusMolePercent(type, T, r) / 100; }

bool FiniteAmounts(double xH2O, double xNaCl, double xKCl) {
    return std::isfinite(xH2O) && std::isfinite(xNaCl) && std::isfinite(xKCl);
}

}  // namespace

double SLVLiquidus(std::int64_t type, double T, double r) {
    if (!std::isfinite(T) || !std::isfinite(r)) return 0;
    const double fraction = LiquidusFraction(type, T, r);
    return std::isfinite(fraction) ? fraction : 0;
}

double IceMeltingSalinity(double T, double w) {
    if (!(T > 0 && w >= 0 && w <= 1) || !std::isfinite(T)) return 0;
    // Freezing-point depression k3 y^3 + (0.4597 + 0.144 w) y = 273.15 - T.
    const double k3 = 2.227e-4 + 1.999e-4 * w + 4.633e-5 * w * w + 1.123e-4 * w * w * w;
    const CubicRootArray roots = CubicRoots(0, (0.4597 + 0.144 * w) / k3, -(273.15 - T) / k3);
    // The cubic is increasing, so it has exactly one real root.
    double salinity = 0;
    for (int k = 0; k < 3; ++k)
        if (roots[1][k] == 0) salinity = roots[0][k];
    return salinity;
}

double SLVRatioSecant(std::int64_t pair, double T) {
    struct Pair {
        std::int64_t A, B;
        double r1, r2;
    };
    static constexpr std::array<Pair, 5> pairs{{{Ice, Hydrohalite, 0.9, 0.89},
                                                {Ice, Sylvite, 0.5, 0.6},
                                                {Hydrohalite, Sylvite, 0.85, 0.84},
                                                {Hydrohalite, Halite, 0.9, 0.89},
                                                {Halite, Sylvite, 0.49, 0.5}}};
    if (pair < 1 || pair > 5 || !std::isfinite(T)) return 0;
    const Pair& p = pairs[pair - 1];
    // Unchecked fractions: an overflowing fit fails the search instead of two
    // failure values 0 meeting everywhere.
    const auto residual = [&](double r) { return LiquidusFraction(p.A, T, r) - LiquidusFraction(p.B, T, r); };
    return DampedSecant(residual, p.r1, p.r2, {0.5, 101, true, true, AnyResidual, RootResult::StepDiverged}).Root;
}

double SLVHighTemperatureRoot(std::int64_t type, double xH2O, double xNaCl, double xKCl) {
    // A liquid without water, or without a known solid, has no root: the
    // search would settle on a flat or one-signed residual near P = 0.
    if ((type != Halite && type != Sylvite) || !(xH2O > 0) || !FiniteAmounts(xH2O, xNaCl, xKCl)) return 0;
    // Water fraction of the salt-saturated liquid at pressure P (MPa).
    const auto waterFraction = [&](double P) {
        if (type == Halite)
            return 0.0096226 * P - 3.9359e-6 * P * P + 1.7538e-6 * P * P * P +
                   (0.020061 * P + 0.0017448 * P * P) * xKCl;
        return 0.030798 * P - 0.0025605 * P * P + 0.00015204 * P * P * P - 2.8959e-6 * P * P * P * P +
               (-0.0085533 * P + 0.00036598 * P * P + 0.0003538 * P * P * P - 1.1178e-5 * P * P * P * P) * xNaCl;
    };
    const auto residual = [&](double P) { return waterFraction(P) - xH2O; };
    return DampedSecant(residual, 2, 2.1, {0.5, 101, false, false, AnyResidual, RootResult::StepDiverged}).Root;
}

double SLVCurvePressure(std::int64_t type, double xH2O, double xNaCl, double xKCl, double T) {
    constexpr double belowCurve = 0.1;
    if (type != Halite && type != Sylvite) return belowCurve;
    // Without salt there is no salt-saturated liquid.
    if (!(xNaCl + xKCl > 0) || !std::isfinite(T) || !FiniteAmounts(xH2O, xNaCl, xKCl)) return 0;
    if (T <= 453.15) return belowCurve;
    if (T >= 923.15) return SLVHighTemperatureRoot(type, xH2O, xNaCl, xKCl);
    const double r = xNaCl / (xNaCl + xKCl);
    const double tau = ((T - 273.15) - 200) / 800;
    if (type == Halite) {
        const std::array<double, 7> F0{0.75256, 15.562, 128.58, -2240, 4684.6, 4948.3, -12269};
        const std::array<double, 7> F1{0.52636, 14.081, -442.05, 10489, -31176, 10569, 22891};
        const std::array<double, 7> F2{-0.12016, -13.202, 446.98, -7727.1, 25875, -17444, -8696.2};
        return Polynomial(F0, tau) + Polynomial(F1, tau) * r + Polynomial(F2, tau) * r * r;
    }
    const std::array<double, 6> F0{1.0394, 18.206, 61.329, 574.41, -1713.2, 1006.8};
    const std::array<double, 6> F1{-0.16783, 20.501, -420.56, 2956.7, -9690.3, 9066.6};
    const std::array<double, 8> F2{-0.35811, -8.3786, -76.987, 1103.9, -20596, 98723, -162440, 85207};
    return Polynomial(F0, tau) + Polynomial(F1, tau) * r + Polynomial(F2, tau) * r * r;
}

}  // namespace EOS
