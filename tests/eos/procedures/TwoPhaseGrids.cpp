// The grids' cases, their runs and their table; see the header.
#include "tests/eos/procedures/TwoPhaseGrids.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "eos/EOS.h"
#include "eos/procedures/EnvelopeBubbleDew.h"
#include "eos/procedures/PhaseEnvelope.h"

namespace TwoPhaseGrids {

namespace {

using EOS::GivenCondition;
using EOS::Homogenisation;

// Empty fields between separators are kept. getline yields nothing after a closing separator, so
// that last empty field is added by hand: "a,,b," gives four fields, "a", "", "b" and "". The
// fixed column counts of the readers depend on this, since the last column of a case may be empty.
std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) fields.push_back(field);
    if (!line.empty() && line.back() == separator) fields.push_back("");
    return fields;
}

// The whole text must be one number: from_chars ignores the locale and skips no leading blanks,
// and the end check refuses trailing characters, so "1.5x", " 1.5" and an empty text throw.
double Number(const std::string& text) {
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) throw std::runtime_error("not a number: " + text);
    return v;
}

// Repeated blanks give empty fields, which are skipped; an empty text gives an empty list, the
// table's way of saying that there is no reference value.
std::vector<double> Numbers(const std::string& text) {
    std::vector<double> values;
    for (const std::string& f : Fields(text, ' '))
        if (!f.empty()) values.push_back(Number(f));
    return values;
}

// The inverse of Numbers: one blank between values and none at the ends, each written by Text so
// that it reads back as the same double.
std::string Joined(const std::vector<double>& values) {
    std::string s;
    for (double v : values) {
        if (!s.empty()) s += ' ';
        s += Text(v);
    }
    return s;
}

// No default label, so a compiler can warn when an enumerator is added without its words; the
// return after the switch serves values outside the enumeration.
const char* GridName(Grid grid) {
    switch (grid) {
    case Grid::AtT: return "T given";
    case Grid::AtP: return "P given";
    case Grid::Split: return "split";
    }
    return "";
}

// These words enter a comma-separated row unquoted, as do those of the functions below, so a comma
// in one would shift the columns and ReadTable would refuse the row.
const char* VerdictWords(EOS::TwoPhaseVerdict v) {
    switch (v) {
    case EOS::TwoPhaseVerdict::Sound: return "state";
    case EOS::TwoPhaseVerdict::NearlyEqualCompositions: return "nearly equal compositions";
    case EOS::TwoPhaseVerdict::UnequalFugacities: return "unequal fugacities";
    case EOS::TwoPhaseVerdict::SwappedVolumes: return "swapped volumes";
    case EOS::TwoPhaseVerdict::NearlyEqualVolumes: return "nearly equal volumes";
    case EOS::TwoPhaseVerdict::OnePhaseBulk: return "lever rule broken";
    }
    return "";
}

// RunAutomatic sets these words first; for a run that succeeded, Judged then replaces them by the
// verdict on its state.
const char* ExitWords(EOS::BubbleDewExit e) {
    switch (e) {
    case EOS::BubbleDewExit::Converged: return "converged";
    case EOS::BubbleDewExit::ConvergedAtStart: return "converged at the start";
    case EOS::BubbleDewExit::Diverged: return "diverged";
    case EOS::BubbleDewExit::LeftRange: return "left the range";
    case EOS::BubbleDewExit::IterationsUsedUp: return "iterations used up";
    case EOS::BubbleDewExit::InvalidBulk: return "invalid bulk";
    case EOS::BubbleDewExit::BeyondCriticalPoint: return "beyond the critical point";
    case EOS::BubbleDewExit::AboveEnvelope: return "above the envelope";
    case EOS::BubbleDewExit::NoState: return "no state in the range";
    }
    return "";
}

