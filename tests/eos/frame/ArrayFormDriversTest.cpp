// Pressure and fugacities from the array-form contributions, and the volume
// searches on the full equation of state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "eos/EOS.h"
#include "eos/EOS.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const EOS::Composition Water{1, 0, 0, 0, 0};
const EOS::Composition AllFive{0.6, 0.1, 0.1, 0.1, 0.1};

class ArrayFormDrivers : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
    // Leaves values in the result arrays that no driver writes.
    static void Scribble() {
        EOS::FugacityCoefficients.fill(-7);
        EOS::FugacityValues.fill(-7);
    }
    static void ExpectPresetFugacities(const char* what) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(EOS::FugacityCoefficients[i], 1) << what << " component " << i;
            EXPECT_EQ(EOS::FugacityValues[i], 0) << what << " component " << i;
        }
    }
};

}  // namespace

TEST_F(ArrayFormDrivers, PressureOutsideTheModelIsZero) {
    for (double T : {273.15, 250.0, 1.0, 0.0, -5.0, NaN, Inf})
        EXPECT_EQ(EOS::PressureFromTerms(AllFive, T, 40), 0) << "T = " << T;
    for (double V : {EOS::MinimumVolume(Water), 0.0, -1.0, NaN, Inf})
        EXPECT_EQ(EOS::PressureFromTerms(Water, 600, V), 0) << "V = " << V;
    EXPECT_EQ(EOS::PressureFromTerms({NaN, 0, 0, 0, 0}, 600, 40), 0);
}

// MinimumVolume rests on a smaller H2O covolume than the contributions; in
// between, the hard-sphere packing fraction is 1 or more.
TEST_F(ArrayFormDrivers, BandAboveTheMinimumVolumeIsOutsideTheModel) {
    const double quarterCovolume = 28.4959 / 4;
    EXPECT_LT(EOS::MinimumVolume(Water), 7.12);
    EXPECT_EQ(EOS::PressureFromTerms(Water, 600, 7.12), 0);
    EXPECT_EQ(EOS::PressureFromTerms(Water, 600, quarterCovolume), 0);
    const double justAbove = EOS::PressureFromTerms(Water, 600, 7.2);
    EXPECT_TRUE(std::isfinite(justAbove) && justAbove != 0);
    EOS::FugacitiesFromTerms(Water, 600, 100, 7.12);
    ExpectPresetFugacities("FugacitiesFromTerms in the band");
    EOS::FugacitiesByComponent(Water, 600, 100, 7.12);
    ExpectPresetFugacities("FugacitiesByComponent in the band");
}

TEST_F(ArrayFormDrivers, FugacitiesOutsideTheModelKeepThePresetValues) {
    struct Case {
        const char* name;
        double T, P, V;
    } cases[] = {
        {"T = 273.15", 273.15, 10, 40}, {"T below the model", 200, 10, 40}, {"V at the minimum volume", 600, 10, 0},
        {"P = 0", 600, 0, 40},          {"P < 0", 600, -1, 40},            {"NaN T", NaN, 10, 40},
        {"NaN P", 600, NaN, 40},        {"infinite V", 600, 10, Inf},
    };
    for (const Case& c : cases) {
        const double V = c.V == 0 ? EOS::MinimumVolume(AllFive) : c.V;
        Scribble();
        EOS::FugacitiesFromTerms(AllFive, c.T, c.P, V);
        ExpectPresetFugacities(c.name);
        Scribble();
        EOS::FugacitiesByComponent(AllFive, c.T, c.P, V);
        ExpectPresetFugacities(c.name);
    }
}

// Inside the model a contribution can still fail (here the perturbation
// overflows at an extreme temperature); its fill is no value, and the drivers
// fail as the derivative road does instead of adding it.
TEST_F(ArrayFormDrivers, AFailedContributionFailsTheDrivers) {
    const EOS::Composition x{0.5, 0.2, 0.1, 0.15, 0.05};
    const double T = 1.68e5, V = 40, P = 10;
    ASSERT_TRUE(EOS::InsideModel(x, T, V));
    for (bool byComponent : {false, true}) {
        const bool anyFailed = !EOS::HardSphereArrayForm(2, x, T, V, byComponent) ||
                               !EOS::DipoleArrayForm(2, x, T, V, byComponent) ||
                               !EOS::PerturbationArrayForm(2, x, T, V, byComponent);
        EXPECT_TRUE(anyFailed) << "byComponent " << byComponent;
    }
    EXPECT_EQ(EOS::PressureTV(x, T, V), 0);
    EXPECT_EQ(EOS::PressureFromTerms(x, T, V), 0);
    Scribble();
    EOS::FugacitiesFromDerivatives(x, T, P, V);
    ExpectPresetFugacities("FugacitiesFromDerivatives");
    Scribble();
    EOS::FugacitiesFromTerms(x, T, P, V);
    ExpectPresetFugacities("FugacitiesFromTerms");
    Scribble();
    EOS::FugacitiesByComponent(x, T, P, V);
    ExpectPresetFugacities("FugacitiesByComponent");
}

