// The molar-volume search with recording stand-ins for the solvers and
// correlations: which bracket it chooses, what it passes on, what it reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "eos/EOS.h"

using namespace EOS;

namespace {

// NaN compares unequal to everything, itself included, so a NaN that leaks into a result fails a
// check such as EXPECT_EQ(r.V, 0).
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The arguments of one Brent or secant call. V1 and V2 stay in the order passed, so a swapped
// bracket shows. Brent's mode is kept apart, in brentModes at the same index.
struct SolverCall {
    Composition x;
    double T, P, V1, V2;
};

// Stand-ins that record every call and answer with what the test sets.
struct Recorder {
    double liquidLikeEstimate = 0;  // MRKVolume type 2
    double vapourLikeEstimate = 0;  // MRKVolume type 0
    double saturation[3] = {5.0, 20.0, 1000.0};  // pressure, liquid, vapour volume
    // A root of 0 means nothing was found. With both defaults left alone a search falls through
    // Brent to the secant and ends as NotFound with 1001 iterations.
    RootResult brentAnswer{0, 0};
    RootResult secantAnswer{0, 1001};

    // The calls are logged in order, so comparing the whole vector with {2, 0} checks which
    // estimates were asked for, how often and in which order.
    std::vector<std::int64_t> estimateTypes;
    std::vector<Composition> estimateCompositions;
    std::vector<double> saturationTemperatures;
    std::vector<SolverCall> brent, secant;
    std::vector<std::int64_t> brentModes;
    // Per-call answers (front first) take precedence over brentAnswer.
    std::vector<RootResult> brentQueue;
    // The whole-range search, only where a test gives it an answer.
    std::optional<RootResult> wholeRangeAnswer;
    std::vector<Composition> wholeRange;  // the compositions searched

    // The lambdas capture this, so the Recorder must outlive the solvers it hands out. Answers
    // changed later still take effect, except that wholeRangeAnswer has to be set before this
    // call, which decides here whether a whole-range search is installed.
    VolumeSolvers solvers() {
        VolumeSolvers s = standIns();
        if (wholeRangeAnswer)
            s.WholeRange = [this](const Composition& x, double, double) {
                wholeRange.push_back(x);
                return *wholeRangeAnswer;
            };
        return s;
    }

    // The order of this list matters: estimate, saturation, Brent, secant. The whole-range search
    // is not in it, which lets most tests watch Brent hand over directly to the secant.
    VolumeSolvers standIns() {
        return {
            [this](std::int64_t type, const Composition& x, double, double) {
                estimateTypes.push_back(type);
                estimateCompositions.push_back(x);
                // Any type but 2 and 0 gets 0.0, which counts as no root, and the type still
                // appears in the log.
                return type == 2 ? liquidLikeEstimate : type == 0 ? vapourLikeEstimate : 0.0;
            },
            [this](std::int64_t type, double T) {
                saturationTemperatures.push_back(T);
                // The type is used directly as the index, so it must be 0 (pressure), 1 (liquid
                // volume) or 2 (vapour volume).
                return saturation[type];
            },
            [this](const Composition& x, double T, double P, double V1, double V2, std::int64_t mode) {
                brent.push_back({x, T, P, V1, V2});
                brentModes.push_back(mode);
                if (brentQueue.empty()) return brentAnswer;
                // The answer is copied before the erase, which would leave a reference to the
                // front element dangling. Once the queue is used up, later calls get brentAnswer.
                RootResult r = brentQueue.front();
                brentQueue.erase(brentQueue.begin());
                return r;
            },
            [this](const Composition& x, double T, double P, double V1, double V2) {
                secant.push_back({x, T, P, V1, V2});
                return secantAnswer;
            }};
    }
};

// The fraction is exactly 1, which is what the saturation branch asks for. Tests of the estimate
// chain take WaterCO2 instead, so that branch stays out of their way.
const Composition Water{1, 0, 0, 0, 0};
const Composition WaterCO2{0.9, 0.1, 0, 0, 0};
const Composition SaltOnly{0, 0, 0, 0.5, 0.5};

}  // namespace

