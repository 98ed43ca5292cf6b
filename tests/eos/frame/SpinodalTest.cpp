// The spinodal and critical-point searches on stand-in determinants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(SpinodalTemperature, FindsTheRootAndTheSlopeThere) {
    const struct {
        double T1, T2, root, slope;
        int iterations;
    } cases[] = {
        {640, 660, 650, -1, 0},  // converges in the first step
        {660, 640, 650, -1, 0},
        {573.15, 673.15, 650, -1, 1},
        {673.15, 573.15, 650, -1, 1},  // the start with the larger magnitude is the current point
    };
    for (const auto& c : cases) {
        const EOS::SpinodalResult r = EOS::SpinodalTemperature([](double T) { return 650 - T; }, c.T1, c.T2);
        EXPECT_NEAR(r.Root, c.root, 1e-9) << c.T1;
        EXPECT_NEAR(r.Slope, c.slope, 1e-6) << c.T1;
        EXPECT_EQ(r.Iterations, c.iterations) << c.T1;
    }
    const EOS::SpinodalResult rising = EOS::SpinodalTemperature([](double T) { return T - 650; }, 573.15, 673.15);
    EXPECT_NEAR(rising.Root, 650, 1e-9);
    EXPECT_NEAR(rising.Slope, 1, 1e-6);
}

