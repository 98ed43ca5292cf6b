// The derivative-set protocol, pressure and fugacities from the derivative
// sets, and the fugacity store of every fugacity driver.
#include <cmath>
#include <limits>

#include "eos/frame/Frame.h"

namespace EOS {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

bool EvaluateDerivatives(const Composition& x, double T, double V) {
    ClearDerivatives();
    const bool dipole = DipoleDerivatives(x, T, V);
    const bool hardSphere = HardSphereDerivatives(x, T, V);
    const bool perturbation = PerturbationDerivatives(x, T, V);
    return dipole && hardSphere && perturbation;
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
        // P V overflows for the largest volumes: ln Z is then no number to go on.
        const double lnZ = std::log((P * V) / RT);
        bool valid = std::isfinite(lnZ);
        for (int i = 0, k = 0; valid && i < NumComponents; ++i) {
            if (!(x[i] > 0)) continue;
            coefficients[i] = std::exp(mu[k++] / RT - lnZ);
            fugacities[i] = (coefficients[i] * x[i]) * P;
            // A present component has a positive coefficient; a finite one near the
            // top of the double range can still overflow the fugacity.
            valid = coefficients[i] > 0 && std::isfinite(coefficients[i]) && std::isfinite(fugacities[i]);
        }
        if (!valid) {
            coefficients.fill(1);
            fugacities.fill(0);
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
