// The bubble and dew point against what they must satisfy: the model's own
// equal-fugacity pressure of pure water, found here independently, equal
// fugacities of every component in both phases of a mixture, and, with
// stand-in evaluators, the guards, exits and start points of the iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/procedures/WaterReference.h"

using namespace EOS;

namespace {

const Composition Water{1, 0, 0, 0, 0};
const Composition WaterCO2{0.98, 0.02, 0, 0, 0};

// The fugacities of both phases of a result, by the derivative-set path, and
// the pressure at both volumes. The compositions follow the fugacity
// coefficients by substitution, one iteration behind the pressure's secant:
// when the step has fallen below 1e-10 they are still some 1e-8 apart.
void ExpectTwoPhaseState(const BubbleDewResult& r, const char* name) {
    EXPECT_NEAR(PressureFromSets(r.X, r.T, r.VX).value_or(0), r.P, 1e-7 * r.P) << name;
    EXPECT_NEAR(PressureFromSets(r.Y, r.T, r.VY).value_or(0), r.P, 1e-7 * r.P) << name;
    const Vector5 fX = FugacitiesFromSets(r.X, r.T, r.P, r.VX).Values;
    const Vector5 fY = FugacitiesFromSets(r.Y, r.T, r.P, r.VY).Values;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(r.X[i] > 0)) continue;
        EXPECT_GT(fX[i], 0) << name << i;
        EXPECT_NEAR(fX[i] / fY[i], 1, 1e-7) << name << " component " << i;
    }
    EXPECT_LT(r.VX, r.VY) << name;
}

}  // namespace

TEST(BubbleDewIteration, PureWaterBubbleAndDewPressuresAreTheModelsEqualFugacityPressure) {
    const double reference = WaterReference::EqualFugacityPressure();
    EXPECT_NEAR(reference, 8.480968643, 1e-8);
    // The reference's brackets hold one root each at its end points.
    for (double P : {7.0, 10.0}) {
        EXPECT_LT((PressureFromSets(Water, 573.15, 20).value_or(0) - P) * (PressureFromSets(Water, 573.15, 28).value_or(0) - P), 0);
        EXPECT_LT((PressureFromSets(Water, 573.15, 200).value_or(0) - P) * (PressureFromSets(Water, 573.15, 1000).value_or(0) - P), 0);
    }
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        const BubbleDewResult r =
            BubbleDewIteration(BubbleDewInputFrom(Water, mode, GivenCondition::Temperature, 573.15));
        ASSERT_TRUE(r.Success()) << static_cast<int>(mode);
        EXPECT_NEAR(r.P, reference, 1e-8);
        EXPECT_EQ(r.T, 573.15);
        EXPECT_EQ(r.Judgement.Verdict, TwoPhaseVerdict::Sound);
        ExpectTwoPhaseState(r, mode == Homogenisation::BubblePoint ? "bubble" : "dew");
    }
}

// With the pressure given the first approach solves Raoult's law for the temperature,
// from which the iteration reaches the model's saturation temperature.
TEST(BubbleDewIteration, PureWaterAtThatPressureReachesItsTemperatureFromTheFirstApproach) {
    const double P = 8.480968643;
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        const BubbleDewInput in = BubbleDewInputFrom(Water, mode, GivenCondition::Pressure, P);
        EXPECT_NEAR(RaoultPressure(Water, in.Start.T, 0), P, 1e-9 * P);
        const BubbleDewResult r = BubbleDewIteration(in);
        ASSERT_TRUE(r.Sound()) << static_cast<int>(mode);
        EXPECT_NEAR(r.T, 573.15, 1e-6);
        EXPECT_EQ(r.P, P);
        ExpectTwoPhaseState(r, "pressure given");
    }
}