const char* ExitWords(EOS::LiquidVapourExit e) {
    switch (e) {
    case EOS::LiquidVapourExit::IterationsUsedUp: return "iterations used up";
    case EOS::LiquidVapourExit::Diverged: return "diverged";
    case EOS::LiquidVapourExit::PhaseLost: return "phase lost";
    case EOS::LiquidVapourExit::Converged: return "converged";
    case EOS::LiquidVapourExit::InvalidBulk: return "invalid bulk";
    case EOS::LiquidVapourExit::OnePhaseBulk: return "one phase";
    }
    return "";
}

// A sound state's words: where it lies outside the model's range, and where a phase is
// a salt melt (more than half salt), that is said beside it.
std::string StateWords(const Ref::State& s) {
    // The two remarks are independent and can both follow "state". Each limit is itself within the
    // range, as the comparisons are strict.
    std::string words = "state";
    const bool outside = s.P > EOS::RangeHighestPressure || s.T > EOS::RangeHighestTemperature ||
                         s.T < EOS::RangeLowestTemperature;
    if (outside) words += " outside the range";
    const auto salt = [](const Composition& c) { return c[EOS::NaCl] + c[EOS::KCl]; };
    // Either phase is enough, and NaCl and KCl count together: 0.3 of one and 0.25 of the other
    // make 0.55, a melt.
    if (salt(s.X) > 0.5 || salt(s.Y) > 0.5) words += " with a salt melt";
    return words;
}

// The outcome of a converged run: sound or the verdict's words.
void Judged(Outcome& o, EOS::TwoPhaseVerdict verdict) {
    // Set for an unsound result too, so that its numbers still appear in the table beside the
    // reason. The caller must have filled o.State before, because StateWords reads it.
    o.HasState = true;
    o.Sound = verdict == EOS::TwoPhaseVerdict::Sound;
    o.Words = o.Sound ? StateWords(o.State) : std::string("unsound: ") + VerdictWords(verdict);
}

}  // namespace

// to_chars without a precision writes the shortest text that reads back as the same double, so a
// table can be written and read again without loss. Such a text has at most 24 characters, which
// the buffer holds.
std::string Text(double v) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

std::string GridFile(Grid grid) {
    switch (grid) {
    case Grid::AtT: return "bubble-dew-at-T.csv";
    case Grid::AtP: return "bubble-dew-at-P.csv";
    case Grid::Split: return "split-at-TV.csv";
    }
    return "";
}

// case,family,x_H2O,x_CO2,x_CH4,x_NaCl,x_KCl,Tc,mode,value,V,expected
std::vector<Case> ReadGrid(Grid grid, const std::string& path) {
    // A grid that cannot be opened is an error here, whereas ReadTable takes a missing table as
    // one without rows.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no grid " + path);
    std::vector<Case> cases;
    std::string line;
    // The header is the first line that is neither empty nor a comment, so comments may stand
    // above it; its column names are not compared.
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> f = Fields(line, ',');
        if (f.size() != 12) throw std::runtime_error("not a case: " + line);
        Case c;
        c.Kind = grid;
        c.Name = f[0];
        c.Family = f[1];
        for (int i = 0; i < EOS::NumComponents; ++i) c.x[i] = Number(f[2 + i]);
        // An empty Tc becomes 0, which Distance takes as unknown and answers with an empty text.
        c.Tc = f[7].empty() ? 0 : Number(f[7]);
        c.Dew = f[8] == "dew";
        c.Value = Number(f[9]);
        c.V = f[10].empty() ? 0 : Number(f[10]);
        c.Expected = Numbers(f[11]);
        // Guards against a file given for the wrong kind of grid: a split row among bubble and dew
        // points, or the reverse, would have its value and volume misread.
        if ((grid == Grid::Split) != (f[8] == "split")) throw std::runtime_error("not of this grid: " + line);
        cases.push_back(c);
    }
    return cases;
}

// The quantity a case solves for, by which states are compared, sorted and matched: the
// temperature where P is given, otherwise the pressure, for a split too.
double Found(const Case& c, const Ref::State& s) { return c.Kind == Grid::AtP ? s.T : s.P; }

