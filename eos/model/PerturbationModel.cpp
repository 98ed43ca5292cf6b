#include "eos/model/PerturbationModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace EOS::PerturbationModel {

namespace {

// ---------------------------------------------------------------------------
// Combinations with repetition. The tuple terms of the mixture sums are
// symmetric in their members, so every sum over ordered tuples is carried out
// over sorted tuples (multisets). Multisets of one size are numbered in
// colexicographic order of their sorted members; then the multisets over the
// first n elements are exactly the first ranks, whatever the universe.
// ---------------------------------------------------------------------------

constexpr int Binomial(int n, int k) {
    if (k == 0) return 1;
    if (k < 0 || n < k) return 0;
    long long r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return static_cast<int>(r);
}

// Number of multisets of the given size over n elements.
constexpr int MultisetCount(int n, int size) { return Binomial(n + size - 1, size); }

constexpr int Rank(const std::uint8_t* sorted, int size) {
    int r = 0;
    for (int m = 0; m < size; ++m) r += Binomial(sorted[m] + m, m + 1);
    return r;
}

using Tuple = std::array<std::uint8_t, 5>;

struct Combinatorics {
    // count[n][size]: multisets of the given size over n elements.
    std::array<std::array<int, 6>, 6> count{};
    // element[size][rank]: the sorted members of a multiset over {0..4}.
    std::array<std::array<Tuple, 126>, 6> element{};
    // extend[size][rank][c]: rank of that multiset with c added.
    std::array<std::array<std::array<std::uint8_t, 5>, 70>, 5> extend{};
    // componentRank[present][size][rank]: rank of the component multiset that
    // a multiset of present positions stands for, present being a mask.
    std::array<std::array<std::array<std::uint8_t, 126>, 6>, 32> componentRank{};
    // distinct[rank]: mask of the distinct members of a multiset of five.
    std::array<std::uint8_t, 126> distinct{};
    std::array<std::array<std::uint8_t, 5>, 5> pairIndex{};
    std::array<std::array<std::array<std::uint8_t, 5>, 5>, 5> tripleIndex{};
};

constexpr Combinatorics BuildCombinatorics() {
    Combinatorics t{};
    for (int n = 0; n <= 5; ++n)
        for (int size = 0; size <= 5; ++size) t.count[n][size] = MultisetCount(n, size);
    for (int size = 0; size <= 5; ++size) {
        Tuple e{};
        while (true) {
            t.element[size][Rank(e.data(), size)] = e;
            int m = size - 1;
            while (m >= 0 && e[m] == 4) --m;
            if (m < 0) break;
            ++e[m];
            for (int k = m + 1; k < size; ++k) e[k] = e[m];
        }
    }
    for (int size = 0; size < 5; ++size)
        for (int r = 0; r < MultisetCount(5, size); ++r)
            for (int c = 0; c < 5; ++c) {
                Tuple e{};
                int k = 0, m = 0;
                const Tuple& from = t.element[size][r];
                while (m < size && from[m] <= c) e[k++] = from[m++];
                e[k++] = static_cast<std::uint8_t>(c);
                while (m < size) e[k++] = from[m++];
                t.extend[size][r][c] = static_cast<std::uint8_t>(Rank(e.data(), size + 1));
            }
    for (unsigned mask = 0; mask < 32; ++mask) {
        std::uint8_t component[5]{};
        int n = 0;
        for (int c = 0; c < 5; ++c)
            if (mask & (1u << c)) component[n++] = static_cast<std::uint8_t>(c);
        for (int size = 0; size <= 5; ++size)
            for (int r = 0; r < MultisetCount(n, size); ++r) {
                Tuple e{};
                for (int m = 0; m < size; ++m) e[m] = component[t.element[size][r][m]];
                t.componentRank[mask][size][r] = static_cast<std::uint8_t>(Rank(e.data(), size));
            }
    }
    for (int r = 0; r < 126; ++r)
        for (int m = 0; m < 5; ++m) t.distinct[r] |= static_cast<std::uint8_t>(1u << t.element[5][r][m]);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            Tuple e{static_cast<std::uint8_t>(std::min(i, j)), static_cast<std::uint8_t>(std::max(i, j))};
            t.pairIndex[i][j] = static_cast<std::uint8_t>(Rank(e.data(), 2));
            for (int k = 0; k < 5; ++k) {
                Tuple f{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j), static_cast<std::uint8_t>(k)};
                std::sort(f.begin(), f.begin() + 3);
                t.tripleIndex[i][j][k] = static_cast<std::uint8_t>(Rank(f.data(), 3));
            }
        }
    return t;
}

