// Helmholtz energy
#pragma once

#include <optional>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// The ideal-gas part of the molar Helmholtz energy (J/mol) of x at T (K) and V
// (cm3/mol): the standard-state energy of the ideal-gas mixture at 0.1 MPa and
// T, A0(T) = H(T) - T S(T) - R T from its heat capacities (A0(298.15 K) is
// StandardStateProperty of HelmholtzEnergyAtReference), taken from the standard pressure to V by
// - R T ln(0.1 V / (R T)), plus the mixing term R T sum x_i ln x_i.
double IdealHelmholtzEnergy(const Composition& x, double T, double V);

// The molar Helmholtz energy of a fluid state and its parts, J/mol.
struct HelmholtzEnergies {
    double Slope = 0;  // dP/dV (MPa mol/cm3) at V, as the molar-volume window's
    double Ideal = 0;  // at V
    // The contributions at V + 1e-6, where the window has always shown them.
    double HardSphere = 0, Dipole = 0, Perturbation = 0;
    double Total = 0;  // ((Ideal + HardSphere) + Dipole) + Perturbation
};

// The energies of x at T and its molar volume V there (MolarVolumeAtTP); none
// where the model gives no slope at V or no pressure at V + 1e-6 (T not above
// 273.15 K, V too close to the minimum volume, a failed contribution). Writes
// no module state.
std::optional<HelmholtzEnergies> HelmholtzEnergyAtTV(const Composition& x, double T, double V);

}  // namespace EOS
