// Brent's method and the damped secant on residuals with known roots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "eos/EOS.h"

using EOS::RootResult;
using EOS::VolumeBrent;
using EOS::VolumeSecant;

namespace {

// A residual that records where it was evaluated.
struct Recorder {
    std::function<double(double)> f;
    std::vector<double> points;
    EOS::Residual residual() {
        return [this](double v) {
            points.push_back(v);
            return f(v);
        };
    }
};

const double NaN = std::numeric_limits<double>::quiet_NaN();

struct KnownRoot {
    const char* name;
    std::function<double(double)> f;
    double V1, V2, root;
    int iterations = 0;  // the exact count where given, as the textbook method takes it
};

// H2O-CO2 (0.8, 0.2) at 673.15 K: the residual of the pressure of 40 cm3/mol.
double PressureOf40(double v) {
    const EOS::Composition x{0.8, 0.2, 0, 0, 0};
    return EOS::PressureFromTerms(x, 673.15, 40) - EOS::PressureFromTerms(x, 673.15, v);
}

}  // namespace

TEST(VolumeBrent, ConvergesOnKnownRoots) {
    const KnownRoot cases[] = {
        {"linear", [](double v) { return v - 2; }, 1, 3, 2},
        {"cos(v) - v", [](double v) { return std::cos(v) - v; }, 0, 1, 0.7390851332151607},
        {"triple root", [](double v) { return (v - 1) * (v - 1) * (v - 1); }, 0, 3, 1, 103},
        {"upper end first", [](double v) { return 30 - v; }, 50, 20, 30},
        {"the equation of state", PressureOf40, 32, 60, 40, 8},
    };
    for (const KnownRoot& c : cases) {
        const RootResult r = VolumeBrent(c.f, c.V1, c.V2, 1);
        EXPECT_NEAR(r.Root, c.root, 1e-9) << c.name;
        EXPECT_GT(r.Iterations, 0) << c.name;
        EXPECT_LE(r.Iterations, 300) << c.name;
        if (c.iterations > 0) {
            EXPECT_EQ(r.Iterations, c.iterations) << c.name;
        }
    }
}

TEST(VolumeBrent, ExactRootAtEitherEndIsReturnedInTheFirstIteration) {
    const RootResult atUpper = VolumeBrent([](double v) { return v - 3; }, 1, 3, 0);
    EXPECT_EQ(atUpper.Root, 3);
    EXPECT_EQ(atUpper.Iterations, 1);
    const RootResult atLower = VolumeBrent([](double v) { return v - 1; }, 1, 3, 0);
    EXPECT_EQ(atLower.Root, 1);
    EXPECT_EQ(atLower.Iterations, 1);
    // A zero at one end passes the bracket check of mode 1.
    EXPECT_EQ(VolumeBrent([](double v) { return v - 1; }, 1, 3, 1).Root, 1);
}

TEST(VolumeBrent, Mode1WithoutSignChangeFailsAfterTwoEvaluations) {
    Recorder rec{[](double v) { return v + 10; }, {}};
    const RootResult r = VolumeBrent(rec.residual(), 1, 2, 1);
    EXPECT_EQ(r.Root, 0);
    EXPECT_EQ(r.Iterations, 0);
    EXPECT_EQ(rec.points, (std::vector<double>{1, 2}));
    // Mode 0 iterates on the same pair, and the residual test refuses the end point.
    Recorder rec0{[](double v) { return v + 10; }, {}};
    const RootResult r0 = VolumeBrent(rec0.residual(), 1, 2, 0);
    EXPECT_EQ(r0.Root, 0);
    EXPECT_GT(rec0.points.size(), 2u);
}

TEST(VolumeBrent, AcceptsAConvergedPointOnlyWithinTheResidualLimit) {
    // V1 = V2: the bracket is collapsed at once.
    EXPECT_EQ(VolumeBrent([](double v) { return v - 2.005; }, 2, 2, 0).Root, 2);
    const RootResult refused = VolumeBrent([](double v) { return v - 2.5; }, 2, 2, 0);
    EXPECT_EQ(refused.Root, 0);
    EXPECT_EQ(refused.Iterations, 1);
    // A pole looks like a sign change; its residual does not pass.
    EXPECT_EQ(VolumeBrent([](double v) { return 1 / (v - 2); }, 1, 3, 1).Root, 0);
}

