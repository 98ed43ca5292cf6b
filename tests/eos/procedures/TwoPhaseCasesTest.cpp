// The bubble/dew point and the split through their automatic modes, over the
// cases once reported wrongly and a grid of common fluids. Every sound result
// is checked against the equations it must satisfy, at volumes found here
// again for its own compositions; the expected pressures and temperatures come
// from an equal-fugacity solve of this file, never from the procedures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "eos/EOS.h"
#include "tests/eos/procedures/WaterReference.h"

using namespace EOS;

namespace {

const Composition Water{1, 0, 0, 0, 0};
constexpr double Inf = std::numeric_limits<double>::infinity();

// The liquid-like (upward from the smallest volume) or vapour-like (downward from
// a large one) root of PressureFromSets(x, T, V) = P: the first crossing of a
// logarithmic scan, then bisection. 0 where the scan crosses nowhere.
double ScannedRoot(const Composition& x, double T, double P, bool liquid) {
    const auto f = [&](double V) { return PressureFromSets(x, T, V).value_or(0) - P; };
    const double lowest = 1.02 * MinimumVolume(x), highest = 1e6;
    const int n = 400;
    const double ratio = std::pow(highest / lowest, 1.0 / n);
    double a = liquid ? lowest : highest;
    for (int k = 0; k < n; ++k) {
        const double b = liquid ? a * ratio : a / ratio;
        if (std::isfinite(f(a)) && std::isfinite(f(b)) && f(a) * f(b) < 0)
            return WaterReference::Bisection(f, a, b, 100);
        a = b;
    }
    return 0;
}

// The root of the pressure nearest V0 for x at (T, P), by bisection in a bracket
// widened around V0 until it holds a change of sign; 0 where none within a third.
double RootNear(const Composition& x, double T, double P, double V0) {
    const auto f = [&](double V) { return PressureFromSets(x, T, V).value_or(0) - P; };
    for (double d = 1e-7; d < 0.34; d *= 2)
        if (f(V0 * (1 - d)) * f(V0 * (1 + d)) < 0) return WaterReference::Bisection(f, V0 * (1 - d), V0 * (1 + d), 100);
    return 0;
}

Vector5 LnFugacities(const Composition& x, double T, double P, double V) {
    const Vector5 f = FugacitiesFromSets(x, T, P, V).Values;
    Vector5 ln{};
    for (int i = 0; i < NumComponents; ++i) ln[i] = x[i] > 0 ? std::log(f[i]) : 0;
    return ln;
}

// The equations of a two-phase state: both volumes roots at P for their own
// compositions, the liquid's below the vapour's, and each present component's ln f
// (by the derivative-set road at the volumes found again) the same in both.
void ExpectTwoPhaseEquations(const Composition& X, const Composition& Y, double T, double P, double VX, double VY,
                             const std::string& name) {
    const double rootX = RootNear(X, T, P, VX), rootY = RootNear(Y, T, P, VY);
    EXPECT_NEAR(rootX, VX, 1e-5 * VX) << name;
    EXPECT_NEAR(rootY, VY, 1e-5 * VY) << name;
    EXPECT_LT(VX, VY) << name;
    const Vector5 lnX = LnFugacities(X, T, P, rootX), lnY = LnFugacities(Y, T, P, rootY);
    for (int i = 0; i < NumComponents; ++i) {
        if (!(X[i] > 0 || Y[i] > 0)) continue;
        EXPECT_NEAR(lnX[i], lnY[i], 2e-6) << name << " component " << i;
    }
}

// The model's saturation state of pure water at T: bisection in P on the
// difference of ln f between the scanned liquid and vapour roots, bracketed around
// the saturation fit's pressure. None where the bracket holds no change of sign.
std::optional<double> WaterSaturationPressure(double T) {
    const auto g = [T](double P) {
        const double VL = ScannedRoot(Water, T, P, true), VV = ScannedRoot(Water, T, P, false);
        if (!(VL > 0 && VV > 1.01 * VL)) return std::numeric_limits<double>::quiet_NaN();
        return LnFugacities(Water, T, P, VL)[H2O] - LnFugacities(Water, T, P, VV)[H2O];
    };
    // Near the critical point the metastable phases end close to the fit's pressure.
    const double fit = WaterSaturation(0, T);
    for (double width : {0.1, 0.03, 0.01, 0.003, 0.001})
        if (g((1 - width) * fit) * g((1 + width) * fit) < 0)
            return WaterReference::Bisection(g, (1 - width) * fit, (1 + width) * fit, 50);
    return std::nullopt;
}

BubbleDewResult Automatic(const Composition& x, Homogenisation mode, GivenCondition given, double value) {
    return AutomaticBubbleDew(BubbleDewInputFrom(x, mode, given, value));
}

void ExpectSound(const BubbleDewResult& r, const Composition& x, Homogenisation mode, const std::string& name) {
    ExpectTwoPhaseEquations(r.X, r.Y, r.T, r.P, r.VX, r.VY, name);
    const Composition& bulkPhase = mode == Homogenisation::BubblePoint ? r.X : r.Y;
    for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR(bulkPhase[i], x[i], 1e-12) << name;
}

void ExpectSound(const LiquidVapourResult& r, const Composition& x, double T, double V, const std::string& name) {
    ExpectTwoPhaseEquations(r.X, r.Y, T, r.P, r.VX, r.VY, name);
    const double F = r.VapourMoleFraction;
    EXPECT_GT(F, 0) << name;
    EXPECT_LT(F, 1) << name;
    EXPECT_NEAR((1 - F) * r.VX + F * r.VY, V, 1e-9 * V) << name;
    for (int i = 0; i < NumComponents; ++i) EXPECT_NEAR((1 - F) * r.X[i] + F * r.Y[i], x[i], 1e-9) << name;
}

std::string Named(const char* kind, double value) { return std::string(kind) + " " + std::to_string(value); }

}  // namespace

