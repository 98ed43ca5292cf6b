// The fugacities of one phase at a state that the caller holds
#pragma once

#include "eos/solvers/Solvers.h"

namespace EOS {

struct FugacityResult {
    bool Found = false;      // false: the state lies outside the model, or a contribution failed
    double P = 0, V = 0;     // MPa, cm3/mol: the state they belong to
    Vector5 Coefficients{};  // phi_i; 1 for absent components, and for all where not found
    Vector5 Fugacities{};    // f_i = phi_i x_i P (MPa); 0 for absent components, and for all where not found
};

// The fugacity coefficients and fugacities of the components of x at T (K), P (MPa) and V
// (cm3/mol), the pressure and the molar volume belonging together, from the array forms by
// component index (FugacitiesByComponent). Overwrites FugacityCoefficients and FugacityValues.
FugacityResult Fugacities(const Composition& x, double T, double P, double V);

}  // namespace EOS
