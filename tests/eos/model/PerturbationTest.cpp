// The perturbation contribution in its three forms: the derivative set, the
// array form over the present components and the array form by component.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "eos/EOS.h"
#include "eos/model/PerturbationModel.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using namespace EOS;

DerivativeSet Derivatives(const Composition& x, double T, double V) {
    PerturbationDerivatives(x, T, V);
    return APert;
}

std::string Describe(const Composition& x, double T, double V) {
    std::string s = "x=(";
    for (double xi : x) s += std::to_string(xi) + " ";
    return s + ") T=" + std::to_string(T) + " V=" + std::to_string(V);
}

struct State {
    Composition x;
    double T, V;
};

// Compositions with every combination that has interaction factors of its
// own: all five, H2O-NaCl-KCl (also where TauNaCl is negative), binaries,
// a fluid without water, and on both sides of the temperature splits.
const State States[] = {
    {{0.5, 0.2, 0.1, 0.15, 0.05}, 673.15, 40},
    {{0.2, 0.2, 0.2, 0.2, 0.2}, 300, 35},
    {{0.8, 0, 0, 0.1, 0.1}, 673, 30},
    {{0.8, 0, 0, 0.1, 0.1}, 1500, 30},
    {{1, 0, 0, 0, 0}, 673.15, 30},
    {{0.9, 0.1, 0, 0, 0}, 772.99, 50},
    {{0, 0.3, 0, 0.7, 0}, 773, 45},
    {{0.7, 0, 0.2, 0.1, 0}, 712.5, 35},
    {{0.6, 0.1, 0, 0.2, 0.1}, 573.15, 60},
    {{0.5, 0.2, 0.1, 0.15, 0.05}, 1000, 100},
    {{0, 0, 0, 0.4, 0.6}, 520, 70},
};

// Reference energies from a direct evaluation of the model: sums over every
// ordered tuple of components, each root taken of the whole tuple product.
TEST(Perturbation, EnergyMatchesDirectEvaluation) {
    const struct {
        State s;
        double A;
    } cases[] = {
        {{{1, 0, 0, 0, 0}, 673.15, 30}, -11563.071113980594},
        {{{0.8, 0, 0, 0.1, 0.1}, 673, 30}, -20810.615971440864},
        {{{0.8, 0, 0, 0.1, 0.1}, 1500, 30}, -52368.60380513072},
        {{{0.2, 0.2, 0.2, 0.2, 0.2}, 300, 35}, 96350.17670435023},
        {{{0.9, 0.1, 0, 0, 0}, 630, 50}, -7558.376856382951},
        {{{0, 0.3, 0, 0.7, 0}, 773, 45}, -19497.72626307557},
        {{{0.7, 0, 0.2, 0.1, 0}, 712.5, 35}, -12905.276975570587},
        {{{0.5, 0.2, 0.1, 0.15, 0.05}, 1000, 60}, -11317.497612962874},
        {{{0, 0, 0, 0.4, 0.6}, 520, 70}, -8919.189695898522},
    };
    for (const auto& c : cases) {
        PerturbationDerivatives(c.s.x, c.s.T, c.s.V);
        EXPECT_NEAR(APert.A, c.A, 1e-12 * std::fabs(c.A)) << Describe(c.s.x, c.s.T, c.s.V);
    }
}

// A single component: A = -(a/V)(1 + c1 y + c2 y^2 + c3 y^3)/10, y = b/(4V).
TEST(Perturbation, PureComponentClosedForm) {
    for (int c = 0; c < 5; ++c)
        for (double T : {400.0, 673.15, 1200.0}) {
            Composition x{};
            x[c] = 1;
            const double V = 40;
            const auto p = PerturbationModel::Parameters(static_cast<Component>(c), T);
            const double y = p.b / (4 * V);
            const double A = -(p.a / V) * (1 + p.c1 * y + p.c2 * y * y + p.c3 * y * y * y) / 10;
            PerturbationDerivatives(x, T, V);
            EXPECT_NEAR(APert.A, A, 1e-13 * std::fabs(A)) << Describe(x, T, V);
            EXPECT_NEAR(APert.n[0], APert.A - V * APert.V, 1e-12 * std::fabs(APert.n[0])) << Describe(x, T, V);
        }
}

TEST(Perturbation, EverySlotAgreesWithFiniteDifferences) {
    for (const auto& s : States) DerivativeSetCheck::ExpectConsistent(Derivatives, s.x, s.T, s.V);
}

