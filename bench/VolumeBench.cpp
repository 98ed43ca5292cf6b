#include <benchmark/benchmark.h>

#include "eos/EOS.h"

namespace {

const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};

// A dense, liquid-like and a dilute, vapour-like state of the five-component fluid.
void BM_MolarVolumeAtTP_LiquidLike(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            EOS::MolarVolumeAtTP(AllFive, 673.15, 200, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_LiquidLike)->Unit(benchmark::kMicrosecond);

void BM_MolarVolumeAtTP_VapourLike(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            EOS::MolarVolumeAtTP(AllFive, 1073.15, 5, EOS::VolumeBracketing::Automatic));
}
BENCHMARK(BM_MolarVolumeAtTP_VapourLike)->Unit(benchmark::kMicrosecond);

}  // namespace