// The bracket is 10 per cent either side of the first usable estimate: 40 gives 36 to 44, 50 gives
// 45 to 55, and the fallback 35 gives 31.5 to 38.5. In the first row the vapour-like 99 is a decoy
// that would show as 89.1 to 108.9.
TEST(MolarVolumeAtTP, AutomaticBracketFollowsTheEstimateChain) {
    struct Case {
        double liquidLike, vapourLike;
        double lower, upper;
        std::vector<std::int64_t> typesAsked;
    };
    const Case cases[] = {
        {40, 99, 36, 44, {2}},          // the liquid-like root
        {0, 50, 45, 55, {2, 0}},        // no liquid-like root: the vapour-like one
        {-3, 50, 45, 55, {2, 0}},       // a negative estimate counts as none
        {NaN, 50, 45, 55, {2, 0}},      // so does NaN
        {0, 0, 31.5, 38.5, {2, 0}},     // neither: 35 cm3/mol
        {0, NaN, 31.5, 38.5, {2, 0}},
    };
    for (const Case& c : cases) {
        Recorder rec;
        rec.liquidLikeEstimate = c.liquidLike;
        rec.vapourLikeEstimate = c.vapourLike;
        rec.brentAnswer = {41, 7};
        // The limits 1 and 2 are typed but the mode is automatic, so they must not reach Brent.
        const auto r = MolarVolumeAtTP(WaterCO2, 600, 50, VolumeBracketing::Automatic, 1, 2,
                                       rec.solvers());
        SCOPED_TRACE(testing::Message() << c.liquidLike << " / " << c.vapourLike);
        EXPECT_EQ(rec.estimateTypes, c.typesAsked);
        ASSERT_EQ(rec.brent.size(), 1u);
        // The products 0.9 V and 1.1 V need not round to the decimal numbers in the table, so the
        // limits are compared within a few units in the last place.
        EXPECT_DOUBLE_EQ(rec.brent[0].V1, c.lower);
        EXPECT_DOUBLE_EQ(rec.brent[0].V2, c.upper);
        EXPECT_EQ(rec.brentModes[0], 0);
        EXPECT_EQ(rec.brent[0].x, WaterCO2);
        EXPECT_EQ(rec.brent[0].T, 600);
        EXPECT_EQ(rec.brent[0].P, 50);
        EXPECT_TRUE(rec.secant.empty());
        EXPECT_TRUE(rec.saturationTemperatures.empty());
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_EQ(r.V, 41);
        EXPECT_EQ(r.Solver.Iterations, 7);
    }
}

TEST(MolarVolumeAtTP, SaltOnlyFluidSearchesAround35) {
    Recorder rec;  // the cubic knows no salt: both estimates are 0
    MolarVolumeAtTP(SaltOnly, 900, 100, VolumeBracketing::Automatic, 0, 0, rec.solvers());
    ASSERT_EQ(rec.brent.size(), 1u);
    // Compared bit for bit with the products themselves, which pins the factors and the start
    // volume. The two checks below state the same limits as plain numbers.
    EXPECT_EQ(rec.brent[0].V1, 0.9 * 35.0);
    EXPECT_EQ(rec.brent[0].V2, 1.1 * 35.0);
    EXPECT_DOUBLE_EQ(rec.brent[0].V1, 31.5);
    EXPECT_DOUBLE_EQ(rec.brent[0].V2, 38.5);
}

