// Quartz: its molar volume (alpha and beta quartz with the lambda transition)
// and its solubility in the fluid.
#include <cmath>

#include "eos/correlations/Correlations.h"

namespace EOS {

namespace {

// c(1,1) (1 + sum over rows i of P^(i-1) sum over columns j of c(i,j) (T-1000)^(j-1)),
// the term (1,1) left out of the sum.
template <std::size_t Rows>
double QuartzTableVolume(const std::array<std::array<double, 5>, Rows>& c, double T, double P) {
    const double dT = T - 1000;
    double S = 0, Ppower = 1;
    for (std::size_t i = 0; i < Rows; ++i) {
        double row = 0, Tpower = i == 0 ? dT : 1;
        for (std::size_t j = i == 0 ? 1 : 0; j < 5; ++j) {
            row += c[i][j] * Tpower;
            Tpower *= dT;
        }
        S += row * Ppower;
        Ppower *= P;
    }
    return c[0][0] * (1 + S);
}

constexpr std::array<std::array<double, 5>, 7> AlphaQuartz{{
    {24.340296, 3.238095e-4, 7.85545e-7, 1.018418e-9, 5.083011e-13},
    {-1.218243e-4, -5.371956e-7, -1.357596e-9, -1.73248e-12, -8.66629e-16},
    {1.170823e-7, 5.474543e-10, 1.376992e-12, 1.886086e-15, 9.986443e-19},
    {-7.9976e-11, -3.38035e-13, -8.22533e-16, -1.14072e-18, -6.00664e-22},
    {3.031544e-14, 1.203374e-16, 2.743039e-19, 3.586603e-22, 1.754802e-25},
    {-5.78773e-18, -2.23346e-20, -4.71042e-23, -5.49837e-26, -2.30557e-29},
    {4.329322e-22, 1.658714e-24, 3.241953e-27, 3.236415e-30, 1.010065e-33},
}};

constexpr std::array<std::array<double, 5>, 5> BetaQuartz{{
    {23.701266, -1.058728e-6, 8.54633e-9, -1.88601e-11, 1.440728e-14},
    {-1.520712e-5, 2.042034e-8, -5.19449e-11, 9.74922e-14, -7.14101e-17},
    {2.441776e-9, -8.06657e-12, 1.837775e-14, -4.90703e-17, 4.9283e-20},
    {-1.1629e-12, 3.979281e-15, -3.68804e-18, 9.17195e-21, -1.27623e-23},
    {2.140223e-16, -8.0183e-19, 5.96339e-22, -7.01148e-25, 1.175194e-27},
}};

std::array<double, 2> QuartzVolumeAndPhase(double T, double P) {
    constexpr double alpha = 0, beta = 1, bridgingWidth = 60;
    const double Valpha = QuartzTableVolume(AlphaQuartz, T, P);
    const double Vbeta = QuartzTableVolume(BetaQuartz, T, P);
    // The alpha-beta transition temperature and its slope in pressure.
    const double Tab = ((846 + 0.265 * P) - 1.130229e-5 * P * P) - 2.4632558e-9 * P * P * P;
    if (T <= Tab - bridgingWidth) return {Valpha, alpha};
    if (T > Tab) return {Vbeta, beta};
    // Within 60 K below the transition the beta volume is carried down
    // towards alpha quartz by a square-root term.
    const double slope = (0.265 - 2.260458e-5 * P) - 7.3897674e-9 * P * P;
    const double D = Tab - T;
    const double q = ((0.00351508 * D - 1.58514e-5 * D * D) + 7.3366e-8 * D * D * D) - 1.16609e-10 * D * D * D * D;
    return {Vbeta - (slope / 0.265) * std::sqrt(q), alpha};
}

}  // namespace

std::array<double, 2> QuartzMolarVolume(double T, double P) {
    if (!std::isfinite(T) || !std::isfinite(P)) return {0, 0};
    // The polynomials overflow for extreme T or P.
    const std::array<double, 2> result = QuartzVolumeAndPhase(T, P);
    return std::isfinite(result[0]) ? result : std::array<double, 2>{0, 0};
}

double WaterVolumeInMixture(std::int64_t type, const Composition& x, double V) {
    if (!(V > 0) || !std::isfinite(V) || !(x[H2O] > 0) || !std::isfinite(x[H2O])) return 0;
    // Intrinsic molar volumes of CO2, NaCl and KCl (cm3/mol): best estimate, then the two bounds.
    static constexpr std::array<std::array<double, 3>, 3> intrinsic{{
        {29.9, 30.8, 45.5},
        {33.3, 32.1, 45.5},
        {26.5, 29.5, 45.5},
    }};
    const std::array<double, 3> v = type >= 0 && type <= 2 ? intrinsic[type] : std::array<double, 3>{};
    const double Vw = (((V - x[CO2] * v[0]) - x[NaCl] * v[1]) - x[KCl] * v[2]) / x[H2O];
    return std::isfinite(Vw) ? Vw : 0;
}

double QuartzSolubility(double aw, double T, double Vw) {
    if (!(T > 0) || !(Vw > 0) || !(aw > 0) || !std::isfinite(T) || !std::isfinite(Vw) || !std::isfinite(aw))
        return 0;
    const double T2 = T * T, T3 = T * T * T;
    const double A = ((4.262 - 5764.2 / T) + 1751300 / T2) - 2.2869e8 / T3;
    const double B = (2.8454 - 1006.9 / T) + 356890 / T2;
    const double log10m = A + B * std::log10(MolarMasses[H2O] / Vw) + 2 * std::log10(aw);
    const double m = std::pow(10.0, log10m);
    return std::isfinite(m) ? m : 0;
}

}  // namespace EOS