std::string Distance(const Case& c, const std::vector<double>& referenceValues) {
    if (!(c.Tc > 0)) return "";
    // Holds where the given value is a temperature, at T given and for a split. With P given it is
    // a pressure, and the branch below replaces d.
    double d = std::abs(c.Value - c.Tc);
    if (c.Kind == Grid::AtP) {
        if (referenceValues.empty()) return "";
        d = std::abs(referenceValues.front() - c.Tc);
        // The reference temperature nearest Tc decides: with Tc = 650 and references 600 and 645,
        // d falls from 50 to 5 and the case is "within 10 K".
        for (double T : referenceValues) d = std::min(d, std::abs(T - c.Tc));
    }
    return d <= 0.05 ? "within 0.05 K" : d <= 10 ? "within 10 K" : "far";
}

Outcome RunAutomatic(const Case& c) {
    Outcome o;
    // Work is the growth of the model's counter over the procedure alone, in thousands; it is read
    // again before the result is judged.
    const std::int64_t before = EOS::ModelWork();
    if (c.Kind == Grid::Split) {
        const EOS::LiquidVapourResult r = EOS::LiquidVapourEquilibrium(c.x, c.Value, c.V);
        o.Work = static_cast<double>(EOS::ModelWork() - before) / 1000;
        o.Words = ExitWords(r.Exit);
        // A split's result is given no temperature of its own here, so the case's is used. The
        // state is filled whatever the exit, but only a converged run goes on to Judged.
        o.State = {.T = c.Value, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = r.VapourMoleFraction};
        if (r.Converged()) Judged(o, r.Judgement.Verdict);
    } else {
        const Homogenisation mode = c.Dew ? Homogenisation::DewPoint : Homogenisation::BubblePoint;
        const GivenCondition given = c.Kind == Grid::AtT ? GivenCondition::Temperature : GivenCondition::Pressure;
        const EOS::BubbleDewResult r = EOS::AutomaticBubbleDew(EOS::BubbleDewInputFrom(c.x, mode, given, c.Value));
        o.Work = static_cast<double>(EOS::ModelWork() - before) / 1000;
        o.Words = ExitWords(r.Exit);
        // At a dew point the bulk is all vapour, at a bubble point all liquid, hence F of 1 or 0.
        o.State = {.T = r.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = c.Dew ? 1.0 : 0.0};
        if (r.Success()) Judged(o, r.Judgement.Verdict);
    }
    return o;
}

namespace {

// The cost of tracing stays with the envelope, so that it can be reported once per fluid and not
// be charged to whichever case came first.
struct Traced {
    EOS::PhaseEnvelope Envelope;
    double Work = 0;
};
// Guards the map only, not the tracing: other fluids can be looked up and traced while one trace
// runs.
std::mutex tracedGuard;
std::map<Composition, std::shared_future<Traced>> traced;

// The envelope of x, traced once, whichever thread asks first.
Traced EnvelopeOf(const Composition& x) {
    // Stays invalid for the thread that inserts the entry, which tells it to do the tracing; the
    // others receive a valid future and wait on it after the lock is released. Should the trace
    // throw, the promise dies unfulfilled and their get() throws as well.
    std::shared_future<Traced> result;
    std::promise<Traced> promise;
    {
        const std::lock_guard<std::mutex> lock(tracedGuard);
        const auto [at, inserted] = traced.try_emplace(x);
        if (inserted) at->second = promise.get_future().share();
        else result = at->second;
    }
    if (result.valid()) return result.get();
    const std::int64_t before = EOS::ModelWork();
    Traced t{EOS::TracePhaseEnvelope(x), 0};
    t.Work = static_cast<double>(EOS::ModelWork() - before) / 1000;
    promise.set_value(t);
    return t;
}

const char* VerdictWords(EOS::EnvelopeVerdict v) {
    switch (v) {
    case EOS::EnvelopeVerdict::State: return "state";
    case EOS::EnvelopeVerdict::BeyondCriticalPoint: return "beyond the critical point";
    case EOS::EnvelopeVerdict::AboveEnvelope: return "above the envelope";
    case EOS::EnvelopeVerdict::NoState: return "no state in the range";
    }
    return "";
}

}  // namespace

