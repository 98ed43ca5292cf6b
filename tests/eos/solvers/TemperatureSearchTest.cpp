// The temperature solvers on stand-in residuals: the pressure R T / V of an
// ideal gas at 50 cm3/mol (0 at or below 273.15 K), given 8.314472 * 700 / 50 MPa,
// so that the root is 700 K; and the model's nearly ideal water vapour, where a
// bracket holds no root.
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

// Water vapour at 0.1 MPa and 50000 cm3/mol is nearly an ideal gas, at about P V / R = 601.4 K.
// A bracket that ends 2 % below that holds no root: Brent's method closes in on its end,
// whose residual of some 2e-3 MPa is above the thousandth of P that a pressure below 10 MPa
// allows, so nothing is found there. The bracket beyond finds the root.
TEST(TemperatureBrent, AcceptsOnlyAThousandthOfAPressureBelow10MPa) {
    EXPECT_DOUBLE_EQ(EOS::VolumeResidualTolerance(1), 1e-3);
    EXPECT_DOUBLE_EQ(EOS::VolumeResidualTolerance(5), 5e-3);
    EXPECT_DOUBLE_EQ(EOS::VolumeResidualTolerance(10), 0.01);
    EXPECT_DOUBLE_EQ(EOS::VolumeResidualTolerance(200), 0.01);
    const EOS::Composition water{1, 0, 0, 0, 0};
    const double P = 0.1, V = 50000, ideal = P * V / EOS::R;
    ASSERT_GT(std::abs(EOS::PressureFromSets(water, 590, V).value_or(0) - P), 1e-2 * P);  // the end is no root
    EXPECT_EQ(EOS::TemperatureBrent(water, P, V, 560, 590).Root, 0);
    const EOS::RootResult r = EOS::TemperatureBrent(water, P, V, 590, 620);
    EXPECT_NEAR(r.Root, ideal, 5e-3 * ideal);
    EXPECT_LE(std::abs(EOS::PressureFromSets(water, r.Root, V).value_or(0) - P), 1e-3 * P);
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
    ASSERT_EQ(visited.size(), 502u);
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

// States inside the model's range, their pressure computed from (x, T, V): the
// automatic search gives back T, although at low temperatures, where the model
// no longer holds, the pressure can take the same value again (the secant from
// the ideal-gas temperature found 301.03 K, 521.95 K and nothing for the first
// three).
TEST(AutomaticTemperatureSearch, FindsTheTemperatureInsideTheRange) {
    const struct {
        const char* name;
        EOS::Composition x;
        double T, V;
    } states[] = {
        {"pure water", {1, 0, 0, 0, 0}, 673.15, 25.449310735806},
        {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 673.15, 23.1988},
        {"H2O-CO2", {0.9, 0.1, 0, 0, 0}, 673.15, 30.842159},
        {"the worked example", {0.8, 0, 0.2, 0, 0}, 673.15, 40},
        {"pure water near its range's lowest temperature", {1, 0, 0, 0, 0}, 380, 18.5},
        {"H2O-CO2 vapour", {0.9, 0.1, 0, 0, 0}, 900, 500},
        {"CO2-CH4 gas at the range's start", {0, 0.5, 0.5, 0, 0}, 573.15, 200},
        {"all five", {0.6, 0.1, 0.1, 0.1, 0.1}, 1000, 60},
        {"H2O-KCl", {0.9, 0, 0, 0, 0.1}, 800, 30},
        {"H2O-CH4 at the range's end", {0.8, 0, 0.2, 0, 0}, 1200, 40},
        // A 1 K scan shows no lower temperature of this pressure in the range;
        // brackets of 500 K would reach a root at 525.5 K below it.
        {"all five, dense", {0.6, 0.1, 0.1, 0.1, 0.1}, 1060, 40},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        const double P = EOS::PressureFromSets(s.x, s.T, s.V).value_or(0);
        ASSERT_GT(P, 0);
        ASSERT_TRUE(EOS::InsideModelRange(s.x, s.T, P));
        const EOS::TemperatureSearchResult r = EOS::AutomaticTemperatureSearch(s.x, P, s.V);
        EXPECT_NEAR(r.Solver.Root, s.T, 1e-12 * s.T);
        EXPECT_NEAR(EOS::PressureFromSets(s.x, r.Solver.Root, s.V).value_or(0), P, 1e-12 * P);
        EXPECT_TRUE(r.InsideRange);
        EXPECT_GT(r.Solver.Iterations, 0);
        EXPECT_LE(r.Solver.Iterations, 200);  // Brent's count
    }
}

// Without a root in the range the secant from the ideal-gas temperature
// answers, and the result says whether the root lies in the range.
TEST(AutomaticTemperatureSearch, SaysWhetherTheRootLiesInsideTheRange) {
    const struct {
        const char* name;
        EOS::Composition x;
        double T, V;
        bool inside;
    } states[] = {
        {"hotter than the range", {0, 0.5, 0.5, 0, 0}, 1500, 300, false},
        {"a pressure above 500 MPa", {0.8, 0, 0.2, 0, 0}, 1000, 25, false},
        {"pure water in its own range", {1, 0, 0, 0, 0}, 500, 19, true},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        const double P = EOS::PressureFromSets(s.x, s.T, s.V).value_or(0);
        ASSERT_GT(P, 0);
        ASSERT_EQ(EOS::InsideModelRange(s.x, s.T, P), s.inside);
        const EOS::TemperatureSearchResult r = EOS::AutomaticTemperatureSearch(s.x, P, s.V);
        EXPECT_NEAR(r.Solver.Root, s.T, 1e-9 * s.T);
        EXPECT_NEAR(EOS::PressureFromSets(s.x, r.Solver.Root, s.V).value_or(0), P, 1e-9 * P);
        EXPECT_EQ(r.InsideRange, s.inside);
    }
}

// Salt-bearing fluids can have two temperatures of one pressure in the range
// (the pressure at fixed volume peaks near 1100 K): the coolest is taken.
TEST(AutomaticTemperatureSearch, OfTwoTemperaturesInTheRangeTakesTheCoolest) {
    const EOS::Composition x{0.6, 0.1, 0.1, 0.1, 0.1};
    const double V = 60, P = EOS::PressureFromSets(x, 1150, V).value_or(0);
    const EOS::TemperatureSearchResult r = EOS::AutomaticTemperatureSearch(x, P, V);
    ASSERT_GT(r.Solver.Root, 573.15);
    EXPECT_LT(r.Solver.Root, 1150 - 1);
    EXPECT_NEAR(EOS::PressureFromSets(x, r.Solver.Root, V).value_or(0), P, 1e-9 * P);
    EXPECT_TRUE(r.InsideRange);
    for (double T = 573.15; T < r.Solver.Root - 1; T += 1) EXPECT_LT(EOS::PressureFromSets(x, T, V).value_or(0), P) << T;
}

}  // namespace
