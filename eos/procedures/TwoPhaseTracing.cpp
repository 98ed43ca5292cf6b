// Two-phase states traced from nearby ones: each iterated from a solution
// close to it, in halved steps where a step is too long for the iteration.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "eos/procedures/TwoPhaseNewton.h"
#include "eos/procedures/TwoPhaseTracing.h"

namespace EOS {

namespace {

// The nearest seed below an asked temperature (K).
constexpr double SeedTemperatureStep = 10;
// K: how far below the model's lowest temperature a bubble point's last seed with P given lies.
constexpr double BelowTheRange = 50;
// The lower temperatures from which the automatic split heats one at most.
constexpr std::size_t SplitSeeds = 2;

bool Traced(BubbleDewExit exit) { return exit != BubbleDewExit::InvalidBulk; }

// The lowest temperature the model takes for x (K).
double LowestModelTemperature(const Composition& x) {
    return x[H2O] == 1 ? RangeLowestWaterTemperature : RangeLowestTemperature;
}

}  // namespace

BubbleDewResult BubbleDewNear(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                              const BubbleDewResult& near, std::int64_t maxIterations, double correction) {
    BubbleDewInput input;
    input.Bulk = x;
    input.Mode = mode;
    input.Given = given;
    const bool bubble = mode == Homogenisation::BubblePoint;
    const bool temperatureGiven = given == GivenCondition::Temperature;
    input.Start = {.T = temperatureGiven ? value : near.T,
                   .P = temperatureGiven ? near.P : value,
                   .X = bubble ? x : near.X,
                   .Y = bubble ? near.Y : x,
                   .VX = near.VX,
                   .VY = near.VY};
    input.TypedStart = true;
    input.MaxIterations = maxIterations;
    input.Correction = correction;
    input.StopCircling = true;
    const auto from = [&](double u) {
        input.Upper = u;
        input.Lower = temperatureGiven ? 0.995 * u : u - 0.5;
        return BubbleDewIteration(input);
    };
    // The iterated value moved from the neighbour's as Raoult's law moves it: near a
    // critical point the neighbour's own value can lie where one phase no longer
    // exists. Where that start finds nothing sound, the neighbour's own value.
    const std::int64_t raoult = bubble ? 0 : 1;
    const auto lnRaoult = [&](double T) { return std::log(RaoultPressure(x, T, raoult)); };
    const double own = temperatureGiven ? near.P : near.T;
    const double estimate = temperatureGiven
                                ? near.P * std::exp(lnRaoult(value) - lnRaoult(near.T))
                                : near.T + std::log(value / near.P) / (lnRaoult(near.T + 1) - lnRaoult(near.T));
    if (std::isfinite(estimate) && estimate > 0 && estimate != own)
        if (const BubbleDewResult r = from(estimate); r.Sound()) return r;
    return from(own);
}

LiquidVapourResult LiquidVapourNear(const Composition& x, double T, double V, const LiquidVapourResult& near,
                                    std::int64_t maxIterations, double correction) {
    LiquidVapourInput input{.Bulk = x,
                            .T = T,
                            .V = V,
                            .P = near.P,
                            .VolumeFraction = near.VolumeFraction,
                            .X = near.X,
                            .Y = near.Y,
                            .VX = near.VX,
                            .VY = near.VY,
                            .TypedBracket = true,
                            .Lower = 0.995 * near.P,
                            .Upper = near.P,
                            .MaxIterations = maxIterations,
                            .Correction = correction,
                            .StopCircling = true};
    return LiquidVapourSplit(input);
}

double HalfwayBetween(double a, double b) {
    const double ratio = a > 0 && b > 0 ? std::max(a / b, b / a) : 1;
    return ratio > 1.2 ? std::sqrt(a * b) : (a + b) / 2;
}

namespace {

NewtonTwoPhase NewtonStart(const BubbleDewResult& r) {
    return {.T = r.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY};
}
NewtonTwoPhase NewtonStart(const LiquidVapourResult& r, double T) {
    return {.T = T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = r.VapourMoleFraction};
}

// The record of a solved Newton state, its coefficients at its own volumes and its
// verdict; iterations counts the runs before it.
BubbleDewResult BubbleDewFrom(const NewtonTwoPhase& s, std::int64_t iterations) {
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    BubbleDewResult r;
    r.Exit = BubbleDewExit::Converged;
    r.Iteration = iterations + s.Iterations;
    r.T = s.T;
    r.P = s.P;
    r.VX = s.VX;
    r.VY = s.VY;
    r.X = s.X;
    r.Y = s.Y;
    const std::optional<Vector5> phiX = evaluator.Coefficients(r.X, r.T, r.P, r.VX),
                                 phiY = evaluator.Coefficients(r.Y, r.T, r.P, r.VY);
    if (!phiX || !phiY) {
        r.Exit = BubbleDewExit::LeftRange;
        return r;
    }
    r.PhiX = *phiX;
    r.PhiY = *phiY;
    r.Judgement = JudgeBubbleDew(r, evaluator);
    return r;
}

LiquidVapourResult SplitFrom(const NewtonTwoPhase& s, const Composition& x, double V, std::int64_t iterations) {
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    LiquidVapourResult r;
    r.Exit = LiquidVapourExit::Converged;
    r.Iteration = iterations + s.Iterations;
    r.P = s.P;
    r.VapourMoleFraction = s.F;
    r.VolumeFraction = s.F * s.VY / V;
    r.VX = s.VX;
    r.VY = s.VY;
    r.X = s.X;
    r.Y = s.Y;
    const std::optional<Vector5> phiX = evaluator.Coefficients(r.X, s.T, r.P, r.VX),
                                 phiY = evaluator.Coefficients(r.Y, s.T, r.P, r.VY);
    r.PhaseXLost = !phiX;
    r.PhaseYLost = !phiY;
    if (!phiX || !phiY) {
        r.Exit = LiquidVapourExit::PhaseLost;
        return r;
    }
    r.PhiX = *phiX;
    r.PhiY = *phiY;
    r.Judgement = JudgeLiquidVapour(r, x, s.T, V, evaluator);
    return r;
}

// A phase of more than half salt: a melt, of no use without a solid salt beside it.
bool IsSaltMelt(const Composition& phase) { return phase[NaCl] + phase[KCl] > 0.5; }
template <class State>
bool HasSaltMelt(const State& r) {
    return IsSaltMelt(r.X) || IsSaltMelt(r.Y);
}

// The phase across the bulk x from a bubble or dew point's incipient phase, mirrored
// about the bulk at half the distance in the logarithms of the fractions: both tie
// lines through the bulk run alike, so the other kind's incipient phase, and a
// split's phase on the bulk's side, lie across the bulk from it.
Composition HalfwayAcross(const Composition& x, const Composition& incipient) {
    Composition across{};
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0 && incipient[i] > 0) across[i] = x[i] * std::sqrt(x[i] / incipient[i]);
    return Normalised(across);
}

// A start of the other kind's state from the state r of the kind `mode` at the same
// value: its incipient phase HalfwayAcross from r's, with the volume mirrored alike;
// the pair of volumes is then moved toward r's incipient phase by `shift` of the gap
// between them (at 0 the bulk keeps r's volume, at 0.5 the pair is centred on it).
NewtonTwoPhase Across(const Composition& x, Homogenisation mode, const NewtonTwoPhase& r, double shift) {
    const bool bubble = mode == Homogenisation::BubblePoint;
    const double bulkVolume = bubble ? r.VX : r.VY;
    const double half = 0.5 * std::log((bubble ? r.VY : r.VX) / bulkVolume);
    NewtonTwoPhase s = r;
    (bubble ? s.Y : s.X) = x;
    (bubble ? s.X : s.Y) = HalfwayAcross(x, bubble ? r.Y : r.X);
    (bubble ? s.VY : s.VX) = bulkVolume * std::exp(shift * half);
    (bubble ? s.VX : s.VY) = bulkVolume * std::exp((shift - 1) * half);
    return s;
}

// A state a Newton solve can start from: both volumes and the iterated value found.
bool Startable(const BubbleDewResult& r) { return r.VX > 0 && r.VY > 0 && r.P > 0 && r.T > 0; }

// The automatic modes' own runs of the substitution: at most this many iterations,
// after which a Newton solve from the last iterate takes over.
constexpr std::int64_t AutomaticIterations = 25;

// The shares of the start's pressure from which the automatic bubble or dew point
// with T given runs again where nothing else found a state.
constexpr std::array<double, 2> HigherStartShares = {3, 9};

// The other kind's seeds that an automatic bubble or dew point walks through the
// critical point from.
constexpr int OtherKindSeeds = 2;

// The shifts of the starts across the bulk from the other kind's state (see Across).
constexpr double AcrossShifts[] = {0, 0.5};

// A seed's substitution, where its own Newton solve failed, only brings the state near.
constexpr std::int64_t SeedIterations = 5;
// A seed's Newton solves, from its first approach and from the substitution's
// iterate: over a varied grid 99 in 100 of those from the first approach that
// converged took at most 30 steps.
constexpr int SeedNewtonIterations = 30;
// The share by which a salty bulk's root lies apart from the first approach's liquid
// volume beyond which a seed's solve is tried from the root as well.
constexpr double RootApart = 0.05;

// The substitution of the bubble and dew points that the automatic split starts
// from, and of its splits at lower temperatures.
constexpr std::int64_t BoundaryIterations = 10;

// The substitution's run as the automatic modes make it.
BubbleDewInput Bounded(BubbleDewInput input, std::int64_t iterations = AutomaticIterations) {
    input.MaxIterations = std::min(input.MaxIterations, iterations);
    input.StopCircling = true;
    return input;
}

// A seed: the bubble or dew point of x with T or P given as value, to step from.
struct Seed {
    GivenCondition Given = GivenCondition::Temperature;
    double Value = 0;
};

// The state at the seed from its first approach: a Newton solve from it, else a
// bounded substitution and a Newton solve from its last iterate. None where
// neither is solved.
std::optional<NewtonTwoPhase> SolvedSeedOnce(const BubbleDewInput& direct, Seed seed, std::int64_t& iterations) {
    BubbleDewInput at = direct;
    at.Given = seed.Given;
    at.TypedStart = false;
    at.Start = BubbleDewFirstApproach(direct.Bulk, direct.Mode, at.Given, seed.Value);
    NewtonTwoPhase first = {.T = at.Start.T, .P = at.Start.P, .X = at.Start.X, .Y = at.Start.Y,
                            .VX = at.Start.VX, .VY = at.Start.VY};
    // The first approach's volumes come from the cubic, which knows no salt: a salty
    // bulk's own falling root at the first approach's pressure can lie far from them.
    const bool bubble = direct.Mode == Homogenisation::BubblePoint;
    const auto atTheBulksRoot = [&](NewtonTwoPhase s) {
        double& bulkVolume = bubble ? s.VX : s.VY;
        bulkVolume = PhaseVolume(bubble ? 0 : 1, direct.Bulk, s.T, s.P, bulkVolume, bulkVolume).Root;
        return s;
    };
    const auto solvedTwoPhases = [](const NewtonTwoPhase& r) { return r.Outcome == NewtonOutcome::Solved && r.VX < r.VY; };
    // Below the model's range the root lies at 50 to 85 cm3/mol, where the cubic puts a
    // liquid near 22: the solve starts at the root, from which it converges.
    const bool belowTheRange =
        seed.Given == GivenCondition::Temperature && seed.Value < LowestModelTemperature(direct.Bulk);
    if (belowTheRange)
        if (const NewtonTwoPhase s = atTheBulksRoot(first); (bubble ? s.VX : s.VY) > 0) first = s;
    const NewtonTwoPhase r = BubbleDewNewton(direct.Bulk, direct.Mode, at.Given, seed.Value, first, SeedNewtonIterations);
    iterations += r.Iterations;
    if (solvedTwoPhases(r)) return r;
    // Inside the range, in a search with T given, a bubble point's solve from the first
    // approach that fails is tried once more from the bulk's root where it lies more than
    // RootApart from the cubic's liquid: over a varied grid it reached salty fluids' states
    // within 1 K of their critical temperatures, among them a dew point 1 K above it where
    // the search gave a melt at kPa. (With P given the work it took from the seeds' other
    // roads lost five-component dew points.)
    if (bubble && direct.Given == GivenCondition::Temperature && !belowTheRange) {
        const NewtonTwoPhase s = atTheBulksRoot(first);
        if (s.VX > 0 && std::abs(s.VX - first.VX) > RootApart * first.VX) {
            const NewtonTwoPhase again =
                BubbleDewNewton(direct.Bulk, direct.Mode, at.Given, seed.Value, s, SeedNewtonIterations);
            iterations += again.Iterations;
            if (solvedTwoPhases(again)) return again;
        }
    }
    // With P asked, a seed whose solve used every step without converging is left:
    // over a varied grid no state depended on the substitution's iterate from one.
    // (With T asked it leads to brines' melt dew points at kPa, the fallback there.)
    if (direct.Given == GivenCondition::Pressure && r.Iterations >= SeedNewtonIterations) return std::nullopt;
    const BubbleDewResult run = BubbleDewIteration(Bounded(at, SeedIterations));
    iterations += run.Iteration;
    if (run.Sound()) return NewtonStart(run);
    if (!Startable(run)) return std::nullopt;
    const NewtonTwoPhase polished =
        BubbleDewNewton(direct.Bulk, direct.Mode, at.Given, seed.Value, NewtonStart(run), SeedNewtonIterations);
    iterations += polished.Iterations;
    if (solvedTwoPhases(polished)) return polished;
    return std::nullopt;
}

// The seeds an automatic split solved: its bubble point's search and its splits at
// lower temperatures start from the same seeds. A seed's state depends on nothing
// but what a record holds, so a record found again is that state, bit for bit.
struct SolvedSeedRecord {
    Composition Bulk{};
    Homogenisation Mode = Homogenisation::BubblePoint;
    GivenCondition Asked = GivenCondition::Temperature;  // of the search the seed serves
    Seed At;
    std::int64_t MaxIterations = 0;  // of the seed's substitution
    double Correction = 0, Lower = 0, Upper = 0;
    std::optional<NewtonTwoPhase> Solved;
};
using SolvedSeeds = std::vector<SolvedSeedRecord>;

// The seed's state; iterations counts the work of a seed solved here (none of one found again).
std::optional<NewtonTwoPhase> SolvedSeed(const BubbleDewInput& direct, Seed seed, SolvedSeeds* solved,
                                         std::int64_t& iterations) {
    if (!solved) return SolvedSeedOnce(direct, seed, iterations);
    const SolvedSeedRecord key{.Bulk = direct.Bulk,
                               .Mode = direct.Mode,
                               .Asked = direct.Given,
                               .At = seed,
                               .MaxIterations = std::min(direct.MaxIterations, SeedIterations),
                               .Correction = direct.Correction,
                               .Lower = direct.Lower,
                               .Upper = direct.Upper,
                               .Solved = std::nullopt};
    for (const SolvedSeedRecord& r : *solved)
        if (r.Bulk == key.Bulk && r.Mode == key.Mode && r.Asked == key.Asked && r.At.Given == key.At.Given &&
            r.At.Value == key.At.Value && r.MaxIterations == key.MaxIterations && r.Correction == key.Correction &&
            r.Lower == key.Lower && r.Upper == key.Upper)
            return r.Solved;
    SolvedSeedRecord record = key;
    record.Solved = SolvedSeedOnce(direct, seed, iterations);
    solved->push_back(record);
    return record.Solved;
}

// The seeds, nearest first. Temperature given: 10, 40, 160, ... K below it down to
// 10 K above the model's lowest, and that one, where the fluid's phases lie far
// apart; where none lies below (at the range's lowest temperatures) and `above`, one
// 10 K above. Pressure given: the temperatures of the first approach, the lowest one
// and that of brines' dew points (773.15 K), then 0.9 and 0.8 of the pressure (over a
// varied grid seeds at 0.6 and 0.2 of it reached no state, at a ninth of the work with
// P given, nor did one at 973.15 K).
std::vector<Seed> Seeds(const BubbleDewInput& direct, bool above = false) {
    const Composition& x = direct.Bulk;
    const double lowest = LowestModelTemperature(x) + SeedTemperatureStep;
    const auto T = GivenCondition::Temperature;
    std::vector<Seed> seeds;
    if (direct.Given == GivenCondition::Temperature) {
        const double target = direct.Start.T;
        for (double d = SeedTemperatureStep; target - d > lowest; d *= 4) seeds.push_back({T, target - d});
        if (target > lowest) seeds.push_back({T, lowest});
        if (seeds.empty() && above) seeds.push_back({T, target + SeedTemperatureStep});
    } else {
        const double first = BubbleDewFirstApproach(x, direct.Mode, direct.Given, direct.Start.P).T;
        for (double seed : {first, lowest, 773.15})
            if (seed >= lowest) seeds.push_back({T, seed});
        for (double share : {0.9, 0.8}) seeds.push_back({direct.Given, share * direct.Start.P});
    }
    return seeds;
}

}  // namespace