TEST(BubbleDewIteration, WaterWithCarbonDioxideHasEqualFugacitiesAtTheBubbleAndTheDewPoint) {
    const double T = 593.15;
    BubbleDewResult points[2];
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        const BubbleDewResult r = BubbleDewIteration(BubbleDewInputFrom(WaterCO2, mode, GivenCondition::Temperature, T));
        const char* name = mode == Homogenisation::BubblePoint ? "bubble" : "dew";
        ASSERT_TRUE(r.Success()) << name;
        EXPECT_EQ(r.Judgement.Verdict, TwoPhaseVerdict::Sound) << name;
        EXPECT_TRUE(InsideModelRange(WaterCO2, r.T, r.P)) << name;
        ExpectTwoPhaseState(r, name);
        // The bulk is the liquid at its bubble point and the vapour at its dew point.
        const Composition& bulkPhase = mode == Homogenisation::BubblePoint ? r.X : r.Y;
        for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(bulkPhase[i], WaterCO2[i], 1e-15) << name;
        points[static_cast<int>(mode)] = r;
    }
    // At one temperature the bubble curve lies above the dew curve; CO2 gathers in the vapour.
    EXPECT_GT(points[0].P, points[1].P);
    EXPECT_GT(points[0].Y[CO2], WaterCO2[CO2]);
    EXPECT_LT(points[1].X[CO2], WaterCO2[CO2]);
}

TEST(BubbleDewFirstApproach, IdealPressureAndWilsonSplit) {
    const Composition x{0.9, 0.05, 0.03, 0.02, 0};
    constexpr double Raoult = 0;  // T where Raoult's law gives P
    struct Case {
        Homogenisation mode;
        GivenCondition given;
        double value, T, P;
    } cases[] = {
        {Homogenisation::BubblePoint, GivenCondition::Temperature, 600, 600, RaoultPressure(x, 600, 0)},
        {Homogenisation::DewPoint, GivenCondition::Temperature, 600, 600, RaoultPressure(x, 600, 1)},
        {Homogenisation::BubblePoint, GivenCondition::Pressure, 30, Raoult, 30},
        {Homogenisation::DewPoint, GivenCondition::Pressure, 30, Raoult, 30},
        // Raoult's law gives no such pressure inside the model's range: the fixed start.
        {Homogenisation::BubblePoint, GivenCondition::Pressure, 1e6, 647.15, 1e6},
        {Homogenisation::DewPoint, GivenCondition::Pressure, 1e-9, 647.15, 1e-9},
    };
    for (const Case& c : cases) {
        const BubbleDewStart s = BubbleDewFirstApproach(x, c.mode, c.given, c.value);
        const int name = static_cast<int>(c.mode) * 2 + static_cast<int>(c.given);
        const int raoult = static_cast<int>(c.mode);
        // The salt's vapour pressure puts the ideal dew pressure far below 30 MPa.
        const bool solvable = (RaoultPressure(x, 573.15, raoult) - c.P) * (RaoultPressure(x, 1200, raoult) - c.P) < 0;
        if (c.T == Raoult && solvable) {
            EXPECT_NEAR(RaoultPressure(x, s.T, raoult), c.P, 1e-9 * c.P) << name;
            EXPECT_TRUE(InsideModelRange(x, s.T, c.P)) << name;
        } else if (c.T == Raoult) {
            EXPECT_EQ(s.T, 647.15) << name;
        } else {
            EXPECT_EQ(s.T, c.T) << name;
        }
        EXPECT_EQ(s.P, c.P) << name;
        const Vector5 K = WilsonKValues(s.T, s.P);
        const double scale = s.Y[H2O] / s.X[H2O] / K[H2O];
        for (int i : {CO2, CH4, NaCl}) EXPECT_NEAR(s.Y[i] / s.X[i] / K[i], scale, 1e-12 * scale) << name << i;
        const Composition& bulkPhase = c.mode == Homogenisation::BubblePoint ? s.X : s.Y;
        for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(bulkPhase[i], x[i], 1e-15) << name;
        EXPECT_EQ(s.X[KCl], 0) << name;
        EXPECT_LT(s.VX, s.VY) << name;
    }
}