Outcome RunEnvelope(const Case& c) {
    const Homogenisation mode = c.Dew ? Homogenisation::DewPoint : Homogenisation::BubblePoint;
    const GivenCondition given = c.Kind == Grid::AtT ? GivenCondition::Temperature : GivenCondition::Pressure;
    // Fetched before the counter is read, so this case's work holds neither the trace nor the wait
    // for another thread's.
    const Traced t = EnvelopeOf(c.x);
    const std::int64_t before = EOS::ModelWork();
    // Supplies an estimate of the unknown only: its pressure where T is given, its temperature
    // where P is given.
    const EOS::BubbleDewStart first = EOS::BubbleDewFirstApproach(c.x, mode, given, c.Value);
    const EOS::EnvelopeBubbleDewResult r =
        EOS::EnvelopeBubbleDew(t.Envelope, mode, given, c.Value, given == GivenCondition::Temperature ? first.P : first.T);
    Outcome o;
    o.Work = static_cast<double>(EOS::ModelWork() - before) / 1000;
    o.Words = VerdictWords(r.Verdict);
    if (r.State) {
        const EOS::EnvelopePoint& e = *r.State;
        o.State = {.T = e.T, .P = e.P, .X = e.X, .Y = e.Y, .VX = e.VX, .VY = e.VY, .F = c.Dew ? 1.0 : 0.0};
        // The envelope's state carries no separate verdict on its equations: having one counts as
        // sound, and its words replace the verdict's.
        o.HasState = o.Sound = true;
        o.Words = StateWords(o.State);
    }
    return o;
}

std::vector<double> EnvelopeTraceWork() {
    std::vector<double> work;
    // get() may wait here for a running trace with the lock held. That cannot deadlock, since the
    // tracing thread needs the lock no more once its entry is in the map.
    const std::lock_guard<std::mutex> lock(tracedGuard);
    for (const auto& [x, t] : traced) work.push_back(t.get().Work);
    return work;
}

namespace {

// Steps of a seventh of a decade in P, of 7.5 K in T.
constexpr double LowestPressure = 1e-5, LowestTemperature = 300;
constexpr int PressurePoints = 60, TemperaturePoints = 121;

// The bubble or dew points of x at T over the model's pressures, solved once for the
// cases of a fluid at one temperature (a split's at three volumes), whichever thread
// asks first.
std::vector<Ref::State> BoundariesAtT(const Composition& x, bool dew, double T) {
    using Key = std::tuple<Composition, bool, double>;
    // Shared by all calls and separate from the envelopes' guard. As there, the first thread for a
    // key solves outside the lock and the others wait on its future.
    static std::mutex guard;
    // The key compares T exactly, so cases share a solution only when their temperatures are the
    // same double.
    static std::map<Key, std::shared_future<std::vector<Ref::State>>> solved;
    std::shared_future<std::vector<Ref::State>> result;
    std::promise<std::vector<Ref::State>> promise;
    {
        const std::lock_guard<std::mutex> lock(guard);
        const auto [at, inserted] = solved.try_emplace(Key{x, dew, T});
        if (inserted) at->second = promise.get_future().share();
        else result = at->second;
    }
    if (result.valid()) return result.get();
    std::vector<Ref::State> states =
        Ref::BubbleDewAtT(x, dew, T, LowestPressure, EOS::RangeHighestPressure, PressurePoints);
    promise.set_value(states);
    return states;
}

}  // namespace