namespace {

// The work of an automatic bubble or dew point search, in pressures of a five-component
// fluid: its iterations (the Newton solves', its seeds' included, and the substitution's),
// each of IterationWork. A search that has spent it takes no further road,
// but for continuing a melt it found (its fallback), and reports no state: the roads
// left mostly find none, and a user waits for every one. The road a search has started
// is finished, so a search that stops spends some work past the bound.
constexpr double SearchWork = 4970;

// An iteration's work for n components, in the same pressures: over a varied grid it
// took 4.6, 6.0, 8.1 and 10.7 of them for two to five components (the Jacobian grows
// with the square of n).
double IterationWork(double n) { return (12 + n * n) / 3.5; }

// The iterations a search of x's bubble or dew point spends at most.
std::int64_t SearchIterations(const Composition& x) {
    const auto components = std::count_if(x.begin(), x.end(), [](double c) { return c > 0; });
    return static_cast<std::int64_t>(SearchWork / IterationWork(static_cast<double>(components)));
}

// With walks, the curve is also walked in its volume gap toward and through the
// critical point (see BubbleDewAlongTheVolumeGap); a split's own bubble and dew points
// are searched without. No road starts once the search has spent `limit` iterations.
BubbleDewResult AutomaticBubbleDewFrom(const BubbleDewInput& direct, SolvedSeeds* solvedSeeds, bool walks,
                                       std::int64_t limit) {
    const BubbleDewResult first = BubbleDewIteration(Bounded(direct));
    // A salt melt the direct run finds stands only where no other state is found.
    if ((first.Sound() && !HasSaltMelt(first)) || !Traced(first.Exit)) return first;
    const Composition& x = direct.Bulk;
    const bool temperatureGiven = direct.Given == GivenCondition::Temperature;
    const double target = temperatureGiven ? direct.Start.T : direct.Start.P;
    std::int64_t iterations = first.Iteration;
    // Whether a road was left for the work spent: the search then makes no claim.
    bool cut = false;
    const auto spent = [&] { return cut = cut || iterations >= limit; };
    // A sound state with a salt melt stands only where no other is found: a brine's
    // curve can be followed onto its melt branch, which meets the asked value too. One
    // outside the model's range is taken as found, as the direct run's is (kept back, it
    // cost the searches with P given a fifth more work over a varied grid, below the
    // range most, for no other state found).
    std::optional<BubbleDewResult> fallback;
    if (first.Sound()) fallback = first;
    const auto preferred = [](const BubbleDewResult& s) { return !HasSaltMelt(s); };
    // The record of a solve's state where it is sound and preferred; none otherwise.
    // At the value, a state whose phases the solve counts as met is judged by the
    // verdict too: next to a critical point the phases of a state lie closer.
    const auto found = [&](const NewtonTwoPhase& r) -> std::optional<BubbleDewResult> {
        iterations += r.Iterations;
        const bool atTheValue = (temperatureGiven ? r.T : r.P) == target;
        if (r.Outcome != NewtonOutcome::Solved && !(r.Outcome == NewtonOutcome::PhasesMerged && atTheValue))
            return std::nullopt;
        const BubbleDewResult s = BubbleDewFrom(r, iterations - r.Iterations);
        if (!s.Sound()) return std::nullopt;
        if (preferred(s)) return s;
        if (!fallback) fallback = s;
        return std::nullopt;
    };
    const auto acceptable = [&](const NewtonTwoPhase& r) {
        const BubbleDewResult b = BubbleDewFrom(r, 0);
        return b.Sound() && preferred(b);
    };
    // The direct run's last iterate, where it stopped short of the state.
    if (Startable(first)) {
        const NewtonTwoPhase r = BubbleDewNewton(x, direct.Mode, direct.Given, target, NewtonStart(first));
        if (const std::optional<BubbleDewResult> s = found(r)) return *s;
    }
    // Continued from the fluid's own state at a seed.
    bool merged = false;
    // The first continuation that ends short of a state taken is walked on in the
    // volume gap, once: the seeds mostly lie on one curve. With P given, a bubble
    // point's first two: a salty carbonated fluid's lowest seed lies on a branch apart,
    // at hundreds of MPa, which comes down to its bubble points at 595 to 607 K (over
    // varied grids 17 states reached, 13 of them claimed beyond the critical point
    // before, at a thousandth more work; none lost). A dew point's second walk reached
    // one state and put the costliest state found above the search's bound.
    int walksLeft = !walks ? 0 : !temperatureGiven && direct.Mode == Homogenisation::BubblePoint ? 2 : 1;
    // The seeds at shares of the pressure lie on one curve below it, from the nearest
    // down: where one's continuation meets the critical point, the lower ones meet it too.
    bool mergedBelowThePressure = false;
    std::vector<NewtonTwoPhase> melts;
    // The curve from a solved seed continued to the value, and walked on in the volume
    // gap where it ends short; the outcome of its end.
    const auto followed = [&](const NewtonTwoPhase& solved, NewtonOutcome& outcome) -> std::optional<BubbleDewResult> {
        NewtonTwoPhase r = BubbleDewContinued(x, direct.Mode, direct.Given, target, solved);
        if (const std::optional<BubbleDewResult> s = found(r)) return s;
        if (walksLeft > 0 && r.VX < r.VY) {
            const NewtonTwoPhase along =
                BubbleDewAlongTheVolumeGap(x, direct.Mode, direct.Mode, direct.Given, target, r, acceptable);
            // A walk that took no step (its start too far from the critical point) is none.
            if (along.Iterations > 0) --walksLeft;
            if (const std::optional<BubbleDewResult> s = found(along)) return s;
            if (along.Outcome == NewtonOutcome::PhasesMerged) r.Outcome = along.Outcome;
        }
        // A curve that ends short of the asked temperature where its phases meet can end
        // in a turn, with another branch reaching the temperature (a four-component bubble
        // point curve whose pressure jumps by 0.3 MPa within 0.02 K): before the search
        // takes it for the critical point, the state there solved from the end at once
        // (next to the critical point, to the sets' rounding).
        if (temperatureGiven && r.Outcome == NewtonOutcome::PhasesMerged && r.VX < r.VY && r.T != target) {
            NewtonTwoPhase start = r;
            start.T = target;
            if (const std::optional<BubbleDewResult> s = found(BubbleDewNewton(
                    x, direct.Mode, direct.Given, target, start, NewtonIterations, NearCriticalStallTolerance)))
                return s;
        }
        outcome = r.Outcome;
        return std::nullopt;
    };
    std::vector<Seed> seeds = Seeds(direct, true);
    // A bubble point with P given can lie below the range (five-component fluids' at 490
    // to 560 K), where no seed above leads: last, a seed BelowTheRange under its lowest
    // temperature (the other kind's search goes without: there it took the work from
    // the roads that reach its states).
    if (!temperatureGiven && direct.Mode == Homogenisation::BubblePoint)
        seeds.push_back({GivenCondition::Temperature, LowestModelTemperature(x) - BelowTheRange});
    bool firstSolved = false;
    for (const Seed& seed : seeds) {
        if (mergedBelowThePressure && seed.Given == GivenCondition::Pressure) break;
        if (spent()) break;
        const std::optional<NewtonTwoPhase> solved = SolvedSeed(direct, seed, solvedSeeds, iterations);
        if (&seed == &seeds.front()) firstSolved = solved && !HasSaltMelt(*solved);
        if (!solved) continue;
        // A seed on a brine's melt branch leads to a melt at most (over a varied grid
        // no continuation or walk from one reached another state, at a fifth of the
        // searches' work): it is continued only at a given temperature, where the melt
        // may stand as the fallback, after every other road, and never walked.
        if (HasSaltMelt(*solved)) {
            if (temperatureGiven) melts.push_back(*solved);
            continue;
        }
        NewtonOutcome outcome = NewtonOutcome::NotConverged;
        if (const std::optional<BubbleDewResult> s = followed(*solved, outcome)) return *s;
        // At a given temperature the critical point met says it all; stepped in P,
        // the curve may pass its critical point and still reach the pressure.
        merged = merged || outcome == NewtonOutcome::PhasesMerged;
        if (merged && temperatureGiven) break;
        mergedBelowThePressure = outcome == NewtonOutcome::PhasesMerged && seed.Given == GivenCondition::Pressure;
    }
    // With P given, where the first approach's temperature gave no seed: the automatic
    // search with T given there, and the curve followed from its state to the pressure.
    // Its other kind's roads reach salty fluids' dew points on a thin band between two
    // critical points, which the bubble point curve at the pressure misses (it has a
    // minimum in P above it). Run after the other kind's seeds, which reach others at
    // less work (run before them, the search added twice the work over a varied grid
    // for the same states, and spent the search's work before a four-component fluid's
    // dew points just above its critical temperature were reached).
    bool searched = !walks || temperatureGiven || firstSolved;
    const auto searchedAtTheFirstApproach = [&]() -> std::optional<BubbleDewResult> {
        if (searched || spent()) return std::nullopt;
        searched = true;
        BubbleDewInput atT = BubbleDewInputFrom(x, direct.Mode, GivenCondition::Temperature, seeds.front().Value);
        atT.MaxIterations = direct.MaxIterations;
        atT.Correction = direct.Correction;
        const BubbleDewResult r = AutomaticBubbleDewFrom(atT, nullptr, true, limit - iterations);
        iterations += r.Iteration;
        if (!r.Sound() || !preferred(r) || spent()) return std::nullopt;
        NewtonOutcome outcome = NewtonOutcome::NotConverged;
        if (const std::optional<BubbleDewResult> s = followed(NewtonStart(r), outcome)) return s;
        // Its curve swept in T: past a minimum in P, where the steps in ln P go up the other side.
        for (double direction : {-1.0, 1.0}) {
            if (spent()) break;
            if (const std::optional<BubbleDewResult> s =
                    found(BubbleDewSweptInT(x, direct.Mode, target, NewtonStart(r), direction)))
                return s;
        }
        return std::nullopt;
    };
    // Through the critical point from the other kind's first seeds: a brine's dew
    // points just above its critical temperature lie on its bubble point curve
    // continued through it (its own dew curve reaches them from its melt branch only).
    // The nearest seed's curve can end too close to the critical point to step
    // across it, so a second one is tried.
    if (walks && (!merged || !temperatureGiven)) {
        BubbleDewInput other = direct;
        other.Mode = direct.Mode == Homogenisation::BubblePoint ? Homogenisation::DewPoint : Homogenisation::BubblePoint;
        int tried = 0;
        // Started across from once: the second seed's continuation reaches the same state.
        bool startedAcross = false;
        for (const Seed& seed : Seeds(other, true)) {
            if (spent()) break;
            const std::optional<NewtonTwoPhase> solved = SolvedSeed(other, seed, solvedSeeds, iterations);
            if (!solved || HasSaltMelt(*solved)) continue;
            // A solve at the value that went through the critical point is the state asked for.
            bool through = false;
            NewtonTwoPhase r = BubbleDewContinued(x, other.Mode, direct.Given, target, *solved,
                                                  [&](const NewtonTwoPhase& s) { return through = acceptable(s); });
            if (through)
                if (const std::optional<BubbleDewResult> s = found(r)) return *s;  // as `acceptable` took it
            iterations += r.Iterations;
            const NewtonTwoPhase atValue = r;
            // The walk through the critical point from the other kind's state, at once however
            // close to it the curve ended. Put off until after the next seed's roads, over a
            // varied grid it reached no other state, and a four-component dew point took 5355
            // five-component pressures for it (2884 walked at once).
            if (r.VX < r.VY)
                if (const std::optional<BubbleDewResult> s = found(BubbleDewAlongTheVolumeGap(
                        x, other.Mode, direct.Mode, direct.Given, target, r, acceptable)))
                    return *s;
            // The other kind's state at the value, too far from its critical point for
            // the walk or walked in vain: the asked state started across the bulk from
            // it (salty fluids' dew points near their critical points, on a curve apart
            // from the bubble point curve; each shift reached states the other did not),
            // solved to the sets' rounding as next to a critical point.
            if (atValue.Outcome == NewtonOutcome::Solved && !startedAcross) {
                startedAcross = true;
                for (double shift : AcrossShifts) {
                    NewtonTwoPhase a = BubbleDewNewton(x, direct.Mode, direct.Given, target,
                                                       Across(x, other.Mode, atValue, shift), NewtonIterations,
                                                       NearCriticalStallTolerance);
                    // Started apart from the bulk, a state whose phases the solve counts as
                    // met stands where the verdict finds them two.
                    if (a.Outcome == NewtonOutcome::PhasesMerged) a.Outcome = NewtonOutcome::Solved;
                    if (const std::optional<BubbleDewResult> s = found(a)) return *s;
                }
            }
            if (++tried == OtherKindSeeds) break;
        }
    }
    if (const std::optional<BubbleDewResult> s = searchedAtTheFirstApproach()) return *s;
    if (temperatureGiven) {
        // The run again from starts at higher pressures: from the first one the
        // substitution can settle on a brine's low-pressure branch (a melt) or stall on
        // its way up to a bubble point of hundreds of MPa. Also where the curves followed
        // met their critical point: a bubble point curve can go on at higher pressures
        // past it (H2O-CO2 0.8/0.2 above its critical temperature, at 570 to 1600 MPa,
        // outside the model's range). Before the melt seeds, which lead to a melt at most.
        for (double share : HigherStartShares) {
            if (spent()) break;
            BubbleDewInput higher = Bounded(direct);
            higher.Start.P *= share;
            BubbleDewResult run = BubbleDewIteration(higher);
            run.Iteration += iterations;
            if (run.Sound() && preferred(run)) return run;
            iterations = run.Iteration;
            if (Startable(run))
                if (const std::optional<BubbleDewResult> s =
                        found(BubbleDewNewton(x, direct.Mode, direct.Given, target, NewtonStart(run))))
                    return *s;
        }
    }
    // A melt found already is the fallback that a melt seed's continuation would give.
    for (const NewtonTwoPhase& melt : melts) {
        if (fallback) break;
        const NewtonTwoPhase r = BubbleDewContinued(x, direct.Mode, direct.Given, target, melt);
        if (const std::optional<BubbleDewResult> s = found(r)) return *s;
        merged = merged || r.Outcome == NewtonOutcome::PhasesMerged;
        if (merged) break;
    }
    if (fallback) return *fallback;
    if (!merged || cut) return first;
    BubbleDewResult beyond = first;
    beyond.Exit = BubbleDewExit::BeyondCriticalPoint;
    return beyond;
}

}  // namespace

