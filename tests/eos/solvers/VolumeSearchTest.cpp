// Brent's method and the damped secant on residuals with known roots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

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

namespace {

const EOS::Composition Water{1, 0, 0, 0, 0};
const EOS::Composition Brine{0.95, 0, 0, 0.05, 0};  // H2O-NaCl

// Whether the pressure changes sign across V within 1e-10 of V, or V is a root to
// 1e-9 of P: the accuracy a reported volume must have, whatever its threshold for "found".
bool AtTheRoot(const EOS::Composition& x, double T, double P, double V) {
    const double below = EOS::PressureFromTerms(x, T, V * (1 - 1e-10)) - P;
    const double above = EOS::PressureFromTerms(x, T, V * (1 + 1e-10)) - P;
    return (below > 0) != (above > 0) || std::abs(EOS::PressureFromTerms(x, T, V) - P) <= 1e-9 * P;
}

}  // namespace

// Each phase volume is a root where the pressure falls, polished to the digits
// the two-phase verdict asks (1e-6 of P) and beyond, also below 10 MPa where the
// threshold for "found" is only a thousandth of P.
TEST(PhaseVolume, RootsArePolishedOnTheirFallingBranch) {
    struct Case {
        const char* name;
        std::int64_t phase;
        EOS::Composition x;
        double T, P, V1, V2;
        double near, within;  // where the root lies, relatively
    } cases[] = {
        // Liquid water at 100 C and 0.1 MPa: 18.80 cm3/mol (958.4 kg/m3, steam tables).
        // [20, 21] becomes [11, 21] by the bracket's rules.
        {"liquid water 373.15 K 0.1 MPa", 0, Water, 373.15, 0.1, 20, 21, 18.80, 0.01},
        // The vapour of the brine at 1 MPa: near the ideal gas, R T / P = 5181 cm3/mol.
        {"brine vapour 623.15 K 1 MPa", 1, Brine, 623.15, 1, 5000, 5100, 5181, 0.05},
        {"water liquid 573.15 K 10 MPa", 0, Water, 573.15, 10, 0.95 * 25.3, 1.05 * 25.3, 25.2, 0.01},
        {"water vapour from a liquid bracket", 1, Water, 573.15, 10, 20, 25, 300, 0.01},
        // Liquid water at 100 C and 10 MPa: 18.71 cm3/mol (963 kg/m3). A bracket 5 % about
        // it becomes [V2 - 10, V2], whose middle lies on the liquid's branch: its root is the
        // bracket's, for the vapour-like phase too (the vapour's scan is not reached).
        {"vapour-like phase on a liquid bracket below 25", 1, Water, 373.15, 10, 0.95 * 18.71, 1.05 * 18.71, 18.71,
         0.01},
        // A bracket about the unstable root (107 cm3/mol), where the pressure rises
        // through P: each phase from its scan.
        {"water liquid from about the unstable root", 0, Water, 573.15, 10, 90, 130, 25.2, 0.01},
        {"water vapour from about the unstable root", 1, Water, 573.15, 10, 90, 130, 300, 0.01},
        {"five components 673.15 K 300 MPa", 0, {0.6, 0.1, 0.1, 0.1, 0.1}, 673.15, 300, 24.7, 27.3, 26, 0.05},
    };
    for (const Case& c : cases) {
        const EOS::RootResult r = EOS::PhaseVolume(c.phase, c.x, c.T, c.P, c.V1, c.V2);
        EXPECT_NEAR(r.Root, c.near, c.within * c.near) << c.name;
        EXPECT_LE(std::abs(EOS::PressureFromTerms(c.x, c.T, r.Root) - c.P), 1e-9 * c.P) << c.name;
        const double h = 1e-6 * r.Root;
        EXPECT_LT(EOS::PressureFromTerms(c.x, c.T, r.Root + h), EOS::PressureFromTerms(c.x, c.T, r.Root - h))
            << c.name;
    }
}

// Of the pressure curve of the brine at 673.15 K and 10 MPa, 343.74 cm3/mol is
// the vapour's root; the pressure falls through 10 MPa at about 50.2 cm3/mol
// too, so another falling root may be the stable one.
TEST(OtherFallingRootMayExist, FindsTheDenseRootBesideTheVapour) {
    const double T = 673.15, P = 10;
    const double below = 50.217 * 0.99, above = 50.217 * 1.01;
    ASSERT_GT(EOS::PressureFromTerms(Brine, T, below), P);
    ASSERT_LT(EOS::PressureFromTerms(Brine, T, above), P);
    EXPECT_TRUE(EOS::OtherFallingRootMayExist(Brine, T, P, 343.74));
}

