// The stable root of the whole volume range against the state's own.
#include "eos/procedures/Metastability.h"

#include <cmath>

namespace EOS {

namespace {

// The stable root found again from the state's own volume lies this close to it.
constexpr double SameRoot = 1e-6;
// Two roots of about equal Gibbs energy, at the pressure where they coexist, are both stable:
// only a lower energy by more than the rounding of the sums makes the state metastable.
constexpr double GibbsResolution = 1e-9;

}  // namespace

std::optional<RootSide> LowerGibbsRoot(const Composition& x, double T, double P, double V) {
    if (!(V > 0) || !(P > 0)) return std::nullopt;
    const double stable = StableVolume(x, T, P).Root;
    if (!(stable > 0) || std::abs(stable - V) <= SameRoot * V) return std::nullopt;
    const std::optional<double> stableGibbs = FugacityLogSum(x, T, P, stable), ownGibbs = FugacityLogSum(x, T, P, V);
    if (!stableGibbs || !ownGibbs || !(*stableGibbs < *ownGibbs - GibbsResolution)) return std::nullopt;
    return stable < V ? RootSide::LiquidLike : RootSide::VapourLike;
}

}  // namespace EOS
