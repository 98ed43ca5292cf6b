// The liquid-vapour split against what it must satisfy: the first approach
// against a hand computation of its ideal-mixture formulas; a converged split
// against the mass balance with the vapour mole fraction of its own volume
// fractions, the pressure at both phase volumes and equal fugacities of every
// component by the other fugacity path; with stand-in evaluators, the root of
// the Rachford-Rice equation, the guards and every exit; and the
// solid-liquid-vapour pressure against the curve of the liquid it must use.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <vector>

#include "eos/EOS.h"

using namespace EOS;

namespace {

const Composition Water{1, 0, 0, 0, 0};
const Composition WaterCO2{0.9, 0.1, 0, 0, 0};
const Composition WaterNaCl{0.95, 0, 0, 0.05, 0};
const Composition WaterCO2NaCl{0.85, 0.1, 0, 0.05, 0};

double Sum(const Composition& c) { return c[0] + c[1] + c[2] + c[3] + c[4]; }

// The vapour's mole fraction from its volume fraction e and the two phase volumes.
double MoleFractionOfVapour(double e, double VX, double VY) { return e * VX / (VY + e * (VX - VY)); }

// A converged split is a state of two phases: each volume gives the pressure,
// the bulk is (1 - F) X + F Y with F from the volume fractions, the molar
// volumes add up to the bulk's, and every component has one fugacity in both
// phases (by the derivative-set path, at the split's own compositions).
void ExpectSplitState(const Composition& x, double T, double V, const LiquidVapourResult& r, const char* name) {
    ASSERT_TRUE(r.Converged()) << name;
    EXPECT_NEAR(PressureFromSets(r.X, T, r.VX).value_or(0), r.P, 1e-7 * r.P) << name;
    EXPECT_NEAR(PressureFromSets(r.Y, T, r.VY).value_or(0), r.P, 1e-7 * r.P) << name;
    EXPECT_LT(r.VX, V) << name;
    EXPECT_GT(r.VY, V) << name;
    const double F = MoleFractionOfVapour(r.VolumeFraction, r.VX, r.VY);
    EXPECT_NEAR(F, r.VapourMoleFraction, 1e-12) << name;
    EXPECT_NEAR((1 - F) * r.VX + F * r.VY, V, 1e-10 * V) << name;
    for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR((1 - F) * r.X[i] + F * r.Y[i], x[i], 1e-11) << name << i;
    const Vector5 fX = FugacitiesFromSets(r.X, T, r.P, r.VX).Values;
    const Vector5 fY = FugacitiesFromSets(r.Y, T, r.P, r.VY).Values;
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] == 0) continue;
        EXPECT_GT(fX[i], 0) << name << i;
        EXPECT_NEAR(fY[i], fX[i], 1e-7 * fX[i]) << name << i;
        // The fugacities the window shows, from the coefficients the iteration kept.
        EXPECT_NEAR(r.PhiX[i] * r.X[i] * r.P, fX[i], 1e-7 * fX[i]) << name << i;
        EXPECT_NEAR(r.PhiY[i] * r.Y[i] * r.P, fX[i], 1e-7 * fX[i]) << name << i;
    }
    EXPECT_EQ(r.Judgement.Verdict, TwoPhaseVerdict::Sound) << name;
}

// Stand-in phases of fixed molar volumes whose ratios K_i = phiX_i / phiY_i
// fall as c_i 10 / P: the split then solves the Rachford-Rice equation at the
// vapour fraction of the lever rule. Every evaluation is recorded.
struct StandIn {
    double VX = 30, VY = 150;
    Vector5 c{0.5, 4, 1, 1, 1};
    std::vector<double> pressures;        // of each volume search of phase 0
    std::vector<Composition> xSearched;   // compositions of those searches
    std::vector<double> previousVX;       // the bracket's middle of each phase-0 search
    int lostXFrom = -1, lostYFrom = -1;   // the phase-0 / phase-1 search from which no volume is found
    bool constantK = false;               // K independent of P: equal residuals
    int searches[2] = {0, 0};