// Of the falling roots the reference's scan finds, only the first is the densest and
// only the last the lightest. The brine vapour below its range has a hump of the
// pressure between its roots at 70 and 600 cm3/mol; at 3.8232 MPa the hump stands
// above P over some 1 % of the volume, narrower than the scan's step.
TEST(OutermostFallingRoot, OnlyTheFirstAndLastFallingRootsAre) {
    const EOS::Composition saltyVapour{0.963458981, 0, 0, 0.0365410194, 0};
    const struct {
        const char* name;
        EOS::Composition x;
        double T, P;
    } cases[] = {
        {"water at 573.15 K, 8 MPa (a metastable liquid)", {1, 0, 0, 0, 0}, 573.15, 8},
        {"salty vapour at 3.80 MPa", saltyVapour, 529.478569166, 3.80},
        {"salty vapour at 3.8232 MPa, a narrow hump", saltyVapour, 529.478569166, 3.8232},
        {"H2O-CO2 0.9/0.1 at 600 K, 20 MPa", {0.9, 0.1, 0, 0, 0}, 600, 20},
    };
    for (const auto& c : cases) {
        const std::vector<double> roots = TwoPhaseReference::FallingRoots(c.x, c.T, c.P);
        ASSERT_FALSE(roots.empty()) << c.name;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            EXPECT_EQ(EOS::OutermostFallingRoot(c.x, c.T, c.P, roots[i], true, 1e-9), i == 0) << c.name << " " << roots[i];
            EXPECT_EQ(EOS::OutermostFallingRoot(c.x, c.T, c.P, roots[i], false, 1e-9), i + 1 == roots.size())
                << c.name << " " << roots[i];
        }
    }
}

// A root next to its branch's turn counts only as far as the clearance asked for:
// the vapour's root just beyond the hump, which its rising neighbour lies about 1 %
// from, and a volume on the rising branch between them.
TEST(OutermostFallingRoot, ARootNearItsTurnCountsOnlyOutsideTheClearance) {
    const EOS::Composition x{0.963458981, 0, 0, 0.0365410194, 0};
    const double T = 529.478569166, P = 3.8232;
    const std::vector<double> roots = TwoPhaseReference::FallingRoots(x, T, P);
    ASSERT_GE(roots.size(), 2u);
    const double V = roots.back();
    EXPECT_TRUE(EOS::OutermostFallingRoot(x, T, P, V, false, 1e-3));
    EXPECT_FALSE(EOS::OutermostFallingRoot(x, T, P, V, false, 0.03));
    // The rising root, where the pressure climbs through P on its way up the hump.
    double a = 450, b = 517;
    ASSERT_LT(EOS::PressureFromTerms(x, T, a), P);
    ASSERT_GT(EOS::PressureFromTerms(x, T, b), P);
    while (b - a > 1e-12 * b) (EOS::PressureFromTerms(x, T, 0.5 * (a + b)) < P ? a : b) = 0.5 * (a + b);
    EXPECT_FALSE(EOS::OutermostFallingRoot(x, T, P, a, false, 1e-9));
    EXPECT_FALSE(EOS::OutermostFallingRoot(x, T, P, a, true, 1e-9));
}

