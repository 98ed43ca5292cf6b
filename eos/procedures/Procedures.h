// The calculation procedures of the windows and diagrams: each takes its
// inputs as values and returns a record of what it found, so that a window
// only reads its entries, calls one of them and shows the record, and tests
// and diagrams call the same code.
#pragma once

#include <array>
#include <cstdint>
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
// Where the automatic bracket finds no point, the critical determinant is
// scanned from the model's lowest volume up to this volume (cm3/mol), each
// volume this ratio above the one before, and each change of sign is solved
// in at most so many iterations.
constexpr double CriticalScanRatio = 1.1, CriticalScanHighestVolume = 1000;
constexpr int CriticalScanIterations = 100;

enum class CriticalOutcome {
    Found,
    SingleComponent,    // the fluid has one component: no critical point of a mixture to search
    LimitsNotPositive,  // a typed bracketing volume is not above 0
    LimitsEqual,        // the typed bracketing volumes are one volume
    FactorOutOfRange,   // the correction factor lies outside 0.1 to 1
    NotFound,           // the search did not converge on a critical point with a pressure
    NoSpinodal,         // automatic: the search found no spinodal temperature above 273.15 K at any volume
    NegativePressure,   // it converged where the model's pressure is below 0: no physical critical point
};

struct CriticalPointResult {
    CriticalOutcome Outcome = CriticalOutcome::NotFound;
    double Volume = 0;       // cm3/mol
    double Temperature = 0;  // K; also given with NegativePressure
    double Pressure = 0;     // MPa; also given with NegativePressure
    int Iterations = 0;      // index of the converging iteration, counted from 0
    bool Relevant = false;   // IsRelevantCriticalTemperature(Temperature)
};

// The critical point of x by CriticalPointSearch from the automatic bracket or
// from lower and upper (cm3/mol), damped by factor; the entries are checked
// first, in the order of the outcomes above. Where the automatic bracket gives
// no critical point with a pressure above 0, the changes of sign of the
// critical determinant over the model's volumes (CriticalScanRatio) are solved
// as brackets by Brent's method, nearest 50 cm3/mol first; the first point found
// is taken, its Iterations Brent's.
CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor);

// Whether a critical temperature (K) may be the one sought: below 583.15 K the
// search has seldom found it.
bool IsRelevantCriticalTemperature(double T);

// One point of the table: the spinodal temperature at V that the critical-point
// search follows (SpinodalTemperatureScan), and the critical determinant
// there. Temperature is 0, and Determinant empty, where the scan finds none.
struct CriticalDeterminantPoint {
    double Volume = 0;
    double Temperature = 0;
    std::optional<double> Determinant;
};
CriticalDeterminantPoint CriticalDeterminantAt(const Composition& x, double V);

// The points at the 101 molar volumes TableArguments(lower, upper, 100); one
// yield per point. None where such a volume is not a finite number.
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
    bool MixtureFound = false;         // the mixture has fugacities at (T, P, V), each above 0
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
// positive number, has no standard state, nor one whose activity or coefficient would not be a
// number. Nothing is found for a mixture outside the model, nor where the fugacity of a present
// component underflows to 0.
// Overwrites FugacityCoefficients and FugacityValues.
ActivityResult Activities(const Composition& x, double T, double P, double V, StandardState state,
                          double Pref = 0);

// ---------------------------------------------------------------------------
// Two-phase building blocks: what the bubble/dew point and the liquid-vapour
// split share. Phase X is the liquid-like, phase Y the vapour-like phase.
// ---------------------------------------------------------------------------

// The two evaluations the two-phase iterations make of each phase; the
// standard one is the model's, tests put stand-ins in its place.
struct PhaseEvaluator {
    // Molar volume (cm3/mol) of the liquid-like (phase 0) or vapour-like (1)
    // root near the bracket V1, V2: PhaseVolume.
    std::function<RootResult(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2)>
        Volume;
    // Fugacity coefficients by component of the phase x at (T, P, V); no value
    // where the model gives none (FugacitiesFromTerms left its failure fill).
    std::function<std::optional<Vector5>(const Composition& x, double T, double P, double V)> Coefficients;
    // The pressure (MPa) of the phase x at (T, V): PressureTV. The verdict
    // tests with it that each reported volume is a root at the reported P.
    std::function<double(const Composition& x, double T, double V)> Pressure;
};
const PhaseEvaluator& StandardPhaseEvaluator();