constexpr Combinatorics Tables = BuildCombinatorics();

// A combination of components by its size and rank, named in non-decreasing order.
struct Combination {
    int size, rank;
};
consteval Combination Of(std::initializer_list<int> sorted) {
    Tuple e{};
    int m = 0;
    for (int c : sorted) e[m++] = static_cast<std::uint8_t>(c);
    return {m, Rank(e.data(), m)};
}

// ---------------------------------------------------------------------------
// Temperature functions of the interaction factors
// ---------------------------------------------------------------------------

// H2O-CO2 triples, and CO2 with NaCl; the two branches do not join at 773 K.
double TripleFactorCO2(double T) { return T < 773 ? 1.41683554 - 0.000702857143 * T : 1.03463 - 0.0002 * T; }

double QuintupleFactorCO2(double T) { return (1.28262 - 0.000732919762 * T) + (3.51190476e-07 * T) * T; }

double QuintupleFactorCH4(double T) {
    return ((-1.24172253 + 0.00255545498 * T) - (8.0087098e-07 * T) * T) + 477.226866 / T;
}

double PairFactorH2OCH4(double T) {
    if (T < 621.79) return ((-9.66938 + 0.017232 * T) - (8.0121744e-06 * T) * T) + 1856.526 / T;
    if (T > 712.0) return 1.0;
    return ((1.8132932 - 0.0004084253 * T) + (1.11761627e-07 * T) * T) - 416.07276 / T;
}

}  // namespace

// ---------------------------------------------------------------------------
// Component parameters
// ---------------------------------------------------------------------------

ComponentParameters Parameters(Component c, double T) {
    const double theta = T / 100;
    switch (c) {
        case H2O: {
            const double Tr = T / 647.067, Tr2 = Tr * Tr, Tr4 = ((Tr * Tr) * Tr) * Tr;
            return {1000000.0 * (((1.718248 + 1.828379 / Tr) + 1.546648 / Tr2) + 0.107189 / Tr4), ContributionCovolumes[H2O],
                    ((2.953548 - 8.874823 / Tr) + 3.179334 / Tr2) - 0.168698 / Tr4,
                    ((2.139339 + 9.442203 / Tr) - 3.144017 / Tr2) + 0.149539 / Tr4, -9.0};
        }
        case CO2: {
            const double Tr = T / 304.2, Tr2 = Tr * Tr, Tr4 = ((Tr * Tr) * Tr) * Tr;
            const double a = 1000000.0 * (((3.86491553 - 2.36222839 / Tr) + 3.51977858 / Tr2) - 1.01456034 / Tr4);
            return {a, ContributionCovolumes[CO2], (-4185084.6 + 518786.559 / Tr) / a, (14954846.2 + 1402327.39 / Tr) / a,
                    -30473228.4 / a};
        }
        case CH4: {
            const double Tr = T / 190.555, Tr2 = Tr * Tr, Tr4 = ((Tr * Tr) * Tr) * Tr;
            const double a = 1000000.0 * (((2.33095273 - 1.54707798 / Tr) + 3.47647637 / Tr2) - 2.26654635 / Tr4);
            return {a, ContributionCovolumes[CH4], (-2799223.67 - 1555225.57 / Tr) / a, (10407940.3 + 10029429.1 / Tr) / a,
                    -43158952.2 / a};
        }
        case NaCl: {
            // The power needs a positive base: the constant takes over at and below 540.3 K.
            double a = 4424790.0;
            if (theta > 5.403) {
                const double u = theta - 8.959;
                a = 13332237.0 * ((1.081 + 0.4233 * std::exp((-0.4817 * u) * u)) -
                                  0.7501 * std::exp(-0.6154 * std::pow(theta - 5.403, 3.206)));
            }
            return {a, ContributionCovolumes[NaCl], -2.7501, 8.0969, -9.0};
        }
        case KCl: {
            double a = 13005000.0;
            if (theta > 5.0895295) {
                const double u = theta - 7.1188;
                const double polynomial = (20.7185 - 7.50117 * theta) + (0.551338 * theta) * theta;
                a = 13332237.0 * (polynomial + 6.5886 * std::exp((-0.11208 * u) * u));
            }
            return {a, ContributionCovolumes[KCl], -2.7501, 8.0969, -9.0};
        }
    }
    return {0, 0, 0, 0, 0};
}

