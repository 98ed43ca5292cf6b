// The frame's value-returning functions against the drivers that keep module
// state, and the procedures' independence of whatever was evaluated before them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/DerivativeSetCheck.h"

namespace {

using EOS::Composition;
using EOS::DerivativeSet;
using EOS::DerivativeSets;
using EOS::Vector5;
using DerivativeSetCheck::FillWithNaN;

// Compares functions that return their results with the drivers that leave theirs in the module's
// derivative sets and fugacity arrays. A test first fills that shared state with marker values,
// calls the returning form, checks that the markers are still there, and only then runs the
// driver, which overwrites them. The last test runs whole procedures after various other
// calculations and expects the same bits each time.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// Mix has gaps: its third present component sits at index 3, not 2. Code that confuses a
// component's index with its position among the present ones gives wrong numbers here, while
// AllFive would hide the mistake.
const Composition Water{1, 0, 0, 0, 0}, Mix{0.6, 0.2, 0, 0.2, 0}, AllFive{0.5, 0.2, 0.1, 0.1, 0.1};
// What the fugacity arrays hold when no fugacities are found: coefficient 1 and fugacity 0 for
// each component.
const Vector5 Ones{1, 1, 1, 1, 1}, Zeros{};

// Every slot bit for bit, NaN included.
bool SameSlots(const DerivativeSet& a, const DerivativeSet& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameSets(const DerivativeSets& a, const DerivativeSets& b) {
    return SameSlots(a.HardSphere, b.HardSphere) && SameSlots(a.Dipole, b.Dipole) &&
           SameSlots(a.Perturbation, b.Perturbation);
}

// Module state no computation leaves: sets of NaN, fugacity arrays and covolumes of 7.
void ScrambleModuleState() {
    // ExpectModuleStateUntouched reads these sets back through ModuleDerivatives, so the tests
    // rely on both names reaching the same storage.
    for (DerivativeSet* s : {&EOS::AHs, &EOS::ADip, &EOS::APert}) FillWithNaN(*s);
    EOS::FugacityCoefficients = EOS::FugacityValues = EOS::CoVolumes = {7, 7, 7, 7, 7};
}

// The module state is still as ScrambleModuleState left it.
void ExpectModuleStateUntouched() {
    // The expected sets are filled by the same FillWithNaN, because the comparison is by bits and
    // a NaN with another bit pattern would not match.
    DerivativeSets scrambled;
    for (DerivativeSet* s : {&scrambled.HardSphere, &scrambled.Dipole, &scrambled.Perturbation}) FillWithNaN(*s);
    EXPECT_TRUE(SameSets(EOS::ModuleDerivatives, scrambled));
    EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{7, 7, 7, 7, 7}));
    EXPECT_EQ(EOS::FugacityValues, (Vector5{7, 7, 7, 7, 7}));
    EXPECT_EQ(EOS::CoVolumes, (Vector5{7, 7, 7, 7, 7}));
}

// One point for the model: fractions by component, T in K and V in cm3/mol. It has no pressure,
// since the tests that need one add their own.
struct State {
    Composition x;
    double T, V;
};
// States inside the model and states the model refuses or cannot evaluate.
const State States[] = {
    {{0.8, 0, 0.2, 0, 0}, 673.15, 40},
    {Water, 673.15, 30},
    {AllFive, 600, 50},
    {{0, 0, 1, 0, 0}, 300, 200},
    {Mix, 873.15, 25},
    {Water, 673.15, 7.125},                                 // just above a quarter of the covolume
    {Water, 673.15, 7.12},                                  // above MinimumVolume, not above that quarter
    {Water, 273.15, 30},                                    // not above 273.15 K
    {Mix, 673.15, EOS::MinimumVolume(Mix)},                 // not above the minimum volume
    {Water, 1e308, 30},                                     // R T overflows
    {Water, NaN, 30},
    {Water, 673.15, Inf},
    {{}, 673.15, 30},
    {{0.5, NaN, 0, 0.5, 0}, 673.15, 30},
};

