// The dipole contribution: its derivative set against finite differences and the
// homogeneity of the energy, its array forms against published values and the set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using EOS::Composition;
using EOS::Vector5;

// Indexed by component. Tests compare EOS::CoVolumes with these values exactly, so the digits must
// equal those the model uses.
constexpr double Covolume[5] = {28.4959, 49.52, 44.0, 60.0124, 81.783};
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The smallest admissible molar volume, a quarter of the mean covolume.
double LowestVolume(const Composition& x) {
    // For pure water this gives 28.4959 / 4 = 7.124.
    double sum = 0;
    for (int i = 0; i < 5; ++i) sum += x[i] * Covolume[i];
    return sum / 4;
}

// The position in the result is the component's slot in a derivative set: {0.9, 0, 0, 0.1, 0}
// gives {0, 3}, so component 3 has slot 1. Negative and NaN fractions fail the comparison and are
// left out.
std::vector<int> PresentOf(const Composition& x) {
    std::vector<int> present;
    for (int i = 0; i < 5; ++i)
        if (x[i] > 0) present.push_back(i);
    return present;
}

// Returns a copy of the global set, so a result survives the next evaluation, which overwrites
// ADip.
EOS::DerivativeSet Dipole(const Composition& x, double T, double V) {
    EOS::DipoleDerivatives(x, T, V);
    return EOS::ADip;
}

struct State {
    const char* name;
    Composition x;
    double T;
    double V;  // molar volume; 0 stands for just above the lowest volume
};

double VolumeOf(const State& s) { return s.V > 0 ? s.V : 1.02 * LowestVolume(s.x); }

// Each state contains water or NaCl; with CO2 and CH4 alone the contribution is zero and the
// comparisons would hold trivially.
const State States[] = {
    {"H2O near", {1, 0, 0, 0, 0}, 600, 0},
    {"H2O dense", {1, 0, 0, 0, 0}, 673.15, 25},
    {"H2O far", {1, 0, 0, 0, 0}, 1200, 2000},
    {"H2O-NaCl near", {0.9, 0, 0, 0.1, 0}, 673.15, 0},
    {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 873.15, 60},
    {"H2O-CO2 near", {0.7, 0.3, 0, 0, 0}, 500, 0},
    {"H2O-CO2 far", {0.7, 0.3, 0, 0, 0}, 700, 800},
    {"H2O-NaCl-KCl", {0.8, 0, 0, 0.12, 0.08}, 773.15, 30},
    {"H2O-NaCl-KCl near", {0.8, 0, 0, 0.12, 0.08}, 973.15, 0},
    {"all five", {0.5, 0.2, 0.1, 0.1, 0.1}, 873.15, 40},
    {"all five near", {0.5, 0.2, 0.1, 0.1, 0.1}, 650, 0},
    {"all five far", {0.2, 0.3, 0.3, 0.1, 0.1}, 1500, 5000},
    {"NaCl-CH4", {0, 0, 0.4, 0.6, 0}, 1000, 50},
};

TEST(DipoleDerivatives, EverySlotMatchesFiniteDifferences) {
    for (const State& s : States) {
        SCOPED_TRACE(s.name);
        DerivativeSetCheck::ExpectConsistent(Dipole, s.x, s.T, VolumeOf(s));
    }
}

