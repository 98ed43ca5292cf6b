// A calculation stopped at a yield: the hook's EOS::Stopped leaves every long procedure at once,
// whichever of its loops yields (the outer iteration, a volume or temperature search inside it,
// a table row), no procedure takes it for a failure and returns a record, and the same run
// afterwards gives the record of a run that was never stopped: no state of the stopped run is
// left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "eos/EOS.h"

using namespace EOS;

namespace {

const Composition WaterCO2{0.9, 0.1, 0, 0, 0};
const Composition WaterSalts{0.9, 0, 0, 0.06, 0.04};

// The numbers of a record, to the last bit.
struct Digest {
    std::string text;
    Digest& operator<<(double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%a ", v);
        text += buffer;
        return *this;
    }
    Digest& operator<<(const Composition& c) {
        for (double v : c) *this << v;
        return *this;
    }
};

std::string Of(const LiquidVapourResult& r) {
    Digest d;
    d << double(r.Exit) << double(r.Iteration) << r.P << r.VX << r.VY << r.VolumeFraction << r.X << r.Y << r.PhiX
      << r.PhiY;
    return d.text;
}

std::string Of(const BubbleDewResult& r) {
    Digest d;
    d << double(r.Exit) << double(r.Iteration) << r.T << r.P << r.VX << r.VY << r.X << r.Y << r.PhiX << r.PhiY;
    return d.text;
}

struct Case {
    const char* name;
    std::function<std::string()> run;
};

LiquidVapourInput SplitInput(const Composition& x, double T, double V, std::int64_t iterations, double correction) {
    LiquidVapourInput in = LiquidVapourInputFrom(x, T, V, LiquidVapourFirstApproach(x, T, V));
    in.MaxIterations = iterations;
    in.Correction = correction;
    return in;
}

const Case Cases[] = {
    {"liquid-vapour split, iterations used up",
     [] { return Of(LiquidVapourSplit(SplitInput(WaterSalts, 673.15, 60, 300, 0.1))); }},
    {"liquid-vapour split traced", [] { return Of(AutomaticLiquidVapour(SplitInput(WaterCO2, 740, 118, 200, 1))); }},
    {"dew point traced",
     [] {
         return Of(AutomaticBubbleDew(
             BubbleDewInputFrom(WaterCO2, Homogenisation::DewPoint, GivenCondition::Temperature, 700)));
     }},
    {"critical point",
     [] {
         const CriticalPointResult r = CriticalPointOfMixture(WaterCO2, VolumeBracketing::Automatic, 0, 0, 1);
         Digest d;
         d << double(r.Outcome) << r.Volume << r.Temperature << r.Pressure << double(r.Iterations);
         return d.text;
     }},
    {"spinodal point",
     [] {
         const SpinodalPoint p = SpinodalPointAtV(WaterCO2, 40);
         Digest d;
         d << p.Spinodal.Root << double(p.Spinodal.Iterations) << p.Pressure << double(p.Solutions);
         return d.text;
     }},
    {"isochore",
     [] {
         const IsochoreResult r = Isochore(WaterCO2, 40, 573.15, 773.15, 2, 573.15 + 100, 100000);
         Digest d;
         d << double(r.Outcome) << r.ReferencePressure;
         for (const IsochorePoint& p : r.Points) d << p.T << p.P << p.V;
         return d.text;
     }},
    {"critical determinant table",
     [] {
         Digest d;
         for (const CriticalDeterminantPoint& p : CriticalDeterminantTable(WaterCO2, 40, 140))
             d << p.Volume << p.Temperature << p.Determinant.value_or(-1);
         return d.text;
     }},
    {"stability determinant table",
     [] {
         Digest d;
         for (const StabilityDeterminantRow& row : StabilityDeterminantTable(WaterCO2, 40, 100, 600).Rows)
             d << row.Celsius << row.Determinant.value_or(-1);
         return d.text;
     }},
};

class Stopping : public ::testing::Test {
protected:
    void SetUp() override { Initialise(); }
    void TearDown() override { SetYieldHook(nullptr); }

    // The yields of a whole run.
    static long long YieldsOf(const Case& c) {
        long long yields = 0;
        SetYieldHook([&] { ++yields; });
        c.run();
        SetYieldHook(nullptr);
        return yields;
    }
};

}  // namespace

TEST_F(Stopping, EveryLongProcedureEndsAtTheYieldThatStopsItAndLeavesNothingBehind) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const std::string unstopped = c.run();
        const long long whole = YieldsOf(c);
        ASSERT_GT(whole, 2);
        // The first yield, one inside the run, and its last: there too the run gives no record.
        for (const long long at : {1LL, whole / 2, whole}) {
            long long yields = 0;
            SetYieldHook([&] {
                if (++yields == at) throw Stopped();
            });
            EXPECT_THROW(c.run(), Stopped) << "stopped at yield " << at;
            EXPECT_EQ(yields, at);
            SetYieldHook(nullptr);
            EXPECT_EQ(c.run(), unstopped) << "after a stop at yield " << at;
        }
    }
}

// What a stopped run counts: the outermost counting loop's iterations begun, here the split's,
// however many yields the volume searches inside each iteration make; outside such a loop none.
TEST(Stopped, TheCountIsTheOutermostLoopsOwn) {
    EXPECT_FALSE(IterationsCounted());
    {
        CountedIterations outer;
        outer.Next();
        {
            CountedIterations inner;
            inner.Next();
            inner.Next();
        }
        outer.Next();
        EXPECT_EQ(IterationsCounted(), 2);
    }
    EXPECT_FALSE(IterationsCounted());

    LiquidVapourInput input = LiquidVapourInputFrom(WaterSalts, 673.15, 60, LiquidVapourFirstApproach(WaterSalts, 673.15, 60));
    input.MaxIterations = 100000;
    input.Correction = 0.1;
    // The split's own count at each yield, until the 2000th.
    long long yields = 0;
    std::vector<std::int64_t> counts;
    SetYieldHook([&] {
        counts.push_back(IterationsCounted().value_or(-1));
        if (++yields == 2000) throw Stopped();
    });
    EXPECT_THROW(LiquidVapourSplit(input), Stopped);
    SetYieldHook({});
    ASSERT_EQ(counts.size(), 2000u);
    EXPECT_EQ(counts.front(), 1);
    for (std::size_t k = 1; k < counts.size(); ++k) EXPECT_TRUE(counts[k] == counts[k - 1] || counts[k] == counts[k - 1] + 1);
    EXPECT_LT(counts.back(), 2000);  // fewer iterations than yields
    EXPECT_FALSE(IterationsCounted());
}
