#include <benchmark/benchmark.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

// The automatic bubble point at the states once out of reach, each against the
// pressure the model has there; the counter "reached" says whether the run found it
// (sound, to 1e-5 relative).
void BM_AutomaticBubblePointReach(benchmark::State& state, EOS::Composition x, double T, double P) {
    bool reached = false;
    for (auto _ : state) {
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(
            EOS::BubbleDewInputFrom(x, EOS::Homogenisation::BubblePoint, EOS::GivenCondition::Temperature, T));
        reached = r.Sound() && std::abs(r.P - P) <= 1e-5 * P;
        benchmark::DoNotOptimize(r);
    }
    state.counters["reached"] = reached;
}
const EOS::Composition Brine{0.95, 0, 0, 0.05, 0}, Water{1, 0, 0, 0, 0}, SaltyCarbonated{0.95, 0.03, 0, 0.02, 0};
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, WaterNaCl773, Brine, 773.15, 58.25129)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, WaterNaCl873, Brine, 873.15, 91.3213)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, Water647, Water, 647, 21.90767)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, Water648, Water, 648, 22.17408)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, Water648_5, Water, 648.5, 22.30829)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, Water648_52, Water, 648.52, 22.31367)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticBubblePointReach, WaterCO2NaCl698, SaltyCarbonated, 698.15, 40.75708)
    ->Unit(benchmark::kMillisecond);

// H2O-NaCl of the given mass share of NaCl.
EOS::Composition BrineOf(double saltMassShare) {
    const double salt = saltMassShare / EOS::MolarMasses[EOS::NaCl];
    const double water = (1 - saltMassShare) / EOS::MolarMasses[EOS::H2O];
    return {water / (salt + water), 0, 0, salt / (salt + water), 0};
}

// The automatic bubble or dew point of x with T or P given as value, against the P or
// T the model has there; the counter "reached" says whether the run found it (sound,
// to 1e-5 relative).
void Reach(benchmark::State& state, const EOS::Composition& x, EOS::Homogenisation mode, EOS::GivenCondition given,
           double value, double expected) {
    bool reached = false;
    for (auto _ : state) {
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(EOS::BubbleDewInputFrom(x, mode, given, value));
        const double found = given == EOS::GivenCondition::Temperature ? r.P : r.T;
        reached = r.Sound() && std::abs(found - expected) <= 1e-5 * expected;
        benchmark::DoNotOptimize(r);
    }
    state.counters["reached"] = reached;
}

// Near the brines' critical points: the 3.5 mass % bubble point 0.3 K below, and the
// 10 mass % dew point 2 K above.
void BM_AutomaticNearCriticalReach(benchmark::State& state, double saltMassShare, EOS::Homogenisation mode, double T,
                                   double P) {
    Reach(state, BrineOf(saltMassShare), mode, EOS::GivenCondition::Temperature, T, P);
}
BENCHMARK_CAPTURE(BM_AutomaticNearCriticalReach, Brine3_5Bubble690_21, 0.035, EOS::Homogenisation::BubblePoint, 690.21,
                  32.46873675)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticNearCriticalReach, Brine10Dew786_82, 0.10, EOS::Homogenisation::DewPoint, 786.82,
                  63.63656253)
    ->Unit(benchmark::kMillisecond);

// The automatic bubble and dew points with the pressure given that cost the most among
// the reach table's states: H2O-NaCl of 2 mass % (bubble point at 27.86 MPa, 673.15 K)
// and of 10 mass % (dew point at 90.28 MPa, 873.15 K), and near their critical points
// of 7 mass % (dew point at 45.60 MPa, 2 K above) and 5 mass % (bubble point at
// 36.91 MPa, 0.3 K below).
void BM_AutomaticPressureGivenReach(benchmark::State& state, double saltMassShare, EOS::Homogenisation mode, double P,
                                    double T) {
    Reach(state, BrineOf(saltMassShare), mode, EOS::GivenCondition::Pressure, P, T);
}
BENCHMARK_CAPTURE(BM_AutomaticPressureGivenReach, Brine2Bubble27_86, 0.02, EOS::Homogenisation::BubblePoint,
                  27.86366851, 673.15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticPressureGivenReach, Brine10Dew90_28, 0.10, EOS::Homogenisation::DewPoint, 90.27974705,
                  873.15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticPressureGivenReach, Brine7Dew45_60, 0.07, EOS::Homogenisation::DewPoint, 45.59589,
                  731.8099863)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticPressureGivenReach, Brine5Bubble36_91, 0.05, EOS::Homogenisation::BubblePoint, 36.90842,
                  704.9000129)
    ->Unit(benchmark::kMillisecond);

