/*
 * Checks how the energy contributions are joined into a pressure and fugacities, and what comes
 * back when a state cannot be evaluated. Results travel through module-level variables: an
 * evaluation fills the derivative sets, and the tests read those sets afterwards to rebuild the
 * expected number. Reading order therefore matters, since the next evaluation overwrites them. The
 * failure tests first put known values in the shared variables, so that a call that leaves them
 * alone can be told from one that writes its failure values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

namespace {

using EOS::Composition;
using EOS::Vector5;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(MinimumVolume, IsAQuarterOfTheCovolumeSum) {
    const struct {
        Composition x;
        double value;
    } cases[] = {
        {{1, 0, 0, 0, 0}, 7.114750000000022}, {{0, 1, 0, 0, 0}, 12.38},   {{0, 0, 1, 0, 0}, 11.0},
        {{0, 0, 0, 1, 0}, 15.0031},           {{0, 0, 0, 0, 1}, 20.44575}, {{0.6, 0.2, 0, 0.2, 0}, 9.74547},
        {{}, 0},                              {{-1, 0, 0, 0, 0}, -7.11475},
    };
    // The tolerance is relative, so the entry with value 0 must match exactly.
    for (const auto& c : cases) EXPECT_NEAR(EOS::MinimumVolume(c.x), c.value, 4e-15 * std::fabs(c.value)) << c.value;
    EXPECT_EQ(EOS::MinimumVolume({1, 0, 0, 0, 0}), 7.114750000000022);
}

TEST(MixtureDensity, DividesTheMolarMassByTheValue) {
    EXPECT_EQ(EOS::MixtureDensity({1, 0, 0, 0, 0}, 18.01528), 1.0);
    EXPECT_NEAR(EOS::MixtureDensity({0.9, 0, 0, 0.1, 0}, 1), 22.0599988, 1e-12);
    for (double bad : {0.0, -2.0, NaN}) EXPECT_EQ(EOS::MixtureDensity({1, 0, 0, 0, 0}, bad), 0) << bad;
}

TEST(ClearDerivatives, ZeroesAllThreeSetsAndLeavesTheCovolumes) {
    EOS::HardSphereDerivatives({0.2, 0.2, 0.2, 0.2, 0.2}, 673.15, 50);
    const Vector5 covolumes = EOS::CoVolumes;
    // Marks one slot in each of the other two sets by hand, so that clearing them has a visible
    // effect.
    EOS::ADip.nnn[4][4][4] = 1;
    EOS::APert.VVV = 1;
    EOS::ClearDerivatives();
    for (const EOS::DerivativeSet* s : {&EOS::AHs, &EOS::ADip, &EOS::APert}) {
        const double* first = &s->A;
        const double* last = &s->VVV;  // the record is plain doubles, A first and VVV last
        for (const double* p = first; p <= last; ++p) ASSERT_EQ(*p, 0);
    }
    EXPECT_EQ(EOS::CoVolumes, covolumes);
}

TEST(PressureTV, IsRTOverVLessTheVolumeDerivativesOfTheSets) {
    const struct {
        Composition x;
        double T, V;
    } cases[] = {
        {{0.8, 0, 0.2, 0, 0}, 673.15, 40}, {{1, 0, 0, 0, 0}, 673.15, 30}, {{0.5, 0.2, 0.1, 0.1, 0.1}, 600, 50},
        {{0, 0, 1, 0, 0}, 300, 200},
    };
    for (const auto& c : cases) {
        const double P = EOS::PressureTV(c.x, c.T, c.V);
        // Exact equality holds only if the terms are subtracted in this same order, because
        // floating-point subtraction is not associative. The sets must still be those of the
        // PressureTV call above, so this comes before energy() evaluates other volumes.
        EXPECT_EQ(P, ((EOS::R * c.T) / c.V - EOS::ADip.V) - EOS::AHs.V - EOS::APert.V);
        EXPECT_NE(EOS::AHs.V, 0);
        // ... and the volume derivative of the whole Helmholtz energy.
        const double h = 1e-5 * c.V;
        // The last term is the volume-dependent part of the ideal gas energy; its negative slope
        // in V supplies the RT/V of the pressure.
        const auto energy = [&](double V) {
            EOS::EvaluateDerivatives(c.x, c.T, V);
            return EOS::ADip.A + EOS::AHs.A + EOS::APert.A - EOS::R * c.T * std::log(V);
        };
        const double numeric = -(energy(c.V + h) - energy(c.V - h)) / (2 * h);
        EXPECT_NEAR(P, numeric, 1e-6 * (std::fabs(P) + 1));
    }
}

// States outside the model: the pressure is 0, the fugacity arrays hold 1 and 0,
// and the derivative sets keep the previous evaluation.
TEST(PressureTV, StatesOutsideTheModelGiveTheFailureValues) {
    const Composition water{1, 0, 0, 0, 0}, mix{0.6, 0.2, 0, 0.2, 0};
    const struct {
        Composition x;
        double T, V;
    } cases[] = {
        {water, 273.15, 30},
        {water, 200, 30},
        {water, 673.15, EOS::MinimumVolume(water)},
        // Above MinimumVolume (covolume 28.459) but not above a quarter of the
        // contributions' covolume (28.4959): the repulsive part is undefined.
        {water, 673.15, 7.12},
        {water, 673.15, EOS::HardSphereCovolume(water) / 4},
        {mix, 673.15, EOS::HardSphereCovolume(mix) / 4},
        {water, NaN, 30},
        {water, Inf, 30},
        {water, -Inf, 30},
        {water, 673.15, NaN},
        {water, 673.15, Inf},
        {water, 673.15, -10},
        {{}, 673.15, 30},
    };
    for (const auto& c : cases) {
        // Fills the sets from a valid state, so that the comparison after the failing call has an
        // earlier evaluation to find unchanged.
        EOS::PressureTV({0.5, 0.5, 0, 0, 0}, 673.15, 50);
        const EOS::DerivativeSet before = EOS::AHs;
        EXPECT_EQ(EOS::PressureTV(c.x, c.T, c.V), 0) << "T=" << c.T << " V=" << c.V;
        EXPECT_EQ(EOS::AHs.A, before.A);
        EXPECT_EQ(EOS::AHs.nnn[1][1][1], before.nnn[1][1][1]);
        EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
        EOS::FugacityValues = {5, 5, 5, 5, 5};
        // The pressure 10 is acceptable by itself, so the failure values must come from the state.
        EOS::FugacitiesFromDerivatives(c.x, c.T, 10, c.V);
        EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1})) << "T=" << c.T << " V=" << c.V;
        EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0}));
    }
    // The counterpart to the 7.12 case: 28.4959 / 4 is about 7.124, so 7.125 lies just inside the
    // model.
    EXPECT_GT(EOS::PressureTV(water, 673.15, 7.125), 0);
}

TEST(FugacitiesFromDerivatives, LandsEachCoefficientAtItsComponentsIndex) {
    const struct {
        Composition x;
        double T, P, V;
    } cases[] = {
        {{0.8, 0, 0.2, 0, 0}, 673.15, 100.62, 40},
        {{0, 0, 0, 1, 0}, 900, 50, 40},
        {{0.5, 0.2, 0.1, 0.1, 0.1}, 600, 30, 50},
    };
    for (const auto& c : cases) {
        EOS::FugacitiesFromDerivatives(c.x, c.T, c.P, c.V);
        const double RT = EOS::R * c.T, lnZ = std::log((c.V * c.P) / RT);
        // k counts present components while i runs over all five, because the sets are packed. For
        // {0.8, 0, 0.2, 0, 0}, component 2 reads slot n[1] and its coefficient lands at index 2.
        for (int i = 0, k = 0; i < 5; ++i) {
            if (c.x[i] > 0) {
                const double phi = std::exp(((EOS::ADip.n[k] + EOS::AHs.n[k]) + EOS::APert.n[k]) / RT - lnZ);
                EXPECT_EQ(EOS::FugacityCoefficients[i], phi) << i;
                EXPECT_EQ(EOS::FugacityValues[i], (phi * c.x[i]) * c.P) << i;
                ++k;
            } else {
                EXPECT_EQ(EOS::FugacityCoefficients[i], 1) << i;
                EXPECT_EQ(EOS::FugacityValues[i], 0) << i;
            }
        }
    }
}

TEST(FugacitiesFromDerivatives, APressureThatIsNotPositiveGivesTheFailureValues) {
    // Infinity passes a plain P > 0 test, so it needs rejecting separately.
    for (double P : {0.0, -5.0, NaN, Inf}) {
        EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
        EOS::FugacitiesFromDerivatives({0.8, 0, 0.2, 0, 0}, 673.15, P, 40);
        EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1})) << P;
        EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0})) << P;
    }
}

// H2O-NaCl at 298.15 K and 70 cm3/mol: ln(phi) of NaCl is about 706, below the
// exponent limit, but phi x P is not a double any more. Every fugacity driver
// then gives the failure values rather than an infinite fugacity.
TEST(FugacityDrivers, AFugacityBeyondTheDoubleRangeGivesTheFailureValues) {
    const Composition x{0.95, 0, 0, 0.05, 0};
    const double T = 298.15, V = 70, P = EOS::PressureTV(x, T, V);
    ASSERT_GT(P, 0);
    // Slot 1 is NaCl, the second present component. Working in logarithms lets the two assertions
    // below show that the state sits in the narrow window where phi fits a double, whose logarithm
    // ends near 709.8, but phi x P does not.
    const double lnPhi = ((EOS::ADip.n[1] + EOS::AHs.n[1]) + EOS::APert.n[1]) / (EOS::R * T) - std::log(V * P / (EOS::R * T));
    ASSERT_LT(lnPhi, std::log(std::numeric_limits<double>::max()));
    ASSERT_GT(lnPhi + std::log(x[3] * P), std::log(std::numeric_limits<double>::max()));
    // The drivers share one signature, so the same state and preset arrays test each in turn.
    for (auto driver : {EOS::FugacitiesFromDerivatives, EOS::FugacitiesFromTerms, EOS::FugacitiesByComponent}) {
        EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
        EOS::FugacityValues = {5, 5, 5, 5, 5};
        driver(x, T, P, V);
        EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1}));
        EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0}));
    }
}

}  // namespace
