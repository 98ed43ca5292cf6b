// The library at the edges of its contracts: where a search has no root, an
// argument no value or a result no double, each function gives its failure
// value or the accurate root, never a root outside the model, an infinity or
// a NaN.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <vector>

#include "eos/EOS.h"
#include "eos/procedures/TwoPhaseNewton.h"
#include "tests/eos/EndsWithin.h"

namespace {

using namespace EOS;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Huge = 1.7e308;

std::vector<double> Found(const RootResult& r) { return {r.Root, double(r.Iterations)}; }
std::vector<double> RootOf(const RootResult& r) { return {r.Root}; }

// The real roots of a cubic (imaginary part exactly 0), and for a cubic with
// one of them the magnitude of the cubic at the complex pair, on the scale of
// its constant term.
std::vector<double> CubicOutcome(double a, double b, double c) {
    const CubicRootArray r = CubicRoots(a, b, c);
    std::vector<double> real;
    for (int k = 0; k < 3; ++k)
        if (r[1][k] == 0) real.push_back(r[0][k]);
    if (real.size() == 1) {
        const std::complex<double> z(r[0][1], r[1][1]);
        real.push_back(std::abs(((z + a) * z + b) * z + c) / std::abs(c));
    }
    return real;
}

struct Edge {
    const char* name;
    std::function<std::vector<double>()> outcome;
    std::vector<double> expected;
    double tolerance;  // relative to the expected value, absolute where that is 0
};

const Edge Edges[] = {
    // Temperature searches: outside the model the pressure counts as 0 and the residual is P.
    {"TemperatureBrent at 0.005 MPa between 100 and 200 K",
     [] { return RootOf(TemperatureBrent({0.8, 0, 0.2, 0, 0}, 0.005, 40, 100, 200)); }, {0}, 0},
    {"the automatic temperature search at 0.009 MPa and 18 cm3/mol",
     [] { return RootOf(AutomaticTemperatureSearch({0.9, 0.1, 0, 0, 0}, 0.009, 18).Solver); }, {0}, 0},
    {"TemperatureSecant there", [] { return RootOf(TemperatureSecant({0.9, 0.1, 0, 0, 0}, 0.009, 18, 573.15)); },
     {0}, 0},
    // Compositions that are no fluid.
    {"TemperatureBrent, a NaN fraction", [] { return Found(TemperatureBrent({NaN, 0, 0, 0, 0}, 0.005, 40, 600, 700)); },
     {0, 0}, 0},
    {"TemperatureBrent, no component", [] { return Found(TemperatureBrent({}, 0.005, 40, 600, 700)); }, {0, 0}, 0},
    {"TemperatureSecant, a NaN fraction", [] { return Found(TemperatureSecant({NaN, 0, 0, 0, 0}, 0.005, 40, 600)); },
     {0, 0}, 0},
    {"the automatic temperature search, no component",
     [] { return Found(AutomaticTemperatureSearch({}, 10, 40).Solver); }, {0, 0}, 0},
    // A trace of water in CO2 at 700 K and 100 cm3/mol is CO2 alone.
    {"the pressure with 1e-40 H2O in CO2",
     [] { return std::vector{PressureFromSets(Composition{1e-40, 1, 0, 0, 0}, 700, 100).value_or(0)}; },
     {PressureFromSets(Composition{0, 1, 0, 0, 0}, 700, 100).value_or(0)}, 1e-14},
    // Roots outside their contracts.
    {"VolumeBrent at P 0 towards -5 cm3/mol", [] { return RootOf(VolumeBrent({1, 0, 0, 0, 0}, 700, 0, 20, -5, 0)); },
     {0}, 0},
    {"TemperatureBrent from -1.7e308 to 1.7e308",
     [] { return RootOf(TemperatureBrent({0.8, 0, 0.2, 0, 0}, 0.005, 40, -Huge, Huge)); }, {0}, 0},
    {"BrentRoot from -1.7e308 to 1.7e308",
     [] { return RootOf(BrentRoot([](double v) { return v > 0 ? 1e-3 : -1e-3; }, -Huge, Huge, 200, false)); }, {0},
     0},
    {"PolishedRoot of an infinite root",
     [] { return Found(PolishedRoot({std::numeric_limits<double>::infinity(), 7}, [](double V) { return V - 1; })); },
     {0, 7}, 0},
    {"AutomaticSpinodal of a search that ends at an infinite temperature, slope -inf",
     [] {
         const double inf = std::numeric_limits<double>::infinity();
         const AutomaticSpinodalResult r =
             AutomaticSpinodal({0.9, 0.1, 0, 0, 0}, [&](double, double) { return SpinodalResult{inf, 3, -inf}; });
         return std::vector{r.Chosen.Root, r.Chosen.Slope, double(r.Solutions)};
     },
     {0, 0, 0}, 0},
    // Whether another root may lie beside a volume that is none: nothing rules it out.
    {"OtherFallingRootMayExist at 0, -1, -0, inf cm3/mol, an infinite fraction, 5e-324 MPa",
     [] {
         const Composition water{1, 0, 0, 0, 0};
         return std::vector<double>{double(OtherFallingRootMayExist(water, 700, 10, 0)),
                                    double(OtherFallingRootMayExist(water, 700, 10, -1)),
                                    double(OtherFallingRootMayExist(water, 700, 10, -0.0)),
                                    double(OtherFallingRootMayExist(water, 700, 10, INFINITY)),
                                    double(OtherFallingRootMayExist({INFINITY, 0, 0, 0, 0}, 700, 10, 40)),
                                    double(OtherFallingRootMayExist(water, 700, 5e-324, 40))};
     },
     {1, 1, 1, 1, 1, 1}, 0},
    {"MixtureDensity of 1e-308 cm3/mol", [] { return std::vector{MixtureDensity({0.9, 0.1, 0, 0, 0}, 1e-308)}; }, {0},
     0},
    {"MRKVolume type 1 with a negative middle root",
     [] { return std::vector{MRKVolume(1, {0, 0.277, 0.36, 0.318, 0.045}, 742.9, 547)}; }, {0}, 0},
    {"FugacitiesFromDerivatives where P V overflows",
     [] {
         FugacitiesFromDerivatives({0.9, 0.1, 0, 0, 0}, 700, 1e300, 1e10);
         return std::vector{FugacityCoefficients[H2O], FugacityCoefficients[CO2], FugacityValues[H2O],
                            FugacityValues[CO2]};
     },
     {1, 1, 0, 0}, 0},
    {"Isochore with a step of 0 and at most INT_MAX points",
     [] {
         const IsochoreResult r = Isochore({0.9, 0.1, 0, 0, 0}, 40, 300, 400, 0, std::nullopt, INT_MAX);
         return std::vector{double(r.Outcome == IsochoreOutcome::TooManyPoints), double(r.Points.size())};
     },
     {1, 0}, 0},
    // The largest doubles (1.8e308 as two digits write them; the literal 1.8e308 is infinite).
    {"MixtureVolumesAtTP with fractions of the largest double and its negative, and of +-inf",
     [] {
         const MixtureVolumes r = MixtureVolumesAtTP({DBL_MAX, -DBL_MAX, 0, 0, 0}, 673.15, 30, 100);
         const MixtureVolumes s = MixtureVolumesAtTP({-DBL_MAX, DBL_MAX, 0, 0, 0}, 673.15, 30, 100);
         const MixtureVolumes t = MixtureVolumesAtTP({INFINITY, -INFINITY, 0, 0, 0}, 673.15, 30, 100);
         return std::vector{double(r.IdealFound), r.Ideal, double(s.IdealFound), s.Ideal, double(t.IdealFound), t.Ideal};
     },
     {0, 0, 0, 0, 0, 0}, 0},
    {"Isochore at -inf cm3/mol",
     [] {
         const IsochoreResult r = Isochore({0.9, 0.1, 0, 0, 0}, -INFINITY, 600, 700, 10, std::nullopt, 1000);
         return std::vector{double(r.Outcome == IsochoreOutcome::NoVolume), double(r.Points.size())};
     },
     {1, 0}, 0},
    {"Activities of a trace of 2.2e-308 CO2 against the ideal gas at 9.2e18 MPa",
     [] {
         const Composition x{1, 2.2e-308, 0, 0, 0};
         const ActivityResult r = Activities(x, 673.15, PressureFromSets(x, 673.15, 200).value_or(0), 200, StandardState::IdealGasAtPref,
                                             9.2e18);
         return std::vector{double(r.MixtureFound), double(r.StandardFound[CO2]), r.Activities[CO2]};
     },
     {1, 0, 0}, 0},
    // Activities: an activity or coefficient that overflows has no standard state; a trace whose
    // fugacity underflows to 0 leaves the mixture without fugacities.
    {"Activities against the ideal gas at 2.2e-308 MPa",
     [] {
         const Composition x{0.9, 0.1, 0, 0, 0};
         const ActivityResult r = Activities(x, 673.15, PressureFromSets(x, 673.15, 200).value_or(0), 200, StandardState::IdealGasAtPref,
                                             2.2e-308);
         return std::vector{double(r.MixtureFound), double(r.StandardFound[H2O]), double(r.StandardFound[CO2]),
                            r.Activities[CO2], r.Coefficients[CO2]};
     },
     {1, 0, 0, 0, 0}, 0},
    {"Activities with a trace of 4.9e-324 CO2",
     [] {
         const Composition x{1, 4.9e-324, 0, 0, 0};
         const ActivityResult r =
             Activities(x, 673.15, PressureFromSets(x, 673.15, 20000).value_or(0), 20000, StandardState::PureRealAtP);
         return std::vector{double(r.MixtureFound), r.Activities[H2O], r.Activities[CO2]};
     },
     {0, 0, 0}, 0},
    // The SLV pressure: the liquid of a fluid without KCl has none, not -2.8e-17; a negative
    // fraction is no fluid.
    {"SolidLiquidVapourPressure of H2O-NaCl at 997.29628416323976 K",
     [] {
         const SLVPressureResult r = SolidLiquidVapourPressure({0.9, 0, 0, 0.1, 0}, 997.29628416323976);
         return std::vector{double(r.Outcome == SLVOutcome::Found), r.SaltKCl};
     },
     {1, 0}, 0},
    {"SolidLiquidVapourPressure with a negative NaCl fraction",
     [] {
         const SLVPressureResult r = SolidLiquidVapourPressure({0.9, 0, 0, -0.02, 0.12}, 700);
         return std::vector{double(r.Outcome == SLVOutcome::NoComposition), r.Ratio, r.P};
     },
     {1, 0, 0}, 0},
    // Tables up to the largest double: the repeated addition passes it in the last row.
    {"TableArguments from 209.59 to the largest double",
     [] { return std::vector{double(TableArguments(209.59, DBL_MAX, 1000).size())}; }, {0}, 0},
    // Step counts that no table has: an empty table, never an overflow or a throw.
    {"TableArguments with INT_MAX steps", [] { return std::vector{double(TableArguments(0, 1, INT_MAX).size())}; },
     {0}, 0},
    {"TableArguments with 0, -1 and -2 steps",
     [] {
         return std::vector{double(TableArguments(0, 1, 0).size()), double(TableArguments(0, 1, -1).size()),
                            double(TableArguments(0, 1, -2).size())};
     },
     {0, 0, 0}, 0},
    {"VolumeZeroFunctionTable at a NaN pressure",
     [] {
         const std::vector<ZeroFunctionRow> rows = VolumeZeroFunctionTable({1, 0, 0, 0, 0}, 673.15, NaN, {30, 40});
         return std::vector{double(rows.size()), double(rows[0].Value.has_value()), double(rows[1].Value.has_value())};
     },
     {2, 0, 0}, 0},
    {"CriticalDeterminantTable from 32.4 cm3/mol to the largest double",
     [] { return std::vector{double(CriticalDeterminantTable({0.9, 0.1, 0, 0, 0}, 32.403733378559814, DBL_MAX).size())}; },
     {0}, 0},
    // y^3 + a y^2 + c with c / a tiny: the real root -a and a complex pair of
    // magnitude sqrt(c / a), which satisfies the cubic.
    {"CubicRoots of a tiny complex pair beside a large root",
     [] { return CubicOutcome(8.630605675792367, 5e-324, 1e-15); }, {-8.630605675792367, 0}, 1e-12},
    // (y - 1e-12)(y - 1)(y - 2): the small root to rounding.
    {"CubicRoots' small root", [] { return std::vector{CubicRoots(-(3 + 1e-12), 2 + 3e-12, -2e-12)[0][1]}; },
     {1e-12}, 1e-13},
};

}  // namespace

