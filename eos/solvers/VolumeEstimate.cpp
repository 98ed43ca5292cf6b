// Start value of the molar-volume searches: the modified Redlich-Kwong estimate.
#include <cmath>

#include "eos/solvers/Solvers.h"

namespace EOS {

double MRKVolume(std::int64_t type, const Composition& x, double T, double P) {
    // Only the volatile part enters, renormalised.
    if (type < 0 || type > 2) return 0;
    const double s = (x[CO2] + x[H2O]) + x[CH4];
    if (!(s > 0) || !std::isfinite(s) || !(T > 0) || !std::isfinite(T) || P == 0 || !std::isfinite(P)) return 0;
    const std::array<double, 3> y{x[H2O] / s, x[CO2] / s, x[CH4] / s};

    const double t = T - 273.15;
    const double c3 = std::pow(2.0, 0.3333333333333333);
    const std::array<double, 3> Tc{0, 304.128, 190.564};
    const std::array<double, 3> Pc{0, 7.3773, 4.5922};
    const double aCH4 = (std::sqrt(Tc[2]) * (Tc[2] * (6733.426523378758 * Tc[2]))) /
                        ((((Pc[2] * 10) / 1.01325) * 9) * (c3 - 1));
    const std::array<double, 3> a0{3.5e7, 4.6e7, aCH4};
    const std::array<double, 3> aT{((1.668e8 - 193080 * t) + (186.4 * t) * t) - ((0.071288 * t) * t) * t,
                                   (7.303e7 - 71400 * t) + (21.57 * t) * t, aCH4};
    std::array<double, 3> b{14.6, 0, 0};
    for (int i = 1; i < 3; ++i) b[i] = (Tc[i] * ((c3 - 1) * R)) / (3 * Pc[i]);
    // Temperature factor of the H2O-CO2 cross term.
    const double K = T > 100.925
                         ? std::exp(((-11.071 + 5953 / T) - 2746000 / (T * T)) + 4.646e8 / ((T * T) * T))
                         : 1e100;

    // Attraction matrix in MPa cm6 K^0.5 / mol2 (the a values are in atm).
    std::array<std::array<double, 3>, 3> A{};
    for (int i = 0; i < 3; ++i) A[i][i] = aT[i] * 1.01325 / 10;
    A[H2O][CH4] = A[CH4][H2O] = std::sqrt(aCH4 * a0[H2O]) * 1.01325 / 10;
    A[CO2][CH4] = A[CH4][CO2] = std::sqrt(aCH4 * a0[CO2]) * 1.01325 / 10;
    A[H2O][CO2] = A[CO2][H2O] =
        (((682.2644424813527 * T) * T) * std::sqrt(T) * K) / 2 + std::sqrt(a0[CO2] * a0[H2O]) * 1.01325 / 10;

    double am = 0, bm = 0;
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) am += A[k][l] * (y[l] * y[k]);
    for (int i = 0; i < 3; ++i) bm += b[i] * y[i];

    // P = R T / (V - bm) - am / (sqrt(T) V (V + bm)) as a monic cubic in V.
    const double RT = R * T, sqrtT = std::sqrt(T);
    const double c2 = -RT / P;
    const double c1 = (-bm * bm - (RT * bm) / P) + am / (P * sqrtT);
    const double c0 = -am * bm / (P * sqrtT);
    const CubicRootArray roots = CubicRoots(c2, c1, c0);

    const bool threeReal = roots[1][0] == 0 && roots[1][1] == 0 && roots[1][2] == 0;
    // One real root stands in column 0; three stand as middle, smallest, largest.
    const double V = !threeReal ? roots[0][0] : type == 0 ? roots[0][2] : type == 1 ? roots[0][0] : roots[0][1];
    // A root at or below 0 is no volume.
    return V > 0 ? V : 0;
}

}  // namespace EOS
