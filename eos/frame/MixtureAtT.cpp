// The model at one composition and temperature: the frame's one place where
// the prepared contributions are combined; the free forms come here.
#include "eos/frame/MixtureAtT.h"

#include <cmath>

namespace EOS {
namespace {

thread_local std::int64_t modelWork = 0;

// The costs of the evaluations in thousandths of U, as timed here; those marked scaled
// are for five components and grow with n components as (n^2 + 6) / 31, the rest
// hardly at all.
struct EvaluationWork {
    static constexpr double Preparation = 950;  // scaled: what depends on x and T alone
    static constexpr std::int64_t Pressure = 50;  // with or without its slope
    static constexpr std::int64_t Potentials = 180;  // the residual chemical potentials
    static constexpr std::int64_t FirstOrderSets = 250;
    static constexpr double SecondOrderSets = 850;  // scaled
    static constexpr double ThirdOrderSets = 2700;  // scaled
};

}  // namespace

std::int64_t ModelWork() { return modelWork; }

MixtureAtT::MixtureAtT(const Composition& x, double T)
    : x_(x),
      T_(T),
      minimumVolume_(MinimumVolume(x)),
      quarterCovolume_(HardSphereCovolume(x) / 4) {
    int present = 0;
    for (double xi : x) present += xi > 0;
    const double scale = (present * present + 6) / 31.0;
    preparationWork_ = std::llround(EvaluationWork::Preparation * scale);
    secondOrderWork_ = std::llround(EvaluationWork::SecondOrderSets * scale);
    thirdOrderWork_ = std::llround(EvaluationWork::ThirdOrderSets * scale);
    insideAtT_ = present > 0 && FiniteArguments(x, T, 0) && T > LowestTemperature;
}

void MixtureAtT::Count(std::int64_t work) const {
    if (!counted_) modelWork += preparationWork_;
    counted_ = true;
    modelWork += work;
}

bool MixtureAtT::Inside(double V) const {
    return insideAtT_ && std::isfinite(V) && V > minimumVolume_ && V > quarterCovolume_;
}

const HardSphereAtT& MixtureAtT::HardSphere(bool potentials) const {
    if (!hardSphere_ || (potentials && !hardSphere_->potentials)) hardSphere_.emplace(x_, T_, potentials);
    return *hardSphere_;
}

const DipoleAtT& MixtureAtT::Dipole(bool rounded) const {
    std::optional<DipoleAtT>& dipole = rounded ? roundedDipole_ : dipole_;
    if (!dipole) dipole.emplace(x_, T_, rounded);
    return *dipole;
}

const PerturbationAtT& MixtureAtT::Perturbation(int derivatives) const {
    if (!perturbation_ || perturbation_->derivatives < derivatives) perturbation_.emplace(x_, T_, derivatives);
    return *perturbation_;
}

std::optional<double> MixtureAtT::Pressure(double V) const {
    if (!Inside(V)) return std::nullopt;
    Count(EvaluationWork::Pressure);
    const std::optional<Vector5> H = HardSphereArrayForm(1, HardSphere(false), V, false);
    const std::optional<Vector5> D = DipoleArrayForm(1, Dipole(true), V, false);
    const std::optional<Vector5> Q = PerturbationArrayForm(1, Perturbation(1), V, false);
    if (!H || !D || !Q) return std::nullopt;
    const double P = ((R * T_) / V - (*H)[0]) - (*D)[0] - (*Q)[0];
    if (!std::isfinite(P)) return std::nullopt;
    return P;
}

std::optional<PressureSlope> MixtureAtT::PressureWithSlope(double V) const {
    if (!Inside(V)) return std::nullopt;
    Count(EvaluationWork::Pressure);
    // Each dA/dV is its array form's mode-1 value, so P is Pressure(V)'s.
    const std::optional<VolumeDerivatives> H = HardSphereVolumeDerivatives(HardSphere(false), V);
    const std::optional<VolumeDerivatives> D = DipoleVolumeDerivatives(Dipole(true), V);
    const std::optional<VolumeDerivatives> Q = PerturbationVolumeDerivatives(Perturbation(1), V);
    if (!H || !D || !Q) return std::nullopt;
    const double P = ((R * T_) / V - H->V) - D->V - Q->V;
    const double dPdV = ((-(R * T_) / (V * V) - H->VV) - D->VV) - Q->VV;
    if (!std::isfinite(P) || !std::isfinite(dPdV)) return std::nullopt;
    return PressureSlope{P, dPdV};
}

std::optional<double> MixtureAtT::PressureFromSets(double V) const {
    if (!Inside(V)) return std::nullopt;
    Count(EvaluationWork::Pressure);
    // A set's V slot is its contribution's mode-1 value for the set's unit factor.
    const std::optional<Vector5> D = DipoleArrayForm(1, Dipole(false), V, false);
    const std::optional<Vector5> H = HardSphereArrayForm(1, HardSphere(false), V, false);
    const std::optional<Vector5> Q = PerturbationArrayForm(1, Perturbation(1), V, false);
    if (!D || !H || !Q) return std::nullopt;
    return PressureFromVolumeDerivatives(T_, V, (*D)[0], (*H)[0], (*Q)[0]);
}

bool MixtureAtT::EvaluateDerivatives(double V, DerivativeSets& sets, DerivativeOrder order) const {
    Count(order == DerivativeOrder::Third    ? thirdOrderWork_
          : order == DerivativeOrder::Second ? secondOrderWork_
                                             : EvaluationWork::FirstOrderSets);
    // Each contribution clears its own set first.
    const bool dipole = DipoleDerivatives(Dipole(false), V, sets.Dipole, order);
    const bool hardSphere = HardSphereDerivatives(HardSphere(true), V, sets.HardSphere, order);
    // The sums to the order the set reads: a first-order set reads none of their second derivatives.
    const int sums = order == DerivativeOrder::Third ? 3 : order == DerivativeOrder::Second ? 2 : 1;
    const bool perturbation = PerturbationDerivatives(Perturbation(sums), V, sets.Perturbation, order);
    return dipole && hardSphere && perturbation;
}

std::optional<DerivativeSets> MixtureAtT::Sets(double V) const {
    std::optional<DerivativeSets> sets(std::in_place);  // filled where it stands, never copied
    if (!EvaluateDerivatives(V, *sets)) sets.reset();
    return sets;
}

std::optional<Vector5> MixtureAtT::ResidualPotentials(double V, bool byComponent) const {
    Count(EvaluationWork::Potentials);
    const std::optional<Vector5> D = DipoleArrayForm(2, Dipole(!byComponent), V, byComponent);
    const std::optional<Vector5> H = HardSphereArrayForm(2, HardSphere(true), V, byComponent);
    const std::optional<Vector5> Q = PerturbationArrayForm(2, Perturbation(1), V, byComponent);
    if (!D || !H || !Q) return std::nullopt;
    Vector5 mu{};
    for (int i = 0, l = 0; i < NumComponents; ++i) {
        if (!(x_[i] > 0)) continue;
        const int k = byComponent ? i : l;
        mu[l++] = ((*Q)[k] + (*D)[k]) + (*H)[k];
    }
    return mu;
}

Fugacities MixtureAtT::FugacitiesAt(double P, double V, bool byComponent) const {
    // One pointer: the callback fits the std::function without a heap allocation.
    const struct {
        const MixtureAtT* mixture;
        double V;
        bool byComponent;
    } at{this, V, byComponent};
    return FugacitiesFromPotentials(x_, T_, P, V, [&at] { return at.mixture->ResidualPotentials(at.V, at.byComponent); });
}

std::optional<double> MixtureAtT::FugacityLogSum(double P, double V) const {
    if (!Inside(V) || !(P > 0) || !std::isfinite(P)) return std::nullopt;
    const std::optional<Vector5> mu = ResidualPotentials(V, false);
    if (!mu) return std::nullopt;
    const double RT = R * T_, lnZ = std::log((P * V) / RT);
    // ln f_i = mu_i / (R T) - ln Z + ln(x_i P)
    double sum = 0;
    for (int i = 0, k = 0; i < NumComponents; ++i) {
        if (!(x_[i] > 0)) continue;
        sum += x_[i] * ((*mu)[k++] / RT - lnZ + std::log(x_[i] * P));
    }
    if (!std::isfinite(sum)) return std::nullopt;
    return sum;
}

}  // namespace EOS
