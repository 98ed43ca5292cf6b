#include <benchmark/benchmark.h>

#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/BubbleDewPoint.h"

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

// The same as the user's click of "final calculation" runs it, results shown.
void BM_BubbleDewPointWindowFinal(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = ThreeComponents;
    BubbleDewPoint* w = BubbleDewPointInstance();
    Button(w, "LiquidMode")->click();
    Enter(w, "dataEntryTh", "593.15");
    Button(w, "calculate_first")->click();
    QAbstractButton* calculate = Button(w, "calculate_final");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_BubbleDewPointWindowFinal)->Unit(benchmark::kMillisecond);

}  // namespace
