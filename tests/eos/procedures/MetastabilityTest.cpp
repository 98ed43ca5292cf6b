// Whether a state is metastable, checked against the saturation pressure of pure water that
// equal fugacities of its two roots define.
#include <gtest/gtest.h>

#include "eos/EOS.h"

namespace {

const EOS::Composition Water{1, 0, 0, 0, 0};
constexpr double T = 573.15;

// The liquid and the vapour root of pure water at 573.15 K and P (MPa), between 7 and 10 MPa.
double Liquid(double P) { return EOS::VolumeBrent(Water, T, P, 18, 30, 1).Root; }
double Vapour(double P) { return EOS::VolumeBrent(Water, T, P, 200, 2000, 1).Root; }
double LnFugacity(double P, double V) { return EOS::FugacityLogSum(Water, T, P, V).value(); }

// The pressure at which both roots have the same fugacity, by bisection.
double SaturationPressure() {
    double low = 7, high = 10;
    for (int k = 0; k < 60; ++k) {
        const double P = (low + high) / 2;
        (LnFugacity(P, Liquid(P)) < LnFugacity(P, Vapour(P)) ? high : low) = P;
    }
    return (low + high) / 2;
}

}  // namespace

// Below the saturation pressure the liquid is the metastable root and the vapour the stable
// one; above it the other way round; the stable root carries no note.
TEST(LowerGibbsRoot, PureWaterOnBothSidesOfItsSaturationPressure) {
    EOS::Initialise();
    const double Ps = SaturationPressure();
    EXPECT_NEAR(Ps, 8.481, 5e-4);
    for (const double P : {7.0, Ps * 0.999, 8.0}) {
        SCOPED_TRACE(P);
        ASSERT_GT(Liquid(P), 0);
        ASSERT_GT(Vapour(P), 0);
        EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, P, Liquid(P)), EOS::RootSide::VapourLike);
        EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, P, Vapour(P)), std::nullopt);
    }
    for (const double P : {Ps * 1.001, 9.0, 10.0}) {
        SCOPED_TRACE(P);
        EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, P, Vapour(P)), EOS::RootSide::LiquidLike);
        EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, P, Liquid(P)), std::nullopt);
    }
}

// A fluid with one root where the pressure falls, and states that are none.
TEST(LowerGibbsRoot, NoNoteWithoutAnotherRoot) {
    EOS::Initialise();
    const EOS::Composition CO2{0, 1, 0, 0, 0};
    const double V = EOS::StableVolume(CO2, 673.15, 100).Root;
    ASSERT_GT(V, 0);
    EXPECT_EQ(EOS::LowerGibbsRoot(CO2, 673.15, 100, V), std::nullopt);
    EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, 0, 25), std::nullopt);
    EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, -5, 25), std::nullopt);
    EXPECT_EQ(EOS::LowerGibbsRoot(Water, T, 8, 0), std::nullopt);
}
