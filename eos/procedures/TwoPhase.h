// Two-phase building blocks: what the bubble/dew point and the liquid-vapour
// split share. Phase X is the liquid-like, phase Y the vapour-like phase.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// The two evaluations the two-phase iterations make of each phase; the
// standard one is the model's, tests put stand-ins in its place.
struct PhaseEvaluator {
    // Molar volume (cm3/mol) of the liquid-like (phase 0) or vapour-like (1)
    // root near the bracket V1, V2: PhaseVolume.
    std::function<RootResult(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2)>
        Volume;
    // Fugacity coefficients by component of the phase x at (T, P, V), from the
    // compacted array forms (FugacitiesFromArrayForms); no value where the
    // model gives none.
    std::function<std::optional<Vector5>(const Composition& x, double T, double P, double V)> Coefficients;
    // The pressure (MPa) of the phase x at (T, V) from the derivative sets
    // (PressureFromSets), 0 where there is none. The verdict tests with it that
    // each reported volume is a root at the reported P.
    std::function<double(const Composition& x, double T, double V)> Pressure;
};
const PhaseEvaluator& StandardPhaseEvaluator();

// One phase at (T, P): its molar volume and its fugacity coefficients there.
struct CoexistingPhase {
    bool Found = false;  // false: no volume, or no coefficients at it
    double Volume = 0;   // cm3/mol, as the search returned it
    Vector5 Phi{};       // by component; meaningful only when Found
};
// The phase's volume searched within 5 % of its volume of the previous
// iteration (or the start volume), then its fugacity coefficients.
CoexistingPhase EvaluatePhase(std::int64_t phase, const Composition& x, double T, double P, double previousVolume,
                              const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

// The distribution ratios K_i = phiX_i / phiY_i, 1 where phiY_i is not above 0.
Vector5 DistributionRatios(const Vector5& phiX, const Vector5& phiY);

// The tangent-plane distance (per RT) of a trial phase W from the bulk x at one T and
// P, from their fugacity coefficients: the sum over the bulk's components of
// W_i ln(W_i / w_i), w_i = x_i phiBulk_i / phiW_i. Below 0, W lies below the bulk's
// tangent plane: the bulk is not stable.
double TangentPlaneDistance(const Composition& x, const Vector5& phiBulk, const Composition& W, const Vector5& phiW);

// The split of the bulk x with ratios K and a vapour mole fraction F: for a
// present component d_i = (K_i - 1) F + 1, X_i = x_i / d_i (x_i when d_i is not
// above 0), Y_i = K_i X_i; absent components get 0. Residual is sum X - sum Y
// before normalisation; X and Y are then each divided by their sum (all 0
// when that sum is not above 0). F = 0 is the bubble point (X = x), F = 1 the
// dew point (Y = x).
struct PhaseSplit {
    Composition X{}, Y{};
    double Residual = 0;
};
PhaseSplit SplitByDistribution(const Composition& x, const Vector5& K, double F);

// The composition divided by the sum of its present components' fractions (a
// component is present when its bulk fraction in x is above 0); absent
// components get 0, and everything 0 when that sum is not above 0.
Composition NormalisedOver(const Composition& x, const Composition& phase);
// The composition divided by the sum of its five fractions as they stand;
// everything 0 when that sum is not above 0.
Composition Normalised(const Composition& phase);

// The fugacities f_i = phi_i x_i P (MPa) of a phase x with the coefficients phi at P, as
// the two-phase results show them beside the compositions.
Vector5 PhaseFugacities(const Composition& x, const Vector5& phi, double P);

// The damped secant iteration of the two-phase procedures on the residual
// sum X - sum Y. It starts from two values of the iterated quantity with the
// fixed residuals -0.01 and +0.01: the start values themselves are never
// evaluated, so the first point is Current + damping (Previous - Current) / 2.
struct TwoPhaseSecant {
    double Previous = 0, Current = 0;
    double PreviousResidual = -0.01, CurrentResidual = 0.01;
    // Moves on by the damped secant step and returns the step; the new point
    // is Current (a guard may still correct it).
    double Advance(double damping);
};
// Whether a two-phase run circles: the secant's step stayed negligible for the
// last Window iterations while the compositions changed each time by at least
// half as much as Window iterations before. The pressure (or temperature) is
// then frozen and the substitution goes round without settling; the runs of the
// tests that converge cut that change to a quarter at most over the window.
class CirclingWatch {
public:
    // After iteration n, with the compositions it evaluated and the substitution's.
    bool Circles(std::int64_t n, bool stepNegligible, const Composition& evaluatedX, const Composition& evaluatedY,
                 const PhaseSplit& split);

private:
    static constexpr int Window = 10;
    std::array<double, Window> changes{};
    int negligibleSteps = 0;
};
// A step that is not finite or exceeds 1e300 in magnitude: the iteration
// diverged (tested before the point is evaluated, which it cannot be).
bool StepDiverged(double step);
// A step below 1e-10, or a residual of exactly 0 at the new point: converged.
bool StepConverged(double step, double residual);
// A pressure or temperature the secant put at or below 0 becomes half the
// previous one: the model has no state there.
double KeptPositive(double u, double step);
// Whether the phase compositions stayed from one substitution to the next:
// each present fraction within a relative 1e-10. The secant's step alone
// says nothing of them.
bool CompositionsSettled(const Composition& before, const Composition& after);
// A bulk the two-phase procedures take: every fraction finite and at least 0,
// their sum 1 within 1e-8.
bool ValidBulk(const Composition& x);

// What a two-phase calculation's reported state says about itself, the tests
// in this order, the last that holds standing:
// - compositions nearly equal: sum |X_i - Y_i| < 1e-4 over every component,
//   one present in a single phase included, not for a pure fluid;
// - fugacities unequal: the total difference sum P |phiX_i X_i - phiY_i Y_i|
//   above 1e-4 MPa, or some present component's ln f differing between the
//   phases by more than 1e-6 (at low pressure the total passes percents), or
//   a volume that is no root at P for its own phase (its model pressure more
//   than 1e-6 relative from P): no equal-fugacity state at P;
// - the liquid's molar volume above the vapour's (swapped);
// - one phase found twice: both volumes within 0.01 cm3/mol, or within 1 %
//   of each other with the compositions within 1e-2 in sum |X_i - Y_i| (for a
//   mixture, only where some ln f differ by more than 1e-9: phases that close
//   whose ln f agree to 1e-9 are two, near their critical point);
// - for a split, the lever rule broken: the vapour mole fraction F not
//   inside (0, 1), or (1 - F) VX + F VY not V to 1e-9 relative, or the bulk
//   not (1 - F) X + F Y to 1e-9: the bulk is one phase at this T and V
//   (unless the phases are swapped or one, which stands over it).
enum class TwoPhaseVerdict {
    Sound,
    NearlyEqualCompositions,
    UnequalFugacities,
    SwappedVolumes,
    NearlyEqualVolumes,
    OnePhaseBulk,
};
struct TwoPhaseJudgement {
    TwoPhaseVerdict Verdict = TwoPhaseVerdict::Sound;
    double FugacityDifference = 0;  // MPa: sum P |phiX_i X_i - phiY_i Y_i|
};
// One state of two phases: the compositions, coefficients and volumes belong
// together, PX and PY are the model's pressures at (X, VX) and (Y, VY).
struct TwoPhaseState {
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    double P = 0, VX = 0, VY = 0;
    double PX = 0, PY = 0;
};
TwoPhaseJudgement JudgeTwoPhase(const TwoPhaseState& state);
// The same with the lever rule of a split of the bulk x of molar volume V
// into 1 - F moles of X and F of Y.
TwoPhaseJudgement JudgeSplit(const TwoPhaseState& state, const Composition& x, double V, double F);

}  // namespace EOS