    Vector5 K(double P) const {
        Vector5 K{};
        for (int i = 0; i < NumComponents; ++i) K[i] = constantK ? c[i] : c[i] * 10 / P;
        return K;
    }
    PhaseEvaluator Evaluator() {
        return {[this](std::int64_t phase, const Composition& x, double, double P, double V1, double V2) {
                    const int n = searches[phase]++;
                    if (phase == 0) {
                        pressures.push_back(P);
                        xSearched.push_back(x);
                        previousVX.push_back((V1 + V2) / 2);
                    }
                    const int lostFrom = phase == 0 ? lostXFrom : lostYFrom;
                    if (lostFrom >= 0 && n >= lostFrom) return RootResult{};
                    return RootResult{phase == 0 ? VX : VY, 1};
                },
                [this](const Composition&, double, double P, double V) -> std::optional<Vector5> {
                    // Phase X (found at VX) carries the ratios, phase Y coefficients of 1.
                    if (V == VX) return K(P);
                    return Vector5{1, 1, 1, 1, 1};
                },
                // Each volume is the root at the pressure it was searched at.
                [this](const Composition&, double, double) { return pressures.back(); }};
    }
};

// The Rachford-Rice function sum x_i (K_i - 1) / (1 + F (K_i - 1)), 0 at the split's pressure.
double RachfordRice(const Composition& x, const Vector5& K, double F) {
    double sum = 0;
    for (int i = 0; i < NumComponents; ++i) sum += x[i] * (K[i] - 1) / (1 + F * (K[i] - 1));
    return sum;
}

LiquidVapourInput StandInInput(const Composition& x, double V = 60) {
    LiquidVapourInput in;
    in.Bulk = x;
    in.T = 700;
    in.V = V;
    in.P = 10;
    in.VolumeFraction = 0.4;
    in.X = in.Y = x;
    in.VX = 30;
    in.VY = 150;
    return in;
}

const Composition Binary{0.5, 0.5, 0, 0, 0};

// A bulk fluid at a temperature (K) and molar volume (cm3/mol).
struct Bulk {
    const char* name;
    Composition x;
    double T, V;
};

}  // namespace

// The start: the mean of the two ideal pressures, the Wilson ratios there, an
// even split by them, and each phase volume just below or above the bulk's.
TEST(LiquidVapourFirstApproach, IsTheHandComputationOfItsIdealMixtureFormulas) {
    const Bulk cases[] = {
        {"pure water", Water, 623.15, 100},
        {"H2O-CO2", WaterCO2, 573.16, 60},
        {"H2O-NaCl", WaterNaCl, 673.15, 60},
    };
    for (const Bulk& c : cases) {
        const LiquidVapourStart s = LiquidVapourFirstApproach(c.x, c.T, c.V);
        const double P = 0.5 * (RaoultPressure(c.x, c.T, 0) + RaoultPressure(c.x, c.T, 1));
        EXPECT_EQ(s.P, P) << c.name;
        EXPECT_EQ(s.VolumeFraction, 0.5) << c.name;
        const Vector5 K = WilsonKValues(c.T, P);
        EXPECT_EQ(s.K, K) << c.name;
        Composition X{}, Y{};
        double sumX = 0, sumY = 0;
        for (int i = 0; i < NumComponents; ++i) {
            X[i] = c.x[i] / ((K[i] - 1) * 0.5 + 1);
            Y[i] = K[i] * X[i];
            sumX += X[i];
            sumY += Y[i];
        }
        for (int i = 0; i < NumComponents; ++i) {
            EXPECT_NEAR(s.X[i], X[i] / sumX, 1e-15) << c.name << i;
            EXPECT_NEAR(s.Y[i], Y[i] / sumY, 1e-15) << c.name << i;
        }
        // Each start volume is the water saturation curve's for a nearly pure water
        // phase, else a root at P where the pressure falls with the volume.
        const std::pair<const Composition&, double> phases[] = {{s.X, s.VX}, {s.Y, s.VY}};
        for (int phase : {0, 1}) {
            const auto& [composition, volume] = phases[phase];
            if (composition[H2O] > 0.985 && WaterSaturation(phase + 1, c.T) > 0) {
                EXPECT_EQ(volume, WaterSaturation(phase + 1, c.T)) << c.name << phase;
                continue;
            }
            EXPECT_NEAR(PressureFromSets(composition, c.T, volume).value_or(0), P, 1e-6 * P) << c.name << phase;
            EXPECT_LT(PressureFromSets(composition, c.T, 1.001 * volume).value_or(0), PressureFromSets(composition, c.T, 0.999 * volume).value_or(0))
                << c.name << phase;
        }
        EXPECT_LT(s.VX, s.VY) << c.name;
        if (c.x[NaCl] > 0) {
            EXPECT_GT(s.X[NaCl], c.x[NaCl]) << c.name;  // K = 0.001: the salt stays in the liquid
        }
    }
    EXPECT_NEAR(LiquidVapourFirstApproach(Water, 623.15, 100).P, 16.52934, 5e-6);
}

