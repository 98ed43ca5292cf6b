// The molar Helmholtz energy of a fluid state: the ideal-gas part and the
// three contributions of the equation of state.
#include <cmath>

#include "eos/procedures/HelmholtzEnergy.h"

#include "eos/frame/MixtureAtT.h"

namespace EOS {

namespace {
constexpr double StandardPressure = 0.1;  // MPa
// Where the contributions are shown, above the molar volume (cm3/mol).
constexpr double ContributionsStep = 1e-6;
}  // namespace

double IdealHelmholtzEnergy(const Composition& x, double T, double V) {
    const double RT = R * T;
    // The heat capacities carry the ideal gas from 298.15 K to T at the standard pressure.
    const double A0 = StandardStateProperty(StandardStateQuantity::Enthalpy, x, T) -
                      T * StandardStateProperty(StandardStateQuantity::Entropy, x, T) - RT;
    double A = A0 - RT * std::log(StandardPressure * V / RT);
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) A += x[i] * RT * std::log(x[i]);
    }
    return A;
}

std::optional<HelmholtzEnergies> HelmholtzEnergyAtTV(const Composition& x, double T, double V) {
    const MixtureAtT mixture(x, T);
    // The sets first: the slope's pressure then takes the mixture sums they made.
    const double upper = V + ContributionsStep;
    const std::optional<DerivativeSets> sets = InsideModel(x, T, upper) ? mixture.Sets(upper) : std::nullopt;
    const std::optional<double> above = sets ? PressureFromSets(*sets, T, upper) : std::nullopt;
    const bool pressureAbove = above && *above != 0;
    const std::optional<PressureSlope> slope = mixture.PressureWithSlope(V);
    if (!pressureAbove || !slope) return std::nullopt;
    HelmholtzEnergies e;
    e.Slope = slope->dPdV;
    e.HardSphere = sets->HardSphere.A;
    e.Dipole = sets->Dipole.A;
    e.Perturbation = sets->Perturbation.A;
    e.Ideal = IdealHelmholtzEnergy(x, T, V);
    e.Total = ((e.Ideal + e.HardSphere) + e.Dipole) + e.Perturbation;
    if (!std::isfinite(e.Total) || !std::isfinite(e.Slope)) return std::nullopt;
    return e;
}

}  // namespace EOS