TEST(SpinodalTemperature, Failures) {
    // No root: every step is limited to a tenth of the temperature, and the steps run out.
    EOS::SpinodalResult r = EOS::SpinodalTemperature([](double T) { return 1 + 1 / T; }, 573.15, 673.15);
    EXPECT_EQ(r.Root, 0);
    EXPECT_EQ(r.Iterations, 200);
    EXPECT_EQ(r.Slope, 0);
    // A current start temperature of 0 aborts at step 0.
    r = EOS::SpinodalTemperature([](double T) { return 1 - T / 1000; }, 500, 0);
    EXPECT_EQ(r.Root, 0);
    EXPECT_EQ(r.Iterations, 0);
    // Equal determinants that are not 0 give no direction: no root, not the start.
    r = EOS::SpinodalTemperature([](double) { return 3.0; }, 573.15, 673.15);
    EXPECT_EQ(r.Root, 0);
    r = EOS::SpinodalTemperature([](double T) { return 650 - T; }, 600, 600);
    EXPECT_EQ(r.Root, 0);
    // Equal determinants of exactly 0: the second start is the root.
    r = EOS::SpinodalTemperature([](double) { return 0.0; }, 573.15, 673.15);
    EXPECT_EQ(r.Root, 673.15);
    EXPECT_EQ(r.Iterations, 0);
    for (double bad : {NaN, std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(EOS::SpinodalTemperature([](double T) { return 650 - T; }, bad, 673.15).Root, 0);
        EXPECT_EQ(EOS::SpinodalTemperature([&](double) { return bad; }, 573.15, 673.15).Root, 0);
        EXPECT_EQ(EOS::SpinodalTemperature({1, 0, 0, 0, 0}, bad, 573.15, 673.15).Root, 0);
        EXPECT_EQ(EOS::SpinodalTemperatureScan({1, 0, 0, 0, 0}, bad), 0);
    }
}

TEST(SpinodalTemperatureScan, TakesTheFirstFallingRootHottestFirst) {
    std::vector<double> firstEvaluations;  // each search evaluates its T2 first, then T1
    std::size_t calls = 0;
    const auto recording = [&](double (*D)(double)) {
        return [&, D](double T) {
            if (calls++ < 2) firstEvaluations.push_back(T);
            return D(T);
        };
    };
    const Composition mix{0.9, 0.1, 0, 0, 0};
    EXPECT_NEAR(EOS::SpinodalTemperatureScan(mix, recording([](double T) { return 1200 - T; })), 1200, 1e-9);
    EXPECT_EQ(firstEvaluations, (std::vector<double>{1373.15, 1173.15}));
    // Rising roots are passed over, so is a search without a root.
    EXPECT_EQ(EOS::SpinodalTemperatureScan(mix, [](double T) { return T - 1200; }), 0);
    // Rising at 1000 K, falling at 700 K.
    EXPECT_NEAR(EOS::SpinodalTemperatureScan(mix, [](double T) { return (1000 - T) * (700 - T); }), 700, 1e-9);
}

TEST(SpinodalTemperatureScan, TheLowestPairDependsOnThePureComponent) {
    const struct {
        Composition x;
        double lowest;
    } cases[] = {{{1, 0, 0, 0, 0}, 300}, {{0, 0, 1, 0, 0}, 273.15}, {{0.5, 0, 0.5, 0, 0}, 573.15}};
    for (const auto& c : cases) {
        // The temperatures rise from every start, so the low ones are visited only as starts.
        std::vector<double> visited;
        EOS::SpinodalTemperatureScan(c.x, [&](double T) {
            visited.push_back(T);
            return 1 + 1 / T;
        });
        for (double lowest : {273.15, 300.0, 573.15})
            EXPECT_EQ(std::count(visited.begin(), visited.end(), lowest), lowest == c.lowest ? 1 : 0) << lowest;
    }
}

// The critical determinant is d(V) at every volume whose spinodal temperature is positive.
struct Stand {
    double (*spinodal)(double);
    double (*critical)(double);
    int* scans;
};

EOS::CriticalPoint Search(const Stand& s, double V1, double V2, double corr) {
    return EOS::CriticalPointSearch(
        [&](double V) {
            if (s.scans) ++*s.scans;
            return s.spinodal(V);
        },
        [&](double V, double) { return s.critical(V); }, V1, V2, corr);
}

double Everywhere(double) { return 600; }

TEST(CriticalPointSearch, FindsTheVolumeWhereTheCriticalDeterminantVanishes) {
    // Beyond both start volumes, at most a tenth of the volume per step.
    EOS::CriticalPoint c = Search({Everywhere, [](double V) { return 170 - V; }, nullptr}, 40, 60, 1);
    EXPECT_NEAR(c.Volume, 170, 1e-6);
    EXPECT_EQ(c.Temperature, 600);
    EXPECT_GT(c.Iterations, 5);
    // A root reached in the first iteration has index 0.
    c = Search({Everywhere, [](double V) { return V - 50; }, nullptr}, 48, 52, 1);
    EXPECT_EQ(c.Volume, 50);
    EXPECT_EQ(c.Iterations, 0);
}

TEST(CriticalPointSearch, Failures) {
    const EOS::CriticalPoint none{};
    const auto same = [](const EOS::CriticalPoint& a, const EOS::CriticalPoint& b) {
        return a.Volume == b.Volume && a.Temperature == b.Temperature && a.Pressure == b.Pressure &&
               a.Iterations == b.Iterations;
    };
    // A determinant that stays away from zero: 301 iterations, 303 scans.
    int scans = 0;
    EXPECT_TRUE(same(Search({Everywhere, [](double V) { return (V - 47.3) * (V - 47.3) + 1; }, &scans}, 40, 60, 1), none));
    EXPECT_EQ(scans, 303);
    const Stand linear{Everywhere, [](double V) { return 170 - V; }, nullptr};
    // Equal start volumes and a damping factor of 0 give zero steps away from the root.
    EXPECT_TRUE(same(Search(linear, 50, 50, 1), none));
    EXPECT_TRUE(same(Search(linear, 40, 60, 0), none));
    // A start volume of 0 as the current point.
    EXPECT_TRUE(same(Search({Everywhere, [](double V) { return 100 - V; }, nullptr}, 0, 60, 1), none));
    // A volume without spinodal temperature has determinant 0, but is no critical point.
    EXPECT_TRUE(same(Search({[](double) { return 0.0; }, [](double V) { return 170 - V; }, nullptr}, 40, 60, 1), none));
    EXPECT_TRUE(same(Search({[](double V) { return V < 100 ? 600.0 : 0.0; }, [](double V) { return 170 - V; }, nullptr},
                            40, 60, 1),
                     none));
    EXPECT_TRUE(same(Search(linear, NaN, 60, 1), none));
    EXPECT_TRUE(same(Search(linear, 40, 60, NaN), none));
    EXPECT_TRUE(same(Search({Everywhere, [](double) { return NaN; }, nullptr}, 40, 60, 1), none));
    // One present component: every point of the spinodal would pass.
    EXPECT_TRUE(same(EOS::CriticalPointSearch({1, 0, 0, 0, 0}, 40, 60, 1), none));
    EXPECT_TRUE(same(EOS::CriticalPointSearch({}, 40, 60, 1), none));
}

TEST(CriticalPointSearch, MovesAStartVolumeWithoutSpinodalOnce) {
    std::vector<double> visited;
    EOS::CriticalPointSearch(
        [&](double V) {
            visited.push_back(V);
            return V < 42 || V > 58 ? 0.0 : 600.0;
        },
        [](double V, double) { return 50 - V; }, 40, 60, 1);
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ(visited[0], 40);
    EXPECT_EQ(visited[1], 45);
    EXPECT_EQ(visited[2], 60);
    EXPECT_EQ(visited[3], 55);
}

}  // namespace
