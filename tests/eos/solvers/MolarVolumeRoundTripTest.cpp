// With the real equation of state: the pressure of a state, searched back for
// its molar volume, gives the volume it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "eos/EOS.h"

using namespace EOS;

namespace {

struct RoundTrip {
    const char* name;
    Composition x;
    double T, V;  // K, cm3/mol
};

const RoundTrip RoundTrips[] = {
    {"pure H2O, liquid-like", {1, 0, 0, 0, 0}, 573.15, 22},
    {"pure H2O, vapour-like near saturation", {1, 0, 0, 0, 0}, 573.15, 400},
    {"pure H2O, dilute vapour", {1, 0, 0, 0, 0}, 573.15, 3000},
    {"pure H2O, supercritical", {1, 0, 0, 0, 0}, 873.15, 40},
    {"H2O-CO2, liquid-like", {0.8, 0.2, 0, 0, 0}, 673.15, 40},
    {"H2O-CO2, vapour-like", {0.8, 0.2, 0, 0, 0}, 673.15, 1000},
    {"H2O-NaCl", {0.9, 0, 0, 0.1, 0}, 873.15, 30},
    {"H2O-NaCl-KCl", {0.85, 0, 0, 0.1, 0.05}, 873.15, 22},
    {"all five, liquid-like", {0.6, 0.1, 0.1, 0.1, 0.1}, 973.15, 45},
    {"all five, vapour-like", {0.6, 0.1, 0.1, 0.1, 0.1}, 973.15, 3000},
};

}  // namespace

TEST(MolarVolumeRoundTrip, AutomaticBracketFindsTheVolumeThePressureCameFrom) {
    for (const RoundTrip& c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const double P = PressureFromSets(c.x, c.T, c.V).value_or(0);
        ASSERT_GT(P, 0);
        const MolarVolumeResult r = MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Automatic);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}

TEST(MolarVolumeRoundTrip, TypedBracketFindsTheVolumeThePressureCameFrom) {
    for (const RoundTrip& c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const double P = PressureFromSets(c.x, c.T, c.V).value_or(0);
        ASSERT_GT(P, 0);
        const MolarVolumeResult r =
            MolarVolumeAtTP(c.x, c.T, P, VolumeBracketing::Manual, 0.97 * c.V, 1.02 * c.V);
        EXPECT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_NEAR(r.V, c.V, 1e-9 * c.V) << "P " << P;
    }
}

// Below about 318 K the saturation pressure of water is under 0.01 MPa, so a
// fixed residual of 0.01 MPa would accept any vapour volume: the searches must
// find the volume whose pressure is P itself, through both entries.
TEST(MolarVolumeRoundTrip, LowPressureVapourIsTheRealRoot) {
    const Composition water{1, 0, 0, 0, 0};
    struct State {
        double T, P;
    };
    const State states[] = {
        {300, 0.001},
        {280, 0.5 * WaterSaturation(0, 280)},
        {318, 0.5 * WaterSaturation(0, 318)},
    };
    for (const State& s : states) {
        SCOPED_TRACE(testing::Message() << s.T << " K, " << s.P << " MPa");
        ASSERT_GT(s.P, 0);
        const MolarVolumeResult r = MolarVolumeAtTP(water, s.T, s.P, VolumeBracketing::Automatic);
        ASSERT_EQ(r.Outcome, VolumeOutcome::Found);
        // Nearly ideal: the volume lies within a few per cent of R T / P.
        EXPECT_NEAR(r.V, R * s.T / s.P, 0.05 * R * s.T / s.P);
        EXPECT_NEAR(PressureFromSets(water, s.T, r.V).value_or(0), s.P, 1e-6 * s.P);

        const double vapour = WaterSaturation(2, s.T);
        const RootResult phase = PhaseVolume(1, water, s.T, s.P, vapour, vapour + 1000);
        EXPECT_NEAR(phase.Root, r.V, 1e-9 * r.V);

        // And back: the pressure of the volume found gives that volume again.
        const double P = PressureFromSets(water, s.T, r.V).value_or(0);
        EXPECT_NEAR(MolarVolumeAtTP(water, s.T, P, VolumeBracketing::Automatic).V, r.V, 1e-9 * r.V);
    }
}

