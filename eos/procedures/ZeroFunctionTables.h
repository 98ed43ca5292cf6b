// Tables of the zero functions that the volume and temperature searches solve, for choosing a bracket
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "eos/solvers/Solvers.h"

namespace EOS {

// A table's arguments are TableArguments(lower, upper, ZeroFunctionSteps, offset): 1001 rows.
constexpr int ZeroFunctionSteps = 1000;

struct ZeroFunctionRow {
    double Argument = 0;          // in the model's unit: cm3/mol, K
    std::optional<double> Value;  // MPa; none where PressureFromSets gives none or 0 there
};
// Takes each row as soon as it is made, before the table yields, so that a list can grow with the table.
using ZeroFunctionRowMade = std::function<void(const ZeroFunctionRow&)>;

// P(given) - P(calc.) of x at T (K) and each molar volume (cm3/mol), P the given pressure.
std::vector<ZeroFunctionRow> VolumeZeroFunctionTable(const Composition& x, double T, double P,
                                                     const std::vector<double>& volumes,
                                                     const ZeroFunctionRowMade& made = {});
// P(calc.) - P(given) of x at each temperature (K) and molar volume V, P the given pressure.
std::vector<ZeroFunctionRow> TemperatureZeroFunctionTable(const Composition& x, double V, double P,
                                                          const std::vector<double>& temperatures,
                                                          const ZeroFunctionRowMade& made = {});

}  // namespace EOS
