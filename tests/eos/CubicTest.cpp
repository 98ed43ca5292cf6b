// Closed-form roots of a monic cubic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

using EOS::CubicRootArray;
using EOS::CubicRoots;

namespace {

// Coefficients of y^3 + a y^2 + b y + c with the leading 1 left out, so y3 - 7y + 6 is entered as
// 0, -7, 6. Entry k of re and im together describes the root expected in column k; the order is
// part of the expectation.
struct CubicCase {
    const char* name;
    double a, b, c;
    std::array<double, 3> re, im;
};

// Row 0 of the result holds real parts and row 1 imaginary parts. Roots are compared column by
// column without sorting, so the right roots in another order fail. The tolerance is absolute,
// which also suits roots at 0.
void ExpectRoots(const CubicCase& c, double tol) {
    const CubicRootArray r = CubicRoots(c.a, c.b, c.c);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(r[0][k], c.re[k], tol) << c.name << " real part of column " << k;
        EXPECT_NEAR(r[1][k], c.im[k], tol) << c.name << " imaginary part of column " << k;
    }
}

// Compares with exactly 0, so an imaginary part of rounding size, which ExpectRoots would let
// through, counts as complex here.
bool AllReal(const CubicRootArray& r) { return r[1][0] == 0 && r[1][1] == 0 && r[1][2] == 0; }

}  // namespace

// A double root keeps the middle, smallest, largest order by filling two columns: roots 1, 1, -2
// stand as 1, -2, 1, and roots -1, -1, 2 as -1, -1, 2.
TEST(CubicRoots, ThreeRealRootsStandMiddleSmallestLargest) {
    const double s5 = std::sqrt(5.0);
    const CubicCase cases[] = {
        {"y3 - 7y + 6", 0, -7, 6, {1, -3, 2}, {0, 0, 0}},
        {"y3 - 2y2 + 1", -2, 0, 1, {1, (1 - s5) / 2, (1 + s5) / 2}, {0, 0, 0}},
        {"y3 - 3y + 2 (double root 1)", 0, -3, 2, {1, -2, 1}, {0, 0, 0}},
        {"y3 - 3y - 2 (double root -1)", 0, -3, -2, {-1, -1, 2}, {0, 0, 0}},
        {"y3 - 3y2 - 4y + 12 (shifted)", -3, -4, 12, {2, -2, 3}, {0, 0, 0}},
    };
    for (const CubicCase& c : cases) {
        ExpectRoots(c, 1e-12);
        EXPECT_TRUE(AllReal(CubicRoots(c.a, c.b, c.c))) << c.name;
    }
}

// The sign order within the pair is checked too: the negative imaginary part comes first except in
// the beta < -1 case, where it comes second.
TEST(CubicRoots, OneRealRootStandsInColumnZeroWithTheConjugatePairBeside) {
    const double s7 = std::sqrt(7.0);
    const CubicCase cases[] = {
        {"y3 + y - 2 (p > 0)", 0, 1, -2, {1, -0.5, -0.5}, {0, -s7 / 2, s7 / 2}},
        {"y3 + y2 + y + 1", 1, 1, 1, {-1, 0, 0}, {0, -1, 1}},
        // beta < -1 and beta > 1: (y - 3)(y2 + y + 1) and (y + 3)(y2 - y + 1) in depressed form.
        {"y3 - 2y2 - 2y - 3 (beta > 1)", -2, -2, -3, {3, -0.5, -0.5}, {0, -std::sqrt(3.0) / 2, std::sqrt(3.0) / 2}},
        {"y3 + 2y2 - 2y + 3 (beta < -1)", 2, -2, 3, {-3, 0.5, 0.5}, {0, std::sqrt(3.0) / 2, -std::sqrt(3.0) / 2}},
    };
    for (const CubicCase& c : cases) {
        ExpectRoots(c, 1e-12);
        EXPECT_EQ(CubicRoots(c.a, c.b, c.c)[1][0], 0.0) << c.name << ": the real root is exactly real";
    }
}

// p q = 0 has real roots too: q = 0 (roots symmetric about -a/3), p = 0
// (t^3 = -q) and the triple root.
TEST(CubicRoots, SolvesTheCasesWherePTimesQIsZero) {
    // y^3 - 8 = (y - 2)(y^2 + 2y + 4), and the quadratic has discriminant 4 - 16 = -12, hence the
    // pair -1 ± sqrt(3) i.
    const double h = std::sqrt(3.0);
    const CubicCase cases[] = {
        {"y3 - 6y2 + 11y - 6 (q = 0)", -6, 11, -6, {2, 1, 3}, {0, 0, 0}},
        {"y3 + 4y (q = 0, p > 0)", 0, 4, 0, {0, 0, 0}, {0, -2, 2}},
        {"y3 - 8 (p = 0)", 0, 0, -8, {2, -1, -1}, {0, -h, h}},
        {"y3 + 8 (p = 0)", 0, 0, 8, {-2, 1, 1}, {0, -h, h}},
        {"(y - 1)3 (triple root)", -3, 3, -1, {1, 1, 1}, {0, 0, 0}},
        {"y3 (triple root 0)", 0, 0, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const CubicCase& c : cases) ExpectRoots(c, 1e-12);
    EXPECT_TRUE(AllReal(CubicRoots(-6, 11, -6)));
    EXPECT_TRUE(AllReal(CubicRoots(-3, 3, -1)));
    EXPECT_EQ(CubicRoots(0, 0, -8)[1][0], 0.0);
}

TEST(CubicRoots, NonFiniteCoefficientsGiveAllZeros) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = INFINITY;
    // The last set is finite, but squaring 1e300 already exceeds the double range, so overflow
    // inside the solution must also end in zeros.
    for (auto [a, b, c] : {std::array{nan, 1.0, 1.0}, std::array{0.0, inf, 1.0}, std::array{0.0, 1.0, -inf},
                           std::array{1e300, 1e300, 1e300}})
        EXPECT_EQ(CubicRoots(a, b, c), CubicRootArray{}) << a << " " << b << " " << c;
}