// Pure water above the saturation pressure searches from 0.8 of the liquid volume up to it, here
// 0.8 * 20 = 16 to 20. At or below that pressure it searches from the vapour volume to 20 cm3/mol
// above it, here 1000 to 1020.
TEST(MolarVolumeAtTP, PureWaterTakesTheSaturationBracketInsideTheFit) {
    struct Case {
        Composition x;
        double T, P;
        bool saturation;
        double lower, upper;
    };
    // Stand-in saturation curve: 5 MPa, liquid 20, vapour 1000 cm3/mol.
    const Case cases[] = {
        {Water, 300, 10, true, 16, 20},            // above the saturation pressure: liquid side
        {Water, 300, 5, true, 1000, 1020},         // at it: vapour side
        {Water, 300, 1, true, 1000, 1020},         // below it
        {Water, 273.16, 10, true, 16, 20},         // both ends of the fit belong to it
        {Water, 648.5251, 10, true, 16, 20},
        {Water, 648.53, 10, false, 36, 44},        // beyond its end: the estimate
        {Water, 273.15, 10, false, 36, 44},
        {{std::nextafter(1.0, 0.0), 0, 0, 0, 0}, 300, 10, false, 36, 44},  // not exactly pure
    };
    for (const Case& c : cases) {
        Recorder rec;
        // An estimate of 40 gives 36 to 44, which neither saturation bracket can produce, so the
        // limits alone tell which branch ran.
        rec.liquidLikeEstimate = 40;
        MolarVolumeAtTP(c.x, c.T, c.P, VolumeBracketing::Automatic, 0, 0, rec.solvers());
        SCOPED_TRACE(testing::Message() << "T " << c.T << " P " << c.P);
        ASSERT_EQ(rec.brent.size(), 1u);
        EXPECT_EQ(!rec.saturationTemperatures.empty(), c.saturation);
        // How often the curve is read is left open, but each reading must use the temperature of
        // the call unchanged.
        for (double T : rec.saturationTemperatures) EXPECT_EQ(T, c.T);
        EXPECT_DOUBLE_EQ(rec.brent[0].V1, c.lower);
        EXPECT_DOUBLE_EQ(rec.brent[0].V2, c.upper);
    }
}

// At the end of the real saturation fit (648.5251 K, 22.31506 MPa, liquid and
// vapour volume both 61.7687): its own pressure takes the vapour side, any
// pressure above it the liquid side.
TEST(MolarVolumeAtTP, RealSaturationBracketsAtTheEndOfTheFit) {
    // The cases below step one double to either side of Psat, so the fit's value has to be exact
    // here. A rounded literal could land on the wrong side of the comparison.
    const double T = 648.5251, Psat = WaterSaturation(0, T), Vsat = WaterSaturation(1, T);
    ASSERT_EQ(Psat, 22.31506);
    // With equal liquid and vapour volumes the two brackets meet at Vsat: about 49.4 to 61.77 on
    // the liquid side and 61.77 to 81.77 on the vapour side.
    ASSERT_EQ(WaterSaturation(2, T), Vsat);
    const struct Case {
        double P, lower, upper;
    } cases[] = {
        {Psat, Vsat, Vsat + 20},
        {std::nextafter(Psat, 0.0), Vsat, Vsat + 20},
        {std::nextafter(Psat, 100.0), 0.8 * Vsat, Vsat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "P " << c.P);
        Recorder rec;
        VolumeSolvers solvers = rec.solvers();
        // Only the saturation curve is real here; Brent still records. The recorder no longer sees
        // the saturation calls, so the empty estimateTypes below is the sign that the saturation
        // branch was taken.
        solvers.Saturation = WaterSaturation;
        MolarVolumeAtTP(Water, T, c.P, VolumeBracketing::Automatic, 0, 0, solvers);
        ASSERT_EQ(rec.brent.size(), 1u);
        EXPECT_TRUE(rec.estimateTypes.empty());
        EXPECT_EQ(rec.brent[0].V1, c.lower);
        EXPECT_EQ(rec.brent[0].V2, c.upper);

        // With the real solvers the volume found has the pressure asked for.
        const MolarVolumeResult r = MolarVolumeAtTP(Water, T, c.P, VolumeBracketing::Automatic);
        ASSERT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(PressureFromSets(Water, T, r.V).value_or(0), c.P, 0.01);
    }
}

