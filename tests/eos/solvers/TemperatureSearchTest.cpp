// The temperature solvers on stand-in residuals: the pressure R T / V of an
// ideal gas at 50 cm3/mol (0 at or below 273.15 K), given 8.314472 * 700 / 50 MPa,
// so that the root is 700 K.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "eos/EOS.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct IdealGas {
    std::vector<double>* visited = nullptr;
    double operator()(double T) const {
        if (visited) visited->push_back(T);
        const double P = T > 273.15 ? EOS::R * T / 50 : 0;
        return EOS::R * 700 / 50 - P;
    }
};

TEST(TemperatureBrent, FindsTheRootOfAStandInResidual) {
    const struct {
        double T1, T2, root;
        int iterations;
    } cases[] = {
        {600, 800, 700, 2}, {800, 600, 700, 2}, {600, 700, 700, 1},
        {300, 400, 0, 32},  // no root in the bracket: closes in on 400 K, whose residual stays large
    };
    for (const auto& c : cases) {
        const EOS::RootResult r = EOS::TemperatureBrent(IdealGas{}, c.T1, c.T2);
        EXPECT_NEAR(r.Root, c.root, 1e-9) << c.T1 << " " << c.T2;
        EXPECT_EQ(r.Iterations, c.iterations) << c.T1 << " " << c.T2;
    }
    std::vector<double> visited;
    EOS::TemperatureBrent(IdealGas{&visited}, 600, 800);
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited[0], 600);
    EXPECT_EQ(visited[1], 800);
    EXPECT_NEAR(visited[2], 700, 1e-9);
}

TEST(TemperatureBrent, GivesUpOnAResidualThatIsNotFinite) {
    EXPECT_EQ(EOS::TemperatureBrent([](double) { return NaN; }, 600, 800).Root, 0);
    EXPECT_EQ(EOS::TemperatureBrent(IdealGas{}, NaN, 800).Root, 0);
    EXPECT_EQ(EOS::TemperatureBrent({1, 0, 0, 0, 0}, 20, NaN, 600, 800).Root, 0);
    EXPECT_EQ(EOS::TemperatureBrent({1, 0, 0, 0, 0}, NaN, 40, 600, 800).Root, 0);
}

TEST(TemperatureSecant, CountsEachIterationOnce) {
    const struct {
        double T0;
        int iterations;
    } cases[] = {
        {650, 37},     // each step halves the distance to the root
        {699.99, 24},  // the first start point is the better one
        {700, 1},      // an exact root: one step of 0
    };
    for (const auto& c : cases) {
        const EOS::RootResult r = EOS::TemperatureSecant(IdealGas{}, c.T0);
        EXPECT_NEAR(r.Root, 700, 1e-9) << c.T0;
        EXPECT_EQ(r.Iterations, c.iterations) << c.T0;
    }
    std::vector<double> visited;
    EOS::TemperatureSecant(IdealGas{&visited}, 650);
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ(visited[0], 650);
    EXPECT_EQ(visited[1], 650.1);
    EXPECT_NEAR(visited[2], 675.05, 1e-9);
    EXPECT_NEAR(visited[3], 687.525, 1e-9);
    EXPECT_EQ(visited.size(), 2u + 37u);
}

TEST(TemperatureSecant, AFlatResidualIsNoRoot) {
    std::vector<double> visited;
    const EOS::RootResult r = EOS::TemperatureSecant(
        [&](double T) {
            visited.push_back(T);
            return 4.0;
        },
        650);
    EXPECT_EQ(r.Root, 0);
    EXPECT_EQ(r.Iterations, 28);
    ASSERT_GE(visited.size(), 4u);
    EXPECT_NEAR(visited[2], 650.15, 1e-9);
    EXPECT_NEAR(visited[3], 650.175, 1e-9);
    EXPECT_NEAR(visited.back(), 650.2, 1e-6);
}

TEST(TemperatureSecant, FailureCodes) {
    // No positive root: a step below 0 K goes to half the point it came from.
    std::vector<double> visited;
    const EOS::RootResult none = EOS::TemperatureSecant(
        [&](double T) {
            visited.push_back(T);
            return 200 - (100 - 0.001 * T);
        },
        650);
    EXPECT_EQ(none.Root, 0);
    EXPECT_EQ(none.Iterations, 1001);
    EXPECT_EQ(visited.size(), 502u);
    EXPECT_EQ(visited[2], 325);
    EXPECT_EQ(visited[3], 162.5);
    EXPECT_EQ(visited[4], 81.25);
    // A residual that falls by one unit in the last place per evaluation makes
    // every step grow until it exceeds 1e300.
    double value = 2;
    const EOS::RootResult huge = EOS::TemperatureSecant(
        [&](double) {
            const double v = value;
            value = std::nextafter(value, 0.0);
            return v;
        },
        650);
    EXPECT_EQ(huge.Root, 0);
    EXPECT_EQ(huge.Iterations, 1002);
    EXPECT_EQ(EOS::TemperatureSecant([](double) { return NaN; }, 650).Root, 0);
    EXPECT_EQ(EOS::TemperatureSecant(IdealGas{}, NaN).Root, 0);
    EXPECT_EQ(EOS::TemperatureSecant({1, 0, 0, 0, 0}, 20, NaN, 600).Root, 0);
}

TEST(TemperatureSolvers, YieldOncePerIteration) {
    int yields = 0;
    EOS::SetYieldHook([&] { ++yields; });
    EOS::TemperatureSecant(IdealGas{}, 650);
    EXPECT_EQ(yields, 36);  // not after the converged iteration
    yields = 0;
    EOS::TemperatureBrent(IdealGas{}, 300, 400);
    EXPECT_EQ(yields, 31);
    EOS::SetYieldHook(nullptr);
}

// With the equation of state itself: the temperature that gives back PressureTV.
TEST(TemperatureSolvers, InvertPressureTV) {
    const EOS::Composition x{0.8, 0, 0.2, 0, 0};
    const double P = EOS::PressureTV(x, 673.15, 40);
    ASSERT_GT(P, 0);
    EXPECT_NEAR(EOS::TemperatureBrent(x, P, 40, 600, 800).Root, 673.15, 1e-8);
    EXPECT_NEAR(EOS::TemperatureSecant(x, P, 40, P * 40 / EOS::R).Root, 673.15, 1e-8);
}

}  // namespace