TEST(ReturnedDerivativeSets, AreTheSetsEvaluateDerivativesLeavesAndWriteNoModuleState) {
    int evaluated = 0;
    for (const State& s : States) {
        SCOPED_TRACE(testing::Message() << "T=" << s.T << " V=" << s.V);
        ScrambleModuleState();
        const std::optional<DerivativeSets> sets = EOS::DerivativeSetsAt(s.x, s.T, s.V);
        DerivativeSets handed;
        const bool handedFound = EOS::EvaluateDerivatives(s.x, s.T, s.V, handed);
        ExpectModuleStateUntouched();
        // The module form runs last of the three because it replaces the markers that the check
        // above looks for.
        const bool found = EOS::EvaluateDerivatives(s.x, s.T, s.V);
        EXPECT_EQ(sets.has_value(), found);
        EXPECT_EQ(handedFound, found);
        // Compared for refused states as well: a failed call must leave the same bits in the sets
        // it was handed as in the module's, although the module's held NaN just before.
        EXPECT_TRUE(SameSets(handed, EOS::ModuleDerivatives));
        if (sets) {
            EXPECT_TRUE(SameSets(*sets, EOS::ModuleDerivatives));
        }
        evaluated += found;
    }
    // If every state were refused, the comparisons above would still agree. The count makes sure
    // that real sets were compared, at least for as many states as the six that head the table.
    EXPECT_GE(evaluated, 6);
}

TEST(ReturnedPressure, IsThePressureOfTheDriversWithNoneExactlyWhereTheyGiveZero) {
    int found = 0;
    for (const State& s : States) {
        SCOPED_TRACE(testing::Message() << "T=" << s.T << " V=" << s.V);
        ScrambleModuleState();
        const std::optional<double> fromSets = EOS::PressureFromSets(s.x, s.T, s.V);
        const std::optional<double> fromArrayForms = EOS::PressureFromArrayForms(s.x, s.T, s.V);
        ExpectModuleStateUntouched();
        const double P = EOS::PressureTV(s.x, s.T, s.V);
        // The driver reports failure as a pressure of 0, so the optional must be empty exactly
        // there, and value_or(0) turns it back into the driver's convention.
        EXPECT_EQ(fromSets.has_value(), P != 0);
        EXPECT_EQ(fromSets.value_or(0), P);
        const double fromTerms = EOS::PressureFromTerms(s.x, s.T, s.V);
        EXPECT_EQ(fromArrayForms.has_value(), fromTerms != 0);
        EXPECT_EQ(fromArrayForms.value_or(0), fromTerms);
        // Both paths evaluate one model.
        EXPECT_EQ(fromSets.has_value(), fromArrayForms.has_value());
        if (fromSets && fromArrayForms) {
            // The added 1 keeps an absolute tolerance of 1e-9 where the pressure is close to zero.
            // At P = 99 the bound is 1e-9 x 100 = 1e-7.
            EXPECT_NEAR(*fromSets, *fromArrayForms, 1e-9 * (std::fabs(P) + 1));
        }
        // PressureFromTerms has run since PressureTV, so this also relies on it leaving the
        // module's derivative sets alone.
        if (fromSets) {
            // The pressure of the sets that PressureTV leaves in the module.
            EXPECT_EQ(EOS::PressureFromSets(EOS::ModuleDerivatives, s.T, s.V), fromSets);
            ++found;
        }
    }
    EXPECT_GE(found, 6);
}

