// The finite-difference checker itself, on an energy whose derivatives are known
// in closed form: A_tot = sum_ij n_i n_j a_ij / V_tot over the present components.
#include <gtest/gtest-spi.h>

#include "tests/eos/DerivativeSetCheck.h"

namespace {

// Writes slots by position among the present components, not by component index: for x = {0.5, 0,
// 0.3, 0, 0.2}, position 1 is component 2. The energy is quadratic in n, so nnn is left unwritten;
// it and the slots past m must be zero from construction.
EOS::DerivativeSet QuadraticOverVolume(const EOS::Composition& x, double, double V) {
    const double a[5] = {1.0, 2.0, 3.0, 4.0, 5.0};
    int present[5], m = 0;
    for (int i = 0; i < 5; ++i)
        if (x[i] > 0) present[m++] = i;
    // Symmetric in p and q, which gives the factor 2 in the mole-number derivatives below.
    // Positions 0 and 0 give 1000 + 100 = 1100.
    const auto aij = [&](int p, int q) { return 1000.0 * std::sqrt(a[present[p]] * a[present[q]]) + 100.0 * (p == q); };
    EOS::DerivativeSet s;
    double sum = 0;
    for (int p = 0; p < m; ++p) {
        double row = 0;
        for (int q = 0; q < m; ++q) row += x[present[q]] * aij(p, q);
        sum += x[present[p]] * row;
        s.n[p] = 2 * row / V;
        s.nV[p] = -2 * row / (V * V);
        s.nVV[p] = 4 * row / (V * V * V);
        for (int q = 0; q < m; ++q) {
            s.nn[p][q] = 2 * aij(p, q) / V;
            s.nnV[p][q] = -2 * aij(p, q) / (V * V);
        }
    }
    s.A = sum / V;
    s.V = -sum / (V * V);
    s.VV = 2 * sum / (V * V * V);
    s.VVV = -6 * sum / (V * V * V * V);
    return s;
}

TEST(DerivativeSetCheck, AcceptsAnExactSetOverThePresentComponents) {
    DerivativeSetCheck::ExpectConsistent(QuadraticOverVolume, {0.5, 0, 0.3, 0, 0.2}, 600, 40);
}

TEST(DerivativeSetCheck, RejectsAWrongSlot) {
    const auto wrong = [](const EOS::Composition& x, double T, double V) {
        EOS::DerivativeSet s = QuadraticOverVolume(x, T, V);
        // Shifts a slot of about -3.2 by 0.0032, while the checker's tolerance there is about
        // 5e-6.
        s.nV[1] *= 1.001;
        return s;
    };
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // The reporter collects the expected failures instead of failing this test, and its scope
        // ends before they are counted.
        DerivativeSetCheck::ExpectConsistent(wrong, {0.5, 0, 0.3, 0, 0.2}, 600, 40);
    }
    EXPECT_GT(failures.size(), 0);
}

}  // namespace
