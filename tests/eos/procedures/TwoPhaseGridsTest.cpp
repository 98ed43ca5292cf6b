// The automatic two-phase modes on the committed grids against their baseline
// (grids/baseline.csv, written with the reference's states by two_phase_grids): a state
// reached there is not lost, a state reported sound passes the reference's checks, and
// no outcome, state or work moves by more than 1e-9 relative unless the baseline is
// written anew in the same change.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/eos/procedures/TwoPhaseGrids.h"

using namespace TwoPhaseGrids;

namespace {

const std::string Folder = TWO_PHASE_GRIDS;

// The sound states that fail the reference's checks today: salt melts' dew points at
// 573.15 K, 14 to 46 Pa, whose vapour's volume (1.5e8 cm3/mol and more) lies at the end
// of the reference's volume scan, where it finds no root to hold the volume to.
const std::set<std::string> KnownFailingChecks{"T162", "T178", "T226", "T302", "T382"};

const std::map<std::string, Row>& Baseline() {
    static const std::map<std::string, Row> rows = [] {
        std::map<std::string, Row> byName;
        for (const Row& r : ReadTable(Folder + "/baseline.csv")) byName[r.Name] = r;
        return byName;
    }();
    return rows;
}

bool Same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

// What moved from the baseline's row to the new one, in words; empty where nothing did.
std::string Moved(const Row& before, const Row& now) {
    if (before.Outcome != now.Outcome) return "outcome " + before.Outcome + " -> " + now.Outcome;
    if (!Same(before.Work, now.Work)) return "work " + Text(before.Work) + " -> " + Text(now.Work);
    if (!now.HasState) return "";
    const std::pair<double, double> numbers[] = {{before.T, now.T},   {before.P, now.P}, {before.VX, now.VX},
                                                 {before.VY, now.VY}, {before.F, now.F}};
    for (const auto& [a, b] : numbers)
        if (!Same(a, b)) return "state (T, P, VX, VY, F) moved: " + Text(a) + " -> " + Text(b);
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (!Same(before.X[i], now.X[i]) || !Same(before.Y[i], now.Y[i])) return "phase compositions moved";
    return "";
}

void ExpectBaselineHolds(Grid grid) {
    const std::vector<Case> cases = ReadGrid(grid, Folder + "/" + GridFile(grid));
    ASSERT_FALSE(cases.empty());
    int moved = 0;
    for (const Case& c : cases) {
        const auto found = Baseline().find(c.Name);
        if (found == Baseline().end()) {
            ADD_FAILURE() << c.Name << ": not in the baseline; rerun two_phase_grids";
            continue;
        }
        const Row& before = found->second;
        const Outcome outcome = RunAutomatic(c);
        const Row now = RowOf(c, outcome, before.Reference, outcome.Sound ? Checks(c, outcome.State) : "");
        const std::string name = c.Name + " (" + c.Family + ", " + now.Mode + " at " + now.Given + ")";
        EXPECT_FALSE(before.Reached == "yes" && now.Reached != "yes") << name << ": its state is lost, now "
                                                                      << now.Outcome << " at " << Text(now.P);
        const bool fails = !now.Checks.empty() && now.Checks != "pass";
        if (KnownFailingChecks.contains(c.Name))
            EXPECT_TRUE(fails) << name << ": no longer a sound state that fails the checks; take it off the list";
        else
            EXPECT_FALSE(fails) << name << ": reported sound, " << now.Checks;
        // The first few moved cases by name; a change of algorithm moves hundreds.
        if (const std::string m = Moved(before, now); !m.empty() && ++moved <= 20) ADD_FAILURE() << name << ": " << m;
    }
    EXPECT_EQ(moved, 0) << "results moved from the baseline: rerun build/tests/two_phase_grids and commit "
                           "tests/eos/procedures/grids/baseline.csv with the change";
}

}  // namespace

TEST(TwoPhaseGrids, BubbleAndDewPointsWithTGivenHoldTheBaseline) { ExpectBaselineHolds(Grid::AtT); }
TEST(TwoPhaseGrids, BubbleAndDewPointsWithPGivenHoldTheBaseline) { ExpectBaselineHolds(Grid::AtP); }
TEST(TwoPhaseGrids, SplitsHoldTheBaseline) { ExpectBaselineHolds(Grid::Split); }

// Every row of the baseline is a case of a grid: a case renamed or dropped takes its row along.
TEST(TwoPhaseGrids, BaselineHoldsTheGridsCasesOnly) {
    std::size_t cases = 0;
    for (Grid g : Grids) cases += ReadGrid(g, Folder + "/" + GridFile(g)).size();
    EXPECT_EQ(Baseline().size(), cases);
}
