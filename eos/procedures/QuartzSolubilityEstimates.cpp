// Quartz solubility from the effective volume of water in the fluid.
#include "eos/procedures/QuartzSolubilityEstimates.h"

#include <cmath>

namespace EOS {

namespace {

std::optional<double> HalfSpread(const Composition& x, double a, double b) {
    // Written as !(a > 0) so that a NaN bound also gives none, which a <= 0 would let through.
    if (x[KCl] > 0 || !(a > 0) || !(b > 0)) return std::nullopt;
    return std::abs(a - b) / 2;
}

}  // namespace

QuartzSolubilityResult QuartzSolubilityEstimates(const Composition& x, double T, double V) {
    QuartzSolubilityResult r;
    auto& e = r.Estimates;
    for (int k = 0; k < 3; ++k) e[k].WaterVolume = WaterVolumeInMixture(k, x, V);
    // Returning here leaves every molality and mole fraction at 0 and the three uncertainties
    // empty.
    if (!(e[0].WaterVolume > 0)) return r;
    r.WaterFound = true;
    for (int k = 0; k < 3; ++k) {
        e[k].Molality = QuartzSolubility(x[H2O], T, e[k].WaterVolume);
        const double n = ((x[H2O] * e[k].Molality) * MolarMasses[H2O]) / 1000;  // mol SiO2 per mol fluid
        // Per mole of quartz-free fluid, so the dissolved SiO2 joins the total: n = 0.25 gives
        // 0.25 / 1.25 = 0.2.
        e[k].MoleFraction = n / (1 + n);
    }
    // Each quantity is tested on its own two bounds.
    r.WaterVolumeUncertainty = HalfSpread(x, e[1].WaterVolume, e[2].WaterVolume);
    r.MolalityUncertainty = HalfSpread(x, e[1].Molality, e[2].Molality);
    r.MoleFractionUncertainty = HalfSpread(x, e[1].MoleFraction, e[2].MoleFraction);
    return r;
}

}  // namespace EOS
