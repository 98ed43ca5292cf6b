// Minimum volume, density, the derivative-set protocol, pressure and
// fugacities from the derivative sets, and the fugacity store of every driver.
#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace EOS {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

double MinimumVolume(const Composition& x) {
    // The close-packed volume uses 28.459 for H2O (the contributions use 28.4959);
    // windows show this bound, so it keeps its own covolumes.
    static const std::array<double, 5> sigma = [] {
        constexpr double covolume[5] = {28.459, 49.52, 44, 60.0124, 81.783};
        std::array<double, 5> s{};
        for (int i = 0; i < 5; ++i) s[i] = std::pow(3 * covolume[i] / 3.7838226340999305e24, 0.3333333333333333);
        return s;
    }();
    double S = 0;
    for (int i = 0; i < 5; ++i) S = ((x[i] * sigma[i]) * sigma[i]) * sigma[i] + S;
    return 1.8919113170499653e24 * S * 2 / 3 / 4;
}

double MixtureDensity(const Composition& x, double value) {
    if (!(value > 0)) return 0;
    double M = 0;
    M += 18.01528 * x[0];
    M += 44.0098 * x[1];
    M += 16.04276 * x[2];
    M += 58.462468 * x[3];
    M += 74.57143 * x[4];
    return M / value;
}

void ClearDerivatives() {
    ADip = {};
    APert = {};
    AHs = {};
}

void EvaluateDerivatives(const Composition& x, double T, double V) {
    ClearDerivatives();
    DipoleDerivatives(x, T, V);
    HardSphereDerivatives(x, T, V);
    PerturbationDerivatives(x, T, V);
}

bool InsideModel(const Composition& x, double T, double V) {
    // Between MinimumVolume and a quarter of the contributions' covolume the
    // hard-sphere part is undefined, so that band lies outside as well; so does
    // a composition without any present component.
    bool present = false;
    for (double xi : x) present = present || xi > 0;
    return present && T > 273.15 && T < Infinity && V > MinimumVolume(x) && V > HardSphereCovolume(x) / 4 && V < Infinity;
}

double PressureTV(const Composition& x, double T, double V) {
    if (!InsideModel(x, T, V)) return 0;
    EvaluateDerivatives(x, T, V);
    const double P = ((R * T) / V - ADip.V) - AHs.V - APert.V;
    return std::isfinite(P) ? P : 0;
}

void StoreFugacities(const Composition& x, double T, double P, double V,
                     const std::function<Vector5()>& residualPotentials) {
    Vector5 coefficients, fugacities;
    coefficients.fill(1);
    fugacities.fill(0);
    if (InsideModel(x, T, V) && P > 0 && P < Infinity) {
        const Vector5 mu = residualPotentials();
        const double RT = R * T;
        const double lnZ = std::log((P * V) / RT);
        for (int i = 0, k = 0; i < NumComponents; ++i) {
            if (!(x[i] > 0)) continue;
            coefficients[i] = std::exp(mu[k++] / RT - lnZ);
            fugacities[i] = (coefficients[i] * x[i]) * P;
            // A finite coefficient near the top of the double range can still overflow the fugacity.
            if (!std::isfinite(coefficients[i]) || !std::isfinite(fugacities[i])) {
                coefficients.fill(1);
                fugacities.fill(0);
                break;
            }
        }
    }
    // Written once at the end, so a reader never sees half of one phase and half of another.
    FugacityCoefficients = coefficients;
    FugacityValues = fugacities;
}

void FugacitiesFromDerivatives(const Composition& x, double T, double P, double V) {
    StoreFugacities(x, T, P, V, [&] {
        EvaluateDerivatives(x, T, V);
        Vector5 mu;
        for (int k = 0; k < NumComponents; ++k) mu[k] = (ADip.n[k] + AHs.n[k]) + APert.n[k];
        return mu;
    });
}

}  // namespace EOS
