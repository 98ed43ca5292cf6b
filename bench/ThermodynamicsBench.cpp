#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/ThermodynamicsWindow.h"

// The Helmholtz-energy calculation: without the window, and one click of
// "calculate" of its window (offscreen).
namespace {

const EOS::Composition FourComponents{0.5, 0.3, 0.1, 0.1, 0};

// The molar volume at (T, P), then the energies there.
void BM_HelmholtzEnergyAtTP(benchmark::State& state) {
    for (auto _ : state) {
        const double V = EOS::MolarVolumeAtTP(FourComponents, 873.15, 100, EOS::VolumeBracketing::Automatic).V;
        benchmark::DoNotOptimize(EOS::HelmholtzEnergyAtTV(FourComponents, 873.15, V));
    }
}
BENCHMARK(BM_HelmholtzEnergyAtTP)->Unit(benchmark::kMicrosecond);

void BM_ThermodynamicsWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = FourComponents;
    ThermodynamicsWindow* w = ThermodynamicsWindowInstance();
    Enter(w, "dataEntryT", "873.15");
    Enter(w, "dataEntryP", "100");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) calculate->click();
    w->close();
}
BENCHMARK(BM_ThermodynamicsWindowCalculate)->Unit(benchmark::kMicrosecond);

}  // namespace