namespace {

// A split of x at (T, V) started from its bubble or dew point r at T: the
// lever rule on r's volumes gives the start fractions, kept just inside (0, 1).
NewtonTwoPhase SplitStartFromBoundary(const LiquidVapourInput& direct, const BubbleDewResult& r) {
    const double F = std::clamp((r.VX - direct.V) / (r.VX - r.VY), 1e-3, 1 - 1e-3);
    return {.T = direct.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = F};
}

// A split of x at (T, V) started from its bubble or dew point r at T with the bulk's
// phase replaced by the one HalfwayAcross from r's incipient phase (its volume
// mirrored alike): the split's phases can lie on both sides of r's pair (a salty
// carbonated liquid far denser than the bulk beside a vapour like r's incipient one),
// where a start at r itself stays beside r. F by the lever rule.
NewtonTwoPhase SplitStartAcross(const LiquidVapourInput& direct, Homogenisation mode, const BubbleDewResult& r) {
    const bool bubble = mode == Homogenisation::BubblePoint;
    NewtonTwoPhase s = {.T = direct.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY};
    const double bulkVolume = bubble ? r.VX : r.VY, incipientVolume = bubble ? r.VY : r.VX;
    (bubble ? s.X : s.Y) = HalfwayAcross(direct.Bulk, bubble ? r.Y : r.X);
    (bubble ? s.VX : s.VY) = bulkVolume * std::sqrt(bulkVolume / incipientVolume);
    s.F = (direct.V - s.VX) / (s.VY - s.VX);
    return s;
}

LiquidVapourResult OnePhaseAt(LiquidVapourResult r) {
    r.Exit = LiquidVapourExit::OnePhaseBulk;
    return r;
}

// The substitution toward a stationary point of the bulk's tangent plane: at most
// this many iterations, settled where ln W changes by less than SettledTrial.
constexpr int TangentPlaneIterations = 40;
constexpr double SettledTrial = 1e-10;
// The depth below the plane (in the tangent-plane distance, per RT) beyond rounding,
// and the distance from the bulk (in ln W) within which a trial has become the bulk
// itself, the trivial stationary point, which the substitution only creeps toward.
constexpr double BelowThePlane = 1e-9, ApartFromTheBulk = 1e-3;
// A trial phase starts from the pure component with the others at this share of the bulk's.
constexpr double TrialTrace = 1e-3;
// The split's start: the bulk's phase holds this share of the moles, the trial the rest.
constexpr double BulkShareOfTheStart = 0.9;

// The tangent-plane test of the bulk at (T, V), at its own pressure: from trial phases
// near each pure volatile component, successive substitution toward the stationary
// points of the bulk's tangent plane, w_i = x_i phi_i(x) / phi_i(W) with W = w / sum w.
// Where a trial lies below the plane the bulk splits: the split's start from the bulk
// beside the trial's iterate deepest below it, one for each such trial (none: the
// bulk is stable as far as the trials tell). A bulk denser than its bubble-point
// liquid can still split at a higher pressure (a salty carbonated fluid at hundreds
// of MPa).
std::vector<NewtonTwoPhase> TangentPlaneTest(const Composition& x, double T, double V) {
    std::vector<NewtonTwoPhase> result;
    const PhaseEvaluator& evaluator = StandardPhaseEvaluator();
    const double P = evaluator.Pressure(x, T, V);
    if (!(P > 0)) return result;
    const std::optional<Vector5> phiBulk = evaluator.Coefficients(x, T, P, V);
    if (!phiBulk) return result;
    for (int trial : {H2O, CO2, CH4}) {
        if (!(x[trial] > 0)) continue;
        Composition W{};
        for (int i = 0; i < NumComponents; ++i) W[i] = i == trial ? 1 : TrialTrace * x[i];
        W = Normalised(W);
        double volume = StableVolume(W, T, P).Root;
        if (!(volume > 0)) continue;
        const std::int64_t side = volume < V ? 0 : 1;
        // The lowest tangent-plane distance of the trials, sum W_i (ln W_i + ln phi_i(W)
        // - ln x_i - ln phi_i(x)) = sum W_i ln(W_i / w_i), and its phase: below 0 the bulk
        // is unstable. A salt melt below the plane is no second fluid phase (without a
        // solid beside it, of no use; the bubble and dew points take one only where
        // nothing else is found), and counts for none.
        double lowest = 0;
        Composition deepest{};
        double deepestVolume = 0;
        for (int k = 0; k < TangentPlaneIterations; ++k) {
            const std::optional<Vector5> phi = evaluator.Coefficients(W, T, P, volume);
            if (!phi) break;
            Composition w{};
            double sum = 0;
            for (int i = 0; i < NumComponents; ++i)
                if (x[i] > 0) sum += w[i] = x[i] * (*phiBulk)[i] / (*phi)[i];
            const double distance = TangentPlaneDistance(x, *phiBulk, W, *phi);
            if (distance < lowest && !IsSaltMelt(W)) {
                lowest = distance;
                deepest = W;
                deepestVolume = volume;
            }
            double change = 0, fromTheBulk = 0;
            for (int i = 0; i < NumComponents; ++i)
                if (x[i] > 0) {
                    change = std::max(change, std::abs(std::log(w[i] / sum / W[i])));
                    fromTheBulk = std::max(fromTheBulk, std::abs(std::log(w[i] / sum / x[i])));
                }
            W = Normalised(w);
            if (fromTheBulk < ApartFromTheBulk && !(lowest < -BelowThePlane)) break;
            const CoexistingPhase at = EvaluatePhase(side, W, T, P, volume, evaluator);
            if (!at.Found) break;
            volume = at.Volume;
            if (change < SettledTrial) break;
        }
        if (!(lowest < -BelowThePlane)) continue;
        const bool trialLiquid = deepestVolume < V;
        result.push_back({.T = T,
                          .P = P,
                          .X = trialLiquid ? deepest : x,
                          .Y = trialLiquid ? x : deepest,
                          .VX = trialLiquid ? deepestVolume : V,
                          .VY = trialLiquid ? V : deepestVolume,
                          .F = trialLiquid ? BulkShareOfTheStart : 1 - BulkShareOfTheStart});
    }
    return result;
}

}  // namespace