// n A is homogeneous of degree one in the mole numbers and the total volume.
TEST(DipoleDerivatives, EulerIdentitiesAndSymmetryHold) {
    for (const State& s : States) {
        SCOPED_TRACE(s.name);
        const double V = VolumeOf(s);
        const EOS::DerivativeSet d = Dipole(s.x, s.T, V);
        const std::vector<int> present = PresentOf(s.x);
        const int m = static_cast<int>(present.size());
        const auto x = [&](int i) { return s.x[present[i]]; };
        const auto near = [](double a, double b, double scale) { EXPECT_NEAR(a, b, 1e-12 * scale); };
        // Every volume derivative divides the scale by V. The added 1 keeps the tolerances above
        // zero when the energy itself is very small.
        const double scaleA = std::fabs(d.A) + 1, scaleV = scaleA / V, scaleVV = scaleV / V;

        // For a function of degree k, the amounts times its amount derivatives plus V times its
        // volume derivative equal k times the function. The energy has degree 1, its first
        // derivative in V degree 0 and its second degree -1, which gives the right sides A, 0 and
        // -VV below.
        double sum = V * d.V, sumV = V * d.VV, sumVV = V * d.VVV;
        for (int i = 0; i < m; ++i) {
            sum += x(i) * d.n[i];
            sumV += x(i) * d.nV[i];
            sumVV += x(i) * d.nVV[i];
        }
        near(sum, d.A, 10 * scaleA);
        near(sumV, 0, 10 * scaleV);
        near(sumVV, -d.VV, 10 * scaleVV);
        for (int i = 0; i < m; ++i) {
            // The same rule one order higher: n[i] has degree 0, so its row sums to 0, while nV[i]
            // has degree -1 and its row sums to -nV[i].
            double rowV = V * d.nV[i], rowVV = V * d.nVV[i];
            for (int j = 0; j < m; ++j) {
                rowV += x(j) * d.nn[i][j];
                rowVV += x(j) * d.nnV[i][j];
                // nn[i][j] has degree -1, so contracting the third derivatives returns its
                // negative. The wider factor of 100 allows for cancellation among the larger
                // terms.
                double column = V * d.nnV[i][j];
                for (int k = 0; k < m; ++k) column += x(k) * d.nnn[i][j][k];
                near(column, -d.nn[i][j], 100 * scaleA);
                near(d.nn[i][j], d.nn[j][i], scaleA);
                near(d.nnV[i][j], d.nnV[j][i], scaleV);
                for (int k = 0; k < m; ++k) {
                    const double e = d.nnn[i][j][k];
                    // These are the other five orders of the three indices; a third derivative
                    // must not depend on the order of differentiation.
                    for (double p : {d.nnn[i][k][j], d.nnn[j][i][k], d.nnn[j][k][i], d.nnn[k][i][j], d.nnn[k][j][i]})
                        near(p, e, scaleA);
                }
            }
            near(rowV, 0, 100 * scaleV);
            near(rowVV, -d.nV[i], 100 * scaleV);
        }
    }
}

TEST(DipoleDerivatives, SingleComponentFollowsFromTheVolumeDerivatives) {
    for (int c : {0, 3, 4}) {
        Composition x{};
        x[c] = 1;
        // Three covolumes lie well above the lower limit of a quarter covolume.
        const double V = 3 * Covolume[c];
        const EOS::DerivativeSet d = Dipole(x, 800, V);
        EXPECT_LT(d.A, 0) << c;
        // For one component n A(V/n) has the amount derivative A - V A_V at one mole.
        // Differentiating again by V gives -V A_VV, and by n gives V^2 A_VV, as the next two
        // checks expect.
        EXPECT_NEAR(d.n[0], d.A - V * d.V, 1e-12 * std::fabs(d.A)) << c;
        EXPECT_NEAR(d.nV[0], -V * d.VV, 1e-12 * std::fabs(d.V)) << c;
        EXPECT_NEAR(d.nn[0][0], V * V * d.VV, 1e-11 * std::fabs(d.A)) << c;
        // The covolume lands in slot 0 for components 3 and 4 as well, since the slots are
        // compacted.
        EXPECT_EQ(EOS::CoVolumes[0], Covolume[c]) << c;
    }
}

using DerivativeSetCheck::FillWithNaN;

