// The molar Helmholtz energy of a fluid state: the ideal-gas part and the
// three contributions of the equation of state.
#include <cmath>

#include "eos/procedures/HelmholtzEnergy.h"
#include "eos/procedures/MolarVolumeWithSlope.h"  // PressureSlopeStep

namespace EOS {

namespace {
constexpr double StandardPressure = 0.1;  // MPa
}  // namespace

double IdealHelmholtzEnergy(const Composition& x, double T, double V) {
    const double RT = R * T;
    // The heat capacities carry the ideal gas from 298.15 K to T at the standard pressure.
    const double A0 = StandardStateProperty(2, x, T) - T * StandardStateProperty(1, x, T) - RT;
    double A = A0 - RT * std::log(StandardPressure * V / RT);
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) A += x[i] * RT * std::log(x[i]);
    }
    return A;
}

std::optional<HelmholtzEnergies> HelmholtzEnergyAtTV(const Composition& x, double T, double V) {
    const double below = PressureFromSets(x, T, V - PressureSlopeStep).value_or(0);
    // The contributions come from the evaluation of the slope's second pressure.
    const double upper = V + PressureSlopeStep;
    const std::optional<DerivativeSets> sets =
        InsideModel(x, T, upper) ? DerivativeSetsAt(x, T, upper) : std::nullopt;
    const double above = sets ? PressureFromSets(*sets, T, upper).value_or(0) : 0;
    if (below == 0 || above == 0) return std::nullopt;  // 0 is no pressure, as from PressureTV
    HelmholtzEnergies e;
    e.Slope = (above - below) / (2 * PressureSlopeStep);
    e.HardSphere = sets->HardSphere.A;
    e.Dipole = sets->Dipole.A;
    e.Perturbation = sets->Perturbation.A;
    e.Ideal = IdealHelmholtzEnergy(x, T, V);
    e.Total = ((e.Ideal + e.HardSphere) + e.Dipole) + e.Perturbation;
    if (!std::isfinite(e.Total) || !std::isfinite(e.Slope)) return std::nullopt;
    return e;
}

}  // namespace EOS
