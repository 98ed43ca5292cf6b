// The building blocks of the two-phase procedures: each phase's volume and
// fugacity coefficients, the split of the bulk by distribution ratios, the
// damped secant on the split's residual and the verdict on a solution.
#include <algorithm>
#include <cmath>

#include "eos/procedures/Procedures.h"

namespace EOS {

const PhaseEvaluator& StandardPhaseEvaluator() {
    static const PhaseEvaluator evaluator{
        PhaseVolume,
        [](const Composition& x, double T, double P, double V) -> std::optional<Vector5> {
            FugacitiesFromTerms(x, T, P, V);
            // The failure fill leaves the fugacity of a present component at 0.
            for (int i = 0; i < NumComponents; ++i)
                if (x[i] > 0 && !(FugacityValues[i] > 0)) return std::nullopt;
            return FugacityCoefficients;
        }};
    return evaluator;
}

CoexistingPhase EvaluatePhase(std::int64_t phase, const Composition& x, double T, double P, double previousVolume,
                              const PhaseEvaluator& evaluator) {
    CoexistingPhase result;
    result.Volume = evaluator.Volume(phase, x, T, P, 0.95 * previousVolume, 1.05 * previousVolume).Root;
    if (!(result.Volume > 0)) return result;
    if (const std::optional<Vector5> phi = evaluator.Coefficients(x, T, P, result.Volume)) {
        result.Phi = *phi;
        result.Found = true;
    }
    return result;
}

Vector5 DistributionRatios(const Vector5& phiX, const Vector5& phiY) {
    Vector5 K;
    for (int i = 0; i < NumComponents; ++i) K[i] = phiY[i] > 0 ? phiX[i] / phiY[i] : 1;
    return K;
}

namespace {

void DivideBySum(Composition& c, double sum) {
    for (double& v : c) v = sum > 0 ? v / sum : 0;
}

}  // namespace

PhaseSplit SplitByDistribution(const Composition& x, const Vector5& K, double F) {
    PhaseSplit split;
    double sumX = 0, sumY = 0;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        const double d = (K[i] - 1) * F + 1;
        split.X[i] = d > 0 ? x[i] / d : x[i];
        split.Y[i] = K[i] * split.X[i];
        sumX += split.X[i];
        sumY += split.Y[i];
    }
    split.Residual = sumX - sumY;
    DivideBySum(split.X, sumX);
    DivideBySum(split.Y, sumY);
    return split;
}

Composition NormalisedOver(const Composition& x, const Composition& phase) {
    Composition c{};
    double sum = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0) sum += c[i] = phase[i];
    DivideBySum(c, sum);
    return c;
}

Composition Normalised(const Composition& phase) {
    Composition c = phase;
    DivideBySum(c, c[0] + c[1] + c[2] + c[3] + c[4]);
    return c;
}

double TwoPhaseSecant::Advance(double damping) {
    const double step = (Previous - Current) * CurrentResidual / (CurrentResidual - PreviousResidual) * damping;
    Previous = Current;
    PreviousResidual = CurrentResidual;
    Current += step;
    return step;
}

bool StepDiverged(double step) { return !std::isfinite(step) || std::abs(step) > 1e300; }

bool StepConverged(double step, double residual) { return std::abs(step) < 1e-10 || residual == 0; }

double PositivePressure(double P, double step) { return P > 0 ? P : (P - step) / 2; }

TwoPhaseJudgement JudgeTwoPhase(const Composition& X, const Composition& Y, const Vector5& phiX,
                                const Vector5& phiY, double P, double VX, double VY) {
    double compositionDifference = 0;
    TwoPhaseJudgement judgement;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(X[i] > 0 && Y[i] > 0)) continue;
        compositionDifference += std::abs(X[i] - Y[i]);
        if (phiX[i] > 0 && phiY[i] > 0 && P > 0)
            judgement.FugacityDifference += P * std::abs(phiX[i] * X[i] - phiY[i] * Y[i]);
    }
    // The phases of a pure fluid (pure water, pure CO2, ...) have one composition by nature.
    const bool pure = std::any_of(X.begin(), X.end(), [](double f) { return f == 1; });
    if (compositionDifference < 1e-4 && !pure) judgement.Verdict = TwoPhaseVerdict::NearlyEqualCompositions;
    if (judgement.FugacityDifference > 1e-4) judgement.Verdict = TwoPhaseVerdict::UnequalFugacities;
    if (VX > VY) judgement.Verdict = TwoPhaseVerdict::SwappedVolumes;
    if (std::abs(VX - VY) < 0.01) judgement.Verdict = TwoPhaseVerdict::NearlyEqualVolumes;
    return judgement;
}

bool NoTwoPhaseState(TwoPhaseVerdict verdict) {
    return verdict == TwoPhaseVerdict::SwappedVolumes || verdict == TwoPhaseVerdict::NearlyEqualVolumes;
}

}  // namespace EOS