// Each phase is searched beside the bulk volume first; a root there counts only on a
// falling pressure curve, else the phase's root searched from its Redlich-Kwong
// estimate stands, never none where the search finds one.
TEST(LiquidVapourFirstApproach, TakesTheBracketsRootOnlyOnAFallingPressureCurve) {
    const Composition x{0.8, 0.2, 0, 0, 0};  // neither phase nearly pure water
    const double T = 600, V = 60;
    struct Search {
        std::int64_t phase;
        Composition x;
        double V1, V2;
    };
    std::vector<Search> searches;
    double found[2] = {};
    const double fromEstimate[2] = {40, 500};  // what the searches around the estimates find
    bool falling = true;
    const PhaseEvaluator recorded{[&](std::int64_t phase, const Composition& c, double, double, double V1, double V2) {
                                      const bool beside = std::none_of(searches.begin(), searches.end(),
                                                                       [&](const Search& s) { return s.phase == phase; });
                                      searches.push_back({phase, c, V1, V2});
                                      return RootResult{beside ? found[phase] : fromEstimate[phase], 1};
                                  },
                                  nullptr,
                                  [&](const Composition&, double, double v) {
                                      // Rising only around the bracket's roots, when asked.
                                      return falling || v > 100 || v < 50 ? 1000 / v : v;
                                  }};
    struct Case {
        const char* name;
        double VX, VY;  // what the bracket searches find
        bool falling;
        double keptX, keptY;
    } cases[] = {
        {"roots in both brackets", 54, 66, true, 54, 66},
        {"none found", 0, 0, true, 40, 500},
        {"found outside the brackets", 30, 150, true, 40, 500},
        {"on a rising pressure curve", 54, 66, false, 40, 500},
    };
    for (const Case& c : cases) {
        searches.clear();
        found[0] = c.VX;
        found[1] = c.VY;
        falling = c.falling;
        const LiquidVapourStart s = LiquidVapourFirstApproach(x, T, V, recorded);
        EXPECT_EQ(s.VX, c.keptX) << c.name;
        EXPECT_EQ(s.VY, c.keptY) << c.name;
        ASSERT_GE(searches.size(), 2u) << c.name;
        EXPECT_EQ(searches[0].phase, 0);
        EXPECT_DOUBLE_EQ(searches[0].V1, 0.85 * V);
        EXPECT_DOUBLE_EQ(searches[0].V2, 0.95 * V);
        // Each phase is searched with its normalised composition.
        EXPECT_EQ(searches[0].x, s.X);
        EXPECT_NEAR(Sum(s.X), 1, 1e-15);
        const auto beside = std::find_if(searches.begin(), searches.end(), [](const Search& s) { return s.phase == 1; });
        ASSERT_NE(beside, searches.end());
        EXPECT_DOUBLE_EQ(beside->V1, 1.05 * V);
        EXPECT_DOUBLE_EQ(beside->V2, 1.15 * V);
        EXPECT_EQ(beside->x, s.Y);
        // The searches from the estimates are centred on the phase's Redlich-Kwong volume.
        for (const Search& s : searches) {
            if (s.V1 == 0.85 * V || s.V1 == 1.05 * V) continue;
            const double estimate = MRKVolume(s.phase == 0 ? 2 : 0, s.x, T, LiquidVapourFirstApproach(x, T, V).P);
            EXPECT_NEAR((s.V1 + s.V2) / 2, estimate, 1e-9 * estimate) << c.name;
        }
    }
}

