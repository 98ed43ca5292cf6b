// Sets to second order against the full sets: every slot a second-order set
// fills holds the full set's bits, and the third-order slots stay 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using EOS::Composition;
using EOS::DerivativeOrder;
using EOS::DerivativeSet;
using DerivativeSetCheck::SecondOrderPart;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool SameSlots(const DerivativeSet& a, const DerivativeSet& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct State {
    Composition x;
    double T, V;
};

// One to five components, with and without salts, from just above a quarter of
// the covolume to a dilute gas and from just above 273.15 K to 3000 K; then
// states the contributions refuse or cannot evaluate.
std::vector<State> States() {
    const Composition fluids[] = {
        {1, 0, 0, 0, 0},         {0, 0, 1, 0, 0},           {0, 0, 0, 1, 0},          {0.9, 0.1, 0, 0, 0},
        {0, 0.5, 0.5, 0, 0},     {0.97, 0, 0, 0.03, 0},     {0.9, 0, 0, 0, 0.1},      {0, 0, 0, 0.4, 0.6},
        {0.87, 0.1, 0, 0.03, 0}, {0.8, 0.1, 0.1, 0, 0},     {0.86, 0.1, 0, 0.02, 0.02}, {0.6, 0.1, 0.1, 0.1, 0.1},
        {0.2, 0.2, 0.2, 0.2, 0.2}, {0.96, 0.01, 0.01, 0.01, 0.01}};
    const double temperatures[] = {273.16, 400, 647, 873.15, 1373.15, 3000};
    const double volumeFactors[] = {1.0001, 1.01, 1.3, 2, 4, 10, 100, 1e5};
    std::vector<State> states;
    for (const Composition& x : fluids)
        for (double T : temperatures)
            for (double f : volumeFactors) states.push_back({x, T, f * EOS::HardSphereCovolume(x) / 4});
    const Composition mix{0.6, 0.2, 0, 0.2, 0};
    for (const State& s : std::initializer_list<State>{{mix, 273.15, 40},
                                                       {mix, 673.15, 0},
                                                       {mix, 673.15, -5},
                                                       {mix, 673.15, 1e-300},
                                                       {mix, 1e308, 40},
                                                       {mix, NaN, 40},
                                                       {{0.5, NaN, 0, 0.5, 0}, 673.15, 40},
                                                       {{}, 673.15, 40}})
        states.push_back(s);
    return states;
}

// Calls check(name, evaluate) for each contribution at the state, where
// evaluate(order, out) fills its set to that order; the perturbation's sums are
// made for each order.
template <class Check>
void ForEachContribution(const State& s, Check check) {
    const EOS::HardSphereAtT spheres(s.x, s.T, true);
    check("hard sphere", [&](DerivativeOrder order, DerivativeSet& out) {
        return EOS::HardSphereDerivatives(spheres, s.V, out, order);
    });
    const EOS::DipoleAtT dipole(s.x, s.T, false);
    check("dipole", [&](DerivativeOrder order, DerivativeSet& out) {
        return EOS::DipoleDerivatives(dipole, s.V, out, order);
    });
    check("perturbation", [&](DerivativeOrder order, DerivativeSet& out) {
        const EOS::PerturbationAtT perturbation(s.x, s.T, order == DerivativeOrder::Third ? 3 : 2);
        return EOS::PerturbationDerivatives(perturbation, s.V, out, order);
    });
}

TEST(DerivativeOrder, SecondOrderSlotsAreTheFullSetsBitForBit) {
    int evaluated = 0;
    for (const State& s : States()) {
        SCOPED_TRACE(testing::Message() << "x=" << s.x[0] << "," << s.x[1] << "," << s.x[2] << "," << s.x[3] << ","
                                        << s.x[4] << " T=" << s.T << " V=" << s.V);
        const auto expectSame = [&](const char* what, auto evaluate) {
            DerivativeSet full, second;
            DerivativeSetCheck::FillWithNaN(full);
            DerivativeSetCheck::FillWithNaN(second);
            const bool fullFound = evaluate(DerivativeOrder::Third, full);
            const bool secondFound = evaluate(DerivativeOrder::Second, second);
            EXPECT_EQ(secondFound, fullFound) << what;
            EXPECT_TRUE(SameSlots(second, SecondOrderPart(full))) << what;
            evaluated += fullFound && !DerivativeSetCheck::IsZero(full);
        };
        ForEachContribution(s, expectSame);
        // The three through the frame, whose perturbation sums are made once per order.
        EOS::DerivativeSets full, second;
        const bool fullFound = EOS::EvaluateDerivatives(s.x, s.T, s.V, full, DerivativeOrder::Third);
        EXPECT_EQ(EOS::EvaluateDerivatives(s.x, s.T, s.V, second, DerivativeOrder::Second), fullFound);
        EXPECT_TRUE(SameSlots(second.HardSphere, SecondOrderPart(full.HardSphere)));
        EXPECT_TRUE(SameSlots(second.Dipole, SecondOrderPart(full.Dipole)));
        EXPECT_TRUE(SameSlots(second.Perturbation, SecondOrderPart(full.Perturbation)));
    }
    EXPECT_GT(evaluated, 1000);  // most states are inside every contribution's range
}

// The slots a first-order set fills: A, V and n.
DerivativeSet FirstOrderPart(DerivativeSet d) {
    d = SecondOrderPart(d);
    d.VV = 0;
    d.nV.fill(0);
    for (auto& row : d.nn) row.fill(0);
    return d;
}

// Sets to first order against those to second: A, V and n hold the second-order
// set's bits wherever that is found, and every other slot stays 0. A first-order
// set may be found where the second-order one is not (a second derivative that
// is not finite), never the other way round.
TEST(DerivativeOrder, FirstOrderSlotsAreTheSecondOrderSetsBitForBit) {
    int evaluated = 0;
    for (const State& s : States()) {
        SCOPED_TRACE(testing::Message() << "x=" << s.x[0] << "," << s.x[1] << "," << s.x[2] << "," << s.x[3] << ","
                                        << s.x[4] << " T=" << s.T << " V=" << s.V);
        const auto expectSame = [&](const char* what, auto evaluate) {
            DerivativeSet second, first;
            DerivativeSetCheck::FillWithNaN(second);
            DerivativeSetCheck::FillWithNaN(first);
            const bool secondFound = evaluate(DerivativeOrder::Second, second);
            const bool firstFound = evaluate(DerivativeOrder::First, first);
            if (secondFound) {
                EXPECT_TRUE(firstFound) << what;
                EXPECT_TRUE(SameSlots(first, FirstOrderPart(second))) << what;
            }
            if (!firstFound) {
                EXPECT_FALSE(secondFound) << what;
                EXPECT_TRUE(DerivativeSetCheck::IsZero(first)) << what;
            }
            if (firstFound) {
                EXPECT_TRUE(SameSlots(first, FirstOrderPart(first))) << what;
            }
            evaluated += secondFound && !DerivativeSetCheck::IsZero(second);
        };
        ForEachContribution(s, expectSame);
        // The three through the frame.
        EOS::DerivativeSets second, first;
        const bool secondFound = EOS::EvaluateDerivatives(s.x, s.T, s.V, second, DerivativeOrder::Second);
        const bool firstFound = EOS::EvaluateDerivatives(s.x, s.T, s.V, first, DerivativeOrder::First);
        if (secondFound) {
            EXPECT_TRUE(firstFound);
            EXPECT_TRUE(SameSlots(first.HardSphere, FirstOrderPart(second.HardSphere)));
            EXPECT_TRUE(SameSlots(first.Dipole, FirstOrderPart(second.Dipole)));
            EXPECT_TRUE(SameSlots(first.Perturbation, FirstOrderPart(second.Perturbation)));
        }
    }
    EXPECT_GT(evaluated, 1000);
}

// Far below any volume of the model (1e-20 cm3/mol) the dipole's third
// derivatives of water overflow while its second are finite: only the full set fails.
TEST(DerivativeOrder, ASecondOrderSetNeedsNoFiniteThirdOrderSlot) {
    const EOS::DipoleAtT water({1, 0, 0, 0, 0}, 605.88, false);
    DerivativeSet full, second;
    EXPECT_FALSE(EOS::DipoleDerivatives(water, 1e-20, full, DerivativeOrder::Third));
    EXPECT_TRUE(DerivativeSetCheck::IsZero(full));
    ASSERT_TRUE(EOS::DipoleDerivatives(water, 1e-20, second, DerivativeOrder::Second));
    EXPECT_TRUE(std::isfinite(second.VV) && std::isfinite(second.nn[0][0]) && second.VV != 0);
    EXPECT_TRUE(SameSlots(second, SecondOrderPart(second)));
}

// The stability determinant from second-order sets is DeterminantLU of the
// stability matrix from the full module sets, bit for bit, and so is the
// verdict on the state.
TEST(DerivativeOrder, StabilityDeterminantIsThatOfTheFullMatrix) {
    int determinants = 0;
    for (const State& s : States()) {
        SCOPED_TRACE(testing::Message() << "x0=" << s.x[0] << " T=" << s.T << " V=" << s.V);
        EOS::Matrix full = EOS::StabilityMatrix(s.x, s.T, s.V);
        const std::optional<double> expected = EOS::DeterminantLU(full);
        const std::optional<double> det = EOS::StabilityDeterminant(s.x, s.T, s.V);
        ASSERT_EQ(det.has_value(), expected.has_value());
        if (!det) continue;
        ++determinants;
        EXPECT_EQ(std::memcmp(&*det, &*expected, sizeof(double)), 0) << *det << " " << *expected;
        EXPECT_EQ(EOS::UnstableState(s.x, s.T, s.V), *expected > 0);
    }
    EXPECT_GT(determinants, 600);
}

}  // namespace