// Sum of the magnitudes of the elements whose indices are not all below m.
double BeyondThePresent(const EOS::DerivativeSet& d, int m) {
    // Magnitudes cannot cancel, and a NaN left over from FillWithNaN makes the sum NaN, which then
    // fails a comparison with 0. With m = 0 every component slot counts.
    double sum = 0;
    for (int i = 0; i < 5; ++i) {
        if (i >= m) sum += std::fabs(d.n[i]) + std::fabs(d.nV[i]) + std::fabs(d.nVV[i]);
        for (int j = 0; j < 5; ++j) {
            if (i >= m || j >= m) sum += std::fabs(d.nn[i][j]) + std::fabs(d.nnV[i][j]);
            for (int k = 0; k < 5; ++k)
                if (i >= m || j >= m || k >= m) sum += std::fabs(d.nnn[i][j][k]);
        }
    }
    return sum;
}

// Where the set must come out all zero, whatever it held before the call.
TEST(DipoleDerivatives, EdgeCasesGiveACleanZeroSet) {
    const Composition mixture{0.5, 0.3, 0, 0.2, 0};
    const struct {
        const char* name;
        Composition x;
        double T, V;
    } cases[] = {
        {"lowest temperature", mixture, 273.15, 40},
        {"zero volume", mixture, 600, 0},
        {"negative volume", mixture, 600, -30},
        {"CO2 and CH4 only", {0, 0.6, 0.4, 0, 0}, 600, 40},
        {"pure CO2", {0, 1, 0, 0, 0}, 1500, 200},
        {"no component", {0, 0, 0, 0, 0}, 600, 40},
        {"temperature NaN", mixture, NaN, 40},
        {"temperature infinite", mixture, Inf, 40},
        {"volume NaN", mixture, 600, NaN},
        {"volume infinite", mixture, 600, Inf},
        {"infinite fraction", {Inf, 0, 0, 0.2, 0}, 600, 40},
        {"tiny volume", mixture, 600, 1e-300},
        {"denormal volume", {1, 0, 0, 0, 0}, 600, 4e-320},
    };
    for (const auto& c : cases) {
        // Starting from NaN shows that the zeros are written by the call and are not left from an
        // earlier state.
        FillWithNaN(EOS::ADip);
        EOS::DipoleDerivatives(c.x, c.T, c.V);
        const EOS::DerivativeSet& d = EOS::ADip;
        const double sum = std::fabs(d.A) + std::fabs(d.V) + std::fabs(d.VV) + std::fabs(d.VVV) + BeyondThePresent(d, 0);
        EXPECT_EQ(sum, 0) << c.name;
    }
}

TEST(DipoleDerivatives, OverwritesEveryElementOfAnEarlierSet) {
    for (const Composition& x : {Composition{1, 0, 0, 0, 0}, Composition{0, 0.4, 0, 0.6, 0}}) {
        FillWithNaN(EOS::ADip);
        EOS::DipoleDerivatives(x, 700, 50);
        const int m = static_cast<int>(PresentOf(x).size());
        EXPECT_EQ(BeyondThePresent(EOS::ADip, m), 0);
        // The last present slots are read because an off-by-one loop would miss them first; adding
        // them carries a leftover NaN into the check.
        EXPECT_TRUE(std::isfinite(EOS::ADip.VVV + EOS::ADip.nVV[m - 1] + EOS::ADip.nnn[m - 1][m - 1][m - 1]));
    }
}

// The contributions never yield, so no event can refill the covolumes or the
// set in the middle of an evaluation.
TEST(DipoleDerivatives, NeitherFormYields) {
    int yields = 0;
    // The hook holds a reference to the local counter, so it must be removed before the test
    // returns; a later yield would otherwise write to a dead variable.
    EOS::SetYieldHook([&] { ++yields; });
    const Composition x{0.5, 0.2, 0.1, 0.1, 0.1};
    EOS::DipoleDerivatives(x, 700, 40);
    EOS::DipoleTerm(2, x, 700, 40);
    EOS::DipoleTermByComponent(2, x, 700, 40);
    EOS::SetYieldHook(nullptr);
    EXPECT_EQ(yields, 0);
}

