// The calculation procedures of more than a few steps: plain functions from
// values to a record. The windows read their entries, call them and show the
// record; the tests and the diagrams call the same code.
#pragma once

#include <functional>
#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

// ---------------------------------------------------------------------------
// Helmholtz energy
// ---------------------------------------------------------------------------

// The ideal-gas part of the molar Helmholtz energy (J/mol) of x at T (K) and V
// (cm3/mol): the standard-state energy of the ideal-gas mixture at 0.1 MPa and
// T, A0(T) = H(T) - T S(T) - R T from its heat capacities (A0(298.15 K) is
// StandardStateProperty code 3), taken from the standard pressure to V by
// - R T ln(0.1 V / (R T)), plus the mixing term R T sum x_i ln x_i.
double IdealHelmholtzEnergy(const Composition& x, double T, double V);

// The molar Helmholtz energy of a fluid state and its parts, J/mol.
struct HelmholtzEnergies {
    double Slope = 0;  // dP/dV (MPa mol/cm3): central difference of PressureTV over V -+ 1e-6
    double Ideal = 0;  // at V
    // The contributions as the slope's second evaluation leaves them, at V + 1e-6.
    double HardSphere = 0, Dipole = 0, Perturbation = 0;
    double Total = 0;  // ((Ideal + HardSphere) + Dipole) + Perturbation
};

// The energies of x at T and V; none where the model gives no pressure on
// either side of V (T not above 273.15 K, V too close to the minimum volume,
// a failed contribution). Leaves the derivative sets holding V + 1e-6.
std::optional<HelmholtzEnergies> HelmholtzEnergyAtTV(const Composition& x, double T, double V);

// The Helmholtz-energy calculation at T (K) and P (MPa): the molar volume by
// MolarVolumeAtTP with the automatic bracket or the typed limits, then the
// energies there (none unless the volume was found).
struct HelmholtzState {
    MolarVolumeResult Volume;
    std::optional<HelmholtzEnergies> Energies;
};
HelmholtzState HelmholtzEnergyAtTP(const Composition& x, double T, double P, VolumeBracketing bracketing,
                                   double lower = 0, double upper = 0);

// ---------------------------------------------------------------------------
// Spinodal temperature
// ---------------------------------------------------------------------------

// One spinodal search between two start temperatures (K), at a composition and
// molar volume that the caller fixes (SpinodalTemperature; tests put stand-ins).
using SpinodalSearch = std::function<SpinodalResult(double T1, double T2)>;

struct AutomaticSpinodalResult {
    SpinodalResult Chosen;  // Root 0 when no search found a falling determinant
    int Solutions = 0;      // the different temperatures the searches met, to 1e-4 K
};

// The automatic spinodal search over the intervals of SpinodalStartPairs,
// hottest first. An interval is searched unless the latest search ended inside
// or below it (at a temperature above 0 and at most the interval's upper end).
// The first search with a falling determinant (slope below 0) gives the
// result. A temperature at or below 273.15 K, where the model has no state,
// counts as none found. Two searches in a row that agree to 1e-4 K count as one
// solution; a search that found none between them makes the next a new one.
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, double V);
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, const SpinodalSearch& search);

}  // namespace EOS
