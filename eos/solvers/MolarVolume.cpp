#include <cmath>
#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

namespace {

// Where the saturation fit of pure water holds, both ends included.
bool InSaturationRange(double T) { return WaterTriplePointTemperature <= T && T <= 648.5251; }

// Without an estimate from the cubic the search starts around this volume.
constexpr double FallbackEstimate = 35.0;

VolumeBracket AroundEstimate(double V0) { return {0.9 * V0, 1.1 * V0}; }

// A volume or limit is usable when it is a finite number above 0 (NaN is not).
bool Positive(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

const VolumeSolvers& StandardVolumeSolvers() {
    static const VolumeSolvers solvers{
        MRKVolume, WaterSaturation,
        [](const Composition& x, double T, double P, double V1, double V2, std::int64_t mode) {
            return VolumeBrent(x, T, P, V1, V2, mode);
        },
        [](const Composition& x, double T, double P, double V1, double V2) {
            return VolumeSecant(x, T, P, V1, V2);
        },
        StableVolume};
    return solvers;
}

namespace {

// The saturation bracket of pure water where the fit has its volumes.
std::optional<VolumeBracket> WaterBracket(double P, double T, const VolumeSolvers& solvers) {
    if (!InSaturationRange(T)) return std::nullopt;
    const VolumeBracket bracket = SaturationBracket(P, T, solvers);
    if (!Positive(bracket.Lower) || !Positive(bracket.Upper)) return std::nullopt;
    return bracket;
}

// What the automatic search makes of a root Brent finds in its bracket: the
// fluid's own volume must be the stable root; a partial volume follows the
// branch of the volume it starts from.
enum class BracketRoot { StableOnly, Kept };

// The search of an automatic bracket: Brent in it; without a root there, or
// with one beside which another falling root may lie, the stable root of the
// whole range; without one, Brent's root or else the secant over the bracket.
RootResult AutomaticVolumeSearch(const Composition& x, double T, double P, VolumeBracket bracket,
                                 const VolumeSolvers& solvers,
                                 BracketRoot kind = BracketRoot::StableOnly) {
    RootResult r = solvers.Brent(x, T, P, bracket.Lower, bracket.Upper, 0);
    const bool inBracket = Positive(r.Root);
    if (inBracket && (kind == BracketRoot::Kept || !solvers.WholeRange ||
                      !OtherFallingRootMayExist(x, T, P, r.Root)))
        return r;
    if (solvers.WholeRange) {
        const RootResult stable = solvers.WholeRange(x, T, P);
        if (Positive(stable.Root)) return stable;
    }
    if (inBracket) return r;
    r = solvers.Secant(x, T, P, bracket.Lower, bracket.Upper);
    if (!Positive(r.Root)) r.Root = 0;
    return r;
}

}  // namespace

VolumeBracket SaturationBracket(double P, double T, const VolumeSolvers& solvers) {
    if (P > solvers.Saturation(0, T)) {
        const double liquid = solvers.Saturation(1, T);
        return {0.8 * liquid, liquid};
    }
    const double vapour = solvers.Saturation(2, T);
    return {vapour, vapour + 20};
}

RootResult VolumeRootSearch(const Composition& x, double T, double P, VolumeBracket bracket,
                            const VolumeSolvers& solvers) {
    RootResult r = solvers.Brent(x, T, P, bracket.Lower, bracket.Upper, 0);
    if (!(r.Root > 0)) r = solvers.Secant(x, T, P, bracket.Lower, bracket.Upper);
    if (!Positive(r.Root)) r.Root = 0;
    return r;
}

MolarVolumeResult MolarVolumeAtTP(const Composition& x, double T, double P,
                                  VolumeBracketing bracketing, double lower, double upper,
                                  const VolumeSolvers& solvers) {
    MolarVolumeResult result;
    if (!FiniteArguments(x, T, P) || !(P > 0)) return result;

    if (bracketing == VolumeBracketing::Manual) {
        if (!Positive(lower) || !Positive(upper)) {
            result.Outcome = VolumeOutcome::LimitsNotDefined;
            return result;
        }
        // As typed: the solvers take either order.
        result.Solver = VolumeRootSearch(x, T, P, {lower, upper}, solvers);
    } else {
        std::optional<VolumeBracket> bracket;
        if (x[H2O] == 1) bracket = WaterBracket(P, T, solvers);
        if (!bracket) {
            double V0 = solvers.Estimate(2, x, T, P);          // liquid-like root
            if (!(V0 > 0)) V0 = solvers.Estimate(0, x, T, P);  // vapour-like root
            if (!(V0 > 0)) V0 = FallbackEstimate;
            bracket = AroundEstimate(V0);
        }
        result.Solver = AutomaticVolumeSearch(x, T, P, *bracket, solvers);
    }
    result.V = result.Solver.Root;
    result.Outcome = result.V > 0 ? VolumeOutcome::Found : VolumeOutcome::NotFound;
    return result;
}

RootResult PureComponentVolumeAtTP(int i, double T, double P, const VolumeSolvers& solvers) {
    if (i < 0 || i >= NumComponents || !std::isfinite(T) || !(P > 0 && std::isfinite(P))) return {};
    Composition pure{};
    pure[i] = 1;

    std::optional<VolumeBracket> bracket;
    if (i == H2O) bracket = WaterBracket(P, T, solvers);
    if (!bracket) {
        // The cubic knows only the gases; the salts start from the fallback.
        double V0 = i <= CH4 ? solvers.Estimate(2, pure, T, P) : 0;
        if (!(V0 > 0)) V0 = FallbackEstimate;
        bracket = AroundEstimate(V0);
    }
    return AutomaticVolumeSearch(pure, T, P, *bracket, solvers);
}

std::optional<double> PartialMolarVolume(const Composition& x, int i, double T, double P,
                                         double V, const VolumeSolvers& solvers) {
    if (i < 0 || i >= NumComponents || !(x[i] > 0) || !Positive(V) || !FiniteArguments(x, T, P) || !(P > 0))
        return std::nullopt;

    // 1000 mol of fluid with one mole of i added (1001 mol) or removed (999 mol).
    Composition added{}, removed{};
    for (int j = 0; j < NumComponents; ++j) {
        if (!(x[j] > 0)) continue;
        added[j] = (1000 * x[j]) / 1001;
        removed[j] = (1000 * x[j]) / 999;
    }
    added[i] = (1000 * x[i] + 1) / 1001;
    removed[i] = (1000 * x[i] - 1) / 999;

    const VolumeBracket nearV{0.95 * V, 1.05 * V};
    const double Va = AutomaticVolumeSearch(added, T, P, nearV, solvers, BracketRoot::Kept).Root;
    if (!(Va > 0)) return std::nullopt;
    const double Vr = AutomaticVolumeSearch(removed, T, P, nearV, solvers, BracketRoot::Kept).Root;
    if (!(Vr > 0)) return std::nullopt;
    return (1001 * Va - 999 * Vr) / 2;
}

}  // namespace EOS
