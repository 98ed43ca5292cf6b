// The perturbation model's building blocks: component parameters, the
// water-salt temperature functions and the interaction factors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/model/PerturbationModel.h"

namespace {

using namespace EOS;
namespace Model = EOS::PerturbationModel;

// One component at one temperature, with the expected a, b, c1, c2 and c3 in that order.
struct ParameterCase {
    Component component;
    double T;
    Model::ComponentParameters expected;
};

// Values from a direct evaluation of the parameter formulas, on both sides of
// the NaCl and KCl thresholds.
TEST(PerturbationModel, ComponentParametersOnBothSidesOfTheSaltThresholds) {
    // The salts come in pairs that straddle a threshold, such as 540.3 and 540.31 for NaCl, where
    // only a changes. For both salts b, c1, c2 and c3 are the same at each temperature listed,
    // while c1, c2 and c3 of CO2 and CH4 differ from the salts' values.
    const ParameterCase cases[] = {
        {H2O, 673.15, {4996410.2173693115, 28.4959, -2.7837046193588595, 8.43826237442811, -9.0}},
        {CO2, 673.15, {3473903.1203058735, 49.52, -1.137234432917211, 4.4873344852310435, -8.77204324492413}},
        {CH4, 400.0, {2266176.8932974385, 44.0, -1.5621524081808429, 6.701081014589223, -19.04482934569192}},
        {NaCl, 540.3, {4424790.0, 60.0124, -2.7501, 8.0969, -9.0}},
        {NaCl, 540.31, {4424411.667824385, 60.0124, -2.7501, 8.0969, -9.0}},
        {NaCl, 873.15, {19916724.602501184, 60.0124, -2.7501, 8.0969, -9.0}},
        {KCl, 508.95295, {13005000.0, 81.783, -2.7501, 8.0969, -9.0}},
        {KCl, 508.953, {13004722.680992959, 81.783, -2.7501, 8.0969, -9.0}},
        {KCl, 873.15, {29039924.612894792, 81.783, -2.7501, 8.0969, -9.0}},
    };
    for (const auto& c : cases) {
        const auto p = Model::Parameters(c.component, c.T);
        const std::string at = "component " + std::to_string(c.component) + " at " + std::to_string(c.T);
        // Each expected a is positive and can scale the tolerance directly; the c coefficients may
        // be negative and need fabs, because EXPECT_NEAR fails on a negative tolerance. The
        // covolume b is compared exactly.
        EXPECT_NEAR(p.a, c.expected.a, 1e-13 * c.expected.a) << at;
        EXPECT_EQ(p.b, c.expected.b) << at;
        EXPECT_NEAR(p.c1, c.expected.c1, 1e-13 * std::fabs(c.expected.c1)) << at;
        EXPECT_NEAR(p.c2, c.expected.c2, 1e-13 * std::fabs(c.expected.c2)) << at;
        EXPECT_NEAR(p.c3, c.expected.c3, 1e-13 * std::fabs(c.expected.c3)) << at;
    }
}

TEST(PerturbationModel, SaltTemperatureFunctions) {
    // Linear below 573.2 K, the main formula from there on, nearly continuous.
    EXPECT_NEAR(Model::TauNaCl(573.15), 6.529190000000014, 1e-13);
    EXPECT_NEAR(Model::TauNaCl(573.2), 6.518723042900406, 1e-13);
    // This is also the expected factor of four H2O with one NaCl at the same temperature in
    // FactorCases, so a change to TauNaCl shows up there as well.
    EXPECT_NEAR(Model::TauNaCl(673.15), 3.630872335521428, 1e-13);
    EXPECT_EQ(Model::TempFactorKCl(573.15), 3.0);
    // Likewise the expected factor of one H2O with four KCl at this temperature.
    EXPECT_NEAR(Model::TempFactorKCl(673.15), 2.2030345790085457, 1e-13);
    // TauNaCl changes sign near 1451 K.
    EXPECT_GT(Model::TauNaCl(1450), 0);
    // Past the sign change, factors built from TauNaCl can be negative, as H2O-NaCl-KCl-KCl at
    // 1500 K is with about -1.04. Roots of such values are why SignedRoot matters.
    EXPECT_LT(Model::TauNaCl(1500), 0);
}

// std::pow returns NaN for a negative base with a fractional exponent, so the root is taken of the
// magnitude and the sign put back. For -16 and 0.25 this gives -2, although (-2)^4 is +16: the
// result keeps the sign and is not an algebraic root.
TEST(PerturbationModel, SignedRootKeepsTheSign) {
    EXPECT_DOUBLE_EQ(Model::SignedRoot(-8, 1.0 / 3), -2);
    EXPECT_DOUBLE_EQ(Model::SignedRoot(-16, 0.25), -2);
    EXPECT_DOUBLE_EQ(Model::SignedRoot(32, 0.2), 2);
    EXPECT_EQ(Model::SignedRoot(0, 0.25), 0);
}

// The components of one interaction, two to five of them, with repeats where a component enters
// more than once. The order in which they are written has no influence on the factor.
struct FactorCase {
    std::vector<int> components;
    double T;
    double expected;
};

// Every factor at the thresholds the model names (each side of each split),
// from a direct evaluation of the factor rules; the H2O-NaCl-KCl factors are
// the geometric means of the binary ones, also where TauNaCl is negative.
const FactorCase FactorCases[] = {
    {{H2O, CO2}, 673.15, 0.9548829360055},
    {{H2O, CH4}, 621.78, 0.9333678317061906},
    {{H2O, CH4}, 621.79, 0.9333948395672816},
    {{H2O, CH4}, 712.0, 0.9947794187053037},
    {{H2O, CH4}, 712.001, 1.0},
    {{H2O, NaCl}, 573.19, 8.968504874043303},
    {{H2O, NaCl}, 573.2, 8.965640893939339},
    {{H2O, KCl}, 573.15, 4.5274827799576585},
    {{CO2, NaCl}, 673.15, 0.8136557404417823},
    {{CH4, NaCl}, 673.15, 1.023959280567912},
    {{NaCl, KCl}, 673.15, 1.0308},
    {{CO2, CH4}, 673.15, 1.0},
    {{CO2, KCl}, 673.15, 1.0},
    {{CH4, KCl}, 673.15, 1.0},
    {{H2O, H2O}, 673.15, 1.0},
    {{H2O, H2O, CO2}, 772.99, 0.87353399703243},
    {{H2O, CO2, CO2}, 773.0, 0.8800299999999999},
    {{CO2, CO2, NaCl}, 772.99, 0.87353399703243},
    {{CO2, NaCl, NaCl}, 773.0, 0.8800299999999999},
    {{H2O, H2O, NaCl}, 573.19, 11.610143079481082},
    {{H2O, H2O, NaCl}, 573.2, 11.606433658933925},
    {{H2O, NaCl, NaCl}, 673.15, 6.876412062003019},
    {{H2O, H2O, KCl}, 673.15, 4.2767552029798175},
    {{H2O, KCl, KCl}, 999.99, 2.8593253365358935},
    {{H2O, KCl, KCl}, 1000.0, 2.8594133695612984},
    {{H2O, KCl, KCl}, 1100.0, 3.2048626383454164},
    {{CH4, CH4, NaCl}, 673.15, 0.9},
    {{CH4, NaCl, NaCl}, 673.15, 0.9},
    {{NaCl, NaCl, KCl}, 673.15, 0.9886},
    {{NaCl, KCl, KCl}, 673.15, 1.0},
    {{H2O, CO2, NaCl}, 673.15, 0.8448099004525},
    {{H2O, CH4, NaCl}, 673.15, 0.8973600281250004},
    {{H2O, H2O, CH4}, 673.15, 1.0},
    {{H2O, NaCl, KCl}, 673.15, 3.102960736391536},
    {{H2O, NaCl, KCl}, 1500.0, 1.7466955707427356},
    {{H2O, H2O, H2O, NaCl}, 673.15, 4.694717929829206},
    {{H2O, H2O, NaCl, NaCl}, 673.15, 5.043281674039264},
    {{H2O, NaCl, NaCl, NaCl}, 573.15, 9.12127843000002},
    {{H2O, NaCl, NaCl, NaCl}, 673.15, 4.801084405554886},
    {{H2O, H2O, H2O, KCl}, 573.15, 4.0200000000000005},
    {{H2O, H2O, KCl, KCl}, 673.15, 3.282521522722733},
    {{H2O, KCl, KCl, KCl}, 673.15, 3.1503394479822204},
    {{H2O, H2O, H2O, CO2}, 673.15, 1.0},
    {{NaCl, NaCl, NaCl, KCl}, 673.15, 1.0},
    {{H2O, H2O, NaCl, KCl}, 673.15, 2.4738454740469322},
    {{H2O, NaCl, NaCl, KCl}, 673.15, 2.4738454740469322},
    {{H2O, NaCl, KCl, KCl}, 1500.0, -1.0397647259953222},
    {{H2O, H2O, H2O, H2O, NaCl}, 673.15, 3.630872335521428},
    {{H2O, KCl, KCl, KCl, KCl}, 673.15, 2.2030345790085457},
    {{CO2, CO2, CO2, CO2, NaCl}, 673.15, 0.9483903265727942},
    {{H2O, CO2, NaCl, NaCl, NaCl}, 673.15, 0.9483903265727942},
    {{H2O, CH4, NaCl, NaCl, NaCl}, 673.15, 0.8245283849005746},
    {{CH4, CH4, CH4, CH4, NaCl}, 400.0, 0.8453872701999998},
    {{CO2, CO2, CO2, CO2, KCl}, 673.15, 1.0},
    {{H2O, H2O, H2O, NaCl, KCl}, 673.15, 1.0},
    {{H2O, CO2, CH4, NaCl, KCl}, 673.15, 1.0},
    {{H2O, H2O, H2O, H2O, H2O}, 673.15, 1.0},
};

// Turns a list whose length is known only at run time into the braced call of matching length. The
// list must hold two to five entries, since the default branch reads five and nothing checks the
// size.
double FactorOf(const Model::InteractionFactors& f, const std::vector<int>& c) {
    switch (c.size()) {
        case 2: return f({c[0], c[1]});
        case 3: return f({c[0], c[1], c[2]});
        case 4: return f({c[0], c[1], c[2], c[3]});
        default: return f({c[0], c[1], c[2], c[3], c[4]});
    }
}

// A factor depends only on its components and T: the same value for every
// set of present components that holds them, and in every naming order.
TEST(PerturbationModel, InteractionFactorsAtTheThresholdsWhateverElseIsPresent) {
    for (const auto& c : FactorCases) {
        // One bit per distinct component; a repeated one sets the same bit again, so {H2O, H2O,
        // CO2} needs two bits.
        unsigned needed = 0;
        for (int comp : c.components) needed |= 1u << comp;
        for (unsigned present = 0; present < 32; ++present) {
            // Only sets that contain all the needed components are tried. Two distinct components
            // leave 2^3 = 8 of the 32 masks, one leaves 16, and all five leave a single mask.
            if ((present & needed) != needed) continue;
            // The factors are built anew for each mask, so a value that leaked in from an
            // unrelated present component would show up as a difference between masks.
            const Model::InteractionFactors f(present, c.T);
            std::vector<int> reversed(c.components.rbegin(), c.components.rend());
            const std::string at = "combination " + std::to_string(c.components.size()) + " of mask " +
                                   std::to_string(needed) + " at T=" + std::to_string(c.T) +
                                   " with present=" + std::to_string(present);
            // The expected value may be negative, hence fabs in the tolerance.
            EXPECT_NEAR(FactorOf(f, c.components), c.expected, 1e-13 * std::fabs(c.expected)) << at;
            // Exact equality: naming the components backwards must not change even the last bit,
            // which a product or root evaluated in the order given could do.
            EXPECT_EQ(FactorOf(f, reversed), FactorOf(f, c.components)) << at;
        }
    }
}

}  // namespace
