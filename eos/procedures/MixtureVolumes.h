// Pure-component, partial, ideal-mixture and excess molar volumes of a fluid
#pragma once

#include <array>
#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

struct MixtureVolumes {
    // Each present component alone at T and P (PureComponentVolumeAtTP, 0 where not found),
    // and its partial molar volume in the fluid (PartialMolarVolume); absent components 0 and none.
    std::array<double, NumComponents> Pure{};
    std::array<std::optional<double>, NumComponents> Partial{};
    // Whether every present component has a pure volume above 0; the rest holds only then.
    bool IdealFound = false;
    double Ideal = 0;   // sum of x_i Pure_i (cm3/mol)
    double Excess = 0;  // V minus x_i Pure_i, one component after the other
    double IdealDensity = 0;   // MixtureDensity of Ideal (g/cm3)
    double ExcessDensity = 0;  // MixtureDensity of V less that of Ideal
};

// The volumes of x at T (K) and P (MPa), V its molar volume there; one yield per
// component in each of the two searches.
MixtureVolumes MixtureVolumesAtTP(const Composition& x, double T, double P, double V);

}  // namespace EOS
