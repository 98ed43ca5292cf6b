// Bubble and dew point: the first approach from ideal-mixture laws and the
// final iteration on the equality of the two phases' fugacities.
#include <cmath>

#include "eos/procedures/BubbleDewPoint.h"

namespace EOS {

namespace {

// The fixed start temperature of a given pressure (K), near water's critical point.
constexpr double StartTemperature = 647.15;

double VapourFraction(Homogenisation mode) { return mode == Homogenisation::DewPoint ? 1 : 0; }

// Halfway from the previous value (value - step) to the limit when value fell to or below it.
double KeptAbove(double value, double step, double limit) {
    return value <= limit ? (value - step + limit) / 2 : value;
}

// The temperature (K) at which Raoult's law (with Dalton's at the dew point) gives
// P, anywhere the final iteration takes a temperature: above 10 °C for pure water,
// 300 °C for water with NaCl, 0 °C otherwise, up to the two-phase limit; the fixed
// start where it gives P nowhere there.
double RaoultTemperature(const Composition& x, Homogenisation mode, double P) {
    const std::int64_t raoult = mode == Homogenisation::DewPoint ? 1 : 0;
    const auto excess = [&](double T) { return std::log(RaoultPressure(x, T, raoult) / P); };
    double low = x[H2O] == 1                  ? LowestWaterHomogenisationTemperature
                 : x[H2O] > 0 && x[NaCl] > 0 ? RangeLowestTemperature
                                              : LowestTemperature,
           high = HighestTwoPhaseTemperature;
    // Each component's vapour pressure rises with T, so does the ideal pressure.
    if (!(excess(low) <= 0 && excess(high) >= 0)) return StartTemperature;
    for (int k = 0; k < 60; ++k) {
        const double middle = (low + high) / 2;
        (excess(middle) < 0 ? low : high) = middle;
    }
    return (low + high) / 2;
}

}  // namespace

BubbleDewStart BubbleDewFirstApproach(const Composition& x, Homogenisation mode, GivenCondition given,
                                      double value) {
    BubbleDewStart start;
    if (!ValidBulk(x)) return start;
    const double f = VapourFraction(mode);
    if (given == GivenCondition::Temperature) {
        start.T = value;
        start.P = RaoultPressure(x, value, mode == Homogenisation::DewPoint ? 1 : 0);
    } else {
        start.T = RaoultTemperature(x, mode, value);
        start.P = value;
    }
    const PhaseSplit split = SplitByDistribution(x, WilsonKValues(start.T, start.P), f);
    start.X = split.X;
    start.Y = split.Y;
    if (start.X[H2O] > 0.985 || start.Y[H2O] > 0.985) {
        start.VX = WaterSaturation(1, start.T);
        start.VY = WaterSaturation(2, start.T);
    } else {
        start.VX = MRKVolume(2, start.X, start.T, start.P);
        start.VY = MRKVolume(0, start.Y, start.T, start.P);
    }
    if (!(start.VX > 0 && start.VX < start.VY)) {
        start.VX = 30;
        start.VY = 100;
    }
    return start;
}

BubbleDewInput BubbleDewInputFrom(const Composition& x, Homogenisation mode, GivenCondition given, double value) {
    BubbleDewInput input;
    input.Bulk = x;
    input.Mode = mode;
    input.Given = given;
    input.Start = BubbleDewFirstApproach(x, mode, given, value);
    return input;
}

TwoPhaseJudgement JudgeBubbleDew(const BubbleDewResult& r, const PhaseEvaluator& evaluator) {
    return JudgeTwoPhase({.X = r.X, .Y = r.Y, .PhiX = r.PhiX, .PhiY = r.PhiY, .P = r.P, .VX = r.VX, .VY = r.VY,
                          .PX = evaluator.Pressure(r.X, r.T, r.VX), .PY = evaluator.Pressure(r.Y, r.T, r.VY)});
}

BubbleDewResult BubbleDewIteration(const BubbleDewInput& input, const PhaseEvaluator& evaluator) {
    const Composition& x = input.Bulk;
    const double f = VapourFraction(input.Mode);
    const bool temperatureGiven = input.Given == GivenCondition::Temperature;

    BubbleDewResult result;
    result.T = input.Start.T;
    result.P = input.Start.P;
    result.VX = input.Start.VX;
    result.VY = input.Start.VY;
    if (!ValidBulk(x)) {
        result.Exit = BubbleDewExit::InvalidBulk;
        return result;
    }
    result.X = NormalisedOver(x, input.Start.X);
    result.Y = NormalisedOver(x, input.Start.Y);
    // The compositions the next iteration evaluates.
    Composition nextX = result.X, nextY = result.Y;

    CirclingWatch circling;
    TwoPhaseSecant secant;
    if (input.TypedStart) {
        secant.Previous = input.Lower;
        secant.Current = input.Upper;
    } else if (temperatureGiven) {
        secant.Previous = 0.9 * input.Start.P;
        secant.Current = input.Start.P;
    } else {
        secant.Previous = input.Start.T - 10;
        secant.Current = input.Start.T;
    }

    CountedIterations iterations;
    for (std::int64_t n = 0; n <= input.MaxIterations; ++n) {
        iterations.Next();
        result.Iteration = n;
        const double step = secant.Advance(input.Correction);
        if (StepDiverged(step)) {
            result.Exit = BubbleDewExit::Diverged;
            return result;
        }
        double u = KeptPositive(secant.Current, step);
        bool outside;
        if (temperatureGiven) {
            outside = u > HighestTwoPhasePressure;
            result.P = u;
        } else {
            if (x[H2O] == 1) u = KeptAbove(u, step, LowestWaterHomogenisationTemperature);
            if (x[H2O] > 0 && x[NaCl] > 0) u = KeptAbove(u, step, RangeLowestTemperature);
            outside = u > HighestTwoPhaseTemperature;
            result.T = u;
        }
        secant.Current = u;
        if (outside) {
            result.Exit = BubbleDewExit::LeftRange;
            return result;
        }

        // The bulk phase first, then the incipient one.
        result.X = nextX;
        result.Y = nextY;
        CoexistingPhase X, Y;
        if (input.Mode == Homogenisation::DewPoint) {
            Y = EvaluatePhase(1, result.Y, result.T, result.P, result.VY, evaluator);
            X = EvaluatePhase(0, result.X, result.T, result.P, result.VX, evaluator);
        } else {
            X = EvaluatePhase(0, result.X, result.T, result.P, result.VX, evaluator);
            Y = EvaluatePhase(1, result.Y, result.T, result.P, result.VY, evaluator);
        }
        result.VX = X.Volume;
        result.VY = Y.Volume;
        if (X.Found) result.PhiX = X.Phi;
        if (Y.Found) result.PhiY = Y.Phi;
        if (!X.Found || !Y.Found) {
            result.Exit = BubbleDewExit::LeftRange;
            return result;
        }

        const PhaseSplit split = SplitByDistribution(x, DistributionRatios(result.PhiX, result.PhiY), f);
        secant.CurrentResidual = split.Residual;
        // Converged when the step is negligible and the compositions the phases were
        // evaluated at are those the substitution gives back: the record then holds
        // them with their own volumes and coefficients.
        const bool settled = CompositionsSettled(result.X, split.X) && CompositionsSettled(result.Y, split.Y);
        if (StepConverged(step, split.Residual) && (settled || n == 0)) {
            // Iteration 0 stepped from the fixed start residuals only: nothing was solved.
            result.Exit = n >= 1 ? BubbleDewExit::Converged : BubbleDewExit::ConvergedAtStart;
            if (result.Success()) result.Judgement = JudgeBubbleDew(result, evaluator);
            return result;
        }
        if (input.StopCircling && circling.Circles(n, StepConverged(step, split.Residual), result.X, result.Y, split))
            break;
        nextX = split.X;
        nextY = split.Y;
        Yield();
    }
    result.Exit = BubbleDewExit::IterationsUsedUp;
    return result;
}

}  // namespace EOS