// The public array forms give their fill exactly where the checked ones give
// no value, and the checked values otherwise.
TEST_F(ArrayFormDrivers, PublicArrayFormsAreTheCheckedOnesOrTheirFill) {
    using Checked = std::optional<EOS::Vector5> (*)(std::int64_t, const EOS::Composition&, double, double, bool);
    using Public = EOS::Vector5 (*)(std::int64_t, const EOS::Composition&, double, double);
    const struct Form {
        const char* name;
        Checked checked;
        Public compacted, byComponent;
        double fill;
    } forms[] = {
        {"hard sphere", EOS::HardSphereArrayForm, EOS::HardSphereTerm, EOS::HardSphereTermByComponent, 1.0},
        {"dipole", EOS::DipoleArrayForm, EOS::DipoleTerm, EOS::DipoleTermByComponent, 0.0},
        {"perturbation", EOS::PerturbationArrayForm, EOS::PerturbationTerm, EOS::PerturbationTermByComponent, 1.0},
    };
    const EOS::Composition x{0.5, 0.2, 0.1, 0.15, 0.05};
    for (const Form& f : forms)
        for (double T : {673.15, 1.68e5, 250.0, NaN})
            for (std::int64_t mode : {0, 1, 2, 3})
                for (bool byComponent : {false, true}) {
                    SCOPED_TRACE(testing::Message() << f.name << " T " << T << " mode " << mode << " byComponent "
                                                    << byComponent);
                    const std::optional<EOS::Vector5> checked = f.checked(mode, x, T, 40, byComponent);
                    const EOS::Vector5 value = (byComponent ? f.byComponent : f.compacted)(mode, x, T, 40);
                    for (int i = 0; i < 5; ++i) EXPECT_EQ(value[i], checked ? (*checked)[i] : f.fill) << i;
                }
}

// The drivers compute into locals and write both arrays in full at the end;
// nothing in between yields, so nothing can see or overwrite half a result.
TEST_F(ArrayFormDrivers, FugacityDriversWriteBothArraysWithoutYielding) {
    int yields = 0;
    EOS::SetYieldHook([&] { ++yields; });
    const EOS::Composition x{0.5, 0.2, 0.1, 0.15, 0.05};
    for (auto driver : {EOS::FugacitiesFromTerms, EOS::FugacitiesByComponent}) {
        Scribble();
        driver(x, 873.15, 100, 40);
        for (int i = 0; i < 5; ++i) {
            EXPECT_GT(EOS::FugacityCoefficients[i], 0) << i;
            EXPECT_EQ(EOS::FugacityValues[i], (EOS::FugacityCoefficients[i] * x[i]) * 100) << i;
        }
    }
    EOS::SetYieldHook(nullptr);
    EXPECT_EQ(yields, 0);
}

// The sum of x_i ln f_i of a phase is that of the fugacities the driver stores,
// and computing it leaves the stored fugacities as they were; outside the
// model and for a pressure that is no positive number it has no value.
TEST_F(ArrayFormDrivers, FugacityLogSumIsTheSumOverTheStoredFugacities) {
    const struct {
        EOS::Composition x;
        double T, P, V;
    } phases[] = {{Water, 573.15, 10, 25.2224}, {Water, 573.15, 10, 300.076}, {AllFive, 873.15, 100, 40},
                  {{0.9, 0.1, 0, 0, 0}, 673.15, 30, 1000}};
    for (const auto& p : phases) {
        SCOPED_TRACE(p.V);
        EOS::FugacitiesFromTerms(p.x, p.T, p.P, p.V);
        double expected = 0;
        for (int i = 0; i < 5; ++i)
            if (p.x[i] > 0) expected += p.x[i] * std::log(EOS::FugacityValues[i]);
        Scribble();
        const std::optional<double> sum = EOS::FugacityLogSum(p.x, p.T, p.P, p.V);
        ASSERT_TRUE(sum.has_value());
        EXPECT_NEAR(*sum, expected, 1e-12 * (1 + std::fabs(expected)));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(EOS::FugacityValues[i], -7);
    }
    EXPECT_FALSE(EOS::FugacityLogSum(Water, 273.15, 10, 30).has_value());
    EXPECT_FALSE(EOS::FugacityLogSum(Water, 573.15, 10, 1).has_value());
    EXPECT_FALSE(EOS::FugacityLogSum(Water, 573.15, 0, 30).has_value());
    EXPECT_FALSE(EOS::FugacityLogSum(Water, 573.15, NaN, 30).has_value());
    EXPECT_FALSE(EOS::FugacityLogSum(Water, 573.15, Inf, 30).has_value());
}

