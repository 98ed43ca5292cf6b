// Pressure and fugacities from the array forms of the contributions.
#include <cmath>
#include <optional>

#include "eos/frame/Frame.h"

namespace EOS {

namespace {

// The residual chemical potentials from the mode-2 array forms, compacted over
// the present components or by component index; no value when any
// contribution fails.
std::optional<Vector5> ResidualPotentials(const Composition& x, double T, double V, bool byComponent) {
    const std::optional<Vector5> D = DipoleArrayForm(2, x, T, V, byComponent);
    const std::optional<Vector5> H = HardSphereArrayForm(2, x, T, V, byComponent);
    const std::optional<Vector5> Q = PerturbationArrayForm(2, x, T, V, byComponent);
    // One missing contribution voids the whole result, since a partial sum would look like a valid
    // potential.
    if (!D || !H || !Q) return std::nullopt;
    Vector5 mu{};
    for (int i = 0, l = 0; i < NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        // Only the reading index depends on the layout; the result is compacted either way. With
        // components 0 and 2 present, component 2 is read from slot 2 by component or slot 1
        // compacted, and lands in mu[1].
        const int k = byComponent ? i : l;
        mu[l++] = ((*Q)[k] + (*D)[k]) + (*H)[k];
    }
    return mu;
}

}  // namespace

std::optional<double> PressureFromArrayForms(const Composition& x, double T, double V) {
    if (!InsideModel(x, T, V)) return std::nullopt;
    const std::optional<Vector5> H = HardSphereArrayForm(1, x, T, V, false);
    const std::optional<Vector5> D = DipoleArrayForm(1, x, T, V, false);
    const std::optional<Vector5> Q = PerturbationArrayForm(1, x, T, V, false);
    if (!H || !D || !Q) return std::nullopt;
    // In mode 1 element 0 holds the contribution's dA/dV, which enters the pressure with a minus
    // sign.
    const double P = ((R * T) / V - (*H)[0]) - (*D)[0] - (*Q)[0];
    if (!std::isfinite(P)) return std::nullopt;
    return P;
}

double PressureFromTerms(const Composition& x, double T, double V) {
    return PressureFromArrayForms(x, T, V).value_or(0);
}

Fugacities FugacitiesFromArrayForms(const Composition& x, double T, double P, double V, bool byComponent) {
    // The potentials are evaluated inside the callback, so a state outside the model or an
    // unusable P costs no array forms.
    return FugacitiesFromPotentials(x, T, P, V, [&] { return ResidualPotentials(x, T, V, byComponent); });
}

void FugacitiesFromTerms(const Composition& x, double T, double P, double V) {
    StoreFugacities(FugacitiesFromArrayForms(x, T, P, V, false));
}

void FugacitiesByComponent(const Composition& x, double T, double P, double V) {
    StoreFugacities(FugacitiesFromArrayForms(x, T, P, V, true));
}

std::optional<double> FugacityLogSum(const Composition& x, double T, double P, double V) {
    // Written as !(P > 0) so that a NaN pressure is turned away too.
    if (!InsideModel(x, T, V) || !(P > 0) || !std::isfinite(P)) return std::nullopt;
    const std::optional<Vector5> mu = ResidualPotentials(x, T, V, false);
    if (!mu) return std::nullopt;
    const double RT = R * T, lnZ = std::log((P * V) / RT);
    // ln f_i = mu_i / (R T) - ln Z + ln(x_i P)
    double sum = 0;
    for (int i = 0, k = 0; i < NumComponents; ++i) {
        // Skipping absent components keeps log(0) out of the sum and k in step with the compacted
        // potentials.
        if (!(x[i] > 0)) continue;
        sum += x[i] * ((*mu)[k++] / RT - lnZ + std::log(x[i] * P));
    }
    // Also catches P * V overflowing, which makes lnZ infinite.
    if (!std::isfinite(sum)) return std::nullopt;
    return sum;
}

}  // namespace EOS