// Euler's relations of an energy homogeneous of degree one in (n, V).
TEST(Perturbation, EulerRelations) {
    for (const auto& s : States) {
        PerturbationDerivatives(s.x, s.T, s.V);
        const DerivativeSet d = APert;
        const double V = s.V;
        int present[5], m = 0;
        for (int i = 0; i < 5; ++i)
            if (s.x[i] > 0) present[m++] = i;
        const auto weighted = [&](auto cell) {
            double sum = 0;
            for (int k = 0; k < m; ++k) sum += s.x[present[k]] * cell(k);
            return sum;
        };
        const auto near = [&](double lhs, double rhs, double scale, const char* what) {
            EXPECT_NEAR(lhs, rhs, 1e-12 * scale) << what << " " << Describe(s.x, s.T, V);
        };
        near(weighted([&](int k) { return d.n[k]; }) + V * d.V, d.A, std::fabs(d.A) + std::fabs(V * d.V), "n");
        near(weighted([&](int k) { return d.nV[k]; }) + V * d.VV, 0, std::fabs(V * d.VV), "nV");
        near(weighted([&](int k) { return d.nVV[k]; }) + V * d.VVV, -d.VV, std::fabs(V * d.VVV), "nVV");
        for (int i = 0; i < m; ++i) {
            near(weighted([&](int k) { return d.nn[i][k]; }) + V * d.nV[i], 0, std::fabs(V * d.nV[i]), "nn");
            near(weighted([&](int k) { return d.nnV[i][k]; }) + V * d.nVV[i], -d.nV[i], std::fabs(V * d.nVV[i]),
                 "nnV");
            for (int j = 0; j < m; ++j)
                near(weighted([&](int k) { return d.nnn[i][j][k]; }) + V * d.nnV[i][j], -d.nn[i][j],
                     std::fabs(V * d.nnV[i][j]), "nnn");
        }
    }
}

// Doubling every amount and the volume doubles A, keeps the first
// derivatives, halves the second and quarters the third, exactly.
TEST(Perturbation, DoublingAmountsAndVolumeScalesExactly) {
    for (const auto& s : States) {
        PerturbationDerivatives(s.x, s.T, s.V);
        const DerivativeSet one = APert;
        Composition x2 = s.x;
        for (double& xi : x2) xi *= 2;
        PerturbationDerivatives(x2, s.T, 2 * s.V);
        const DerivativeSet& two = APert;
        const std::string at = Describe(s.x, s.T, s.V);
        EXPECT_EQ(two.A, 2 * one.A) << at;
        EXPECT_EQ(two.V, one.V) << at;
        EXPECT_EQ(two.VV, one.VV / 2) << at;
        EXPECT_EQ(two.VVV, one.VVV / 4) << at;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(two.n[i], one.n[i]) << at;
            EXPECT_EQ(two.nV[i], one.nV[i] / 2) << at;
            EXPECT_EQ(two.nVV[i], one.nVV[i] / 4) << at;
            for (int j = 0; j < 5; ++j) {
                EXPECT_EQ(two.nn[i][j], one.nn[i][j] / 2) << at;
                EXPECT_EQ(two.nnV[i][j], one.nnV[i][j] / 4) << at;
                for (int k = 0; k < 5; ++k) EXPECT_EQ(two.nnn[i][j][k], one.nnn[i][j][k] / 4) << at;
            }
        }
    }
}

// The derivative set and both array forms are one model: the same energy,
// volume derivative and mole-number derivatives for every fluid, H2O-NaCl-KCl
// included (its corrected ternary factors hold in all three).
TEST(Perturbation, ThreeFormsAgree) {
    for (const auto& s : States) {
        PerturbationDerivatives(s.x, s.T, s.V);
        const std::string at = Describe(s.x, s.T, s.V);
        EXPECT_DOUBLE_EQ(PerturbationTerm(0, s.x, s.T, s.V)[0], APert.A) << at;
        EXPECT_DOUBLE_EQ(PerturbationTermByComponent(0, s.x, s.T, s.V)[0], APert.A) << at;
        EXPECT_DOUBLE_EQ(PerturbationTerm(1, s.x, s.T, s.V)[0], APert.V) << at;
        EXPECT_DOUBLE_EQ(PerturbationTermByComponent(1, s.x, s.T, s.V)[0], APert.V) << at;
        const Vector5 compacted = PerturbationTerm(2, s.x, s.T, s.V);
        const Vector5 byComponent = PerturbationTermByComponent(2, s.x, s.T, s.V);
        int p = 0;
        for (int c = 0; c < 5; ++c) {
            if (!(s.x[c] > 0)) continue;
            EXPECT_DOUBLE_EQ(compacted[p], APert.n[p]) << at << " position " << p;
            EXPECT_DOUBLE_EQ(byComponent[c], APert.n[p]) << at << " component " << c;
            ++p;
        }
    }
}

