// Tracing a two-phase state from one nearby: where the iteration from the
// first approach finds no sound state, a state the procedure can solve is
// carried toward the asked one, each step iterated from the solution before.
// The automatic modes of the two-phase windows and the diagrams use it.
#pragma once

#include <cstdint>
#include <optional>

#include "eos/procedures/BubbleDewPoint.h"
#include "eos/procedures/LiquidVapour.h"

namespace EOS {

// The bubble or dew point of x with the given condition at value, iterated from
// the solution `near` (of x or of a fluid close to it): its other condition,
// its incipient phase, its volumes, and a start just below its iterated value.
BubbleDewResult BubbleDewNear(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                              const BubbleDewResult& near, std::int64_t maxIterations = 200,
                              double correction = 1);

// The split of x at (T, V) iterated from the split `near` (of x at a nearby
// temperature): its pressure, fractions, compositions and volumes.
LiquidVapourResult LiquidVapourNear(const Composition& x, double T, double V, const LiquidVapourResult& near,
                                    std::int64_t maxIterations = 200, double correction = 1);

// The point halfway from a to b: the geometric mean where they differ by more
// than a fifth (a parameter that spans decades is stepped in ratios).
double HalfwayBetween(double a, double b);

// From a sound solution at parameter `from` to the parameter `to`: the step
// straight there, and where that is not sound (by `sound`), a step to halfway
// and from there on, each halved again up to `halvings` times.
template <class Result, class Step, class Sound>
std::optional<Result> ApproachInHalvedSteps(const Result& solved, double from, double to, int halvings,
                                            const Step& step, const Sound& sound) {
    const Result r = step(solved, to);
    if (sound(r)) return r;
    if (halvings == 0) return std::nullopt;
    const double middle = HalfwayBetween(from, to);
    const std::optional<Result> m = ApproachInHalvedSteps(solved, from, middle, halvings - 1, step, sound);
    if (!m) return std::nullopt;
    return ApproachInHalvedSteps(*m, middle, to, halvings - 1, step, sound);
}

// The automatic split: the iteration from `direct`, and where that ends without
// a sound state, the split started from the bubble point and then from the dew
// point of x at T (also with the bulk's phase replaced by one across the bulk),
// then traced from a split at a lower temperature (10 K steps) at the same bulk
// volume, and last from the bulk beside a phase its tangent plane at its own pressure
// lies above. One phase where the bubble and dew points say so (denser than the
// bubble-point liquid, beyond the critical point, thinner than a salt-free dew-point
// vapour) and that test finds no such phase; the direct result where none is sound.
LiquidVapourResult AutomaticLiquidVapour(const LiquidVapourInput& direct);

// The automatic split of x at T (K) and V (cm3/mol) from its first approach
// with the usual settings.
LiquidVapourResult LiquidVapourEquilibrium(const Composition& x, double T, double V);

}  // namespace EOS
