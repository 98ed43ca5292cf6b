// Isochores, optionally corrected for a quartz host
#pragma once

#include <optional>
#include <vector>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// A fluid trapped in quartz keeps the volume of its cavity, which expands and
// shrinks with the quartz: the fluid's molar volume is taken to change in
// proportion to the molar volume of quartz Q, V (Q(T, P) / Q0), against Q0 at
// the reference state where the fluid has the given molar volume V. Since P
// depends on the corrected volume, each point is iterated from V: a pass takes
// P at the volume of the pass before and the quartz volume at that P, until the
// relative change of the volume is below the tolerance or the passes run out.
constexpr int QuartzCorrectionPasses = 51;
constexpr double QuartzCorrectionTolerance = 1e-9;

struct IsochorePoint {
    double T = 0;               // K
    double P = 0;               // MPa; 0 where the model has no pressure
    double V = 0;               // the fluid's molar volume (cm3/mol), corrected with a host
    int QuartzPhase = 0;        // 0 alpha, 1 beta quartz at (T, P); 0 without a host
    double PressureVolume = 0;  // the molar volume P belongs to: V without a host, else the pass before's
    int Passes = 0;             // correction passes run; 0 without a host
    bool Converged = true;      // false where the passes ran out before the tolerance was met
};

enum class IsochoreOutcome {
    Computed,
    TooManyPoints,     // the range holds more temperatures than allowed (or never ends)
    NoReferenceState,  // the fluid has no pressure, or quartz no volume, at the reference temperature
    NoVolume,          // the molar volume is not a finite number: nothing computed
};

struct IsochoreResult {
    IsochoreOutcome Outcome = IsochoreOutcome::Computed;
    double ReferencePressure = 0;  // MPa, of the fluid at the reference temperature; 0 without a host
    std::vector<IsochorePoint> Points;
};

// The pressure (MPa) of x at the reference temperature T0 (K), where the fluid has the molar
// volume V (cm3/mol), from which the quartz correction starts: PressureFromSets, 0 where
// the model has none.
double IsochoreReferencePressure(const Composition& x, double T0, double V);

// The isochore of x at molar volume V (cm3/mol): its pressure at Tmin, Tmin + dT,
// ... up to Tmax (K): the first is Tmin itself, whatever the step, and each
// one after it the one before plus dT, so the last can fall short of a Tmax
// that dT divides (0 to 100 °C at 0.1 K gives 1000 points). With
// hostTemperature (K), the temperature at which the fluid has the molar volume
// V, the points are corrected for the quartz host, whose reference pressure is
// then the fluid's, IsochoreReferencePressure(x, hostTemperature, V).
// At most maxPoints points; a range that holds more, or never ends (a step of 0
// or one too small to change the sum), computes nothing.
IsochoreResult Isochore(const Composition& x, double V, double Tmin, double Tmax, double dT,
                        std::optional<double> hostTemperature, int maxPoints);

}  // namespace EOS