// Cases the procedures once reported as sound although no equation held, or
// failed where the model has a state: none may be sound unless it is one.
TEST(TwoPhaseCases, BubbleAndDewPointsAreSoundOnlyWhereTheyAreSolutions) {
    const auto B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
    const auto T = GivenCondition::Temperature, P = GivenCondition::Pressure;
    struct Case {
        const char* name;
        Composition x;
        Homogenisation mode;
        GivenCondition given;
        double value;
        double expected;  // the pressure (T given) or temperature (P given) of the state; 0: none to expect
    } cases[] = {
        // Once reported as one fluid twice at 6.129 MPa: its dew point lies next to its critical point.
        {"a near-critical dew point", {0.88, 0.09, 0.02, 0.006, 0.004}, D, T, 610, 47.669},
        {"compositions flipping at 1.4 kPa", {0.8, 0.08, 0.05, 0.05, 0.02}, D, T, 823.15, 0},
        // Five components by mole % at the dew point: one phase twice at 4398 cm3/mol.
        {"five-component dew point",
         {0.002941552071141944, 0.35395107614713878, 0.35256854219849121, 0.22201474336772445, 0.068524086215503613},
         D, P, 1.1684441301684227, 0},
        {"H2O-NaCl 0.95/0.05 at 673.15 K", {0.95, 0, 0, 0.05, 0}, B, T, 673.15, 25.84},
        {"H2O-NaCl 0.95/0.05 at 723.15 K", {0.95, 0, 0, 0.05, 0}, B, T, 723.15, 41.31},
        {"pure water at 640 K", Water, B, T, 640, 20.121},
        {"pure water at 0.5 MPa", Water, B, P, 0.5, 0},
        {"pure water at 1.5529 MPa", Water, B, P, 1.5529, 0},
        {"pure water at 10 MPa", Water, D, P, 10, 0},
        {"pure water at 20 MPa", Water, B, P, 20, 0},
    };
    for (const Case& c : cases) {
        const BubbleDewResult r = Automatic(c.x, c.mode, c.given, c.value);
        if (c.expected == 0 && c.x != Water) {
            EXPECT_FALSE(r.Sound()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.Sound()) << c.name;
        ExpectSound(r, c.x, c.mode, c.name);
        if (c.x == Water) {
            // The independent solve at the result's temperature gives the pressure.
            const std::optional<double> Psat = WaterSaturationPressure(r.T);
            ASSERT_TRUE(Psat) << c.name;
            EXPECT_NEAR(r.P, *Psat, 1e-7 * *Psat) << c.name;
        } else {
            EXPECT_NEAR(r.P, c.expected, 0.01) << c.name;
        }
    }
    // Bulks that are no fluid: never a result, and the first approach's failure value.
    for (const Composition& x : {Composition{2, 0, 0, 0, 0}, Composition{1.1, -0.1, 0, 0, 0},
                                 Composition{Inf, 0, 0, 0, 0}}) {
        const BubbleDewResult r = Automatic(x, B, T, 600);
        EXPECT_EQ(r.Exit, BubbleDewExit::InvalidBulk) << x[0];
        const BubbleDewStart s = BubbleDewFirstApproach(x, D, T, 600);
        EXPECT_EQ(s.P, 0) << x[0];
        EXPECT_EQ(s.VX, 0) << x[0];
        for (double f : s.Y) EXPECT_EQ(f, 0) << x[0];
    }
}

TEST(TwoPhaseCases, SplitsAreSoundOnlyWhereTheyAreSolutions) {
    struct Case {
        const char* name;
        Composition x;
        double T, V;
        bool twoPhase;
    } cases[] = {
        {"one phase: F = 1 at 58.188 MPa", {0.99, 0, 0, 0.01, 0}, 783, 193, false},
        {"one phase: F = 9.1e-13, e = -0.93", {0.95, 0.05, 0, 0, 0}, 623, 24, false},
        {"one phase: F = 0.99999999999522582, e = 1.059",
         {0.26617653604079061, 0.49063213062494748, 0.24319133333426191, 0, 0}, 491.02226548038652,
         1461.6776130058649, false},
        {"pure water at 573.15 K, 100 cm3/mol", Water, 573.15, 100, true},
        {"pure water at 473.15 K, 100 cm3/mol", Water, 473.15, 100, true},
        {"pure water at 623.15 K, 60 cm3/mol", Water, 623.15, 60, true},
        {"pure water at 523.15 K, 200 cm3/mol", Water, 523.15, 200, true},
        {"pure water at 640 K, 60 cm3/mol", Water, 640, 60, true},
    };
    for (const Case& c : cases) {
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.x, c.T, c.V);
        if (!c.twoPhase) {
            EXPECT_FALSE(r.Sound()) << c.name;
            continue;
        }
        ASSERT_TRUE(r.Sound()) << c.name;
        ExpectSound(r, c.x, c.T, c.V, c.name);
        const std::optional<double> Psat = WaterSaturationPressure(c.T);
        ASSERT_TRUE(Psat) << c.name;
        EXPECT_NEAR(r.P, *Psat, 1e-7 * *Psat) << c.name;
    }
    // No bulk volume, or none the model can hold, and bulks that are no fluid: never a split.
    const Composition x{0.9, 0.1, 0, 0, 0};
    for (double V : {0.0, 1e308, -5.0, Inf}) EXPECT_FALSE(LiquidVapourEquilibrium(x, 600, V).Sound()) << V;
    for (const Composition& bad : {Composition{2, 0, 0, 0, 0}, Composition{1.1, -0.1, 0, 0, 0},
                                   Composition{Inf, 0, 0, 0, 0}})
        EXPECT_EQ(LiquidVapourEquilibrium(bad, 600, 60).Exit, LiquidVapourExit::InvalidBulk) << bad[0];
}

