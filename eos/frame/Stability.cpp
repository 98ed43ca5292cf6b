// The stability matrix, its determinant, and the matrices of the critical-point
// condition: the derivative of the stability matrix along one variable, the
// cofactors, and the stability matrix with the gradient of its determinant.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "eos/frame/Frame.h"

namespace EOS {
namespace {

// Mole fractions of the present components in compacted order.
std::vector<double> PresentFractions(const Composition& x) {
    std::vector<double> present;
    for (double xi : x)
        if (xi > 0) present.push_back(xi);
    return present;
}

Matrix SquareMatrix(std::size_t size) { return Matrix(size, std::vector<double>(size, 0.0)); }

// The failure value of the matrices: every element not a number, so that
// DeterminantLU gives no determinant.
Matrix FailedMatrix(std::size_t size) { return Matrix(size, std::vector<double>(size, std::nan(""))); }

// Writes the stability matrix from sets evaluated for (x, T, V), over the m
// present fractions of x in compacted order, into the leading square of Q.
template <class Rows>
void FillStability(const DerivativeSets& sets, const double* present, std::size_t m, double T, double V, Rows& Q) {
    const DerivativeSet &dip = sets.Dipole, &pert = sets.Perturbation, &hs = sets.HardSphere;
    const double RT = R * T;
    Q[0][0] = ((RT / (V * V) + dip.VV) + pert.VV) + hs.VV;
    for (std::size_t p = 0; p < m; ++p) {
        Q[0][p + 1] = Q[p + 1][0] = ((-RT / V + dip.nV[p]) + pert.nV[p]) + hs.nV[p];
        for (std::size_t q = 0; q < m; ++q) {
            const double ideal = p == q ? (1 / present[p] - 1) * RT : -RT;
            Q[p + 1][q + 1] = ((ideal + dip.nn[p][q]) + pert.nn[p][q]) + hs.nn[p][q];
        }
    }
}

Matrix StabilityFromSets(const DerivativeSets& sets, const std::vector<double>& present, double T, double V) {
    Matrix Q = SquareMatrix(present.size() + 1);
    FillStability(sets, present.data(), present.size(), T, V, Q);
    return Q;
}

// DeterminantLU of the leading n x n block of a, on any rows a[i][j].
template <class Rows>
std::optional<double> FactorisedDeterminant(Rows& a, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (!std::isfinite(a[i][j])) return std::nullopt;
    // Implicit scaling: each row's pivot merit is relative to its largest element.
    constexpr std::size_t Held = 8;  // a stability matrix has at most 6 rows
    double held[Held];
    std::vector<double> more(n > Held ? n : 0);
    double* scale = n > Held ? more.data() : held;
    for (std::size_t i = 0; i < n; ++i) {
        double big = 0;
        for (std::size_t j = 0; j < n; ++j) big = std::max(big, std::fabs(a[i][j]));
        scale[i] = big == 0 ? 0 : 1 / big;
    }
    double det = 1;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < j; ++i)
            for (std::size_t k = 0; k < i; ++k) a[i][j] -= a[i][k] * a[k][j];
        std::size_t pivot = j;
        double big = -1;
        for (std::size_t i = j; i < n; ++i) {
            for (std::size_t k = 0; k < j; ++k) a[i][j] -= a[i][k] * a[k][j];
            const double merit = scale[i] * std::fabs(a[i][j]);
            if (merit >= big) {  // among equal merits the later row wins
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (std::size_t k = 0; k < n; ++k) std::swap(a[pivot][k], a[j][k]);
            det = -det;
            scale[pivot] = scale[j];
        }
        if (a[j][j] == 0) a[j][j] = 1e-30;
        if (j + 1 < n) {
            const double inverse = 1 / a[j][j];
            for (std::size_t i = j + 1; i < n; ++i) a[i][j] *= inverse;
        }
    }
    for (std::size_t i = 0; i < n; ++i) det *= a[i][i];
    if (!std::isfinite(det)) return std::nullopt;
    return std::fabs(det) <= 1e-15 ? 0 : det;
}

// Slice z of the third derivatives of the whole Helmholtz energy, from sets
// evaluated for (x, T, V).
Matrix ThirdDerivativeSlice(const DerivativeSets& sets, std::int64_t z, const std::vector<double>& x, double T,
                            double V) {
    const DerivativeSet &dip = sets.Dipole, &pert = sets.Perturbation, &hs = sets.HardSphere;
    const std::int64_t m = static_cast<std::int64_t>(x.size());
    if (z < 0 || z > m) return {};
    const double RT = R * T;
    const auto nVV = [&](std::size_t k) { return ((dip.nVV[k] + RT / (V * V)) + pert.nVV[k]) + hs.nVV[k]; };
    const auto nnV = [&](std::size_t k, std::size_t l) { return (dip.nnV[k][l] + pert.nnV[k][l]) + hs.nnV[k][l]; };
    const auto nnn = [&](std::size_t k, std::size_t l, std::size_t o) {
        const double ideal = k == l && l == o ? (1 - 1 / (x[k] * x[k])) * RT : RT;
        return ((dip.nnn[k][l][o] + ideal) + pert.nnn[k][l][o]) + hs.nnn[k][l][o];
    };
    Matrix result = SquareMatrix(x.size() + 1);
    if (z == 0) {
        result[0][0] = ((-2 * RT) / (V * V * V) + dip.VVV + pert.VVV) + hs.VVV;
        for (std::size_t i = 0; i < x.size(); ++i) {
            result[0][i + 1] = result[i + 1][0] = nVV(i);
            for (std::size_t j = 0; j < x.size(); ++j) result[i + 1][j + 1] = nnV(i, j);
        }
    } else {
        const std::size_t d = static_cast<std::size_t>(z - 1);
        result[0][0] = nVV(d);
        for (std::size_t i = 0; i < x.size(); ++i) {
            result[0][i + 1] = result[i + 1][0] = nnV(d, i);
            for (std::size_t j = 0; j < x.size(); ++j) result[i + 1][j + 1] = nnn(d, i, j);
        }
    }
    return result;
}

// The stability matrix of (x, T, V) from its sets, or the failure matrix where
// a contribution failed (a non-finite fraction among them): a finite matrix
// would otherwise lack that part.
Matrix StabilityOrFailure(bool evaluated, const DerivativeSets& sets, const Composition& x, double T, double V) {
    const std::vector<double> present = PresentFractions(x);
    return evaluated ? StabilityFromSets(sets, present, T, V) : FailedMatrix(present.size() + 1);
}

// The stability matrix of (x, T, V) with its last row replaced by the gradient
// of its determinant, or the failure matrix.
Matrix CriticalOrFailure(bool evaluated, const DerivativeSets& sets, const Composition& x, double T, double V) {
    const std::vector<double> present = PresentFractions(x);
    const std::size_t m = present.size();
    if (!evaluated) return FailedMatrix(m + 1);
    // One evaluation serves the stability matrix and every slice of its derivative.
    Matrix Q = StabilityFromSets(sets, present, T, V);
    const Matrix C = CofactorMatrix(Q);
    std::vector<double> gradient(m + 1, 0.0);
    for (std::size_t z = 0; z <= m; ++z) {
        const Matrix dQ = ThirdDerivativeSlice(sets, static_cast<std::int64_t>(z), present, T, V);
        for (std::size_t k = 0; k <= m; ++k)
            for (std::size_t l = 0; l <= m; ++l) gradient[z] = dQ[k][l] * C[k][l] + gradient[z];
    }
    Q[m] = gradient;
    return Q;
}

}  // namespace

