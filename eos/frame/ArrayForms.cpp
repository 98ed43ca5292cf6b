// Pressure and fugacities from the array forms of the contributions, each at a
// MixtureAtT of its own.
#include <cmath>
#include <optional>

#include "eos/frame/MixtureAtT.h"

namespace EOS {

std::optional<double> PressureFromArrayForms(const Composition& x, double T, double V) {
    return MixtureAtT(x, T).Pressure(V);
}

double PressureFromTerms(const Composition& x, double T, double V) {
    return PressureFromArrayForms(x, T, V).value_or(0);
}

Fugacities FugacitiesFromArrayForms(const Composition& x, double T, double P, double V, bool byComponent) {
    return MixtureAtT(x, T).FugacitiesAt(P, V, byComponent);
}

std::optional<double> FugacityLogSum(const Composition& x, double T, double P, double V) {
    return MixtureAtT(x, T).FugacityLogSum(P, V);
}

}  // namespace EOS