// Brent on the estimate's bracket once stopped on the bracket's end 608.0132,
// whose excess passed 0.01 MPa, beside the root 607.8097; the volume reported
// is the root itself. Varied states of the five components: every automatic
// volume is a root to 1e-10.
TEST(MolarVolumeAtTP, ReportsTheRootNotABracketEndBesideIt) {
    EOS::Composition x{0.8735, 0.02817, 0.008043, 0.02851, 0.06176};
    double sum = 0;
    for (double f : x) sum += f;
    for (double& f : x) f /= sum;
    const double T = 1194.23, P = 14.4609;
    const EOS::MolarVolumeResult r = EOS::MolarVolumeAtTP(x, T, P, EOS::VolumeBracketing::Automatic);
    EXPECT_NEAR(r.V, 607.8097, 1e-4);
    EXPECT_TRUE(AtTheRoot(x, T, P, r.V)) << r.V;
    // Two more of the kind, from a scan of 20 000 states (20 were off their roots).
    const struct {
        EOS::Composition x;
        double T, P;
    } more[] = {{{0.739086, 0.0997863, 0.0341742, 0.0985135, 0.0284395}, 1077.67, 12.9825},
                {{0.752511, 0.103819, 0.047959, 0.0108844, 0.0848262}, 687.52, 3.69565}};
    for (const auto& m : more) {
        EOS::Composition y = m.x;
        double total = 0;
        for (double f : y) total += f;
        for (double& f : y) f /= total;
        const double V = EOS::MolarVolumeAtTP(y, m.T, m.P, EOS::VolumeBracketing::Automatic).V;
        EXPECT_TRUE(AtTheRoot(y, m.T, m.P, V)) << m.T << " K " << m.P << " MPa: " << V;
    }

    int states = 0;
    for (double water : {0.6, 0.75, 0.87, 0.95})
        for (double T2 : {700.0, 850.0, 1000.0, 1194.0})
            for (double P2 : {1.0, 5.0, 14.46, 40.0, 150.0, 400.0}) {
                const double rest = (1 - water) / 4;
                const EOS::Composition y{water, rest, rest / 3, rest * 5 / 3, rest};
                const EOS::MolarVolumeResult s = EOS::MolarVolumeAtTP(y, T2, P2, EOS::VolumeBracketing::Automatic);
                if (!(s.V > 0)) continue;
                ++states;
                EXPECT_TRUE(AtTheRoot(y, T2, P2, s.V)) << water << " " << T2 << " K " << P2 << " MPa: " << s.V;
            }
    EXPECT_GT(states, 80);
}

// Without a change of sign in the bracket, Brent stops beside the root; the root polished from
// there is reported where it lies within the bracket's width on either side of it.
TEST(VolumeBrent, AStopBesideTheBracketIsPolishedToTheRootOnEitherSide) {
    const EOS::Composition x{0.9, 0.1, 0, 0, 0};
    const double T = 700, P = 10;
    const double V = EOS::StableVolume(x, T, P).Root;  // the vapour, about 511.5 cm3/mol
    ASSERT_TRUE(AtTheRoot(x, T, P, V));
    for (const auto& [V1, V2] : {std::pair{V + 0.1, V + 0.3}, std::pair{V - 0.3, V - 0.1}}) {
        const double root = EOS::VolumeBrent(x, T, P, V1, V2, 0).Root;
        EXPECT_TRUE(root > 0 && AtTheRoot(x, T, P, root)) << V1 << " to " << V2 << ": " << root;
    }
}

// A bracket's end exactly at a root is that root, whichever way the pressure goes there: here
// water's unstable root, where it rises, which no polish along a falling branch reaches.
TEST(VolumeBrent, ABracketEndExactlyAtARootIsThatRoot) {
    const double T = 573.15, V = 107;
    const double P = EOS::PressureFromTerms(Water, T, V);
    ASSERT_GT(EOS::PressureFromTerms(Water, T, V + 0.1), EOS::PressureFromTerms(Water, T, V - 0.1));
    for (const auto& [V1, V2] : {std::pair{V, V + 1}, std::pair{V - 1, V}}) {
        const double root = EOS::VolumeBrent(Water, T, P, V1, V2, 1).Root;
        EXPECT_EQ(root, V) << V1 << " to " << V2;
        EXPECT_EQ(EOS::PressureFromTerms(Water, T, root), P);
    }
}

// The whole-range search steps ln V from just above the model's lowest volume by 0.1: where one
// of its points lies exactly on the root, the root is still bracketed and found.
TEST(StableVolume, FindsARootOnAPointOfItsGrid) {
    const EOS::Composition x{0.9, 0.1, 0, 0, 0};
    const double T = 700;
    double u = std::log(std::max(EOS::MinimumVolume(x), EOS::HardSphereCovolume(x) / 4)) + 1e-9;
    for (int k = 1; k <= 60; ++k) {
        u += 0.1;
        if (k % 10 != 0) continue;
        const double V = std::exp(u), P = EOS::PressureFromTerms(x, T, V);
        const double root = EOS::StableVolume(x, T, P).Root;
        EXPECT_TRUE(root > 0 && AtTheRoot(x, T, P, root)) << V << " cm3/mol, " << P << " MPa: " << root;
    }
}
