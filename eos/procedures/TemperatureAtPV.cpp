// The temperature search of the temperature window and the slope it shows beside it.
#include "eos/procedures/TemperatureAtPV.h"

#include <cmath>

namespace EOS {

namespace {

TemperatureWithSlope WithSlope(const Composition& x, double V, const RootResult& found) {
    TemperatureWithSlope r;
    r.Solver = found;
    const double T = found.Root;
    // T > 0 refuses NaN as well as zero and negative roots; isfinite is there for infinity.
    r.Found = T > 0 && std::isfinite(T);
    // Without a usable temperature Slope stays 0, but Solver still carries the search's root and
    // iteration count.
    if (!r.Found) return r;
    const double below = PressureFromSets(x, T - PressureSlopeStep, V).value_or(0);
    const double above = PressureFromSets(x, T + PressureSlopeStep, V).value_or(0);
    r.Slope = (above - below) / (2 * PressureSlopeStep);
    return r;
}

}  // namespace

TemperatureWithSlope TemperatureAtPV(const Composition& x, double P, double V) {
    // P steers the search only; the slope is taken at V around the root, so it follows the
    // isochore.
    return WithSlope(x, V, AutomaticTemperatureSearch(x, P, V).Solver);
}

TemperatureWithSlope TemperatureAtPV(const Composition& x, double P, double V, double lower, double upper) {
    return WithSlope(x, V, TemperatureBrent(x, P, V, lower, upper));
}

}  // namespace EOS