// One phase at (T, P): its molar volume and its fugacity coefficients there.
struct CoexistingPhase {
    bool Found = false;  // false: no volume, or no coefficients at it
    double Volume = 0;   // cm3/mol, as the search returned it
    Vector5 Phi{};       // by component; meaningful only when Found
};
// The phase's volume searched within 5 % of its volume of the previous
// iteration (or the start volume), then its fugacity coefficients.
CoexistingPhase EvaluatePhase(std::int64_t phase, const Composition& x, double T, double P, double previousVolume,
                              const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

// The distribution ratios K_i = phiX_i / phiY_i, 1 where phiY_i is not above 0.
Vector5 DistributionRatios(const Vector5& phiX, const Vector5& phiY);

// The split of the bulk x with ratios K and a vapour mole fraction F: for a
// present component d_i = (K_i - 1) F + 1, X_i = x_i / d_i (x_i when d_i is not
// above 0), Y_i = K_i X_i; absent components get 0. Residual is sum X - sum Y
// before normalisation; X and Y are then each divided by their sum (all 0
// when that sum is not above 0). F = 0 is the bubble point (X = x), F = 1 the
// dew point (Y = x).
struct PhaseSplit {
    Composition X{}, Y{};
    double Residual = 0;
};
PhaseSplit SplitByDistribution(const Composition& x, const Vector5& K, double F);

// The composition divided by the sum of its present components' fractions (a
// component is present when its bulk fraction in x is above 0); absent
// components get 0, and everything 0 when that sum is not above 0.
Composition NormalisedOver(const Composition& x, const Composition& phase);
// The composition divided by the sum of its five fractions as they stand;
// everything 0 when that sum is not above 0.
Composition Normalised(const Composition& phase);

// The damped secant iteration of the two-phase procedures on the residual
// sum X - sum Y. It starts from two values of the iterated quantity with the
// fixed residuals -0.01 and +0.01: the start values themselves are never
// evaluated, so the first point is Current + damping (Previous - Current) / 2.
struct TwoPhaseSecant {
    double Previous = 0, Current = 0;
    double PreviousResidual = -0.01, CurrentResidual = 0.01;
    // Moves on by the damped secant step and returns the step; the new point
    // is Current (a guard may still correct it).
    double Advance(double damping);
};
// Whether a two-phase run circles: the secant's step stayed negligible for the
// last Window iterations while the compositions changed each time by at least
// half as much as Window iterations before. The pressure (or temperature) is
// then frozen and the substitution goes round without settling; the runs of the
// tests that converge cut that change to a quarter at most over the window.
class CirclingWatch {
public:
    // After iteration n, with the compositions it evaluated and the substitution's.
    bool Circles(std::int64_t n, bool stepNegligible, const Composition& evaluatedX, const Composition& evaluatedY,
                 const PhaseSplit& split);

private:
    static constexpr int Window = 10;
    std::array<double, Window> changes{};
    int negligibleSteps = 0;
};
// A step that is not finite or exceeds 1e300 in magnitude: the iteration
// diverged (tested before the point is evaluated, which it cannot be).
bool StepDiverged(double step);
// A step below 1e-10, or a residual of exactly 0 at the new point: converged.
bool StepConverged(double step, double residual);
// A pressure or temperature the secant put at or below 0 becomes half the
// previous one: the model has no state there.
double KeptPositive(double u, double step);
// Whether the phase compositions stayed from one substitution to the next:
// each present fraction within a relative 1e-10. The secant's step alone
// says nothing of them.
bool CompositionsSettled(const Composition& before, const Composition& after);
// A bulk the two-phase procedures take: every fraction finite and at least 0,
// their sum 1 within 1e-8.
bool ValidBulk(const Composition& x);

// What a two-phase calculation's reported state says about itself, the tests
// in this order, the last that holds standing:
// - compositions nearly equal: sum |X_i - Y_i| < 1e-4, not for a pure fluid;
// - fugacities unequal: the total difference sum P |phiX_i X_i - phiY_i Y_i|
//   above 1e-4 MPa, or some present component's ln f differing between the
//   phases by more than 1e-6 (at low pressure the total passes percents), or
//   a volume that is no root at P for its own phase (its model pressure more
//   than 1e-6 relative from P): no equal-fugacity state at P;
// - the liquid's molar volume above the vapour's (swapped);
// - one phase found twice: both volumes within 0.01 cm3/mol, or within 1 %
//   of each other with the compositions within 1e-2 in sum |X_i - Y_i|;
// - for a split, the lever rule broken: the vapour mole fraction F not
//   inside (0, 1), or (1 - F) VX + F VY not V to 1e-9 relative, or the bulk
//   not (1 - F) X + F Y to 1e-9: the bulk is one phase at this T and V
//   (unless the phases are swapped or one, which stands over it).
enum class TwoPhaseVerdict {
    Sound,
    NearlyEqualCompositions,
    UnequalFugacities,
    SwappedVolumes,
    NearlyEqualVolumes,
    OnePhaseBulk,
};
struct TwoPhaseJudgement {
    TwoPhaseVerdict Verdict = TwoPhaseVerdict::Sound;
    double FugacityDifference = 0;  // MPa: sum P |phiX_i X_i - phiY_i Y_i|
};
// One state of two phases: the compositions, coefficients and volumes belong
// together, PX and PY are the model's pressures at (X, VX) and (Y, VY).
struct TwoPhaseState {
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    double P = 0, VX = 0, VY = 0;
    double PX = 0, PY = 0;
};
TwoPhaseJudgement JudgeTwoPhase(const TwoPhaseState& state);
// The same with the lever rule of a split of the bulk x of molar volume V
// into 1 - F moles of X and F of Y.
TwoPhaseJudgement JudgeSplit(const TwoPhaseState& state, const Composition& x, double V, double F);

// ---------------------------------------------------------------------------
// Bubble and dew point: the homogenisation pressure at a given temperature or
// the homogenisation temperature at a given pressure
// ---------------------------------------------------------------------------

// Bubble point: the bulk is phase X and phase Y the incipient vapour; dew
// point: the bulk is phase Y and phase X the incipient liquid.
enum class Homogenisation { BubblePoint, DewPoint };
enum class GivenCondition { Temperature, Pressure };

// The first approach from ideal-mixture laws, the start of the iteration.
struct BubbleDewStart {
    double T = 0, P = 0;   // K, MPa: the given one and its first approach
    Composition X{}, Y{};  // normalised
    double VX = 0, VY = 0; // cm3/mol
};
// Temperature given (K): P from Raoult's law (with Dalton's at the dew point);
// pressure given (MPa): T where that law gives P inside the model's range, else
// 647.15 K. Wilson K-values at (T, P) split the bulk;
// the volumes from the water saturation curve for nearly pure water, else the
// modified Redlich-Kwong roots, and 30 and 100 cm3/mol unless the liquid's is
// positive and below the vapour's. The given value is taken as it is. A bulk
// that ValidBulk refuses gives the failure value, a start of zeros.
BubbleDewStart BubbleDewFirstApproach(const Composition& x, Homogenisation mode, GivenCondition given,
                                      double value);

struct BubbleDewInput {
    Composition Bulk{};
    Homogenisation Mode = Homogenisation::BubblePoint;
    GivenCondition Given = GivenCondition::Temperature;
    BubbleDewStart Start;  // T, P, X, Y, VX, VY as the user left them; X, Y normalised here
    bool TypedStart = false;           // iterate from Lower and Upper instead of the first approach
    double Lower = 0, Upper = 0;       // MPa or K, of the iterated quantity
    std::int64_t MaxIterations = 200;  // the last iteration's index; the caller bounds it
    double Correction = 1;             // damping of each secant step
    // The tracing's own runs only: end (out of iterations, at that index) once the
    // run circles (CirclingWatch).
    bool StopCircling = false;
};

// The input of a run from the first approach at the given value, with the usual settings.
BubbleDewInput BubbleDewInputFrom(const Composition& x, Homogenisation mode, GivenCondition given, double value);

enum class BubbleDewExit {
    Converged,         // in iteration 1 or later: a result
    ConvergedAtStart,  // in iteration 0, before a residual was evaluated: no result
    Diverged,
    LeftRange,         // above 600 MPa or 1373.15 K, or a phase without volume or fugacities
    IterationsUsedUp,
    InvalidBulk,       // a bulk that ValidBulk refuses: nothing evaluated
};
struct BubbleDewResult {
    BubbleDewExit Exit = BubbleDewExit::IterationsUsedUp;
    std::int64_t Iteration = 0;  // index of the last iteration, counted from 0
    double T = 0, P = 0;         // the given and the found condition
    // One state: the normalised compositions the last iteration evaluated,
    // with the volumes and coefficients it found for them.
    double VX = 0, VY = 0;
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    TwoPhaseJudgement Judgement; // of a converged run
    bool Success() const { return Exit == BubbleDewExit::Converged; }
    bool Sound() const { return Success() && Judgement.Verdict == TwoPhaseVerdict::Sound; }
};

// The final iteration: a damped secant search in P (temperature given) or T
// (pressure given) on sum X - sum Y, with the phase volumes and fugacity
// coefficients of the model at every step. Guards: a pressure or temperature
// at or below 0 becomes half the previous one; with the pressure given, pure
// water is kept above 283.15 K and water with NaCl above 573.15 K, each
// correction halfway from the previous value to its limit. Converged once the
// step test holds and the compositions have settled (in iteration 0, on the
// step alone). Yields once per iteration.
BubbleDewResult BubbleDewIteration(const BubbleDewInput& input,
                                   const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

// ---------------------------------------------------------------------------
// Liquid-vapour split: a bulk fluid of given molar volume and temperature split
// into a liquid-like and a vapour-like phase at their equilibrium pressure, and
// the solid-liquid-vapour pressure of H2O-NaCl-KCl
// ---------------------------------------------------------------------------

// The first approach from ideal-mixture laws, the start of the split.
struct LiquidVapourStart {
    double P = 0;               // MPa: the mean of the ideal bubble and dew pressures
    double VolumeFraction = 0;  // of phase Y, 0.5: an even split, which is also the mole fraction's start
    Vector5 K{};                // Wilson K-values at (T, P)
    Composition X{}, Y{};       // the even split by K, normalised
    // cm3/mol: for a phase of more than 0.985 water from the water saturation
    // curve at T; else the root just below (X) or just above (Y) the bulk
    // volume where that bracket holds one with dP/dV < 0; else the phase's
    // root searched (PhaseVolume) from its modified Redlich-Kwong volume, where
    // dP/dV < 0 there. 0 where none.
    double VX = 0, VY = 0;
};
LiquidVapourStart LiquidVapourFirstApproach(const Composition& x, double T, double V,
                                            const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

struct LiquidVapourInput {
    Composition Bulk{};
    double T = 0, V = 0;            // K, cm3/mol
    double P = 0;                   // MPa, the start pressure
    double VolumeFraction = 0;      // of phase Y at the start, taken as its mole fraction too
    Composition X{}, Y{};           // start compositions, normalised here by their own sums
    double VX = 0, VY = 0;          // start molar volumes
    bool TypedBracket = false;      // start the secant from Lower and Upper, not 0.9 P and P
    double Lower = 0, Upper = 0;    // MPa
    std::int64_t MaxIterations = 200;  // the last iteration's index; the caller bounds it
    double Correction = 1;          // damping of each secant step
    bool StopCircling = false;      // as at the bubble point: the tracing's own runs only
};
// The start of the split from its first approach, with the usual settings.
LiquidVapourInput LiquidVapourInputFrom(const Composition& x, double T, double V, const LiquidVapourStart& start);

// How the iteration ended; each value is the offset above the iteration limit
// that marks that exit in the loop's counter (running out has none).
enum class LiquidVapourExit : std::int64_t {
    IterationsUsedUp = 0,
    Diverged = 1,    // a step not finite or above 1e300 in magnitude: not evaluated
    PhaseLost = 5,   // a phase without a molar volume or fugacity coefficients
    Converged = 10,  // a step below 1e-10 MPa or a residual of exactly 0 with the compositions
                     // settled; in iteration 0 the step alone
    InvalidBulk = -1,  // a bulk that ValidBulk refuses or a volume not positive and finite: nothing evaluated
};
struct LiquidVapourResult {
    LiquidVapourExit Exit = LiquidVapourExit::IterationsUsedUp;
    std::int64_t Iteration = 0;  // index of the last iteration, counted from 0
    double P = 0;                // MPa, of the last iteration
    double VolumeFraction = 0;   // of phase Y by the lever rule (the start value until it applied)
    double VapourMoleFraction = 0;  // the split's, from the volume fraction and the guards
    double VX = 0, VY = 0;       // cm3/mol, as the last searches returned them
    bool PhaseXLost = false, PhaseYLost = false;  // the phases the last iteration did not find
    // The normalised compositions the last complete iteration evaluated, with
    // their coefficients (0 where never found): one state with VX and VY.
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    TwoPhaseJudgement Judgement; // of a converged run, the lever rule included
    bool Converged() const { return Exit == LiquidVapourExit::Converged; }
    bool Sound() const { return Converged() && Judgement.Verdict == TwoPhaseVerdict::Sound; }
};

// The split: a damped secant search in P on sum X - sum Y. Each iteration finds
// both phase volumes near the previous ones and their fugacity coefficients,
// K_i = phiX_i / phiY_i, the vapour mole fraction from the lever rule on the
// three molar volumes, and the split of the bulk by K. Guards: a pressure at or
// below 0 becomes half the previous one; a vapour fraction at or above 1 moves
// halfway from the previous one to 1, one at or below 0 halves the previous
// one; equal phase volumes split evenly. Yields once per iteration.
LiquidVapourResult LiquidVapourSplit(const LiquidVapourInput& input,
                                     const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

// The automatic split of x at T (K) and V (cm3/mol) from its first approach
// with the usual settings.
LiquidVapourResult LiquidVapourEquilibrium(const Composition& x, double T, double V);

// The pressure of the solid-liquid-vapour curve of H2O-NaCl-KCl at T for the
// NaCl:KCl ratio r of x: the liquid saturated with halite (when r is at least
// the ratio at which the halite and sylvite liquidus meet) or sylvite at T.
enum class SLVOutcome {
    Found,
    NoComposition, // a fraction of x is negative or not a number
    BelowRange,    // T not above 573.15 K
    NoSalt,        // neither NaCl nor KCl in x
    NoSaltRatio,   // the ratio at which the two liquidus surfaces meet was not found
    NoPressure,    // no saturated liquid at T, or the curve gives no pressure above 0 for it
};
struct SLVPressureResult {
    SLVOutcome Outcome = SLVOutcome::BelowRange;
    double Ratio = 0;           // r of x
    double BoundaryRatio = 0;   // where the two surfaces meet at T
    std::int64_t Salt = 0;      // the saturating solid: 3 halite, 4 sylvite
    double Water = 0, SaltNaCl = 0, SaltKCl = 0;  // mole fractions of the saturated liquid, each 0 to 1
    double P = 0;               // MPa
};
SLVPressureResult SolidLiquidVapourPressure(const Composition& x, double T);

// ---------------------------------------------------------------------------
// Tracing a two-phase state from one nearby: where the iteration from the
// first approach finds no sound state, a state the procedure can solve is
// carried toward the asked one, each step iterated from the solution before.
// The automatic modes of the two-phase windows and the diagrams use it.
// ---------------------------------------------------------------------------

// The bubble or dew point of x with the given condition at value, iterated from
// the solution `near` (of x or of a fluid close to it): its other condition,
// its incipient phase, its volumes, and a start just below its iterated value.
BubbleDewResult BubbleDewNear(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                              const BubbleDewResult& near, std::int64_t maxIterations = 200,
                              double correction = 1);

// The split of x at (T, V) iterated from the split `near` (of x at a nearby
// temperature): its pressure, fractions, compositions and volumes.
LiquidVapourResult LiquidVapourNear(const Composition& x, double T, double V, const LiquidVapourResult& near,
                                    std::int64_t maxIterations = 200, double correction = 1);

// The point halfway from a to b: the geometric mean where they differ by more
// than a fifth (a parameter that spans decades is stepped in ratios).
double HalfwayBetween(double a, double b);

// From a sound solution at parameter `from` to the parameter `to`: the step
// straight there, and where that is not sound (by `sound`), a step to halfway
// and from there on, each halved again up to `halvings` times.
template <class Result, class Step, class Sound>
std::optional<Result> ApproachInHalvedSteps(const Result& solved, double from, double to, int halvings,
                                            const Step& step, const Sound& sound) {
    const Result r = step(solved, to);
    if (sound(r)) return r;
    if (halvings == 0) return std::nullopt;
    const double middle = HalfwayBetween(from, to);
    const std::optional<Result> m = ApproachInHalvedSteps(solved, from, middle, halvings - 1, step, sound);
    if (!m) return std::nullopt;
    return ApproachInHalvedSteps(*m, middle, to, halvings - 1, step, sound);
}

// The automatic bubble or dew point: the iteration from `direct` (the first
// approach, maybe edited), and where that ends without a sound state, the
// state traced from one solved from its first approach at a lower given
// temperature (10 K steps) or pressure (tenths of it). The direct result where
// the tracing finds nothing sound.
BubbleDewResult AutomaticBubbleDew(const BubbleDewInput& direct);

// The automatic split: the iteration from `direct`, and where that ends without
// a sound state, the split started from the bubble point and then from the dew
// point of x at T, then traced from a split at a lower temperature (10 K steps)
// at the same bulk volume. The direct result where none is sound.
LiquidVapourResult AutomaticLiquidVapour(const LiquidVapourInput& direct);

// ---------------------------------------------------------------------------
// Helmholtz energy
// ---------------------------------------------------------------------------

// The ideal-gas part of the molar Helmholtz energy (J/mol) of x at T (K) and V
// (cm3/mol): the standard-state energy of the ideal-gas mixture at 0.1 MPa and
// T, A0(T) = H(T) - T S(T) - R T from its heat capacities (A0(298.15 K) is
// StandardStateProperty code 3), taken from the standard pressure to V by
// - R T ln(0.1 V / (R T)), plus the mixing term R T sum x_i ln x_i.
double IdealHelmholtzEnergy(const Composition& x, double T, double V);

// The molar Helmholtz energy of a fluid state and its parts, J/mol.
struct HelmholtzEnergies {
    double Slope = 0;  // dP/dV (MPa mol/cm3): central difference of PressureTV over V -+ 1e-6
    double Ideal = 0;  // at V
    // The contributions as the slope's second evaluation leaves them, at V + 1e-6.
    double HardSphere = 0, Dipole = 0, Perturbation = 0;
    double Total = 0;  // ((Ideal + HardSphere) + Dipole) + Perturbation
};

// The energies of x at T and its molar volume V there (MolarVolumeAtTP); none
// where the model gives no pressure on
// either side of V (T not above 273.15 K, V too close to the minimum volume,
// a failed contribution). Leaves the derivative sets holding V + 1e-6.
std::optional<HelmholtzEnergies> HelmholtzEnergyAtTV(const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Spinodal temperature
// ---------------------------------------------------------------------------

// One spinodal search between two start temperatures (K), at a composition and
// molar volume that the caller fixes (SpinodalTemperature; tests put stand-ins).
using SpinodalSearch = std::function<SpinodalResult(double T1, double T2)>;

struct AutomaticSpinodalResult {
    SpinodalResult Chosen;  // Root 0 when no search found a falling determinant
    int Solutions = 0;      // the different temperatures the searches met, to 1e-4 K
};

// The automatic spinodal search over the intervals of SpinodalStartPairs,
// hottest first. An interval is searched unless the latest search ended inside
// or below it (at a temperature above 0 and at most the interval's upper end).
// The first search with a falling determinant (slope below 0) gives the
// result. A temperature at or below 273.15 K, where the model has no state,
// counts as none found. Two searches in a row that agree to 1e-4 K count as one
// solution; a search that found none between them makes the next a new one.
// On the model each interval is searched by FallingSpinodalInInterval.
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, double V);
AutomaticSpinodalResult AutomaticSpinodal(const Composition& x, const SpinodalSearch& search);

}  // namespace EOS