// The values in near are pressures where T is given and temperatures where P is given; a split
// makes no use of them.
std::vector<Ref::State> ReferenceStates(const Case& c, const std::vector<double>& near) {
    const double highestP = EOS::RangeHighestPressure, highestT = EOS::RangeHighestTemperature;
    std::vector<Ref::State> states;
    // Scans overlap, so a state found twice is kept once: at 20 MPa, pressures within 2e-6 MPa
    // count as the same, and the first found stays.
    const auto add = [&](const std::vector<Ref::State>& found) {
        for (const Ref::State& s : found)
            if (std::none_of(states.begin(), states.end(), [&](const Ref::State& t) {
                    return std::abs(Found(c, t) - Found(c, s)) <= 1e-7 * Found(c, s);
                }))
                states.push_back(s);
    };
    // The scan over the full range has wide steps and can pass over two roots lying between
    // neighbouring points. A narrow scan around each near value, 0.1 % to either side, looks again
    // there.
    if (c.Kind == Grid::AtT) {
        add(BoundariesAtT(c.x, c.Dew, c.Value));
        for (double P : near)
            if (P > 0 && P <= highestP) add(Ref::BubbleDewAtT(c.x, c.Dew, c.Value, 0.999 * P, 1.001 * P, 3));
    } else if (c.Kind == Grid::AtP) {
        add(Ref::BubbleDewAtP(c.x, c.Dew, c.Value, LowestTemperature, highestT, TemperaturePoints));
        for (double T : near)
            if (T >= LowestTemperature && T <= highestT) add(Ref::BubbleDewAtP(c.x, c.Dew, c.Value, T - 0.05, T + 0.05, 3));
    } else {
        // Carried from the boundaries whose phases' volumes enclose V, nearest in volume
        // first, until one gives a split: a walk across the whole field to the other side,
        // which is all that the others give, takes minutes next to a critical point.
        std::vector<std::pair<double, Ref::State>> boundaries;
        // The distance is the logarithm of V against the volume of the boundary's bulk phase, VX
        // at a bubble point and VY at a dew point. For V = 100, a bubble point with VX = 25 is
        // 1.39 away and a dew point with VY = 200 is 0.69, so the dew point is tried first.
        for (bool dew : {false, true})
            for (const Ref::State& b : BoundariesAtT(c.x, dew, c.Value))
                if (b.VX < c.V && c.V < b.VY) boundaries.push_back({std::abs(std::log(c.V / (dew ? b.VY : b.VX))), b});
        // Compares the distances alone; the default order of pairs would need an order of states
        // as well.
        std::sort(boundaries.begin(), boundaries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, b] : boundaries)
            if (const std::optional<Ref::State> s = Ref::SplitAt(c.x, c.Value, c.V, b)) {
                add({*s});
                break;
            }
    }
    // Ascending in the solved quantity, so the order does not depend on which scan found a state.
    std::sort(states.begin(), states.end(), [&](const Ref::State& a, const Ref::State& b) { return Found(c, a) < Found(c, b); });
    return states;
}

std::string Checks(const Case& c, const Ref::State& s) {
    // The verdict's 1e-6 on ln f, with room for the volumes found again here.
    const double gap = Ref::LnFugacityGap(s);
    const bool split = c.Kind == Grid::Split;
    // Only a split has a bulk volume to balance; at a bubble or dew point just the composition is
    // given.
    const double balance = Ref::BalanceGap(s, c.x, split ? std::optional<double>(c.V) : std::nullopt);
    std::string failed;
    // Written as a negated "at most", here and for the balance, so that a NaN fails instead of
    // passing unnoticed.
    if (!(gap <= 2e-6)) failed += " ln f gap " + Text(gap);
    if (!Ref::OnFallingBranches(s, 1e-6)) failed += " not on the falling branches";
    if (!(balance <= (split ? 1e-9 : 1e-12))) failed += " balance " + Text(balance);
    return failed.empty() ? "pass" : "fail:" + failed;
}

// A relative tolerance, 0.0002 MPa at 20 MPa, and wider than the 1e-7 that tells reference states
// apart. An empty list is never reached.
bool Reaches(double found, const std::vector<double>& referenceValues) {
    return std::any_of(referenceValues.begin(), referenceValues.end(),
                       [found](double v) { return std::abs(found - v) <= 1e-5 * std::abs(v); });
}

// The 18 names must keep the order in which FormatRow writes and ReadTable reads by position.
std::string TableHeader() {
    return "case,grid,family,mode,given,distance,reference,outcome,T,P,VX,VY,F,X,Y,checks,reached,work";
}

