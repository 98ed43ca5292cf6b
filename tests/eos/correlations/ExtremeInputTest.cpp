// The correlations at inputs where their formulas overflow or meet NaN: every
// one gives its failure value, never an infinity or a NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "eos/EOS.h"

using namespace EOS;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const Composition Water{1, 0, 0, 0, 0};

std::vector<double> Values(const Vector5& v) { return {v.begin(), v.end()}; }

}  // namespace

TEST(CorrelationExtremeInput, NonFiniteResultsGiveTheFailureValue) {
    const std::vector<double> presetK{1, 1, 1, 0.001, 0.001};
    const struct Case {
        const char* name;
        std::function<std::vector<double>()> result;
        std::vector<double> failure;
    } cases[] = {
        {"SLVLiquidus(3, NaN, 0.5)", [] { return std::vector{SLVLiquidus(3, NaN, 0.5)}; }, {0}},
        {"SLVLiquidus(4, 300, NaN)", [] { return std::vector{SLVLiquidus(4, 300, NaN)}; }, {0}},
        {"SLVLiquidus(2, inf, 0.5)", [] { return std::vector{SLVLiquidus(2, Inf, 0.5)}; }, {0}},
        {"SLVLiquidus(3, 1e200, 0.5)", [] { return std::vector{SLVLiquidus(3, 1e200, 0.5)}; }, {0}},
        // The ice surface would read a NaN temperature as no salt, pure water.
        {"SLVLiquidus(1, NaN, 0.5)", [] { return std::vector{SLVLiquidus(1, NaN, 0.5)}; }, {0}},
        // Both surfaces overflow: no meeting point, not any ratio at all.
        {"SLVRatioSecant(5, 1e200)", [] { return std::vector{SLVRatioSecant(5, 1e200)}; }, {0}},
        {"WilsonKValues(573.15, 1e-320)", [] { return Values(WilsonKValues(573.15, 1e-320)); }, presetK},
        {"QuartzSolubility(1, 300, 1e-300)", [] { return std::vector{QuartzSolubility(1, 300, 1e-300)}; }, {0}},
        {"StandardStateProperty(HeatCapacity, H2O, 1e-300)",
         [] { return std::vector{StandardStateProperty(StandardStateQuantity::HeatCapacity, Water, 1e-300)}; }, {0}},
        {"StandardStateProperty(Entropy, H2O, 1e-300)",
         [] { return std::vector{StandardStateProperty(StandardStateQuantity::Entropy, Water, 1e-300)}; }, {0}},
        {"StandardStateProperty(Enthalpy, H2O, 1e-300)",
         [] { return std::vector{StandardStateProperty(StandardStateQuantity::Enthalpy, Water, 1e-300)}; }, {0}},
        {"StandardStateProperty(Enthalpy, H2O, 1e100)",
         [] { return std::vector{StandardStateProperty(StandardStateQuantity::Enthalpy, Water, 1e100)}; }, {0}},
        {"QuartzMolarVolume(1e80, 1e80)",
         [] {
             const auto q = QuartzMolarVolume(1e80, 1e80);
             return std::vector{q[0], q[1]};
         },
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> r = c.result();
        ASSERT_EQ(r.size(), c.failure.size());
        for (std::size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k], c.failure[k]) << k;
    }
}

// y^3 + p y with p so small that p times the root scale underflows: 0 is a
// root, beside the pair +-sqrt(-p).
TEST(CorrelationExtremeInput, CubicWithATinyLinearTermFindsTheRootZero) {
    const CubicRootArray onePair = CubicRoots(0, 1e-300, 0);
    EXPECT_EQ(onePair[0][0], 0);
    EXPECT_EQ(onePair[1][0], 0);
    EXPECT_NE(onePair[1][1], 0);  // the conjugate pair is not real
    EXPECT_NEAR(onePair[1][2], 1e-150, 1e-164);

    const CubicRootArray threeReal = CubicRoots(0, -1e-300, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(threeReal[1][k], 0) << k;
    EXPECT_NEAR(threeReal[0][0], 0, 1e-165);  // middle, smallest, largest
    EXPECT_NEAR(threeReal[0][1], -1e-150, 1e-164);
    EXPECT_NEAR(threeReal[0][2], 1e-150, 1e-164);
}
