// The automatic spinodal search: its cascade of intervals with a stand-in
// search, and its temperatures on the real model against a vanishing
// stability determinant.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "eos/EOS.h"

using EOS::Composition;
using EOS::SpinodalResult;

namespace {

const Composition Mixture{0.9, 0.1, 0, 0, 0};

// A stand-in search: the result for each interval, by its lower end, and the
// lower ends it was asked for, in order.
struct Searches {
    std::map<double, SpinodalResult> answers;
    std::vector<double> asked;
    EOS::SpinodalSearch search() {
        return [this](double T1, double T2) {
            EXPECT_LT(T1, T2);
            asked.push_back(T1);
            const auto found = answers.find(T1);
            return found == answers.end() ? SpinodalResult{0, 200, 0} : found->second;
        };
    }
};

double Determinant(const Composition& x, double T, double V) {
    EOS::Matrix Q = EOS::StabilityMatrix(x, T, V);
    return EOS::DeterminantLU(Q).value();
}

}  // namespace

TEST(AutomaticSpinodal, TheCascadeOverItsIntervals) {
    const std::vector<double> all{1173.15, 973.15, 773.15, 673.15, 573.15};
    struct Case {
        const char* what;
        std::map<double, SpinodalResult> answers;
        std::vector<double> asked;
        SpinodalResult chosen;
        int solutions;
    };
    const Case cases[] = {
        {"a falling first root is taken, a second counts", {{1173.15, {1250, 5, -2}}, {973.15, {1050, 7, -3}}}, all,
         {1250, 5, -2}, 2},
        {"a rising first root is passed over", {{1173.15, {1250, 5, 2}}, {973.15, {1050, 7, -3}}}, all, {1050, 7, -3}, 2},
        {"only the third finds one", {{773.15, {850, 4, -1}}}, all, {850, 4, -1}, 1},
        {"temperatures agreeing to 1e-4 K are one solution",
         {{1173.15, {1250.00001, 5, -2}}, {973.15, {1250.00003, 6, -2}}}, all, {1250.00001, 5, -2}, 1},
        {"temperatures 1e-3 K apart are two solutions", {{1173.15, {1200.001, 5, -2}}, {973.15, {1200, 6, -2}}},
         all, {1200.001, 5, -2}, 2},
        {"a search without a root between them makes two",
         {{1173.15, {1250, 5, -2}}, {973.15, {0, 200, 0}}, {773.15, {1250, 9, -2}}}, all, {1250, 5, -2}, 2},
        {"an end inside the next interval skips it", {{1173.15, {1100, 5, 1}}, {773.15, {800, 3, -1}}},
         {1173.15, 773.15, 673.15, 573.15}, {800, 3, -1}, 2},
        {"an end exactly at the next interval's upper end skips it", {{1173.15, {1173.15, 5, 1}}, {773.15, {800, 3, -1}}},
         {1173.15, 773.15, 673.15, 573.15}, {800, 3, -1}, 2},
        {"an end below every interval skips them all", {{1173.15, {600, 8, -1}}}, {1173.15}, {600, 8, -1}, 1},
        {"an end inside the fourth skips it too", {{1173.15, {700, 8, 1}}, {573.15, {690, 2, -4}}},
         {1173.15, 573.15}, {690, 2, -4}, 2},
        {"no falling determinant is no result", {{1173.15, {1250, 5, 2}}, {973.15, {1050, 7, 3}}}, all, {0, 0, 0}, 0},
        {"nothing found anywhere", {}, all, {0, 0, 0}, 0},
        {"a root where the model has no state is none", {{1173.15, {250, 50, -1}}, {673.15, {273.15, 60, -1}}}, all,
         {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Searches s{c.answers, {}};
        const EOS::AutomaticSpinodalResult r = EOS::AutomaticSpinodal(Mixture, s.search());
        EXPECT_EQ(s.asked, c.asked);
        EXPECT_EQ(r.Chosen.Root, c.chosen.Root);
        EXPECT_EQ(r.Chosen.Iterations, c.chosen.Iterations);
        EXPECT_EQ(r.Chosen.Slope, c.chosen.Slope);
        EXPECT_EQ(r.Solutions, c.solutions);
    }
}

TEST(AutomaticSpinodal, TheLowestIntervalDependsOnThePureComponent) {
    const struct {
        Composition x;
        double lowest;
    } cases[] = {{{1, 0, 0, 0, 0}, 300}, {{0, 0, 1, 0, 0}, 273.15}, {{0.5, 0, 0.5, 0, 0}, 573.15}, {Mixture, 573.15}};
    for (const auto& c : cases) {
        std::vector<std::pair<double, double>> asked;
        EOS::AutomaticSpinodal(c.x, [&](double T1, double T2) {
            asked.emplace_back(T1, T2);
            return SpinodalResult{};
        });
        ASSERT_EQ(asked.size(), 5u);
        EXPECT_EQ(asked.back(), std::make_pair(c.lowest, 673.15));
    }
}

// Pure water at 56 cm3/mol: from 573.15 and 673.15 K the search ends at about
// 647.62 K in its iteration 6, where the determinant changes sign.
TEST(SpinodalOfTheModel, PureWaterAt56) {
    const Composition water{1, 0, 0, 0, 0};
    const SpinodalResult r = EOS::SpinodalTemperature(water, 56, 573.15, 673.15);
    EXPECT_NEAR(r.Root, 647.62, 0.005);
    EXPECT_EQ(r.Iterations, 6);
    EXPECT_LT(Determinant(water, r.Root - 0.01, 56) * Determinant(water, r.Root + 0.01, 56), 0);
    const EOS::AutomaticSpinodalResult a = EOS::AutomaticSpinodal(water, 56);
    EXPECT_NEAR(a.Chosen.Root, r.Root, 1e-9);
    EXPECT_EQ(a.Solutions, 1);
}

// The search stops at the first step below 1e-13 of the temperature, not
// before: H2O-CO2 at 20 cm3/mol from 673.15 and 873.15 K takes nine steps.
TEST(SpinodalOfTheModel, TheSearchEndsOnTheFirstStepBelow1e13OfTheTemperature) {
    std::vector<double> visited;
    const auto determinant = [&](double T) {
        visited.push_back(T);
        return Determinant(Mixture, T, 20);
    };
    const SpinodalResult r = EOS::SpinodalTemperature(determinant, 673.15, 873.15);
    ASSERT_GT(r.Root, 0);
    // The two starts, one temperature per step, then the two of the slope.
    ASSERT_EQ(visited.size(), std::size_t(r.Iterations) + 5);
    const std::vector<double> steps(visited.begin() + 2, visited.end() - 2);
    EXPECT_EQ(steps.back(), r.Root);
    // The first step starts from the start with the larger determinant magnitude.
    double before = std::fabs(Determinant(Mixture, 873.15, 20)) >= std::fabs(Determinant(Mixture, 673.15, 20))
                        ? 873.15
                        : 673.15;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double relative = std::fabs((steps[k] - before) / steps[k]);
        before = steps[k];
        if (k + 1 < steps.size()) {
            EXPECT_GE(relative, 1e-13) << k;
        } else {
            EXPECT_LT(relative, 1e-13);
        }
    }
}

// The sign scan passes over a state only where no search could end on a
// falling determinant: there the determinant stays below 0 on a 5 K scan up to
// 3000 K and no search of the cascade ends on a falling root. Where it dips
// through 0 between two of the scan's temperatures (500-515 K for the
// five-component fluid at 52.0765 cm3/mol), it searches.
TEST(SpinodalOfTheModel, TheSignScanPassesOverStatesWithoutAFallingSpinodal) {
    const struct {
        Composition x;
        double V;
        bool mayExist;
    } states[] = {
        {{0, 0.5, 0.5, 0, 0}, 40, false},   {{0, 0.5, 0.5, 0, 0}, 200, false}, {{0, 0.9, 0.1, 0, 0}, 1000, false},
        {{1, 0, 0, 0, 0}, 56, true},        {Mixture, 60, true},               {{0.6, 0.1, 0.1, 0.1, 0.1}, 52.0765, true},
        {{0.2, 0.2, 0.2, 0.2, 0.2}, 40, true},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.V);
        ASSERT_EQ(EOS::FallingSpinodalMayExist(s.x, s.V), s.mayExist);
        const auto bare = [&](double T) { return Determinant(s.x, T, s.V); };
        if (s.mayExist) continue;
        for (const auto& pair : EOS::SpinodalStartPairs(s.x))
            EXPECT_FALSE(EOS::SpinodalTemperature(s.x, s.V, pair[0], pair[1]).Slope < 0) << pair[0];
        double before = bare(274);
        for (double T = 279; T <= 3000; T += 5) {
            const double D = bare(T);
            EXPECT_LT(D, 0) << T;
            EXPECT_FALSE(before >= 0 && D < 0) << T;
            before = D;
        }
    }
    // The narrow dip: the cascade finds it, and so does the model's search.
    const Composition five{0.6, 0.1, 0.1, 0.1, 0.1};
    const double T = EOS::SpinodalTemperatureScan(five, 52.0765);
    EXPECT_GT(T, 500);
    EXPECT_LT(T, 515);
    EXPECT_EQ(T, EOS::SpinodalTemperatureScan(five, [&](double t) { return Determinant(five, t, 52.0765); }));
}

