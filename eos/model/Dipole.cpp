// Dipole contribution to the Helmholtz energy: the Pade form a = A2 / (1 - A3 / A2)
// of a two-body term A2 and a three-body term A3 in the reduced dipole moments of
// H2O, NaCl and KCl. One model serves the derivative set and both array forms.
//
// Derivatives come from a truncated Taylor type (Jet) in the mole numbers of the
// present components and the total volume: each stage of the model is a product
// or a one-variable function of earlier stages, so the chain and product rules
// carry every derivative exactly, up to the order the caller asks for.
#include <array>
#include <cmath>

#include "eos/model/Model.h"

namespace EOS {
namespace {

// ---------------------------------------------------------------------------
// Parameters of the model
// ---------------------------------------------------------------------------

// The covolumes b are the contributions' shared ContributionCovolumes.
constexpr Vector5 DipoleMoments{1.85, 0.0, 0.0, 6.4, 7.3};  // mu, debye, in Component order

constexpr double Boltzmann = 1.38064903e-23;     // J/K
constexpr double OneThird = 0.3333333333333333;  // exponent of every cube root
// Unit factor u of the dipole moments, (u mu)^2 in J cm3 for mu in debye. The form
// over the present components uses u rounded to nine digits, so its results
// differ from those of the other two forms by about 2e-10 relative.
constexpr double RoundedUnitFactor = 3.16227766e-22;
double UnitFactor() { return std::sqrt(1e-7) * 1e-18; }

// J(y) = 1 + a1 y + a2 y^2 + a3 y^3 and K(y) likewise, y the reduced density.
constexpr double a1 = 1.6054, a2 = -4.4521, a3 = 10.0368;
constexpr double c1 = 0.35147, c2 = -1.83943, c3 = 5.95676;

// What depends on the covolumes alone, by component index. The pair table is
// built as the model defines it: row by row in place, so that a diagonal entry
// is replaced by its own pair value before the later pairs of its row read it.
struct Geometry {
    double diameterCubedBoltzmann[5];  // sigma^3 k_B
    double pair[5][5];                 // b_ij
    double twoBody[5][5];              // b_ii b_jj / b_ij
    double threeBody[5][5][5];         // b_ii b_jj b_kk / (b_ij b_jk b_ik)^(1/3)
};

Geometry MakeGeometry() {
    Geometry g{};
    for (int i = 0; i < 5; ++i) {
        const double b = ContributionCovolumes[i];
        const double sigma = SphereDiameter(b);
        g.diameterCubedBoltzmann[i] = (sigma * (sigma * sigma)) * Boltzmann;
        g.pair[i][i] = b;
    }
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            const double s = std::pow(g.pair[j][j], OneThird) + std::pow(g.pair[i][i], OneThird);
            g.pair[i][j] = ((s * s) * s) / 8;
        }
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            g.twoBody[i][j] = (g.pair[j][j] * g.pair[i][i]) / g.pair[i][j];
            for (int k = 0; k < 5; ++k)
                g.threeBody[i][j][k] = (g.pair[k][k] * (g.pair[j][j] * g.pair[i][i])) /
                                       std::pow(g.pair[i][k] * (g.pair[j][k] * g.pair[i][j]), OneThird);
        }
    return g;
}

const Geometry& ModelGeometry() {
    static const Geometry geometry = MakeGeometry();
    return geometry;
}

// ---------------------------------------------------------------------------
// Truncated Taylor type in up to six variables (five mole numbers, the volume)
// ---------------------------------------------------------------------------

// Number of sorted triples i <= j <= k of n variables.
constexpr int Triples(int n) { return n * (n + 1) * (n + 2) / 6; }

// How far a jet carries the derivatives: the gradient; the gradient and the
// second derivative in the volume (the last variable) alone, for the slope of
// a pressure; all second; all third derivatives.
enum Depth { FirstOrder, VolumeSlope, SecondOrder, ThirdOrder };

