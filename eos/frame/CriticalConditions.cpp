// The critical conditions of Heidemann and Khalil at fixed temperature and
// total volume, for one mole of mixture (n = x): the Hessian Q of the
// Helmholtz energy in the mole numbers is singular on the spinodal, and the
// cubic form of the third derivatives along its null vector vanishes at a
// critical point.
#include <algorithm>
#include <array>
#include <cmath>

#include "eos/frame/Frame.h"

namespace EOS {
namespace {

using Square = std::array<std::array<double, NumComponents>, NumComponents>;

// Eigenvalues and unit eigenvectors (columns of vectors) of the symmetric
// leading m x m block of a, by Jacobi rotations: exact to rounding for a
// matrix this small, and with no special cases for close eigenvalues.
void SymmetricEigen(Square a, std::size_t m, Vector5& values, Square& vectors) {
    vectors = {};
    for (std::size_t i = 0; i < m; ++i) vectors[i][i] = 1;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0, scale = 0;
        for (std::size_t p = 0; p < m; ++p)
            for (std::size_t q = 0; q < m; ++q) (p == q ? scale : off) += a[p][q] * a[p][q];
        if (!(off > 1e-30 * scale)) break;
        for (std::size_t p = 0; p + 1 < m; ++p)
            for (std::size_t q = p + 1; q < m; ++q) {
                if (a[p][q] == 0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                const double t = (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (std::size_t k = 0; k < m; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (std::size_t k = 0; k < m; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (std::size_t k = 0; k < m; ++k) {
                    const double vkp = vectors[k][p], vkq = vectors[k][q];
                    vectors[k][p] = c * vkp - s * vkq;
                    vectors[k][q] = s * vkp + c * vkq;
                }
            }
    }
    values = {};
    for (std::size_t i = 0; i < m; ++i) values[i] = a[i][i];
}

}  // namespace

std::optional<CriticalConditions> CriticalConditionsAt(const Composition& x, double T, double V,
                                                       const Vector5& orientation, bool cubic) {
    if (!InsideModel(x, T, V)) return std::nullopt;
    DerivativeSets sets;
    if (!EvaluateDerivatives(x, T, V, sets, cubic ? DerivativeOrder::Third : DerivativeOrder::Second))
        return std::nullopt;
    std::array<std::size_t, NumComponents> index{};  // component of each compacted position
    std::size_t m = 0;
    for (std::size_t i = 0; i < NumComponents; ++i)
        if (x[i] > 0) index[m++] = i;
    const double RT = R * T;
    const DerivativeSet &dip = sets.Dipole, &pert = sets.Perturbation, &hs = sets.HardSphere;
    // B_pq = sqrt(x_p x_q) Q_pq / RT, with Q's ideal part RT delta_pq / x_p: the
    // identity for an ideal gas, so that a trace component neither dominates nor
    // vanishes from the eigenproblem.
    Square B{};
    std::array<double, NumComponents> root{};
    for (std::size_t p = 0; p < m; ++p) root[p] = std::sqrt(x[index[p]]);
    for (std::size_t p = 0; p < m; ++p)
        for (std::size_t q = 0; q < m; ++q)
            B[p][q] = (p == q ? 1.0 : 0.0) + root[p] * root[q] * (dip.nn[p][q] + pert.nn[p][q] + hs.nn[p][q]) / RT;
    Vector5 values;
    Square vectors;
    SymmetricEigen(B, m, values, vectors);
    std::size_t least = 0;
    for (std::size_t k = 1; k < m; ++k)
        if (values[k] < values[least]) least = k;
    CriticalConditions c;
    c.Stability = values[least];
    double along = 0;
    for (std::size_t p = 0; p < m; ++p) along += vectors[p][least] * orientation[index[p]];
    const double sign = along < 0 ? -1 : 1;
    for (std::size_t p = 0; p < m; ++p) c.Direction[index[p]] = sign * vectors[p][least];
    // C = sum dn_p dn_q dn_r d3A/dn_p dn_q dn_r / RT with dn_p = sqrt(x_p) u_p; the
    // ideal part -RT delta_pqr / x_p^2 gives -sum u_p^3 / sqrt(x_p).
    Vector5 dn{};
    for (std::size_t p = 0; p < m; ++p) dn[p] = root[p] * c.Direction[index[p]];
    for (std::size_t p = 0; p < m && cubic; ++p) {
        const double u = c.Direction[index[p]];
        c.Cubic -= u * u * u / root[p];
        for (std::size_t q = 0; q < m; ++q)
            for (std::size_t r = 0; r < m; ++r)
                c.Cubic += dn[p] * dn[q] * dn[r] * (dip.nnn[p][q][r] + pert.nnn[p][q][r] + hs.nnn[p][q][r]) / RT;
    }
    const std::optional<double> P = PressureFromSets(sets, T, V);
    if (!P || !std::isfinite(c.Stability) || !std::isfinite(c.Cubic)) return std::nullopt;
    c.Pressure = *P;
    return c;
}

}  // namespace EOS
