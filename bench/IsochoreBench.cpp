/*
 * Times the same isochore by two roads: a direct call of EOS::Isochore, and the window's fields
 * filled in and its button clicked. Both take their temperature step from Step, so that the two
 * can be compared. The window's fluid is set through the shared EOS::MoleFractions, and its points
 * are counted in EOS::IsochoreTable.
 */
#include <benchmark/benchmark.h>

#include <optional>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/Isochore.h"

// Isochores of 100 and 1000 points, with and without the quartz-host
// correction: the computation alone, and the window's whole calculation with
// its list.
namespace {

const EOS::Composition WaterMethane{0.8, 0, 0.2, 0, 0};

// 200 to 700 °C in 100 (range 0) or 1000 (range 1) points; range 1 is the correction.
double Step(const benchmark::State& state) { return state.range(0) == 100 ? 500.0 / 99 : 500.0 / 999; }

void BM_Isochore(benchmark::State& state) {
    const std::optional<double> host =
        state.range(1) ? std::optional(300 + EOS::CelsiusZero) : std::nullopt;
    std::size_t points = 0;
    for (auto _ : state) {
        // The upper limit lies 1e-9 above 700 °C, so that rounding in the steps does not push the
        // last point out of the range.
        const EOS::IsochoreResult r =
            EOS::Isochore(WaterMethane, 40, 200 + EOS::CelsiusZero, 700 + EOS::CelsiusZero + 1e-9, Step(state), host, 100000);
        points = r.Points.size();
        benchmark::DoNotOptimize(r.Points.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_Isochore)->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_IsochoreWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = WaterMethane;
    Isochore* w = IsochoreInstance();
    if (state.range(1)) Button(w, "RadioButtonYes")->click();
    Enter(w, "dataEntryV", "40");
    Enter(w, "Tstart", "300");
    Enter(w, "minimum", "200");
    Enter(w, "maximum", "700.000000001");
    // Seventeen digits carry the double over unchanged; with six, 500/99 would become 5.05051, and
    // 99 steps from 200 would end near 700.0005, above the maximum.
    Enter(w, "interval", QString::number(Step(state), 'g', 17));
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    state.counters["points"] = static_cast<double>(EOS::IsochoreTable.size());
    w->close();
}
BENCHMARK(BM_IsochoreWindowCalculate)->ArgsProduct({{100, 1000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