TEST(Perturbation, ArrayFormLayouts) {
    const Composition x{0.5, 0, 0.3, 0.2, 0};
    const double T = 673.15, V = 40;
    PerturbationDerivatives(x, T, V);
    const Vector5 compacted = PerturbationTerm(2, x, T, V);
    const Vector5 byComponent = PerturbationTermByComponent(2, x, T, V);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(compacted[p], APert.n[p]);
    EXPECT_EQ(compacted[3], 1.0);
    EXPECT_EQ(compacted[4], 1.0);
    EXPECT_EQ(byComponent[0], APert.n[0]);
    EXPECT_EQ(byComponent[2], APert.n[1]);
    EXPECT_EQ(byComponent[3], APert.n[2]);
    EXPECT_EQ(byComponent[1], 1.0);
    EXPECT_EQ(byComponent[4], 1.0);
    for (std::int64_t mode : {0, 1})
        for (const auto& r : {PerturbationTerm(mode, x, T, V), PerturbationTermByComponent(mode, x, T, V)})
            for (int i = 1; i < 5; ++i) EXPECT_EQ(r[i], 1.0) << "mode " << mode;
    // Unknown modes and an empty fluid.
    const Vector5 ones{1, 1, 1, 1, 1};
    for (std::int64_t mode : {-1, 3}) {
        EXPECT_EQ(PerturbationTerm(mode, x, T, V), ones);
        EXPECT_EQ(PerturbationTermByComponent(mode, x, T, V), ones);
    }
    const Composition none{0, -0.5, 0, 0, 0};
    EXPECT_EQ(PerturbationTerm(0, none, T, V), (Vector5{0, 1, 1, 1, 1}));
    EXPECT_EQ(PerturbationTermByComponent(1, none, T, V), (Vector5{0, 1, 1, 1, 1}));
    EXPECT_EQ(PerturbationTerm(2, none, T, V), ones);
    EXPECT_EQ(PerturbationTermByComponent(2, none, T, V), ones);
}

// A negative entry is an absent component; the others are used unnormalised.
TEST(Perturbation, NegativeEntriesAreAbsent) {
    PerturbationDerivatives({-0.5, 0, 1.5, 0, 0}, 673.15, 40);
    const DerivativeSet d = APert;
    PerturbationDerivatives({0, 0, 1.5, 0, 0}, 673.15, 40);
    EXPECT_EQ(d.A, APert.A);
    EXPECT_EQ(d.n[0], APert.n[0]);
    EXPECT_NE(d.n[0], 0);
    EXPECT_EQ(d.n[1], 0);
}

TEST(Perturbation, StatesOutsideTheModelGiveTheFailureValue) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const Composition x{0.8, 0, 0, 0.1, 0.1};
    const State outside[] = {
        {x, 273.15, 40},
        {x, 673.15, 0},
        {x, 673.15, -40},
        {x, nan, 40},
        {x, 673.15, nan},
        {x, inf, 40},
        {x, 673.15, inf},
        {{0.8, nan, 0, 0.1, 0.1}, 673.15, 40},
        {{0.8, inf, 0, 0.1, 0.1}, 673.15, 40},
        {{1e300, 0, 0, 0.1, 0.1}, 673.15, 40},  // overflows
        {x, 673.15, 1e-300},                    // overflows
        {{0, 0, 0, 0, 0}, 673.15, 40},
    };
    const Vector5 ones{1, 1, 1, 1, 1};
    for (const auto& s : outside) {
        const std::string at = Describe(s.x, s.T, s.V);
        PerturbationDerivatives({0.5, 0.2, 0.1, 0.15, 0.05}, 673.15, 40);
        PerturbationDerivatives(s.x, s.T, s.V);
        EXPECT_EQ(APert.A, 0) << at;
        EXPECT_EQ(APert.V, 0) << at;
        EXPECT_EQ(APert.VV, 0) << at;
        EXPECT_EQ(APert.VVV, 0) << at;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(APert.n[i], 0) << at;
            EXPECT_EQ(APert.nV[i], 0) << at;
            EXPECT_EQ(APert.nVV[i], 0) << at;
            for (int j = 0; j < 5; ++j) {
                EXPECT_EQ(APert.nn[i][j], 0) << at;
                EXPECT_EQ(APert.nnV[i][j], 0) << at;
                for (int k = 0; k < 5; ++k) EXPECT_EQ(APert.nnn[i][j][k], 0) << at;
            }
        }
        if (s.x == Composition{}) continue;  // an empty fluid has a zero energy in the array forms
        for (std::int64_t mode : {0, 1, 2}) {
            EXPECT_EQ(PerturbationTerm(mode, s.x, s.T, s.V), ones) << at << " mode " << mode;
            EXPECT_EQ(PerturbationTermByComponent(mode, s.x, s.T, s.V), ones) << at << " mode " << mode;
        }
    }
    // Just above the temperature limit the state is evaluated.
    PerturbationDerivatives(x, std::nextafter(273.15, 300.0), 40);
    EXPECT_NE(APert.A, 0);
    EXPECT_NE(PerturbationTerm(0, x, std::nextafter(273.15, 300.0), 40)[0], 1.0);
}