TEST(BubbleDewFirstApproach, NearlyPureWaterStartsOnTheSaturationCurveAndElseFromTheFallback) {
    const BubbleDewStart onCurve =
        BubbleDewFirstApproach({0.99, 0.01, 0, 0, 0}, Homogenisation::BubblePoint, GivenCondition::Temperature, 573.15);
    EXPECT_EQ(onCurve.VX, WaterSaturation(1, 573.15));
    EXPECT_EQ(onCurve.VY, WaterSaturation(2, 573.15));
    // Above the saturation fit's range both volumes are 0, and fall back to 30 and 100.
    const BubbleDewStart above =
        BubbleDewFirstApproach(Water, Homogenisation::DewPoint, GivenCondition::Temperature, 700);
    EXPECT_EQ(above.VX, 30);
    EXPECT_EQ(above.VY, 100);
    // An estimate that is no volume falls back too.
    const BubbleDewStart huge =
        BubbleDewFirstApproach(WaterCO2, Homogenisation::BubblePoint, GivenCondition::Pressure, 1e308);
    ASSERT_LE(MRKVolume(2, huge.X, huge.T, huge.P), 0);
    EXPECT_EQ(huge.VX, 30);
    EXPECT_EQ(huge.VY, 100);
}

// ---------------------------------------------------------------------------
// The iteration with stand-in evaluators
// ---------------------------------------------------------------------------

namespace {

struct VolumeCall {
    std::int64_t phase;
    Composition x;
    double T, P, V1, V2;
};

// Records every volume search and answers 20 (liquid) and 200 cm3/mol
// (vapour); the coefficients come from the functions the test sets.
struct StandIn {
    std::function<Vector5(double T, double P)> phiX = [](double, double) { return Vector5{1, 1, 1, 1, 1}; };
    std::function<Vector5(double T, double P)> phiY = [](double, double) { return Vector5{1, 1, 1, 1, 1}; };
    bool volumesFound = true, coefficientsFound = true;
    std::vector<VolumeCall> calls;

    PhaseEvaluator evaluator() {
        return {[this](std::int64_t phase, const Composition& x, double T, double P, double V1, double V2) {
                    calls.push_back({phase, x, T, P, V1, V2});
                    return RootResult{volumesFound ? (phase == 0 ? 20.0 : 200.0) : 0, 3};
                },
                [this](const Composition&, double T, double P, double V) -> std::optional<Vector5> {
                    if (!coefficientsFound) return std::nullopt;
                    return V == 20 ? phiX(T, P) : phiY(T, P);
                },
                // Each volume is the root at the pressure it was searched at.
                [this](const Composition&, double, double) { return calls.back().P; }};
    }
};

const Composition WaterNaCl{0.9, 0, 0, 0.1, 0};
const Composition CO2Methane{0, 0.5, 0.5, 0, 0};

BubbleDewInput StandInInput(const Composition& x, Homogenisation mode, GivenCondition given) {
    BubbleDewInput in;
    in.Bulk = x;
    in.Mode = mode;
    in.Given = given;
    in.Start = {.T = 600, .P = 10, .X = x, .Y = x, .VX = 25, .VY = 300};
    return in;
}

BubbleDewInput Typed(BubbleDewInput in, double lower, double upper) {
    in.TypedStart = true;
    in.Lower = lower;
    in.Upper = upper;
    return in;
}

}  // namespace