// The fugacity drivers and the records they store, for states found and not.
TEST(ReturnedFugacities, AreWhatTheDriversStoreAndNotFoundExactlyWhereTheyStoreTheFill) {
    struct Case {
        Composition x;
        double T, P, V;
    };
    // The 14 states at two pressures give 28 cases, and the five added below make 33. The 14 at
    // zero pressure alone are enough for the lower bound on cases not found.
    std::vector<Case> cases;
    for (const State& s : States)
        for (double P : {50.0, 0.0})  // a pressure at or below 0 has no fugacities
            cases.push_back({s.x, s.T, P, s.V});
    cases.push_back({Mix, 673.15, -5, 40});
    cases.push_back({Mix, 673.15, Inf, 40});
    cases.push_back({Mix, 673.15, NaN, 40});
    // The product is 1e310, beyond the largest double of about 1.8e308, though P and V are each
    // finite.
    cases.push_back({Mix, 673.15, 1e10, 1e300});  // P V overflows: no ln Z
    // A trace component of 1e-6 counts as present and must still get a positive coefficient and
    // its own fugacity.
    cases.push_back({{0.999999, 1e-6, 0, 0, 0}, 673.15, 30, 40});

    // Pairs a function that returns the record with the driver that stores the same result in the
    // module, so one loop can put all three routes through the same checks.
    struct Driver {
        std::string name;
        std::function<EOS::Fugacities(const Case&)> returned;
        std::function<void(const Case&)> stored;
    };
    const Driver drivers[] = {
        {"derivative sets", [](const Case& c) { return EOS::FugacitiesFromSets(c.x, c.T, c.P, c.V); },
         [](const Case& c) { EOS::FugacitiesFromDerivatives(c.x, c.T, c.P, c.V); }},
        {"array forms", [](const Case& c) { return EOS::FugacitiesFromArrayForms(c.x, c.T, c.P, c.V, false); },
         [](const Case& c) { EOS::FugacitiesFromTerms(c.x, c.T, c.P, c.V); }},
        {"by component", [](const Case& c) { return EOS::FugacitiesFromArrayForms(c.x, c.T, c.P, c.V, true); },
         [](const Case& c) { EOS::FugacitiesByComponent(c.x, c.T, c.P, c.V); }},
    };
    for (const Driver& d : drivers) {
        int found = 0, notFound = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << d.name << " T=" << c.T << " P=" << c.P << " V=" << c.V);
            // Needed for each case, since the driver run for the case before has overwritten the
            // markers.
            ScrambleModuleState();
            const EOS::Fugacities f = d.returned(c);
            ExpectModuleStateUntouched();
            d.stored(c);
            EXPECT_EQ(f.Coefficients, EOS::FugacityCoefficients);
            EXPECT_EQ(f.Values, EOS::FugacityValues);
            // Zeros cannot be a genuine result: a found state has a positive pressure and a
            // present component, whose fugacity is then above 0. The fill therefore identifies
            // failure without asking the driver.
            const bool fill = EOS::FugacityCoefficients == Ones && EOS::FugacityValues == Zeros;
            EXPECT_EQ(f.Found, !fill);
            if (f.Found) {
                // Every present component has a positive coefficient and phi x P.
                for (int i = 0; i < EOS::NumComponents; ++i) {
                    // Written as a negated comparison so that a NaN fraction is skipped too.
                    if (!(c.x[i] > 0)) continue;
                    EXPECT_GT(f.Coefficients[i], 0) << i;
                    // Exact equality holds only for this grouping, phi times x first and then P.
                    // Multiplying in another order may change the last bit.
                    EXPECT_EQ(f.Values[i], (f.Coefficients[i] * c.x[i]) * c.P) << i;
                }
            }
            (f.Found ? found : notFound)++;
        }
        EXPECT_GE(found, 6) << d.name;
        EXPECT_GE(notFound, 10) << d.name;
    }
}

// The store writes a record's two arrays as they are.
TEST(ReturnedFugacities, StoreWritesBothArraysOfTheRecord) {
    EOS::FugacityCoefficients = EOS::FugacityValues = {7, 7, 7, 7, 7};
    EOS::StoreFugacities(EOS::Fugacities{.Found = true, .Coefficients = {0.5, 2, 1, 1, 1}, .Values = {3, 4, 0, 0, 0}});
    EXPECT_EQ(EOS::FugacityCoefficients, (Vector5{0.5, 2, 1, 1, 1}));
    EXPECT_EQ(EOS::FugacityValues, (Vector5{3, 4, 0, 0, 0}));
    // A default record is the one for nothing found. Storing it must replace the numbers stored
    // just above, so that no earlier phase's fugacities remain in the arrays.
    const EOS::Fugacities none;
    EXPECT_FALSE(none.Found);
    EOS::StoreFugacities(none);
    EXPECT_EQ(EOS::FugacityCoefficients, Ones);
    EXPECT_EQ(EOS::FugacityValues, Zeros);
}

