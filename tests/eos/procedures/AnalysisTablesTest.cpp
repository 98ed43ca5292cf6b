// The analysis tables from which a search's bracket is chosen: each row against a direct
// call of its function at the table's arguments, the entries' checks, and rows handed
// over one by one as the table grows.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <vector>

#include "eos/EOS.h"

namespace {

using EOS::Composition;

class AnalysisTablesTest : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
    void TearDown() override { EOS::SetYieldHook(nullptr); }
};

const Composition H2OCO2{0.9, 0.1, 0, 0, 0};

// Each row's argument is the table's, its value the difference of the pressure there from
// the given one (none where the model has no pressure); some rows lie outside the model.
void ExpectZeroFunctionRows(const std::vector<EOS::ZeroFunctionRow>& rows, const std::vector<double>& arguments,
                            const std::function<double(double)>& differenceAt,
                            const std::function<double(double)>& pressureAt) {
    ASSERT_EQ(rows.size(), arguments.size());
    ASSERT_EQ(rows.size(), 1001u);
    int outside = 0;
    for (size_t k = 0; k < arguments.size(); ++k) {
        EXPECT_EQ(rows[k].Argument, arguments[k]);
        if (pressureAt(arguments[k]) == 0) {
            EXPECT_FALSE(rows[k].Value) << k;
            ++outside;
        } else {
            EXPECT_EQ(rows[k].Value, differenceAt(arguments[k])) << k;
        }
    }
    EXPECT_GT(outside, 0);
}

// Below the minimum volume and at or below 273.15 K the model has no pressure.
TEST_F(AnalysisTablesTest, ZeroFunctionRowsAreThePressureDifferencesAtTheArguments) {
    const double T = 673.15, P = 100, V = 40;
    const std::vector<double> volumes = EOS::TableArguments(EOS::MinimumVolume(H2OCO2) - 5, 60, EOS::ZeroFunctionSteps);
    const auto pressureAtV = [&](double v) { return EOS::PressureFromSets(H2OCO2, T, v).value_or(0); };
    ExpectZeroFunctionRows(EOS::VolumeZeroFunctionTable(H2OCO2, T, P, volumes), volumes,
                           [&](double v) { return P - pressureAtV(v); }, pressureAtV);

    const std::vector<double> temperatures = EOS::TableArguments(-10, 500, EOS::ZeroFunctionSteps, 273.15);
    const auto pressureAtT = [&](double t) { return EOS::PressureFromSets(H2OCO2, t, V).value_or(0); };
    ExpectZeroFunctionRows(EOS::TemperatureZeroFunctionTable(H2OCO2, V, P, temperatures), temperatures,
                           [&](double t) { return pressureAtT(t) - P; }, pressureAtT);
}

// The stability determinant at each of the 101 temperatures (°C), and the checks of the
// entries in their order.
TEST_F(AnalysisTablesTest, StabilityRowsAreTheDeterminantsAtTheArguments) {
    const double V = 30;
    const EOS::StabilityDeterminantTableResult r = EOS::StabilityDeterminantTable(H2OCO2, V, 100, 600);
    ASSERT_EQ(r.Outcome, EOS::StabilityTableOutcome::Tabulated);
    const std::vector<double> temperatures = EOS::TableArguments(100, 600, 100);
    ASSERT_EQ(r.Rows.size(), 101u);
    for (size_t k = 0; k < temperatures.size(); ++k) {
        EXPECT_EQ(r.Rows[k].Celsius, temperatures[k]);
        EOS::Matrix m = EOS::StabilityMatrix(H2OCO2, temperatures[k] + 273.15, V);
        EXPECT_EQ(r.Rows[k].Determinant, EOS::DeterminantLU(m)) << k;
    }

    using Outcome = EOS::StabilityTableOutcome;
    const double Vmin = EOS::MinimumVolume(H2OCO2);
    const struct {
        const char* name;
        double V, lower, upper;
        Outcome outcome;
    } refused[] = {
        {"lower limit 0", V, 0, 600, Outcome::BoundariesNotDefined},
        {"upper limit below 0", V, 100, -1, Outcome::BoundariesNotDefined},
        {"limits beyond the doubles, volume 0 too", 0, 1, DBL_MAX, Outcome::BoundariesNotDefined},
        {"volume 0", 0, 100, 600, Outcome::VolumeNotDefined},
        {"volume at the minimum", Vmin, 100, 600, Outcome::VolumeNotAboveMinimum},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const EOS::StabilityDeterminantTableResult none = EOS::StabilityDeterminantTable(H2OCO2, c.V, c.lower, c.upper);
        EXPECT_EQ(none.Outcome, c.outcome);
        EXPECT_TRUE(none.Rows.empty());
        if (c.outcome == Outcome::VolumeNotAboveMinimum) {
            EXPECT_EQ(none.MinimumVolume, Vmin);
        }
    }
}

// A window lists each row before the table yields: at every yield, every row made so far
// has been handed over, in order.
TEST_F(AnalysisTablesTest, RowsAreHandedOverBeforeEachYield) {
    std::vector<double> made;
    int yields = 0;
    bool inStep = true;
    EOS::SetYieldHook([&] {
        ++yields;
        inStep = inStep && int(made.size()) == yields;
    });
    const std::vector<double> volumes = EOS::TableArguments(30, 60, EOS::ZeroFunctionSteps);
    const auto rows = EOS::VolumeZeroFunctionTable(
        H2OCO2, 673.15, 100, volumes, [&](const EOS::ZeroFunctionRow& row) { made.push_back(row.Argument); });
    EXPECT_TRUE(inStep);
    EXPECT_EQ(yields, 1001);
    EXPECT_EQ(made, volumes);
    EXPECT_EQ(rows.size(), 1001u);

    made.clear();
    yields = 0;
    const auto table = EOS::StabilityDeterminantTable(
        H2OCO2, 30, 100, 600, [&](const EOS::StabilityDeterminantRow& row) { made.push_back(row.Celsius); });
    EXPECT_TRUE(inStep);
    EXPECT_EQ(yields, 101);
    EXPECT_EQ(made, EOS::TableArguments(100, 600, 100));
    EXPECT_EQ(table.Rows.size(), 101u);
}

}  // namespace
