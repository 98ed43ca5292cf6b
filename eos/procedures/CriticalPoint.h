// Critical point of a mixture, and the table for choosing its bracket
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// The range of the correction factor that damps the manual search's steps.
constexpr double LeastCriticalCorrection = 0.1, GreatestCriticalCorrection = 1;

// The automatic search: the critical line is followed in composition from
// pure water's critical point to the fluid, and the fluid's spinodal is walked
// from the point found for further critical points. Each tolerance, step and
// bound, with why.
struct CriticalSearchOptions {
    // Start of pure water's point (K, cm3/mol): near the model's, so that the
    // polish converges in a few steps.
    double WaterStartTemperature = 650, WaterStartVolume = 56;
    // Relative step of the finite-difference Jacobian in ln T and ln V: the
    // conditions carry some 1e-14 of rounding, so its error stays near 1e-7.
    double JacobianStep = 1e-6;
    // A polish has converged when its step in ln T and ln V is below this.
    double PolishTolerance = 1e-11;
    // A polish from a nearby point converges in 3 to 8 steps; one that has not
    // after so many is heading elsewhere.
    int PolishIterations = 8;
    // The polish keeps its Jacobian while each step is below this share of the
    // one before: then a chord step (one evaluation) gains more than a Newton
    // step (three).
    double ChordContraction = 0.05;
    // No polish step moves ln T or ln V by more: a step that long leaves the branch.
    double LargestPolishStep = 0.05;
    // Steps along the line from pure water (fraction of the way): the first,
    // the largest, the growth after a polish of at most FastPolish steps, and
    // the smallest, below which the branch has ended (turned back or left the model).
    double FirstLineStep = 0.05, LargestLineStep = 0.25, LineStepGrowth = 1.5, SmallestLineStep = 3e-3;
    int FastPolish = 4;
    // A step along the line that moves T or V by more than this ratio has
    // jumped to another branch.
    double LargestLineJump = 0.1;
    // The walk along the spinodal, a curve in (ln T, ln V): its first, largest
    // and smallest step and the growth after a step that went through, at most
    // so many steps a way (a closed curve ends too), and the corrections back
    // onto the curve, which converge in two or three from a step this short.
    double SpinodalStep = 0.05, LargestSpinodalStep = 0.3, SmallestSpinodalStep = 1e-3, SpinodalStepGrowth = 1.5;
    int SpinodalSteps = 200, SpinodalCorrections = 8;
    // A correction has reached the spinodal when its last move is below this
    // (ln units): the cubic form's sign, all the walk reads, is settled by then.
    double SpinodalTolerance = 1e-6;
    // A start within this (ln T) of a path walked before lies on that path.
    double SamePathGap = 0.01;
    // It keeps to the model's range with these margins (factors on its
    // temperatures and highest pressure), and to volumes above this ratio to
    // MinimumVolume and below this volume (cm3/mol).
    double WalkTemperatureMargin = 0.97, WalkPressureMargin = 1.1;
    double LowestSpinodalVolumeRatio = 1.02, HighestSpinodalVolume = 300;
    // Start volumes (cm3/mol) of the walk where no water branch gives a point
    // on the spinodal, from liquid-like to gas-like, and the ratio of the
    // temperatures of the scan down the range for the spinodal there.
    std::array<double, 4> SpinodalStartVolumes{25, 30, 40, 60};
    double StartScanRatio = 1.1;
    // Two critical points closer than this ratio in T and V are one.
    double SamePointRatio = 1e-7;
    // The cubic condition's sign is read this far (relative volume) on either
    // side of a point along the spinodal: beyond the secant's 1e-9, far inside
    // any branch.
    double SignChangeSpan = 1e-5;
};
inline constexpr CriticalSearchOptions CriticalSearch{};

enum class CriticalOutcome {
    Found,
    SingleComponent,    // the fluid has one component: no critical point of a mixture to search
    LimitsNotPositive,  // a typed bracketing volume is not above 0
    LimitsEqual,        // the typed bracketing volumes are one volume
    FactorOutOfRange,   // the correction factor lies outside 0.1 to 1
    NotFound,           // the search did not converge on a critical point with a pressure
    NegativePressure,   // it converged where the model's pressure is below 0: no physical critical point
    NotCritical,        // manual: the determinant vanishes where the cubic condition does not hold
    NoWaterBranch,      // automatic: the critical line from pure water ends before the fluid
};

// A critical point of the fluid other than the one returned.
struct OtherCriticalPoint {
    double Volume = 0, Temperature = 0, Pressure = 0;
};

struct CriticalPointResult {
    CriticalOutcome Outcome = CriticalOutcome::NotFound;
    double Volume = 0;       // cm3/mol
    double Temperature = 0;  // K; also given with NegativePressure
    double Pressure = 0;     // MPa; also given with NegativePressure
    int Iterations = 0;      // index of the converging iteration, counted from 0
    bool Relevant = false;   // IsRelevantCriticalTemperature(Temperature)
    // The fluid's further critical points with a pressure inside the model's
    // range (InsideModelRange), along its spinodal; with NoWaterBranch, every one found.
    std::vector<OtherCriticalPoint> Others;
    // NoWaterBranch: the composition on the line from pure water where its branch ends.
    Composition BranchEnd{};
};

// The critical point of x; the entries are checked first, in the order of the
// outcomes above. Manual: CriticalPointSearch from lower and upper (cm3/mol),
// damped by factor, its point taken only where the cubic condition changes sign
// along the spinodal across it. Automatic: the point on the critical line that
// runs from pure water's critical point to x (the water branch), its Iterations
// those of its last polish; where that line ends first, NoWaterBranch with the
// composition where it ends. Both name the further critical points along the
// spinodal.
CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor);

// The critical point of x nearest (T, V) (K, cm3/mol): Newton's method on the two
// critical conditions from there. None where it does not converge or has no pressure.
std::optional<OtherCriticalPoint> CriticalPointNear(const Composition& x, double T, double V);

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

}  // namespace EOS