double TauNaCl(double T) {
    // The main formula needs t >= 0; the linear form covers everything below 573.2 K.
    if (T < 573.2) return -0.2094 * T + 126.5468;
    const double t = (T / 100 - 5.7315) / 10;
    return (0.10119 + 6.4313 * std::exp(-6.1456 * std::pow(t, 0.79026))) *
           ((((1 + 6.1005 * t) - (27.15 * t) * t) + ((141.3 * t) * t) * t) - (((136.43 * t) * t) * t) * t);
}

double TempFactorKCl(double T) {
    const double t = (T / 100 - 5.7315) / 10;
    return 1 + 2 * std::exp(-5.083 * t);
}

double SignedRoot(double p, double e) { return p < 0 ? -std::pow(-p, e) : std::pow(p, e); }

// ---------------------------------------------------------------------------
// Interaction factors
// ---------------------------------------------------------------------------

InteractionFactors::InteractionFactors(unsigned present, double T) {
    // Combinations of present components rank below the combinations that
    // hold a component above the highest present one: only those ranks are read.
    const int universe = std::bit_width(present);
    for (int size = 2; size <= 4; ++size)
        std::fill_n(factor_[size - 2].begin(), Tables.count[universe][size], 1.0);
    quintuple_.fill(1.0);
    const auto set = [this](Combination c, double value) { factor_[c.size - 2][c.rank] = value; };
    const auto get = [this](Combination c) { return factor_[c.size - 2][c.rank]; };
    const auto has = [present](unsigned components) { return (present & components) == components; };
    const double X = T / 100;
    const unsigned w = Has(H2O), c = Has(CO2), m = Has(CH4), n = Has(NaCl), k = Has(KCl);

    if (has(w | c)) {
        set(Of({H2O, CO2}), (0.88868 - 0.00017347 * T) + (4.038e-07 * T) * T);
        set(Of({H2O, H2O, CO2}), TripleFactorCO2(T));
        set(Of({H2O, CO2, CO2}), TripleFactorCO2(T));
    }
    if (has(w | m)) set(Of({H2O, CH4}), PairFactorH2OCH4(T));
    if (has(w | n)) {
        const double tau = TauNaCl(T);
        const double d = X - 5.491;
        set(Of({H2O, NaCl}),
            (((((-3.0873 + 1.2688 * X) - (0.1185 * X) * X) + ((0.0036853 * X) * X) * X) +
              0.4213 * std::exp(-1.3614 * (d * d))) *
             tau));
        const double s2 = (X - 0.57315) * (X - 0.57315), s4 = s2 * s2;
        const double e2 = std::exp(-1.162e-06 * (s4 * s4));
        set(Of({H2O, H2O, NaCl}), ((0.7865 + 0.1487 * X) + 0.2537 * e2) * tau);
        const double d3 = X - 5.667;
        set(Of({H2O, NaCl, NaCl}), ((1.4194 + 0.06552 * X) + 0.2058 * std::exp(-1.604 * (d3 * d3))) * tau);
        set(Of({H2O, H2O, H2O, NaCl}), 1.293 * tau);
        set(Of({H2O, H2O, NaCl, NaCl}), 1.389 * tau);
        const double d4 = X - 5.7315;
        set(Of({H2O, NaCl, NaCl, NaCl}), (1.306 + 0.091 * std::exp(-1.72 * (d4 * d4))) * tau);
        quintuple_[w | n] = tau;
    }
    if (has(w | k)) {
        const double f = TempFactorKCl(T);
        set(Of({H2O, KCl}), ((1.7748 - 0.05493 * X) + 0.03794 * std::exp(0.4159 * (X - 5.107))) * f);
        set(Of({H2O, H2O, KCl}), (1.6227 + 0.04733 * X) * f);
        // From 1000 K on, the straight line that continues the exponential branch.
        set(Of({H2O, KCl, KCl}),
            (T < 1000 ? 2.12 + 2.403e-05 * std::exp(2.371 * (X - 6.177)) : 2.3277 + 0.0049 * (T - 1000)) * f);
        set(Of({H2O, H2O, H2O, KCl}), 1.34 * f);
        set(Of({H2O, H2O, KCl, KCl}), 1.49 * f);
        set(Of({H2O, KCl, KCl, KCl}), 1.43 * f);
        quintuple_[w | k] = f;
    }
    if (has(c | n)) {
        set(Of({CO2, NaCl}), (-1.73355444 + 0.00560408826 * T) - (2.70381422e-06 * T) * T);
        set(Of({CO2, CO2, NaCl}), TripleFactorCO2(T));
        set(Of({CO2, NaCl, NaCl}), TripleFactorCO2(T));
    }
    if (has(m | n)) {
        set(Of({CH4, NaCl}), ((-9.91854 + 0.0154923 * T) - (6.1422041e-06 * T) * T) + 2219.4295 / T);
        set(Of({CH4, CH4, NaCl}), 0.9);
        set(Of({CH4, NaCl, NaCl}), 0.9);
    }
    if (has(n | k)) {
        set(Of({NaCl, KCl}), 1.0308);
        set(Of({NaCl, NaCl, KCl}), 0.9886);
    }
    if (has(w | c | n)) set(Of({H2O, CO2, NaCl}), (-0.207 + 0.00227 * T) - (1.051e-06 * T) * T);
    if (has(w | m | n)) set(Of({H2O, CH4, NaCl}), (2.1535 - 0.0027075 * T) + (1.25e-06 * T) * T);
    if (has(w | c) || has(c | n)) {
        const double f = QuintupleFactorCO2(T);
        quintuple_[w | c] = quintuple_[c | n] = quintuple_[w | c | n] = f;
    }
    if (has(w | m) || has(m | n)) {
        const double f = QuintupleFactorCH4(T);
        quintuple_[w | m] = quintuple_[m | n] = quintuple_[w | m | n] = f;
    }

    // H2O-NaCl-KCl: the ternary triple and quadruples take geometric means of
    // the binary factors. The roots keep the sign: the NaCl factors change sign
    // with TauNaCl at high temperature.
    if (has(w | n | k)) {
        const double triple = get(Of({H2O, H2O, NaCl})) * get(Of({H2O, NaCl, NaCl})) *
                              get(Of({H2O, H2O, KCl})) * get(Of({H2O, KCl, KCl})) *
                              get(Of({NaCl, NaCl, KCl})) * get(Of({NaCl, KCl, KCl}));
        set(Of({H2O, NaCl, KCl}), SignedRoot(triple, 0.16666666666666666));
        const double quadruple = get(Of({H2O, H2O, H2O, NaCl})) * get(Of({H2O, H2O, NaCl, NaCl})) *
                                 get(Of({H2O, NaCl, NaCl, NaCl})) * get(Of({H2O, H2O, H2O, KCl})) *
                                 get(Of({H2O, H2O, KCl, KCl})) * get(Of({H2O, KCl, KCl, KCl})) *
                                 get(Of({NaCl, NaCl, NaCl, KCl})) * get(Of({NaCl, NaCl, KCl, KCl})) *
                                 get(Of({NaCl, KCl, KCl, KCl}));
        const double f = SignedRoot(quadruple, 0.1111111111111111);
        set(Of({H2O, H2O, NaCl, KCl}), f);
        set(Of({H2O, NaCl, NaCl, KCl}), f);
        set(Of({H2O, NaCl, KCl, KCl}), f);
    }
}

