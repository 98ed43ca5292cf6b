// The critical point of a mixture with its checks, and the table from which
// its bracket is chosen, checked against the conditions they must satisfy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "eos/EOS.h"

namespace {

using EOS::Composition;
using EOS::CriticalOutcome;
using EOS::VolumeBracketing;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double Determinant(EOS::Matrix m) { return EOS::DeterminantLU(m).value_or(NaN); }
double StabilityDeterminant(const Composition& x, double T, double V) {
    return Determinant(EOS::StabilityMatrix(x, T, V));
}
double CriticalDeterminant(const Composition& x, double T, double V) {
    return Determinant(EOS::CriticalMatrix(x, T, V));
}

class CriticalPointTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

const Composition Reference{0.9, 0.1, 0, 0, 0};

// At a critical point the stability determinant and the critical determinant
// vanish: next to their values 5 % further in T and V they are rounding.
TEST_F(CriticalPointTest, BothDeterminantsVanishAtThePointFound) {
    constexpr auto Manual = VolumeBracketing::Manual, Automatic = VolumeBracketing::Automatic;
    const struct {
        Composition x;
        VolumeBracketing bracketing;
        double lower, upper;
    } fluids[] = {
        {Reference, Manual, 40, 60},
        {{0.8, 0, 0.2, 0, 0}, Manual, 40, 60},
        {{0.9, 0, 0.1, 0, 0}, Manual, 40, 60},
        {{0.6, 0.4, 0, 0, 0}, Manual, 25, 35},     // above 500 MPa
        {{0.6, 0, 0, 0.4, 0}, Manual, 20, 30},     // below 583.15 K
        {{0.97, 0, 0, 0, 0.03}, Manual, 30, 50},
        {{0.6, 0.2, 0.1, 0.05, 0.05}, Manual, 30, 40},
        // The automatic bracket 40-60 alone finds none of these: the search
        // looks further along the spinodal.
        {{0.76, 0.24, 0, 0, 0}, Automatic, 0, 0},  // at 40.44 cm3/mol
        {{0.75, 0.25, 0, 0, 0}, Automatic, 0, 0},
        {{0.73, 0.27, 0, 0, 0}, Automatic, 0, 0},
        {{0.6, 0.4, 0, 0, 0}, Automatic, 0, 0},
        {{0.95, 0, 0, 0.05, 0}, Automatic, 0, 0},  // 880 K
        {{0.6, 0.1, 0.1, 0.1, 0.1}, Automatic, 0, 0},  // 501 K, below the model's range
    };
    for (const auto& f : fluids) {
        SCOPED_TRACE(testing::Message() << f.x[0] << " " << f.x[1] << " " << f.x[2] << " " << f.x[3] << " " << f.x[4]);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(f.x, f.bracketing, f.lower, f.upper, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
        EXPECT_GT(r.Pressure, 0);
        const double T = r.Temperature, V = r.Volume;
        EXPECT_LT(std::fabs(StabilityDeterminant(f.x, T, V) / StabilityDeterminant(f.x, 1.05 * T, 1.05 * V)), 1e-9);
        EXPECT_LT(std::fabs(CriticalDeterminant(f.x, T, V) / CriticalDeterminant(f.x, 1.05 * T, 1.05 * V)), 1e-9);
        EXPECT_EQ(r.Pressure, EOS::PressureFromSets(f.x, T, V).value_or(0));
        EXPECT_EQ(r.Relevant, T >= 583.15);
    }
}

TEST_F(CriticalPointTest, TheReferenceMixtureFromTheAutomaticBracket) {
    // Under the automatic choice the typed limits play no part.
    for (double typed : {0.0, 45.0, -1.0}) {
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(Reference, VolumeBracketing::Automatic, typed,
                                                                       typed, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
        EXPECT_NEAR(r.Volume, 52.9419, 5e-5);
        EXPECT_NEAR(r.Temperature, 630.753, 5e-4);
        EXPECT_NEAR(r.Pressure, 30.562, 5e-4);
        EXPECT_EQ(r.Iterations, 10);
        EXPECT_TRUE(r.Relevant);
        // Relative to their values at 700 K, 50 cm3/mol, as a reader checks it.
        EXPECT_LT(std::fabs(StabilityDeterminant(Reference, r.Temperature, r.Volume) /
                            StabilityDeterminant(Reference, 700, 50)),
                  1e-9);
        EXPECT_LT(std::fabs(CriticalDeterminant(Reference, r.Temperature, r.Volume) /
                            CriticalDeterminant(Reference, 700, 50)),
                  1e-9);
    }
}

// The entries are checked before the search: a pure fluid, limits that are not
// distinct positive volumes, a factor outside 0.1 to 1 (a zero step otherwise).
TEST_F(CriticalPointTest, RefusesEntriesTheSearchCannotUse) {
    const struct {
        Composition x;
        VolumeBracketing bracketing;
        double lower, upper, factor;
        CriticalOutcome outcome;
    } cases[] = {
        {{1, 0, 0, 0, 0}, VolumeBracketing::Automatic, 0, 0, 1, CriticalOutcome::SingleComponent},
        {{0, 0, 1, 0, 0}, VolumeBracketing::Manual, 0, 0, 0, CriticalOutcome::SingleComponent},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, 0, 60, 1, CriticalOutcome::LimitsNotPositive},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, 40, -60, 1, CriticalOutcome::LimitsNotPositive},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, NaN, 60, 1, CriticalOutcome::LimitsNotPositive},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, 50, 50, 1, CriticalOutcome::LimitsEqual},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, 40, 60, 0, CriticalOutcome::FactorOutOfRange},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Automatic, 0, 0, 0.099999999, CriticalOutcome::FactorOutOfRange},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Automatic, 0, 0, 1.000001, CriticalOutcome::FactorOutOfRange},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Automatic, 0, 0, NaN, CriticalOutcome::FactorOutOfRange},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Automatic, 0, 0, 0.1, CriticalOutcome::Found},
        {{0.9, 0.1, 0, 0, 0}, VolumeBracketing::Manual, 60, 40, 0.5, CriticalOutcome::Found},
    };
    for (const auto& c : cases) {
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(c.x, c.bracketing, c.lower, c.upper, c.factor);
        EXPECT_EQ(r.Outcome, c.outcome) << c.lower << " " << c.upper << " " << c.factor;
        if (r.Outcome != CriticalOutcome::Found) {
            EXPECT_EQ(r.Temperature, 0);
        }
    }
}

