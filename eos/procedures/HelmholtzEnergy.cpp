// The molar Helmholtz energy of a fluid state: the ideal-gas part and the
// three contributions of the equation of state.
#include <cmath>

#include "eos/procedures/HelmholtzEnergy.h"

namespace EOS {

namespace {
constexpr double StandardPressure = 0.1;  // MPa
constexpr double SlopeStep = 1e-6;        // cm3/mol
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
    const double below = PressureTV(x, T, V - SlopeStep);
    const double above = PressureTV(x, T, V + SlopeStep);  // the sets now hold V + 1e-6
    if (below == 0 || above == 0) return std::nullopt;
    HelmholtzEnergies e;
    e.Slope = (above - below) / (2 * SlopeStep);
    e.HardSphere = AHs.A;
    e.Dipole = ADip.A;
    e.Perturbation = APert.A;
    e.Ideal = IdealHelmholtzEnergy(x, T, V);
    e.Total = ((e.Ideal + e.HardSphere) + e.Dipole) + e.Perturbation;
    if (!std::isfinite(e.Total) || !std::isfinite(e.Slope)) return std::nullopt;
    return e;
}

}  // namespace EOS
