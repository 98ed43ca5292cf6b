// The coarse pure-water saturation curve that brackets the molar-volume searches.
#include <cmath>

#include "eos/correlations/Correlations.h"

namespace EOS {

// Two fits share the range: one in the distance a below 648.5251 K, used from 563.15 K upwards,
// and one in the distance x above 273.16 K. Both limits of the lower fit are exclusive, so exactly
// 273.16 K gives 0.
double WaterSaturation(std::int64_t selector, double T) {
    if (T >= 563.15 && T <= 648.5251) {
        const double a = 648.5251 - T;
        switch (selector) {
            case 0:
                return 22.31506 - (((0.26985 * a - 0.0015249 * a * a) + 6.2705e-6 * a * a * a) -
                                   1.6328e-8 * a * a * a * a);
            // The liquid and vapour volumes both start from 61.7687, and both S are 0 at a = 0, so
            // the two branches meet at the top of the range.
            case 1: {
                double S;
                // This form has no constant term and so reaches S = 0 at a = 0; the one below
                // 633.15 K starts from 2.0851e10 and could not close the curve.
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
    if (T > 273.16 && T < 563.15) {
        const double x = T - 273.16;
        switch (selector) {
            case 0:
                // At x = 100 (373.16 K) the sum is 0.10091, and with 6.117e-4 added the pressure
                // is about 0.1015 MPa.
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
                // The fit is in log10 of the volume, which spans orders of magnitude: at x = 100,
                // E is about 2.086 and the volume about 30400 cm3/mol.
                const double E = 0.033126 * x - 2.1165e-4 * x * x + 1.3247e-6 * x * x * x - 5.435e-9 * std::pow(x, 4) +
                                 1.1939e-11 * std::pow(x, 5) - 1.0534e-14 * std::pow(x, 6);
                return std::pow(10.0, 6.56952 - E);
            }
            default: return 0;
        }
    }
    // A NaN T fails both range tests and also ends here.
    return 0;
}

}  // namespace EOS
