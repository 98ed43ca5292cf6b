// Table of the stability determinant over temperatures, for choosing the bracket of a spinodal search
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "eos/frame/Frame.h"

namespace EOS {

// The temperatures are TableArguments(lower, upper, StabilityTablePoints - 1), in °C.
constexpr int StabilityTablePoints = 101;

struct StabilityDeterminantRow {
    double Celsius = 0;
    // DeterminantLU of StabilityMatrix at Celsius + 273.15 K; none outside the model.
    std::optional<double> Determinant;
};
// Takes each row as soon as it is made, before the table yields.
using StabilityDeterminantRowMade = std::function<void(const StabilityDeterminantRow&)>;

enum class StabilityTableOutcome {
    Tabulated,
    BoundariesNotDefined,  // a limit not above 0, or limits that give no finite temperatures
    VolumeNotDefined,      // the molar volume is not above 0
    VolumeNotAboveMinimum, // the molar volume is at or below the minimum volume of x
};

struct StabilityDeterminantTableResult {
    StabilityTableOutcome Outcome = StabilityTableOutcome::Tabulated;
    double MinimumVolume = 0;  // MinimumVolume(x), given with VolumeNotAboveMinimum
    std::vector<StabilityDeterminantRow> Rows;
};

// The rows of x at V (cm3/mol) from lower to upper (°C), the entries checked first in the
// order of the outcomes; one yield per row.
StabilityDeterminantTableResult StabilityDeterminantTable(const Composition& x, double V, double lower, double upper,
                                                          const StabilityDeterminantRowMade& made = {});

}  // namespace EOS
