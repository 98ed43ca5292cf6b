// Whether a state is the stable one of the fluid's roots at its temperature and pressure
#pragma once

#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

// A root of the volume equation beside another: the liquid-like one has the smaller volume.
enum class RootSide { LiquidLike, VapourLike };

// Where x at T (K) and P (MPa) has, besides its root V (cm3/mol), another root where the
// pressure falls whose molar Gibbs energy is lower (StableVolume, compared by
// FugacityLogSum), the state at V is metastable: the side of that stable root. Empty where
// V is the stable root itself (or as good as it), where no other root is found, and for P
// not above 0.
std::optional<RootSide> LowerGibbsRoot(const Composition& x, double T, double P, double V);

}  // namespace EOS
