// The modified Redlich-Kwong volume estimate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

TEST(MRKVolume, PublishedRootsOfWaterAndMethane) {
    const EOS::Composition water{1, 0, 0, 0, 0}, methane{0, 0, 1, 0, 0};
    // Where the equation has three roots, as for water at 10 MPa, type picks one: 0 the largest, 1
    // the middle, 2 the smallest. At 50 MPa a single root is left, so types 0 and 2 must agree on
    // it.
    struct Case {
        const char* name;
        std::int64_t type;
        EOS::Composition x;
        double T, P, V, tol;
    } cases[] = {
        {"water 10 MPa, largest", 0, water, 573.15, 10, 355.444, 1e-3},
        {"water 10 MPa, middle", 1, water, 573.15, 10, 99.4770, 1e-4},
        {"water 10 MPa, smallest", 2, water, 573.15, 10, 21.6225, 1e-4},
        {"water 50 MPa, one root (type 0)", 0, water, 573.15, 50, 20.91, 0.005},
        {"water 50 MPa, one root (type 2)", 2, water, 573.15, 50, 20.91, 0.005},
        {"methane 10 MPa", 1, methane, 298.15, 10, 211.3, 0.05},
        {"salts do not count", 2, {0.5, 0, 0, 0.5, 0}, 573.15, 10, 21.6225, 1e-4},
    };
    for (const Case& c : cases) EXPECT_NEAR(EOS::MRKVolume(c.type, c.x, c.T, c.P), c.V, c.tol) << c.name;
    // Compared exactly, not within a tolerance: without the salt, water's share is 0.5 / 0.5 = 1,
    // so the result must equal that of pure water.
    EXPECT_EQ(EOS::MRKVolume(2, {0.5, 0, 0, 0.5, 0}, 573.15, 10), EOS::MRKVolume(2, water, 573.15, 10));
}

TEST(MRKVolume, NoValueGivesZero) {
    const EOS::Composition water{1, 0, 0, 0, 0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (std::int64_t type : {0, 1, 2}) {
        // With the salts left out, no component remains to take a share of.
        EXPECT_EQ(EOS::MRKVolume(type, {0, 0, 0, 0.5, 0.5}, 573.15, 10), 0) << "salts only";
        EXPECT_EQ(EOS::MRKVolume(type, water, 573.15, 0), 0) << "P = 0";
        EXPECT_EQ(EOS::MRKVolume(type, water, 0, 10), 0) << "T = 0";
        // A NaN passed through to the result would fail here, since NaN equals nothing, not even
        // itself.
        EXPECT_EQ(EOS::MRKVolume(type, water, nan, 10), 0);
        EXPECT_EQ(EOS::MRKVolume(type, water, 573.15, nan), 0);
    }
    EXPECT_EQ(EOS::MRKVolume(3, water, 573.15, 10), 0);
    // An unknown type gives 0 even at 50 MPa, where the single root leaves nothing to choose.
    EXPECT_EQ(EOS::MRKVolume(-1, water, 573.15, 50), 0);
    // Far below the cross-term limit the H2O-CO2 attraction is enormous, yet finite.
    EXPECT_TRUE(std::isfinite(EOS::MRKVolume(0, {0.5, 0.5, 0, 0, 0}, 100, 1)));
}
