// Ideal first guesses of the two-phase calculations: Wilson K-values and the
// Raoult bubble and dew pressures.
#include <cmath>

#include "eos/correlations/Correlations.h"

namespace EOS {

namespace {

struct VolatileConstants {
    double Tc, Pc, omega, Ttriple, lineA, lineB;
};
// H2O, CO2, CH4.
constexpr std::array<VolatileConstants, 3> Volatiles{{
    {647.096, 22.064, 0.344, 273.16, -2125.7, 4.6637},
    {304.128, 7.3773, 0.225, 216.592, -918.2444, 3.8871},
    {190.564, 4.5922, 0.008, 90.6941, -492.3749, 3.2462},
}};
constexpr double SaltVapourPressure = 0.1, SaltKValue = 0.001;

// Sum of a_k tau^e_k of the vapour-pressure equation of component i.
double VapourPressureSum(int i, double tau) {
    switch (i) {
        case H2O:  // the IAPWS saturation-pressure equation
            return -7.85951783 * tau + 1.84408259 * std::pow(tau, 1.5) - 11.7866497 * std::pow(tau, 3) +
                   22.6807411 * std::pow(tau, 3.5) - 15.9618719 * std::pow(tau, 4) +
                   1.80122502 * std::pow(tau, 7.5);
        case CO2:
            return -7.057346 * tau + 1.932188 * std::pow(tau, 1.5) - 1.636312 * std::pow(tau, 2) -
                   3.31247 * std::pow(tau, 4);
        default:
            return -6.036219 * tau + 1.409353 * std::pow(tau, 1.5) - 0.4945199 * std::pow(tau, 2) -
                   1.443048 * std::pow(tau, 4.5);
    }
}

double VapourPressure(int i, double T) {
    if (i >= NaCl) return SaltVapourPressure;
    const VolatileConstants& c = Volatiles[i];
    if (T >= c.Ttriple && T <= c.Tc) return c.Pc * std::exp((c.Tc / T) * VapourPressureSum(i, 1 - T / c.Tc));
    // Outside the equation's range: a straight line in log P against 1/T.
    return std::pow(10.0, c.lineA / T + c.lineB);
}

}  // namespace

Vector5 WilsonKValues(double T, double P) {
    const Vector5 preset{1, 1, 1, SaltKValue, SaltKValue};
    if (!(T > 0 && P > 0) || !std::isfinite(T) || !std::isfinite(P)) return preset;
    Vector5 K = preset;
    for (int i = H2O; i <= CH4; ++i) {
        const VolatileConstants& c = Volatiles[i];
        K[i] = std::exp(5.373 * (1 + c.omega) * (1 - c.Tc / T) + std::log(c.Pc / P));
        // An extreme T or P overflows the exponential.
        if (!std::isfinite(K[i])) return preset;
    }
    return K;
}

double RaoultPressure(const Composition& x, double T, std::int64_t mode) {
    if (!(T > 0) || !std::isfinite(T) || (mode != 0 && mode != 1)) return 0;
    for (double xi : x)
        if (!std::isfinite(xi)) return 0;
    double sum = 0;
    for (int i = 0; i < NumComponents; ++i) {
        const double Psat = VapourPressure(i, T);
        if (mode == 0)
            sum += x[i] * Psat;
        else if (Psat > 0)
            sum += x[i] / Psat;
    }
    if (mode == 0) return sum;
    return sum > 0 ? 1 / sum : SaltVapourPressure;
}

}  // namespace EOS
