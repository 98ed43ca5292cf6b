// The building blocks of the two-phase procedures: each phase's volume and
// fugacity coefficients, the split of the bulk by distribution ratios, the
// damped secant on the split's residual and the verdict on a solution.
#include <algorithm>
#include <cmath>
#include <limits>

#include "eos/procedures/TwoPhase.h"

namespace EOS {

const PhaseEvaluator& StandardPhaseEvaluator() {
    static const PhaseEvaluator evaluator{
        PhaseVolume,
        [](const Composition& x, double T, double P, double V) -> std::optional<Vector5> {
            const Fugacities f = FugacitiesFromArrayForms(x, T, P, V, false);
            // Equal fugacities need one above 0 for every present component: none
            // where the model gives none, nor where one underflows.
            for (int i = 0; i < NumComponents; ++i)
                if (x[i] > 0 && !(f.Values[i] > 0)) return std::nullopt;
            return f.Coefficients;
        },
        [](const Composition& x, double T, double V) { return PressureFromSets(x, T, V).value_or(0); }};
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

double TangentPlaneDistance(const Composition& x, const Vector5& phiBulk, const Composition& W, const Vector5& phiW) {
    double distance = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0 && W[i] > 0) distance += W[i] * std::log(W[i] / (x[i] * phiBulk[i] / phiW[i]));
    return distance;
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

Vector5 PhaseFugacities(const Composition& x, const Vector5& phi, double P) {
    Vector5 f{};
    for (int i = 0; i < NumComponents; ++i) f[i] = phi[i] * x[i] * P;
    return f;
}

double TwoPhaseSecant::Advance(double damping) {
    // Where the value stands still the step is 0, also when the residuals there are equal (0 / 0).
    const double step =
        Previous == Current ? 0 : (Previous - Current) * CurrentResidual / (CurrentResidual - PreviousResidual) * damping;
    Previous = Current;
    PreviousResidual = CurrentResidual;
    Current += step;
    return step;
}

bool CirclingWatch::Circles(std::int64_t n, bool stepNegligible, const Composition& evaluatedX,
                            const Composition& evaluatedY, const PhaseSplit& split) {
    double change = 0;
    for (int i = 0; i < NumComponents; ++i)
        change += std::abs(split.X[i] - evaluatedX[i]) + std::abs(split.Y[i] - evaluatedY[i]);
    negligibleSteps = stepNegligible ? negligibleSteps + 1 : 0;
    double& slot = changes[n % Window];
    const bool circles = negligibleSteps > Window && change >= 0.5 * slot;
    slot = change;
    return circles;
}

bool StepDiverged(double step) { return !std::isfinite(step) || std::abs(step) > 1e300; }

bool StepConverged(double step, double residual) { return std::abs(step) < 1e-10 || residual == 0; }

double KeptPositive(double u, double step) { return u > 0 ? u : (u - step) / 2; }

bool CompositionsSettled(const Composition& before, const Composition& after) {
    for (int i = 0; i < NumComponents; ++i)
        if (!(std::abs(after[i] - before[i]) <= 1e-10 * std::abs(before[i]))) return false;
    return true;
}

bool ValidBulk(const Composition& x) {
    double sum = 0;
    for (double f : x) {
        if (!(std::isfinite(f) && f >= 0)) return false;
        sum += f;
    }
    return std::abs(sum - 1) <= 1e-8;
}

namespace {

// Tolerances of the reported state: ln f between the phases, and the model's
// pressure at each volume against P, both relative.
constexpr double LnFugacityTolerance = 1e-6, RootTolerance = 1e-6;
// Near a critical point one phase found twice passes the tolerance above over a
// spread of volumes and compositions (its residual grows with the cube of the
// spread); a mixture's state whose ln f agree this closely is solved too tightly
// for that, and its phases stand as two.
constexpr double SolvedLnFugacityTolerance = 1e-9;

bool IsRootAt(double modelPressure, double P) { return std::abs(modelPressure - P) <= RootTolerance * P; }

}  // namespace

TwoPhaseJudgement JudgeTwoPhase(const TwoPhaseState& s) {
    double compositionDifference = 0, lnFugacityGap = 0;
    bool lnFugacitiesApart = false;
    TwoPhaseJudgement judgement;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(s.X[i] > 0) && !(s.Y[i] > 0)) continue;
        const double fX = s.PhiX[i] * s.X[i], fY = s.PhiY[i] * s.Y[i];
        const double gap = fX > 0 && fY > 0 ? std::abs(std::log(fX / fY)) : std::numeric_limits<double>::infinity();
        if (!(gap <= LnFugacityTolerance)) lnFugacitiesApart = true;
        lnFugacityGap = std::max(lnFugacityGap, gap);
        compositionDifference += std::abs(s.X[i] - s.Y[i]);
        if (!(s.X[i] > 0 && s.Y[i] > 0)) continue;
        if (s.PhiX[i] > 0 && s.PhiY[i] > 0 && s.P > 0) judgement.FugacityDifference += s.P * std::abs(fX - fY);
    }
    // The phases of a pure fluid (pure water, pure CO2, ...) have one composition by nature.
    const bool pure = std::any_of(s.X.begin(), s.X.end(), [](double f) { return f == 1; });
    const bool roots = s.P > 0 && IsRootAt(s.PX, s.P) && IsRootAt(s.PY, s.P);
    const bool nearlyOneVolume = std::abs(s.VX - s.VY) <= 0.01 * std::max(std::abs(s.VX), std::abs(s.VY));
    if (compositionDifference < 1e-4 && !pure) judgement.Verdict = TwoPhaseVerdict::NearlyEqualCompositions;
    if (judgement.FugacityDifference > 1e-4 || lnFugacitiesApart || !roots)
        judgement.Verdict = TwoPhaseVerdict::UnequalFugacities;
    if (!(s.VX <= s.VY)) judgement.Verdict = TwoPhaseVerdict::SwappedVolumes;
    const bool solvedMixture = !pure && lnFugacityGap <= SolvedLnFugacityTolerance;
    if (std::abs(s.VX - s.VY) < 0.01 || (nearlyOneVolume && compositionDifference < 1e-2 && !solvedMixture))
        judgement.Verdict = TwoPhaseVerdict::NearlyEqualVolumes;
    return judgement;
}

TwoPhaseJudgement JudgeSplit(const TwoPhaseState& s, const Composition& x, double V, double F) {
    TwoPhaseJudgement judgement = JudgeTwoPhase(s);
    bool balanced = F > 0 && F < 1 && std::abs((1 - F) * s.VX + F * s.VY - V) <= 1e-9 * V;
    for (int i = 0; i < NumComponents; ++i)
        balanced = balanced && std::abs((1 - F) * s.X[i] + F * s.Y[i] - x[i]) <= 1e-9;
    // Swapped phases, or one phase twice, say more than the rule they break.
    const bool volumesWrong = judgement.Verdict == TwoPhaseVerdict::SwappedVolumes ||
                              judgement.Verdict == TwoPhaseVerdict::NearlyEqualVolumes;
    if (!balanced && !volumesWrong) judgement.Verdict = TwoPhaseVerdict::OnePhaseBulk;
    return judgement;
}

}  // namespace EOS
