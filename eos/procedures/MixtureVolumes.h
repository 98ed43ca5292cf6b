// Pure-component, partial, ideal-mixture and excess molar volumes of a fluid
#pragma once

#include <array>
#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

struct MixtureVolumes {
    // Each present component alone at T and P, and its partial molar volume in the fluid
    // (PartialMolarVolume); absent components 0 and none. A pure fluid's own volume V is its
    // pure-component volume. In a mixture, a component takes its stable root
    // (PureComponentVolumeAtTP, 0 where not found), or, where it has a root on either side and
    // the mixture's root V is liquid-like (beside a larger root of the mixture's) or vapour-like
    // (beside a smaller one), its root on that side: the ideal mixture of a metastable liquid is
    // one of liquids.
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
// component in each of the two searches. Nothing found (the record as it starts) outside the
// model (InsideModel) and for a P that is not a finite number above 0.
MixtureVolumes MixtureVolumesAtTP(const Composition& x, double T, double P, double V);

}  // namespace EOS
