#include <benchmark/benchmark.h>

#include "app/ProgramState.h"
#include "bench/WindowBenchSupport.h"
#include "eos/EOS.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/FugacityWindow.h"

// A fugacity and an activity calculation of a fluid of all five components: the library
// procedure, and the windows' clicks as the user runs them (offscreen).
namespace {

const EOS::Composition AllFive{0.6, 0.15, 0.1, 0.1, 0.05};
constexpr double T = 673.15, P = 100;

void BM_Activities(benchmark::State& state) {
    EOS::Initialise();
    const double V = EOS::MolarVolumeAtTP(AllFive, T, P, EOS::VolumeBracketing::Automatic).V;
    const auto standard = static_cast<EOS::StandardState>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(EOS::Activities(AllFive, T, P, V, standard, 30));
}
// 0: pure real at P, 1: pure real at 30 MPa, 2: ideal gas at 30 MPa.
BENCHMARK(BM_Activities)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The fugacities of the mixture at a state it holds, as the fugacity window asks for them.
void BM_Fugacities(benchmark::State& state) {
    EOS::Initialise();
    const double V = EOS::StateAtTP(AllFive, T, P).V;
    for (auto _ : state) benchmark::DoNotOptimize(EOS::FugacitiesFromArrayForms(AllFive, T, P, V, true));
}
BENCHMARK(BM_Fugacities)->Unit(benchmark::kMicrosecond);

// The molar volume at T and P (mode 0), or the pressure at T and V (mode 1), then the
// fugacities.
void BM_FugacityWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = AllFive;
    FugacityWindow* w = FugacityWindowInstance();
    Button(w, state.range(0) == 0 ? "RadioButtonTP" : "RadioButtonTV")->click();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryPV", state.range(0) == 0 ? "100" : "33.2");
    QAbstractButton* parameter = Button(w, "parametercalculation");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) {
        parameter->click();
        calculate->click();
    }
    w->close();
}
BENCHMARK(BM_FugacityWindowCalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The molar volume of the mixture, then its activities against the pure real components at P.
void BM_ActivityWindowCalculate(benchmark::State& state) {
    StartWindowBenchmark();
    EOS::MoleFractions = AllFive;
    ActivityWindow* w = ActivityWindowInstance();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryP", "100");
    Button(w, "StandardChoice0")->click();
    QAbstractButton* volume = Button(w, "calculateVm");
    QAbstractButton* calculate = Button(w, "calculate");
    for (auto _ : state) {
        volume->click();
        calculate->click();
    }
    w->close();
}
BENCHMARK(BM_ActivityWindowCalculate)->Unit(benchmark::kMicrosecond);

}  // namespace
