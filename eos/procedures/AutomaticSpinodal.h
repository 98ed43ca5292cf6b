// Spinodal temperature
#pragma once

#include <functional>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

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
// and a temperature or slope that is not finite count as none found. Two searches in a row that agree to 1e-4 K count as one
// solution; a search that found none between them makes the next a new one.
// On the model each interval is searched by FallingSpinodalInInterval; where
// the first finds no falling root and FallingSpinodalMayExist is false, no
// other is searched (the result is none either way).
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, double V);
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, const SpinodalSearch& search);

}  // namespace EOS
