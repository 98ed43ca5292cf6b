// The model at one composition and temperature: one value used for many
// volumes, in any order of calls, gives bit for bit what the free forms give at
// each state afresh; its set pressure is that of the sets' own V slots; its
// slope is the derivative of its pressure; and it fails where they fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "eos/EOS.h"

namespace {

using EOS::Composition;
using EOS::MixtureAtT;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

const Composition Fluids[] = {
    {1, 0, 0, 0, 0},           {0, 1, 0, 0, 0},           {0, 0, 1, 0, 0},
    {0.9, 0, 0, 0.1, 0},       {0.85, 0, 0, 0, 0.15},     {0.7, 0.3, 0, 0, 0},
    {0, 0.6, 0.4, 0, 0},       {0.8, 0.1, 0, 0.1, 0},     {0.8, 0, 0, 0.12, 0.08},
    {0.6, 0.1, 0.1, 0.1, 0.1}, {0.5, 0.2, 0.1, 0.1, 0.1}, {1e-9, 0, 0.5, 0, 0.5},
};
// The first two lie outside the model.
const double Temperatures[] = {200, 273.15, 273.16, 300, 573.15, 673.15, 1200, 3000, 1.68e5};

// The lowest volume inside the model, and volumes from just above it to the
// ideal-gas region.
double LowestVolume(const Composition& x) { return std::max(EOS::MinimumVolume(x), EOS::HardSphereCovolume(x) / 4); }
std::vector<double> Volumes(const Composition& x) {
    const double lowest = LowestVolume(x);
    std::vector<double> V;
    for (double factor : {1 + 1e-12, 1.0001, 1.01, 1.2, 1.6, 2.5, 4.0, 10.0, 100.0, 1e4, 1e8})
        V.push_back(lowest * factor);
    return V;
}

std::string State(const Composition& x, double T, double V) {
    std::string s = "x = (";
    for (double xi : x) s += std::to_string(xi) + " ";
    return s + "), T = " + std::to_string(T) + ", V = " + std::to_string(V);
}

bool SameSets(const EOS::DerivativeSets& a, const EOS::DerivativeSets& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSame(const EOS::Fugacities& a, const EOS::Fugacities& b) {
    EXPECT_EQ(a.Found, b.Found);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.Coefficients[i], b.Coefficients[i]) << "component " << i;
        EXPECT_EQ(a.Values[i], b.Values[i]) << "component " << i;
    }
}

// The residual potentials as the sum of the contributions' own array forms.
std::optional<EOS::Vector5> SumOfArrayForms(const Composition& x, double T, double V, bool byComponent) {
    const auto D = EOS::DipoleArrayForm(2, x, T, V, byComponent);
    const auto H = EOS::HardSphereArrayForm(2, x, T, V, byComponent);
    const auto Q = EOS::PerturbationArrayForm(2, x, T, V, byComponent);
    if (!D || !H || !Q) return std::nullopt;
    EOS::Vector5 mu{};
    for (int i = 0, l = 0; i < 5; ++i) {
        if (!(x[i] > 0)) continue;
        const int k = byComponent ? i : l;
        mu[l++] = ((*Q)[k] + (*D)[k]) + (*H)[k];
    }
    return mu;
}

// One value per (x, T), asked in the order given: the first call prepares
// what it needs, later ones what they need beyond.
enum class Order { PressureFirst, SetsFirst, FugacitiesFirst };