TEST(BubbleDewIteration, FirstPointsAndGuards) {
    const auto T = GivenCondition::Temperature;
    const auto P = GivenCondition::Pressure;
    const auto bubble = Homogenisation::BubblePoint;
    const auto dew = Homogenisation::DewPoint;
    struct Case {
        const char* name;
        BubbleDewInput input;
        double correction;
        double T, P;  // of the first evaluation
    } cases[] = {
        {"automatic, c = 1: 0.95 P0", StandInInput(Water, bubble, T), 1, 600, 9.5},
        {"automatic, c = 0.1: 0.995 P0", StandInInput(Water, bubble, T), 0.1, 600, 9.95},
        {"automatic, pressure given: T0 - 5 c", StandInInput(Water, dew, P), 0.5, 597.5, 10},
        {"typed: halfway", Typed(StandInInput(WaterCO2, bubble, T), 20, 30), 1, 600, 25},
        {"pure water from 300 K to 250 K: 291.575 K", Typed(StandInInput(Water, bubble, P), 200, 300), 1, 291.575, 10},
        {"water with NaCl from 600 K to 550 K: 586.575 K", Typed(StandInInput(WaterNaCl, dew, P), 500, 600), 1,
         586.575, 10},
        {"no water: no lower temperature", Typed(StandInInput(CO2Methane, bubble, P), 200, 300), 1, 250, 10},
        {"dew point from 5 K to 0 K: 2.5 K", Typed(StandInInput(CO2Methane, dew, P), -5, 5), 1, 2.5, 10},
        {"dew point from 5 MPa to 0: 2.5 MPa", Typed(StandInInput(WaterCO2, dew, T), -5, 5), 1, 600, 2.5},
        {"bubble point from 5 MPa to 0: 2.5 MPa", Typed(StandInInput(WaterCO2, bubble, T), -5, 5), 1, 600, 2.5},
        {"from 10 MPa to -3 MPa: 5 MPa", Typed(StandInInput(WaterCO2, bubble, T), -16, 10), 1, 600, 5},
    };
    for (Case& c : cases) {
        StandIn standIn;
        c.input.Correction = c.correction;
        c.input.MaxIterations = 0;
        BubbleDewIteration(c.input, standIn.evaluator());
        ASSERT_EQ(standIn.calls.size(), 2u) << c.name;
        for (const VolumeCall& call : standIn.calls) {
            EXPECT_DOUBLE_EQ(call.T, c.T) << c.name;
            EXPECT_DOUBLE_EQ(call.P, c.P) << c.name;
            const double start = call.phase == 0 ? 25 : 300;
            EXPECT_EQ(call.V1, 0.95 * start) << c.name;
            EXPECT_EQ(call.V2, 1.05 * start) << c.name;
        }
        // The bulk phase is searched first.
        EXPECT_EQ(standIn.calls[0].phase, c.input.Mode == dew ? 1 : 0) << c.name;
    }
}

TEST(BubbleDewIteration, PhaseFractionsReachTheModelNormalisedOverTheBulksComponents) {
    StandIn standIn;
    BubbleDewInput in = StandInInput(WaterCO2, Homogenisation::BubblePoint, GivenCondition::Temperature);
    in.Start.X = {3, 1, 7, 0, 0};  // CH4 is not in the bulk
    in.Start.Y = {0.2, 0.2, 0, 0, 0};
    in.MaxIterations = 0;
    BubbleDewIteration(in, standIn.evaluator());
    ASSERT_EQ(standIn.calls.size(), 2u);
    EXPECT_EQ(standIn.calls[0].x, (Composition{0.75, 0.25, 0, 0, 0}));
    EXPECT_EQ(standIn.calls[1].x, (Composition{0.5, 0.5, 0, 0, 0}));
}

TEST(BubbleDewIteration, ExitsAsATable) {
    const auto T = GivenCondition::Temperature;
    const auto bubble = Homogenisation::BubblePoint;
    // Pure water at its bubble point: X = 1, Y = K = phiX / phiY, so g = 1 - P / 10 with these.
    const auto rootAt10 = [](double, double P) { return Vector5{P / 10, 1, 1, 1, 1}; };
    const auto constantK = [](double, double) { return Vector5{2, 1, 1, 1, 1}; };
    struct Case {
        const char* name;
        BubbleDewInput input;
        std::function<Vector5(double, double)> phiX;
        bool volumes = true, coefficients = true;
        std::int64_t maxIterations = 200;
        BubbleDewExit exit;
        std::int64_t iteration = -1;  // -1: not checked
        std::size_t calls = 0;        // 0: not checked
    } cases[] = {
        {"converges on the root", StandInInput(Water, bubble, T), rootAt10, true, true, 200, BubbleDewExit::Converged},
        {"equal typed starts: a zero step in iteration 0", Typed(StandInInput(Water, bubble, T), 10, 10), rootAt10,
         true, true, 200, BubbleDewExit::ConvergedAtStart, 0, 2},
        {"equal residuals: an infinite step", StandInInput(Water, bubble, T), constantK, true, true, 200,
         BubbleDewExit::Diverged, 2, 4},
        {"no volume", StandInInput(Water, bubble, T), rootAt10, false, true, 200, BubbleDewExit::LeftRange, 0, 2},
        {"no coefficients", StandInInput(Water, bubble, T), rootAt10, true, false, 200, BubbleDewExit::LeftRange, 0},
        {"above 600 MPa: not evaluated", Typed(StandInInput(Water, bubble, T), 1000, 700), rootAt10, true, true, 200,
         BubbleDewExit::LeftRange, 0},
        {"above 1373.15 K: not evaluated", Typed(StandInInput(Water, bubble, GivenCondition::Pressure), 1500, 1400),
         rootAt10, true, true, 200, BubbleDewExit::LeftRange, 0},
        {"iterations used up: N + 1 of them", StandInInput(Water, bubble, T), constantK, true, true, 1,
         BubbleDewExit::IterationsUsedUp, 1, 4},
    };
    for (Case& c : cases) {
        StandIn standIn;
        standIn.phiX = c.phiX;
        standIn.volumesFound = c.volumes;
        standIn.coefficientsFound = c.coefficients;
        c.input.MaxIterations = c.maxIterations;
        const BubbleDewResult r = BubbleDewIteration(c.input, standIn.evaluator());
        EXPECT_EQ(r.Exit, c.exit) << c.name;
        if (c.iteration >= 0) {
            EXPECT_EQ(r.Iteration, c.iteration) << c.name;
        }
        if (c.calls > 0) {
            EXPECT_EQ(standIn.calls.size(), c.calls) << c.name;
        }
        if (c.exit == BubbleDewExit::LeftRange && c.volumes && c.coefficients) {
            EXPECT_TRUE(standIn.calls.empty()) << c.name;
        }
        if (c.exit == BubbleDewExit::Converged) {
            EXPECT_NEAR(r.P, 10, 1e-9) << c.name;
            EXPECT_GE(r.Iteration, 1) << c.name;
        }
    }
}