// CO2-CH4 has no spinodal temperature in the model: along no isochore does the
// stability determinant fall through 0 between 273.15 and 1400 K (a 5 K scan).
// The automatic search says that it found none; it once converged at a few
// microkelvin, outside the model.
TEST_F(CriticalPointTest, NoSpinodalInsideTheModel) {
    const Composition x{0, 0.5, 0.5, 0, 0};
    for (double V = 1.01 * EOS::MinimumVolume(x); V < 1000; V *= 1.25) {
        double before = StabilityDeterminant(x, 275, V);
        for (double T = 280; T <= 1400; T += 5) {
            const double D = StabilityDeterminant(x, T, V);
            ASSERT_FALSE(before > 0 && D < 0) << T << " K, " << V << " cm3/mol";
            before = D;
        }
    }
    const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
    EXPECT_EQ(r.Outcome, CriticalOutcome::NoSpinodal);
    EXPECT_EQ(r.Temperature, 0);
    EXPECT_EQ(r.Pressure, 0);
}

// H2O-NaCl from 25-35 cm3/mol converges at 550.9 K where the model's pressure is
// about -109 MPa: a point no fluid reaches, said apart and never shown as a result.
TEST_F(CriticalPointTest, ACriticalPointAtNegativePressure) {
    const Composition x{0.85, 0, 0, 0.15, 0};
    const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Manual, 25, 35, 1);
    EXPECT_EQ(r.Outcome, CriticalOutcome::NegativePressure);
    EXPECT_LT(r.Pressure, 0);
    EXPECT_EQ(r.Pressure, EOS::PressureFromSets(x, r.Temperature, r.Volume).value_or(0));
}

