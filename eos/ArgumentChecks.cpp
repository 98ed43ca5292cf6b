// The argument checks that every part of the model applies, and the arguments of a table.
#include <cmath>

#include "eos/Base.h"

namespace EOS {

bool FiniteArguments(const Composition& x, double T, double V) {
    bool finite = std::isfinite(T) && std::isfinite(V);
    for (double xi : x) finite = finite && std::isfinite(xi);
    return finite;
}

bool InsideModel(const Composition& x, double T, double V) {
    // Between MinimumVolume and a quarter of the contributions' covolume the
    // hard-sphere part is undefined, so that band lies outside as well; so does
    // a composition without any present component.
    bool present = false;
    for (double xi : x) present = present || xi > 0;
    return present && FiniteArguments(x, T, V) && T > LowestTemperature && V > MinimumVolume(x) &&
           V > HardSphereCovolume(x) / 4;
}

bool InsideModelRange(const Composition& x, double T, double P) {
    const double lowest = x[H2O] == 1 ? RangeLowestWaterTemperature : RangeLowestTemperature;
    return T >= lowest && T <= RangeHighestTemperature && P > 0 && P <= RangeHighestPressure;
}

std::vector<double> TableArguments(double lower, double upper, int steps, double offset) {
    if (steps < 1 || steps > MaxTableSteps) return {};
    const double step = (upper - lower) / steps;
    std::vector<double> arguments;
    arguments.reserve(steps + 1);
    double argument = lower - step + offset;
    for (int k = 0; k <= steps; ++k) {
        argument += step;
        if (!std::isfinite(argument)) return {};
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace EOS
