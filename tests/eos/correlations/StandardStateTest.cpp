// Ideal-gas standard-state properties of the mixture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eos/EOS.h"

using EOS::StandardStateProperty;
using Quantity = EOS::StandardStateQuantity;

namespace {
const EOS::Composition Water{1, 0, 0, 0, 0}, NaClOnly{0, 0, 0, 1, 0}, KClOnly{0, 0, 0, 0, 1};
// Reference temperature in kelvins and R T0 in J/mol, about 2478.96, the term that separates
// enthalpy from internal energy for an ideal gas.
constexpr double T0 = 298.15, RT0 = 8.314472 * 298.15;
}  // namespace

TEST(StandardStateProperty, WaterAtTheReferenceTemperature) {
    EXPECT_NEAR(StandardStateProperty(Quantity::HeatCapacity, Water, T0),
                7.368 + 361.74 / std::sqrt(T0) - 223160 / (T0 * T0) + 0.027468 * T0 - 4.8117e-6 * T0 * T0, 1e-12);
    // At T0 the heat-capacity integrals have zero length, so the tabulated entropy and enthalpy
    // must come back exactly.
    EXPECT_EQ(StandardStateProperty(Quantity::Entropy, Water, T0), 188.72);
    EXPECT_EQ(StandardStateProperty(Quantity::Enthalpy, Water, T0), -241814);
    // The Helmholtz energy is H - R T0 - T0 S: -241814 - 2478.96 - 56266.87 = -300559.83 J/mol.
    EXPECT_NEAR(StandardStateProperty(Quantity::HelmholtzEnergyAtReference, Water, T0), -241814 - RT0 - T0 * 188.72, 1e-9);
}

TEST(StandardStateProperty, EntropyAndEnthalpyAreIntegralsOfTheHeatCapacity) {
    const EOS::Composition x{0.5, 0.2, 0.1, 0.1, 0.1};
    // 700 K lies below both salts' melting points, so the central differences do not straddle a
    // change of row, which would spoil the slope.
    const double T = 700, h = 1e-3;
    const double dS = (StandardStateProperty(Quantity::Entropy, x, T + h) - StandardStateProperty(Quantity::Entropy, x, T - h)) / (2 * h);
    const double dH = (StandardStateProperty(Quantity::Enthalpy, x, T + h) - StandardStateProperty(Quantity::Enthalpy, x, T - h)) / (2 * h);
    const double Cp = StandardStateProperty(Quantity::HeatCapacity, x, T);
    // The entropy integrates Cp / T and the enthalpy Cp itself, so coefficients changed in one
    // formula but not in the others show up here.
    EXPECT_NEAR(dS, Cp / T, 1e-7);
    EXPECT_NEAR(dH, Cp, 1e-5);
}

TEST(StandardStateProperty, SaltsSwitchTheirWholeRowAboveMelting) {
    // The switch comes strictly above the melting point: 1073.8 K and 1043 K still use the solid
    // row, the next double the liquid one.
    const double liquidNaCl = std::nextafter(1073.8, 2000.0), liquidKCl = std::nextafter(1043.0, 2000.0);
    // The temperature given only picks the row here; the energy itself is still taken at T0, which
    // is why 500 K does not appear in the expected value.
    EXPECT_NEAR(StandardStateProperty(Quantity::HelmholtzEnergyAtReference, NaClOnly, 500), -411260 - RT0 - T0 * 72.12, 1e-9);
    EXPECT_NEAR(StandardStateProperty(Quantity::HelmholtzEnergyAtReference, NaClOnly, liquidNaCl), -385920 - RT0 - T0 * 95.06, 1e-9);
    EXPECT_NEAR(StandardStateProperty(Quantity::HeatCapacity, NaClOnly, 1073.8), 45.151 + 0.017974 * 1073.8, 1e-12);
    EXPECT_NEAR(StandardStateProperty(Quantity::HeatCapacity, NaClOnly, liquidNaCl), 72.008 - 0.0032228 * liquidNaCl, 1e-12);
    EXPECT_NEAR(StandardStateProperty(Quantity::HeatCapacity, KClOnly, 1043), -24.516 + 1371 / std::sqrt(1043.0) - 1605400 / (1043.0 * 1043) + 0.048522 * 1043, 1e-12);
    EXPECT_EQ(StandardStateProperty(Quantity::HeatCapacity, KClOnly, liquidKCl), 66.94);
    // Liquid KCl has a constant heat capacity, the same at 1500 K as right above melting.
    EXPECT_EQ(StandardStateProperty(Quantity::HeatCapacity, KClOnly, 1500), 66.94);
}

TEST(StandardStateProperty, FractionsAreUsedUnchanged) {
    const EOS::Composition none{};
    for (Quantity code : {Quantity::HeatCapacity, Quantity::Entropy, Quantity::Enthalpy})
        EXPECT_EQ(StandardStateProperty(code, none, 500), 0) << static_cast<int>(code);
    // The term -R T0 is not weighted by the fractions, so it remains when no component is present;
    // the other three quantities fall to 0.
    EXPECT_NEAR(StandardStateProperty(Quantity::HelmholtzEnergyAtReference, none, T0), -RT0, 1e-12);
    const EOS::Composition half{0.5, 0, 0, 0, 0};
    EXPECT_NEAR(StandardStateProperty(Quantity::HeatCapacity, half, 600), StandardStateProperty(Quantity::HeatCapacity, Water, 600) / 2, 1e-12);
}

TEST(StandardStateProperty, UnknownCodeOrTemperatureGivesZero) {
    // The casts make enum values that match no quantity, one on either side of the valid codes 0
    // to 3.
    for (std::int64_t code : {-1, 4}) EXPECT_EQ(StandardStateProperty(static_cast<Quantity>(code), Water, T0), 0);
    for (Quantity code : {Quantity::HeatCapacity, Quantity::Entropy, Quantity::Enthalpy}) {
        EXPECT_EQ(StandardStateProperty(code, Water, 0), 0);
        EXPECT_EQ(StandardStateProperty(code, Water, -10), 0);
    }
    // NaN is refused even for the reference energy, where the temperature serves only to choose
    // the salt rows.
    EXPECT_EQ(StandardStateProperty(Quantity::HelmholtzEnergyAtReference, Water, std::numeric_limits<double>::quiet_NaN()), 0);
}