TEST(MolarVolumeAtTP, TypedLimitsArePassedAsTyped) {
    Recorder rec;
    rec.liquidLikeEstimate = 40;
    rec.brentAnswer = {30, 12};
    const auto r = MolarVolumeAtTP(Water, 300, 10, VolumeBracketing::Manual, 60, 20, rec.solvers());
    ASSERT_EQ(rec.brent.size(), 1u);
    EXPECT_EQ(rec.brent[0].V1, 60);  // not swapped, not compared with the minimum volume
    EXPECT_EQ(rec.brent[0].V2, 20);
    EXPECT_TRUE(rec.estimateTypes.empty());
    EXPECT_TRUE(rec.saturationTemperatures.empty());  // also for pure water
    EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
    EXPECT_EQ(r.V, 30);
}

// Infinity is in the list too, so a limit must be finite as well as above zero. Brent is set to
// answer 30, so a search that ran by mistake would report Found.
TEST(MolarVolumeAtTP, TypedLimitsNotAboveZeroRunNoSearch) {
    const double bad[] = {0, -5, NaN, Inf, -Inf};
    for (double b : bad) {
        for (int side = 0; side < 2; ++side) {
            Recorder rec;
            rec.brentAnswer = {30, 12};
            // One limit is bad at a time while the other stays at a usable 20 or 40, so each
            // limit's own check is exercised.
            const double lower = side == 0 ? b : 20, upper = side == 0 ? 40 : b;
            const auto r = MolarVolumeAtTP(WaterCO2, 600, 50, VolumeBracketing::Manual, lower, upper,
                                           rec.solvers());
            SCOPED_TRACE(testing::Message() << lower << " .. " << upper);
            EXPECT_EQ(r.Outcome, VolumeOutcome::LimitsNotDefined);
            EXPECT_EQ(r.V, 0);
            EXPECT_EQ(r.Solver.Root, 0);
            EXPECT_EQ(r.Solver.Iterations, 0);
            EXPECT_TRUE(rec.brent.empty());
            EXPECT_TRUE(rec.secant.empty());
        }
    }
}

// No whole-range answer is set, so the secant comes straight after Brent. Only a finite root above
// zero counts as found, and the iteration count is that of the last solver that ran.
TEST(MolarVolumeAtTP, SecantAnswersWhenBrentFindsNothing) {
    struct Case {
        RootResult brent, secant;
        VolumeOutcome outcome;
        double V;
        int iterations;
        bool secantRuns;
    };
    const Case cases[] = {
        {{41, 9}, {0, 1001}, VolumeOutcome::Found, 41, 9, false},
        {{0, 300}, {42, 55}, VolumeOutcome::Found, 42, 55, true},     // the secant's count, not a sum
        {{-2, 4}, {42, 55}, VolumeOutcome::Found, 42, 55, true},      // a negative root is none
        {{NaN, 4}, {42, 55}, VolumeOutcome::Found, 42, 55, true},
        {{0, 0}, {0, 1001}, VolumeOutcome::NotFound, 0, 1001, true},
        {{0, 0}, {0, 1006}, VolumeOutcome::NotFound, 0, 1006, true},
        {{0, 0}, {-7, 3}, VolumeOutcome::NotFound, 0, 3, true},       // never a negative volume
        {{0, 0}, {NaN, 3}, VolumeOutcome::NotFound, 0, 3, true},      // never NaN
        {{0, 0}, {Inf, 3}, VolumeOutcome::NotFound, 0, 3, true},
    };
    for (const Case& c : cases) {
        Recorder rec;
        rec.liquidLikeEstimate = 40;
        rec.brentAnswer = c.brent;
        rec.secantAnswer = c.secant;
        const auto r = MolarVolumeAtTP(WaterCO2, 600, 50, VolumeBracketing::Automatic, 0, 0,
                                       rec.solvers());
        SCOPED_TRACE(testing::Message() << c.brent.Root << " then " << c.secant.Root);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.V, c.V);
        // The solver result is cleaned along with V: a secant root of -7, NaN or infinity is
        // reported as 0, while its iteration count is kept.
        EXPECT_EQ(r.Solver.Root, c.V);
        EXPECT_EQ(r.Solver.Iterations, c.iterations);
        ASSERT_EQ(rec.secant.size(), c.secantRuns ? 1u : 0u);
        if (c.secantRuns) {  // over the same bracket
            EXPECT_EQ(rec.secant[0].V1, rec.brent[0].V1);
            EXPECT_EQ(rec.secant[0].V2, rec.brent[0].V2);
        }
    }
}

