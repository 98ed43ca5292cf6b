// The array-form road against the derivative-set road, and the volume
// searches on the full equation of state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/EOS.h"

namespace {

const EOS::Composition Compositions[] = {
    {1, 0, 0, 0, 0},         {0, 1, 0, 0, 0},         {0, 0, 1, 0, 0},      {0.9, 0, 0, 0.1, 0},
    {0.9, 0, 0, 0, 0.1},     {0.8, 0, 0, 0.12, 0.08}, {0.8, 0.2, 0, 0, 0},  {0.5, 0, 0.5, 0, 0},
    {0, 0.3, 0.7, 0, 0},     {0.6, 0.1, 0.1, 0.1, 0.1}, {0.7, 0.1, 0, 0.2, 0}, {0.85, 0.05, 0.05, 0.03, 0.02},
};
const double Temperatures[] = {298.15, 473.15, 673.15, 1073.15};
const double Volumes[] = {22, 30, 45, 100, 1000};

std::string Describe(const EOS::Composition& x, double T, double V) {
    std::string s = "x = (";
    for (double xi : x) s += std::to_string(xi) + " ";
    return s + ") T = " + std::to_string(T) + " V = " + std::to_string(V);
}

}  // namespace

TEST(ArrayFormRoad, PressureEqualsPressureTV) {
    for (const auto& x : Compositions)
        for (double T : Temperatures)
            for (double V : Volumes) {
                const double tv = EOS::PressureTV(x, T, V), terms = EOS::PressureFromTerms(x, T, V);
                ASSERT_NE(tv, 0) << x[0] << " " << T << " " << V;
                // The dipole array form differs from the dipole set by about 2e-10
                // relative (its unit factor), so compare on the scale of the terms.
                const double scale = EOS::R * T / V + std::abs(EOS::AHs.V) + std::abs(EOS::ADip.V) + std::abs(EOS::APert.V);
                EXPECT_NEAR(terms, tv, 1e-9 * scale) << Describe(x, T, V);
            }
}

// Compared as ln(phi), on the scale of the terms that sum to it (the dipole
// array form carries its 2e-10 relative difference into every term).
TEST(ArrayFormRoad, FugacitiesEqualThoseFromTheDerivativeSets) {
    for (const auto& x : Compositions)
        for (double T : Temperatures)
            for (double V : Volumes) {
                const double P = EOS::PressureFromSets(x, T, V).value_or(0);
                if (!(P > 0)) continue;
                EOS::FugacitiesFromDerivatives(x, T, P, V);
                const EOS::Vector5 phi = EOS::FugacityCoefficients, f = EOS::FugacityValues;
                // Fugacities beyond the double range are no reference.
                if (!std::all_of(f.begin(), f.end(), [](double v) { return std::isfinite(v); })) continue;
                EOS::Vector5 scale{};
                const double RT = EOS::R * T, lnZ = std::log(P * V / RT);
                for (int i = 0, k = 0; i < 5; ++i)
                    if (x[i] > 0) {
                        scale[i] = (std::abs(EOS::ADip.n[k]) + std::abs(EOS::AHs.n[k]) + std::abs(EOS::APert.n[k])) / RT + std::abs(lnZ);
                        ++k;
                    }
                for (auto driver : {EOS::FugacitiesFromTerms, EOS::FugacitiesByComponent}) {
                    driver(x, T, P, V);
                    for (int i = 0; i < 5; ++i) {
                        if (phi[i] == 1 && f[i] == 0) {  // absent, or outside the model on both roads
                            EXPECT_EQ(EOS::FugacityCoefficients[i], 1) << i << " " << Describe(x, T, V);
                            EXPECT_EQ(EOS::FugacityValues[i], 0) << i << " " << Describe(x, T, V);
                            continue;
                        }
                        EXPECT_NEAR(std::log(EOS::FugacityCoefficients[i]), std::log(phi[i]), 1e-9 * scale[i]) << i << " " << Describe(x, T, V);
                        EXPECT_NEAR(EOS::FugacityValues[i] / f[i], EOS::FugacityCoefficients[i] / phi[i], 1e-15) << i;
                    }
                }
            }
}

// Water at 573.15 K and 10 MPa, above saturation: the pressure curve has
// three roots, about 25.2, 107 and 300 cm3/mol.
TEST(PhaseVolume, LiquidRootBelowVapourRoot) {
    const EOS::Composition water{1, 0, 0, 0, 0};
    const double T = 573.15, P = 10;
    ASSERT_GT(P, EOS::WaterSaturation(0, T));
    const double Vliq = EOS::WaterSaturation(1, T), Vvap = EOS::WaterSaturation(2, T);
    const EOS::RootResult liquid = EOS::PhaseVolume(0, water, T, P, 0.8 * Vliq, Vliq);
    const EOS::RootResult vapour = EOS::PhaseVolume(1, water, T, P, Vvap, Vvap + 20);
    EXPECT_NEAR(liquid.Root, 25.2, 0.1);
    EXPECT_NEAR(vapour.Root, 300, 1);
    for (double V : {liquid.Root, vapour.Root}) EXPECT_NEAR(EOS::PressureFromTerms(water, T, V), P, 0.01) << V;
}

// The bracket [20, 25] becomes [25, 25], which holds no root. The scans then
// find the smallest and the largest root; a phase without a scan fails. (A
// secant that accepted equal start volumes on the step alone returned 25.)
TEST(PhaseVolume, ScansWhenTheBracketHoldsNoRoot) {
    const EOS::Composition water{1, 0, 0, 0, 0};
    const double T = 573.15, P = 10;
    const EOS::RootResult liquid = EOS::PhaseVolume(0, water, T, P, 20, 25);
    const EOS::RootResult vapour = EOS::PhaseVolume(1, water, T, P, 20, 25);
    EXPECT_NEAR(liquid.Root, 25.2, 0.1);
    EXPECT_NEAR(vapour.Root, 300, 1);
    EXPECT_LT(liquid.Root, vapour.Root);
    for (double V : {liquid.Root, vapour.Root}) EXPECT_NEAR(EOS::PressureFromTerms(water, T, V), P, 0.01) << V;
    EXPECT_EQ(EOS::PhaseVolume(2, water, T, P, 20, 25).Root, 0);

    // CO2 at 473.15 K: the liquid root 135.5 cm3/mol lies in the last interval
    // of the liquid scan (16 to 16 e^2.15, about 137.3 cm3/mol).
    const EOS::Composition co2{0, 1, 0, 0, 0};
    const double Pco2 = EOS::PressureFromSets(co2, 473.15, 135.5).value_or(0);
    EXPECT_NEAR(EOS::PhaseVolume(0, co2, 473.15, Pco2, 20, 22).Root, 135.5, 1e-6);
}

TEST(VolumeBrent, FindsTheRootOfTheFullEquationFromTheUsualBracket) {
    const EOS::Composition x{0.6, 0.1, 0.1, 0.1, 0.1};
    const double T = 673.15, P = 300;
    const double estimate = EOS::MRKVolume(2, x, T, P);
    const EOS::RootResult r = EOS::VolumeBrent(x, T, P, 0.9 * estimate, 1.1 * estimate, 0);
    EXPECT_GT(r.Root, 0);
    EXPECT_NEAR(EOS::PressureFromTerms(x, T, r.Root), P, 0.01);
    const EOS::RootResult s = EOS::VolumeSecant(x, T, P, 0.9 * estimate, 1.1 * estimate);
    EXPECT_NEAR(s.Root, r.Root, 1e-6);
}
