// A one-phase state completed from its temperature and one of its pressure and molar volume
#pragma once

#include "eos/solvers/Solvers.h"

namespace EOS {

struct OnePhaseState {
    bool Found = false;  // false: no molar volume, or no pressure, for the given member
    double P = 0;        // MPa: as given, or from the equation of state
    double V = 0;        // cm3/mol: as given, or found by the search; 0 where not found
};

// The molar volume of x at T (K) and P (MPa) from the automatic search (MolarVolumeAtTP).
OnePhaseState StateAtTP(const Composition& x, double T, double P);

// The pressure of x at T (K) and V (cm3/mol) from the full derivative sets
// (PressureFromFullSets); not found, with P 0, where the model gives none or 0.
OnePhaseState StateAtTV(const Composition& x, double T, double V);

}  // namespace EOS
