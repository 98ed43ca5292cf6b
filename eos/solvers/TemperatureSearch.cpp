// Temperature at given pressure and molar volume: Brent's method on a bracket,
// a damped secant search, and the automatic search that looks inside the
// model's range first; all on the residual P - PressureFromSets(x, T, V), the
// pressure from the derivative sets with 0 where there is none.
#include <cmath>

#include "eos/solvers/Solvers.h"

namespace EOS {
namespace {

Residual PressureResidual(const Composition& x, double P, double V) {
    return [x, P, V](double T) { return P - PressureFromSets(x, T, V).value_or(0); };
}

// A composition with a present component, finite numbers throughout and a pressure above 0:
// outside the model the residual is P itself, which a pressure of 0 would pass anywhere.
bool ValidTemperatureSearch(const Composition& x, double P, double V) {
    bool present = false;
    for (double xi : x) present = present || xi > 0;
    return present && FiniteArguments(x, P, V) && P > 0;
}

// Outside the model the pressure counts as 0, so the residual there is P itself: for a
// small P that would pass as a root. A temperature counts only inside it.
RootResult InsideModelOnly(RootResult r, const Composition& x, double V) {
    if (!InsideModel(x, r.Root, V)) r.Root = 0;
    return r;
}

// The temperature secant: half the secant step, at most 500 iterations.
SecantShape TemperatureSecantShape(double acceptedResidual) {
    return {0.5, 500, false, false, acceptedResidual, RootResult::TemperatureStepDiverged, false};
}

// The secant's start: the ideal-gas temperature, kept inside the model's range.
double SecantStart(double P, double V) {
    double T0 = P * V / R;
    if (T0 < LowestTemperature) T0 = RangeLowestTemperature;
    if (T0 > RangeHighestTemperature) T0 = 1100;
    return T0;
}

}  // namespace

RootResult TemperatureBrent(const Residual& residual, double T1, double T2) {
    return BrentRoot(residual, T1, T2, 200, false, AcceptedPressureResidual);
}

RootResult TemperatureBrent(const Composition& x, double P, double V, double T1, double T2) {
    if (!ValidTemperatureSearch(x, P, V)) return {};
    return InsideModelOnly(BrentRoot(PressureResidual(x, P, V), T1, T2, 200, false, VolumeResidualTolerance(P)),
                           x, V);
}

RootResult TemperatureSecant(const Residual& residual, double T0) {
    return DampedSecant(residual, T0, T0 + 0.1, TemperatureSecantShape(AcceptedPressureResidual));
}

RootResult TemperatureSecant(const Composition& x, double P, double V, double T0) {
    if (!ValidTemperatureSearch(x, P, V)) return {};
    return InsideModelOnly(
        DampedSecant(PressureResidual(x, P, V), T0, T0 + 0.1, TemperatureSecantShape(VolumeResidualTolerance(P))), x, V);
}

TemperatureSearchResult AutomaticTemperatureSearch(const Composition& x, double P, double V) {
    TemperatureSearchResult result;
    if (!ValidTemperatureSearch(x, P, V)) return result;
    // The range in steps of at most 50 K, coolest first; the first bracket
    // whose root Brent accepts gives the temperature.
    const double lowest = x[H2O] == 1 ? RangeLowestWaterTemperature : RangeLowestTemperature;
    const double width = RangeHighestTemperature - lowest;
    const int steps = static_cast<int>(std::ceil(width / 50));
    const Residual residual = PressureResidual(x, P, V);
    double before = lowest, fBefore = residual(before);
    for (int k = 1; k <= steps && !(result.Solver.Root > 0); ++k) {
        Yield();
        const double T = k == steps ? RangeHighestTemperature : lowest + width * k / steps;
        const double f = residual(T);
        if (fBefore * f <= 0) result.Solver = TemperatureBrent(x, P, V, before, T);
        before = T;
        fBefore = f;
    }
    // Without a root in the range: the secant from the ideal-gas temperature,
    // whose root may lie outside it.
    if (!(result.Solver.Root > 0)) result.Solver = TemperatureSecant(x, P, V, SecantStart(P, V));
    result.Solver = PolishedRoot(result.Solver, residual);
    result.InsideRange = result.Solver.Root > 0 && InsideModelRange(x, result.Solver.Root, P);
    return result;
}

}  // namespace EOS