// H2O-NaCl 0.85/0.15: along the spinodal the walk first meets a critical point
// where the pressure is about -109 MPa, and goes on to one with a pressure,
// where the stability determinant vanishes and the critical determinant
// changes sign along the spinodal within 1e-8 of its volume.
TEST_F(CriticalPointTest, TheWalkGoesOnPastAPointAtNegativePressure) {
    const Composition x{0.85, 0, 0, 0.15, 0};
    const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
    ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
    EXPECT_GT(r.Pressure, 0);
    const double T = r.Temperature, V = r.Volume;
    EXPECT_LT(std::fabs(StabilityDeterminant(x, T, V) / StabilityDeterminant(x, 1.05 * T, V)), 1e-9);
    const EOS::CriticalDeterminantPoint below = EOS::CriticalDeterminantAt(x, V * (1 - 1e-8)),
                                        above = EOS::CriticalDeterminantAt(x, V * (1 + 1e-8));
    ASSERT_TRUE(below.Determinant && above.Determinant);
    EXPECT_NE(*below.Determinant < 0, *above.Determinant < 0);
}

// From 40-60 cm3/mol the search for this five-component fluid swings between
// volumes a tenth apart (32.8 to 42.9 cm3/mol) and is given up; run to its 301
// iterations it finds nothing either. The automatic search finds its point
// along the spinodal.
TEST_F(CriticalPointTest, ACirclingSearchIsGivenUpWhereItWouldFindNothing) {
    const Composition x{0.96, 0.01, 0.01, 0.01, 0.01};
    EXPECT_EQ(EOS::CriticalPointOfMixture(x, VolumeBracketing::Manual, 40, 60, 1).Outcome, CriticalOutcome::NotFound);
    const EOS::CriticalPoint full = EOS::CriticalPointSearch(
        [&](double V) { return EOS::SpinodalTemperatureScan(x, V); },
        [&](double V, double t) { return CriticalDeterminant(x, t, V); }, 40, 60, 1);
    EXPECT_EQ(full.Temperature, 0);
    EXPECT_EQ(EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1).Outcome, CriticalOutcome::Found);
}

// From 40-60 cm3/mol the automatic search for H2O-CO2 0.1/0.9 wanders between
// 64 and 82 cm3/mol without holding its steps, its critical determinant above 0
// at every volume it meets: given up at its 20th iteration it finds nothing,
// and run to its 301 iterations it finds nothing either.
TEST_F(CriticalPointTest, AWanderingAutomaticSearchIsGivenUpWhereItWouldFindNothing) {
    const Composition x{0.1, 0.9, 0, 0, 0};
    EXPECT_EQ(EOS::SparingCriticalPointOnSpinodal(x, 40, 60, 1).Temperature, 0);
    std::vector<double> determinants;
    const EOS::CriticalPoint full = EOS::CriticalPointSearch(
        [&](double V) { return EOS::SparingSpinodalTemperatureScan(x, V); },
        [&](double V, double t) {
            determinants.push_back(CriticalDeterminant(x, t, V));
            return determinants.back();
        },
        40, 60, 1);
    EXPECT_EQ(full.Temperature, 0);
    ASSERT_GT(determinants.size(), 200u);
    for (double d : determinants) EXPECT_GT(d, 0);
}

TEST_F(CriticalPointTest, WithoutConvergenceNothingIsFound) {
    // Where the critical determinant changes sign along its spinodal, Brent's
    // method meets volumes without a spinodal temperature.
    const EOS::CriticalPointResult r =
        EOS::CriticalPointOfMixture({0.2, 0.2, 0.2, 0.2, 0.2}, VolumeBracketing::Automatic, 0, 0, 1);
    EXPECT_EQ(r.Outcome, CriticalOutcome::NotFound);
    EXPECT_EQ(r.Volume, 0);
    EXPECT_EQ(r.Temperature, 0);
    EXPECT_EQ(r.Pressure, 0);
}

TEST_F(CriticalPointTest, RelevanceStartsAt583_15K) {
    EXPECT_TRUE(EOS::IsRelevantCriticalTemperature(583.15));
    EXPECT_TRUE(EOS::IsRelevantCriticalTemperature(1300));
    EXPECT_FALSE(EOS::IsRelevantCriticalTemperature(std::nextafter(583.15, 0.0)));
    EXPECT_FALSE(EOS::IsRelevantCriticalTemperature(300));
    EXPECT_FALSE(EOS::IsRelevantCriticalTemperature(NaN));
}