// One non-finite value among T, P and the fractions is enough to stop the search. The outcome is
// NotFound, not LimitsNotDefined, which is kept for typed limits.
TEST(MolarVolumeAtTP, NonFiniteConditionsFindNothingWithoutASearch) {
    struct Case {
        Composition x;
        double T, P;
    };
    const Case cases[] = {
        {WaterCO2, NaN, 50}, {WaterCO2, 600, NaN}, {WaterCO2, Inf, 50},
        {WaterCO2, 600, -Inf}, {{NaN, 0.1, 0, 0, 0}, 600, 50},
    };
    for (const Case& c : cases) {
        Recorder rec;
        rec.brentAnswer = {41, 9};
        const auto r = MolarVolumeAtTP(c.x, c.T, c.P, VolumeBracketing::Automatic, 0, 0,
                                       rec.solvers());
        EXPECT_EQ(r.Outcome, VolumeOutcome::NotFound);
        EXPECT_EQ(r.V, 0);
        EXPECT_TRUE(rec.brent.empty());
        // The check has to come before the estimate, not just before Brent, so no correlation is
        // evaluated with a NaN or an infinity.
        EXPECT_TRUE(rec.estimateTypes.empty());
    }
}

TEST(PureComponentVolumeAtTP, EachComponentSearchesFromItsOwnBracket) {
    struct Case {
        int component;
        double T, liquidLike;
        std::vector<std::int64_t> typesAsked;
        bool saturation;
        double lower, upper;
    };
    const Case cases[] = {
        {CO2, 600, 40, {2}, false, 36, 44},
        {CH4, 600, 0, {2}, false, 31.5, 38.5},  // no second try with the vapour-like root
        {NaCl, 900, 40, {}, false, 31.5, 38.5}, // the salts always start from 35
        {KCl, 900, 40, {}, false, 31.5, 38.5},
        {H2O, 500, 40, {}, true, 16, 20},       // the saturation curve inside the fit
        {H2O, 700, 40, {2}, false, 36, 44},     // the cubic above it
    };
    for (const Case& c : cases) {
        Recorder rec;
        rec.liquidLikeEstimate = c.liquidLike;
        // A second try with the vapour-like root would search 89.1 to 108.9, so this value exposes
        // one in the CH4 row, where the liquid-like estimate is 0.
        rec.vapourLikeEstimate = 99;
        rec.brentAnswer = {37, 6};
        const RootResult r = PureComponentVolumeAtTP(c.component, c.T, 10, rec.solvers());
        SCOPED_TRACE(testing::Message() << "component " << c.component);
        Composition pure{};
        pure[c.component] = 1;
        EXPECT_EQ(rec.estimateTypes, c.typesAsked);
        for (const Composition& x : rec.estimateCompositions) EXPECT_EQ(x, pure);
        EXPECT_EQ(!rec.saturationTemperatures.empty(), c.saturation);
        ASSERT_EQ(rec.brent.size(), 1u);
        EXPECT_EQ(rec.brent[0].x, pure);
        EXPECT_DOUBLE_EQ(rec.brent[0].V1, c.lower);
        EXPECT_DOUBLE_EQ(rec.brent[0].V2, c.upper);
        EXPECT_EQ(r.Root, 37);
    }
}