// Common fluids: where the model has a two-phase state the automatic mode finds it,
// and nothing it reports as sound fails its equations.
TEST(TwoPhaseCases, GridOfCommonFluids) {
    const auto B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
    // Pure water against the independent saturation state.
    for (double T : {373.15, 448.15, 523.15, 598.15, 630.0, 640.0, 645.0}) {
        const std::optional<double> Psat = WaterSaturationPressure(T);
        const BubbleDewResult r = Automatic(Water, B, GivenCondition::Temperature, T);
        ASSERT_TRUE(Psat) << T;
        ASSERT_TRUE(r.Sound()) << Named("pure water at", T);
        ExpectSound(r, Water, B, Named("pure water at", T));
        EXPECT_NEAR(r.P, *Psat, 1e-7 * *Psat) << T;
    }
    for (double P : {0.5, 2.0, 5.0, 10.0, 15.0, 20.0}) {
        const BubbleDewResult r = Automatic(Water, D, GivenCondition::Pressure, P);
        ASSERT_TRUE(r.Sound()) << Named("pure water at MPa", P);
        ExpectSound(r, Water, D, Named("pure water at MPa", P));
        const std::optional<double> Psat = WaterSaturationPressure(r.T);
        ASSERT_TRUE(Psat) << P;
        EXPECT_NEAR(*Psat, P, 1e-7 * P) << P;
    }
    // Mixtures: a sound result satisfies its equations; where none is found the
    // row says whether the model is known to have one there.
    struct Mixture {
        const char* name;
        Composition x;
        Homogenisation mode;
        double T;
    } mixtures[] = {
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, 623.15},
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, 673.15},
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, 723.15},
        {"H2O-NaCl 0.9/0.1", {0.9, 0, 0, 0.1, 0}, B, 623.15},
        {"H2O-NaCl 0.9/0.1", {0.9, 0, 0, 0.1, 0}, B, 683.15},
        {"H2O-CO2 0.9/0.1", {0.9, 0.1, 0, 0, 0}, D, 423.15},
        {"H2O-CO2 0.9/0.1", {0.9, 0.1, 0, 0, 0}, D, 523.15},
        {"H2O-CO2 0.9/0.1", {0.9, 0.1, 0, 0, 0}, D, 623.15},
        {"H2O-CO2 0.8/0.2", {0.8, 0.2, 0, 0, 0}, D, 423.15},
        {"H2O-CO2 0.8/0.2", {0.8, 0.2, 0, 0, 0}, D, 573.15},
        {"H2O-CH4 0.9/0.1", {0.9, 0, 0.1, 0, 0}, D, 473.15},
        {"H2O-CH4 0.9/0.1", {0.9, 0, 0.1, 0, 0}, D, 623.15},
        {"H2O-CO2-NaCl", {0.85, 0.1, 0, 0.05, 0}, B, 673.15},
    };
    for (const Mixture& m : mixtures) {
        const std::string name = Named(m.name, m.T);
        const BubbleDewResult r = Automatic(m.x, m.mode, GivenCondition::Temperature, m.T);
        ASSERT_TRUE(r.Sound()) << name;
        ExpectSound(r, m.x, m.mode, name);
    }
    // Near critical states the automatic mode does not reach yet: whatever it
    // reports there as sound must be a solution.
    const Mixture nearCritical[] = {
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, 773.15},
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, 873.15},
        {"pure water", Water, B, 648},
        {"H2O-CO2 0.8/0.2", {0.8, 0.2, 0, 0, 0}, D, 623.15},
        {"H2O-CO2-NaCl", {0.85, 0.1, 0, 0.05, 0}, B, 723.15},
    };
    for (const Mixture& m : nearCritical) {
        const BubbleDewResult r = Automatic(m.x, m.mode, GivenCondition::Temperature, m.T);
        if (r.Sound()) ExpectSound(r, m.x, m.mode, Named(m.name, m.T));
    }
}