TEST(LibraryEdges, EachGivesItsFailureValueOrTheAccurateRoot) {
    for (const Edge& e : Edges) {
        const std::vector<double> outcome = e.outcome();
        ASSERT_EQ(outcome.size(), e.expected.size()) << e.name;
        for (std::size_t k = 0; k < outcome.size(); ++k)
            EXPECT_NEAR(outcome[k], e.expected[k], e.tolerance * (e.expected[k] != 0 ? std::abs(e.expected[k]) : 1))
                << e.name << ", value " << k;
    }
}

namespace {

constexpr std::chrono::seconds OneSecond{1};
constexpr double Smallest = 4.9406564584124654e-324;  // the smallest denormal
constexpr double Infinity = std::numeric_limits<double>::infinity();

}  // namespace

// The probes beside a volume that is no state would stay where they are or run off to
// -infinity: such a volume has no ideal mixture, and the call ends.
TEST(LibraryEdges, MixtureVolumesOfAVolumeThatIsNoStateEnd) {
    for (const double V : {0.0, -0.0, -1.0, -1e-300, Smallest, Infinity}) {
        EndsWithin(OneSecond, "MixtureVolumesAtTP at V = " + std::to_string(V), [V] {
            const MixtureVolumes r = MixtureVolumesAtTP({0.9, 0.1, 0, 0, 0}, 600, 10, V);
            EXPECT_FALSE(r.IdealFound) << V;
            EXPECT_FALSE(r.Partial[H2O].has_value() || r.Partial[CO2].has_value()) << V;
        });
    }
    // A fluid of no component has no lowest volume to end the probes at.
    for (const double P : {10.0, Infinity}) {
        EndsWithin(OneSecond, "MixtureVolumesAtTP of no component at P = " + std::to_string(P), [P] {
            EXPECT_FALSE(MixtureVolumesAtTP({}, 573.15, P, 700).IdealFound);
        });
    }
}