TEST(PureComponentVolumeAtTP, FailureIsRootZero) {
    Recorder rec;
    rec.liquidLikeEstimate = 40;
    // Brent answers 0 and then the secant does, so each has run once after this call. The NaN
    // temperature and the component index 5 must return before any solver, which leaves the count
    // at 1 in the last check.
    EXPECT_EQ(PureComponentVolumeAtTP(CO2, 600, 10, rec.solvers()).Root, 0);
    EXPECT_EQ(rec.secant.size(), 1u);
    EXPECT_EQ(PureComponentVolumeAtTP(CO2, NaN, 10, rec.solvers()).Root, 0);
    EXPECT_EQ(PureComponentVolumeAtTP(5, 600, 10, rec.solvers()).Root, 0);
    EXPECT_EQ(rec.brent.size(), 1u);
}

TEST(PartialMolarVolume, AddsAndRemovesOneMoleWithin5PercentOfV) {
    Recorder rec;
    // The order of the queue is the order of the searches: first the fluid with one mole added,
    // then the one with one mole removed.
    rec.brentQueue = {{40.5, 3}, {39.5, 4}};
    const Composition x{0.6, 0.3, 0, 0.1, 0};
    const auto v = PartialMolarVolume(x, CO2, 700, 100, 40, rec.solvers());
    ASSERT_EQ(rec.brent.size(), 2u);
    // Taken from 1000 moles of fluid: CO2 goes from 300 to 301 of 1001, or to 299 of 999. The
    // compositions are compared exactly, so the expressions must keep the same order of arithmetic
    // as the code under test.
    const Composition added{1000 * 0.6 / 1001, (1000 * 0.3 + 1) / 1001, 0, 1000 * 0.1 / 1001, 0};
    const Composition removed{1000 * 0.6 / 999, (1000 * 0.3 - 1) / 999, 0, 1000 * 0.1 / 999, 0};
    EXPECT_EQ(rec.brent[0].x, added);
    EXPECT_EQ(rec.brent[1].x, removed);
    for (const SolverCall& c : rec.brent) {
        EXPECT_EQ(c.V1, 0.95 * 40);
        EXPECT_EQ(c.V2, 1.05 * 40);
        EXPECT_EQ(c.T, 700);
        EXPECT_EQ(c.P, 100);
    }
    ASSERT_TRUE(v.has_value());
    // Half the difference of the total volumes of 1001 and 999 moles: (40540.5 - 39460.5) / 2 =
    // 540 cm3/mol.
    EXPECT_EQ(*v, (1001 * 40.5 - 999 * 39.5) / 2);
}

TEST(PartialMolarVolume, AFailedSearchGivesNoValue) {
    const Composition x{0.6, 0.4, 0, 0, 0};
    // Addition fails, removal fails, both fail: never a value made from a 0.
    const std::vector<std::vector<RootResult>> answers = {
        {{0, 0}, {39.5, 4}}, {{40.5, 3}, {0, 0}}, {{0, 0}, {0, 0}}};
    // A 0 taken as a volume would give a plausible-looking number: with the addition failed, (0 -
    // 999 * 39.5) / 2 = -19730.25. The secant keeps its failing default, so nothing replaces
    // Brent's 0.
    for (const auto& queue : answers) {
        Recorder rec;
        rec.brentQueue = queue;
        rec.brentAnswer = {0, 0};
        EXPECT_FALSE(PartialMolarVolume(x, H2O, 700, 100, 40, rec.solvers()).has_value());
    }
    Recorder rec;
    // Brent would now succeed, so an empty result can come only from the checks on the arguments,
    // and the empty call log at the end shows that they act before any search.
    rec.brentAnswer = {40, 3};
    EXPECT_FALSE(PartialMolarVolume(x, CH4, 700, 100, 40, rec.solvers()).has_value());  // absent
    EXPECT_FALSE(PartialMolarVolume(x, H2O, 700, 100, 0, rec.solvers()).has_value());
    EXPECT_FALSE(PartialMolarVolume(x, H2O, 700, 100, NaN, rec.solvers()).has_value());
    EXPECT_FALSE(PartialMolarVolume(x, H2O, NaN, 100, 40, rec.solvers()).has_value());
    EXPECT_TRUE(rec.brent.empty());
}