// The matrices from sets handed are those of the forms that leave the module's sets.
TEST(ReturnedMatrices, FromHandedSetsEqualTheModuleForms) {
    for (const State& s : States) {
        SCOPED_TRACE(testing::Message() << "T=" << s.T << " V=" << s.V);
        ScrambleModuleState();
        // Each matrix gets sets of its own, so that both can be kept and compared later with what
        // the matching module call leaves.
        DerivativeSets stability, critical;
        const EOS::Matrix Q = EOS::StabilityMatrix(s.x, s.T, s.V, stability);
        const EOS::Matrix K = EOS::CriticalMatrix(s.x, s.T, s.V, critical);
        ExpectModuleStateUntouched();
        const auto same = [](const EOS::Matrix& a, const EOS::Matrix& b) {
            // Sizes are compared first, here and for each row, so that memcmp does not read past
            // the end of a shorter row. Two empty matrices count as equal.
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].size() != b[i].size() ||
                    std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0)
                    return false;
            return true;
        };
        EXPECT_TRUE(same(Q, EOS::StabilityMatrix(s.x, s.T, s.V)));
        // This has to stand before the call to CriticalMatrix below, which replaces the module's
        // sets with its own.
        EXPECT_TRUE(SameSets(stability, EOS::ModuleDerivatives));
        EXPECT_TRUE(same(K, EOS::CriticalMatrix(s.x, s.T, s.V)));
        EXPECT_TRUE(SameSets(critical, EOS::ModuleDerivatives));
    }
}

// What the calculations before one may have left in the module: the sets of
// another state, another phase's fugacities, or values no computation leaves.
const std::function<void()> Before[] = {
    [] {},
    [] { EOS::PressureTV({0.3, 0.3, 0.2, 0.1, 0.1}, 1000, 80); },
    [] { EOS::FugacitiesFromDerivatives({0.5, 0.5, 0, 0, 0}, 500, 20, 60); },
    [] { EOS::FugacitiesByComponent({0, 0, 0, 0.5, 0.5}, 900, 5, 300); },
    [] { EOS::StabilityMatrix(Water, 650, 45); },
    [] { EOS::ThirdDerivativeMatrix(1, Mix, 700, 35); },
    ScrambleModuleState,
};

// Each procedure's result, as numbers to compare bit for bit.
using Result = std::vector<double>;
// A procedure under test: run calls it with fixed arguments and flattens what it returns into
// doubles. Flags and counts are converted too, so one memcmp covers the whole result.
struct Procedure {
    std::string name;
    std::function<Result()> run;
};

// Puts the mixture flag first and then six numbers for each component, which makes 1 + 6 x 5 = 31
// numbers for five components.
Result Numbers(const EOS::ActivityResult& r) {
    Result n{static_cast<double>(r.MixtureFound)};
    for (int i = 0; i < EOS::NumComponents; ++i)
        n.insert(n.end(), {r.Fugacities[i], r.StandardVolumes[i], r.StandardFugacities[i],
                           static_cast<double>(r.StandardFound[i]), r.Activities[i], r.Coefficients[i]});
    return n;
}

