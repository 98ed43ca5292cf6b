// The empirical correlations: the pure-water saturation fit, K-values and
// Raoult pressures, the H2O-NaCl-KCl liquidus and solid-liquid-vapour curves,
// quartz and its solubility, and the ideal-gas standard-state data. They use
// only the base of the library.
#pragma once

#include <array>
#include <cstdint>

#include "eos/Base.h"

namespace EOS {

// Coarse fit of the pure-water saturation curve (273.16 K to 648.5251 K), used
// for brackets: selector 0 pressure (MPa), 1 liquid, 2 vapour volume (cm3/mol).
double WaterSaturation(std::int64_t selector, double T);
// Wilson K-values in Component order (salts 0.001).
Vector5 WilsonKValues(double T, double P);
// Ideal bubble (mode 0) or dew (mode 1) pressure in MPa.
double RaoultPressure(const Composition& x, double T, std::int64_t mode);

// H2O-NaCl-KCl: mole fraction of H2O in the liquid saturated with ice (type 1),
// hydrohalite (2), halite (3) or sylvite (4) at T and salt ratio r = xNaCl/(xNaCl+xKCl).
double SLVLiquidus(std::int64_t type, double T, double r);
// Salt content (mass %) of a solution from its ice-melting temperature T and
// the NaCl mass share w of the salt.
double IceMeltingSalinity(double T, double w);
// Salt ratio at which the two liquidus surfaces of a pair (1 to 5) meet at T;
// 0 when the search fails.
double SLVRatioSecant(std::int64_t pair, double T);
// Solid-liquid-vapour pressure (MPa) of a liquid saturated with halite (3) or
// sylvite (4): 0 when there is none (no salt, non-finite input, no root
// found), else 0.1 up to 453.15 K. Any other salt type gives 0.1, whatever
// the other arguments, non-finite ones included.
double SLVCurvePressure(std::int64_t type, double xH2O, double xNaCl, double xKCl, double T);
double SLVHighTemperatureRoot(std::int64_t type, double xH2O, double xNaCl, double xKCl);

// Molar volume of quartz (cm3/mol) and phase flag (0 alpha, 1 beta).
std::array<double, 2> QuartzMolarVolume(double T, double P);
// Effective molar volume of H2O in a mixture of molar volume V, with the
// intrinsic solute volumes of type 0 (best estimate), 1 or 2 (bounds).
double WaterVolumeInMixture(std::int64_t type, const Composition& x, double V);
// Quartz solubility (mol SiO2 per kg H2O) at water activity aw, T and water volume Vw.
double QuartzSolubility(double aw, double T, double Vw);
// The ideal-gas standard-state properties of a mixture.
enum class StandardStateQuantity : std::int64_t {
    HeatCapacity = 0,  // Cp at T, J/(mol K)
    Entropy = 1,       // S at T, J/(mol K)
    Enthalpy = 2,      // H at T, J/mol
    HelmholtzEnergyAtReference = 3,  // the standard Helmholtz energy at 298.15 K, J/mol (T is not used)
};
// The property of x at T; 0 for a quantity not named above, a T that is not a
// finite number (not above 0 for the first three) and where it overflows.
double StandardStateProperty(StandardStateQuantity quantity, const Composition& x, double T);

}  // namespace EOS
