// Solubility of quartz in a fluid of known molar volume, with its uncertainty
#pragma once

#include <array>
#include <optional>

#include "eos/correlations/Correlations.h"

namespace EOS {

// One estimate, from one set of intrinsic solute volumes (WaterVolumeInMixture's types).
struct QuartzSolubilityEstimate {
    double WaterVolume = 0;   // effective partial molar volume of H2O (cm3/mol)
    double Molality = 0;      // mol SiO2 per kg H2O
    double MoleFraction = 0;  // of SiO2 in the fluid with it
};

struct QuartzSolubilityResult {
    // [0] the best estimate of the solutes' intrinsic volumes, [1] and [2] its two bounds.
    std::array<QuartzSolubilityEstimate, 3> Estimates{};
    // Whether the best estimate leaves water in the fluid (a water volume above 0): solutes
    // that take up the whole volume leave none. Without it only the water volumes are given.
    bool WaterFound = false;
    // Half the spread of each quantity between the two bounds; none where KCl is present
    // (one intrinsic volume of KCl is known) or a bound is not above 0.
    std::optional<double> WaterVolumeUncertainty, MolalityUncertainty, MoleFractionUncertainty;
};

// The estimates for x at T (K) and its molar volume V (cm3/mol), the water's mole
// fraction standing for its activity.
QuartzSolubilityResult QuartzSolubilityEstimates(const Composition& x, double T, double V);

}  // namespace EOS