void CompareAtEveryVolume(const Composition& x, double T, Order order) {
    const MixtureAtT mixture(x, T);
    const double P = 50;
    std::vector<double> volumes = Volumes(x);
    for (double outside : {LowestVolume(x), 0.5 * LowestVolume(x), 0.0, -40.0}) volumes.push_back(outside);
    for (double V : volumes) {
        SCOPED_TRACE(State(x, T, V));
        if (order == Order::SetsFirst) {
            const auto sets = mixture.Sets(V), fresh = EOS::DerivativeSetsAt(x, T, V);
            ASSERT_EQ(sets.has_value(), fresh.has_value());
            if (sets) {
                EXPECT_TRUE(SameSets(*sets, *fresh));
            }
        }
        if (order == Order::FugacitiesFirst) {
            for (bool byComponent : {false, true}) {
                ExpectSame(mixture.FugacitiesAt(P, V, byComponent), EOS::FugacitiesFromArrayForms(x, T, P, V, byComponent));
                EXPECT_EQ(mixture.ResidualPotentials(V, byComponent), SumOfArrayForms(x, T, V, byComponent));
            }
        }
        EXPECT_EQ(mixture.Pressure(V), EOS::PressureFromArrayForms(x, T, V));
        const auto withSlope = mixture.PressureWithSlope(V);
        if (withSlope) {
            EXPECT_EQ(std::optional(withSlope->P), mixture.Pressure(V));
        } else if (const auto pressure = mixture.Pressure(V)) {
            ADD_FAILURE() << "a pressure " << *pressure << " without a slope";
        }
        // The set pressure is the sets' own wherever the sets are formed.
        const auto sets = EOS::DerivativeSetsAt(x, T, V);
        const auto fromSets = mixture.PressureFromSets(V);
        EXPECT_EQ(fromSets, EOS::PressureFromSets(x, T, V));
        if (sets && EOS::InsideModel(x, T, V)) {
            EXPECT_EQ(fromSets, EOS::PressureFromSets(*sets, T, V));
        }
        EXPECT_EQ(mixture.FugacityLogSum(P, V), EOS::FugacityLogSum(x, T, P, V));
        if (order != Order::FugacitiesFirst)
            ExpectSame(mixture.FugacitiesAt(P, V, true), EOS::FugacitiesFromArrayForms(x, T, P, V, true));
        if (order != Order::SetsFirst) {
            EOS::DerivativeSets handed, fresh;
            EXPECT_EQ(mixture.EvaluateDerivatives(V, handed), EOS::EvaluateDerivatives(x, T, V, fresh));
            EXPECT_TRUE(SameSets(handed, fresh));
        }
    }
}

}  // namespace

TEST(MixtureAtT, EveryFunctionIsItsFreeFormBitForBit) {
    for (const Composition& x : Fluids)
        for (double T : Temperatures)
            for (Order order : {Order::PressureFirst, Order::SetsFirst, Order::FugacitiesFirst})
                CompareAtEveryVolume(x, T, order);
}

// The slope against a central difference of the pressure, and against the
// slope that the derivative sets give (their dipole has the exact unit factor,
// the array forms' the rounded one).
TEST(MixtureAtT, SlopeIsTheDerivativeOfThePressure) {
    int compared = 0;
    for (const Composition& x : Fluids)
        for (double T : {300.0, 673.15, 1200.0, 3000.0}) {
            const MixtureAtT mixture(x, T);
            for (double V : Volumes(x)) {
                SCOPED_TRACE(State(x, T, V));
                const auto r = mixture.PressureWithSlope(V);
                ASSERT_TRUE(r);
                // Within rounding of the pole, D = 1 - b / (4 V) has few digits left.
                if (V < 1.00001 * LowestVolume(x)) continue;
                // Steps small against the distance to the hard spheres' pole.
                const double h = std::min(1e-5 * V, 1e-4 * (V - EOS::HardSphereCovolume(x) / 4));
                const double up = V + h, down = V - h;
                const auto above = mixture.Pressure(up), below = mixture.Pressure(down);
                if (!above || !below) continue;  // the step leaves the model
                const double quotient = (*above - *below) / (up - down);
                // The quotient's rounding error is about 1e-16 |P| / h.
                const double tolerance = 1e-6 * std::abs(r->dPdV) + 1e-10 * std::abs(r->P) / h;
                EXPECT_NEAR(r->dPdV, quotient, tolerance);
                const auto sets = mixture.Sets(V);
                ASSERT_TRUE(sets);
                const double fromSets = ((-(EOS::R * T) / (V * V) - sets->HardSphere.VV) - sets->Dipole.VV) -
                                        sets->Perturbation.VV;
                EXPECT_NEAR(r->dPdV, fromSets, 1e-8 * std::abs(fromSets));
                ++compared;
            }
        }
    EXPECT_GT(compared, 400);
}