// Each point: a root of the stability determinant in T, and the critical
// determinant there as DeterminantLU gives it.
TEST_F(CriticalPointTest, TheTableHoldsSpinodalPointsAndTheirCriticalDeterminants) {
    const std::vector<EOS::CriticalDeterminantPoint> table = EOS::CriticalDeterminantTable(Reference, 40, 60);
    ASSERT_EQ(table.size(), 101u);
    EXPECT_EQ(table.front().Volume, 40);
    EXPECT_NEAR(table.back().Volume, 60, 1e-12);
    int signChanges = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const EOS::CriticalDeterminantPoint& p = table[k];
        SCOPED_TRACE(p.Volume);
        if (k > 0) {
            EXPECT_NEAR(p.Volume - table[k - 1].Volume, 0.2, 1e-12);
        }
        ASSERT_GT(p.Temperature, 573.15);
        EXPECT_LT(std::fabs(StabilityDeterminant(Reference, p.Temperature, p.Volume) /
                            StabilityDeterminant(Reference, p.Temperature + 5, p.Volume)),
                  1e-9);
        ASSERT_TRUE(p.Determinant.has_value());
        EXPECT_EQ(*p.Determinant, CriticalDeterminant(Reference, p.Temperature, p.Volume));
        if (k > 0) signChanges += (*p.Determinant < 0) != (*table[k - 1].Determinant < 0);
    }
    // The critical point at 52.94 cm3/mol lies between two rows of opposite sign.
    EXPECT_EQ(signChanges, 1);
}

TEST_F(CriticalPointTest, TableLimitsInAnyOrder) {
    const std::vector<EOS::CriticalDeterminantPoint> down = EOS::CriticalDeterminantTable(Reference, 60, 40);
    ASSERT_EQ(down.size(), 101u);
    EXPECT_EQ(down.front().Volume, 60);
    EXPECT_NEAR(down.back().Volume, 40, 1e-12);
    const std::vector<EOS::CriticalDeterminantPoint> same = EOS::CriticalDeterminantTable(Reference, 50, 50);
    ASSERT_EQ(same.size(), 101u);
    for (const auto& p : same) {
        EXPECT_EQ(p.Volume, 50);
        EXPECT_EQ(p.Temperature, same.front().Temperature);
    }
}

// Each row's temperature is the spinodal the search follows: where the search
// converges, the table's row at that volume holds the critical temperature,
// and rows on either side have determinants of opposite sign.
TEST_F(CriticalPointTest, TheTableFollowsTheSearchsSpinodal) {
    const Composition fluids[] = {Reference, {0.99573, 0, 0, 0, 0.0042747}, {0.89, 0, 0, 0.11, 0}};
    for (const Composition& x : fluids) {
        SCOPED_TRACE(testing::Message() << x[0]);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
        const std::vector<EOS::CriticalDeterminantPoint> rows =
            EOS::CriticalDeterminantTable(x, r.Volume - 0.5, r.Volume + 0.5);
        ASSERT_EQ(rows.size(), 101u);
        const EOS::CriticalDeterminantPoint& at = rows[50];
        EXPECT_NEAR(at.Volume, r.Volume, 1e-9);
        EXPECT_NEAR(at.Temperature, r.Temperature, 1e-6 * r.Temperature);
        EXPECT_LT(std::fabs(StabilityDeterminant(x, at.Temperature, at.Volume) /
                            StabilityDeterminant(x, at.Temperature + 5, at.Volume)),
                  1e-9);
        ASSERT_TRUE(rows.front().Determinant && rows.back().Determinant);
        EXPECT_NE(*rows.front().Determinant < 0, *rows.back().Determinant < 0);
    }
}

// Below the minimum volume the model has no state, and far out on the gas side
// no bracket gives a spinodal temperature: neither point has one. At 1e20 cm3/mol
// and beyond the stability determinant underflows to 0 at every temperature,
// where a search "converges" on its start: that is no spinodal either.
TEST_F(CriticalPointTest, APointWithoutSpinodalTemperatureHasNoDeterminant) {
    for (double V : {5.0, 1e5, 1e20, 1e308}) {
        const EOS::CriticalDeterminantPoint p = EOS::CriticalDeterminantAt(Reference, V);
        EXPECT_EQ(p.Volume, V);
        EXPECT_EQ(p.Temperature, 0) << V;
        EXPECT_FALSE(p.Determinant.has_value()) << V;
    }
}

}  // namespace
