#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {

// Water with CO2 and methane at 593.15 K: its bubble point converges in 21
// iterations from the first approach.
const EOS::Composition ThreeComponents{0.97, 0.02, 0.01, 0, 0};

void BM_BubblePointThreeComponents(benchmark::State& state) {
    EOS::BubbleDewInput input;
    input.Bulk = ThreeComponents;
    for (auto _ : state) {
        input.Start = EOS::BubbleDewFirstApproach(ThreeComponents, EOS::Homogenisation::BubblePoint,
                                                  EOS::GivenCondition::Temperature, 593.15);
        const EOS::BubbleDewResult r = EOS::BubbleDewIteration(input);
        if (!r.Success()) state.SkipWithError("the bubble point did not converge");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BubblePointThreeComponents)->Unit(benchmark::kMillisecond);

}  // namespace
