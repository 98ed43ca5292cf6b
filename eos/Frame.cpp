// Minimum volume, density, the derivative-set protocol, pressure and
// fugacities from the derivative sets, and the fugacity store of every driver.
#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace EOS {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

double SphereDiameter(double covolume) { return std::pow(3 * covolume / TwoPiAvogadro, 0.3333333333333333); }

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

double MixtureDensity(const Composition& x, double value) {
    if (!(value > 0)) return 0;
    double M = 0;
    for (int i = 0; i < NumComponents; ++i) M += MolarMasses[i] * x[i];
    return M / value;
}

void ClearDerivatives() {
    ADip = {};
    APert = {};
    AHs = {};
}

bool EvaluateDerivatives(const Composition& x, double T, double V) {
    ClearDerivatives();
    const bool dipole = DipoleDerivatives(x, T, V);
    const bool hardSphere = HardSphereDerivatives(x, T, V);
    const bool perturbation = PerturbationDerivatives(x, T, V);
    return dipole && hardSphere && perturbation;
}

bool FiniteArguments(const Composition& x, double T, double V) {
    bool finite = std::isfinite(T) && std::isfinite(V);
    for (double xi : x) finite = finite && std::isfinite(xi);
    return finite;
}

bool InsideModel(const Composition& x, double T, double V) {
    // Between MinimumVolume and a quarter of the contributions' covolume the
    // hard-sphere part is undefined, so that band lies outside as well; so does
    // a composition without any present component.
    bool present = false;
    for (double xi : x) present = present || xi > 0;
    return present && FiniteArguments(x, T, V) && T > LowestTemperature && V > MinimumVolume(x) &&
           V > HardSphereCovolume(x) / 4;
}

double PressureTV(const Composition& x, double T, double V) {
    // A failed contribution would otherwise drop out of the sum unnoticed.
    if (!InsideModel(x, T, V) || !EvaluateDerivatives(x, T, V)) return 0;
    const double P = ((R * T) / V - ADip.V) - AHs.V - APert.V;
    return std::isfinite(P) ? P : 0;
}

void StoreFugacities(const Composition& x, double T, double P, double V,
                     const std::function<std::optional<Vector5>()>& residualPotentials) {
    Vector5 coefficients, fugacities;
    coefficients.fill(1);
    fugacities.fill(0);
    std::optional<Vector5> potentials;
    if (InsideModel(x, T, V) && P > 0 && P < Infinity) potentials = residualPotentials();
    if (potentials) {
        const Vector5& mu = *potentials;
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
    StoreFugacities(x, T, P, V, [&]() -> std::optional<Vector5> {
        if (!EvaluateDerivatives(x, T, V)) return std::nullopt;
        Vector5 mu;
        for (int k = 0; k < NumComponents; ++k) mu[k] = (ADip.n[k] + AHs.n[k]) + APert.n[k];
        return mu;
    });
}

}  // namespace EOS
