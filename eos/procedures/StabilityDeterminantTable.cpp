// The analysis table of the spinodal window.
#include "eos/procedures/StabilityDeterminantTable.h"

namespace EOS {

StabilityDeterminantTableResult StabilityDeterminantTable(const Composition& x, double V, double lower, double upper,
                                                          const StabilityDeterminantRowMade& made) {
    StabilityDeterminantTableResult r;
    // Each row the one before plus the step; the determinant at t + 273.15 K.
    const std::vector<double> temperatures = TableArguments(lower, upper, StabilityTablePoints - 1);
    // Written as negated comparisons so that a NaN limit is refused too.
    if (!(lower > 0) || !(upper > 0) || temperatures.empty()) {
        r.Outcome = StabilityTableOutcome::BoundariesNotDefined;
        return r;
    }
    if (!(V > 0)) {
        r.Outcome = StabilityTableOutcome::VolumeNotDefined;
        return r;
    }
    // Set only once limits and volume have passed, so the two earlier outcomes leave it 0.
    r.MinimumVolume = MinimumVolume(x);
    if (V <= r.MinimumVolume) {
        r.Outcome = StabilityTableOutcome::VolumeNotAboveMinimum;
        return r;
    }
    // Room for every row up front: push_back then never reallocates, and a row reference handed to
    // made stays valid while later rows are added.
    r.Rows.reserve(temperatures.size());
    CountedIterations rows;
    for (double t : temperatures) {
        rows.Next();
        // The row keeps °C while the model gets kelvin: 25 is stored as 25 and evaluated at 298.15
        // K.
        r.Rows.push_back({t, StabilityDeterminant(x, t + CelsiusZero, V)});
        if (made) made(r.Rows.back());
        Yield();
    }
    return r;
}

}  // namespace EOS