// A one-component call after a five-component call leaves nothing of it behind.
TEST(Perturbation, NoStaleCellsAfterAFiveComponentCall) {
    PerturbationDerivatives({0.5, 0.2, 0.1, 0.15, 0.05}, 673.15, 40);
    PerturbationDerivatives({0, 0, 0, 1, 0}, 673.15, 40);
    const DerivativeSet d = APert;
    EXPECT_NE(d.n[0], 0);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 5; ++k) {
                if (i + j + k == 0) continue;
                EXPECT_EQ(d.nnn[i][j][k], 0);
                if (k == 0) {
                    EXPECT_EQ(d.nn[i][j], 0);
                    EXPECT_EQ(d.nnV[i][j], 0);
                }
                if (j + k == 0) {
                    EXPECT_EQ(d.n[i], 0);
                    EXPECT_EQ(d.nV[i], 0);
                    EXPECT_EQ(d.nVV[i], 0);
                }
            }
}

// The sums keep the parts of the last temperature for the next composition:
// whatever was asked before (another fluid at the same temperature, the same
// fluid at another), a state's sums are the ones it has alone.
TEST(Perturbation, TheSumsOfAStateDoNotDependOnTheCallBefore) {
    using PerturbationModel::MixtureSums;
    using PerturbationModel::Sums;
    // A call at a temperature that is no number leaves nothing a later call can use.
    const auto alone = [](const Composition& x, double T) {
        MixtureSums(x, std::numeric_limits<double>::quiet_NaN(), 3);
        return MixtureSums(x, T, 3);
    };
    for (const State& before : States)
        for (const State& s : States)
            for (const double T : {before.T, s.T, std::nextafter(before.T, 0.0)}) {
                const Sums expected = alone(s.x, T);
                alone(before.x, before.T);
                const Sums now = MixtureSums(s.x, T, 3);
                const std::string context = Describe(s.x, T, s.V) + " after " + Describe(before.x, before.T, before.V);
                ASSERT_EQ(now.count, expected.count) << context;
                EXPECT_EQ(now.S, expected.S) << context;
                const int n = now.count, pairs = n * (n + 1) / 2, triples = pairs * (n + 2) / 3;
                for (int i = 0; i < n; ++i) EXPECT_EQ(now.n[i], expected.n[i]) << context;
                for (int r = 0; r < pairs; ++r) EXPECT_EQ(now.nn[r], expected.nn[r]) << context;
                for (int r = 0; r < triples; ++r) EXPECT_EQ(now.nnn[r], expected.nnn[r]) << context;
            }
}

// Another evaluation run from a yield would overwrite the shared set mid-call.
TEST(Perturbation, NeverYields) {
    int yields = 0;
    SetYieldHook([&] { ++yields; });
    const Composition x{0.5, 0.2, 0.1, 0.15, 0.05};
    PerturbationDerivatives(x, 673.15, 40);
    PerturbationTerm(2, x, 673.15, 40);
    PerturbationTermByComponent(2, x, 673.15, 40);
    SetYieldHook(nullptr);
    EXPECT_EQ(yields, 0);
}

}  // namespace
