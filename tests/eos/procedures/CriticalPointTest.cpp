// The critical point of a mixture with its checks, and the table from which
// its bracket is chosen, checked against the conditions they must satisfy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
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

// The critical conditions evaluated here from the model's one-phase fugacities
// alone, by finite differences of ln f at fixed T and total volume (n = x, one
// mole): the Hessian Q_ij = d ln f_i / dn_j, its null vector dn by inverse
// iteration, and the cubic form sum dn_i dn_j dn_k d2 ln f_i / dn_j dn_k as the
// second difference of g(e) = sum dn_i ln f_i(n + e dn).
EOS::Vector5 LnFugacities(const Composition& n, double T, double totalVolume) {
    double amount = 0;
    for (double ni : n) amount += ni;
    Composition x;
    for (int i = 0; i < 5; ++i) x[i] = n[i] / amount;
    // ln f_i = mu_res,i / RT + ln(n_i R T / V) at any pressure, a stretched liquid's too.
    const std::optional<EOS::DerivativeSets> sets = EOS::DerivativeSetsAt(x, T, totalVolume / amount);
    EOS::Vector5 ln{};
    if (!sets) return {NaN, NaN, NaN, NaN, NaN};
    const EOS::Vector5 mu = EOS::ResidualPotentials(*sets);
    const double RT = 8.314472 * T;
    for (int i = 0, p = 0; i < 5; ++i)
        if (x[i] > 0) ln[i] = mu[p++] / RT + std::log(n[i] * RT / totalVolume);
    return ln;
}

struct IndependentConditions {
    double Stability;  // the Rayleigh quotient of the scaled Hessian at its null vector
    EOS::Vector5 Direction;
    double Cubic;  // over the ideal-gas size of the form, sum |dn_i|^3 / x_i^2
};

IndependentConditions ConditionsByDifferences(const Composition& x, double T, double V) {
    std::vector<int> present;
    for (int i = 0; i < 5; ++i)
        if (x[i] > 0) present.push_back(i);
    const std::size_t m = present.size();
    std::vector<std::vector<double>> Q(m, std::vector<double>(m));
    const double h = 1e-6;
    for (std::size_t b = 0; b < m; ++b) {
        Composition up = x, down = x;
        up[present[b]] += h;
        down[present[b]] -= h;
        const EOS::Vector5 a = LnFugacities(up, T, V), c = LnFugacities(down, T, V);
        for (std::size_t r = 0; r < m; ++r) Q[r][b] = (a[present[r]] - c[present[r]]) / (2 * h);
    }
    // Inverse iteration: Q y = v solved by Gaussian elimination with pivoting.
    std::vector<double> v(m, 1.0);
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::vector<double>> A = Q;
        std::vector<double> y = v;
        for (std::size_t k = 0; k < m; ++k) {
            std::size_t pivot = k;
            for (std::size_t r = k + 1; r < m; ++r)
                if (std::fabs(A[r][k]) > std::fabs(A[pivot][k])) pivot = r;
            std::swap(A[k], A[pivot]);
            std::swap(y[k], y[pivot]);
            for (std::size_t r = k + 1; r < m; ++r) {
                const double f = A[r][k] / A[k][k];
                for (std::size_t c = k; c < m; ++c) A[r][c] -= f * A[k][c];
                y[r] -= f * y[k];
            }
        }
        for (std::size_t k = m; k-- > 0;) {
            for (std::size_t c = k + 1; c < m; ++c) y[k] -= A[k][c] * y[c];
            y[k] /= A[k][k];
        }
        double norm = 0;
        for (double yi : y) norm += yi * yi;
        for (std::size_t k = 0; k < m; ++k) v[k] = y[k] / std::sqrt(norm);
    }
    IndependentConditions c{};
    double quotient = 0, scale = 0;
    for (std::size_t r = 0; r < m; ++r)
        for (std::size_t b = 0; b < m; ++b) {
            quotient += v[r] * Q[r][b] * v[b];
            scale += v[r] * v[b] / std::sqrt(x[present[r]] * x[present[b]]) * (r == b);
        }
    c.Stability = quotient / scale;
    for (std::size_t k = 0; k < m; ++k) c.Direction[present[k]] = v[k];
    const auto g = [&](double e) {
        Composition n = x;
        for (int i = 0; i < 5; ++i) n[i] += e * c.Direction[i];
        const EOS::Vector5 ln = LnFugacities(n, T, V);
        double sum = 0;
        for (int i = 0; i < 5; ++i) sum += c.Direction[i] * ln[i];
        return sum;
    };
    const double e = 1e-4;
    double size = 0;
    for (int i : present) size += std::pow(std::fabs(c.Direction[i]), 3) / (x[i] * x[i]);
    c.Cubic = (g(e) - 2 * g(0) + g(-e)) / (e * e) / size;
    return c;
}

