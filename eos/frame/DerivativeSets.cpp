// The derivative-set protocol, pressure and fugacities from the derivative
// sets, and the fugacity record of every fugacity form.
#include <cmath>
#include <limits>

#include "eos/frame/MixtureAtT.h"

namespace EOS {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

bool EvaluateDerivatives(const Composition& x, double T, double V, DerivativeSets& sets, DerivativeOrder order) {
    return MixtureAtT(x, T).EvaluateDerivatives(V, sets, order);
}

std::optional<DerivativeSets> DerivativeSetsAt(const Composition& x, double T, double V) {
    return MixtureAtT(x, T).Sets(V);
}

Vector5 ResidualPotentials(const DerivativeSets& sets) {
    Vector5 mu;
    for (int k = 0; k < NumComponents; ++k)
        mu[k] = (sets.Dipole.n[k] + sets.HardSphere.n[k]) + sets.Perturbation.n[k];
    return mu;
}

std::optional<double> PressureFromVolumeDerivatives(double T, double V, double dipole, double hardSphere,
                                                    double perturbation) {
    const double P = ((R * T) / V - dipole) - hardSphere - perturbation;
    if (!std::isfinite(P)) return std::nullopt;
    return P;
}

std::optional<double> PressureFromSets(const DerivativeSets& sets, double T, double V) {
    return PressureFromVolumeDerivatives(T, V, sets.Dipole.V, sets.HardSphere.V, sets.Perturbation.V);
}

std::optional<double> PressureFromSets(const Composition& x, double T, double V) {
    return MixtureAtT(x, T).PressureFromSets(V);
}

std::optional<double> PressureFromFullSets(const Composition& x, double T, double V) {
    // Outside the model the contributions give sets of zeros, which are no pressure.
    if (!InsideModel(x, T, V)) return std::nullopt;
    const std::optional<DerivativeSets> sets = DerivativeSetsAt(x, T, V);
    if (!sets) return std::nullopt;
    return PressureFromSets(*sets, T, V);
}

Fugacities FugacitiesFromPotentials(const Composition& x, double T, double P, double V,
                                    const std::function<std::optional<Vector5>()>& residualPotentials) {
    Fugacities none;
    if (!(InsideModel(x, T, V) && P > 0 && P < Infinity)) return none;
    const std::optional<Vector5> potentials = residualPotentials();
    if (!potentials) return none;
    const Vector5& mu = *potentials;
    const double RT = R * T;
    // P V overflows for the largest volumes: ln Z is then no number to go on.
    const double lnZ = std::log((P * V) / RT);
    if (!std::isfinite(lnZ)) return none;
    Fugacities found{.Found = true};
    for (int i = 0, k = 0; i < NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        found.Coefficients[i] = std::exp(mu[k++] / RT - lnZ);
        found.Values[i] = (found.Coefficients[i] * x[i]) * P;
        // A present component has a positive coefficient; a finite one near the
        // top of the double range can still overflow the fugacity.
        if (!(found.Coefficients[i] > 0 && std::isfinite(found.Coefficients[i]) && std::isfinite(found.Values[i])))
            return none;
    }
    return found;
}

Fugacities FugacitiesFromSets(const Composition& x, double T, double P, double V) {
    return FugacitiesFromPotentials(x, T, P, V, [&]() -> std::optional<Vector5> {
        const std::optional<DerivativeSets> sets = DerivativeSetsAt(x, T, V);
        if (!sets) return std::nullopt;
        return ResidualPotentials(*sets);
    });
}

}  // namespace EOS
