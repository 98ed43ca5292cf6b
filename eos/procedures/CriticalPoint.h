// Critical point of a mixture, and the table for choosing its bracket
#pragma once

#include <optional>
#include <vector>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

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

}  // namespace EOS
