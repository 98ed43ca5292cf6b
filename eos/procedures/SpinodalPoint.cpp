// The spinodal search of the spinodal window and the pressure it shows.
#include "eos/procedures/SpinodalPoint.h"

namespace EOS {

namespace {

SpinodalPoint WithPressure(const Composition& x, double V, const SpinodalResult& found, int solutions) {
    SpinodalPoint r;
    r.Spinodal = found;
    r.Solutions = solutions;
    const double T = found.Root;
    // A NaN root fails the first comparison as well, so PressureFromSets is asked only at a
    // temperature above LowestTemperature where the determinant changes sign with a slope.
    r.Pressure = T > LowestTemperature && found.Slope != 0 ? PressureFromSets(x, T, V).value_or(0) : 0;
    return r;
}

}  // namespace

SpinodalPoint SpinodalPointAtV(const Composition& x, double V) {
    const AutomaticSpinodalResult found = AutomaticSpinodal(x, V);
    // Only the chosen root supplies the temperature, slope and pressure; the others count in
    // Solutions alone.
    return WithPressure(x, V, found.Chosen, found.Solutions);
}

SpinodalPoint SpinodalPointAtV(const Composition& x, double V, double lower, double upper) {
    return WithPressure(x, V, SpinodalTemperature(x, V, lower, upper), 1);
}

}  // namespace EOS