TEST(DipoleDerivatives, WritesTheCovolumesOfThePresentComponentsAlsoOutsideTheRange) {
    // The -1 marks slots that the call leaves alone. Components 0, 1 and 3 fill slots 0 to 2, even
    // at 273.15 K where the set itself is zero.
    EOS::CoVolumes = {-1, -1, -1, -1, -1};
    EOS::DipoleDerivatives({0.5, 0.3, 0, 0.2, 0}, 273.15, 40);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 49.52, 60.0124, -1, -1}));
    // With no component present there is nothing to write, so the values of the previous call
    // remain.
    EOS::DipoleDerivatives({0, 0, 0, 0, 0}, 600, 40);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{28.4959, 49.52, 60.0124, -1, -1}));
}

TEST(DipoleDerivatives, ANegativeFractionRemovesItsComponent) {
    const EOS::DerivativeSet both = Dipole({0.5, 0, 0, 0.6, 0}, 700, 40);
    // The comparison is exact, so the -0.1 may not enter a sum over the composition; the fractions
    // are used as given, although they do not add up to 1.
    const EOS::DerivativeSet d = Dipole({0.5, -0.1, 0, 0.6, 0}, 700, 40);
    EXPECT_EQ(d.A, both.A);
    EXPECT_EQ(d.n, both.n);
    EXPECT_EQ(d.nnn, both.nnn);
}

// A fraction that is not a number is bad input, not an absent component: the
// evaluation fails, as it does in the other two contributions.
TEST(DipoleDerivatives, ANaNFractionFails) {
    const Composition x{0.5, NaN, 0, 0.6, 0};
    FillWithNaN(EOS::ADip);
    // The failure shows in the return value and in a cleared set. A NaN and a negative fraction
    // both fail a test for x > 0, so the two need separate handling to give the different results
    // expected here and above.
    EXPECT_FALSE(EOS::DipoleDerivatives(x, 700, 40));
    EXPECT_TRUE(DerivativeSetCheck::IsZero(EOS::ADip));
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(EOS::DipoleTerm(mode, x, 700, 40), Vector5{}) << mode;
        EXPECT_EQ(EOS::DipoleTermByComponent(mode, x, 700, 40), Vector5{}) << mode;
    }
}

// ---------------------------------------------------------------------------
// Array forms
// ---------------------------------------------------------------------------

struct Published {
    bool byComponent;
    Composition x;
    double T, V;
    // NaN marks a quantity without a published value, which ExpectDigits skips.
    double A, dAdV;
    Vector5 n;  // in compacted order, or by component index
};

const Published PublishedValues[] = {
    {false, {1, 0, 0, 0, 0}, 673.15, 25, -5279.308045, 204.76275, {-10398.37679, 0, 0, 0, 0}},
    {false, {0.9, 0, 0, 0.1, 0}, 673.15, 30, -10434.71345, 274.4769422, {-11994.63188, -78738.53027, 0, 0, 0}},
    {false,
     {0.5, 0.2, 0.1, 0.1, 0.1},
     873.15,
     40,
     -10648.81906,
     218.0061873,
     {-9621.082393, -2645.358944, -2361.008131, -66437.2784, -71496.24911}},
    {true, {1, 0, 0, 0, 0}, 600, 30, -4828.282251, 147.4146176, {-9250.720778, 0, 0, 0, 0}},
    {true,
     {0.8, 0.1, 0, 0.1, 0},
     700,
     25,
     -10918.35058,
     377.5045764,
     {-13932.55257, -5060.756739, 0, -87038.47258, 0}},
    {true, {0.5, 0.2, 0.1, 0.1, 0.1}, 900, 60, NaN, NaN, {-6570.603740, -1131.903182, -1010.234404, -48636.58650, -52762.54349}},
};

// Equal in the published digits: within half a unit of the tenth significant digit.
void ExpectDigits(double value, double published, const char* what, const std::string& at) {
    if (std::isnan(published)) return;
    // The tolerance is relative: for 5279.308045 it is about 2.6e-6. A published 0 leaves no
    // tolerance at all.
    EXPECT_NEAR(value, published, 5e-10 * std::fabs(published)) << what << at;
}

