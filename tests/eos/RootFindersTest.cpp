// The shared root finders on residuals that stop being finite: every search
// built on them ends at once with the failure value instead of iterating on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "eos/EOS.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The salt-ratio searches accept any finite residual.
const EOS::SecantShape AnyResidual{0.5, 101, false, false, Inf, 1006};
const EOS::SecantShape Volume{0.2, 1000, false, false, 0.01, 1006, true};

// (x - 2)^3, slow enough for both finders, but `bad` at and beyond `from` (evaluations counted from 1).
struct Spoiled {
    double bad;
    int from;
    int* calls;
    double operator()(double x) const { return ++*calls >= from ? bad : (x - 2) * (x - 2) * (x - 2); }
};

EOS::RootResult Brent(const EOS::Residual& f) { return EOS::BrentRoot(f, 1, 4, 300, false); }
EOS::RootResult Secant(const EOS::Residual& f) { return EOS::DampedSecant(f, 1, 4, AnyResidual); }

}  // namespace

TEST(RootFinders, ANonFiniteResidualEndsTheSearchWhereItIsMet) {
    using Finder = EOS::RootResult (*)(const EOS::Residual&);
    for (Finder finder : {Brent, Secant})
        for (double bad : {NaN, Inf, -Inf}) {
            const struct {
                int from, iterations;
            } cases[] = {{1, 0}, {2, 0}, {3, 1}, {5, 3}};
            for (const auto& c : cases) {
                int calls = 0;
                const EOS::RootResult r = finder(Spoiled{bad, c.from, &calls});
                EXPECT_EQ(r.Root, 0) << bad << " from evaluation " << c.from;
                EXPECT_EQ(r.Iterations, c.iterations) << bad << " from evaluation " << c.from;
                EXPECT_EQ(calls, std::max(c.from, 2)) << bad << " from evaluation " << c.from;
            }
        }
}

TEST(RootFinders, TheIterationThatMetANonFiniteResidualYieldsAsAnyReturningOne) {
    int yields = 0;
    EOS::SetYieldHook([&] { ++yields; });
    int calls = 0;
    Brent(Spoiled{NaN, 5, &calls});
    EXPECT_EQ(yields, 2);
    for (const auto& [shape, expected] : {std::pair{AnyResidual, 2}, std::pair{Volume, 3}}) {
        yields = calls = 0;
        EOS::DampedSecant(Spoiled{NaN, 5, &calls}, 1, 4, shape);
        EXPECT_EQ(yields, expected) << shape.YieldInReturningIteration;
    }
    EOS::SetYieldHook(nullptr);
}
