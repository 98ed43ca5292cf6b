/*
 * Exercises the hard-sphere part of the Helmholtz energy, its derivatives by volume and mole
 * number up to third order, and the array forms that return one quantity per call.
 * HardSphereDerivatives writes its result into the shared EOS::AHs, so a test has to read or copy
 * that set before the next call overwrites it; the calls also refill the shared EOS::CoVolumes.
 * The mole-number slots are indexed by position among the present components, not by component.
 * The set is approached from several sides: finite differences, Euler relations, index symmetry,
 * stored reference values, and states at which it must be zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using EOS::Composition;
using EOS::Vector5;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Returns the shared set by value, so a caller can hold the results of several evaluations side by
// side; a reference to AHs would show the latest one in each of them.
EOS::DerivativeSet HardSphereSet(const Composition& x, double T, double V) {
    EOS::HardSphereDerivatives(x, T, V);
    return EOS::AHs;
}

// The array forms return this vector as their failure value, and 1 is also what they leave in
// entries that carry no result.
Vector5 Ones() {
    Vector5 v;
    v.fill(1.0);
    return v;
}

// The entries of x are indexed by component, with 0 for an absent one. A new state needs T above
// 273.15 and V above a quarter of the mixture covolume, for instance above 60.0124 / 4 = 15.0 for
// the pure fourth component; otherwise the set is zero and the relations below hold trivially.
struct State {
    Composition x;
    double T, V;
};

// Pure components, binaries, a ternary and all five, from dense to dilute.
const State States[] = {
    {{1, 0, 0, 0, 0}, 673.15, 30},       {{0, 1, 0, 0, 0}, 500, 80},         {{0, 0, 1, 0, 0}, 300, 200},
    {{0, 0, 0, 1, 0}, 1200, 25},         {{0, 0, 0, 0, 1}, 900, 40},         {{0.5, 0.5, 0, 0, 0}, 673.15, 50},
    {{0.7, 0, 0.3, 0, 0}, 600, 18},      {{0, 0, 0, 0.4, 0.6}, 800, 35},     {{0.6, 0.2, 0, 0.2, 0}, 673.15, 50},
    {{0.5, 0.2, 0.1, 0.1, 0.1}, 600, 50}, {{0.2, 0.2, 0.2, 0.2, 0.2}, 1000, 20}, {{0.6, 0.1, 0.1, 0.1, 0.1}, 400, 1000},
};

TEST(HardSphereDerivatives, EverySlotMatchesAFiniteDifferenceOfTheSlotBelow) {
    for (const State& s : States) {
        SCOPED_TRACE(::testing::Message() << "x0=" << s.x[0] << " x1=" << s.x[1] << " x2=" << s.x[2]);
        DerivativeSetCheck::ExpectConsistent(HardSphereSet, s.x, s.T, s.V);
    }
}

// At fixed T the energy is homogeneous of degree one in (n, V), so weighting the derivatives with
// x and V ties each order to the one below. For pure water at 673.15 K and V = 30: 18081.2917 + 30
// * (-352.2216) = 7514.6428, which is A itself.
TEST(HardSphereDerivatives, SatisfiesTheEulerRelationsOfOneMole) {
    for (const State& s : States) {
        EOS::HardSphereDerivatives(s.x, s.T, s.V);
        const EOS::DerivativeSet& h = EOS::AHs;
        // x is compacted to the present components so that it lines up with the slots of h. The
        // count m is a double only because it shares this declaration, hence the cast where it
        // serves as an index; entries from m on stay unset and must not be read.
        double x[5], m = 0;
        for (double xi : s.x)
            if (xi > 0) x[static_cast<int>(m++)] = xi;
        // The tolerance is relative to the size of the terms that cancel, not to the result, which
        // is often zero. The constants added to the scales below keep it from vanishing when those
        // terms are small.
        const auto near = [](double a, double b, double scale) { EXPECT_NEAR(a, b, 1e-9 * scale); };
        // The sums start with their volume terms. The first derivatives have degree 0, so their
        // weighted sum is 0; dA/dV differentiated once more by V has degree -1, which adds one
        // extra h.VV. For water at V = 30 that gives 104.6054 - 137.4738 + 32.8684 = 0.
        double sumA = s.V * h.V, sumNV = s.V * h.VV, sumNVV = s.V * h.VVV + h.VV;
        for (int k = 0; k < m; ++k) {
            sumA += x[k] * h.n[k];
            sumNV += x[k] * h.nV[k];
            sumNVV += x[k] * h.nVV[k];
        }
        near(sumA, h.A, std::fabs(h.A) + 1);
        near(sumNV, 0, std::fabs(s.V * h.VV) + 1e-6);
        near(sumNVV, 0, std::fabs(s.V * h.VVV) + 1e-9);
        for (int i = 0; i < m; ++i) {
            // The same relations for row i: nn has no extra term, while nVV has the extra h.nV[i]
            // from its degree of -1. For water, nn gives 29581.546 + 30 * (-986.0515) = 0.
            double nn = s.V * h.nV[i], nVV = s.V * h.nVV[i] + h.nV[i];
            for (int j = 0; j < m; ++j) {
                nn += x[j] * h.nn[i][j];
                nVV += x[j] * h.nnV[i][j];
                // Third order in the mole numbers, one sum per pair (i, j), which needs its own
                // loop over k. For water: 34981.756 - 30 * 2152.110 + 29581.546 = 0.
                double nnn = s.V * h.nnV[i][j] + h.nn[i][j];
                for (int k = 0; k < m; ++k) nnn += x[k] * h.nnn[i][j][k];
                near(nnn, 0, std::fabs(h.nn[i][j]) + 1);
            }
            near(nn, 0, std::fabs(s.V * h.nV[i]) + 1);
            near(nVV, 0, std::fabs(s.V * h.nVV[i]) + 1e-6);
        }
    }
}

TEST(HardSphereDerivatives, MixedArraysAreSymmetricToRounding) {
    // All five components are present, so each cell up to index 4 holds a computed value; with
    // fewer, the trailing cells would compare zero with zero.
    EOS::HardSphereDerivatives({0.5, 0.2, 0.1, 0.1, 0.1}, 600, 50);
    const EOS::DerivativeSet& h = EOS::AHs;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(h.nn[i][j], h.nn[j][i], 1e-12 * std::fabs(h.nn[i][j]));
            EXPECT_NEAR(h.nnV[i][j], h.nnV[j][i], 1e-12 * std::fabs(h.nnV[i][j]));
            for (int k = 0; k < 5; ++k) {
                // The three comparisons below swap each pair of the three indices once. Since they
                // run over all triples, they link all six orders of an index triple.
                const double v = h.nnn[i][j][k], tol = 1e-12 * std::fabs(v);
                EXPECT_NEAR(v, h.nnn[j][i][k], tol);
                EXPECT_NEAR(v, h.nnn[k][j][i], tol);
                EXPECT_NEAR(v, h.nnn[i][k][j], tol);
            }
        }
}

TEST(HardSphereDerivatives, ArrayFormsGiveTheSetsValuesToTheLastBit) {
    for (const State& s : States) {
        EOS::HardSphereDerivatives(s.x, s.T, s.V);
        // A copy, not a reference, so the comparison does not depend on what the array calls below
        // do to the shared set.
        const EOS::DerivativeSet h = EOS::AHs;
        // Mode 0 gives the energy and mode 1 the volume derivative, both in entry 0; mode 2 gives
        // one mole-number derivative per present component.
        EXPECT_EQ(EOS::HardSphereTerm(0, s.x, s.T, s.V)[0], h.A);
        EXPECT_EQ(EOS::HardSphereTerm(1, s.x, s.T, s.V)[0], h.V);
        const Vector5 mu = EOS::HardSphereTerm(2, s.x, s.T, s.V), byIndex = EOS::HardSphereTermByComponent(2, s.x, s.T, s.V);
        // i walks the components and k the compacted positions, and k advances only past a present
        // component. With x = {0.7, 0, 0.3, 0, 0} the third component is i = 2 but k = 1, so
        // byIndex[2] and mu[1] must both equal h.n[1].
        for (int i = 0, k = 0; i < 5; ++i) {
            if (!(s.x[i] > 0)) continue;
            EXPECT_EQ(mu[k], h.n[k]);
            EXPECT_EQ(byIndex[i], h.n[k]);
            ++k;
        }
    }
}

// Published values of the slots, to ten significant digits.
TEST(HardSphereDerivatives, ReproducesTheReferenceSlots) {
    // One slot at one state. The lambdas in read capture nothing, which is what lets them convert
    // to a plain function pointer.
    struct Case {
        const char* slot;
        Composition x;
        double T, V, value;
        double (*read)(const EOS::DerivativeSet&);
    };
    const Composition water{1, 0, 0, 0, 0}, wc{0.6, 0.4, 0, 0, 0}, half{0.5, 0.5, 0, 0, 0}, over{0.6, 0.6, 0, 0, 0};
    const Case cases[] = {
        {"n0", water, 673.15, 30, 18081.29166, [](const EOS::DerivativeSet& h) { return h.n[0]; }},
        {"nV0", water, 673.15, 30, -986.0515485, [](const EOS::DerivativeSet& h) { return h.nV[0]; }},
        {"nVV0", water, 673.15, 30, 104.6053876, [](const EOS::DerivativeSet& h) { return h.nVV[0]; }},
        {"nn00", water, 673.15, 30, 29581.54646, [](const EOS::DerivativeSet& h) { return h.nn[0][0]; }},
        {"nnV00", water, 673.15, 30, -2152.110079, [](const EOS::DerivativeSet& h) { return h.nnV[0][0]; }},
        {"nnn000", water, 673.15, 30, 34981.75591, [](const EOS::DerivativeSet& h) { return h.nnn[0][0][0]; }},
        {"n0", wc, 700, 40, 15339.00705, [](const EOS::DerivativeSet& h) { return h.n[0]; }},
        {"n1", wc, 700, 40, 21163.87037, [](const EOS::DerivativeSet& h) { return h.n[1]; }},
        {"nV0", wc, 700, 40, -607.3858809, [](const EOS::DerivativeSet& h) { return h.nV[0]; }},
        {"nV1", wc, 700, 40, -864.7735267, [](const EOS::DerivativeSet& h) { return h.nV[1]; }},
        {"nVV0", wc, 700, 40, 47.05466169, [](const EOS::DerivativeSet& h) { return h.nVV[0]; }},
        {"nVV1", wc, 700, 40, 68.57706133, [](const EOS::DerivativeSet& h) { return h.nVV[1]; }},
        {"nn00", wc, 700, 40, 20724.92387, [](const EOS::DerivativeSet& h) { return h.nn[0][0]; }},
        {"nn01", wc, 700, 40, 29651.20229, [](const EOS::DerivativeSet& h) { return h.nn[0][1]; }},
        {"nn10", wc, 700, 40, 29651.20229, [](const EOS::DerivativeSet& h) { return h.nn[1][0]; }},
        {"nn11", wc, 700, 40, 42000.54924, [](const EOS::DerivativeSet& h) { return h.nn[1][1]; }},
        {"nnV00", half, 673.15, 50, -495.2911086, [](const EOS::DerivativeSet& h) { return h.nnV[0][0]; }},
        {"nnV01", half, 673.15, 50, -721.9837793, [](const EOS::DerivativeSet& h) { return h.nnV[0][1]; }},
        {"nnV10", half, 673.15, 50, -721.9837793, [](const EOS::DerivativeSet& h) { return h.nnV[1][0]; }},
        {"nnV11", half, 673.15, 50, -1044.359889, [](const EOS::DerivativeSet& h) { return h.nnV[1][1]; }},
        {"nnn000", half, 673.15, 50, 9020.341354, [](const EOS::DerivativeSet& h) { return h.nnn[0][0][0]; }},
        {"nnn001", half, 673.15, 50, 13659.10264, [](const EOS::DerivativeSet& h) { return h.nnn[0][0][1]; }},
        {"nnn010", half, 673.15, 50, 13659.10264, [](const EOS::DerivativeSet& h) { return h.nnn[0][1][0]; }},
        {"nnn100", half, 673.15, 50, 13659.10264, [](const EOS::DerivativeSet& h) { return h.nnn[1][0][0]; }},
        {"nnn011", half, 673.15, 50, 20576.00892, [](const EOS::DerivativeSet& h) { return h.nnn[0][1][1]; }},
        {"nnn101", half, 673.15, 50, 20576.00892, [](const EOS::DerivativeSet& h) { return h.nnn[1][0][1]; }},
        {"nnn110", half, 673.15, 50, 20576.00892, [](const EOS::DerivativeSet& h) { return h.nnn[1][1][0]; }},
        {"nnn111", half, 673.15, 50, 30823.30576, [](const EOS::DerivativeSet& h) { return h.nnn[1][1][1]; }},
        // Fractions that do not sum to 1 enter unchanged, with the total amount taken as 1.
        {"n0", over, 700, 40, 21941.44396, [](const EOS::DerivativeSet& h) { return h.n[0]; }},
        {"nnn000", over, 700, 60, 6506.512676, [](const EOS::DerivativeSet& h) { return h.nnn[0][0][0]; }},
    };
    for (const Case& c : cases) {
        EOS::HardSphereDerivatives(c.x, c.T, c.V);
        // Rounding to ten significant digits shifts a value by at most 5e-10 of itself, the worst
        // case being a leading digit of 1, so 6e-10 leaves a little room for that and no more. The
        // slot has to be read before the next case overwrites the shared set.
        EXPECT_NEAR(c.read(EOS::AHs), c.value, 6e-10 * std::fabs(c.value)) << c.slot << " at x0=" << c.x[0];
    }
}

// These comparisons are exact, so even a reordering of the arithmetic that is equal on paper can
// fail here through a different rounding of the last bit.
TEST(HardSphereDerivatives, ScalarSlotsAreExact) {
    struct Case {
        Composition x;
        double T, V, A, AV, AVV, AVVV;
    };
    const Case cases[] = {
        {{0.5, 0.5, 0, 0, 0}, 673.15, 50, 5674.572076141312, -148.87960112811527, 7.790643690362751,
         -0.6099876032166491},
        {{1, 0, 0, 0, 0}, 673.15, 30, 7514.64283488994, -352.2216274444187, 32.86838495018252, -4.582459084348126},
    };
    for (const Case& c : cases) {
        EOS::HardSphereDerivatives(c.x, c.T, c.V);
        EXPECT_EQ(EOS::AHs.A, c.A);
        EXPECT_EQ(EOS::AHs.V, c.AV);
        EXPECT_EQ(EOS::AHs.VV, c.AVV);
        EXPECT_EQ(EOS::AHs.VVV, c.AVVV);
    }
    // The fractions add up to 0.6 and are used as they are; normalising them would change both
    // values.
    EOS::HardSphereDerivatives({0.3, 0.3, 0, 0, 0}, 673.15, 50);
    EXPECT_EQ(EOS::AHs.A, 2093.7968753773625);
    EXPECT_EQ(EOS::AHs.V, -48.33849277019746);
    // The third component is absent, so n[2] below belongs to the fourth component, at index 3 of
    // x.
    EOS::HardSphereDerivatives({0.6, 0.2, 0, 0.2, 0}, 673.15, 50);
    EXPECT_NEAR(EOS::AHs.A, 5636.589, 1e-3);
    EXPECT_NEAR(EOS::AHs.V, -147.798, 1e-3);
    EXPECT_NEAR(EOS::AHs.n[0], 11046.12, 1e-2);
    EXPECT_NEAR(EOS::AHs.n[1], 15082.65, 1e-2);
    EXPECT_NEAR(EOS::AHs.n[2], 16911.44, 1e-2);
}

TEST(HardSphereDerivatives, StatesOutsideTheModelLeaveTheSetZero) {
    const Composition x{0.5, 0.2, 0.1, 0.1, 0.1};
    // At a quarter of the covolume the packing fraction reaches 1. For this mixture that is
    // 42.73149 / 4 = 10.6828725, and the limit itself is already outside. For pure water it is
    // 28.4959 / 4 = 7.123975, which puts the case with V = 7.12 just below it.
    const double limit = EOS::HardSphereCovolume(x) / 4;
    const struct {
        Composition x;
        double T, V;
    } cases[] = {
        {x, 273.15, 50}, {x, 250, 50},  {x, 600, limit}, {x, 600, 0},   {x, 600, -5},
        {x, NaN, 50},    {x, Inf, 50},  {x, 600, NaN},   {x, 600, Inf}, {{1, 0, 0, 0, 0}, 673.15, 7.12},
        {{}, 600, 50},   {{NaN, 0, 0, 0, 0}, 600, 50},   {{Inf, 0, 0, 0, 0}, 600, 50},
        // Failures: a fraction that is not finite, present or not.
        {{0.5, NaN, 0, 0.5, 0}, 600, 50}, {{1, -Inf, 0, 0, 0}, 600, 50},
    };
    for (const auto& c : cases) {
        // Nonzero marks in the first and one of the last slots show that a rejected state clears
        // the set instead of leaving the previous contents.
        EOS::AHs.A = 1;
        EOS::AHs.nnn[0][0][0] = 1;
        EOS::HardSphereDerivatives(c.x, c.T, c.V);
        const EOS::DerivativeSet& h = EOS::AHs;
        EXPECT_TRUE(h.A == 0 && h.V == 0 && h.VV == 0 && h.VVV == 0 && h.n[0] == 0 && h.nn[0][0] == 0 &&
                    h.nnn[0][0][0] == 0)
            << "T=" << c.T << " V=" << c.V;
        for (int mode = 0; mode < 3; ++mode) {
            // A rejected state gives ones in each of the three modes, the empty composition
            // included, and the whole vector is compared, not just entry 0.
            EXPECT_EQ(EOS::HardSphereTerm(mode, c.x, c.T, c.V), Ones()) << mode << " T=" << c.T << " V=" << c.V;
            EXPECT_EQ(EOS::HardSphereTermByComponent(mode, c.x, c.T, c.V), Ones()) << mode;
        }
    }
}

// At 1e308 K the energy and the potentials overflow (R T alone is beyond the
// double range) while dA/dV, a quotient by V first, stays finite.
TEST(HardSphereTerm, AResultBeyondTheDoubleRangeGivesTheFailureValue) {
    const Composition x{0.5, 0.2, 0.1, 0.1, 0.1};
    for (std::int64_t mode : {0, 2}) {
        EXPECT_EQ(EOS::HardSphereTerm(mode, x, 1e308, 50), Ones()) << mode;
        EXPECT_EQ(EOS::HardSphereTermByComponent(mode, x, 1e308, 50), Ones()) << mode;
    }
    // Each mode is judged by its own result, so mode 1 still succeeds at a temperature where modes
    // 0 and 2 fail.
    EXPECT_TRUE(std::isfinite(EOS::HardSphereTerm(1, x, 1e308, 50)[0]));
    EOS::AHs.A = 1;
    // The set is all or nothing: one overflowing slot makes the call return false, and V is
    // cleared too although mode 1 can represent it.
    EXPECT_FALSE(EOS::HardSphereDerivatives(x, 1e308, 50));
    EXPECT_EQ(EOS::AHs.A, 0);
    EXPECT_EQ(EOS::AHs.V, 0);
    EXPECT_EQ(EOS::AHs.nnn[4][4][4], 0);
}

TEST(HardSphereDerivatives, OnlyThePresentPositionsAreFilled) {
    EOS::HardSphereDerivatives({0, 0, 1, 0, 0}, 500, 60);
    // The only present component has index 2, yet its covolume and its derivatives land at
    // position 0; the remaining positions stay zero.
    EXPECT_EQ(EOS::CoVolumes[0], 44.0);
    EXPECT_NE(EOS::AHs.nnn[0][0][0], 0);
    EXPECT_EQ(EOS::AHs.n[1], 0);
    EXPECT_EQ(EOS::AHs.nn[0][1], 0);
    EXPECT_EQ(EOS::AHs.nnn[0][0][1], 0);
    // A fraction of 0 or below counts as absent.
    EOS::HardSphereDerivatives({-0.1, 0.5, 0.6, 0, 0}, 673.15, 50);
    // The negative first entry is skipped, so position 0 belongs to the second component and
    // position 1 to the third. With two components present, position 2 stays zero.
    EXPECT_EQ(EOS::CoVolumes[0], 49.52);
    EXPECT_EQ(EOS::CoVolumes[1], 44.0);
    EXPECT_NE(EOS::AHs.n[1], 0);
    EXPECT_EQ(EOS::AHs.n[2], 0);
}

TEST(HardSphereCoVolumes, CompactedFormsFillFromPositionZeroAndKeepTheRest) {
    EOS::CoVolumes = {};
    EOS::HardSphereDerivatives({0.2, 0.2, 0.2, 0.2, 0.2}, 673.15, 50);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 49.52, 44, 60.0124, 81.783}));
    // Two present components concern positions 0 and 1 only; positions 2 to 4 keep the values of
    // the five-component call.
    EOS::HardSphereDerivatives({0.5, 0.5, 0, 0, 0}, 273.15, 50);  // refilled before the guard
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 49.52, 44, 60.0124, 81.783}));
    // 7 is no component's covolume, so an entry still holding it afterwards was not written.
    EOS::CoVolumes = {7, 7, 7, 7, 7};
    EOS::HardSphereTerm(2, {0.5, 0, 0.1, 0, 0.4}, 600, 50);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 44, 81.783, 7, 7}));
    EOS::CoVolumes = {7, 7, 7, 7, 7};
    // The same fluid, but each covolume goes to the index of its component: the gaps at 1 and 3
    // keep their 7, where the compacted form left its 7s at the end.
    EOS::HardSphereTermByComponent(2, {0.5, 0, 0.1, 0, 0.4}, 600, 50);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 7, 44, 7, 81.783}));
}

// The array forms against their published values, to the last bit.
TEST(HardSphereTerm, ReproducesThePublishedValues) {
    // The two expected vectors differ only in mode 2 with an absent component before a present
    // one, as in the fluid named three.
    struct Case {
        std::int64_t mode;
        Composition x;
        double T, V;
        Vector5 compacted, byComponent;
    };
    const Composition five{0.5, 0.2, 0.1, 0.1, 0.1}, three{0.5, 0, 0.1, 0, 0.4}, water{1, 0, 0, 0, 0},
        over{0.6, 0.6, 0, 0, 0};
    const Vector5 mu5{10691.14566910017, 14589.572214635333, 13620.659011771371, 16356.01855756039, 19790.479880849165};
    const Case cases[] = {
        {0, five, 600, 50, {5635.522929679087, 1, 1, 1, 1}, {5635.522929679087, 1, 1, 1, 1}},
        {1, five, 600, 50, {-152.0936018563236, 1, 1, 1, 1}, {-152.0936018563236, 1, 1, 1, 1}},
        {2, five, 600, 50, mu5, mu5},
        {0, three, 600, 50, {7150.622230286434, 1, 1, 1, 1}, {7150.622230286434, 1, 1, 1, 1}},
        {1, three, 600, 50, {-206.78649345576488, 1, 1, 1, 1}, {-206.78649345576488, 1, 1, 1, 1}},
        {2, three, 600, 50, {12784.45643927702, 16286.761259788198, 23672.60639364331, 1, 1},
         {12784.45643927702, 1, 16286.761259788198, 1, 23672.60639364331}},
        {0, water, 673.15, 30, {7514.64283488994, 1, 1, 1, 1}, {7514.64283488994, 1, 1, 1, 1}},
        {1, water, 673.15, 30, {-352.2216274444187, 1, 1, 1, 1}, {-352.2216274444187, 1, 1, 1, 1}},
        {2, water, 673.15, 30, {18081.29165822247, 1, 1, 1, 1}, {18081.29165822247, 1, 1, 1, 1}},
        {0, water, 273.16, 50, {1572.153160056746, 1, 1, 1, 1}, {1572.153160056746, 1, 1, 1, 1}},
        {0, five, 600, 10.69, {10700906211.476652, 1, 1, 1, 1}, {10700906211.476652, 1, 1, 1, 1}},
        {0, over, 600, 50, {7500.182440398329, 1, 1, 1, 1}, {7500.182440398329, 1, 1, 1, 1}},
        {2, over, 600, 50, {12863.151367010398, 17647.318548454256, 1, 1, 1},
         {12863.151367010398, 17647.318548454256, 1, 1, 1}},
        {3, five, 600, 50, Ones(), Ones()},
        {-1, five, 600, 50, Ones(), Ones()},
        {0, five, 600, 10.68287250000003, Ones(), Ones()},
    };
    for (const Case& c : cases) {
        // Vector5 is compared entry by entry without tolerance, so the filler ones count as much
        // as the results. V = 10.69 is still evaluated at a packing fraction of about 0.9993,
        // while V equal to a quarter of the covolume gives the failure value.
        EXPECT_EQ(EOS::HardSphereTerm(c.mode, c.x, c.T, c.V), c.compacted) << "mode " << c.mode << " V=" << c.V;
        EXPECT_EQ(EOS::HardSphereTermByComponent(c.mode, c.x, c.T, c.V), c.byComponent) << "mode " << c.mode;
    }
    // The covolume is linear in the fractions: 14.24795 + 9.904 + 4.4 + 6.00124 + 8.1783 =
    // 42.73149. The trailing digits are rounding from the summation and belong to the expected
    // value.
    EXPECT_EQ(EOS::HardSphereCovolume(five), 42.73149000000012);
}

}  // namespace

// Next to a packing fraction of 1 at an extreme temperature dA/dV is still a double where
// d2A/dV2 overflows: what the volume derivatives and the sets give is finite, or nothing.
TEST(HardSphere, VolumeDerivativesAreFiniteOrNoneWhereTheSecondOverflows) {
    const EOS::Composition water{1, 0, 0, 0, 0};
    for (const auto& [T, above] : {std::pair{1e250, 1e-15}, std::pair{1e280, 1e-9}}) {
        SCOPED_TRACE(T);
        const EOS::HardSphereAtT h(water, T, false);
        // The packing fraction here is 1 / (1 + above), a hair under 1. The smaller offset still
        // counts, since doubles just above 1 are about 2.2e-16 apart and 1 + 1e-15 therefore stays
        // greater than 1.
        const double V = h.bmix / 4 * (1 + above);
        ASSERT_TRUE(EOS::HardSphereArrayForm(1, h, V, false).has_value());  // dA/dV itself is finite
        // An empty optional is an accepted outcome; only a value that is handed out has to be
        // finite in both derivatives.
        if (const std::optional<EOS::VolumeDerivatives> d = EOS::HardSphereVolumeDerivatives(h, V)) {
            EXPECT_TRUE(std::isfinite(d->V) && std::isfinite(d->VV)) << d->V << " " << d->VV;
        }
        for (const EOS::DerivativeOrder order : {EOS::DerivativeOrder::Second, EOS::DerivativeOrder::Third}) {
            // This overload fills a set owned by the caller, so AHs is not involved. Its contents
            // are checked only when the call reports success.
            EOS::DerivativeSet s;
            if (EOS::HardSphereDerivatives(h, V, s, order)) {
                EXPECT_TRUE(std::isfinite(s.VV) && std::isfinite(s.nV[0])) << s.VV << " " << s.nV[0];
            }
        }
    }
}