TEST(DipoleTerm, BothFormsGiveThePublishedValues) {
    for (const Published& p : PublishedValues) {
        const auto form = p.byComponent ? EOS::DipoleTermByComponent : EOS::DipoleTerm;
        const std::string at = std::string(p.byComponent ? " by component" : " over the present") + " at T=" + std::to_string(p.T);
        // Mode 0 gives the energy and mode 1 its volume derivative, both in element 0; mode 2
        // gives the derivatives in the amounts, one element for each component.
        const Vector5 A = form(0, p.x, p.T, p.V), dAdV = form(1, p.x, p.T, p.V), n = form(2, p.x, p.T, p.V);
        ExpectDigits(A[0], p.A, "A", at);
        ExpectDigits(dAdV[0], p.dAdV, "dA/dV", at);
        for (int i = 0; i < 5; ++i) {
            ExpectDigits(n[i], p.n[i], "dA/dn", at);
            if (p.n[i] == 0) {
                EXPECT_EQ(n[i], 0) << i << at;
            }
        }
        // The scalar modes must leave the other four elements at zero.
        for (int i = 1; i < 5; ++i) EXPECT_EQ(A[i] + dAdV[i], 0) << at;
    }
}

// The array forms evaluate the same model as the set; the form over the present
// components differs only by its rounded unit factor (about 2e-10 relative).
TEST(DipoleTerm, BothFormsAgreeWithTheDerivativeSet) {
    for (const State& s : States) {
        SCOPED_TRACE(s.name);
        const double V = VolumeOf(s);
        const EOS::DerivativeSet d = Dipole(s.x, s.T, V);
        const std::vector<int> present = PresentOf(s.x);
        const Vector5 byIndex[3] = {EOS::DipoleTermByComponent(0, s.x, s.T, V),
                                    EOS::DipoleTermByComponent(1, s.x, s.T, V),
                                    EOS::DipoleTermByComponent(2, s.x, s.T, V)};
        const Vector5 compact[3] = {EOS::DipoleTerm(0, s.x, s.T, V), EOS::DipoleTerm(1, s.x, s.T, V),
                                    EOS::DipoleTerm(2, s.x, s.T, V)};
        const auto expect = [](double value, double set, double relative) {
            EXPECT_NEAR(value, set, relative * std::fabs(set));
        };
        // The form by component is held to the set almost to the last bit, a double's relative
        // spacing being about 2e-16. The compacted form gets 1e-9 for its rounded factor.
        expect(byIndex[0][0], d.A, 1e-15);
        expect(byIndex[1][0], d.V, 1e-14);
        expect(compact[0][0], d.A, 1e-9);
        expect(compact[1][0], d.V, 1e-9);
        for (std::size_t q = 0; q < present.size(); ++q) {
            // The set is compacted, so the form by component is read at the component's own index.
            // In the H2O-NaCl states NaCl has q = 1 but present[q] = 3.
            expect(byIndex[2][present[q]], d.n[q], 1e-14);
            expect(compact[2][q], d.n[q], 1e-9);
        }
    }
}

TEST(DipoleTerm, ModesAreConsistentWithEachOther) {
    for (const State& s : States) {
        SCOPED_TRACE(s.name);
        const double V = VolumeOf(s), h = 1e-6 * V;
        const std::vector<int> present = PresentOf(s.x);
        for (bool byComponent : {false, true}) {
            const auto form = byComponent ? EOS::DipoleTermByComponent : EOS::DipoleTerm;
            const double A = form(0, s.x, s.T, V)[0], dAdV = form(1, s.x, s.T, V)[0];
            // The difference is centred, so its error falls with the square of h; a smaller step
            // would lose digits to cancellation in the energy.
            const double difference = (form(0, s.x, s.T, V + h)[0] - form(0, s.x, s.T, V - h)[0]) / (2 * h);
            EXPECT_NEAR(dAdV, difference, 1e-8 * std::fabs(dAdV));
            const Vector5 n = form(2, s.x, s.T, V);
            double sum = 0;
            // The amounts times their derivatives must give A - V dA/dV, because n A has degree
            // one. The index differs between the forms: the component itself, or its compacted
            // slot.
            for (std::size_t q = 0; q < present.size(); ++q) sum += s.x[present[q]] * n[byComponent ? present[q] : q];
            EXPECT_NEAR(sum, A - V * dAdV, 1e-12 * (std::fabs(A) + V * std::fabs(dAdV)));
        }
    }
}