// Outside the model and for non-finite input: no pressure, slope, set pressure,
// log sum or fugacities, and a set only where the free form has one.
TEST(MixtureAtT, FailsWhereTheModelHasNoState) {
    const Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};
    const double lowest = LowestVolume(AllFive);
    const struct Case {
        const char* name;
        Composition x;
        double T, V;
    } cases[] = {
        {"T at 273.15 K", AllFive, 273.15, 40},
        {"T below the model", AllFive, 200, 40},
        {"NaN T", AllFive, NaN, 40},
        {"infinite T", AllFive, Inf, 40},
        {"V at the lowest volume", AllFive, 673.15, lowest},
        {"V below the lowest volume", AllFive, 673.15, lowest * (1 - 1e-9)},
        {"V = 0", AllFive, 673.15, 0},
        {"negative V", AllFive, 673.15, -40},
        {"NaN V", AllFive, 673.15, NaN},
        {"infinite V", AllFive, 673.15, Inf},
        {"NaN fraction", {NaN, 0.5, 0, 0, 0}, 673.15, 40},
        {"infinite fraction", {Inf, 0, 0, 0, 0}, 673.15, 40},
        {"no present component", {0, 0, 0, 0, 0}, 673.15, 40},
        {"band between the minimum volume and the hard spheres' quarter", {1, 0, 0, 0, 0}, 673.15, 7.12},
        {"an overflowing perturbation", {0.5, 0.2, 0.1, 0.15, 0.05}, 1.68e5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double T = c.T, V = c.V;
        const MixtureAtT mixture(c.x, T);
        EXPECT_EQ(mixture.Inside(V), EOS::InsideModel(c.x, T, V));
        EXPECT_FALSE(mixture.Pressure(V));
        EXPECT_FALSE(mixture.PressureWithSlope(V));
        EXPECT_FALSE(mixture.PressureFromSets(V));
        EXPECT_FALSE(mixture.FugacityLogSum(50, V));
        EXPECT_FALSE(mixture.FugacitiesAt(50, V).Found);
        EXPECT_FALSE(mixture.FugacitiesAt(50, V, true).Found);
        EXPECT_EQ(mixture.Sets(V).has_value(), EOS::DerivativeSetsAt(c.x, T, V).has_value());
    }
    // Between the minimum volume and a quarter of the hard spheres' covolume (7.11475 to 7.12398
    // cm3/mol for water) the model has no state.
    for (const double V : {7.115, 7.12, 7.1239}) {
        EXPECT_FALSE(MixtureAtT({1, 0, 0, 0, 0}, 673.15).Inside(V)) << V;
        EXPECT_FALSE(EOS::InsideModel({1, 0, 0, 0, 0}, 673.15, V)) << V;
    }
}

// A pressure that is no positive finite number gives no log sum and no fugacities.
TEST(MixtureAtT, FugacitiesNeedAPositiveFinitePressure) {
    const MixtureAtT mixture({0.8, 0.2, 0, 0, 0}, 673.15);
    ASSERT_TRUE(mixture.FugacityLogSum(50, 40));
    for (double P : {0.0, -1.0, NaN, Inf}) {
        SCOPED_TRACE(P);
        EXPECT_FALSE(mixture.FugacityLogSum(P, 40));
        EXPECT_FALSE(mixture.FugacitiesAt(P, 40).Found);
    }
}

// The work counter: a fresh five-component pressure is its unit (1000), what depends on
// x and T alone is counted once for a MixtureAtT, fewer components cost less, and
// evaluations on another thread are not counted on this one.
TEST(MixtureAtT, WorkCountsEachEvaluationOnItsThread) {
    const Composition five{0.6, 0.1, 0.1, 0.1, 0.1}, two{0.7, 0.3, 0, 0, 0};
    const auto work = [](const auto& evaluate) {
        const std::int64_t before = EOS::ModelWork();
        evaluate();
        return EOS::ModelWork() - before;
    };
    EXPECT_EQ(work([&] { EXPECT_TRUE(EOS::PressureFromArrayForms(five, 673.15, 40)); }), 1000);
    const MixtureAtT mixture(five, 673.15);
    EXPECT_EQ(work([&] { EXPECT_TRUE(mixture.Pressure(40)); }), 1000);
    EXPECT_EQ(work([&] { EXPECT_TRUE(mixture.Pressure(41)); }), 50);
    EXPECT_GT(work([&] { EXPECT_TRUE(mixture.Sets(41)); }), 2000);
    EXPECT_LT(work([&] { EXPECT_TRUE(EOS::PressureFromArrayForms(two, 673.15, 40)); }), 500);
    EXPECT_EQ(work([&] { std::thread([&] { EXPECT_TRUE(EOS::PressureFromArrayForms(five, 673.15, 40)); }).join(); }), 0);
}