// A step factor that halves to 0 moves nothing: the line search ends there.
TEST(LibraryEdges, TheNewtonLineSearchEndsOnAStepThatMovesNothing) {
    const Composition x{0.54191431805867085, 0, 0.42473855844673852, 0.033347123494590569, 0};
    NewtonTwoPhase start{.T = 406.23751458691629, .P = 203.77237785530556, .X = x,
                         .Y = {0.22869653494416969, 0, 0.77125644513632141, 4.7019919508891058e-05, 0},
                         .VX = 43.917090350450977, .VY = 52.95377732574709, .F = Smallest};
    EndsWithin(OneSecond, "SplitNewton from F = 4.9e-324", [&] {
        const NewtonTwoPhase r = SplitNewton(x, 406.23751458691629, 20.622309419597514, start, 40);
        EXPECT_LE(r.Iterations, 40);
    });
}

// Outside the model the pressure counts as 0, so a target of 0 or below is met anywhere there:
// every search refuses it.
TEST(LibraryEdges, APressureNotAboveZeroIsNoTarget) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    for (const double P : {0.0, -0.0, -1e-300, -Smallest, -1.0, -1e308}) {
        SCOPED_TRACE(P);
        EXPECT_EQ(VolumeBrent(x, 700, P, 20, 200, 0).Root, 0);
        EXPECT_EQ(VolumeBrent(x, 700, P, 20, 200, 1).Root, 0);
        EXPECT_EQ(VolumeSecant(x, 700, P, 20, 200).Root, 0);
        EXPECT_EQ(PhaseVolume(0, x, 700, P, 20, 200).Root, 0);
        EXPECT_EQ(PhaseVolume(1, x, 700, P, 20, 200).Root, 0);
        EXPECT_EQ(PureComponentVolumeAtTP(H2O, 700, P).Root, 0);
        EXPECT_FALSE(PartialMolarVolume(x, CO2, 700, P, 40).has_value());
        for (const VolumeBracketing b : {VolumeBracketing::Automatic, VolumeBracketing::Manual}) {
            const MolarVolumeResult r = MolarVolumeAtTP(x, 700, P, b, 20, 200);
            EXPECT_NE(r.Outcome, VolumeOutcome::Found);
            EXPECT_EQ(r.V, 0);
        }
        EXPECT_EQ(TemperatureBrent(x, P, 40, 200, 1000).Root, 0);
        EXPECT_EQ(TemperatureSecant(x, P, 40, 600).Root, 0);
        EXPECT_EQ(AutomaticTemperatureSearch(x, P, 40).Solver.Root, 0);
        EXPECT_EQ(AutomaticTemperatureSearch({1e-300, 0, 0, 0, 0}, P, 2).Solver.Root, 0);
    }
    const MolarVolumeResult hot = MolarVolumeAtTP({0.82555092726366763, 0, 0, 0, 0.17444907273633223}, 1e154, 0,
                                                  VolumeBracketing::Automatic);
    EXPECT_NE(hot.Outcome, VolumeOutcome::Found);
}