// Value and derivatives to the given depth in N variables. Second derivatives
// are kept in both halves of the square; third derivatives once per sorted
// triple, in the order of the loops i <= j <= k. The volume's second derivative
// of a VolumeSlope jet is computed as that element of the square would be.
template <Depth Order, int N>
struct Jet {
    static constexpr int n = N;
    double v;
    std::array<double, N> d;
    std::array<std::array<double, N>, (Order >= SecondOrder ? N : 0)> h;
    std::array<double, (Order >= ThirdOrder ? Triples(N) : 0)> t;
    double vv;  // VolumeSlope only
};

template <Depth Order, int N>
Jet<Order, N> Product(const Jet<Order, N>& f, const Jet<Order, N>& g) {
    Jet<Order, N> r;
    constexpr int n = N;
    r.v = f.v * g.v;
    for (int i = 0; i < n; ++i) r.d[i] = f.d[i] * g.v + f.v * g.d[i];
    if constexpr (Order == VolumeSlope) {
        constexpr int l = n - 1;
        r.vv = f.vv * g.v + f.d[l] * g.d[l] + f.d[l] * g.d[l] + f.v * g.vv;
    }
    if constexpr (Order >= SecondOrder)
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                r.h[i][j] = r.h[j][i] = f.h[i][j] * g.v + f.d[i] * g.d[j] + f.d[j] * g.d[i] + f.v * g.h[i][j];
    if constexpr (Order >= ThirdOrder) {
        int p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = j; k < n; ++k, ++p)
                    r.t[p] = f.t[p] * g.v + f.h[i][j] * g.d[k] + f.h[i][k] * g.d[j] + f.h[j][k] * g.d[i] +
                             f.d[i] * g.h[j][k] + f.d[j] * g.h[i][k] + f.d[k] * g.h[i][j] + f.v * g.t[p];
    }
    return r;
}

// phi(f) for a function of one variable with phi = c[0], phi' = c[1], ... at f.v.
template <Depth Order, int N>
Jet<Order, N> Chain(const Jet<Order, N>& f, const std::array<double, 4>& c) {
    Jet<Order, N> r;
    constexpr int n = N;
    r.v = c[0];
    for (int i = 0; i < n; ++i) r.d[i] = c[1] * f.d[i];
    if constexpr (Order == VolumeSlope) r.vv = c[1] * f.vv + c[2] * f.d[n - 1] * f.d[n - 1];
    if constexpr (Order >= SecondOrder)
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j) r.h[i][j] = r.h[j][i] = c[1] * f.h[i][j] + c[2] * f.d[i] * f.d[j];
    if constexpr (Order >= ThirdOrder) {
        int p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = j; k < n; ++k, ++p)
                    r.t[p] = c[1] * f.t[p] + c[2] * (f.h[i][j] * f.d[k] + f.h[i][k] * f.d[j] + f.h[j][k] * f.d[i]) +
                             c[3] * f.d[i] * f.d[j] * f.d[k];
    }
    return r;
}

// a f + b g
template <Depth Order, int N>
Jet<Order, N> Combination(double a, const Jet<Order, N>& f, double b, const Jet<Order, N>& g) {
    Jet<Order, N> r;
    constexpr int n = N;
    r.v = a * f.v + b * g.v;
    for (int i = 0; i < n; ++i) r.d[i] = a * f.d[i] + b * g.d[i];
    if constexpr (Order == VolumeSlope) r.vv = a * f.vv + b * g.vv;
    if constexpr (Order >= SecondOrder)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) r.h[i][j] = a * f.h[i][j] + b * g.h[i][j];
    if constexpr (Order >= ThirdOrder)
        for (int p = 0; p < Triples(n); ++p) r.t[p] = a * f.t[p] + b * g.t[p];
    return r;
}

// A function of the mole numbers alone, from its derivatives over the present
// components (all variables but the last); its volume derivatives are 0.
template <Depth Order, int N, class First, class Second, class Third>
Jet<Order, N> MoleNumberFunction(double value, First first, Second second, Third third) {
    Jet<Order, N> r;
    constexpr int n = N, m = n - 1;
    r.v = value;
    for (int i = 0; i < n; ++i) r.d[i] = i < m ? first(i) : 0;
    if constexpr (Order == VolumeSlope) r.vv = 0;
    if constexpr (Order >= SecondOrder)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) r.h[i][j] = i < m && j < m ? second(i, j) : 0;
    if constexpr (Order >= ThirdOrder) {
        int p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = j; k < n; ++k, ++p) r.t[p] = k < m ? third(i, j, k) : 0;
    }
    return r;
}

