// Start values and brackets of the molar-volume searches: the modified
// Redlich-Kwong estimate and the coarse pure-water saturation curve.
#include <cmath>

#include "eos/EOS.h"

namespace EOS {

// Returns 0 for input it refuses. Type picks among three real roots: 0 the largest, 1 the middle,
// 2 the smallest; with a single real root it has no influence.
double MRKVolume(std::int64_t type, const Composition& x, double T, double P) {
    // Only the volatile part enters, renormalised.
    if (type < 0 || type > 2) return 0;
    // Salts are left out of the sum: 0.8 H2O, 0.1 CO2 and 0.1 NaCl give s = 0.9 and fractions of
    // about 0.889 and 0.111. A fluid of salts alone has s = 0 and is refused below.
    const double s = (x[CO2] + x[H2O]) + x[CH4];
    if (!(s > 0) || !std::isfinite(s) || !(T > 0) || !std::isfinite(T) || P == 0 || !std::isfinite(P)) return 0;
    // The order here must match the component constants, because A is filled through H2O, CO2 and
    // CH4 but summed by position.
    const std::array<double, 3> y{x[H2O] / s, x[CO2] / s, x[CH4] / s};

    const double t = T - 273.15;
    const double c3 = std::pow(2.0, 0.3333333333333333);
    // H2O has zeros here because its covolume is given directly; the loop that uses Tc and Pc
    // starts at 1.
    const std::array<double, 3> Tc{0, 304.128, 190.564};
    const std::array<double, 3> Pc{0, 7.3773, 4.5922};
    // The Redlich-Kwong critical-point formula, where 1 / (9 (2^(1/3) - 1)) is about 0.4275. Pc
    // goes from MPa to atm here, and the factor 1.01325 / 10 below brings the finished values back
    // to MPa.
    const double aCH4 = (std::sqrt(Tc[2]) * (Tc[2] * (6733.426523378758 * Tc[2]))) /
                        ((((Pc[2] * 10) / 1.01325) * 9) * (c3 - 1));
    const std::array<double, 3> a0{3.5e7, 4.6e7, aCH4};
    // These polynomials take t in degrees Celsius, while the rest of the function works in kelvin.
    // CH4 has no temperature dependence.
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
    // The cross term adds a part driven by K to the geometric mean of the a0 values. The exponent
    // in K grows without bound as T falls and reaches ln(1e100), about 230.26, near 100.925 K, so
    // the fixed value joins on there and prevents overflow.
    A[H2O][CO2] = A[CO2][H2O] =
        (((682.2644424813527 * T) * T) * std::sqrt(T) * K) / 2 + std::sqrt(a0[CO2] * a0[H2O]) * 1.01325 / 10;

    double am = 0, bm = 0;
    // Both halves of the symmetric matrix are summed, so each unlike pair counts twice, as the
    // quadratic mixing rule needs.
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) am += A[k][l] * (y[l] * y[k]);
    for (int i = 0; i < 3; ++i) bm += b[i] * y[i];

    // P = R T / (V - bm) - am / (sqrt(T) V (V + bm)) as a monic cubic in V.
    const double RT = R * T, sqrtT = std::sqrt(T);
    // Multiplying the equation by V (V + bm) (V - bm) / P and collecting powers of V gives these
    // three coefficients; hence P must not be zero.
    const double c2 = -RT / P;
    const double c1 = (-bm * bm - (RT * bm) / P) + am / (P * sqrtT);
    const double c0 = -am * bm / (P * sqrtT);
    const CubicRootArray roots = CubicRoots(c2, c1, c0);

    // Row 1 holds the imaginary parts, so three zeros there mean three real roots.
    const bool threeReal = roots[1][0] == 0 && roots[1][1] == 0 && roots[1][2] == 0;
    if (!threeReal) return roots[0][0];  // the one real root stands in column 0
    // Columns: middle, smallest, largest.
    return type == 0 ? roots[0][2] : type == 1 ? roots[0][0] : roots[0][1];
}

// Selector 0 gives the saturation pressure, 1 the liquid volume and 2 the vapour volume. Any other
// selector gives 0, as does a temperature outside both ranges, including exactly 273.16 K.
double WaterSaturation(std::int64_t selector, double T) {
    if (T >= 563.15 && T <= 648.5251) {
        const double a = 648.5251 - T;
        switch (selector) {
            case 0:
                return 22.31506 - (((0.26985 * a - 0.0015249 * a * a) + 6.2705e-6 * a * a * a) -
                                   1.6328e-8 * a * a * a * a);
            case 1: {
                double S;
                // Only the fit for S changes here. The one near the upper end has no constant
                // term, so S vanishes at a = 0 and the liquid volume becomes 61.7687, the value
                // the vapour branch reaches there too.
                if (T > 633.15)
                    S = 1.0422e8 * a * a * a + 2.7315e7 * std::pow(a, 4) - 6.3969e6 * std::pow(a, 5) +
                        557440 * std::pow(a, 6) - 23147 * std::pow(a, 7) + 379.64 * std::pow(a, 8);
                else
                    S = 2.0851e10 - 1.2813e10 * a + 2.7094e9 * a * a - 7.5238e7 * a * a * a +
                        1.4388e6 * std::pow(a, 4) - 18683 * std::pow(a, 5) + 156.13 * std::pow(a, 6) -
                        0.75452 * std::pow(a, 7) + 0.0015987 * std::pow(a, 8);
                return 61.7687 - std::pow(S, 0.125);
            }
            case 2: {
                const double S = 151.71 * a + 11.297 * a * a - 0.1758 * a * a * a + 0.008326 * std::pow(a, 4) -
                                 1.5129e-4 * std::pow(a, 5) + 1.8632e-6 * std::pow(a, 6) -
                                 1.1909e-8 * std::pow(a, 7) + 3.4179e-11 * std::pow(a, 8);
                return 61.7687 + std::pow(S, 0.5);
            }
            default: return 0;
        }
    }
    // 563.15 K itself belongs to the range above, so the two never overlap. At x = 100 the fits
    // below give a pressure of about 0.1015, a liquid volume of about 18.76 and a vapour volume of
    // about 30400.
    if (T > 273.16 && T < 563.15) {
        const double x = T - 273.16;
        switch (selector) {
            case 0:
                return (1.0797e-5 * x * x - 1.3314e-7 * x * x * x + 8.8213e-10 * std::pow(x, 4) +
                        5.8212e-12 * std::pow(x, 5) - 2.398e-14 * std::pow(x, 6) + 3.7884e-17 * std::pow(x, 7) -
                        1.5099e-20 * std::pow(x, 8)) +
                       6.117e-4;
            case 1: {
                const double S = 1.8726e-6 * x * x * x - 3.426e-8 * std::pow(x, 4) + 2.8964e-10 * std::pow(x, 5) -
                                 8.6672e-13 * std::pow(x, 6) + 5.6934e-16 * std::pow(x, 7) +
                                 1.2842e-18 * std::pow(x, 8);
                return 18.016 + std::pow(S, 0.5);
            }
            case 2: {
                const double E = 0.033126 * x - 2.1165e-4 * x * x + 1.3247e-6 * x * x * x - 5.435e-9 * std::pow(x, 4) +
                                 1.1939e-11 * std::pow(x, 5) - 1.0534e-14 * std::pow(x, 6);
                // The vapour volume is fitted as a base-10 logarithm because it spans orders of
                // magnitude: towards x = 0 it approaches about 3.7e6.
                return std::pow(10.0, 6.56952 - E);
            }
            default: return 0;
        }
    }
    return 0;
}

}  // namespace EOS
