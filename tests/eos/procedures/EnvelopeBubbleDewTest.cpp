// The bubble or dew point read off a traced envelope: the state of the mode where
// there is one, else why there is none, from the envelope itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "eos/procedures/EnvelopeBubbleDew.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace EOS;

namespace {

const Composition Brine95{0.95, 0, 0, 0.05, 0};
const Composition CarbonatedWater{0.9, 0.1, 0, 0, 0};
constexpr Homogenisation B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
constexpr GivenCondition AtT = GivenCondition::Temperature, AtP = GivenCondition::Pressure;

const PhaseEnvelope& EnvelopeOf(const Composition& x) {
    static const PhaseEnvelope brine = TracePhaseEnvelope(Brine95), carbonated = TracePhaseEnvelope(CarbonatedWater);
    return x == Brine95 ? brine : carbonated;
}

void ExpectSolves(const EnvelopePoint& p) {
    const TwoPhaseReference::State s{.T = p.T, .P = p.P, .X = p.X, .Y = p.Y, .VX = p.VX, .VY = p.VY,
                                     .F = p.Kind == B ? 0.0 : 1.0};
    EXPECT_LT(TwoPhaseReference::LnFugacityGap(s), 1e-8);
    EXPECT_TRUE(TwoPhaseReference::OnFallingBranches(s, 1e-8));
}

}  // namespace

// Either side of the brine's critical point (880.04 K, 93.48 MPa): its bubble point
// below, and above it only a dew point, which the verdict names.
TEST(EnvelopeBubbleDew, EitherSideOfTheCriticalPoint) {
    const EnvelopeBubbleDewResult below = EnvelopeBubbleDew(EnvelopeOf(Brine95), B, AtT, 879, 90);
    ASSERT_EQ(below.Verdict, EnvelopeVerdict::State);
    EXPECT_EQ(below.State->Kind, B);
    EXPECT_EQ(below.State->T, 879);
    EXPECT_NEAR(below.State->P, 93.15, 0.01);
    ExpectSolves(*below.State);

    const EnvelopeBubbleDewResult above = EnvelopeBubbleDew(EnvelopeOf(Brine95), B, AtT, 881, 90);
    EXPECT_EQ(above.Verdict, EnvelopeVerdict::BeyondCriticalPoint);
    EXPECT_FALSE(above.State);
    ASSERT_FALSE(above.Others.empty());
    for (const EnvelopePoint& p : above.Others) {
        EXPECT_EQ(p.Kind, D);
        ExpectSolves(p);
    }
}

// Of several states of the mode on the line, the fluid's own before a salt melt's,
// however near the start the melt's lies; the others named.
TEST(EnvelopeBubbleDew, OfSeveralStatesTheFluidsOwnBeforeASaltMelts) {
    // The brine's dew points at 900 K: a salt melt's at kPa and the fluid's at some 100 MPa.
    const PhaseEnvelope& e = EnvelopeOf(Brine95);
    const EnvelopeBubbleDewResult low = EnvelopeBubbleDew(e, D, AtT, 900, 0.001);
    const EnvelopeBubbleDewResult high = EnvelopeBubbleDew(e, D, AtT, 900, 50);
    ASSERT_EQ(low.Verdict, EnvelopeVerdict::State);
    ASSERT_EQ(high.Verdict, EnvelopeVerdict::State);
    EXPECT_FALSE(low.State->SaltMelt);
    EXPECT_GT(low.State->P, 10);
    EXPECT_EQ(low.State->P, high.State->P);
    ExpectSolves(*low.State);
    ASSERT_FALSE(low.Others.empty());
    EXPECT_TRUE(low.Others.front().SaltMelt);
    EXPECT_LT(low.Others.front().P, 0.1);
}