Row RowOf(const Case& c, const Outcome& outcome, const std::vector<double>& referenceValues,
          const std::string& checks) {
    Row row;
    row.Name = c.Name;
    row.Grid = GridName(c.Kind);
    row.Family = c.Family;
    row.Mode = c.Kind == Grid::Split ? "split" : c.Dew ? "dew" : "bubble";
    row.Given = c.Kind == Grid::Split ? Text(c.Value) + " K " + Text(c.V) + " cm3/mol"
                                      : Text(c.Value) + (c.Kind == Grid::AtT ? " K" : " MPa");
    row.Distance = Distance(c, referenceValues);
    row.Reference = referenceValues;
    row.Outcome = outcome.Words;
    row.HasState = outcome.HasState;
    // Checks belong to sound states only; an unsound one already has its reason in the outcome.
    row.Checks = outcome.Sound ? checks : "";
    row.Work = outcome.Work;
    if (outcome.HasState) {
        const Ref::State& s = outcome.State;
        row.T = s.T, row.P = s.P, row.VX = s.VX, row.VY = s.VY, row.F = s.F, row.X = s.X, row.Y = s.Y;
    }
    const bool reached = outcome.Sound && Reaches(Found(c, outcome.State), referenceValues);
    // "no" covers both a failed run and a sound state that matches no reference value; "extra" is
    // a sound state where the reference has none; empty means that neither has one.
    row.Reached = reached ? "yes" : !referenceValues.empty() ? "no" : outcome.Sound ? "extra" : "";
    return row;
}

std::string FormatRow(const Row& r) {
    const auto composition = [](const Composition& c) { return Joined({c.begin(), c.end()}); };
    std::string s = r.Name + ',' + r.Grid + ',' + r.Family + ',' + r.Mode + ',' + r.Given + ',' + r.Distance + ',' +
                    Joined(r.Reference) + ',' + r.Outcome + ',';
    // Without a state its seven columns, T to Y, are left empty but keep their commas, so the row
    // still has 18 fields.
    if (r.HasState)
        s += Text(r.T) + ',' + Text(r.P) + ',' + Text(r.VX) + ',' + Text(r.VY) + ',' + Text(r.F) + ',' +
             composition(r.X) + ',' + composition(r.Y) + ',';
    else
        s += ",,,,,,,";
    return s + r.Checks + ',' + r.Reached + ',' + Text(r.Work);
}

std::vector<Row> ReadTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<Row> rows;
    std::string line;
    // Takes the header away unread; a missing or empty file ends here with no rows. After it each
    // line must be a full row, and a blank one throws.
    if (!std::getline(in, line)) return rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Fields(line, ',');
        if (f.size() != 18) throw std::runtime_error("not a row: " + line);
        Row r;
        r.Name = f[0], r.Grid = f[1], r.Family = f[2], r.Mode = f[3], r.Given = f[4], r.Distance = f[5];
        r.Reference = Numbers(f[6]);
        r.Outcome = f[7];
        // An empty T column marks a row without a state, as FormatRow writes it; the state's
        // fields then keep their initial values.
        r.HasState = !f[8].empty();
        if (r.HasState) {
            r.T = Number(f[8]), r.P = Number(f[9]), r.VX = Number(f[10]), r.VY = Number(f[11]), r.F = Number(f[12]);
            const std::vector<double> X = Numbers(f[13]), Y = Numbers(f[14]);
            // Checked before copying, because std::copy would write past the end of the
            // five-component arrays if a list were longer.
            if (X.size() != 5 || Y.size() != 5) throw std::runtime_error("not a row: " + line);
            std::copy(X.begin(), X.end(), r.X.begin());
            std::copy(Y.begin(), Y.end(), r.Y.begin());
        }
        r.Checks = f[15];
        r.Reached = f[16];
        r.Work = Number(f[17]);
        rows.push_back(r);
    }
    return rows;
}

}  // namespace TwoPhaseGrids
