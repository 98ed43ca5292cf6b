// The calculation procedures of the windows and diagrams: each takes its
// inputs as values and returns a record of what it found, so that a window
// only reads its entries, calls one of them and shows the record, and tests
// and diagrams call the same code.
#pragma once

#include <functional>
#include <optional>
#include <vector>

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

}  // namespace EOS