TEST_F(ArrayFormDrivers, AbsentComponentsKeepCoefficientOneAndFugacityZero) {
    const double T = 673.15, P = 50, V = 40;
    for (const EOS::Composition& x : {EOS::Composition{0.9, 0, 0, 0.1, 0}, EOS::Composition{0, 0.3, 0.7, 0, 0}}) {
        for (auto driver : {EOS::FugacitiesFromTerms, EOS::FugacitiesByComponent}) {
            EOS::FugacitiesFromTerms(AllFive, T, P, V);  // a first phase with every component
            driver(x, T, P, V);
            for (int i = 0; i < 5; ++i) {
                if (x[i] > 0) {
                    EXPECT_GT(EOS::FugacityCoefficients[i], 0) << i;
                    EXPECT_EQ(EOS::FugacityValues[i], (EOS::FugacityCoefficients[i] * x[i]) * P) << i;
                } else {
                    EXPECT_EQ(EOS::FugacityCoefficients[i], 1) << i;
                    EXPECT_EQ(EOS::FugacityValues[i], 0) << i;
                }
            }
        }
    }
}

TEST_F(ArrayFormDrivers, VolumeSolversRefuseNonFiniteInput) {
    for (auto [T, P, V1, V2] : {std::array{NaN, 10.0, 20.0, 30.0}, std::array{600.0, NaN, 20.0, 30.0},
                                std::array{600.0, 10.0, -Inf, 30.0}, std::array{600.0, 10.0, 20.0, NaN}}) {
        EXPECT_EQ(EOS::VolumeBrent(Water, T, P, V1, V2, 0).Root, 0);
        EXPECT_EQ(EOS::VolumeSecant(Water, T, P, V1, V2).Root, 0);
        for (std::int64_t phase : {0, 1}) EXPECT_EQ(EOS::PhaseVolume(phase, Water, T, P, V1, V2).Root, 0);
    }
}

// Below the minimum volume the residual is the given pressure itself; a
// small pressure must not make that wall a root.
TEST_F(ArrayFormDrivers, VolumeSolversFindNoRootBelowTheModelVolume) {
    const double P = 0.005, low = 1, high = 7;
    EXPECT_EQ(EOS::VolumeBrent(Water, 600, P, low, high, 0).Root, 0);
    // The secant may leave the wall and find the true (vapour) root.
    const double V = EOS::VolumeSecant(Water, 600, P, low, high).Root;
    if (V != 0) {
        EXPECT_NEAR(EOS::PressureFromTerms(Water, 600, V), P, 0.01);
    }
}

TEST_F(ArrayFormDrivers, VolumeSolversFindNoRootBelow273K) {
    const double T = 270, P = 1;
    EXPECT_EQ(EOS::VolumeBrent(Water, T, P, 20, 3000, 0).Root, 0);
    EXPECT_EQ(EOS::VolumeSecant(Water, T, P, 20, 3000).Root, 0);
    EXPECT_EQ(EOS::PhaseVolume(0, Water, T, P, 18, 24).Root, 0);
    EXPECT_EQ(EOS::PhaseVolume(1, Water, T, P, 2000, 3000).Root, 0);
}

// Each driver that fills the module's sets first refills CoVolumes in compacted order: the
// present components' covolumes at positions 0 .. m - 1, the rest as they were.
TEST(FrameDrivers, RefillCoVolumesInCompactedOrder) {
    const EOS::Composition x{0, 0.5, 0, 0, 0.5};  // CO2 and KCl
    const EOS::Vector5 compacted{49.52, 81.783, -1, -1, -1};
    const struct {
        const char* name;
        std::function<void()> call;
    } drivers[] = {
        {"EvaluateDerivatives", [&] { EOS::EvaluateDerivatives(x, 673.15, 100); }},
        {"PressureTV", [&] { EOS::PressureTV(x, 673.15, 100); }},
        {"FugacitiesFromDerivatives", [&] { EOS::FugacitiesFromDerivatives(x, 673.15, 50, 100); }},
        {"StabilityMatrix", [&] { EOS::StabilityMatrix(x, 673.15, 100); }},
        {"ThirdDerivativeMatrix", [&] { EOS::ThirdDerivativeMatrix(0, x, 673.15, 100); }},
        {"CriticalMatrix", [&] { EOS::CriticalMatrix(x, 673.15, 100); }},
    };
    for (const auto& d : drivers) {
        EOS::CoVolumes = {-1, -1, -1, -1, -1};
        d.call();
        EXPECT_EQ(EOS::CoVolumes, compacted) << d.name;
    }
}
