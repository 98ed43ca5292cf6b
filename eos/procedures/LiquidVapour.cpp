// The liquid-vapour split of a bulk fluid of given molar volume and temperature:
// the first approach from ideal-mixture laws, the pressure iteration with the
// lever rule, and the solid-liquid-vapour pressure of H2O-NaCl-KCl.
#include <algorithm>
#include <cmath>

#include "eos/procedures/LiquidVapour.h"

namespace EOS {

namespace {

// The first approach splits the bulk evenly.
constexpr double EvenSplit = 0.5;
constexpr std::int64_t Halite = 3, Sylvite = 4, HaliteSylvitePair = 5;

// The vapour mole fraction from the lever rule on the three molar volumes,
// kept inside (0, 1) by moving from the previous one; e becomes the vapour's
// volume fraction where the rule applies.
double LeverRule(double V, double VX, double VY, double previous, double& e) {
    double F = EvenSplit;
    if (V > 0 && VX != VY) {
        e = VY * (VX - V) / (V * (VX - VY));
        // Near the largest doubles the products overflow where the ratios do not.
        if (!std::isfinite(e)) e = VY * ((VX - V) / V) / (VX - VY);
        F = e * VX / (VY + e * (VX - VY));
    }
    // A fraction that is no number lies on neither side: it moves toward 1 as one above.
    if (!(F < 1)) F = (previous + 1) / 2;
    if (F <= 0) F = previous / 2;
    return F;
}

// The start volume of one phase (0 liquid-like, 1 vapour-like) of composition c at
// (T, P): for nearly pure water from the water saturation curve; else the root in
// the bracket V1..V2 beside the bulk's volume where it holds one on a falling
// pressure curve; else the phase's root searched from the modified
// Redlich-Kwong estimate, where it lies on a falling curve. 0 where none is found.
double StartVolume(std::int64_t phase, const Composition& c, double T, double P, double V1, double V2,
                   const PhaseEvaluator& evaluator) {
    if (c[H2O] > 0.985)
        if (const double saturated = WaterSaturation(phase == 0 ? 1 : 2, T); saturated > 0) return saturated;
    const auto falling = [&](double V) {
        const double dV = 1e-6 * V;
        return evaluator.Pressure(c, T, V + dV) < evaluator.Pressure(c, T, V - dV);
    };
    const double V = evaluator.Volume(phase, c, T, P, V1, V2).Root;
    if (V >= V1 && V <= V2 && falling(V)) return V;
    // The phase's search around the estimate scans the whole volume range for its root.
    const double estimate = MRKVolume(phase == 0 ? 2 : 0, c, T, P);
    const double middle = estimate > 0 ? estimate : (V1 + V2) / 2;
    const double found = evaluator.Volume(phase, c, T, P, 0.95 * middle, 1.05 * middle).Root;
    return found > 0 && falling(found) ? found : 0;
}

}  // namespace

LiquidVapourStart LiquidVapourFirstApproach(const Composition& x, double T, double V,
                                            const PhaseEvaluator& evaluator) {
    LiquidVapourStart start;
    start.VolumeFraction = EvenSplit;
    start.P = 0.5 * (RaoultPressure(x, T, 0) + RaoultPressure(x, T, 1));
    start.K = WilsonKValues(T, start.P);
    const PhaseSplit split = SplitByDistribution(x, start.K, EvenSplit);
    start.X = split.X;
    start.Y = split.Y;
    start.VX = StartVolume(0, start.X, T, start.P, 0.85 * V, 0.95 * V, evaluator);
    start.VY = StartVolume(1, start.Y, T, start.P, 1.05 * V, 1.15 * V, evaluator);
    return start;
}

LiquidVapourInput LiquidVapourInputFrom(const Composition& x, double T, double V, const LiquidVapourStart& start) {
    LiquidVapourInput input;
    input.Bulk = x;
    input.T = T;
    input.V = V;
    input.P = start.P;
    input.VolumeFraction = start.VolumeFraction;
    input.X = start.X;
    input.Y = start.Y;
    input.VX = start.VX;
    input.VY = start.VY;
    return input;
}

TwoPhaseJudgement JudgeLiquidVapour(const LiquidVapourResult& r, const Composition& x, double T, double V,
                                    const PhaseEvaluator& evaluator) {
    return JudgeSplit({.X = r.X, .Y = r.Y, .PhiX = r.PhiX, .PhiY = r.PhiY, .P = r.P, .VX = r.VX, .VY = r.VY,
                       .PX = evaluator.Pressure(r.X, T, r.VX), .PY = evaluator.Pressure(r.Y, T, r.VY)},
                      x, V, r.VapourMoleFraction);
}

LiquidVapourResult LiquidVapourSplit(const LiquidVapourInput& input, const PhaseEvaluator& evaluator) {
    const Composition& x = input.Bulk;
    const double T = input.T;

    LiquidVapourResult result;
    result.X = Normalised(input.X);
    result.Y = Normalised(input.Y);
    result.VX = input.VX;
    result.VY = input.VY;
    result.VolumeFraction = input.VolumeFraction;
    result.VapourMoleFraction = input.VolumeFraction;
    if (!ValidBulk(x) || !(input.V > MinimumVolume(x) && std::isfinite(input.V))) {
        result.Exit = LiquidVapourExit::InvalidBulk;
        return result;
    }

    // The compositions the next iteration evaluates.
    PhaseSplit next{result.X, result.Y};
    CirclingWatch circling;
    TwoPhaseSecant secant;
    if (input.TypedBracket) {
        secant.Previous = input.Lower;
        secant.Current = input.Upper;
    } else {
        secant.Previous = 0.9 * input.P;
        secant.Current = input.P;
    }

    CountedIterations iterations;
    for (std::int64_t n = 0; n <= input.MaxIterations; ++n) {
        iterations.Next();
        result.Iteration = n;
        const double step = secant.Advance(input.Correction);
        // Equal residuals in a row give 0 / 0: no pressure to evaluate.
        if (StepDiverged(step)) {
            result.Exit = LiquidVapourExit::Diverged;
            return result;
        }
        result.P = secant.Current = KeptPositive(secant.Current, step);

        // Both phases, also when the first has no volume: the record shows both.
        result.X = next.X;
        result.Y = next.Y;
        const CoexistingPhase X = EvaluatePhase(0, result.X, T, result.P, result.VX, evaluator);
        const CoexistingPhase Y = EvaluatePhase(1, result.Y, T, result.P, result.VY, evaluator);
        result.VX = X.Volume;
        result.VY = Y.Volume;
        if (X.Found) result.PhiX = X.Phi;
        if (Y.Found) result.PhiY = Y.Phi;
        result.PhaseXLost = !X.Found;
        result.PhaseYLost = !Y.Found;
        if (!X.Found || !Y.Found) {
            result.Exit = LiquidVapourExit::PhaseLost;
            return result;
        }

        result.VapourMoleFraction =
            LeverRule(input.V, result.VX, result.VY, result.VapourMoleFraction, result.VolumeFraction);
        const PhaseSplit split =
            SplitByDistribution(x, DistributionRatios(result.PhiX, result.PhiY), result.VapourMoleFraction);
        secant.CurrentResidual = split.Residual;
        // As at the bubble point: the compositions evaluated must be those given back.
        const bool settled = CompositionsSettled(result.X, split.X) && CompositionsSettled(result.Y, split.Y);
        if (StepConverged(step, split.Residual) && (settled || n == 0)) {
            result.Exit = LiquidVapourExit::Converged;
            result.Judgement = JudgeLiquidVapour(result, x, T, input.V, evaluator);
            return result;
        }
        if (input.StopCircling && circling.Circles(n, StepConverged(step, split.Residual), result.X, result.Y, split))
            break;
        next = split;
        Yield();
    }
    result.Exit = LiquidVapourExit::IterationsUsedUp;
    return result;
}

SLVPressureResult SolidLiquidVapourPressure(const Composition& x, double T) {
    SLVPressureResult r;
    for (double xi : x) {
        if (!(xi >= 0 && std::isfinite(xi))) {
            r.Outcome = SLVOutcome::NoComposition;
            return r;
        }
    }
    if (!(T > RangeLowestTemperature)) return r;
    const double salt = x[NaCl] + x[KCl];
    if (!(salt > 0)) {
        r.Outcome = SLVOutcome::NoSalt;
        return r;
    }
    r.Ratio = x[NaCl] / salt;
    r.BoundaryRatio = SLVRatioSecant(HaliteSylvitePair, T);
    // The search gives 0 when it fails, which no fluid's ratio may be read against.
    if (!(r.BoundaryRatio > 0)) {
        r.Outcome = SLVOutcome::NoSaltRatio;
        return r;
    }
    r.Salt = r.Ratio >= r.BoundaryRatio ? Halite : Sylvite;
    r.Water = SLVLiquidus(r.Salt, T, r.Ratio);
    r.SaltNaCl = (1 - r.Water) * r.Ratio;
    // The rest of the liquid, where the fluid has KCl: without it the rest is a rounding error
    // of either sign, and with the least KCl it may round below 0.
    r.SaltKCl = x[KCl] > 0 ? std::max(0.0, (1 - r.SaltNaCl) - r.Water) : 0;
    // A liquidus fit that leaves the water fraction outside 0 to 1 gives no liquid.
    if (!(r.Water >= 0 && r.Water <= 1)) {
        r.Outcome = SLVOutcome::NoPressure;
        return r;
    }
    r.P = SLVCurvePressure(r.Salt, r.Water, r.SaltNaCl, r.SaltKCl, T);
    r.Outcome = r.P > 0 ? SLVOutcome::Found : SLVOutcome::NoPressure;
    return r;
}

}  // namespace EOS