TEST(DipoleTerm, EdgeCasesGiveFiveZeros) {
    // At 673.15 K and V = 30 this mixture has published values that are not zero, so in the rows
    // that use it the one changed input must cause the zeros.
    const Composition mixture{0.9, 0, 0, 0.1, 0};
    const struct {
        const char* name;
        std::int64_t mode;
        Composition x;
        double T, V;
    } cases[] = {
        {"mode 3", 3, mixture, 673.15, 30},
        {"mode -1", -1, mixture, 673.15, 30},
        {"lowest temperature", 2, mixture, 273.15, 30},
        {"zero volume", 1, mixture, 673.15, 0},
        {"negative volume", 0, mixture, 673.15, -5},
        {"CO2 only", 2, {0, 1, 0, 0, 0}, 673.15, 30},
        {"CO2 and CH4", 1, {0, 0.5, 0.5, 0, 0}, 673.15, 30},
        {"no component", 0, {0, 0, 0, 0, 0}, 673.15, 30},
        {"temperature NaN", 0, mixture, NaN, 30},
        {"temperature infinite", 1, mixture, Inf, 30},
        {"volume NaN", 2, mixture, 673.15, NaN},
        {"volume infinite", 0, mixture, 673.15, Inf},
        {"infinite fraction", 2, {0.9, 0, 0, Inf, 0}, 673.15, 30},
        {"tiny volume", 1, {0.9, 0.1, 0, 0, 0}, 673.15, 1e-300},
    };
    for (const auto& c : cases)
        for (const auto form : {EOS::DipoleTerm, EOS::DipoleTermByComponent})
            EXPECT_EQ(form(c.mode, c.x, c.T, c.V), Vector5{}) << c.name;
}

TEST(DipoleTerm, WritesTheCovolumesCompactedOrByIndex) {
    EOS::CoVolumes = {-1, -1, -1, -1, -1};
    // Components 1 and 4 go to slots 0 and 1 here, but to their own indices in the other form.
    // Neither the lowest temperature nor the unknown mode 7 stops the covolumes from being
    // written.
    EOS::DipoleTerm(0, {0, 0.5, 0, 0, 0.5}, 273.15, 30);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{49.52, 81.783, -1, -1, -1}));
    EOS::CoVolumes = {-1, -1, -1, -1, -1};
    EOS::DipoleTermByComponent(7, {0, 0.5, 0, 0, 0.5}, 600, 30);
    EXPECT_EQ(EOS::CoVolumes, (Vector5{-1, 49.52, -1, -1, 81.783}));
}

}  // namespace