// The scan gives up searches that circle a minimum of |D| away from 0 and
// searches that walk down below 100 K; its temperature is still the first
// falling root of the five full searches, also where every search circles
// (five equal parts at 40 cm3/mol) and where the full searches walk down to a
// root near 0 K, outside the model (the water-free fluids).
TEST(SpinodalOfTheModel, TheScanTakesTheFirstFallingRootOfTheFullSearches) {
    const struct {
        Composition x;
        double V;
    } states[] = {{Mixture, 60},  {Mixture, 872},   {{0.2, 0.2, 0.2, 0.2, 0.2}, 40}, {{0.2, 0.2, 0.2, 0.2, 0.2}, 19.28},
                  {{0.85, 0, 0, 0.15, 0}, 41.32}, {{0.6, 0.1, 0.1, 0.1, 0.1}, 98.6}, {{0, 0, 0, 1, 0}, 163},
                  {{0, 0.5, 0.5, 0, 0}, 40},      {{0, 0.5, 0.5, 0, 0}, 60},        {{0, 0, 0.779, 0.221, 0}, 40}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.V);
        double first = 0;
        for (const auto& pair : EOS::SpinodalStartPairs(s.x)) {
            const SpinodalResult r = EOS::SpinodalTemperature(s.x, s.V, pair[0], pair[1]);
            if (r.Slope < 0) {
                first = r.Root;
                break;
            }
        }
        EXPECT_EQ(EOS::SpinodalTemperatureScan(s.x, s.V), first);
    }
}

