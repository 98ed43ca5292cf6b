// The calculation procedures of the windows and diagrams: each takes its
// inputs as values and returns a record of what it found, so that a window
// only reads its entries, calls one of them and shows the record, and tests
// and diagrams call the same code.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// ---------------------------------------------------------------------------
// Critical point of a mixture, and the table for choosing its bracket
// ---------------------------------------------------------------------------

// The bracketing molar volumes (cm3/mol) of the automatic choice, and the
// range of the correction factor that damps the search's steps.
constexpr double AutomaticCriticalLower = 40, AutomaticCriticalUpper = 60;
constexpr double LeastCriticalCorrection = 0.1, GreatestCriticalCorrection = 1;

enum class CriticalOutcome {
    Found,
    SingleComponent,    // the fluid has one component: no critical point of a mixture to search
    LimitsNotPositive,  // a typed bracketing volume is not above 0
    LimitsEqual,        // the typed bracketing volumes are one volume
    FactorOutOfRange,   // the correction factor lies outside 0.1 to 1
    NotFound,           // the search did not converge on a critical point with a pressure
    NoPressure,         // it converged at a temperature not above 273.15 K, where the model has no pressure
    NegativePressure,   // it converged where the model's pressure is below 0: no physical critical point
};

struct CriticalPointResult {
    CriticalOutcome Outcome = CriticalOutcome::NotFound;
    double Volume = 0;       // cm3/mol
    double Temperature = 0;  // K; also given with NoPressure and NegativePressure
    double Pressure = 0;     // MPa; also given with NegativePressure
    int Iterations = 0;      // index of the converging iteration, counted from 0
    bool Relevant = false;   // IsRelevantCriticalTemperature(Temperature)
};

// The critical point of x by CriticalPointSearch from the automatic bracket or
// from lower and upper (cm3/mol), damped by factor; the entries are checked
// first, in the order of the outcomes above.
CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor);

// Whether a critical temperature (K) may be the one sought: below 583.15 K the
// search has seldom found it.
bool IsRelevantCriticalTemperature(double T);

// The spinodal temperature (K) from the hot bracket down, by search(T1, T2):
// from 1000 and 1373.15 K; where that gives none (0) or one above 1373.15 K,
// from 700 and 1000.1 K; where that gives none or one above 1373.1 K, from
// LowestSpinodalStart(x) and 700 K, whatever that gives.
double SpinodalTemperatureFromHotBracket(const Composition& x, const std::function<double(double, double)>& search);

// One point of the table: the spinodal temperature at V from the hot bracket
// down, and the critical determinant there. Temperature is 0, and Determinant
// empty, where no bracket gives a state inside the model (InsideModel).
struct CriticalDeterminantPoint {
    double Volume = 0;
    double Temperature = 0;
    std::optional<double> Determinant;
};
CriticalDeterminantPoint CriticalDeterminantAt(const Composition& x, double V);

// The points at 101 molar volumes from lower to upper, reached by adding
// (upper - lower) / 100 to lower - step; one yield per point.
constexpr int CriticalTablePoints = 101;
std::vector<CriticalDeterminantPoint> CriticalDeterminantTable(const Composition& x, double lower, double upper);

// ---------------------------------------------------------------------------
// Isochores, optionally corrected for a quartz host
// ---------------------------------------------------------------------------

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
};

struct IsochoreResult {
    IsochoreOutcome Outcome = IsochoreOutcome::Computed;
    double ReferencePressure = 0;  // MPa, of the fluid at the reference temperature; 0 without a host
    std::vector<IsochorePoint> Points;
};

// The isochore of x at molar volume V (cm3/mol): its pressure at Tmin, Tmin + dT,
// ... up to Tmax (K): the first is Tmin itself, whatever the step, and each
// one after it the one before plus dT, so the last can fall short of a Tmax
// that dT divides (0 to 100 °C at 0.1 K gives 1000 points). With
// hostTemperature (K), the temperature at which the fluid has the molar volume
// V, the points are corrected for the quartz host, whose reference pressure is
// then the fluid's, PressureTV(x, hostTemperature, V).
// At most maxPoints points; a range that holds more, or never ends (a step of 0
// or one too small to change the sum), computes nothing.
IsochoreResult Isochore(const Composition& x, double V, double Tmin, double Tmax, double dT,
                        std::optional<double> hostTemperature, int maxPoints);

// ---------------------------------------------------------------------------
// Fugacities and activities against a standard state
// ---------------------------------------------------------------------------

// Whether the last fugacity evaluation of x, by any of the drivers, found its fugacities:
// where they find none they leave coefficient 1 and fugacity 0 for every component.
bool FugacitiesFound(const Composition& x);

// The standard state whose fugacities f0_i the activities a_i = f_i / f0_i divide by.
enum class StandardState {
    PureRealAtP,     // each component pure and real at the mixture's T and P
    PureRealAtPref,  // each component pure and real at T and the reference pressure
    IdealGasAtPref,  // each component a pure ideal gas at T and the reference pressure: f0 = P_ref
};

struct ActivityResult {
    bool MixtureFound = false;         // the mixture has fugacities at (T, P, V)
    Vector5 Fugacities{};              // f_i of the mixture (MPa); 0 for absent components
    Vector5 StandardVolumes{};         // molar volumes (cm3/mol) of the pure real components; 0 where none
    Vector5 StandardFugacities{};      // f0_i (MPa); 0 where there is none
    std::array<bool, NumComponents> StandardFound{};  // a present component with an activity
    Vector5 Activities{};              // a_i; 0 for absent components and where StandardFound is false
    Vector5 Coefficients{};            // a_i / x_i, likewise 0
};

// The activities of the components of x in the mixture of molar volume V (cm3/mol) at
// T (K) and P (MPa). The pure real components take their volumes from
// PureComponentVolumeAtTP at T and their standard pressure; a component whose volume or
// fugacity is not found there, and every component for a reference pressure that is not a
// positive number, has no standard state. Nothing is found for a mixture outside the model.
// Overwrites FugacityCoefficients and FugacityValues.
ActivityResult Activities(const Composition& x, double T, double P, double V, StandardState state,
                          double Pref = 0);

}  // namespace EOS