// H2O-NaCl at 673.15 K and 60 cm3/mol: about 24.09 MPa, the salt in the liquid.
TEST(LiquidVapourSplit, ConvergedSplitsAreTwoPhaseStatesOfTheBulk) {
    const Bulk cases[] = {
        {"H2O-NaCl", WaterNaCl, 673.15, 60},
        {"H2O-CO2", WaterCO2, 573.16, 60},
        {"H2O-CO2-NaCl", WaterCO2NaCl, 673.15, 60},
    };
    for (const Bulk& c : cases) {
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.x, c.T, c.V);
        ExpectSplitState(c.x, c.T, c.V, r, c.name);
        EXPECT_GT(r.VolumeFraction, 0) << c.name;
        EXPECT_LT(r.VolumeFraction, 1) << c.name;
    }
    const LiquidVapourResult r = LiquidVapourEquilibrium(WaterNaCl, 673.15, 60);
    EXPECT_NEAR(r.P, 24.09, 0.005);
    EXPECT_NEAR(r.X[NaCl], 0.080, 0.0005);
    EXPECT_NEAR(r.Y[NaCl], 0.0002, 0.00003);
    // CO2 gathers in the vapour.
    const LiquidVapourResult co2 = LiquidVapourEquilibrium(WaterCO2, 573.16, 60);
    EXPECT_GT(co2.Y[CO2], WaterCO2[CO2]);
    EXPECT_LT(co2.X[CO2], WaterCO2[CO2]);
}

// Pure water splits at its saturation pressure: one composition, both volumes
// at one pressure, one fugacity, from the start volumes of the saturation curve.
TEST(LiquidVapourSplit, PureWaterSplitsAtOnePressureWithEqualFugacities) {
    const double T = 623.15, V = 100;
    const LiquidVapourResult r = LiquidVapourEquilibrium(Water, T, V);
    ExpectSplitState(Water, T, V, r, "pure water");
    EXPECT_EQ(r.X, Water);
    EXPECT_EQ(r.Y, Water);
    EXPECT_NEAR(r.PhiX[H2O], r.PhiY[H2O], 1e-9);
    EXPECT_NEAR(r.P, WaterSaturation(0, T), 0.01);  // the coarse fit of the saturation curve
}

TEST(LiquidVapourSplit, SolvesTheRachfordRiceEquationAtTheLeverRulesVapourFraction) {
    StandIn standIn;
    const LiquidVapourResult r = LiquidVapourSplit(StandInInput(Binary), standIn.Evaluator());
    ASSERT_TRUE(r.Converged());
    // V = 60 between 30 and 150: a quarter of the moles and 5/8 of the volume in the vapour.
    EXPECT_DOUBLE_EQ(r.VapourMoleFraction, 0.25);
    EXPECT_DOUBLE_EQ(r.VolumeFraction, 0.625);
    EXPECT_NEAR(RachfordRice(Binary, standIn.K(r.P), 0.25), 0, 1e-12);
    // X_i = x_i / d_i and Y_i = K_i X_i close without normalising at the root.
    const Vector5 K = standIn.K(r.P);
    for (int i : {H2O, CO2}) {
        EXPECT_NEAR(r.X[i], Binary[i] / (1 + 0.25 * (K[i] - 1)), 1e-12) << i;
        EXPECT_NEAR(r.Y[i], K[i] * r.X[i], 1e-12) << i;
    }
    EXPECT_EQ(r.Iteration + 1, static_cast<std::int64_t>(standIn.pressures.size()));
}