// Adding or removing a mole of the only component leaves its fraction at exactly 1 (1001 / 1001
// and 999 / 999). Both searches give 40, and (1001 * 40 - 999 * 40) / 2 returns the molar volume
// itself.
TEST(PartialMolarVolume, OneComponentFluidSolvesThePureProblemTwice) {
    Recorder rec;
    rec.brentAnswer = {40, 3};
    const auto v = PartialMolarVolume(Water, H2O, 700, 100, 40, rec.solvers());
    ASSERT_EQ(rec.brent.size(), 2u);
    EXPECT_EQ(rec.brent[0].x, Water);
    EXPECT_EQ(rec.brent[1].x, Water);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(*v, 40);
}

// When Brent finds nothing in an automatic bracket, the whole volume range is
// searched for the stable root; the secant runs
// only when that finds none either. A typed bracket is searched as typed.
TEST(MolarVolumeAtTP, TheWholeRangeAnswersWhenTheAutomaticBracketHoldsNoRoot) {
    struct Case {
        RootResult brent, whole, secant;
        VolumeOutcome outcome;
        double V;
        int iterations;
        bool wholeRuns, secantRuns;
    };
    const Case cases[] = {
        {{41, 9}, {50, 3}, {0, 1001}, VolumeOutcome::Found, 41, 9, false, false},
        {{0, 0}, {50, 3}, {42, 55}, VolumeOutcome::Found, 50, 3, true, false},   // the whole range's count
        {{0, 32}, {0, 0}, {42, 55}, VolumeOutcome::Found, 42, 55, true, true},
        {{0, 0}, {-3, 2}, {42, 55}, VolumeOutcome::Found, 42, 55, true, true},   // a negative root is none
        {{0, 0}, {NaN, 2}, {0, 1001}, VolumeOutcome::NotFound, 0, 1001, true, true},
    };
    for (const Case& c : cases) {
        Recorder rec;
        rec.liquidLikeEstimate = 40;
        rec.brentAnswer = c.brent;
        // This has to precede rec.solvers(), which installs the whole-range search only if an
        // answer is already present.
        rec.wholeRangeAnswer = c.whole;
        rec.secantAnswer = c.secant;
        const auto r = MolarVolumeAtTP(WaterCO2, 600, 50, VolumeBracketing::Automatic, 0, 0, rec.solvers());
        SCOPED_TRACE(testing::Message() << c.brent.Root << ", " << c.whole.Root << ", " << c.secant.Root);
        EXPECT_EQ(r.Outcome, c.outcome);
        EXPECT_EQ(r.V, c.V);
        EXPECT_EQ(r.Solver.Iterations, c.iterations);
        ASSERT_EQ(rec.wholeRange.size(), c.wholeRuns ? 1u : 0u);
        if (c.wholeRuns) {
            EXPECT_EQ(rec.wholeRange[0], WaterCO2);
        }
        EXPECT_EQ(rec.secant.size(), c.secantRuns ? 1u : 0u);
    }

    Recorder typed;
    typed.wholeRangeAnswer = RootResult{50, 3};
    typed.secantAnswer = {0, 1001};
    // The whole range would answer 50, outside the typed 20 to 30. It must not be asked, so the
    // secant follows Brent directly and its failure is the final result.
    const auto r = MolarVolumeAtTP(WaterCO2, 600, 50, VolumeBracketing::Manual, 20, 30, typed.solvers());
    EXPECT_EQ(r.Outcome, VolumeOutcome::NotFound);
    EXPECT_TRUE(typed.wholeRange.empty());
    EXPECT_EQ(typed.secant.size(), 1u);
}