const Procedure Procedures[] = {
    {"HelmholtzEnergyAtTV",
     [] {
         const auto e = EOS::HelmholtzEnergyAtTV(AllFive, 873.15, 45);
         // An empty result means failure, and the test stops on it, because two failures would
         // otherwise compare as equal.
         if (!e) return Result{};
         return Result{e->Slope, e->Ideal, e->HardSphere, e->Dipole, e->Perturbation, e->Total};
     }},
    {"Activities PureRealAtP",
     [] { return Numbers(EOS::Activities(Mix, 873.15, 60, 90, EOS::StandardState::PureRealAtP)); }},
    {"Activities PureRealAtPref",
     [] { return Numbers(EOS::Activities(AllFive, 873.15, 60, 90, EOS::StandardState::PureRealAtPref, 30)); }},
    {"Activities IdealGasAtPref",
     [] { return Numbers(EOS::Activities(Mix, 873.15, 60, 90, EOS::StandardState::IdealGasAtPref, 0.1)); }},
    {"Isochore",
     [] {
         Result n;
         // Runs once without the optional temperature and once with it, so that both ways through
         // the calculation end up in one result.
         for (const std::optional<double> host : {std::optional<double>{}, std::optional<double>{623.15}}) {
             const EOS::IsochoreResult r = EOS::Isochore(Water, 30, 573.15, 973.15, 50, host, 1000);
             n.push_back(r.ReferencePressure);
             // The number of points affects the length of the result, so a run that yields more or
             // fewer points fails on the size comparison.
             for (const EOS::IsochorePoint& p : r.Points) n.insert(n.end(), {p.T, p.P, p.V, p.PressureVolume});
         }
         return n;
     }},
    {"AutomaticTemperatureSearch",
     [] {
         const EOS::TemperatureSearchResult r = EOS::AutomaticTemperatureSearch(Mix, 100, 40);
         // The iteration count is included because a search influenced by leftover state could
         // reach the same root in a different number of steps.
         return Result{r.Solver.Root, static_cast<double>(r.Solver.Iterations), static_cast<double>(r.InsideRange)};
     }},
    {"EvaluatePhase",
     [] {
         Result n;
         for (std::int64_t phase : {0, 1}) {
             const EOS::CoexistingPhase p =
                 EOS::EvaluatePhase(phase, {0.9, 0.1, 0, 0, 0}, 573.15, 20, phase == 0 ? 27 : 200);
             n.insert(n.end(), {static_cast<double>(p.Found), p.Volume});
             n.insert(n.end(), p.Phi.begin(), p.Phi.end());
         }
         return n;
     }},
    {"MolarVolumeAndSlopeAtTP",
     [] {
         const EOS::MolarVolumeWithSlope r =
             EOS::MolarVolumeAndSlopeAtTP(AllFive, 873.15, 100, EOS::VolumeBracketing::Automatic);
         // A missing slope becomes the one NaN constant, whose bits are the same in each run, so
         // an absent value matches an absent value under memcmp.
         return Result{r.Volume.V, static_cast<double>(r.Volume.Solver.Iterations), r.Slope.value_or(NaN)};
     }},
    {"TemperatureAtPV",
     [] {
         const EOS::TemperatureWithSlope r = EOS::TemperatureAtPV(Mix, 100, 40);
         return Result{r.Solver.Root, static_cast<double>(r.Found), r.Slope};
     }},
    {"SpinodalPointAtV",
     [] {
         const EOS::SpinodalPoint r = EOS::SpinodalPointAtV({0.9, 0.1, 0, 0, 0}, 60);
         return Result{r.Spinodal.Root, r.Spinodal.Slope, static_cast<double>(r.Solutions), r.Pressure};
     }},
    {"StabilityDeterminantTable",
     [] {
         Result n;
         for (const auto& row : EOS::StabilityDeterminantTable({0.9, 0.1, 0, 0, 0}, 60, 300, 500).Rows)
             n.insert(n.end(), {row.Celsius, row.Determinant.value_or(NaN)});
         return n;
     }},
    {"ZeroFunctionTables",
     [] {
         Result n;
         for (const auto& row : EOS::VolumeZeroFunctionTable(Mix, 873.15, 100, {20, 40, 60, 80}))
             n.insert(n.end(), {row.Argument, row.Value.value_or(NaN)});
         for (const auto& row : EOS::TemperatureZeroFunctionTable(Mix, 40, 100, {200, 600, 800, 1000}))
             n.insert(n.end(), {row.Argument, row.Value.value_or(NaN)});
         return n;
     }},
    {"CriticalPointOfMixture",
     [] {
         const EOS::CriticalPointResult r =
             EOS::CriticalPointOfMixture({0.8, 0, 0.2, 0, 0}, EOS::VolumeBracketing::Manual, 40, 60, 1);
         return Result{static_cast<double>(r.Outcome), r.Volume, r.Temperature, r.Pressure,
                       static_cast<double>(r.Iterations)};
     }},
};

TEST(ProcedureResults, DoNotDependOnWhatWasEvaluatedBeforeAndLeaveTheModuleStateAlone) {
    for (const Procedure& p : Procedures) {
        SCOPED_TRACE(p.name);
        EOS::Initialise();
        const Result first = p.run();
        ASSERT_FALSE(first.empty());
        // The first entry does nothing, so that run follows the procedure's own first call.
        // ScrambleModuleState must stay last in Before, because the check after the loop looks for
        // its markers; a new entry belongs ahead of it.
        for (std::size_t k = 0; k < std::size(Before); ++k) {
            Before[k]();
            const Result again = p.run();
            ASSERT_EQ(again.size(), first.size()) << k;
            // The sizes were asserted equal just above, which keeps this read inside both vectors.
            EXPECT_EQ(std::memcmp(again.data(), first.data(), first.size() * sizeof(double)), 0) << k;
        }
        // The last of them left values no computation leaves: they are still there.
        ExpectModuleStateUntouched();
    }
}

}  // namespace