namespace {

// The roots of P(V) = P where the pressure falls with V, as a fine scan of the
// whole volume range shows them: each as the interval of the scan holding it.
std::vector<std::pair<double, double>> StableRootsOfAScan(const Composition& x, double T, double P) {
    const double lowest = std::max(MinimumVolume(x), HardSphereCovolume(x) / 4);
    const double highest = 100 * std::max(R * T / P, lowest);
    std::vector<std::pair<double, double>> roots;
    double V = lowest * (1 + 1e-12), f = PressureFromTerms(x, T, V) - P;
    while (V < highest) {
        const double next = V * 1.002, fNext = PressureFromTerms(x, T, next) - P;
        if (f > 0 && fNext <= 0) roots.push_back({V, next});
        V = next;
        f = fNext;
    }
    return roots;
}

// Only: the scan shows one root. Stable: of the scan's roots, the one of the
// lowest sum of x_i ln f_i (molar Gibbs energy) at T and P, as the fugacities
// of each give it.
enum class Root { Only, Stable };

// Sum of x_i ln f_i of the phase of volume V, from the fugacities of the frame.
double LogFugacitySum(const Composition& x, double T, double P, double V) {
    const Vector5 f = FugacitiesFromArrayForms(x, T, P, V, false).Values;
    double sum = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0) sum += x[i] * std::log(f[i]);
    return sum;
}

// The scan's root (as its interval) that the row means.
std::pair<double, double> MeantRoot(const std::vector<std::pair<double, double>>& roots, Root meant,
                                    const Composition& x, double T, double P) {
    if (meant != Root::Stable) return roots.front();
    std::pair<double, double> stable = roots.front();
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& root : roots) {
        const double g = LogFugacitySum(x, T, P, VolumeBrent(x, T, P, root.first, root.second, 0).Root);
        if (g < lowest) {
            lowest = g;
            stable = root;
        }
    }
    return stable;
}

struct SearchState {
    const char* name;
    Composition x;
    double T, P;  // K, MPa
    Root meant;
};

