#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/BubbleDewPoint.h"

namespace {

// Water with CO2 and methane at 603.15 K: its bubble point converges in 34
// iterations from the first approach (at 593.15 K the iteration diverges in its
// 32nd).
const EOS::Composition ThreeComponents{0.97, 0.02, 0.01, 0, 0};

void BM_BubblePointThreeComponents(benchmark::State& state) {
    EOS::BubbleDewInput input;
    input.Bulk = ThreeComponents;
    for (auto _ : state) {
        input.Start = EOS::BubbleDewFirstApproach(ThreeComponents, EOS::Homogenisation::BubblePoint,
                                                  EOS::GivenCondition::Temperature, 603.15);
        const EOS::BubbleDewResult r = EOS::BubbleDewIteration(input);
        if (!r.Success()) state.SkipWithError("the bubble point did not converge");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_BubblePointThreeComponents)->Unit(benchmark::kMillisecond);

// The automatic mode, its envelope traced for the call, where the direct run finds
// one phase twice: H2O-NaCl 0.95/0.05 at 673.15 K (25.84 MPa); pure water at 646 K,
// 2.5 K below the model's critical temperature.
void BM_AutomaticBubblePointTraced(benchmark::State& state, EOS::Composition x, double T) {
    EOS::BubbleDewInput input;
    input.Bulk = x;
    for (auto _ : state) {
        input.Start = EOS::BubbleDewFirstApproach(x, EOS::Homogenisation::BubblePoint, EOS::GivenCondition::Temperature, T);
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(input);
        if (!r.Sound()) state.SkipWithError("no sound bubble point");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_AutomaticBubblePointTraced, WaterNaCl673, EOS::Composition{0.95, 0, 0, 0.05, 0}, 673.15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointTraced, Water646, EOS::Composition{1, 0, 0, 0, 0}, 646)
    ->Unit(benchmark::kMillisecond);

// The automatic dew points the roads before the envelope found no sound state for:
// a five-component fluid at 823.15 K, whose envelope has none there; the fluid that
// once gave a false convergence at 610 K and a five-component fluid at 670.94 K,
// whose dew points lie next to their critical points (47.67 and 35.41 MPa). The
// counter "sound" says whether the run gave a state.
void BM_AutomaticDewPoint(benchmark::State& state, EOS::Composition x, double T) {
    EOS::BubbleDewInput input;
    input.Bulk = x;
    input.Mode = EOS::Homogenisation::DewPoint;
    bool sound = false;
    for (auto _ : state) {
        input.Start = EOS::BubbleDewFirstApproach(x, EOS::Homogenisation::DewPoint, EOS::GivenCondition::Temperature, T);
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(input);
        sound = r.Sound();
        benchmark::DoNotOptimize(r);
    }
    state.counters["sound"] = sound;
}
BENCHMARK_CAPTURE(BM_AutomaticDewPoint, FiveComponents823, EOS::Composition{0.8, 0.08, 0.05, 0.05, 0.02}, 823.15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticDewPoint, WaterCO2CH4Salts610, EOS::Composition{0.88, 0.09, 0.02, 0.006, 0.004}, 610)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticDewPoint, FiveComponents670_94, EOS::Composition{0.95, 0.03, 0.01, 0.009, 0.001},
                  670.94)
    ->Unit(benchmark::kMillisecond);

// The automatic mode beyond the critical point: pure water at 700 K, whose
// saturation solve meets the critical point on the way.
void BM_AutomaticBubblePointBeyondCritical(benchmark::State& state) {
    for (auto _ : state) {
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(EOS::BubbleDewInputFrom(
            EOS::Composition{1, 0, 0, 0, 0}, EOS::Homogenisation::BubblePoint, EOS::GivenCondition::Temperature, 700));
        if (r.Exit != EOS::BubbleDewExit::BeyondCriticalPoint) state.SkipWithError("not beyond the critical point");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_AutomaticBubblePointBeyondCritical)->Unit(benchmark::kMillisecond);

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