TEST(SpinodalOfTheModel, AutomaticTemperaturesMakeTheDeterminantVanish) {
    const struct {
        Composition x;
        double V;
    } states[] = {{Mixture, 30}, {Mixture, 56}, {{1, 0, 0, 0, 0}, 40}, {{0.8, 0.1, 0.1, 0, 0}, 50},
                  {{0.9, 0, 0, 0.1, 0}, 40}, {{0, 1, 0, 0, 0}, 94}, {{0, 1, 0, 0, 0}, 120},
                  // The determinant bulges between 1173.15 and 1373.15 K and falls through 0
                  // at 1334.2 and 1357.4 K: the secant from the two ends walks off the interval.
                  {{0.6, 0.1, 0.1, 0.1, 0.1}, 18}, {{0.6, 0.1, 0.1, 0.1, 0.1}, 22}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.V);
        const EOS::AutomaticSpinodalResult a = EOS::AutomaticSpinodal(s.x, s.V);
        const double T = a.Chosen.Root;
        ASSERT_GT(T, EOS::LowestTemperature);
        EXPECT_GE(a.Solutions, 1);
        const double below = Determinant(s.x, T - 0.001, s.V), above = Determinant(s.x, T + 0.001, s.V);
        EXPECT_GT(below, 0);  // the determinant falls through 0 as T rises
        EXPECT_LT(above, 0);
        EXPECT_NEAR(a.Chosen.Slope, (above - below) / 0.002, 1e-9 * std::fabs(a.Chosen.Slope));
        EXPECT_LT(std::fabs(Determinant(s.x, T, s.V)), 1e-6 * std::fabs(below));
    }
}

// A temperature is reported only where the determinant changes sign and the
// state lies inside the model. Pure NaCl at 15.0031 cm3/mol: a search once
// stopped at 1055.835 K on a step negligible against a determinant of -2e87,
// where D is 3.5e21 between neighbours of -2.3e87 and -4.7e87. H2O-CO2 at
// 7.645 cm3/mol lies below the model's volumes, where the derivatives still
// evaluate (610.64 K was reported); at 7.6496 it lies just inside them.
TEST(SpinodalOfTheModel, OnlyWhereTheDeterminantChangesSignInsideTheModel) {
    const struct {
        Composition x;
        double V;
        bool inside;  // the volume lies inside the model
        bool found;
    } states[] = {
        {{0, 0, 0, 1, 0}, 15.003100000015046, true, false},
        {Mixture, 7.645, false, false},
        {Mixture, 7.6496, true, true},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.V);
        ASSERT_EQ(EOS::InsideModel(s.x, 1000, s.V), s.inside);
        const EOS::AutomaticSpinodalResult a = EOS::AutomaticSpinodal(s.x, s.V);
        const double T = a.Chosen.Root;
        EXPECT_EQ(T > 0, s.found) << T;
        for (const auto& pair : EOS::SpinodalStartPairs(s.x)) {
            const SpinodalResult r = EOS::SpinodalTemperature(s.x, s.V, pair[0], pair[1]);
            if (!(r.Root > 0)) continue;
            EXPECT_TRUE(EOS::InsideModel(s.x, r.Root, s.V)) << r.Root;
            EXPECT_LT(Determinant(s.x, r.Root - 0.001, s.V) * Determinant(s.x, r.Root + 0.001, s.V), 0) << r.Root;
        }
    }
}