// f c / V^power for f a function of the mole numbers alone: each derivative of f
// times the derivative of c / V^power in the volume (the last variable) that
// completes its order.
template <Depth Order, int N>
Jet<Order, N> OverVolumePower(const Jet<Order, N>& f, double c, double V, int power) {
    double q[4] = {c, 0, 0, 0};  // c / V^power and its volume derivatives, as far as the jet reads them
    constexpr int highest = Order == FirstOrder ? 1 : Order == ThirdOrder ? 3 : 2;
    for (int i = 0; i < power; ++i) q[0] /= V;
    for (int order = 1; order <= highest; ++order) q[order] = -(power + order - 1) * q[order - 1] / V;
    Jet<Order, N> r;
    constexpr int n = N, last = n - 1;
    r.v = f.v * q[0];
    for (int i = 0; i < last; ++i) r.d[i] = f.d[i] * q[0];
    r.d[last] = f.v * q[1];
    if constexpr (Order == VolumeSlope) r.vv = f.v * q[2];
    if constexpr (Order >= SecondOrder) {
        for (int i = 0; i < last; ++i) {
            for (int j = 0; j < last; ++j) r.h[i][j] = f.h[i][j] * q[0];
            r.h[i][last] = r.h[last][i] = f.d[i] * q[1];
        }
        r.h[last][last] = f.v * q[2];
    }
    if constexpr (Order >= ThirdOrder) {
        int p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                for (int k = j; k < n; ++k, ++p)
                    r.t[p] = i == last ? f.v * q[3]
                           : j == last ? f.d[i] * q[2]
                           : k == last ? f.h[i][j] * q[1]
                                       : f.t[p] * q[0];
    }
    return r;
}

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

// How an evaluation of the model ended.
enum class Outcome {
    Evaluated,  // the energy holds the values of the state
    Zero,       // outside the model's range, or no component with a dipole moment
    Failed,     // a non-finite argument or intermediate
};

// The coefficients of the mixing sums Q2 = sum n_i n_j C_ij and
// Q3 = sum n_i n_j n_k D_ijk; they vanish unless every index is polar.
double TwoBodyCoefficient(const Geometry& geo, const DipoleAtT& p, int i, int j) {
    const double* moment = p.moment;
    return moment[j] * (moment[j] * (moment[i] * (moment[i] * geo.twoBody[p.component[i]][p.component[j]])));
}
double ThreeBodyCoefficient(const Geometry& geo, const DipoleAtT& p, int i, int j, int k) {
    const double* moment = p.moment;
    return geo.threeBody[p.component[i]][p.component[j]][p.component[k]] * moment[i] * moment[i] * moment[j] *
           moment[j] * moment[k] * moment[k];
}

