// The perturbation contribution in its three calling forms, all from the one
// model of PerturbationModel.cpp: the three agree to rounding for every fluid.
#include <cmath>

#include "eos/model/Model.h"
#include "eos/model/PerturbationModel.h"

namespace EOS {

namespace Model = PerturbationModel;

bool PerturbationDerivatives(const Composition& x, double T, double V, DerivativeSet& out) {
    out = {};
    if (!Model::Admissible(x, T, V)) return FiniteArguments(x, T, V);
    const Model::Sums s = Model::MixtureSums(x, T, 3);
    const Model::DensitySeries D(V);
    const int N = s.count;
    out.A = D(0, s.S);
    out.V = D(1, s.S);
    out.VV = D(2, s.S);
    out.VVV = D(3, s.S);
    double check = ((out.A + out.V) + out.VV) + out.VVV;
    for (int i = 0; i < N; ++i) {
        out.n[i] = D(0, s.n[i]);
        out.nV[i] = D(1, s.n[i]);
        out.nVV[i] = D(2, s.n[i]);
        check += (out.n[i] + out.nV[i]) + out.nVV[i];
        for (int j = 0; j <= i; ++j) {
            const auto& cell = s.nn[Model::PairIndex(i, j)];
            out.nn[i][j] = out.nn[j][i] = D(0, cell);
            out.nnV[i][j] = out.nnV[j][i] = D(1, cell);
            check += out.nn[i][j] + out.nnV[i][j];
            for (int k = 0; k <= j; ++k) {
                const double v = D(0, s.nnn[Model::TripleIndex(i, j, k)]);
                out.nnn[i][j][k] = out.nnn[i][k][j] = out.nnn[j][i][k] = v;
                out.nnn[j][k][i] = out.nnn[k][i][j] = out.nnn[k][j][i] = v;
                check += v;
            }
        }
    }
    // Overflow (an extreme amount or a tiny volume) is a failure, never a NaN.
    if (std::isfinite(check)) return true;
    out = {};
    return false;
}

bool PerturbationDerivatives(const Composition& x, double T, double V) {
    return PerturbationDerivatives(x, T, V, APert);
}

std::optional<Vector5> PerturbationArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                             bool byComponent) {
    if (mode < 0 || mode > 2 || !Model::Admissible(x, T, V)) return std::nullopt;
    const Model::Sums s = Model::MixtureSums(x, T, 1);
    const Model::DensitySeries D(V);
    Vector5 values = UnitFill;
    if (mode == 2) {
        for (int p = 0; p < s.count; ++p) values[byComponent ? s.component[p] : p] = D(0, s.n[p]);
    } else {
        values[0] = D(static_cast<int>(mode), s.S);
    }
    return FiniteOrNone(values);
}

Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V) {
    return PerturbationArrayForm(mode, x, T, V, false).value_or(UnitFill);
}

Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V) {
    return PerturbationArrayForm(mode, x, T, V, true).value_or(UnitFill);
}

}  // namespace EOS
