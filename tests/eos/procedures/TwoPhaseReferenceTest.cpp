// The tests' own equal-fugacity solve checked on its own: its states satisfy the
// equations (recomputed here), and it gives back the states the model is known to have.
#include <gtest/gtest.h>

#include <string>

#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace TwoPhaseReference;

namespace {

const Composition Water{1, 0, 0, 0, 0};

void ExpectEquations(const State& s, const Composition& x, const std::string& name,
                     std::optional<double> V = std::nullopt) {
    EXPECT_LE(LnFugacityGap(s), 1e-9) << name;
    EXPECT_TRUE(OnFallingBranches(s)) << name;
    EXPECT_LE(BalanceGap(s, x, V), 1e-12) << name;
}

}  // namespace

// The bubble points the model is known to have, at T given and back at P given.
TEST(TwoPhaseReference, ReproducesKnownBubblePoints) {
    struct Case {
        const char* name;
        Composition x;
        double T, P;  // K, MPa
    } cases[] = {
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, 773.15, 58.25129},
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, 873.15, 91.3213},
        {"pure water", Water, 647, 21.90767},
        {"pure water", Water, 648, 22.17408},
        {"pure water", Water, 648.5, 22.30829},
        {"pure water", Water, 648.52, 22.31367},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", {0.95, 0.03, 0, 0.02, 0}, 698.15, 40.75708},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.name) + " at " + std::to_string(c.T) + " K";
        const std::vector<State> atT = BubbleDewAtT(c.x, false, c.T, 0.5 * c.P, 1.5 * c.P, 20);
        ASSERT_EQ(atT.size(), 1u) << name;
        EXPECT_NEAR(atT[0].P, c.P, 1e-5 * c.P) << name;
        ExpectEquations(atT[0], c.x, name);
        EXPECT_EQ(atT[0].X, c.x) << name;
        const std::vector<State> atP = BubbleDewAtP(c.x, false, c.P, c.T - 20, c.T + 10, 16);
        ASSERT_EQ(atP.size(), 1u) << name;
        EXPECT_NEAR(atP[0].T, c.T, 1e-5 * c.T) << name;
        ExpectEquations(atP[0], c.x, name + ", P given");
    }
}

// Dew and bubble points of H2O-CO2 and a split inside each field: the equations
// hold, P given gives T given back, and the split lies between its dew and bubble points.
TEST(TwoPhaseReference, SolvesMixturesAndSplits) {
    const Composition x{0.9, 0.1, 0, 0, 0};
    const double T = 573.15;
    const std::vector<State> dew = BubbleDewAtT(x, true, T, 0.1, 300, 40);
    const std::vector<State> bubble = BubbleDewAtT(x, false, T, 0.1, 300, 40);
    ASSERT_EQ(dew.size(), 1u);
    ASSERT_EQ(bubble.size(), 1u);
    ExpectEquations(dew[0], x, "dew point");
    ExpectEquations(bubble[0], x, "bubble point");
    EXPECT_EQ(dew[0].Y, x);
    EXPECT_LT(dew[0].P, bubble[0].P);
    for (const State& s : {dew[0], bubble[0]}) {
        const bool isDew = s.F == 1;
        const std::vector<State> back = BubbleDewAtP(x, isDew, s.P, T - 30, T + 30, 13);
        ASSERT_EQ(back.size(), 1u) << isDew;
        EXPECT_NEAR(back[0].T, T, 1e-9 * T) << isDew;
    }
    for (double share : {0.1, 0.5, 0.9}) {
        // A bulk volume between the bubble point's liquid and the dew point's vapour.
        const double V = bubble[0].VX + share * (dew[0].VY - bubble[0].VX);
        const std::optional<State> split = SplitAt(x, T, V, bubble[0]);
        ASSERT_TRUE(split) << share;
        ExpectEquations(*split, x, "split " + std::to_string(share), V);
        EXPECT_GT(split->F, 0);
        EXPECT_LT(split->F, 1);
        EXPECT_GT(split->P, dew[0].P);
        EXPECT_LT(split->P, bubble[0].P);
        // Carried up from the dew point instead, to the same state.
        const std::optional<State> fromDew = SplitAt(x, T, V, dew[0]);
        ASSERT_TRUE(fromDew) << share;
        EXPECT_NEAR(fromDew->P, split->P, 1e-9 * split->P) << share;
    }
    // Pure water splits at its saturation pressure.
    const std::vector<State> saturation = BubbleDewAtT(Water, false, T, 1, 20, 10);
    ASSERT_EQ(saturation.size(), 1u);
    const std::optional<State> split = SplitAt(Water, T, 100, saturation[0]);
    ASSERT_TRUE(split);
    ExpectEquations(*split, Water, "pure water split", 100);
    EXPECT_FALSE(SplitAt(Water, T, 20, saturation[0]));
}

// Between two scan points of H2O-CH4 0.98/0.02 at 643.628 K the bubble point's incipient
// vapour jumps from one stationary point of the tangent plane to another: sum w - 1
// changes sign there without a zero (the bisection ended on the jump, at 25.198 MPa,
// ln f apart by 1e-5). A scan that steps across it gives no state there; one whose
// points fall otherwise gives the bubble point.
TEST(TwoPhaseReference, AJumpOfTheIncipientPhaseIsNoBoundary) {
    const Composition x{0.98, 0, 0.02, 0, 0};
    const double T = 643.628;
    for (const State& s : BubbleDewAtT(x, false, T, 0.1, 600, 60))
        ExpectEquations(s, x, "60 points, at " + std::to_string(s.P) + " MPa");
    const std::vector<State> bubble = BubbleDewAtT(x, false, T, 0.1, 600, 80);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_NEAR(bubble[0].P, 25.92953764, 1e-9 * 25.92953764);
    ExpectEquations(bubble[0], x, "80 points");
}
