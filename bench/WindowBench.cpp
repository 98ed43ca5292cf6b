/*
 * Times window calculations through clicks on their own buttons and, for the temperature search
 * and its table, the bare EOS calls too, so that the two can be compared. The cases share one
 * mixture and one state, 673.15 K and 40 cm3/mol, whose computed pressure is the input wherever a
 * temperature is sought. Window cases reset the program state, then set the composition and fill
 * the entries; only the clicks are timed.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"

// One whole calculation of each window, as the user's click runs it (offscreen).
namespace {

// Mole fractions in Component order: 0.8 H2O and 0.2 CH4, without CO2 or salt; they add up to 1.
const EOS::Composition WaterMethane{0.8, 0, 0.2, 0, 0};

QString ExamplePressure() { return NumberText(EOS::PressureTV(WaterMethane, 673.15, 40)); }

void BM_PressureWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    // Must follow StartWindowBenchmark, whose reset to the start values would otherwise replace
    // this composition.
    EOS::MoleFractions = WaterMethane;
    PressureWindow* w = PressureWindowInstance();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryV", "40");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_PressureWindowCalculate);

void BM_TemperatureWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = WaterMethane;
    TemperatureWindow* w = TemperatureWindowInstance();
    // Argument 0 leaves the window's starting choice. The limits 600 and 800 enclose 673.15 K, the
    // temperature ExamplePressure is formed at, so the bracket holds a root.
    if (state.range(0) == 1) {
        Button(w, "ChoiceM")->click();
        Enter(w, "dataEntryLower", "600");
        Enter(w, "dataEntryUpper", "800");
    }
    Enter(w, "dataEntryP", ExamplePressure());
    Enter(w, "dataEntryV", "40");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
// 0: automatic (secant from the ideal-gas temperature), 1: manual 600-800 K (Brent).
BENCHMARK(BM_TemperatureWindowCalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The temperature window's procedure: the search and the slope of the isochore there.
void BM_TemperatureAtPV(benchmark::State& state) {
    const double P = EOS::PressureTV(WaterMethane, 673.15, 40);
    // DoNotOptimize keeps the compiler from dropping a search whose result nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(state.range(0) == 0 ? EOS::TemperatureAtPV(WaterMethane, P, 40)
                                                     : EOS::TemperatureAtPV(WaterMethane, P, 40, 600, 800));
}
BENCHMARK(BM_TemperatureAtPV)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The temperature analysis window's 1001 pressures, without the list.
void BM_TemperatureZeroFunctionTable(benchmark::State& state) {
    const double P = EOS::PressureTV(WaterMethane, 673.15, 40);
    // The offset turns 300 to 500 °C into 573.15 to 773.15 K, with the root at 673.15 K halfway.
    const std::vector<double> temperatures = EOS::TableArguments(300, 500, EOS::ZeroFunctionSteps, EOS::CelsiusZero);
    for (auto _ : state)
        benchmark::DoNotOptimize(EOS::TemperatureZeroFunctionTable(WaterMethane, 40, P, temperatures));
}
BENCHMARK(BM_TemperatureZeroFunctionTable)->Unit(benchmark::kMicrosecond);

void BM_TemperatureAnalysisTable(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = WaterMethane;
    MathAnalT* w = MathAnalTInstance();
    w->Analyse(EOS::PressureTV(WaterMethane, 673.15, 40), 40);
    Enter(w, "dataEntryLower1", "300");
    Enter(w, "dataEntryUpper1", "500");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_TemperatureAnalysisTable)->Unit(benchmark::kMillisecond);

}  // namespace