// Salt-bearing liquids, whose root lies outside the bracket of an estimate that
// knows no salt, gas-rich fluids, and dense states near the lowest volume.
const SearchState SearchStates[] = {
    {"all five, 873.15 K, 100 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 873.15, 100, Root::Only},
    {"H2O-NaCl, 673.15 K, 10 MPa", {0.9, 0, 0, 0.1, 0}, 673.15, 10, Root::Only},
    {"all five, 673.15 K, 200 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 673.15, 200, Root::Only},
    {"salt-rich brine", {0.5, 0, 0, 0.3, 0.2}, 873.15, 50, Root::Only},
    {"NaCl-rich melt", {0.4, 0, 0, 0.6, 0}, 1000, 200, Root::Only},
    {"H2O-KCl", {0.7, 0, 0, 0, 0.3}, 900, 20, Root::Only},
    {"H2O-NaCl at low pressure", {0.9, 0, 0, 0.1, 0}, 873.15, 5, Root::Only},
    {"CO2-rich vapour", {0.1, 0.9, 0, 0, 0}, 700, 5, Root::Only},
    {"CO2-CH4 gas", {0, 0.5, 0.5, 0, 0}, 700, 10, Root::Only},
    {"all five, vapour-like", {0.6, 0.1, 0.1, 0.1, 0.1}, 1073.15, 5, Root::Only},
    // Two roots where the pressure falls, neither in the estimate's bracket: the
    // stable one (the liquid 26.54 here, the vapour 2030.2 in the next).
    {"H2O-NaCl, liquid and vapour", {0.9, 0, 0, 0.1, 0}, 673.15, 5, Root::Stable},
    {"H2O-CO2-NaCl, liquid and vapour", {0.8, 0.1, 0, 0.1, 0}, 573.15, 2, Root::Stable},
    // The estimate's bracket holds a root that is not the stable one: it gives
    // way to the stable root (here the vapour 2390.6, not the liquid 26.378).
    {"H2O-NaCl, three stable roots", {0.95, 0, 0, 0.05, 0}, 623.15, 2, Root::Stable},
    {"H2O-NaCl, vapour beside two liquids", {0.95, 0, 0, 0.05, 0}, 550, 1, Root::Stable},
    {"H2O-NaCl, the denser liquid is not the stable one", {0.9, 0, 0, 0.1, 0}, 550, 5, Root::Stable},
    {"H2O-CO2-NaCl, two liquids close together", {0.9, 0.05, 0, 0.05, 0}, 550, 30, Root::Stable},
    {"H2O-NaCl, liquid and vapour nearly equal", {0.97, 0, 0, 0.03, 0}, 575, 5, Root::Stable},
    {"H2O-NaCl, liquid beside a vapour in the bracket", {0.8, 0, 0, 0.2, 0}, 750, 2, Root::Stable},
    {"H2O-KCl, vapour beside a liquid in the bracket", {0.9, 0, 0, 0, 0.1}, 625, 2, Root::Stable},
    {"all five, liquid at 1 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 575, 1, Root::Stable},
    {"all five, liquid at 2 MPa", {0.6, 0.1, 0.1, 0.1, 0.1}, 700, 2, Root::Stable},
    {"salt-rich brine, liquid at 1 MPa", {0.5, 0, 0, 0.3, 0.2}, 900, 1, Root::Stable},
    {"water above its saturation pressure", {1, 0, 0, 0, 0}, 573.15, 10, Root::Stable},
    {"water below its saturation pressure", {1, 0, 0, 0, 0}, 573.15, 5, Root::Stable},
    // Far below the saturation pressure the vapour 4721.5, not the superheated
    // liquid 27.63 nearer the saturation bracket.
    {"water far below its saturation pressure", {1, 0, 0, 0, 0}, 583.15, 1, Root::Stable},
    // P falls through 10 MPa at 62.40, rises at 66.16 (a dip the search's coarse
    // grid does not resolve) and falls at 347.5, the stable root.
    {"H2O-NaCl, a dip in the liquid", {0.97, 0, 0, 0.03, 0}, 643.15, 10, Root::Stable},
    {"near the lowest volume", {0.8, 0, 0, 0.2, 0}, 1100, 3000, Root::Only},
    {"water near the lowest volume", {1, 0, 0, 0, 0}, 700, 20000, Root::Only},
};

// The slope dP/dV at V by central differences.
double Slope(const Composition& x, double T, double V) {
    const double h = 1e-6 * V;
    return (PressureFromTerms(x, T, V + h) - PressureFromTerms(x, T, V - h)) / (2 * h);
}

}  // namespace

TEST(MolarVolumeAtTP, TheAutomaticSearchFindsTheRootAScanShows) {
    for (const SearchState& s : SearchStates) {
        SCOPED_TRACE(s.name);
        const auto roots = StableRootsOfAScan(s.x, s.T, s.P);
        ASSERT_FALSE(roots.empty());
        ASSERT_EQ(roots.size() == 1, s.meant == Root::Only) << roots.size() << " stable roots";
        const auto meant = MeantRoot(roots, s.meant, s.x, s.T, s.P);

        const MolarVolumeResult r = MolarVolumeAtTP(s.x, s.T, s.P, VolumeBracketing::Automatic);
        ASSERT_EQ(r.Outcome, VolumeOutcome::Found);
        EXPECT_GE(r.V, meant.first);
        EXPECT_LE(r.V, meant.second);
        EXPECT_NEAR(PressureFromTerms(s.x, s.T, r.V), s.P, VolumeResidualTolerance(s.P));
        EXPECT_LT(Slope(s.x, s.T, r.V), 0);
        EXPECT_GT(r.Solver.Iterations, 0);
        EXPECT_LE(r.Solver.Iterations, 300);
    }
}

// The whole-range search on its own takes the stable root at every state, also
// where the estimate's bracket holds another (pure water at 573.15 K and 10 MPa:
// the liquid 25.2224, not the vapour 300.076 beside the saturation bracket).
TEST(StableVolume, TakesTheRootOfLowestGibbsEnergy) {
    for (const SearchState& s : SearchStates) {
        SCOPED_TRACE(s.name);
        const auto roots = StableRootsOfAScan(s.x, s.T, s.P);
        ASSERT_FALSE(roots.empty());
        const auto meant = MeantRoot(roots, Root::Stable, s.x, s.T, s.P);
        const RootResult r = StableVolume(s.x, s.T, s.P);
        EXPECT_GE(r.Root, meant.first);
        EXPECT_LE(r.Root, meant.second);
        EXPECT_NEAR(PressureFromTerms(s.x, s.T, r.Root), s.P, VolumeResidualTolerance(s.P));
    }
}

// Each present component alone at the same states, the salts included (their
// search starts from a fixed 35 cm3/mol): a stable root where the scan has one.
TEST(PureComponentVolumeAtTP, FindsAStableRootOfEachComponentAlone) {
    for (const SearchState& s : SearchStates)
        for (int i = 0; i < NumComponents; ++i) {
            if (!(s.x[i] > 0)) continue;
            SCOPED_TRACE(testing::Message() << s.name << ", component " << i);
            Composition alone{};
            alone[i] = 1;
            const auto roots = StableRootsOfAScan(alone, s.T, s.P);
            ASSERT_FALSE(roots.empty());
            const double V = PureComponentVolumeAtTP(i, s.T, s.P).Root;
            ASSERT_GT(V, 0);
            EXPECT_TRUE(std::any_of(roots.begin(), roots.end(),
                                    [&](const auto& root) { return V >= root.first && V <= root.second; }))
                << V;
            EXPECT_NEAR(PressureFromTerms(alone, s.T, V), s.P, VolumeResidualTolerance(s.P));
        }
}

// The partial molar volume is -(dP/dn_i) / (dP/dV) at constant T, the other
// amounts and, for dP/dn_i, the total volume; the derivative sets give both.
// The searches' central difference of one mole in 1000 agrees to its own
// error, well below what a wrong root in either search would make of it.
TEST(PartialMolarVolume, AgreesWithTheDerivativesOfThePressure) {
    for (const SearchState& s : SearchStates) {
        SCOPED_TRACE(s.name);
        const double V = MolarVolumeAtTP(s.x, s.T, s.P, VolumeBracketing::Automatic).V;
        ASSERT_GT(V, 0);
        const std::optional<DerivativeSets> sets = DerivativeSetsAt(s.x, s.T, V);
        ASSERT_TRUE(sets);
        const DerivativeSet &hs = sets->HardSphere, &dip = sets->Dipole, &pert = sets->Perturbation;
        const double RT = R * s.T;
        const double dPdV = -RT / (V * V) - (dip.VV + hs.VV + pert.VV);
        std::vector<double> expected;
        for (int k = 0; k < NumComponents; ++k) expected.push_back(-(RT / V - (dip.nV[k] + hs.nV[k] + pert.nV[k])) / dPdV);
        for (int i = 0, k = 0; i < NumComponents; ++i) {
            if (!(s.x[i] > 0)) continue;
            const std::optional<double> partial = PartialMolarVolume(s.x, i, s.T, s.P, V);
            ASSERT_TRUE(partial.has_value()) << i;
            EXPECT_NEAR(*partial, expected[k], 2e-3 * (std::abs(expected[k]) + V)) << i;
            ++k;
        }
    }
}