double InteractionFactors::ByRank(int size, int rank) const {
    return size == 5 ? quintuple_[Tables.distinct[rank]] : factor_[size - 2][rank];
}

double InteractionFactors::operator()(std::initializer_list<int> components) const {
    Tuple e{};
    int size = 0;
    for (int c : components) e[size++] = static_cast<std::uint8_t>(c);
    std::sort(e.begin(), e.begin() + size);
    return ByRank(size, Rank(e.data(), size));
}

// ---------------------------------------------------------------------------
// Mixture sums
// ---------------------------------------------------------------------------

int PairIndex(int i, int j) { return Tables.pairIndex[i][j]; }
int TripleIndex(int i, int j, int k) { return Tables.tripleIndex[i][j][k]; }

namespace {

// Covolume weight of each combination of components: B^(size-2), B the cube
// of the mean cube root of the members' covolumes (1 for pairs). The
// covolumes do not depend on temperature, so neither do the weights.
const std::array<std::array<double, 126>, 6>& CovolumeWeights() {
    static const auto weights = [] {
        std::array<double, 5> cubeRoot{};
        for (int c = 0; c < 5; ++c)
            cubeRoot[c] = std::pow(Parameters(static_cast<Component>(c), 300).b, 0.3333333333333333);
        std::array<std::array<double, 126>, 6> w{};
        for (int size = 2; size <= 5; ++size)
            for (int r = 0; r < MultisetCount(5, size); ++r) {
                double sum = 0;
                for (int m = 0; m < size; ++m) sum += cubeRoot[Tables.element[size][r][m]];
                const double mean = sum / size, B = (mean * mean) * mean;
                w[size][r] = 1;
                for (int m = 2; m < size; ++m) w[size][r] *= B;
            }
        return w;
    }();
    return weights;
}

// The four orders are contracted together. Level d holds, for each multiset
// mu of d positions and each order (tuple size order + 2), the sum over
// ordered completions of mu to a tuple of that size of the weights y of the
// completing positions times the tuple term. An order is live from the level
// of its own size downwards: there its cells hold the tuple terms themselves.
using Weights = std::array<SeriesCoefficients, 5>;  // y per position and order
using Level = std::array<SeriesCoefficients, 126>;

// One cell of level Depth from level Depth + 1, for the orders Live..3 (those
// of tuple size above Depth). The ranks are compile-time constants, so every
// step unrolls into straight multiply-adds at fixed offsets, the orders side
// by side.
template <int N, int Depth, int Rank>
inline void Complete(const Weights& y, const Level& above, SeriesCoefficients& here) {
    constexpr int Live = Depth < 2 ? 0 : Depth - 1;
    constexpr auto& next = Tables.extend[Depth][Rank];
    SeriesCoefficients sum;
    for (int o = Live; o < 4; ++o) sum[o] = y[0][o] * above[next[0]][o];
    const auto add = [&](int c) {
        for (int o = Live; o < 4; ++o) sum[o] += y[c][o] * above[next[c]][o];
    };
    [&]<int... C>(std::integer_sequence<int, C...>) { (add(C + 1), ...); }(std::make_integer_sequence<int, N - 1>{});
    for (int o = Live; o < 4; ++o) here[o] = sum[o];
}

template <int N, int Depth>
inline void ContractStep(const Weights& y, const Level& above, Level& here) {
    [&]<int... R>(std::integer_sequence<int, R...>) {
        (Complete<N, Depth, R>(y, above, here[R]), ...);
    }(std::make_integer_sequence<int, Tables.count[N][Depth]>{});
}

// Fills the tuple terms of one size into its order of level[size]: factor
// times covolume weight (the members' roots travel in the weights y).
void TupleTerms(int size, int N, unsigned present, const InteractionFactors& factors, Level& level) {
    const auto& componentRank = Tables.componentRank[present][size];
    const auto& covolume = CovolumeWeights()[size];
    const int order = size - 2, count = Tables.count[N][size];
    if (N == 5) {  // every component present: positions are components
        for (int r = 0; r < count; ++r) level[r][order] = factors.ByRank(size, r) * covolume[r];
    } else {
        for (int r = 0; r < count; ++r) {
            const int cr = componentRank[r];
            level[r][order] = factors.ByRank(size, cr) * covolume[cr];
        }
    }
}

template <int N>
void Contract(unsigned present, const InteractionFactors& factors, const Weights& y, std::array<Level, 6>& level) {
    TupleTerms(5, N, present, factors, level[5]);
    TupleTerms(4, N, present, factors, level[4]);
    ContractStep<N, 4>(y, level[5], level[4]);
    TupleTerms(3, N, present, factors, level[3]);
    ContractStep<N, 3>(y, level[4], level[3]);
    TupleTerms(2, N, present, factors, level[2]);
    ContractStep<N, 2>(y, level[3], level[2]);
    ContractStep<N, 1>(y, level[2], level[1]);
    ContractStep<N, 0>(y, level[1], level[0]);
}

// The parts of the sums that depend on T and on which components are present,
// not on the amounts: the components' signed roots and the interaction factors.
struct TemperatureParts {
    unsigned present;
    double T;
    std::array<SeriesCoefficients, 5> root{};  // by component
    InteractionFactors factors;