// n a, the reduced dipole energy of the mixture, as a function of the mole numbers
// of the present components and the total volume (the last variable), at one mole,
// for finite arguments. Zero outside the model's range (T <= 273.15 K, V <= 0) and
// without a component that has a dipole moment; Failed when A2 or A3 is not finite.
template <Depth Order, int N>
Outcome ReducedEnergy(const DipoleAtT& p, double V, Jet<Order, N>& energy) {
    if (!(p.T > LowestTemperature && V > 0)) return Outcome::Zero;
    if (p.np == 0) return Outcome::Zero;
    const Geometry& geo = ModelGeometry();
    const auto& b = geo.pair;
    const auto pairOf = [&](int i, int j) { return b[p.component[i]][p.component[j]]; };

    // Total covolume n B and its mole-number derivatives.
    const double B = p.B;
    const double* rowSum = p.rowSum;
    const Jet<Order, N> covolume = MoleNumberFunction<Order, N>(
        B, [&](int i) { return rowSum[i] - B; },
        [&](int i, int j) { return ((2 * pairOf(i, j) - rowSum[i]) - rowSum[j]) + 2 * B; },
        [&](int i, int j, int k) {
            return (-2 * (pairOf(j, k) + (pairOf(i, k) + pairOf(i, j))) + 2 * (rowSum[k] + rowSum[j] + rowSum[i])) -
                   6 * B;
        });

    // The mixing sums with their mole-number derivatives.
    const Jet<Order, N> twoBody = MoleNumberFunction<Order, N>(
        p.Q2, [&](int i) { return p.Q2i[i]; }, [&](int i, int j) { return 2 * TwoBodyCoefficient(geo, p, i, j); },
        [](int, int, int) { return 0.0; });
    const Jet<Order, N> threeBody = MoleNumberFunction<Order, N>(
        p.Q3, [&](int i) { return p.Q3i[i]; }, [&](int i, int j) { return 6 * p.G[i][j]; },
        [&](int i, int j, int k) { return 6 * ThreeBodyCoefficient(geo, p, i, j, k); });

    // Density functions J(y) and L(y) = J(y) K(y) of y = n B / (4 V_t), and the
    // terms n A2 = -(4/3) Q2 J / (4 V_t) and n A3 = (10/9) Q3 L / (16 V_t^2).
    const Jet<Order, N> y = OverVolumePower(covolume, 0.25, V, 1);
    const double r = y.v;
    // J, K and L with their first three derivatives in y.
    const std::array<double, 4> J{((1 + a1 * r) + (a2 * r) * r) + ((a3 * r) * r) * r,
                                  a1 + (2 * a2) * r + (3 * a3) * r * r, 2 * a2 + 6 * a3 * r, 6 * a3};
    const std::array<double, 4> K{((1 + c1 * r) + (c2 * r) * r) + ((c3 * r) * r) * r,
                                  c1 + (2 * c2) * r + (3 * c3) * r * r, 2 * c2 + 6 * c3 * r, 6 * c3};
    const std::array<double, 4> L{J[0] * K[0], J[1] * K[0] + J[0] * K[1], J[2] * K[0] + 2 * J[1] * K[1] + J[0] * K[2],
                                  J[3] * K[0] + 3 * J[2] * K[1] + 3 * J[1] * K[2] + J[0] * K[3]};
    const Jet<Order, N> A2 = Product(OverVolumePower(twoBody, -1.0 / 3, V, 1), Chain(y, J));
    const Jet<Order, N> A3 = Product(OverVolumePower(threeBody, 10.0 / 144, V, 2), Chain(y, L));

    // Pade form n a = (n A2)^2 / (n A2 - n A3) = n A2 + n A3 + (n A3)^2 / (n A2 - n A3).
    if (!std::isfinite(A2.v) || !std::isfinite(A3.v)) return Outcome::Failed;
    // n A2 < 0 < n A3 wherever a polar component is present. With little of it
    // n A2 goes as its amount squared and n A3 as the cube: the quotient form
    // would divide by a vanishing n A2 - n A3, whose powers overflow (0 times
    // infinity follows), and its derivatives would cancel in large terms. The
    // sum keeps every term of the order of the value and tends, term by term,
    // to the fluid without that component; where n A3 outweighs n A2 (dense
    // fluids) the sum would cancel instead, so the quotient serves there.
    const double ratio = A2.v != 0 ? A3.v / A2.v : 0;  // both vanish together
    const auto reciprocal = [](const Jet<Order, N>& f) {
        const double g = 1.0 / f.v;
        return Chain(f, {g, -g * g, 2 * g * g * g, -6 * g * g * g * g});
    };
    const Jet<Order, N> difference = Combination(1.0, A2, -1.0, A3);
    if (std::abs(ratio) >= 1) {
        energy = Product(Chain(A2, {A2.v * A2.v, 2 * A2.v, 2.0, 0.0}), reciprocal(difference));
    } else {
        energy = Combination(1.0, A2, 1.0, A3);
        // Beside n A2 the last term is of relative order ratio^2 in the value and
        // ratio in every derivative: below 1e-20 it is lost to rounding, and its
        // powers of 1 / (n A2 - n A3) could overflow.
        if (std::abs(ratio) >= 1e-20)
            energy = Combination(1.0, energy, 1.0, Product(Product(A3, A3), reciprocal(difference)));
    }
    if (A2.v != 0) energy.v = A2.v / (1.0 - A3.v / A2.v);
    return Outcome::Evaluated;
}

