// Two-phase states traced from nearby ones: each iterated from a solution
// close to it, in halved steps where a step is too long for the iteration.
#include <algorithm>
#include <cmath>

#include "eos/procedures/TwoPhaseTracing.h"

namespace EOS {

namespace {

// Halvings of a step of the automatic modes toward the asked state, and the
// seeds they try below it.
constexpr int AutomaticHalvings = 5;
constexpr int Seeds = 8;
constexpr double SeedTemperatureStep = 10;  // K
constexpr double SeedPressureShare = 0.1;   // of the given pressure

bool Traced(BubbleDewExit exit) { return exit != BubbleDewExit::InvalidBulk; }

// The lowest temperature the model takes for x (K).
double LowestModelTemperature(const Composition& x) {
    return x[H2O] == 1 ? RangeLowestWaterTemperature : RangeLowestTemperature;
}

// The state at `target` traced from the first seed below it (seedAt(k) for k = 1,
// 2, ..., none where it would leave the model) whose own run is sound.
template <class Result, class SeedAt, class SolveAt, class Step>
std::optional<Result> FromSeeds(double target, const SeedAt& seedAt, const SolveAt& solveAt, const Step& step) {
    const auto sound = [](const Result& r) { return r.Sound(); };
    for (int k = 1; k <= Seeds; ++k) {
        const std::optional<double> seed = seedAt(k);
        if (!seed) break;
        const Result solved = solveAt(*seed);
        if (!solved.Sound()) continue;
        if (std::optional<Result> r = ApproachInHalvedSteps(solved, *seed, target, AutomaticHalvings, step, sound))
            return r;
    }
    return std::nullopt;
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

BubbleDewResult AutomaticBubbleDew(const BubbleDewInput& direct) {
    const BubbleDewResult first = BubbleDewIteration(direct);
    if (first.Sound() || !Traced(first.Exit)) return first;
    const Composition& x = direct.Bulk;
    const bool temperatureGiven = direct.Given == GivenCondition::Temperature;
    const double target = temperatureGiven ? direct.Start.T : direct.Start.P;
    const auto step = [&](const BubbleDewResult& near, double u) {
        return BubbleDewNear(x, direct.Mode, direct.Given, u, near, direct.MaxIterations, direct.Correction);
    };
    const auto seedAt = [&](int k) -> std::optional<double> {
        const double seed = temperatureGiven ? target - k * SeedTemperatureStep : target * (1 - k * SeedPressureShare);
        if (temperatureGiven ? !(seed > LowestModelTemperature(x)) : !(seed > 0)) return std::nullopt;
        return seed;
    };
    const auto solveAt = [&](double seed) {
        BubbleDewInput at = direct;
        at.TypedStart = false;
        at.StopCircling = true;
        at.Start = BubbleDewFirstApproach(x, direct.Mode, direct.Given, seed);
        return BubbleDewIteration(at);
    };
    if (const std::optional<BubbleDewResult> r = FromSeeds<BubbleDewResult>(target, seedAt, solveAt, step)) return *r;
    return first;
}

namespace {

// A split of x at (T, V) started from its bubble or dew point r at T: the
// lever rule on r's volumes gives the start fractions, kept just inside (0, 1).
LiquidVapourResult SplitFromBoundary(const LiquidVapourInput& direct, const BubbleDewResult& r) {
    const double F = std::clamp((r.VX - direct.V) / (r.VX - r.VY), 1e-3, 1 - 1e-3);
    LiquidVapourResult near;
    near.P = r.P;
    near.VolumeFraction = F * r.VY / ((1 - F) * r.VX + F * r.VY);
    near.X = r.X;
    near.Y = r.Y;
    near.VX = r.VX;
    near.VY = r.VY;
    return LiquidVapourNear(direct.Bulk, direct.T, direct.V, near, direct.MaxIterations, direct.Correction);
}

}  // namespace

LiquidVapourResult AutomaticLiquidVapour(const LiquidVapourInput& direct) {
    const LiquidVapourResult first = LiquidVapourSplit(direct);
    if (first.Sound() || first.Exit == LiquidVapourExit::InvalidBulk) return first;
    const Composition& x = direct.Bulk;
    const double T = direct.T, V = direct.V;
    for (Homogenisation mode : {Homogenisation::BubblePoint, Homogenisation::DewPoint}) {
        BubbleDewInput boundary = BubbleDewInputFrom(x, mode, GivenCondition::Temperature, T);
        boundary.MaxIterations = direct.MaxIterations;
        boundary.Correction = direct.Correction;
        const BubbleDewResult r = AutomaticBubbleDew(boundary);
        if (!r.Sound()) continue;
        if (const LiquidVapourResult split = SplitFromBoundary(direct, r); split.Sound()) return split;
    }
    const auto step = [&](const LiquidVapourResult& near, double u) {
        return LiquidVapourNear(x, u, V, near, direct.MaxIterations, direct.Correction);
    };
    const auto seedAt = [&](int k) -> std::optional<double> {
        const double seed = T - k * SeedTemperatureStep;
        if (!(seed > LowestModelTemperature(x))) return std::nullopt;
        return seed;
    };
    const auto solveAt = [&](double seed) {
        LiquidVapourInput at = LiquidVapourInputFrom(x, seed, V, LiquidVapourFirstApproach(x, seed, V));
        at.MaxIterations = direct.MaxIterations;
        at.Correction = direct.Correction;
        at.StopCircling = true;
        return LiquidVapourSplit(at);
    };
    if (const std::optional<LiquidVapourResult> r = FromSeeds<LiquidVapourResult>(T, seedAt, solveAt, step)) return *r;
    return first;
}

LiquidVapourResult LiquidVapourEquilibrium(const Composition& x, double T, double V) {
    return AutomaticLiquidVapour(LiquidVapourInputFrom(x, T, V, LiquidVapourFirstApproach(x, T, V)));
}

}  // namespace EOS