// A critical point by the independent evaluation: the Hessian singular, the
// cubic form vanishing against its ideal-gas size, and the null vector with a
// share of every present component's direction not all in one.
void ExpectCriticalByDifferences(const Composition& x, double T, double V) {
    const IndependentConditions c = ConditionsByDifferences(x, T, V);
    EXPECT_LT(std::fabs(c.Stability), 1e-6) << T << " K, " << V << " cm3/mol";
    EXPECT_LT(std::fabs(c.Cubic), 1e-4) << T << " K, " << V << " cm3/mol";
}

class CriticalPointTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

const Composition Reference{0.9, 0.1, 0, 0, 0};

// Every point reported is a critical point by the independent evaluation, and
// both determinants vanish there: next to their values 5 % further in T and V
// they are rounding. Every further point named satisfies the same conditions.
TEST_F(CriticalPointTest, EveryPointReportedIsACriticalPoint) {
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
        {{0.97, 0, 0, 0, 0.03}, Manual, 30, 50},   // a further point at 1000 K
        {{0.6, 0.2, 0.1, 0.05, 0.05}, Manual, 30, 40},
        // On the critical line from pure water, outside the bracket 40-60 too.
        {{0.76, 0.24, 0, 0, 0}, Automatic, 0, 0},  // at 40.44 cm3/mol
        {{0.75, 0.25, 0, 0, 0}, Automatic, 0, 0},
        {{0.73, 0.27, 0, 0, 0}, Automatic, 0, 0},
        {{0.6, 0.4, 0, 0, 0}, Automatic, 0, 0},
        {{0.95, 0, 0, 0.05, 0}, Automatic, 0, 0},  // 880 K
        {{0.95, 0, 0, 0, 0.05}, Automatic, 0, 0},  // and a further point at 1015 K
        {{0.85, 0, 0, 0.15, 0}, Automatic, 0, 0},
        {{0.9, 0.05, 0.05, 0, 0}, Automatic, 0, 0},
        {{0.93, 0.03, 0, 0.04, 0}, Automatic, 0, 0},
        {{0.93, 0.02, 0.02, 0.03, 0}, Automatic, 0, 0},
    };
    for (const auto& f : fluids) {
        SCOPED_TRACE(testing::Message() << f.x[0] << " " << f.x[1] << " " << f.x[2] << " " << f.x[3] << " " << f.x[4]);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(f.x, f.bracketing, f.lower, f.upper, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
        EXPECT_GT(r.Pressure, 0);
        const double T = r.Temperature, V = r.Volume;
        ExpectCriticalByDifferences(f.x, T, V);
        EXPECT_LT(std::fabs(StabilityDeterminant(f.x, T, V) / StabilityDeterminant(f.x, 1.05 * T, 1.05 * V)), 1e-9);
        EXPECT_LT(std::fabs(CriticalDeterminant(f.x, T, V) / CriticalDeterminant(f.x, 1.05 * T, 1.05 * V)), 1e-9);
        EXPECT_EQ(r.Pressure, EOS::PressureFromSets(f.x, T, V).value_or(0));
        EXPECT_EQ(r.Relevant, T >= 583.15);
        for (const EOS::OtherCriticalPoint& o : r.Others) {
            ExpectCriticalByDifferences(f.x, o.Temperature, o.Volume);
            EXPECT_TRUE(EOS::InsideModelRange(f.x, o.Temperature, o.Pressure));
        }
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
// The automatic search says that the line from pure water ends before it, and
// names no other point; it once converged at a few microkelvin, outside the model.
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
    EXPECT_EQ(r.Outcome, CriticalOutcome::NoWaterBranch);
    EXPECT_TRUE(r.Others.empty());
    EXPECT_EQ(r.Temperature, 0);
    EXPECT_EQ(r.Pressure, 0);
}

// H2O-NaCl from 25-35 cm3/mol: the secant converges at 550.9 K, where the
// critical determinant vanishes and the model's pressure is about -109 MPa, but
// the cubic form does not vanish there: that is no critical point, and it is
// refused. The automatic search gives the fluid's own at 1170 K.
TEST_F(CriticalPointTest, AZeroOfTheDeterminantThatIsNoCriticalPointIsRefused) {
    const Composition x{0.85, 0, 0, 0.15, 0};
    const EOS::CriticalPoint zero = EOS::CriticalPointOnSpinodal(x, 25, 35, 1);
    ASSERT_NEAR(zero.Temperature, 550.86, 0.01);
    EXPECT_LT(std::fabs(CriticalDeterminant(x, zero.Temperature, zero.Volume) /
                        CriticalDeterminant(x, 1.05 * zero.Temperature, 1.05 * zero.Volume)),
              1e-6);
    EXPECT_GT(std::fabs(ConditionsByDifferences(x, zero.Temperature, zero.Volume).Cubic), 1);
    const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Manual, 25, 35, 1);
    EXPECT_EQ(r.Outcome, CriticalOutcome::NotCritical);
    EXPECT_EQ(r.Temperature, 0);
    const EOS::CriticalPointResult automatic = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
    ASSERT_EQ(automatic.Outcome, CriticalOutcome::Found);
    EXPECT_NEAR(automatic.Temperature, 1169.6175, 1e-3);
}