// A trace t of a polar component: its two-body term goes as t^2 and its
// three-body term as t^3, so the energy's derivatives in its amount tend to
// finite limits and every other slot to those of the fluid without it, on the
// derivative-set road and both array-form roads alike, down to the smallest
// doubles. (The Pade quotient once overflowed below t of about 7e-39 and left
// no pressure.)
TEST(DipoleDerivatives, ATraceOfAPolarComponentTendsToTheFluidWithoutIt) {
    const double T = 700, V = 100;
    const double P0 = EOS::PressureFromSets(Composition{0, 1, 0, 0, 0}, T, V).value_or(0);
    // The last value is below the smallest normal double, about 2.2e-308, and has few digits left.
    const double traces[] = {1e-4, 1e-8, 1e-16, 1e-24, 7e-39, 1e-50, 1e-80, 1e-120, 1e-160, 1e-200, 1e-300, 1e-320};
    double previous = 0, previousCurvature = 0, previousThird = 0;
    for (double t : traces) {
        SCOPED_TRACE(testing::Message() << "x H2O " << t);
        // From t = 1e-24 on, 1 - t rounds to exactly 1, so the CO2 part equals that of the pure
        // fluid and any deviation comes from the trace.
        const Composition x{t, 1 - t, 0, 0, 0};
        // The first part of the tolerance allows a change linear in the trace, the second covers
        // rounding once the trace is too small to matter.
        for (double P : {EOS::PressureFromSets(x, T, V).value_or(0), EOS::PressureFromTerms(x, T, V)})
            EXPECT_NEAR(P, P0, 2 * P0 * t + 1e-14 * P0);

        const EOS::DerivativeSet d = Dipole(x, T, V);
        // n A goes as t^2 and its CO2 slots with it; the water slots as t^(2 - order).
        const double curvature = d.nn[0][0], third = d.nnn[0][0][0];
        // A NaN fails this comparison as well. The curvature serves as the scale of later
        // tolerances, so the test stops here if it is unusable.
        ASSERT_LT(curvature, 0);
        ASSERT_TRUE(std::isfinite(third));
        // None of these slots is a derivative in the amount of water, so they keep the full t^2.
        // At t = 1e-200 the bound underflows to 0 and the slots must be exactly 0.
        for (double slot : {d.A, d.V, d.VV, d.VVV, d.n[1], d.nV[1], d.nn[1][1], d.nnV[1][1], d.nnn[1][1][1]})
            EXPECT_LE(std::fabs(slot), 1e4 * t * t);
        // One derivative in the water amount takes away one power of t, leaving a bound linear in
        // t.
        for (double slot : {d.nV[0], d.nn[0][1], d.nnV[0][1], d.nnn[0][1][1]}) EXPECT_LE(std::fabs(slot), 1e4 * t);
        // (Rounding, and the few digits of the smallest doubles, beside t^2.)
        EXPECT_NEAR(d.n[0], t * curvature, (10 * t * t + 1e-12 * t) * std::fabs(curvature) + 1e-318);
        // The limits are reached smoothly, without a jump at any scale.
        if (previous > 0) {
            // The allowed change is set by the previous, larger trace, because that one lies
            // farther from the limit. The first pass has no predecessor and is skipped.
            EXPECT_NEAR(curvature, previousCurvature, previous * std::fabs(curvature) + 1e-13 * std::fabs(curvature));
            EXPECT_NEAR(third, previousThird, 1e3 * previous * std::fabs(third) + 1e-11 * std::fabs(third));
        }
        // The array forms give the same chemical potential of the trace.
        const double perMole = d.n[0];
        // Water has slot 0 in both forms, being component 0 and the first one present. The looser
        // bound belongs to the form with the rounded factor.
        EXPECT_NEAR(EOS::DipoleTerm(2, x, T, V)[0], perMole, 1e-9 * std::fabs(perMole));
        EXPECT_NEAR(EOS::DipoleTermByComponent(2, x, T, V)[0], perMole, 1e-12 * std::fabs(perMole));
        previous = t;
        previousCurvature = curvature;
        previousThird = third;
    }

    // Traces of two polar components, water and NaCl, in CO2 at 900 K.
    const double P900 = EOS::PressureFromSets(Composition{0, 1, 0, 0, 0}, 900, V).value_or(0);
    for (double t : {1e-10, 1e-30, 1e-50, 1e-200}) {
        const Composition x{t, 1 - 2 * t, 0, t, 0};
        EXPECT_NEAR(EOS::PressureFromSets(x, 900, V).value_or(0), P900, 10 * P900 * t + 1e-14 * P900) << t;
        const EOS::DerivativeSet d = Dipole(x, 900, V);
        // Slot 2 is NaCl, after water and CO2. The mixed derivative of two traces takes away both
        // powers of the trace, so it must stay negative and not vanish even at 1e-200.
        EXPECT_LT(d.nn[0][2], 0) << t;
        EXPECT_TRUE(std::isfinite(d.nnn[0][0][2]) && std::isfinite(d.nnn[2][2][2])) << t;
    }
}
