// The perturbation contribution in its three calling forms, all from the one
// model of PerturbationModel.cpp: the three agree to rounding for every fluid.
#include <cmath>

#include "eos/model/Model.h"
#include "eos/model/PerturbationModel.h"

namespace EOS {

namespace Model = PerturbationModel;

// Evaluates the perturbation energy in two stages: the constructor forms the mixture sums from x
// and T once, and each form then combines them with a density series in V. The sums are formed
// only for finite input above the lowest temperature, so the forms check admissibility before they
// read them. The forms taking x, T and V build the first stage themselves and delegate. Failure
// shows as false with a zeroed set, as no value, or as the unit fill in the plain array forms.
PerturbationAtT::PerturbationAtT(const Composition& x, double T, int derivativeOrder)
    : finite(FiniteArguments(x, T, 0)),
      inRange(finite && T > LowestTemperature),
      derivatives(derivativeOrder),
      sums(inRange ? Model::MixtureSums(x, T, derivativeOrder) : Model::Sums{}) {}

namespace {
// The states every form evaluates: finite, T above 273.15 K and V above 0.
bool Admissible(const PerturbationAtT& p, double V) { return p.inRange && std::isfinite(V) && V > 0; }
}  // namespace

bool PerturbationDerivatives(const PerturbationAtT& p, double V, DerivativeSet& out, DerivativeOrder order) {
    // Cleared first because lower orders skip slots, and the check below reads VVV, nVV and nnV
    // even when they were not filled.
    out = {};
    // A finite state outside the range is a valid zero: T = 200 K with V = 10 returns true, while
    // a NaN in V returns false.
    if (!Admissible(p, V)) return p.finite && std::isfinite(V);
    const bool third = order == DerivativeOrder::Third;
    const Model::Sums& s = p.sums;
    // A first-order set reads the series to its first derivative only.
    const Model::DensitySeries D(V, third ? 3 : order == DerivativeOrder::First ? 1 : 2);
    const int N = s.count;
    out.A = D(0, s.S);
    out.V = D(1, s.S);
    if (order == DerivativeOrder::First) {
        double check = out.A + out.V;
        for (int i = 0; i < N; ++i) check += out.n[i] = D(0, s.n[i]);
        if (std::isfinite(check)) return true;
        out = {};
        return false;
    }
    out.VV = D(2, s.S);
    if (third) out.VVV = D(3, s.S);
    // One running sum stands in for a test per slot, since an infinity or NaN in any term leaves
    // it non-finite.
    double check = ((out.A + out.V) + out.VV) + out.VVV;
    for (int i = 0; i < N; ++i) {
        out.n[i] = D(0, s.n[i]);
        out.nV[i] = D(1, s.n[i]);
        if (third) out.nVV[i] = D(2, s.n[i]);
        check += (out.n[i] + out.nV[i]) + out.nVV[i];
        for (int j = 0; j <= i; ++j) {
            const auto& cell = s.nn[Model::PairIndex(i, j)];
            out.nn[i][j] = out.nn[j][i] = D(0, cell);
            if (third) out.nnV[i][j] = out.nnV[j][i] = D(1, cell);
            check += out.nn[i][j] + out.nnV[i][j];
            if (!third) continue;
            // With i >= j >= k each combination is evaluated once and copied to its six orderings;
            // for equal indices some of these writes hit the same cell.
            for (int k = 0; k <= j; ++k) {
                const double v = D(0, s.nnn[Model::TripleIndex(i, j, k)]);
                out.nnn[i][j][k] = out.nnn[i][k][j] = out.nnn[j][i][k] = v;
                out.nnn[j][k][i] = out.nnn[k][i][j] = out.nnn[k][j][i] = v;
                check += v;
            }
        }
    }
    // Overflow (an extreme amount or a tiny volume) is a failure, never a NaN;
    // the slots left 0 add nothing to the check.
    if (std::isfinite(check)) return true;
    out = {};
    return false;
}

bool PerturbationDerivatives(const Composition& x, double T, double V, DerivativeSet& out) {
    return PerturbationDerivatives(PerturbationAtT(x, T, 3), V, out);
}

std::optional<Vector5> PerturbationArrayForm(std::int64_t mode, const PerturbationAtT& p, double V, bool byComponent) {
    if (mode < 0 || mode > 2 || !Admissible(p, V)) return std::nullopt;
    const Model::Sums& s = p.sums;
    // Mode 2 differentiates in the mole numbers, which the sums already hold, so it needs only
    // order 0 in V.
    const Model::DensitySeries D(V, mode == 1 ? 1 : 0);
    Vector5 values = UnitFill;
    if (mode == 2) {
        // With components 0 and 3 present, the second value goes to element 1, or to element 3 by
        // component. With none present, all five stay 1.0.
        for (int i = 0; i < s.count; ++i) values[byComponent ? s.component[i] : i] = D(0, s.n[i]);
    } else {
        values[0] = D(static_cast<int>(mode), s.S);
    }
    // One non-finite element discards the whole array; the 1.0 fills never trip the test.
    return FiniteOrNone(values);
}

std::optional<Vector5> PerturbationArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                             bool byComponent) {
    // Tested here as well, so that a bad mode does not pay for the mixture sums.
    if (mode < 0 || mode > 2) return std::nullopt;
    return PerturbationArrayForm(mode, PerturbationAtT(x, T, 1), V, byComponent);
}

std::optional<VolumeDerivatives> PerturbationVolumeDerivatives(const PerturbationAtT& p, double V) {
    if (!Admissible(p, V)) return std::nullopt;
    // The weights of order 1 do not depend on the highest order requested, so V has the same bits
    // as the mode-1 value.
    const Model::DensitySeries D(V, 2);
    const VolumeDerivatives d{D(1, p.sums.S), D(2, p.sums.S)};
    if (!std::isfinite(d.V) || !std::isfinite(d.VV)) return std::nullopt;
    return d;
}

Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V) {
    return PerturbationArrayForm(mode, x, T, V, false).value_or(UnitFill);
}

Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V) {
    return PerturbationArrayForm(mode, x, T, V, true).value_or(UnitFill);
}

}  // namespace EOS