// The first pressure the secant evaluates: the upper start less half the
// bracket, damped; the automatic bracket is 0.9 P to P.
TEST(LiquidVapourSplit, FirstPressureOfEachBracket) {
    struct Case {
        const char* name;
        bool typed;
        double lower, upper, correction, first;
    } cases[] = {
        {"automatic, undamped", false, 0, 0, 1, 0.95 * 10},
        {"automatic, damped by half", false, 0, 0, 0.5, 0.975 * 10},
        {"typed", true, 8, 12, 1, 10},
        {"typed, equal", true, 12, 12, 0.3, 12},
        // A step from 10 to -3 MPa is taken back to half of 10.
        {"typed, stepping below 0", true, -16, 10, 1, 5},
    };
    for (const Case& c : cases) {
        StandIn standIn;
        LiquidVapourInput in = StandInInput(Binary);
        in.TypedBracket = c.typed;
        in.Lower = c.lower;
        in.Upper = c.upper;
        in.Correction = c.correction;
        LiquidVapourSplit(in, standIn.Evaluator());
        ASSERT_FALSE(standIn.pressures.empty()) << c.name;
        EXPECT_DOUBLE_EQ(standIn.pressures[0], c.first) << c.name;
    }
}

// The start compositions are normalised by their own sums; each phase is then
// searched near its volume of the previous iteration.
TEST(LiquidVapourSplit, StartsFromNormalisedCompositionsAndThePreviousVolumes) {
    StandIn standIn;
    LiquidVapourInput in = StandInInput(Binary);
    in.X = {0.2, 0.2, 0, 0, 0};
    in.VX = 40;
    in.MaxIterations = 1;
    LiquidVapourSplit(in, standIn.Evaluator());
    ASSERT_EQ(standIn.xSearched.size(), 2u);
    EXPECT_EQ(standIn.xSearched[0], (Composition{0.5, 0.5, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(standIn.previousVX[0], 40);
    EXPECT_DOUBLE_EQ(standIn.previousVX[1], standIn.VX);
}

// Lever rule and its guards in iteration 0, from a start vapour fraction of 0.4.
TEST(LiquidVapourSplit, LeverRuleAndItsGuards) {
    struct Case {
        const char* name;
        double V, VX, VY;
        double e, F;
    } cases[] = {
        {"inside", 60, 30, 150, 0.625, 0.25},
        // F = 3: halfway from 0.4 to 1.
        {"vapour fraction above 1", 60, 30, 40, 40 * (30 - 60) / (60.0 * (30 - 40)), 0.7},
        // F = -1/12: half of 0.4.
        {"vapour fraction below 0", 20, 30, 150, 150 * (30 - 20) / (20.0 * (30 - 150)), 0.2},
        // No rule: an even split, the volume fraction as it was.
        {"equal phase volumes", 60, 50, 50, 0.4, 0.5},
    };
    for (const Case& c : cases) {
        StandIn standIn;
        standIn.VX = c.VX;
        standIn.VY = c.VY;
        LiquidVapourInput in = StandInInput(Binary, c.V);
        in.MaxIterations = 0;
        const LiquidVapourResult r = LiquidVapourSplit(in, standIn.Evaluator());
        EXPECT_EQ(r.Iteration, 0) << c.name;
        EXPECT_DOUBLE_EQ(r.VolumeFraction, c.e) << c.name;
        EXPECT_DOUBLE_EQ(r.VapourMoleFraction, c.F) << c.name;
    }
}

TEST(LiquidVapourSplit, EveryExitWithWhatItLeaves) {
    // Converged in iteration 0: equal typed bounds give a step of 0.
    {
        StandIn standIn;
        LiquidVapourInput in = StandInInput(Binary);
        in.TypedBracket = true;
        in.Lower = in.Upper = 12;
        const LiquidVapourResult r = LiquidVapourSplit(in, standIn.Evaluator());
        EXPECT_EQ(r.Exit, LiquidVapourExit::Converged);
        EXPECT_EQ(r.Iteration, 0);
        EXPECT_EQ(r.P, 12);
    }
    // Iterations used up: the last index is the limit, so limit + 1 iterations ran.
    {
        StandIn standIn;
        LiquidVapourInput in = StandInInput(Binary);
        in.MaxIterations = 1;
        in.Correction = 0.1;
        const LiquidVapourResult r = LiquidVapourSplit(in, standIn.Evaluator());
        EXPECT_EQ(r.Exit, LiquidVapourExit::IterationsUsedUp);
        EXPECT_EQ(r.Iteration, 1);
        EXPECT_EQ(standIn.pressures.size(), 2u);
    }
    // Equal residuals in a row: 0 / 0 is no step and no pressure is evaluated at it.
    {
        StandIn standIn;
        standIn.constantK = true;
        const LiquidVapourResult r = LiquidVapourSplit(StandInInput(Binary), standIn.Evaluator());
        EXPECT_EQ(r.Exit, LiquidVapourExit::Diverged);
        EXPECT_EQ(r.Iteration, 2);
        EXPECT_TRUE(std::isfinite(r.P));
        ASSERT_EQ(standIn.pressures.size(), 2u);
        EXPECT_EQ(r.P, standIn.pressures.back());
    }
    // A phase lost in iteration 2: the other is still searched there, and the
    // split keeps what iteration 1 made of it.
    for (bool lostX : {true, false}) {
        LiquidVapourInput in = StandInInput(Binary);
        in.Correction = 0.2;  // no convergence before iteration 2
        in.MaxIterations = 1;
        StandIn whole;
        const LiquidVapourResult before = LiquidVapourSplit(in, whole.Evaluator());
        ASSERT_EQ(before.Exit, LiquidVapourExit::IterationsUsedUp);
        in.MaxIterations = 200;
        StandIn losing;
        (lostX ? losing.lostXFrom : losing.lostYFrom) = 2;
        const LiquidVapourResult r = LiquidVapourSplit(in, losing.Evaluator());
        EXPECT_EQ(r.Exit, LiquidVapourExit::PhaseLost) << lostX;
        EXPECT_EQ(r.Iteration, 2) << lostX;
        EXPECT_EQ(r.PhaseXLost, lostX);
        EXPECT_EQ(r.PhaseYLost, !lostX);
        EXPECT_EQ(losing.searches[0], 3) << lostX;
        EXPECT_EQ(losing.searches[1], 3) << lostX;
        EXPECT_EQ(r.VX, lostX ? 0 : losing.VX);
        EXPECT_EQ(r.VY, lostX ? losing.VY : 0);
        EXPECT_EQ(r.P, losing.pressures[2]);
        // The record's compositions are those iteration 2 searched, as iteration 1 made them.
        EXPECT_EQ(r.X, losing.xSearched[2]) << lostX;
        EXPECT_NE(r.X, before.X) << lostX;
        EXPECT_EQ(r.VolumeFraction, before.VolumeFraction);
        EXPECT_EQ(r.VapourMoleFraction, before.VapourMoleFraction);
    }
}

// The curve's pressure of the liquid saturated with the salt the fluid's ratio
// chooses at T: halite from the ratio at which both liquidus surfaces meet up,
// sylvite below it; the liquid holds the fluid's salt ratio.
TEST(SolidLiquidVapourPressure, IsTheCurvesPressureOfTheSaturatedLiquidOfTheFluidsSaltRatio) {
    struct Case {
        const char* name;
        Composition x;
        double T;
        std::int64_t salt;
    } cases[] = {
        {"NaCl-rich", {0.9, 0, 0, 0.08, 0.02}, 700, 3},
        {"KCl-rich", {0.9, 0, 0, 0.02, 0.08}, 700, 4},
        {"NaCl only", {0.95, 0, 0, 0.05, 0}, 800, 3},
        {"KCl only", {0.95, 0, 0, 0, 0.05}, 650, 4},
        {"just above 300 °C", {0.9, 0, 0, 0.05, 0.05}, 573.16, 3},
        {"above 923.15 K, by the root of the water fraction", {0.9, 0, 0, 0.1, 0}, 1000, 3},
    };
    for (const Case& c : cases) {
        const SLVPressureResult r = SolidLiquidVapourPressure(c.x, c.T);
        ASSERT_EQ(r.Outcome, SLVOutcome::Found) << c.name;
        const double ratio = c.x[NaCl] / (c.x[NaCl] + c.x[KCl]);
        EXPECT_EQ(r.Ratio, ratio) << c.name;
        EXPECT_EQ(r.BoundaryRatio, SLVRatioSecant(5, c.T)) << c.name;
        EXPECT_EQ(r.Salt, c.salt) << c.name;
        EXPECT_EQ(r.Salt, ratio >= r.BoundaryRatio ? 3 : 4) << c.name;
        EXPECT_EQ(r.Water, SLVLiquidus(r.Salt, c.T, ratio)) << c.name;
        // The saturated liquid: one mole of H2O, NaCl and KCl in the fluid's ratio.
        EXPECT_NEAR(r.Water + r.SaltNaCl + r.SaltKCl, 1, 1e-15) << c.name;
        EXPECT_NEAR(r.SaltNaCl / (r.SaltNaCl + r.SaltKCl), ratio, 1e-12) << c.name;
        EXPECT_EQ(r.P, SLVCurvePressure(r.Salt, r.Water, r.SaltNaCl, r.SaltKCl, c.T)) << c.name;
        EXPECT_GT(r.P, 0) << c.name;
    }
    // Water and gases do not enter: the same salt ratio gives the same pressure.
    EXPECT_EQ(SolidLiquidVapourPressure({0.9, 0, 0, 0.06, 0.04}, 700).P,
              SolidLiquidVapourPressure({0.5, 0.3, 0.1, 0.06, 0.04}, 700).P);
}

TEST(SolidLiquidVapourPressure, NoPressureWithoutSaltARatioOrARoot) {
    struct Case {
        const char* name;
        Composition x;
        double T;
        SLVOutcome outcome;
    } cases[] = {
        {"300 °C", {0.9, 0, 0, 0.1, 0}, 573.15, SLVOutcome::BelowRange},
        {"no temperature", {0.9, 0, 0, 0.1, 0}, 0, SLVOutcome::BelowRange},
        {"no salt", {0.9, 0.1, 0, 0, 0}, 700, SLVOutcome::NoSalt},
        {"no salt, above 923.15 K", {0.9, 0.1, 0, 0, 0}, 1000, SLVOutcome::NoSalt},
        // The liquidus fits overflow: the boundary ratio's search fails.
        {"no boundary ratio", {0.9, 0, 0, 0.05, 0.05}, 1e100, SLVOutcome::NoSaltRatio},
        // The halite liquidus leaves no water at this ratio: no root of the curve.
        {"no root", {0.9, 0, 0, 0.05, 0.05}, 1000, SLVOutcome::NoPressure},
    };
    for (const Case& c : cases) {
        const SLVPressureResult r = SolidLiquidVapourPressure(c.x, c.T);
        EXPECT_EQ(r.Outcome, c.outcome) << c.name;
    }
    EXPECT_EQ(SLVRatioSecant(5, 1e100), 0);  // the failure the result reports
}