TEST(VolumeBrent, NonFiniteResidualOrStartGivesFailureNotNaN) {
    EXPECT_EQ(VolumeBrent([](double) { return NaN; }, 1, 2, 0).Root, 0);
    EXPECT_EQ(VolumeBrent([](double v) { return v < 1.5 ? -1 : NaN; }, 1, 2, 0).Root, 0);
    EXPECT_EQ(VolumeBrent([](double v) { return v - 2; }, NaN, 3, 0).Root, 0);
    EXPECT_EQ(VolumeBrent([](double v) { return v - 2; }, 1, INFINITY, 0).Root, 0);
}

TEST(VolumeSecant, ConvergesOnKnownRoots) {
    const KnownRoot cases[] = {
        {"linear", [](double v) { return v - 2; }, 1, 3, 2},
        {"cube root", [](double v) { return std::cbrt(v - 3); }, 1, 2, 3},
        {"cos(v) - v", [](double v) { return std::cos(v) - v; }, 0.5, 1, 0.7390851332151607},
    };
    for (const KnownRoot& c : cases) {
        const RootResult r = VolumeSecant(c.f, c.V1, c.V2);
        EXPECT_NEAR(r.Root, c.root, 1e-9) << c.name;
        EXPECT_GT(r.Iterations, 0) << c.name;
        EXPECT_LE(r.Iterations, 1000) << c.name;
    }
}

TEST(VolumeSecant, ExactRootAtEitherEndIsReturnedInTheFirstIteration) {
    for (auto [V1, V2, root] : {std::array{1.0, 3.0, 3.0}, std::array{1.0, 3.0, 1.0}}) {
        const RootResult r = VolumeSecant([root](double v) { return v - root; }, V1, V2);
        EXPECT_EQ(r.Root, root);
        EXPECT_EQ(r.Iterations, 1);
    }
}

TEST(VolumeSecant, FlatResidualOrEqualStartsAreNotReportedAsRoots) {
    // Equal residuals: the halving steps pass the step test at a non-root.
    const RootResult flat = VolumeSecant([](double) { return 5.0; }, 10, 20);
    EXPECT_EQ(flat.Root, 0);
    EXPECT_GT(flat.Iterations, 1);
    EXPECT_LT(flat.Iterations, 1000);
    // Equal start volumes: the first step is 0.
    EXPECT_EQ(VolumeSecant([](double v) { return v - 2.5; }, 2, 2).Root, 0);
    EXPECT_EQ(VolumeSecant([](double v) { return v - 2.005; }, 2, 2).Root, 2);
}

TEST(VolumeSecant, IterationLimitAndDivergenceGiveTheirCodes) {
    const RootResult noRoot = VolumeSecant([](double v) { return v * v + 1; }, 1, 2);
    EXPECT_EQ(noRoot.Root, 0);
    EXPECT_EQ(noRoot.Iterations, 1001);
    // A residual that falls by one unit in the last place per call: every
    // secant step is about 1e15 times the one before.
    double value = 1;
    const RootResult diverged = VolumeSecant(
        [&](double) {
            value -= 0x1p-53;
            return value;
        },
        1, 2);
    EXPECT_EQ(diverged.Root, 0);
    EXPECT_EQ(diverged.Iterations, 1006);
    EXPECT_EQ(VolumeSecant([](double) { return NaN; }, 1, 2).Root, 0);
    EXPECT_EQ(VolumeSecant([](double v) { return v - 2; }, NaN, 2).Root, 0);
}

TEST(VolumeSecant, StepBelowZeroIsReplacedByHalfThePreviousPoint) {
    Recorder rec{[](double v) { return v + 100; }, {}};
    VolumeSecant(rec.residual(), 1, 2);
    // The first step, a fifth of -101, lands below 0 from the current point 1.
    ASSERT_GE(rec.points.size(), 3u);
    EXPECT_EQ(rec.points[2], 0.5);
}

TEST(VolumeSolvers, YieldOncePerIteration) {
    int yields = 0;
    EOS::SetYieldHook([&] { ++yields; });
    const RootResult secant = VolumeSecant([](double v) { return v - 2; }, 1, 3);
    EXPECT_EQ(yields, secant.Iterations);
    yields = 0;
    const RootResult brent = VolumeBrent([](double v) { return std::cos(v) - v; }, 0, 1, 0);
    EXPECT_EQ(yields, brent.Iterations - 1);  // the returning iteration ends before its yield
    EOS::SetYieldHook(nullptr);
}