template <Depth Order, int N>
bool Finite(const Jet<Order, N>& f) {
    bool finite = std::isfinite(f.v);
    for (int i = 0; i < f.n; ++i) finite &= std::isfinite(f.d[i]);
    if constexpr (Order == VolumeSlope) finite &= std::isfinite(f.vv);
    if constexpr (Order >= SecondOrder)
        for (int i = 0; i < f.n; ++i)
            for (int j = 0; j < f.n; ++j) finite &= std::isfinite(f.h[i][j]);
    if constexpr (Order >= ThirdOrder)
        for (int q = 0; q < Triples(f.n); ++q) finite &= std::isfinite(f.t[q]);
    return finite;
}

// Calls use(energy) with the jet of R T n a for the present components of d
// when the evaluation gives one. Where the contribution is zero or the
// evaluation fails (a non-finite argument, or an intermediate that is not
// finite, possible only far below the minimum volume or at extreme amounts),
// use is not called: the caller then gives its zero or failure value, never a NaN.
template <Depth Order, int N, class Use>
Outcome WithEnergyOf(const DipoleAtT& d, double V, Use& use) {
    Jet<Order, N> energy;
    const Outcome outcome = ReducedEnergy(d, V, energy);
    if (outcome != Outcome::Evaluated) return outcome;
    energy = Combination(R * d.T, energy, 0.0, energy);  // R T times n a
    if (!Finite(energy)) return Outcome::Failed;
    use(energy);
    return Outcome::Evaluated;
}

// The jet's variables: the mole numbers of the present components and the
// volume, or the volume alone where only the energy and its volume derivatives
// are read (every entry of a jet in the volume is computed from those of its
// operands in the volume, whatever other variables it has, so they are the same).
enum class Variables { MoleNumbersAndVolume, Volume };