// The pure-component and the partial-volume searches fall back the same way.
TEST(MolarVolumeAtTP, PureAndPartialSearchesFallBackToTheWholeRangeToo) {
    const struct {
        int component;
        double liquidLike;
    } pure[] = {{NaCl, 40}, {KCl, 0}, {CO2, 40}, {CH4, 0}, {H2O, 40}};
    for (const auto& c : pure) {
        Recorder rec;
        rec.liquidLikeEstimate = c.liquidLike;
        rec.wholeRangeAnswer = RootResult{30, 4};
        // Brent has no answer set and fails for each component, whichever bracket it started from:
        // 35 for the salts, the estimate for CO2, the saturation curve for water at 500 K.
        const RootResult r = PureComponentVolumeAtTP(c.component, 500, 10, rec.solvers());
        SCOPED_TRACE(testing::Message() << "component " << c.component);
        Composition alone{};
        alone[c.component] = 1;
        ASSERT_EQ(rec.wholeRange.size(), 1u);
        EXPECT_EQ(rec.wholeRange[0], alone);
        EXPECT_EQ(r.Root, 30);
        EXPECT_EQ(r.Iterations, 4);
        EXPECT_TRUE(rec.secant.empty());
    }

    Recorder rec;
    rec.wholeRangeAnswer = RootResult{40.5, 4};
    rec.brentQueue = {{0, 0}, {39.5, 5}};  // addition fails in 38 .. 42, removal succeeds
    const Composition x{0.6, 0.3, 0, 0.1, 0};
    const auto v = PartialMolarVolume(x, CO2, 700, 100, 40, rec.solvers());
    ASSERT_EQ(rec.wholeRange.size(), 1u);
    // The fallback must search the same changed composition that Brent failed on, here the one
    // with a mole added, not the original x. The single entry also shows that the successful
    // removal did not trigger it.
    EXPECT_EQ(rec.wholeRange[0], rec.brent[0].x);
    ASSERT_TRUE(v.has_value());
    // The two sources mix freely: 40.5 from the whole range and 39.5 from Brent give the same 540
    // as when Brent finds both.
    EXPECT_EQ(*v, (1001 * 40.5 - 999 * 39.5) / 2);
}

// At 273.16 K, the first temperature of the saturation fit, the fit gives 0
// for every quantity: pure water then searches around its estimate instead of
// in the empty bracket 0 .. 0.
TEST(MolarVolumeAtTP, ASaturationBracketWithoutVolumesGivesWayToTheEstimate) {
    Recorder rec;
    rec.liquidLikeEstimate = 40;
    // With these zeros any positive pressure counts as above saturation, and the liquid bracket
    // would be 0.8 * 0 to 0. Both entries below must notice this and use 0.9 and 1.1 times 40.
    rec.saturation[0] = rec.saturation[1] = rec.saturation[2] = 0;
    rec.brentAnswer = {41, 7};
    MolarVolumeAtTP(Water, 300, 10, VolumeBracketing::Automatic, 0, 0, rec.solvers());
    PureComponentVolumeAtTP(H2O, 300, 10, rec.solvers());
    ASSERT_EQ(rec.brent.size(), 2u);
    for (const SolverCall& call : rec.brent) {
        EXPECT_DOUBLE_EQ(call.V1, 36);
        EXPECT_DOUBLE_EQ(call.V2, 44);
    }

    // The real fit at 273.16 K, on both sides of any pressure.
    ASSERT_EQ(WaterSaturation(0, 273.16), 0);
    ASSERT_EQ(WaterSaturation(1, 273.16), 0);
    // The pressures span six decades, so the fallback has to work for a very dilute vapour as well
    // as for a dense liquid.
    for (double P : {1e-4, 10.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << P << " MPa");
        const MolarVolumeResult r = MolarVolumeAtTP(Water, 273.16, P, VolumeBracketing::Automatic);
        ASSERT_EQ(r.Outcome, VolumeOutcome::Found);
        // The tolerance is taken at P because a fixed 0.01 MPa would be a hundred times the lowest
        // pressure here and would accept almost any large volume.
        EXPECT_NEAR(PressureFromSets(Water, 273.16, r.V).value_or(0), P, VolumeResidualTolerance(P));
        EXPECT_NEAR(PureComponentVolumeAtTP(H2O, 273.16, P).Root, r.V, 1e-9 * r.V);
    }
}