// A bubble point solve started from a pressure far above its state's scales its pressure rows
// away: its own outcome must still not call a state of two pressures, or of one not above 0,
// solved. Checked on the array forms' pressures of both phases.
TEST(LibraryEdges, ASolvedBubblePointHasOnePressureAboveZero) {
    const struct {
        Composition x;
        double T;
    } cases[] = {
        {{0.94094691034481903, 0, 0, 0, 0.059053089655180961}, 582.87511576932195},
        {{0.44169105550208027, 0.017222191936471506, 0.42900829037415522, 0.069327757603888235, 0.042750704583404901},
         573.14999999999986},
    };
    for (const auto& c : cases) {
        const BubbleDewStart s =
            BubbleDewFirstApproach(c.x, Homogenisation::BubblePoint, GivenCondition::Temperature, c.T);
        for (const double P0 : {Infinity, 1e308, 1e-300, -5.0}) {
            SCOPED_TRACE("start P " + std::to_string(P0));
            const NewtonTwoPhase start{.T = s.T, .P = P0, .X = s.X, .Y = s.Y, .VX = s.VX, .VY = s.VY};
            const NewtonTwoPhase r =
                BubbleDewNewton(c.x, Homogenisation::BubblePoint, GivenCondition::Temperature, c.T, start);
            if (r.Outcome != NewtonOutcome::Solved) continue;
            EXPECT_GT(r.P, 0);
            for (const auto& [phase, V] : {std::pair{r.X, r.VX}, std::pair{r.Y, r.VY}})
                EXPECT_NEAR(PressureFromArrayForms(phase, r.T, V).value_or(0), r.P, 1e-6 * r.P);
        }
    }
}