template <Depth Order, class Use>
Outcome WithEnergy(const DipoleAtT& d, double V, Variables variables, Use use) {
    if (!d.finite || !std::isfinite(V)) return Outcome::Failed;
    if (d.m > 0 && variables == Variables::Volume) return WithEnergyOf<Order, 1>(d, V, use);
    switch (d.m) {
        case 1: return WithEnergyOf<Order, 2>(d, V, use);
        case 2: return WithEnergyOf<Order, 3>(d, V, use);
        case 3: return WithEnergyOf<Order, 4>(d, V, use);
        case 4: return WithEnergyOf<Order, 5>(d, V, use);
        case 5: return WithEnergyOf<Order, 6>(d, V, use);
        default: return Outcome::Zero;  // no component present
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Public forms
// ---------------------------------------------------------------------------

DipoleAtT::DipoleAtT(const Composition& composition, double temperature, bool roundedUnit) : T(temperature) {
    for (int i = 0; i < 5; ++i)
        if (composition[i] > 0) {
            component[m] = i;
            x[m] = composition[i];
            ++m;
        }
    finite = FiniteArguments(composition, T, 0);
    if (!(finite && T > LowestTemperature)) return;
    const Geometry& geo = ModelGeometry();
    const double unit = roundedUnit ? RoundedUnitFactor : UnitFactor();

    // Reduced dipole moments; 0 for the components without a dipole moment.
    for (int i = 0; i < m; ++i) {
        const int c = component[i];
        const double mu = DipoleMoments[c];
        if (mu == 0) continue;
        moment[i] = std::sqrt((mu * ((unit * mu) * unit)) / (geo.diameterCubedBoltzmann[c] * T));
        polar[np++] = i;
    }
    if (np == 0) return;

    // Total covolume n B and its parts.
    const auto pairOf = [&](int i, int j) { return geo.pair[component[i]][component[j]]; };
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) B = pairOf(i, j) * (x[j] * x[i]) + B;
    for (int i = 0; i < m; ++i) {
        rowSum[i] = 0;
        for (int j = 0; j < m; ++j) rowSum[i] += pairOf(i, j) * (2 * x[j]);
    }

    // The mixing sums and their first mole-number derivatives.
    for (int e = 0; e < np; ++e) {
        const int i = polar[e];
        for (int f = 0; f < np; ++f) {
            const int j = polar[f];
            for (int g = 0; g < np; ++g) G[i][j] += ThreeBodyCoefficient(geo, *this, i, j, polar[g]) * x[polar[g]];
            Q2i[i] += TwoBodyCoefficient(geo, *this, i, j) * (2 * x[j]);
            Q3i[i] += G[i][j] * (3 * x[j]);
        }
        Q2 += Q2i[i] * x[i] / 2;
        Q3 += Q3i[i] * x[i] / 3;
    }
}

namespace {

// The slots of the set from the jet of R T n a over the m present components
// and the volume (the last variable), as far as the jet carries them.
template <Depth Order, int N>
void FillSet(const Jet<Order, N>& energy, int m, DerivativeSet& out) {
    const int last = m;
    out.A = energy.v;
    out.V = energy.d[last];
    if constexpr (Order >= SecondOrder) out.VV = energy.h[last][last];
    for (int i = 0; i < m; ++i) {
        out.n[i] = energy.d[i];
        if constexpr (Order >= SecondOrder) {
            out.nV[i] = energy.h[i][last];
            for (int j = 0; j < m; ++j) out.nn[i][j] = energy.h[i][j];
        }
    }
    if constexpr (Order >= ThirdOrder) {
        int q = 0;
        for (int i = 0; i <= m; ++i)
            for (int j = i; j <= m; ++j)
                for (int k = j; k <= m; ++k, ++q) {
                    const double e = energy.t[q];
                    if (i == last) out.VVV = e;
                    else if (j == last) out.nVV[i] = e;
                    else if (k == last) out.nnV[i][j] = out.nnV[j][i] = e;
                    else
                        out.nnn[i][j][k] = out.nnn[i][k][j] = out.nnn[j][i][k] = out.nnn[j][k][i] =
                            out.nnn[k][i][j] = out.nnn[k][j][i] = e;
                }
    }
}

}  // namespace

bool DipoleDerivatives(const DipoleAtT& d, double V, DerivativeSet& out, DerivativeOrder order) {
    out = {};
    // Where there is nothing to write, the set stays cleared.
    const auto fill = [&out, m = d.m](const auto& energy) { FillSet(energy, m, out); };
    const Outcome outcome = order == DerivativeOrder::Third ? WithEnergy<ThirdOrder>(d, V, Variables::MoleNumbersAndVolume, fill)
                            : order == DerivativeOrder::First
                                ? WithEnergy<FirstOrder>(d, V, Variables::MoleNumbersAndVolume, fill)
                                : WithEnergy<SecondOrder>(d, V, Variables::MoleNumbersAndVolume, fill);
    return outcome != Outcome::Failed;
}

bool DipoleDerivatives(const Composition& x, double T, double V, DerivativeSet& out) {
    return DipoleDerivatives(DipoleAtT(x, T, false), V, out);
}

std::optional<Vector5> DipoleArrayForm(std::int64_t mode, const DipoleAtT& d, double V, bool byComponent) {
    if (mode < 0 || mode > 2) return std::nullopt;
    Vector5 result{};
    const Variables variables = mode == 2 ? Variables::MoleNumbersAndVolume : Variables::Volume;
    const Outcome outcome = WithEnergy<FirstOrder>(d, V, variables, [&](const auto& energy) {
        if (mode == 0) result[0] = energy.v;
        if (mode == 1) result[0] = energy.d[energy.n - 1];
        if (mode == 2)
            for (int i = 0; i < d.m; ++i) result[byComponent ? d.component[i] : i] = energy.d[i];
    });
    if (outcome == Outcome::Failed) return std::nullopt;
    return result;
}

std::optional<Vector5> DipoleArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                       bool byComponent) {
    if (mode < 0 || mode > 2) return std::nullopt;
    return DipoleArrayForm(mode, DipoleAtT(x, T, !byComponent), V, byComponent);
}

std::optional<VolumeDerivatives> DipoleVolumeDerivatives(const DipoleAtT& d, double V) {
    VolumeDerivatives result;
    const Outcome outcome = WithEnergy<VolumeSlope>(d, V, Variables::Volume, [&](const auto& energy) {
        result.V = energy.d[energy.n - 1];
        result.VV = energy.vv;
    });
    if (outcome == Outcome::Failed) return std::nullopt;
    return result;
}

}  // namespace EOS
