// The model at one composition and temperature.
#include "eos/frame/MixtureAtT.h"

#include <cmath>

namespace EOS {

MixtureAtT::MixtureAtT(const Composition& x, double T) : x_(x), T_(T) {}

std::optional<double> MixtureAtT::Pressure(double V) const { return PressureFromArrayForms(x_, T_, V); }

std::optional<PressureSlope> MixtureAtT::PressureWithSlope(double V) const {
    const std::optional<double> P = Pressure(V);
    if (!P) return std::nullopt;
    const std::optional<DerivativeSets> sets = Sets(V);
    if (!sets) return std::nullopt;
    const double dPdV =
        ((-(R * T_) / (V * V) - sets->Dipole.VV) - sets->HardSphere.VV) - sets->Perturbation.VV;
    if (!std::isfinite(dPdV)) return std::nullopt;
    return PressureSlope{*P, dPdV};
}

std::optional<DerivativeSets> MixtureAtT::Sets(double V) const {
    return DerivativeSetsAt(x_, T_, V);
}

Fugacities MixtureAtT::FugacitiesAt(double P, double V, bool byComponent) const {
    return FugacitiesFromArrayForms(x_, T_, P, V, byComponent);
}

std::optional<double> MixtureAtT::FugacityLogSum(double P, double V) const {
    return EOS::FugacityLogSum(x_, T_, P, V);
}

}  // namespace EOS
