// The analysis tables of the volume and temperature windows; one yield per row.
#include "eos/procedures/ZeroFunctionTables.h"

#include <cmath>

#include "eos/frame/MixtureAtT.h"

namespace EOS {

namespace {

// Fixes the sign of a row's value: with 100 MPa given and 120 calculated, the first yields 20 and
// the second -20.
enum class Difference { CalculatedMinusGiven, GivenMinusCalculated };

// Gives one row per argument in the order received, even where the pressure fails, so row i
// belongs to arguments[i]; an empty list gives an empty table.
std::vector<ZeroFunctionRow> Tabulate(const std::vector<double>& arguments, double given, Difference difference,
                                      const std::function<std::optional<double>(double)>& pressureAt,
                                      const ZeroFunctionRowMade& made) {
    std::vector<ZeroFunctionRow> rows;
    rows.reserve(arguments.size());
    CountedIterations counted;
    for (double argument : arguments) {
        counted.Next();
        const std::optional<double> p = pressureAt(argument);
        ZeroFunctionRow row{argument, std::nullopt};
        // A pressure of 0 is shown nowhere, and a given pressure that is no number gives rows
        // without values as a failed pressure does.
        if (p && *p != 0) {
            const double value = difference == Difference::CalculatedMinusGiven ? *p - given : given - *p;
            // An infinite or NaN calculated pressure passes the test against 0 and is stopped
            // here, leaving the row's value empty.
            if (std::isfinite(value)) row.Value = value;
        }
        rows.push_back(row);
        // The default callback is an empty std::function, which would throw if called.
        if (made) made(row);
        Yield();
    }
    return rows;
}

}  // namespace

std::vector<ZeroFunctionRow> VolumeZeroFunctionTable(const Composition& x, double T, double P,
                                                     const std::vector<double>& volumes,
                                                     const ZeroFunctionRowMade& made) {
    // T is the same in every row, so one mixture serves them all; the lambda's reference to it
    // stays valid because Tabulate returns before it is destroyed.
    const MixtureAtT mixture(x, T);
    return Tabulate(volumes, P, Difference::GivenMinusCalculated,
                    [&](double V) { return mixture.PressureFromSets(V); }, made);
}

std::vector<ZeroFunctionRow> TemperatureZeroFunctionTable(const Composition& x, double V, double P,
                                                          const std::vector<double>& temperatures,
                                                          const ZeroFunctionRowMade& made) {
    // Here T changes from row to row, so no mixture at fixed T can be shared.
    return Tabulate(temperatures, P, Difference::CalculatedMinusGiven,
                    [&](double T) { return PressureFromSets(x, T, V); }, made);
}

}  // namespace EOS
