// The component geometry: sphere diameters, the close-packed minimum volume,
// the hard-sphere mixture covolume and the conversion between molar volume and
// density.
#include <cmath>

#include "eos/Base.h"

namespace EOS {

double SphereDiameter(double covolume) { return std::pow(3 * covolume / TwoPiAvogadro, 0.3333333333333333); }

const Vector5& ContributionDiameters() {
    // Fixed, so formed once.
    static const Vector5 sigma = [] {
        Vector5 s{};
        for (int i = 0; i < 5; ++i) s[i] = SphereDiameter(ContributionCovolumes[i]);
        return s;
    }();
    return sigma;
}

double MinimumVolume(const Composition& x) {
    // The close-packed volume uses 28.459 for H2O (the contributions use 28.4959);
    // windows show this bound, so it keeps its own value for H2O.
    static const std::array<double, 5> sigma = [] {
        Vector5 covolume = ContributionCovolumes;
        covolume[H2O] = 28.459;
        std::array<double, 5> s{};
        for (int i = 0; i < 5; ++i) s[i] = SphereDiameter(covolume[i]);
        return s;
    }();
    double S = 0;
    for (int i = 0; i < 5; ++i) S = ((x[i] * sigma[i]) * sigma[i]) * sigma[i] + S;
    return PiAvogadro * S * 2 / 3 / 4;
}

double HardSphereCovolume(const Composition& x) {
    // Summed as the hard-sphere contribution forms its third moment, so that its
    // range and the model's agree to the last digit.
    const Vector5& sigma = ContributionDiameters();
    double m3 = 0;
    for (int i = 0; i < 5; ++i) {
        if (!(x[i] > 0)) continue;
        const double s = sigma[i];
        m3 += s * (s * (s * x[i]));
    }
    return HardSphereCovolumeOfMoment(m3);
}

double HardSphereCovolumeOfMoment(double m3) { return ((PiAvogadro * m3) * 2) / 3; }

double MixtureDensity(const Composition& x, double value) {
    if (!(value > 0)) return 0;
    double M = 0;
    for (int i = 0; i < NumComponents; ++i) M += MolarMasses[i] * x[i];
    // A value near 0 overflows the quotient, and a fraction that is not finite spoils it.
    const double result = M / value;
    return std::isfinite(result) ? result : 0;
}

}  // namespace EOS