TEST(BubbleDewIteration, TheDampedSecantReachesTheRootAtEitherPointAndEveryCorrection) {
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        for (double c : {1.0, 0.5, 0.1}) {
            StandIn standIn;
            // Bubble: g = 1 - K; dew: g = 1 / K - 1; both vanish where K = P / 10 is 1.
            standIn.phiX = [](double, double P) { return Vector5{P / 10, 1, 1, 1, 1}; };
            BubbleDewInput in = StandInInput(Water, mode, GivenCondition::Temperature);
            in.Start.P = 14;
            in.Correction = c;
            in.MaxIterations = 1000;  // a tenth of each step converges slowly
            const BubbleDewResult r = BubbleDewIteration(in, standIn.evaluator());
            ASSERT_TRUE(r.Success()) << c;
            EXPECT_NEAR(r.P, 10, 1e-9) << c;
            EXPECT_EQ(r.VX, 20);
            EXPECT_EQ(r.VY, 200);
            EXPECT_EQ(r.Judgement.Verdict, TwoPhaseVerdict::Sound);
        }
    }
}

// The tracing's runs stop once they circle and only then: a dew point whose
// secant freezes the pressure while the compositions swing between two states
// ends long before the limit, never sound; a dew point that settles slowly
// ends as it does without the watch.
TEST(BubbleDewIteration, StopsCirclingRunsOnly) {
    struct Case {
        const char* name;
        Composition x;
        double T;
        bool circles;
    } cases[] = {
        {"five components 813.15 K", {0.8, 0.08, 0.05, 0.05, 0.02}, 813.15, true},
        {"H2O-NaCl 0.99/0.01 773 K", {0.99, 0, 0, 0.01, 0}, 773, false},
    };
    for (const Case& c : cases) {
        BubbleDewInput in = BubbleDewInputFrom(c.x, Homogenisation::DewPoint, GivenCondition::Temperature, c.T);
        const BubbleDewResult full = BubbleDewIteration(in);
        in.StopCircling = true;
        const BubbleDewResult watched = BubbleDewIteration(in);
        if (c.circles) {
            EXPECT_EQ(full.Exit, BubbleDewExit::IterationsUsedUp) << c.name;
            EXPECT_EQ(watched.Exit, BubbleDewExit::IterationsUsedUp) << c.name;
            EXPECT_LT(watched.Iteration, 60) << c.name;
            EXPECT_FALSE(watched.Sound()) << c.name;
        } else {
            ASSERT_TRUE(full.Sound()) << c.name;
            EXPECT_GT(full.Iteration, 60) << c.name;
            EXPECT_TRUE(watched.Sound()) << c.name;
            EXPECT_EQ(watched.Iteration, full.Iteration) << c.name;
            EXPECT_EQ(watched.P, full.P) << c.name;
            ExpectTwoPhaseState(watched, c.name);
        }
    }
}