// A bulk volume below the mixture's smallest is refused; one near the largest double gives a
// split whose fractions are numbers.
TEST(LibraryEdges, ASplitOfAVolumeFarOutsideTheModelHasFiniteFractions) {
    const Composition x{0, 0.29674596254548247, 0.70325403745451742, 0, 0};
    for (const double V : {9.9998886718268301e-321, 1.0, 1e308, 1e300}) {
        SCOPED_TRACE(V);
        const LiquidVapourResult r = LiquidVapourEquilibrium(x, 573.14999999999998, V);
        if (V < MinimumVolume(x)) {
            EXPECT_EQ(r.Exit, LiquidVapourExit::InvalidBulk);
        }
        EXPECT_TRUE(std::isfinite(r.VolumeFraction));
        EXPECT_TRUE(std::isfinite(r.VapourMoleFraction));
        EXPECT_FALSE(r.Sound());
    }
}

// f = 1/x has no root; a secant step past the largest double is no root of -infinity.
TEST(LibraryEdges, TheDampedSecantGivesNoInfiniteRoot) {
    const auto inverse = [](double v) { return 1 / v; };
    const SecantShape shapes[] = {{0.2, 1000, false, false, 0.01, RootResult::StepDiverged, true},
                                  {0.5, 500, false, false, 0.01, RootResult::TemperatureStepDiverged, false}};
    for (const SecantShape& shape : shapes)
        for (const auto& [a, b] : {std::pair{-DBL_MAX, -1e300}, std::pair{-1e300, -DBL_MAX}}) {
            const RootResult r = DampedSecant(inverse, a, b, shape);
            EXPECT_TRUE(std::isfinite(r.Root)) << a << ", " << b << ": " << r.Root;
        }
}
