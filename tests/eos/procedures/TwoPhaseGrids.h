// The committed grids of the automatic two-phase modes (tests/eos/procedures/grids/):
// fluids and states, each case run through the automatic mode and solved by the tests'
// own equal-fugacity solve (TwoPhaseReference), and the table of the two, one row a
// case. The tool two_phase_grids writes the table (baseline.csv); TwoPhaseGridsTest
// reruns the automatic modes against it.
#pragma once

#include <string>
#include <vector>

#include "tests/eos/procedures/TwoPhaseReference.h"

namespace TwoPhaseGrids {

using EOS::Composition;
namespace Ref = TwoPhaseReference;

// Bubble and dew points with T given, with P given, and splits at (T, V).
enum class Grid { AtT, AtP, Split };
constexpr Grid Grids[] = {Grid::AtT, Grid::AtP, Grid::Split};
// The grid's file in the grids' folder.
std::string GridFile(Grid grid);

struct Case {
    Grid Kind = Grid::AtT;
    std::string Name, Family;
    Composition x{};
    double Tc = 0;      // K: the fluid's critical temperature when the grid was made; 0 where it has none
    bool Dew = false;   // of a bubble or dew point
    double Value = 0;   // the given T (K) or P (MPa); a split's T
    double V = 0;       // a split's bulk volume (cm3/mol)
    // Where the fluid's states are known to lie (P or T as found): the reference also
    // solves there, in a narrow range, as its scan can step over states next to a
    // critical point.
    std::vector<double> Expected;
};
// The cases of a grid file: a header line, then one case a line; '#' starts a comment line.
std::vector<Case> ReadGrid(Grid grid, const std::string& path);

// The state's found quantity: T where P is given, P otherwise.
double Found(const Case& c, const Ref::State& s);
// How far the case lies from the fluid's critical temperature: its given T, or where P
// is given the reference state's T nearest to it. "" where that is not known.
std::string Distance(const Case& c, const std::vector<double>& referenceValues);

// What the automatic mode gave: its outcome in words, its state where it gave one
// (converged, sound or not), whether that state is sound, and the model's work (U).
struct Outcome {
    std::string Words;
    bool HasState = false, Sound = false;
    Ref::State State;
    double Work = 0;
};
Outcome RunAutomatic(const Case& c);
// The same read off the fluid's phase envelope (bubble and dew points only), which is
// traced once for the cases of a fluid; the work is the reading's.
Outcome RunEnvelope(const Case& c);
// The work (U) of tracing each fluid's envelope that RunEnvelope traced.
std::vector<double> EnvelopeTraceWork();

// The reference's states of the case: its bubble or dew points at the given value over
// the model's pressures (to 500 MPa) or temperatures (300 to 1200 K), and those it finds
// in a narrow range around each of `near` (the expected values, the automatic mode's);
// for a split, the split at (T, V) carried from the nearest bubble or dew point of the
// bulk at T whose phases' volumes enclose V. Ascending.
std::vector<Ref::State> ReferenceStates(const Case& c, const std::vector<double>& near);

// The reference's checks of a state: equal ln f, roots on their falling branches, the
// bulk balance. "pass", or "fail:" and the checks that failed.
std::string Checks(const Case& c, const Ref::State& s);
// Whether a found value is one of the reference's (to 1e-5 relative).
bool Reaches(double found, const std::vector<double>& referenceValues);

// One row of the table.
struct Row {
    std::string Name, Grid, Family, Mode, Given, Distance;
    std::vector<double> Reference;  // the reference states' found quantities
    std::string Outcome;
    bool HasState = false;
    double T = 0, P = 0, VX = 0, VY = 0, F = 0;
    Composition X{}, Y{};
    std::string Checks;   // of a sound state
    std::string Reached;  // yes, no, extra (sound where the reference has none), or empty
    double Work = 0;      // U (the count in thousandths)
};
std::string TableHeader();
Row RowOf(const Case& c, const Outcome& outcome, const std::vector<double>& referenceValues,
          const std::string& checks);
std::string FormatRow(const Row& row);
// The table's rows (after its header); none where the file is missing.
std::vector<Row> ReadTable(const std::string& path);

// Number to text: the shortest decimal that reads back to the same double.
std::string Text(double v);

}  // namespace TwoPhaseGrids