    TemperatureParts(unsigned presentComponents, double temperature)
        : present(presentComponents), T(temperature), factors(presentComponents, temperature) {
        for (int c = 0; c < 5; ++c) {
            if (!(present & (1u << c))) continue;
            const ComponentParameters q = Parameters(static_cast<Component>(c), T);
            root[c][0] = std::sqrt(q.a);
            root[c][1] = SignedRoot(q.c1 * q.a, 0.3333333333333333);
            const double ac2 = q.c2 * q.a;  // its fourth root by two square roots
            root[c][2] = ac2 < 0 ? -std::sqrt(std::sqrt(-ac2)) : std::sqrt(std::sqrt(ac2));
            root[c][3] = SignedRoot(q.c3 * q.a, 0.2);
        }
    }
};

// A search asks for the sums of many compositions at one temperature (the
// phases of a two-phase solve): the parts of the last (present, T) are kept,
// one set per thread, and the sums are the same to the bit.
const TemperatureParts& PartsAt(unsigned present, double T) {
    thread_local std::optional<TemperatureParts> last;
    if (!last || last->present != present || !(last->T == T)) last.emplace(present, T);
    return *last;
}

}  // namespace

Sums MixtureSums(const Composition& x, double T, int derivatives) {
    Sums s;
    unsigned present = 0;
    for (int c = 0; c < 5; ++c)
        if (x[c] > 0) present |= 1u << c;
    if (present == 0) return s;
    const TemperatureParts& parts = PartsAt(present, T);
    const InteractionFactors& factors = parts.factors;
    // Per position: the amount and, for each order, the signed root whose
    // products over a tuple give the root of the tuple product: sqrt(a) for
    // pairs, then the roots of a c1, a c2 and a c3.
    std::array<double, 5> amount{};
    std::array<SeriesCoefficients, 5> root{};
    for (int c = 0; c < 5; ++c) {
        if (!(x[c] > 0)) continue;
        const int p = s.count++;
        s.component[p] = c;
        amount[p] = x[c];
        root[p] = parts.root[c];
    }
    const int N = s.count;

    // A tuple term is its factor times its covolume weight times the product of
    // its members' roots; the roots go with the amounts into the contraction
    // weights y. Level 0 is then the mixture sum, and level r times
    // size!/(size-r)! times the roots of the r positions the r-th mole-number
    // derivative.
    Weights y;
    for (int p = 0; p < N; ++p)
        for (int o = 0; o < 4; ++o) y[p][o] = amount[p] * root[p][o];
    std::array<Level, 6> level;
    switch (N) {
        case 1: Contract<1>(present, factors, y, level); break;
        case 2: Contract<2>(present, factors, y, level); break;
        case 3: Contract<3>(present, factors, y, level); break;
        case 4: Contract<4>(present, factors, y, level); break;
        default: Contract<5>(present, factors, y, level); break;
    }
    s.S = level[0][0];
    for (int order = 0; order < 4; ++order) {
        const int size = order + 2;
        for (int i = 0; i < N; ++i) s.n[i][order] = (size * root[i][order]) * level[1][i][order];
        if (derivatives < 2) continue;
        const double c2 = size * (size - 1), c3 = c2 * (size - 2);
        for (int r = 0; r < Tables.count[N][2]; ++r) {
            const Tuple& e = Tables.element[2][r];
            s.nn[r][order] = ((c2 * root[e[0]][order]) * root[e[1]][order]) * level[2][r][order];
        }
        if (derivatives < 3) continue;
        // Pairs have no third derivatives (and no live cells in level 3).
        for (int r = 0; r < Tables.count[N][3]; ++r) {
            const Tuple& e = Tables.element[3][r];
            s.nnn[r][order] = size < 3 ? 0.0
                                       : (((c3 * root[e[0]][order]) * root[e[1]][order]) * root[e[2]][order]) *
                                             level[3][r][order];
        }
    }
    return s;
}

// ---------------------------------------------------------------------------
// Density series
// ---------------------------------------------------------------------------

DensitySeries::DensitySeries(double V, int highestOrder) {
    const double inverse = 1 / V, u = 0.25 * inverse;
    double scale = -inverse / 10;  // -1/(10 V), then times -1/V per derivative
    for (int order = 0; order <= highestOrder; ++order) {
        double term = scale;
        for (int s = 0; s < 4; ++s) {
            // d^order/dV^order of V^-(s+1) brings (s+1)(s+2)...(s+order) and the sign.
            double weight = 1;
            for (int k = 1; k <= order; ++k) weight *= s + k;
            weight_[order][s] = weight * term;
            term *= u;
        }
        scale *= -inverse;
    }
}

}  // namespace EOS::PerturbationModel
