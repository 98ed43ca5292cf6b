#include <benchmark/benchmark.h>

#include "eos/EOS.h"
#include "eos/procedures/EnvelopeBubbleDew.h"
#include "eos/procedures/PhaseEnvelope.h"

namespace {

const EOS::Composition CarbonatedWater{0.9, 0.1, 0, 0, 0};
const EOS::Composition Brine{0.95, 0, 0, 0.05, 0};
const EOS::Composition FourComponents{0.9, 0.05, 0.02, 0.03, 0};
// Its only critical point lies at hundreds of MPa, on a branch entered beside it.
const EOS::Composition TwoSalts{0.95, 0, 0, 0.03, 0.02};
// No low-pressure start: its branches are entered from the tangent-plane test at hundreds of MPa.
const EOS::Composition FiveComponents{0.93273014, 0.031558, 0.0104797, 0.0154616, 0.00977056};

// The whole envelope of one bulk composition, traced from its starts.
void BM_PhaseEnvelopeTraced(benchmark::State& state, EOS::Composition x) {
    for (auto _ : state) {
        const EOS::PhaseEnvelope e = EOS::TracePhaseEnvelope(x);
        if (e.CriticalPoints.empty()) state.SkipWithError("the envelope passed no critical point");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK_CAPTURE(BM_PhaseEnvelopeTraced, H2O_CO2, CarbonatedWater)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhaseEnvelopeTraced, H2O_NaCl, Brine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhaseEnvelopeTraced, FourComponents, FourComponents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PhaseEnvelopeTraced, H2O_NaCl_KCl, TwoSalts)->Unit(benchmark::kMillisecond);

// The same for a fluid whose envelope passes no critical point.
void BM_PhaseEnvelopeTracedWithoutCriticalPoint(benchmark::State& state, EOS::Composition x) {
    for (auto _ : state) {
        const EOS::PhaseEnvelope e = EOS::TracePhaseEnvelope(x);
        if (e.Branches.empty()) state.SkipWithError("no branch traced");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK_CAPTURE(BM_PhaseEnvelopeTracedWithoutCriticalPoint, FiveComponents, FiveComponents)
    ->Unit(benchmark::kMillisecond);

// The states at one temperature read off a kept envelope: each crossing polished by Newton.
void BM_PhaseEnvelopeStatesAtT(benchmark::State& state, EOS::Composition x, double T) {
    const EOS::PhaseEnvelope e = EOS::TracePhaseEnvelope(x);
    for (auto _ : state) {
        const std::vector<EOS::EnvelopePoint> states = EOS::EnvelopeStatesAtT(e, T);
        if (states.empty()) state.SkipWithError("no state at the temperature");
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK_CAPTURE(BM_PhaseEnvelopeStatesAtT, H2O_CO2_625K, CarbonatedWater, 625.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhaseEnvelopeStatesAtT, FourComponents_700K, FourComponents, 700.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhaseEnvelopeStatesAtT, FiveComponents_1134K, FiveComponents, 1134.61)
    ->Unit(benchmark::kMicrosecond);

// The states at one pressure read off a kept envelope.
void BM_PhaseEnvelopeStatesAtP(benchmark::State& state, EOS::Composition x, double P) {
    const EOS::PhaseEnvelope e = EOS::TracePhaseEnvelope(x);
    for (auto _ : state) {
        const std::vector<EOS::EnvelopePoint> states = EOS::EnvelopeStatesAtP(e, P);
        if (states.empty()) state.SkipWithError("no state at the pressure");
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK_CAPTURE(BM_PhaseEnvelopeStatesAtP, H2O_NaCl_50MPa, Brine, 50.0)->Unit(benchmark::kMicrosecond);

// A bubble point read off a kept envelope, or the verdict that there is none: 0.2 K
// below the brine's critical temperature, in the gap beside it; 1 K above it, where
// there is only a dew point.
void BM_EnvelopeBubblePoint(benchmark::State& state, double T, EOS::EnvelopeVerdict expected) {
    const EOS::PhaseEnvelope e = EOS::TracePhaseEnvelope(Brine);
    for (auto _ : state) {
        const EOS::EnvelopeBubbleDewResult r =
            EOS::EnvelopeBubbleDew(e, EOS::Homogenisation::BubblePoint, EOS::GivenCondition::Temperature, T, 90);
        if (r.Verdict != expected) state.SkipWithError("another verdict");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK_CAPTURE(BM_EnvelopeBubblePoint, BesideTheCriticalPoint, 879.84073, EOS::EnvelopeVerdict::State)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnvelopeBubblePoint, BeyondTheCriticalPoint, 881.0, EOS::EnvelopeVerdict::BeyondCriticalPoint)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
