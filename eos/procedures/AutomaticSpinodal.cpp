// The automatic spinodal search: a cascade of searches over fixed intervals,
// hottest first, that also counts the different temperatures it meets.
#include <array>
#include <cmath>
#include <optional>

#include "eos/procedures/AutomaticSpinodal.h"

namespace EOS {

AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, const SpinodalSearch& search) {
    AutomaticSpinodalResult result;
    std::array<SpinodalResult, 5> searched{};  // an interval not searched keeps slope 0
    double latest = 0;                        // the temperature of the latest search made, 0 included
    const auto pairs = SpinodalStartPairs(x);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const double lower = pairs[k][0], upper = pairs[k][1];
        // The latest search already ended inside or below this interval.
        if (k > 0 && latest > 0 && latest <= upper) continue;
        SpinodalResult r = search(lower, upper);
        // A root where the model has no state, or one without a finite slope
        // (a stand-in's infinity), is none found.
        if (!(r.Root > LowestTemperature) || !std::isfinite(r.Root) || !std::isfinite(r.Slope))
            r = {0, r.Iterations, 0};
        const bool same = k > 0 && std::llround(1e4 * latest) == std::llround(1e4 * r.Root);
        if (r.Root > 0 && !same) ++result.Solutions;
        latest = r.Root;
        searched[k] = r;
    }
    for (const SpinodalResult& r : searched) {
        if (r.Slope < 0) {
            result.Chosen = r;
            return result;
        }
    }
    return {};
}

AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, double V) {
    // Once the first search has found no falling root, the sign scan tells
    // whether another can; where none can, the cascade chooses none whatever
    // the other searches give, so they are spared.
    std::optional<bool> mayExist;
    return AutomaticSpinodal(x, [&](double T1, double T2) {
        if (mayExist && !*mayExist) return SpinodalResult{};
        const SpinodalResult r = FallingSpinodalInInterval(x, V, T1, T2);
        if (!mayExist && !(r.Slope < 0)) mayExist = FallingSpinodalMayExist(x, V);
        return r;
    });
}

}  // namespace EOS
