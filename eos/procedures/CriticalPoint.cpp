// The critical point of a mixture with its checks and verdicts, and the table
// of spinodal temperatures and critical determinants from which a bracket for
// it is chosen by hand.
#include "eos/procedures/Procedures.h"

namespace EOS {

CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor) {
    CriticalPointResult result;
    int present = 0;
    for (double xi : x) present += xi > 0;
    if (present < 2) {
        result.Outcome = CriticalOutcome::SingleComponent;
        return result;
    }
    if (bracketing == VolumeBracketing::Automatic) {
        lower = AutomaticCriticalLower;
        upper = AutomaticCriticalUpper;
    }
    if (!(lower > 0) || !(upper > 0)) {
        result.Outcome = CriticalOutcome::LimitsNotPositive;
        return result;
    }
    // Equal limits or no damping would make the first step zero.
    if (lower == upper) {
        result.Outcome = CriticalOutcome::LimitsEqual;
        return result;
    }
    if (!(factor >= LeastCriticalCorrection && factor <= GreatestCriticalCorrection)) {
        result.Outcome = CriticalOutcome::FactorOutOfRange;
        return result;
    }

    const CriticalPoint c = CriticalPointOnSpinodal(x, lower, upper, factor);
    if (!(c.Temperature > 0)) return result;
    result.Volume = c.Volume;
    result.Temperature = c.Temperature;
    result.Iterations = c.Iterations;
    if (c.Temperature <= LowestTemperature) {
        result.Outcome = CriticalOutcome::NoPressure;
        return result;
    }
    // Below the minimum volume the model has no pressure either: that is no critical point.
    result.Pressure = PressureTV(x, c.Temperature, c.Volume);
    if (result.Pressure == 0) return {};
    if (result.Pressure < 0) {
        result.Outcome = CriticalOutcome::NegativePressure;
        return result;
    }
    result.Outcome = CriticalOutcome::Found;
    result.Relevant = IsRelevantCriticalTemperature(c.Temperature);
    return result;
}

bool IsRelevantCriticalTemperature(double T) { return T >= 583.15; }

double SpinodalTemperatureFromHotBracket(const Composition& x, const std::function<double(double, double)>& search) {
    // The search is not confined to its bracket: a result above the hot one is not taken.
    double T = search(1000, 1373.15);
    if (!(T > 0) || T > 1373.15) {
        T = search(700, 1000.1);
        if (!(T > 0) || T > 1373.1) T = search(LowestSpinodalStart(x), 700);
    }
    return T;
}

CriticalDeterminantPoint CriticalDeterminantAt(const Composition& x, double V) {
    // A root where the determinant has no slope is the start of a search on a determinant that is 0
    // all around it (it underflows at the largest volumes): no spinodal temperature.
    const double T = SpinodalTemperatureFromHotBracket(x, [&](double T1, double T2) {
        const SpinodalResult r = SpinodalTemperature(x, V, T1, T2);
        return r.Slope != 0 ? r.Root : 0;
    });
    CriticalDeterminantPoint point;
    point.Volume = V;
    // A spinodal where the model has no state (below 273.15 K or the minimum volume) is none.
    if (!InsideModel(x, T, V)) return point;
    point.Temperature = T;
    Matrix K = CriticalMatrix(x, T, V);
    point.Determinant = DeterminantLU(K);
    return point;
}

std::vector<CriticalDeterminantPoint> CriticalDeterminantTable(const Composition& x, double lower, double upper) {
    std::vector<CriticalDeterminantPoint> points;
    const std::vector<double> volumes = TableArguments(lower, upper, CriticalTablePoints - 1);
    points.reserve(volumes.size());
    for (double V : volumes) {
        points.push_back(CriticalDeterminantAt(x, V));
        Yield();
    }
    return points;
}

}  // namespace EOS
