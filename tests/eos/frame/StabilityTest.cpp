/*
 * Checks the chain that decides whether a state is stable or critical: the stability matrix, its
 * determinant and cofactors, the third-derivative slices, and the critical matrix built from them.
 * Reference values are ideal-gas closed forms, small matrices worked by hand and central
 * differences. Row and column 0 belong to the volume, and the following ones to the present
 * components in compacted order. StabilityMatrix leaves its contributions in the global sets ADip,
 * APert and AHs, so a test that compares against them reads them straight after that call.
 * DeterminantLU overwrites its argument, so a matrix still needed is compared first or passed as a
 * copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace {

using EOS::Composition;
using EOS::Matrix;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The stability matrix of n moles in the total volume Vtot: the Hessian of the
// extensive energy is that of one mole divided by the amount.
Matrix ExtensiveStability(Composition n, double T, double Vtot) {
    // The perturbed amounts no longer sum to 1, so they are normalised and the total volume
    // becomes a molar one. With one amount raised by 1e-5 and Vtot = 50, N is 1.00001 and the
    // molar volume 49.9995. n is a by-value copy, so the caller keeps its amounts.
    double N = 0;
    for (double ni : n) N += ni;
    for (double& ni : n) ni /= N;
    Matrix Q = EOS::StabilityMatrix(n, T, Vtot / N);
    for (auto& row : Q)
        for (double& q : row) q /= N;
    return Q;
}

// The tolerance scales with the sum of both magnitudes; the extra 1e-12 lets elements that are
// zero on one side pass. Both indices run to a.size(), so the matrices must be square. A failed
// size check leaves this helper, not the calling test.
void ExpectMatrixNear(const Matrix& a, const Matrix& b, double relative, const char* what) {
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            EXPECT_NEAR(a[i][j], b[i][j], relative * (std::fabs(a[i][j]) + std::fabs(b[i][j])) + 1e-12)
                << what << " [" << i << "][" << j << "]";
}

TEST(StabilityMatrix, IsTheIdealGasPartWhereTheContributionsAreZero) {
    // What remains at 250 K is RT/V^2 for the volume, -RT/V for the mixed elements, (1/x - 1) RT
    // on the diagonal and -RT beside it. With V = 60 the first is RT/3600; x = 1 gives a diagonal
    // of 0 and x = 0.5 gives RT.
    const double RT = EOS::R * 250;
    Matrix pure = EOS::StabilityMatrix({0, 1, 0, 0, 0}, 250, 60);
    EXPECT_EQ(pure, (Matrix{{RT / 3600, -RT / 60}, {-RT / 60, 0}}));
    // Factorising overwrites pure, so the element comparison has to come before this line. The
    // lower right element is 0, which leaves minus the square of the mixed element.
    EXPECT_NEAR(*EOS::DeterminantLU(pure), -(RT / 60) * (RT / 60), 1e-9);
    const Matrix half = EOS::StabilityMatrix({0.5, 0, 0.5, 0, 0}, 250, 60);
    EXPECT_EQ(half, (Matrix{{RT / 3600, -RT / 60, -RT / 60}, {-RT / 60, RT, -RT}, {-RT / 60, -RT, RT}}));
    // Without a present component the volume element stands alone; five present components give 5
    // + 1 = 6 rows.
    EXPECT_EQ(EOS::StabilityMatrix({}, 250, 60), (Matrix{{RT / 3600}}));
    EXPECT_EQ(EOS::StabilityMatrix({0.2, 0.2, 0.2, 0.2, 0.2}, 673.15, 50).size(), 6u);
}

TEST(StabilityMatrix, AddsTheSecondDerivativeSlotsOfTheSets) {
    const Composition x{0.6, 0.2, 0, 0.2, 0};
    const double T = 673.15, V = 50, RT = EOS::R * T;
    const Matrix Q = EOS::StabilityMatrix(x, T, V);
    const double present[3] = {0.6, 0.2, 0.2};
    // The parentheses repeat the order in which the parts are added. The comparison is exact, and
    // floating-point sums change in their last bits when regrouped.
    EXPECT_EQ(Q[0][0], ((RT / (V * V) + EOS::ADip.VV) + EOS::APert.VV) + EOS::AHs.VV);
    // A zero here would let the sums match even if this part were left out.
    EXPECT_NE(EOS::AHs.VV, 0);
    for (int p = 0; p < 3; ++p) {
        const double c = ((-RT / V + EOS::ADip.nV[p]) + EOS::APert.nV[p]) + EOS::AHs.nV[p];
        EXPECT_EQ(Q[0][p + 1], c);
        EXPECT_EQ(Q[p + 1][0], c);
        for (int q = 0; q < 3; ++q) {
            // For x = 0.2 the diagonal factor is 1/0.2 - 1 = 4. Slot 2 is component 3, because the
            // absent component 2 takes no row.
            const double ideal = p == q ? (1 / present[p] - 1) * RT : -RT;
            EXPECT_EQ(Q[p + 1][q + 1], ((ideal + EOS::ADip.nn[p][q]) + EOS::APert.nn[p][q]) + EOS::AHs.nn[p][q]);
        }
    }
    // The volume element is the negative slope of the pressure.
    const double h = 1e-5 * V;
    // This runs after the sets have been read, since it evaluates other volumes. The tolerance is
    // a multiple of Q[0][0], which must therefore be positive: the chosen state has to have a
    // pressure that falls with volume.
    EXPECT_NEAR(Q[0][0], -(EOS::PressureFromSets(x, T, V + h).value_or(0) - EOS::PressureFromSets(x, T, V - h).value_or(0)) / (2 * h), 1e-6 * Q[0][0]);
}

TEST(DeterminantLU, FactorisesInPlaceWithScaledPartialPivoting) {
    const struct {
        Matrix a;
        double det;
    } cases[] = {
        {{{0, 1}, {1, 0}}, -1},
        {{{1e-8, 0}, {0, 1e-8}}, 0},  // 1e-16 is at most 1e-15: singular
        {{{1e-7, 0}, {0, 1e-7}}, 1e-14},
        {{{2, -1, 0, 0}, {-1, 2, -1, 0}, {0, -1, 2, -1}, {0, 0, -1, 2}}, 5},
        {{{0, 2, 1}, {1, 0, 0}, {0, 0, 3}}, -6},
        {{{1e10, 1}, {1, 1e-10}}, 0},
        {{}, 1},
    };
    for (const auto& c : cases) {
        Matrix a = c.a;
        const std::optional<double> det = EOS::DeterminantLU(a);
        ASSERT_TRUE(det.has_value());
        // An expected 0 makes the tolerance 0 too, so the singular cases must return exactly 0.
        // The empty matrix gives the empty product, 1.
        EXPECT_NEAR(*det, c.det, 1e-12 * std::fabs(c.det)) << c.det;
    }
    // Equal merits: the later row becomes the pivot.
    Matrix a{{1, 0}, {1, 1}};
    // Both rows have merit 1, so they swap to {1, 1}, {1, 0}; elimination leaves 0 - 1 * 1 = -1,
    // and the sign change of the swap turns the product -1 into 1.
    EXPECT_EQ(EOS::DeterminantLU(a), 1.0);
    EXPECT_EQ(a, (Matrix{{1, 1}, {1, -1}}));
    // A zero row raises nothing; the zero pivot that remains becomes 1e-30.
    Matrix z{{0, 0}, {1, 2}};
    // The product of the pivots has magnitude 1e-30, below the singular limit of 1e-15, so the
    // result is exactly 0 although the stored pivot is not.
    EXPECT_EQ(EOS::DeterminantLU(z), 0.0);
    EXPECT_EQ(z, (Matrix{{1, 2}, {0, 1e-30}}));
    // A wider matrix: the leading square block alone.
    Matrix wide{{1, 2, 3}, {4, 5, 6}};
    EXPECT_NEAR(*EOS::DeterminantLU(wide), -3, 1e-14);
    // The second row wins the pivot choice, so the rows of the block swap, but the third column
    // keeps its order: neither swap nor elimination reaches beyond the square.
    EXPECT_EQ(wide[0][2], 3);
    EXPECT_EQ(wide[1][2], 6);
}

TEST(DeterminantLU, ANonFiniteMatrixHasNoDeterminant) {
    const Matrix cases[] = {
        {{4, 1, 1}, {1, 4, 1}, {1, 1, Inf}},
        {{NaN, 1}, {1, 1}},
        {{1, 1}, {-Inf, 1}},
        {{1e200, 0}, {0, 1e200}},  // the product overflows
    };
    // A missing value is distinct from the 0 of a singular matrix, so callers can tell a failed
    // evaluation from a root.
    for (Matrix a : cases) EXPECT_FALSE(EOS::DeterminantLU(a).has_value());
}

// In the first case the signed minor at [1][2] is -(2 * 0 - 1 * 0.5) = 0.5, yet 0 is expected
// because the element itself is 0. A single element has an empty minor, hence the cofactor 1.
TEST(CofactorMatrix, GivesTheSignedMinorsOfTheLeadingBlock) {
    const struct {
        Matrix Q, C;
    } cases[] = {
        // Exactly zero elements get 0, not their cofactor.
        {{{2, 1, 0.5}, {1, 3, 0}, {0.5, 0, 4}}, {{12, -4, -1.5}, {-4, 7.75, 0}, {-1.5, 0, 5}}},
        {{{1, 2, 3}, {4, 5, 6}}, {{5, -4}, {-2, 1}}},
        {{{7}}, {{1}}},
    };
    for (const auto& c : cases) {
        const Matrix before = c.Q;
        ExpectMatrixNear(EOS::CofactorMatrix(c.Q), c.C, 1e-14, "cofactors");
        EXPECT_EQ(c.Q, before);
    }
}

TEST(CofactorMatrix, ANonFiniteElementIsNotHiddenAsZero) {
    const Matrix C = EOS::CofactorMatrix({{2, NaN}, {1, 3}});
    // The minor here is the finite 1, so the NaN must come from the element itself.
    EXPECT_TRUE(std::isnan(C[0][1]));
    EXPECT_TRUE(std::isnan(C[1][0]));  // its minor holds the NaN
    EXPECT_EQ(C[0][0], 3);
    EXPECT_EQ(C[1][1], 2);
}

// A state splits into two phases where it is unstable. For one component that is where its
// pressure rises with its volume, for a mixture at least there: checked against finite
// differences of the pressure, over liquid, stretched, spinodal and gaseous states.
TEST(UnstableState, IsWhereThePressureRisesWithTheVolumeForOneComponent) {
    const Composition water{1, 0, 0, 0, 0}, waterMethane{0.8, 0, 0.2, 0, 0}, brine{0.9, 0, 0, 0.1, 0};
    const auto pressureRises = [](const Composition& x, double T, double V) {
        return EOS::PressureFromSets(x, T, V * (1 + 1e-6)).value_or(0) > EOS::PressureFromSets(x, T, V * (1 - 1e-6)).value_or(0);
    };
    const struct {
        Composition x;
        double T, V;
    } states[] = {
        {water, 373.15, 18.5},    {water, 373.15, 20.8386}, {water, 473.15, 20.8386}, {water, 500, 25},
        {water, 500, 30},         {water, 423.15, 40},      {water, 600, 100},        {water, 500, 300},
        {water, 600, 300},        {water, 1000, 40},        {waterMethane, 673.15, 30}, {waterMethane, 473.15, 80},
        {waterMethane, 1000, 60}, {brine, 673.15, 20},      {brine, 673.15, 30},      {brine, 673.15, 60},
    };
    int unstable = 0;
    for (const auto& s : states) {
        const bool rises = pressureRises(s.x, s.T, s.V);
        // For water the two criteria must agree both ways. A mixture can also be unstable in its
        // composition while its pressure falls with volume, so there a rising pressure implies
        // instability but not the reverse.
        if (s.x == water) {
            EXPECT_EQ(EOS::UnstableState(s.x, s.T, s.V), rises) << s.T << " K, " << s.V << " cm3/mol";
        } else if (rises) {
            EXPECT_TRUE(EOS::UnstableState(s.x, s.T, s.V)) << s.T << " K, " << s.V << " cm3/mol";
        }
        unstable += EOS::UnstableState(s.x, s.T, s.V);
    }
    // With 16 states the two limits ask for 3 to 13 unstable ones, so a function with a constant
    // answer fails.
    EXPECT_GT(unstable, 2);  // both kinds of state are among them
    EXPECT_LT(unstable, static_cast<int>(std::size(states)) - 2);
    EXPECT_FALSE(EOS::UnstableState(water, NaN, 30));  // no determinant: nothing to say
    EXPECT_FALSE(EOS::UnstableState(water, 673.15, 1e12));  // a dilute vapour, nearly an ideal gas, is stable
}

TEST(ThirdDerivativeMatrix, IsTheIdealGasPartWhereTheContributionsAreZero) {
    const double T = 250, V = 60, RT = EOS::R * T;
    const Composition x{0.25, 0, 0.75, 0, 0};
    const Matrix along1 = EOS::ThirdDerivativeMatrix(1, x, T, V);
    // The diagonal element is RT (1 - 1/x^2): for x = 0.25 that is 1 - 16 = -15. The mixed volume
    // elements vanish because -RT/Vtot does not depend on the amounts.
    EXPECT_EQ(along1, (Matrix{{RT / (V * V), 0, 0}, {0, -15 * RT, RT}, {0, RT, RT}}));
    const Matrix alongV = EOS::ThirdDerivativeMatrix(0, x, T, V);
    EXPECT_EQ(alongV[0][0], (-2 * EOS::R * T) / (V * V * V));
    EXPECT_EQ(alongV[0][1], RT / (V * V));
    EXPECT_EQ(alongV[2][0], RT / (V * V));
    EXPECT_EQ(alongV[1][1], 0);
    EXPECT_EQ(EOS::ThirdDerivativeMatrix(0, {1, 0, 0, 0, 0}, T, V)[1][1], 0);
    // Two present components allow the variables 0 to 2; an index outside that range gives an
    // empty matrix.
    EXPECT_TRUE(EOS::ThirdDerivativeMatrix(3, x, T, V).empty());
    EXPECT_TRUE(EOS::ThirdDerivativeMatrix(-1, x, T, V).empty());
}

// Each slice is the derivative of the stability matrix along its variable.
TEST(ThirdDerivativeMatrix, MatchesAFiniteDifferenceOfTheStabilityMatrix) {
    const Composition x{0.5, 0.2, 0.1, 0.1, 0.1};
    const double T = 673.15, V = 50, hV = 1e-5 * V, hn = 1e-5;
    const auto difference = [](const Matrix& up, const Matrix& down, double h) {
        Matrix d = up;
        for (std::size_t i = 0; i < d.size(); ++i)
            for (std::size_t j = 0; j < d.size(); ++j) d[i][j] = (up[i][j] - down[i][j]) / (2 * h);
        return d;
    };
    ExpectMatrixNear(EOS::ThirdDerivativeMatrix(0, x, T, V),
                     difference(EOS::StabilityMatrix(x, T, V + hV), EOS::StabilityMatrix(x, T, V - hV), hV), 1e-6,
                     "along V");
    for (int d = 0; d < 5; ++d) {
        Composition up = x, down = x;
        // The total volume stays V while the amount changes, so ExtensiveStability receives V
        // itself and derives the molar volume.
        up[d] += hn;
        down[d] -= hn;
        ExpectMatrixNear(EOS::ThirdDerivativeMatrix(d + 1, x, T, V),
                         difference(ExtensiveStability(up, T, V), ExtensiveStability(down, T, V), hn), 1e-6,
                         "along n");
    }
}

TEST(CriticalMatrix, ReplacesTheLastRowByTheGradientOfTheDeterminant) {
    const Composition x{0.6, 0.2, 0, 0.2, 0};
    const double T = 673.15, V = 50;
    const Matrix Q = EOS::StabilityMatrix(x, T, V), C = EOS::CofactorMatrix(Q);
    const Matrix K = EOS::CriticalMatrix(x, T, V);
    const std::size_t m = 3;
    for (std::size_t i = 0; i < m; ++i) EXPECT_EQ(K[i], Q[i]);
    for (std::size_t z = 0; z <= m; ++z) {
        const Matrix dQ = EOS::ThirdDerivativeMatrix(static_cast<std::int64_t>(z), x, T, V);
        double g = 0;
        // The derivative of a determinant is the sum of each element's derivative times its
        // cofactor. Starting from 0 and adding in this order makes the exact comparison possible.
        for (std::size_t k = 0; k <= m; ++k)
            for (std::size_t l = 0; l <= m; ++l) g = dQ[k][l] * C[k][l] + g;
        EXPECT_EQ(K[m][z], g) << z;
    }
    // The gradient against a finite difference of the determinant itself.
    const auto det = [](Matrix a) { return *EOS::DeterminantLU(a); };
    const double hV = 1e-5 * V, hn = 1e-5;
    EXPECT_NEAR(K[m][0], (det(EOS::StabilityMatrix(x, T, V + hV)) - det(EOS::StabilityMatrix(x, T, V - hV))) / (2 * hV),
                1e-6 * std::fabs(K[m][0]));
    // Maps the compacted slots back to component indices: slot 2 is component 3.
    const int index[3] = {0, 1, 3};
    for (std::size_t p = 0; p < m; ++p) {
        Composition up = x, down = x;
        up[index[p]] += hn;
        down[index[p]] -= hn;
        EXPECT_NEAR(K[m][p + 1], (det(ExtensiveStability(up, T, V)) - det(ExtensiveStability(down, T, V))) / (2 * hn),
                    1e-6 * std::fabs(K[m][p + 1]))
            << p;
    }
}

TEST(CriticalMatrix, ANonFiniteStateHasNoCriticalDeterminant) {
    for (double T : {NaN, Inf}) {
        Matrix K = EOS::CriticalMatrix({0.5, 0.5, 0, 0, 0}, T, 50);
        EXPECT_FALSE(EOS::DeterminantLU(K).has_value()) << T;
        Matrix Q = EOS::StabilityMatrix({0.5, 0.5, 0, 0, 0}, T, 50);
        EXPECT_FALSE(EOS::DeterminantLU(Q).has_value()) << T;
    }
    Matrix K = EOS::CriticalMatrix({0.5, 0.5, 0, 0, 0}, 673.15, NaN);
    EXPECT_FALSE(EOS::DeterminantLU(K).has_value());
}

// A fraction that is not finite, present or not, and a contribution that fails
// (here the dipole and perturbation parts overflow) give matrices without a
// determinant, never finite matrices that lack a part.
TEST(StabilityMatrix, ANonFiniteFractionOrAFailedContributionHasNoDeterminant) {
    const struct {
        Composition x;
        double T, V;
    } cases[] = {
        {{1, NaN, 0, 0, 0}, 600, 56},  {{1, 0, 0, 0, Inf}, 600, 56},         {{0.9, 0.1, NaN, 0, 0}, 600, 56},
        {{1, -Inf, 0, 0, 0}, 600, 56}, {{1e100, 0, 0, 0, 0}, 673.15, 4e101},
    };
    for (const auto& c : cases) {
        Matrix Q = EOS::StabilityMatrix(c.x, c.T, c.V);
        EXPECT_FALSE(EOS::DeterminantLU(Q).has_value()) << c.x[1] << " " << c.x[4];
        Matrix K = EOS::CriticalMatrix(c.x, c.T, c.V);
        EXPECT_FALSE(EOS::DeterminantLU(K).has_value());
        for (std::int64_t z = 0; z <= 1; ++z) {
            Matrix D = EOS::ThirdDerivativeMatrix(z, c.x, c.T, c.V);
            // An empty matrix has determinant 1 and would look like a finite result, so it is
            // ruled out first. Variable 1 exists in every case because component 0 is present in
            // all of them.
            ASSERT_FALSE(D.empty()) << z;
            EXPECT_FALSE(EOS::DeterminantLU(D).has_value()) << z;
        }
    }
    // The NaN spoils the matrices but does not count as a present component, so with one component
    // present variable 2 is out of range.
    EXPECT_TRUE(EOS::ThirdDerivativeMatrix(2, {1, NaN, 0, 0, 0}, 600, 56).empty());
}

}  // namespace