Matrix StabilityMatrix(const Composition& x, double T, double V, DerivativeSets& sets) {
    return StabilityOrFailure(EvaluateDerivatives(x, T, V, sets), sets, x, T, V);
}

std::optional<double> StabilityDeterminant(const Composition& x, double T, double V) {
    // The matrix reads no third-order slot; its (m + 1) x (m + 1) elements fit on the stack.
    DerivativeSets sets;
    if (!EvaluateDerivatives(x, T, V, sets, DerivativeOrder::Second)) return std::nullopt;
    double present[NumComponents];
    std::size_t m = 0;
    for (double xi : x)
        if (xi > 0) present[m++] = xi;
    std::array<std::array<double, NumComponents + 1>, NumComponents + 1> Q{};
    FillStability(sets, present, m, T, V, Q);
    return FactorisedDeterminant(Q, m + 1);
}

bool UnstableState(const Composition& x, double T, double V) {
    const std::optional<double> det = StabilityDeterminant(x, T, V);
    return det && *det > 0;
}

std::optional<double> DeterminantLU(Matrix& a) {
    std::size_t n = a.size();
    for (const auto& row : a) n = std::min(n, row.size());
    return FactorisedDeterminant(a, n);
}

Matrix ThirdDerivativeMatrix(std::int64_t z, const Composition& x, double T, double V, DerivativeSets& sets) {
    const bool evaluated = EvaluateDerivatives(x, T, V, sets);
    const Matrix slice = ThirdDerivativeSlice(sets, z, PresentFractions(x), T, V);
    return evaluated ? slice : FailedMatrix(slice.size());
}

Matrix CofactorMatrix(const Matrix& Q) {
    std::size_t n = Q.size();
    for (const auto& row : Q) n = std::min(n, row.size());
    Matrix C = SquareMatrix(n);
    if (n == 0) return C;
    Matrix minor = SquareMatrix(n - 1);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (Q[i][j] == 0) continue;
            if (!std::isfinite(Q[i][j])) {
                C[i][j] = std::nan("");  // the failure travels on instead of vanishing
                continue;
            }
            for (std::size_t k = 0, r = 0; k < n; ++k) {
                if (k == i) continue;
                for (std::size_t l = 0, c = 0; l < n; ++l)
                    if (l != j) minor[r][c++] = Q[k][l];
                ++r;
            }
            const std::optional<double> det = DeterminantLU(minor);
            const double sign = (i + j) % 2 == 0 ? 1 : -1;
            C[i][j] = det ? sign * *det : std::nan("");
        }
    return C;
}

Matrix CriticalMatrix(const Composition& x, double T, double V, DerivativeSets& sets) {
    return CriticalOrFailure(EvaluateDerivatives(x, T, V, sets), sets, x, T, V);
}

}  // namespace EOS