// Costly automatic calls of varied grids where a state exists, P given: dew points of
// H2O-CO2-NaCl 8 K above the critical temperature (0.9/0.07/0.03) and 2 K above it
// (0.85/0.1/0.05), and a bubble point 0.01 K below it (0.96/0.01/0.03).
void BM_AutomaticSaltyCarbonatedReach(benchmark::State& state, EOS::Composition x, EOS::Homogenisation mode, double P,
                                      double T) {
    Reach(state, x, mode, EOS::GivenCondition::Pressure, P, T);
}
BENCHMARK_CAPTURE(BM_AutomaticSaltyCarbonatedReach, Dew79_44, EOS::Composition{0.9, 0.07, 0, 0.03, 0},
                  EOS::Homogenisation::DewPoint, 79.43571254, 778.44)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticSaltyCarbonatedReach, Dew134_99, EOS::Composition{0.85, 0.1, 0, 0.05, 0},
                  EOS::Homogenisation::DewPoint, 134.9910761, 883.91)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutomaticSaltyCarbonatedReach, Bubble59_07, EOS::Composition{0.96, 0.01, 0, 0.03, 0},
                  EOS::Homogenisation::BubblePoint, 59.06912346, 766.1)
    ->Unit(benchmark::kMillisecond);
// A bubble point of H2O-CO2-NaCl 0.9/0.07/0.03 on the branch from hundreds of MPa.
BENCHMARK_CAPTURE(BM_AutomaticSaltyCarbonatedReach, Bubble80, EOS::Composition{0.9, 0.07, 0, 0.03, 0},
                  EOS::Homogenisation::BubblePoint, 80, 606.5164895)
    ->Unit(benchmark::kMillisecond);
// A dew point of H2O-CO2-NaCl 0.9/0.07/0.03 past the minimum in P of its curve.
BENCHMARK_CAPTURE(BM_AutomaticSaltyCarbonatedReach, Dew39_69, EOS::Composition{0.9, 0.07, 0, 0.03, 0},
                  EOS::Homogenisation::DewPoint, 39.6916089197, 621.83)
    ->Unit(benchmark::kMillisecond);
// The costliest states of a varied grid with four components (H2O-CO2-CH4-NaCl
// 0.9/0.05/0.02/0.03 and 0.88/0.06/0.03/0.03): dew points 1 K above the critical
// temperature with P given and 5 K above it with T given.
BENCHMARK_CAPTURE(Reach, FourComponentsDewAtP82_56, EOS::Composition{0.9, 0.05, 0.02, 0.03, 0},
                  EOS::Homogenisation::DewPoint, EOS::GivenCondition::Pressure, 82.55533691, 775.65)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Reach, FourComponentsDewAtT783_55, EOS::Composition{0.88, 0.06, 0.03, 0.03, 0},
                  EOS::Homogenisation::DewPoint, EOS::GivenCondition::Temperature, 783.55, 94.4583843)
    ->Unit(benchmark::kMillisecond);
// H2O-CO2-CH4-NaCl 0.89/0.08/0.01/0.02: a dew point 1.7 K above the critical
// temperature.
BENCHMARK_CAPTURE(Reach, FourComponentsDewAtT722_87, EOS::Composition{0.89, 0.08, 0.01, 0.02, 0},
                  EOS::Homogenisation::DewPoint, EOS::GivenCondition::Temperature, 722.8697633, 64.71021414)
    ->Unit(benchmark::kMillisecond);
// H2O-CO2-NaCl 0.96/0.01/0.03: a dew point 0.3 K above the critical temperature.
BENCHMARK_CAPTURE(Reach, SaltyCarbonatedDewAtT767_73, EOS::Composition{0.96, 0.01, 0, 0.03, 0},
                  EOS::Homogenisation::DewPoint, EOS::GivenCondition::Temperature, 767.7276447, 59.6017611)
    ->Unit(benchmark::kMillisecond);
// Once the costliest state the tests reached: a five-component dew point with P given
// whose phases lie 0.18 % apart in volume.
BENCHMARK_CAPTURE(Reach, FiveComponentsDewAtP42_04, EOS::Composition{0.869, 0.10, 0.01, 0.02, 0.001},
                  EOS::Homogenisation::DewPoint, EOS::GivenCondition::Pressure, 42.0426650147, 629.667998)
    ->Unit(benchmark::kMillisecond);

// The unit to read those against: one pressure of a five-component fluid at a
// state not evaluated before (the volume moves on each time, and the temperature
// alternates so that the perturbation sums find no parts of theirs kept).
void BM_FiveComponentPressureFresh(benchmark::State& state) {
    const EOS::Composition x{0.88, 0.06, 0.03, 0.02, 0.01};
    double V = 50, T = 673.15;
    for (auto _ : state) {
        V = V < 60 ? V + 1e-3 : 50;
        T = T == 673.15 ? 673.16 : 673.15;
        benchmark::DoNotOptimize(EOS::PressureFromArrayForms(x, T, V));
    }
}
BENCHMARK(BM_FiveComponentPressureFresh)->Unit(benchmark::kMicrosecond);

}  // namespace