LiquidVapourResult AutomaticLiquidVapour(const LiquidVapourInput& direct) {
    LiquidVapourInput bounded = direct;
    bounded.MaxIterations = std::min(direct.MaxIterations, AutomaticIterations);
    bounded.StopCircling = true;
    const LiquidVapourResult first = LiquidVapourSplit(bounded);
    if (first.Sound() || first.Exit == LiquidVapourExit::InvalidBulk) return first;
    const Composition& x = direct.Bulk;
    const double T = direct.T, V = direct.V;
    std::int64_t iterations = first.Iteration;
    const auto sound = [&](const NewtonTwoPhase& r) -> std::optional<LiquidVapourResult> {
        iterations += r.Iterations;
        if (r.Outcome != NewtonOutcome::Solved) return std::nullopt;
        const LiquidVapourResult found = SplitFrom(r, x, V, iterations - r.Iterations);
        if (!found.Sound()) return std::nullopt;
        return found;
    };
    if (first.VX > 0 && first.VY > 0 && first.P > 0)
        if (const std::optional<LiquidVapourResult> r = sound(SplitNewton(x, T, V, NewtonStart(first, T)))) return *r;
    // The bulk tested at its own pressure, once: the split beside a phase below its
    // tangent plane, and none where the test finds it stable.
    std::optional<std::vector<NewtonTwoPhase>> splitStarts;
    const auto splitOfTheUnstableBulk = [&]() -> std::optional<LiquidVapourResult> {
        if (!splitStarts) {
            splitStarts = TangentPlaneTest(x, T, V);
            for (const NewtonTwoPhase& start : *splitStarts)
                if (const std::optional<LiquidVapourResult> s = sound(SplitNewton(x, T, V, start))) return s;
        }
        return std::nullopt;
    };
    // One phase where the roads say so, unless the bulk splits at its own pressure: then
    // its split, or where none is solved no claim.
    const auto onePhaseUnlessItSplits = [&]() {
        if (const std::optional<LiquidVapourResult> s = splitOfTheUnstableBulk()) return *s;
        return splitStarts->empty() ? OnePhaseAt(first) : first;
    };
    // From the bulk's bubble and dew points at T, which also say where it is one phase:
    // denser than its bubble-point liquid, beyond its dew-point vapour with no split
    // on that side (for a bulk without salt), or beyond its critical point.
    SolvedSeeds solvedSeeds;
    int beyondCritical = 0;
    bool thinner = false;
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        // The split's own road: a short substitution, then the Newton solves.
        BubbleDewInput boundary = BubbleDewInputFrom(x, mode, GivenCondition::Temperature, T);
        boundary.MaxIterations = std::min(direct.MaxIterations, BoundaryIterations);
        boundary.Correction = direct.Correction;
        const BubbleDewResult r = AutomaticBubbleDewFrom(boundary, &solvedSeeds, false, SearchIterations(x));
        if (r.Exit == BubbleDewExit::BeyondCriticalPoint) ++beyondCritical;
        if (!r.Sound()) continue;
        const bool bubble = mode == Homogenisation::BubblePoint;
        const bool outside = bubble ? V <= r.VX : V >= r.VY;
        if (bubble && outside) return onePhaseUnlessItSplits();
        if (!outside)
            if (const std::optional<LiquidVapourResult> s = sound(SplitNewton(x, T, V, SplitStartFromBoundary(direct, r))))
                return *s;
        NewtonTwoPhase from = NewtonStart(r);
        from.F = bubble ? 0 : 1;
        if (const std::optional<LiquidVapourResult> s = sound(SplitContinued(x, T, V, from, bubble ? r.VX : r.VY)))
            return *s;
        if (!outside)
            if (const std::optional<LiquidVapourResult> s =
                    sound(SplitNewton(x, T, V, SplitStartAcross(direct, mode, r))))
                return *s;
        thinner = thinner || outside;
    }
    // With salt, a vapour beyond its dew point may still split off a melt at a lower pressure.
    thinner = thinner && !(x[NaCl] > 0 || x[KCl] > 0);
    if (beyondCritical == 2 || thinner) return onePhaseUnlessItSplits();
    // Heated at the bulk volume from a split at a lower temperature, where the
    // phases lie farther apart: the split there of its own substitution, else
    // continued from its bubble point.
    const BubbleDewInput bubble = BubbleDewInputFrom(x, Homogenisation::BubblePoint, GivenCondition::Temperature, T);
    const auto splitAt = [&](double seed) -> std::optional<NewtonTwoPhase> {
        LiquidVapourInput at = LiquidVapourInputFrom(x, seed, V, LiquidVapourFirstApproach(x, seed, V));
        at.MaxIterations = std::min(direct.MaxIterations, BoundaryIterations);
        at.Correction = direct.Correction;
        at.StopCircling = true;
        const LiquidVapourResult run = LiquidVapourSplit(at);
        if (run.VX > 0 && run.VY > 0 && run.P > 0) {
            const NewtonTwoPhase r = SplitNewton(x, seed, V, NewtonStart(run, seed));
            iterations += r.Iterations;
            if (r.Outcome == NewtonOutcome::Solved) return r;
        }
        const std::optional<NewtonTwoPhase> boundary =
            SolvedSeed(bubble, {GivenCondition::Temperature, seed}, &solvedSeeds, iterations);
        if (!boundary || !(V > boundary->VX)) return std::nullopt;
        NewtonTwoPhase from = *boundary;
        from.F = 0;
        const NewtonTwoPhase r = SplitContinued(x, seed, V, from, boundary->VX);
        iterations += r.Iterations;
        if (r.Outcome == NewtonOutcome::Solved) return r;
        return std::nullopt;
    };
    std::vector<Seed> seeds = Seeds(bubble);
    if (seeds.size() > SplitSeeds) seeds.resize(SplitSeeds);
    for (const Seed& seed : seeds) {
        std::optional<NewtonTwoPhase> cooler = splitAt(seed.Value);
        // 10 K below, a salty bulk's substitution can fall onto its dense branch: 10 K further down instead.
        const double further = seed.Value - SeedTemperatureStep;
        if (!cooler && seed.Value == T - SeedTemperatureStep && further > seeds.back().Value) cooler = splitAt(further);
        if (!cooler) continue;
        const NewtonTwoPhase heated = SplitContinuedInT(x, T, V, *cooler);
        if (const std::optional<LiquidVapourResult> s = sound(heated)) return *s;
        // Heated some way and stalled short of T: a cooler seed would stall on the same way.
        if (heated.T > cooler->T) break;
    }
    if (const std::optional<LiquidVapourResult> s = splitOfTheUnstableBulk()) return *s;
    return first;
}

LiquidVapourResult LiquidVapourEquilibrium(const Composition& x, double T, double V) {
    return AutomaticLiquidVapour(LiquidVapourInputFrom(x, T, V, LiquidVapourFirstApproach(x, T, V)));
}

}  // namespace EOS
