// The fugacities of one phase by component, as the fugacity window asks for them: the record
// against the driver's arrays, f = phi x P, and the coefficients against the other road through
// the derivative sets.
#include <gtest/gtest.h>

#include <cmath>

#include "eos/EOS.h"

namespace {

// Solves the volume of one phase at five states, then checks the returned fugacity record against
// the arrays that the driver fills and against the coefficients of the derivative-set route. A
// second test hands over four states without an answer and expects the neutral record back, with
// every coefficient 1 and every value 0.
struct Case {
    const char* name;
    EOS::Composition x;
    double T, P;  // K, MPa
};

const Case Cases[] = {
    {"H2O liquid", {1, 0, 0, 0, 0}, 573.15, 50},
    {"H2O-CO2", {0.8, 0.2, 0, 0, 0}, 673.15, 100},
    {"H2O-CH4-NaCl", {0.7, 0, 0.2, 0.1, 0}, 873.15, 50},
    {"all five", {0.6, 0.15, 0.1, 0.1, 0.05}, 673.15, 100},
    {"H2O-NaCl vapour", {0.9, 0, 0, 0.1, 0}, 673.15, 0.1},
};

class FugacitiesByComponentRecord : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

}  // namespace

TEST_F(FugacitiesByComponentRecord, TheRecordHoldsTheStateAndTheFramesFugacities) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const double V = EOS::MolarVolumeAtTP(c.x, c.T, c.P, EOS::VolumeBracketing::Automatic).V;
        ASSERT_GT(V, 0);
        const EOS::Fugacities r = EOS::FugacitiesFromArrayForms(c.x, c.T, c.P, V, true);
        ASSERT_TRUE(r.Found);
        EOS::FugacitiesByComponent(c.x, c.T, c.P, V);
        EXPECT_EQ(r.Coefficients, EOS::FugacityCoefficients);
        EXPECT_EQ(r.Values, EOS::FugacityValues);

        // This writes FugacityCoefficients again, so the exact comparison with the by-component
        // driver has to come before it. From here on the array holds the other route's numbers.
        EOS::FugacitiesFromDerivatives(c.x, c.T, c.P, V);
        for (int i = 0; i < EOS::NumComponents; ++i) {
            SCOPED_TRACE(i);
            if (c.x[i] == 0) {
                EXPECT_EQ(r.Coefficients[i], 1);
                EXPECT_EQ(r.Values[i], 0);
                continue;
            }
            EXPECT_NEAR(r.Values[i], r.Coefficients[i] * c.x[i] * c.P, 1e-14 * r.Values[i]);
            EXPECT_GT(r.Coefficients[i], 0);
            // The two routes round differently, so this bound is relative and much wider than the
            // 1e-14 allowed for a single product.
            EXPECT_NEAR(r.Coefficients[i], EOS::FugacityCoefficients[i], 1e-8 * r.Coefficients[i]);
        }
    }
}

TEST_F(FugacitiesByComponentRecord, OutsideTheModelNoneAreFound) {
    const EOS::Composition x{0.8, 0.2, 0, 0, 0};
    // One reason to refuse per entry: T on the 273.15 K limit, V on the minimum volume, P zero, P
    // negative. The volume 40 is above the minimum, so the last two fail by pressure alone.
    const struct {
        double T, P, V;
    } outside[] = {{273.15, 10, 40}, {673.15, 10, EOS::MinimumVolume(x)}, {673.15, 0, 40}, {673.15, -5, 40}};
    for (const auto& o : outside) {
        SCOPED_TRACE(testing::Message() << "T " << o.T << ", P " << o.P << ", V " << o.V);
        const EOS::Fugacities r = EOS::FugacitiesFromArrayForms(x, o.T, o.P, o.V, true);
        EXPECT_FALSE(r.Found);
        EXPECT_EQ(r.Coefficients, (EOS::Vector5{1, 1, 1, 1, 1}));
        EXPECT_EQ(r.Values, EOS::Vector5{});
    }
}