// Of two bubble points on one line, one whose bulk the other's incipient phase lies
// below the tangent plane of is metastable: the bulk splits off that phase first. The
// stable one is given, however near the start the other lies, and the other named.
// H2O-CO2-NaCl at 613.15 K (bubble points at 35.66 and 45.37 MPa) and five components
// at 22.49 MPa (555.23 and 546.36 K); the stable ones are the reference's states.
TEST(EnvelopeBubbleDew, OfSeveralStatesAStableBulksFirst) {
    namespace Ref = TwoPhaseReference;
    const struct {
        Composition x;
        GivenCondition given;
        double value, start, expected;  // K or MPa: the given, the metastable state's, the stable one's
    } cases[] = {
        {{0.9, 0.07, 0, 0.03, 0}, AtT, 613.15, 35.66, 45.36926901},
        {{0.88, 0.06, 0.03, 0.02, 0.01}, AtP, 22.49489528, 555.23, 546.36},
    };
    for (const auto& c : cases) {
        const bool atT = c.given == AtT;
        const EnvelopeBubbleDewResult r = EnvelopeBubbleDew(TracePhaseEnvelope(c.x), B, c.given, c.value, c.start);
        ASSERT_EQ(r.Verdict, EnvelopeVerdict::State) << c.value;
        EXPECT_NEAR(atT ? r.State->P : r.State->T, c.expected, 1e-6 * c.expected) << c.value;
        ExpectSolves(*r.State);
        const auto metastable = std::find_if(r.Others.begin(), r.Others.end(), [&](const EnvelopePoint& p) {
            return std::abs((atT ? p.P : p.T) - c.start) < 0.01;
        });
        ASSERT_NE(metastable, r.Others.end()) << c.value;
        // The stable state's incipient phase at the metastable one's T and P, on either
        // root, against the bulk's liquid there.
        const Ref::Phase bulk = Ref::PhaseAt(c.x, metastable->T, metastable->P, true);
        ASSERT_TRUE(bulk.Found);
        double distance = 0;
        for (const bool liquid : {true, false}) {
            const Composition& W = r.State->Y;
            const Ref::Phase trial = Ref::PhaseAt(W, metastable->T, metastable->P, liquid);
            if (!trial.Found) continue;
            double d = 0;
            for (int i = 0; i < NumComponents; ++i)
                if (W[i] > 0) d += W[i] * (std::log(W[i]) + trial.LnPhi[i] - std::log(c.x[i]) - bulk.LnPhi[i]);
            distance = std::min(distance, d);
        }
        EXPECT_LT(distance, -1e-3) << c.value;
    }
}

// Above the highest temperature or pressure of the curve the fluid is one phase: the
// verdict gives the extreme (H2O-CH4 0.9/0.1, whose curve leaves 600 MPa cooling). Where
// the curve leaves the bounds still heating (H2O-CO2 0.9/0.1: 588 K at 748 MPa), the
// extreme inside them need not be the fluid's: no state in the bounds, no claim beyond.
// An envelope with no curve has no state at all.
TEST(EnvelopeBubbleDew, NoStateIsDecidedFromTheEnvelope) {
    const PhaseEnvelope e = TracePhaseEnvelope({0.9, 0, 0.1, 0, 0});
    ASSERT_TRUE(e.Cricondentherm);
    const double T = e.Cricondentherm->T;
    const EnvelopeBubbleDewResult hotter = EnvelopeBubbleDew(e, D, AtT, T + 1, 30);
    EXPECT_EQ(hotter.Verdict, EnvelopeVerdict::AboveEnvelope);
    EXPECT_EQ(hotter.Extreme, T);
    EXPECT_EQ(EnvelopeBubbleDew(e, B, AtT, T + 1, 30).Verdict, EnvelopeVerdict::AboveEnvelope);
    const PhaseEnvelope& open = EnvelopeOf(CarbonatedWater);
    ASSERT_TRUE(open.Cricondentherm);
    EXPECT_EQ(EnvelopeBubbleDew(open, B, AtT, open.Cricondentherm->T + 1, 30).Verdict, EnvelopeVerdict::NoState);
    if (e.Cricondenbar) {
        const EnvelopeBubbleDewResult higher = EnvelopeBubbleDew(e, B, AtP, e.Cricondenbar->P * 1.01, 600);
        EXPECT_EQ(higher.Verdict, EnvelopeVerdict::AboveEnvelope);
        EXPECT_EQ(higher.Extreme, e.Cricondenbar->P);
    }
    EXPECT_EQ(EnvelopeBubbleDew(PhaseEnvelope{}, B, AtT, 600, 12).Verdict, EnvelopeVerdict::NoState);
}

// A pure fluid's envelope holds no curve: its state is the saturation state, the same for
// both modes, and beyond its critical point (648.525 K, 22.2 MPa in the model) there is none.
TEST(EnvelopeBubbleDew, APureFluidsStateIsItsSaturationState) {
    const PhaseEnvelope water = TracePhaseEnvelope({1, 0, 0, 0, 0});
    const EnvelopeBubbleDewResult bubble = EnvelopeBubbleDew(water, B, AtT, 600, 12);
    const EnvelopeBubbleDewResult dew = EnvelopeBubbleDew(water, D, AtT, 600, 12);
    ASSERT_EQ(bubble.Verdict, EnvelopeVerdict::State);
    ASSERT_EQ(dew.Verdict, EnvelopeVerdict::State);
    EXPECT_EQ(bubble.State->P, dew.State->P);
    EXPECT_EQ(dew.State->Kind, D);
    ExpectSolves(*bubble.State);
    const EnvelopeBubbleDewResult atP = EnvelopeBubbleDew(water, B, AtP, bubble.State->P, 600);
    ASSERT_EQ(atP.Verdict, EnvelopeVerdict::State);
    EXPECT_NEAR(atP.State->T, 600, 1e-9);
    EXPECT_EQ(EnvelopeBubbleDew(water, B, AtT, 700, 40).Verdict, EnvelopeVerdict::BeyondCriticalPoint);
    EXPECT_EQ(EnvelopeBubbleDew(water, D, AtP, 30, 650).Verdict, EnvelopeVerdict::BeyondCriticalPoint);
}
