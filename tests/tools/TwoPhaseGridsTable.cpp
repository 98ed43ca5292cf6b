// Runs the automatic two-phase modes and the reference over the committed grids and
// writes their table, the baseline that TwoPhaseGridsTest holds the modes to:
//   two_phase_grids [--envelope] [grids folder [grid ...]]
// The table goes to baseline.csv in that folder (whole, through a temporary file);
// its figures by grid, family and distance from the critical point to the output.
// Grids named (T, P, split) are run again alone, the other rows kept from the table:
// the splits' reference takes most of the 20 minutes of a whole run. With --envelope,
// the bubble and dew points are read off each fluid's phase envelope instead, into
// envelope.csv, to hold it against the automatic mode's table.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "tests/eos/procedures/TwoPhaseGrids.h"

using namespace TwoPhaseGrids;

namespace {

bool envelope = false;

Row RowFor(const Case& c) {
    const Outcome outcome = envelope ? RunEnvelope(c) : RunAutomatic(c);
    std::vector<double> near = c.Expected;
    if (outcome.HasState) near.push_back(Found(c, outcome.State));
    std::vector<double> reference;
    for (const Ref::State& s : ReferenceStates(c, near)) reference.push_back(Found(c, s));
    return RowOf(c, outcome, reference, outcome.Sound ? Checks(c, outcome.State) : "");
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)];
}

struct Figures {
    int cases = 0, states = 0, reached = 0, failing = 0;
    std::vector<double> workFound, workNone;
};

void Print(const std::string& name, const Figures& f) {
    std::printf("%-44s %5d cases %5d/%-5d reached %3d failing | work with a state %7.0f %7.0f %7.0f | none %7.0f %7.0f %7.0f\n",
                name.c_str(), f.cases, f.reached, f.states, f.failing, Quantile(f.workFound, 0.5),
                Quantile(f.workFound, 0.95), Quantile(f.workFound, 1), Quantile(f.workNone, 0.5),
                Quantile(f.workNone, 0.95), Quantile(f.workNone, 1));
}

}  // namespace

int main(int argc, char** argv) {
    envelope = argc > 1 && std::string(argv[1]) == "--envelope";
    if (envelope) --argc, ++argv;
    const std::filesystem::path folder = argc > 1 ? argv[1] : TWO_PHASE_GRIDS;
    std::vector<Case> cases;
    for (Grid g : Grids) {
        if (envelope && g == Grid::Split) continue;
        const std::vector<Case> grid = ReadGrid(g, (folder / GridFile(g)).string());
        cases.insert(cases.end(), grid.begin(), grid.end());
    }
    std::vector<Row> rows(cases.size());
    std::vector<bool> run(cases.size(), true);
    if (argc > 2 && !envelope) {
        std::map<std::string, Row> kept;
        for (const Row& r : ReadTable((folder / "baseline.csv").string())) kept[r.Name] = r;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::string grid = cases[k].Kind == Grid::AtT ? "T" : cases[k].Kind == Grid::AtP ? "P" : "split";
            run[k] = std::find(argv + 2, argv + argc, grid) != argv + argc || !kept.count(cases[k].Name);
            if (!run[k]) rows[k] = kept[cases[k].Name];
        }
    }
    std::atomic<std::size_t> next{0}, done{0};
    const auto work = [&] {
        // From the last: the splits, whose reference takes longest, start first.
        for (std::size_t n; (n = next++) < cases.size();) {
            const std::size_t k = cases.size() - 1 - n;
            if (!run[k]) continue;
            const auto start = std::chrono::steady_clock::now();
            rows[k] = RowFor(cases[k]);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (seconds > 20) std::fprintf(stderr, "%s took %.0f s\n", cases[k].Name.c_str(), seconds);
            if (++done % 100 == 0) std::fprintf(stderr, "%zu of %zu\n", done.load(), cases.size());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();

    const std::string name = envelope ? "envelope.csv" : "baseline.csv";
    const std::filesystem::path table = folder / name, written = folder / (name + ".new");
    {
        std::ofstream out(written);
        out << TableHeader() << '\n';
        for (const Row& r : rows) out << FormatRow(r) << '\n';
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", written.string().c_str());
            return 1;
        }
    }
    std::filesystem::rename(written, table);

    std::map<std::string, Figures> figures;
    for (const Row& r : rows) {
        const bool sound = !r.Checks.empty();
        for (const std::string& key : {r.Grid, r.Grid + " | " + r.Family, r.Grid + " | " + r.Distance,
                                       std::string("all")}) {
            Figures& f = figures[key];
            ++f.cases;
            f.states += !r.Reference.empty();
            f.reached += r.Reached == "yes";
            f.failing += sound && r.Checks != "pass";
            (sound ? f.workFound : f.workNone).push_back(r.Work);
        }
    }
    std::printf("%s\n", table.string().c_str());
    for (const auto& [key, f] : figures) Print(key, f);
    if (envelope) {
        const std::vector<double> trace = EnvelopeTraceWork();
        std::printf("tracing %zu envelopes, work %7.0f %7.0f %7.0f\n", trace.size(), Quantile(trace, 0.5),
                    Quantile(trace, 0.95), Quantile(trace, 1));
    }
    return 0;
}
