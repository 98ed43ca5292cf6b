// Temperature at given pressure and molar volume: Brent's method on a bracket
// and a damped secant search, both on the residual P - PressureTV(x, T, V).
#include <cmath>

#include "eos/solvers/Solvers.h"

namespace EOS {
namespace {

Residual PressureResidual(const Composition& x, double P, double V) {
    return [x, P, V](double T) { return P - PressureTV(x, T, V); };
}

}  // namespace

RootResult TemperatureBrent(const Residual& residual, double T1, double T2) {
    return BrentRoot(residual, T1, T2, 200, false, AcceptedPressureResidual);
}

RootResult TemperatureBrent(const Composition& x, double P, double V, double T1, double T2) {
    if (!std::isfinite(P) || !std::isfinite(V)) return {};
    return TemperatureBrent(PressureResidual(x, P, V), T1, T2);
}

RootResult TemperatureSecant(const Residual& residual, double T0) {
    return DampedSecant(residual, T0, T0 + 0.1, {0.5, 500, false, false, AcceptedPressureResidual, 1002, false});
}

RootResult TemperatureSecant(const Composition& x, double P, double V, double T0) {
    if (!std::isfinite(P) || !std::isfinite(V)) return {};
    return TemperatureSecant(PressureResidual(x, P, V), T0);
}

}  // namespace EOS
