/*
 * Checks the model's limits, the three derivative sets, the pressure and the fugacity drivers
 * through the state they share in namespace EOS. An evaluation leaves its results in ADip, AHs and
 * APert, and a driver leaves its own in FugacityCoefficients and FugacityValues, so a test must
 * read them before the next call overwrites them. Expected values are either written out, rebuilt
 * from the sets the call left behind, or taken from a numerical derivative. Tests of failing input
 * first plant recognisable values, so that a call which writes nothing cannot be mistaken for one
 * that writes the failure values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using EOS::Composition;
using EOS::Vector5;
using DerivativeSetCheck::FillWithNaN;
using DerivativeSetCheck::IsZero;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The sum is linear and unguarded: the mixture gives 0.6 x 7.11475 + 0.2 x 12.38 + 0.2 x 15.0031 =
// 9.74547, and a fraction of -1 gives a negative volume.
TEST(MinimumVolume, IsAQuarterOfTheCovolumeSum) {
    const struct {
        Composition x;
        double value;
    } cases[] = {
        {{1, 0, 0, 0, 0}, 7.114750000000022}, {{0, 1, 0, 0, 0}, 12.38},   {{0, 0, 1, 0, 0}, 11.0},
        {{0, 0, 0, 1, 0}, 15.0031},           {{0, 0, 0, 0, 1}, 20.44575}, {{0.6, 0.2, 0, 0.2, 0}, 9.74547},
        {{}, 0},                              {{-1, 0, 0, 0, 0}, -7.11475},
    };
    // The tolerance is relative, so for the empty composition it is 0 and the result must be
    // exactly 0.
    for (const auto& c : cases) EXPECT_NEAR(EOS::MinimumVolume(c.x), c.value, 4e-15 * std::fabs(c.value)) << c.value;
    // Pins the last bits for pure water, where the relative tolerance above would still accept a
    // deviation of about 3e-14.
    EXPECT_EQ(EOS::MinimumVolume({1, 0, 0, 0, 0}), 7.114750000000022);
}

TEST(MixtureDensity, DividesTheMolarMassByTheValue) {
    EXPECT_EQ(EOS::MixtureDensity({1, 0, 0, 0, 0}, 18.01528), 1.0);
    // With a value of 1 the result is the molar mass of the mixture itself.
    const struct {
        Composition x;
        double value, expected;
    } cases[] = {
        {{0.9, 0, 0, 0.1, 0}, 1, 22.0599988},
        {{0.9, 0, 0, 0, 0.1}, 20, (0.9 * 18.01528 + 0.1 * 74.57143) / 20},  // 1.1835 g/cm3
    };
    for (const auto& c : cases) EXPECT_NEAR(EOS::MixtureDensity(c.x, c.value), c.expected, 1e-12) << c.value;
    for (double bad : {0.0, -2.0, NaN}) EXPECT_EQ(EOS::MixtureDensity({1, 0, 0, 0, 0}, bad), 0) << bad;
}

// Dirties each set before the clear: the hard-sphere call fills AHs, and one slot each is set by
// hand in ADip and APert, including the very last nnn entry. The covolumes are copied beforehand
// because the clear must not touch them.
TEST(ClearDerivatives, ZeroesAllThreeSetsAndLeavesTheCovolumes) {
    EOS::HardSphereDerivatives({0.2, 0.2, 0.2, 0.2, 0.2}, 673.15, 50);
    const Vector5 covolumes = EOS::CoVolumes;
    EOS::ADip.nnn[4][4][4] = 1;
    EOS::APert.VVV = 1;
    EOS::ClearDerivatives();
    for (const EOS::DerivativeSet* s : {&EOS::AHs, &EOS::ADip, &EOS::APert}) EXPECT_TRUE(IsZero(*s));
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
        // Compared bit for bit, so the order of the subtractions matters: dipole, then hard
        // sphere, then perturbation. Regrouping the sum could change the last bits. The sets read
        // here are those PressureTV has just left.
        EXPECT_EQ(P, ((EOS::R * c.T) / c.V - EOS::ADip.V) - EOS::AHs.V - EOS::APert.V);
        // Guards against sets left at zero, with which the equality above would hold for a bare
        // RT/V.
        EXPECT_NE(EOS::AHs.V, 0);
        // ... and the volume derivative of the whole Helmholtz energy.
        const double h = 1e-5 * c.V;
        // Overwrites the global sets on each call, so the checks on the sets of PressureTV have to
        // come first. Terms of the energy that do not depend on V are left out because they cancel
        // in the difference.
        const auto energy = [&](double V) {
            EOS::EvaluateDerivatives(c.x, c.T, V);
            return EOS::ADip.A + EOS::AHs.A + EOS::APert.A - EOS::R * c.T * std::log(V);
        };
        // Central difference, whose error shrinks with the square of h; at V = 40 the step is
        // 4e-4. The + 1 in the tolerance below keeps it from vanishing when the pressure is near
        // 0.
        const double numeric = -(energy(c.V + h) - energy(c.V - h)) / (2 * h);
        EXPECT_NEAR(P, numeric, 1e-6 * (std::fabs(P) + 1));
    }
}

// States outside the model: the pressure is 0, the fugacity arrays hold 1 and 0,
// and the derivative sets keep the previous evaluation.
TEST(PressureTV, StatesOutsideTheModelGiveTheFailureValues) {
    const Composition water{1, 0, 0, 0, 0}, mix{0.6, 0.2, 0, 0.2, 0};
    // Limits are excluded from the model: exactly 273.15 K, or exactly a quarter of the covolume,
    // already fails.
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
        {{0.5, NaN, 0, 0.5, 0}, 673.15, 30},
        {{1, 0, 0, 0, Inf}, 673.15, 30},
        {{1, -Inf, 0, 0, 0}, 673.15, 30},
    };
    for (const auto& c : cases) {
        // A valid state first, so the sets hold known nonzero values that the refused call must
        // leave alone.
        EOS::PressureTV({0.5, 0.5, 0, 0, 0}, 673.15, 50);
        const EOS::DerivativeSet before = EOS::AHs;
        EXPECT_EQ(EOS::PressureTV(c.x, c.T, c.V), 0) << "T=" << c.T << " V=" << c.V;
        EXPECT_EQ(EOS::AHs.A, before.A);
        EXPECT_EQ(EOS::AHs.nnn[1][1][1], before.nnn[1][1][1]);
        // 5 is neither failure value, so the 1s and 0s expected below must have been written by
        // the driver.
        EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
        EOS::FugacityValues = {5, 5, 5, 5, 5};
        EOS::FugacitiesFromDerivatives(c.x, c.T, 10, c.V);
        EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1})) << "T=" << c.T << " V=" << c.V;
        EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0}));
    }
    // Just past the limit of 28.4959 / 4 = 7.123975 the pressure exists again, which brackets the
    // bound between 7.12 and 7.125.
    EXPECT_GT(EOS::PressureTV(water, 673.15, 7.125), 0);
}

// A writer succeeds when its set holds the state's values, a zero set included
// (outside its range, no dipolar component); it fails, leaving the set cleared,
// when an argument or a result is not finite.
TEST(DerivativeWriters, ReportWhetherTheirSetHoldsTheState) {
    const Composition mix{0.5, 0.2, 0.1, 0.1, 0.1};
    // The flags give the writer's return value, not whether the state lies in the model: volumes
    // of 0 and -30 count as success. "extreme amounts" is water at 4e101 / 1e100 = 40 cm3/mol
    // scaled up by 1e100, where only the hard-sphere part stays finite.
    const struct {
        const char* name;
        Composition x;
        double T, V;
        bool dipole, hardSphere, perturbation;
    } cases[] = {
        {"inside", mix, 673.15, 40, true, true, true},
        {"lowest temperature", mix, 273.15, 40, true, true, true},
        {"zero volume", mix, 673.15, 0, true, true, true},
        {"negative volume", mix, 673.15, -30, true, true, true},
        {"packing fraction 1", mix, 673.15, EOS::HardSphereCovolume(mix) / 4, true, true, true},
        {"no dipolar component", {0, 0.6, 0.4, 0, 0}, 673.15, 40, true, true, true},
        {"no component", {}, 673.15, 40, true, true, true},
        {"temperature NaN", mix, NaN, 40, false, false, false},
        {"temperature infinite", mix, Inf, 40, false, false, false},
        {"volume NaN", mix, 673.15, NaN, false, false, false},
        {"volume infinite", mix, 673.15, Inf, false, false, false},
        {"NaN fraction", {0.5, NaN, 0, 0.5, 0}, 673.15, 40, false, false, false},
        {"infinite fraction", {1, 0, 0, 0, Inf}, 673.15, 40, false, false, false},
        {"negative infinite fraction", {1, -Inf, 0, 0, 0}, 673.15, 40, false, false, false},
        {"energy beyond the double range", mix, 1e308, 40, false, false, false},
        {"extreme amounts", {1e100, 0, 0, 0, 0}, 673.15, 4e101, false, true, false},
        {"far below the minimum volume", mix, 600, 1e-300, false, true, false},
    };
    const struct {
        // The pointer type selects the overload taking composition, temperature and volume, which
        // writes to the global set paired with it here.
        bool (*writer)(const Composition&, double, double);
        EOS::DerivativeSet* set;
    } writers[] = {{EOS::DipoleDerivatives, &EOS::ADip},
                   {EOS::HardSphereDerivatives, &EOS::AHs},
                   {EOS::PerturbationDerivatives, &EOS::APert}};
    for (const auto& c : cases) {
        const bool expected[] = {c.dipole, c.hardSphere, c.perturbation};
        for (int w = 0; w < 3; ++w) {
            // NaN in each slot beforehand exposes a failing writer that leaves part of its set
            // uncleared.
            FillWithNaN(*writers[w].set);
            EXPECT_EQ(writers[w].writer(c.x, c.T, c.V), expected[w]) << c.name << ", writer " << w;
            if (!expected[w]) {
                EXPECT_TRUE(IsZero(*writers[w].set)) << c.name << ", writer " << w;
            }
        }
        // The combined call succeeds only if the three writers do; one failure, as in "extreme
        // amounts", makes it false.
        EXPECT_EQ(EOS::EvaluateDerivatives(c.x, c.T, c.V), c.dipole && c.hardSphere && c.perturbation) << c.name;
    }
    // Counter-check: an ordinary mixture leaves none of the sets zero, so IsZero does tell the two
    // outcomes apart.
    EOS::EvaluateDerivatives(mix, 673.15, 40);
    EXPECT_FALSE(IsZero(EOS::ADip) || IsZero(EOS::AHs) || IsZero(EOS::APert));
}

// Inside the model, but the dipole and perturbation parts overflow: the pressure
// must not be the rest of the sum (133.228 MPa) with those parts dropped.
TEST(PressureTV, AFailedContributionGivesTheFailureValues) {
    const Composition x{1e100, 0, 0, 0, 0};
    const double T = 673.15, V = 4e101;
    // Rules out a refusal by the range check, so the 0 below has to come from the failed
    // contributions.
    ASSERT_TRUE(EOS::InsideModel(x, T, V));
    EXPECT_EQ(EOS::PressureTV(x, T, V), 0);
    EXPECT_TRUE(IsZero(EOS::ADip));
    EXPECT_TRUE(IsZero(EOS::APert));
    EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
    EOS::FugacityValues = {5, 5, 5, 5, 5};
    EOS::FugacitiesFromDerivatives(x, T, 100, V);
    EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1}));
    EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0}));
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
        // The sets are packed by present component while the fugacity arrays keep the fixed index,
        // so k advances only on a positive fraction. For {0.8, 0, 0.2, 0, 0} component 2 reads
        // n[1]; for pure component 3 it is n[0].
        for (int i = 0, k = 0; i < 5; ++i) {
            if (c.x[i] > 0) {
                // Exact comparison again, so the grouping of the sum and of V x P in lnZ has to
                // match the driver's. In the first case Z is about 0.719 and lnZ about -0.33.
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
    // The state itself is valid, so the pressure alone causes the failure; its logarithm would be
    // infinite or NaN for each of these values.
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
    // Index 1 is NaCl, the second component present, and the sets are still those of the
    // PressureTV call above.
    const double lnPhi = ((EOS::ADip.n[1] + EOS::AHs.n[1]) + EOS::APert.n[1]) / (EOS::R * T) - std::log(V * P / (EOS::R * T));
    ASSERT_LT(lnPhi, std::log(std::numeric_limits<double>::max()));
    // Together with the assertion before it, this places the overflow in the product and not in
    // the exponential: the limit is about 709.78, so with ln(phi) near 706 a partial pressure x P
    // of some 44 MPa is enough.
    ASSERT_GT(lnPhi + std::log(x[3] * P), std::log(std::numeric_limits<double>::max()));
    for (auto driver : {EOS::FugacitiesFromDerivatives, EOS::FugacitiesFromTerms, EOS::FugacitiesByComponent}) {
        // Reset on each pass, so that a driver is not credited with the failure values the
        // previous one wrote.
        EOS::FugacityCoefficients = {5, 5, 5, 5, 5};
        EOS::FugacityValues = {5, 5, 5, 5, 5};
        driver(x, T, P, V);
        EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{1, 1, 1, 1, 1}));
        EXPECT_EQ(EOS::FugacityValues, (Vector5{0, 0, 0, 0, 0}));
    }
}

}  // namespace