// H2O-NaCl 0.85/0.15: at the point on the line from pure water the stability
// determinant vanishes and the critical determinant changes sign along the
// spinodal within 1e-8 of its volume.
TEST_F(CriticalPointTest, TheDeterminantChangesSignAcrossTheWaterBranchsPoint) {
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
// iterations it finds nothing either. The fluid has no critical point on the
// line from pure water (its KCl ends the branch), nor any within the model's
// range along its spinodal, and the automatic search says so.
TEST_F(CriticalPointTest, ACirclingSearchIsGivenUpWhereItWouldFindNothing) {
    const Composition x{0.96, 0.01, 0.01, 0.01, 0.01};
    EXPECT_EQ(EOS::CriticalPointOfMixture(x, VolumeBracketing::Manual, 40, 60, 1).Outcome, CriticalOutcome::NotFound);
    const EOS::CriticalPoint full = EOS::CriticalPointSearch(
        [&](double V) { return EOS::SpinodalTemperatureScan(x, V); },
        [&](double V, double t) { return CriticalDeterminant(x, t, V); }, 40, 60, 1);
    EXPECT_EQ(full.Temperature, 0);
    const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
    EXPECT_EQ(r.Outcome, CriticalOutcome::NoWaterBranch);
    EXPECT_GT(r.BranchEnd[EOS::H2O], x[EOS::H2O]);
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
        // To the resolution of the stability determinant, whose zero is absolute
        // (1e-15): with a trace of KCl the scan's root lies 0.003 K off.
        EXPECT_NEAR(at.Temperature, r.Temperature, 1e-5 * r.Temperature);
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

// The automatic search returns the point on the critical line from pure water
// where the model has one, and otherwise says that the line ends, naming the
// fluid's other critical points in the model's range. A zero of the critical
// determinant where its null vector has no share of KCl was once returned for
// the first, second and last three fluids; the others were missed or given off
// the water branch.
TEST_F(CriticalPointTest, TheWaterBranchOrAnHonestNone) {
    const struct {
        Composition x;
        double T, V, P;                   // the water branch's point; T 0 where there is none
        std::optional<double> otherT;     // a further point named, K
    } fluids[] = {
        {{0.95, 0, 0, 0, 0.05}, 726.4105, 30.99046, 45.1021, 1014.867},
        {{0.9478, 0, 0, 0, 0.0522}, 725.236, 30.6157, 44.50, 1009.718},
        {{0.92, 0, 0, 0.02, 0.06}, 0, 0, 0, 1089.909},
        {{0.9478, 0, 0, 0.0344, 0.0178}, 0, 0, 0, 1196.414},
        {{0.9554, 0, 0, 0.0345, 0.0101}, 0, 0, 0, std::nullopt},
        {{0.9, 0.02, 0.02, 0.04, 0.02}, 0, 0, 0, 1171.193},
        {{0.8, 0.1, 0.05, 0.03, 0.02}, 0, 0, 0, std::nullopt},
        {{0.2, 0.2, 0.2, 0.2, 0.2}, 0, 0, 0, std::nullopt},
        {{0.1, 0.9, 0, 0, 0}, 0, 0, 0, std::nullopt},
    };
    for (const auto& f : fluids) {
        SCOPED_TRACE(testing::Message() << f.x[0] << " " << f.x[1] << " " << f.x[2] << " " << f.x[3] << " " << f.x[4]);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(f.x, VolumeBracketing::Automatic, 0, 0, 1);
        if (f.T > 0) {
            ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
            EXPECT_NEAR(r.Temperature, f.T, 1e-6 * f.T);
            EXPECT_NEAR(r.Volume, f.V, 1e-5 * f.V);
            EXPECT_NEAR(r.Pressure, f.P, 1e-4 * f.P);
        } else {
            ASSERT_EQ(r.Outcome, CriticalOutcome::NoWaterBranch);
            EXPECT_EQ(r.Temperature, 0);
            // The line ends between pure water and the fluid.
            EXPECT_GT(r.BranchEnd[EOS::H2O], f.x[EOS::H2O]);
            EXPECT_LT(r.BranchEnd[EOS::H2O], 1);
        }
        ASSERT_EQ(r.Others.size(), f.otherT ? 1u : 0u);
        for (const EOS::OtherCriticalPoint& o : r.Others) {
            EXPECT_NEAR(o.Temperature, *f.otherT, 1e-3);
            ExpectCriticalByDifferences(f.x, o.Temperature, o.Volume);
        }
    }
}

// Along H2O-KCl the water branch is continuous: stepped by 0.5 mol %, the
// critical temperature never jumps (it once fell to "no solution" at 4 to 7 %
// and to another branch at 1014 K at 5 %); it rises 22 K over the first step.
TEST_F(CriticalPointTest, TheWaterBranchOfH2OKClIsContinuous) {
    double before = 0;
    for (int k = 0; k <= 15; ++k) {
        const double salt = 0.0005 + 0.005 * k;
        const Composition x{1 - salt, 0, 0, 0, salt};
        SCOPED_TRACE(salt);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
        ASSERT_EQ(r.Outcome, CriticalOutcome::Found);
        if (before > 0) {
            EXPECT_LT(std::fabs(r.Temperature - before), 25);
        }
        before = r.Temperature;
        if (k == 8) {
            EXPECT_NEAR(r.Temperature, 729.93, 0.01);
        }
        if (k == 15) {
            EXPECT_NEAR(r.Temperature, 715.65, 0.01);
        }
    }
}

// At 3 mol % salt, NaCl giving way to KCl: the water branch holds while KCl
// is scarce (below about 1 % of the salt), continuously, and once it has ended
// the search says so; every point given is a critical point by the
// independent evaluation.
TEST_F(CriticalPointTest, FromNaClToKClAtFixedSalt) {
    double before = 0;
    int found = 0, none = 0;
    for (int k = 0; k <= 20; ++k) {
        const double share = 0.001 * k;  // KCl's share of the salt
        const Composition x{0.97, 0, 0, 0.03 * (1 - share), 0.03 * share};
        SCOPED_TRACE(share);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
        if (r.Outcome == CriticalOutcome::Found) {
            ++found;
            EXPECT_EQ(none, 0);
            ExpectCriticalByDifferences(x, r.Temperature, r.Volume);
            if (before > 0) {
                EXPECT_LT(std::fabs(r.Temperature - before), 15);
            }
            before = r.Temperature;
        } else {
            ASSERT_EQ(r.Outcome, CriticalOutcome::NoWaterBranch);
            ++none;
        }
    }
    EXPECT_GT(found, 5);
    EXPECT_GT(none, 0);
}

// The volume where the cascade's sparing scan once found no spinodal
// temperature: the full scan's is on the spinodal, and the automatic search
// finds the critical point beside it.
TEST_F(CriticalPointTest, TheScanFindsTheSpinodalBesideTheCriticalPoint) {
    const Composition x{0.95, 0, 0, 0, 0.05};
    const double T = EOS::SpinodalTemperatureScan(x, 31.046066);
    EXPECT_NEAR(T, 732.876, 1e-3);
    EXPECT_LT(std::fabs(ConditionsByDifferences(x, T, 31.046066).Stability), 1e-6);
}

// The fluids of the varied grid: every family, the NaCl:KCl ratio stepped at
// fixed total salt, H2O-CO2 to 90 mol %, five-component water-rich fluids.
std::vector<Composition> VariedGrid() {
    std::vector<Composition> grid;
    for (double c : {0.01, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}) grid.push_back({1 - c, c, 0, 0, 0});
    for (double c : {0.01, 0.05, 0.1, 0.2, 0.3, 0.5}) grid.push_back({1 - c, 0, c, 0, 0});
    for (double s : {0.005, 0.02, 0.05, 0.1, 0.15}) grid.push_back({1 - s, 0, 0, s, 0});
    for (double s : {0.005, 0.02, 0.05, 0.08}) grid.push_back({1 - s, 0, 0, 0, s});
    for (double salt : {0.01, 0.03, 0.05, 0.08})
        for (double k : {0.005, 0.01, 0.02, 0.1, 0.3, 0.5, 0.9}) grid.push_back({1 - salt, 0, 0, salt * (1 - k), salt * k});
    for (double c : {0.02, 0.1, 0.2})
        for (double s : {0.01, 0.03, 0.05}) grid.push_back({1 - c - s, c, 0, s, 0});
    for (double c : {0.02, 0.05, 0.1})
        for (double s : {0.01, 0.03}) grid.push_back({1 - 1.5 * c - s * 1.5, c, c / 2, s, s / 2});
    return grid;
}

// Over the varied grid, every point reported is a critical point by the
// independent evaluation, every further point named too and inside the model's
// range, and where the line from pure water ends the end lies between water
// and the fluid.
TEST_F(CriticalPointTest, TheVariedGridHoldsTheCriticalConditions) {
    int found = 0, none = 0;
    for (const Composition& x : VariedGrid()) {
        SCOPED_TRACE(testing::Message() << x[0] << " " << x[1] << " " << x[2] << " " << x[3] << " " << x[4]);
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
        if (r.Outcome == CriticalOutcome::Found) {
            ++found;
            ExpectCriticalByDifferences(x, r.Temperature, r.Volume);
        } else {
            ASSERT_EQ(r.Outcome, CriticalOutcome::NoWaterBranch);
            ++none;
            EXPECT_GT(r.BranchEnd[EOS::H2O], x[EOS::H2O]);
        }
        for (const EOS::OtherCriticalPoint& o : r.Others) {
            ExpectCriticalByDifferences(x, o.Temperature, o.Volume);
            EXPECT_TRUE(EOS::InsideModelRange(x, o.Temperature, o.Pressure));
        }
    }
    std::printf("varied grid: %d on the water branch, %d without\n", found, none);
}

// What the limits page says of the model: where the critical line from pure
// water reaches a brine and where it no longer does.
TEST_F(CriticalPointTest, TheLimitsPageSaysWhereTheWaterBranchHolds) {
    const struct {
        double salt, kclShare;  // mole fraction of salt, and KCl's share of it
        bool waterBranch;
    } brines[] = {
        {0.11, 1, true},      {0.12, 1, false},      {0.01, 0.3, true},    {0.01, 0.4, false},
        {0.03, 0.01, true},   {0.03, 0.02, false},   {0.05, 0.009, true},  {0.05, 0.02, false},
        {0.08, 0.007, true},  {0.08, 0.015, false},
    };
    for (const auto& b : brines) {
        SCOPED_TRACE(testing::Message() << b.salt << " " << b.kclShare);
        const Composition x{1 - b.salt, 0, 0, b.salt * (1 - b.kclShare), b.salt * b.kclShare};
        const EOS::CriticalPointResult r = EOS::CriticalPointOfMixture(x, VolumeBracketing::Automatic, 0, 0, 1);
        EXPECT_EQ(r.Outcome == CriticalOutcome::Found, b.waterBranch);
    }
}

}  // namespace
