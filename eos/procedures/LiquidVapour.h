// Liquid-vapour split: a bulk fluid of given molar volume and temperature split
// into a liquid-like and a vapour-like phase at their equilibrium pressure, and
// the solid-liquid-vapour pressure of H2O-NaCl-KCl
#pragma once

#include <cstdint>

#include "eos/procedures/TwoPhase.h"

namespace EOS {

// The first approach from ideal-mixture laws, the start of the split.
struct LiquidVapourStart {
    double P = 0;               // MPa: the mean of the ideal bubble and dew pressures
    double VolumeFraction = 0;  // of phase Y, 0.5: an even split, which is also the mole fraction's start
    Vector5 K{};                // Wilson K-values at (T, P)
    Composition X{}, Y{};       // the even split by K, normalised
    // cm3/mol: for a phase of more than 0.985 water from the water saturation
    // curve at T; else the root just below (X) or just above (Y) the bulk
    // volume where that bracket holds one with dP/dV < 0; else the phase's
    // root searched (PhaseVolume) from its modified Redlich-Kwong volume, where
    // dP/dV < 0 there. 0 where none.
    double VX = 0, VY = 0;
};
LiquidVapourStart LiquidVapourFirstApproach(const Composition& x, double T, double V,
                                            const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

struct LiquidVapourInput {
    Composition Bulk{};
    double T = 0, V = 0;            // K, cm3/mol
    double P = 0;                   // MPa, the start pressure
    double VolumeFraction = 0;      // of phase Y at the start, taken as its mole fraction too
    Composition X{}, Y{};           // start compositions, normalised here by their own sums
    double VX = 0, VY = 0;          // start molar volumes
    bool TypedBracket = false;      // start the secant from Lower and Upper, not 0.9 P and P
    double Lower = 0, Upper = 0;    // MPa
    std::int64_t MaxIterations = 200;  // the last iteration's index; the caller bounds it
    double Correction = 1;          // damping of each secant step
    bool StopCircling = false;      // as at the bubble point: the tracing's own runs only
};
// The start of the split from its first approach, with the usual settings.
LiquidVapourInput LiquidVapourInputFrom(const Composition& x, double T, double V, const LiquidVapourStart& start);

// How the iteration ended.
enum class LiquidVapourExit {
    IterationsUsedUp,
    Diverged,     // a step not finite or above 1e300 in magnitude: not evaluated
    PhaseLost,    // a phase without a molar volume or fugacity coefficients
    Converged,    // a step below 1e-10 MPa or a residual of exactly 0 with the compositions
                  // settled; in iteration 0 the step alone
    InvalidBulk,  // a bulk that ValidBulk refuses or a volume not finite and above MinimumVolume: nothing evaluated
    // The automatic split only: the bulk is one phase at this T and V (its bubble or
    // dew point at T says so, or it has neither there). No result.
    OnePhaseBulk,
};
struct LiquidVapourResult {
    LiquidVapourExit Exit = LiquidVapourExit::IterationsUsedUp;
    std::int64_t Iteration = 0;  // index of the last iteration, counted from 0
    double P = 0;                // MPa, of the last iteration
    double VolumeFraction = 0;   // of phase Y by the lever rule (the start value until it applied)
    double VapourMoleFraction = 0;  // the split's, from the volume fraction and the guards
    double VX = 0, VY = 0;       // cm3/mol, as the last searches returned them
    bool PhaseXLost = false, PhaseYLost = false;  // the phases the last iteration did not find
    // The normalised compositions the last complete iteration evaluated, with
    // their coefficients (0 where never found): one state with VX and VY.
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    TwoPhaseJudgement Judgement; // of a converged run, the lever rule included
    bool Converged() const { return Exit == LiquidVapourExit::Converged; }
    bool Sound() const { return Converged() && Judgement.Verdict == TwoPhaseVerdict::Sound; }
};

// The split: a damped secant search in P on sum X - sum Y. Each iteration finds
// both phase volumes near the previous ones and their fugacity coefficients,
// K_i = phiX_i / phiY_i, the vapour mole fraction from the lever rule on the
// three molar volumes, and the split of the bulk by K. Guards: a pressure at or
// below 0 becomes half the previous one; a vapour fraction at or above 1 moves
// halfway from the previous one to 1, one at or below 0 halves the previous
// one; equal phase volumes split evenly. Yields once per iteration.
// The verdict on the record's split of the bulk x at (T, V) (JudgeSplit, its vapour mole
// fraction the lever rule's F), its volumes tested with the evaluator's pressures.
TwoPhaseJudgement JudgeLiquidVapour(const LiquidVapourResult& r, const Composition& x, double T, double V,
                                    const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

LiquidVapourResult LiquidVapourSplit(const LiquidVapourInput& input,
                                     const PhaseEvaluator& evaluator = StandardPhaseEvaluator());


// The pressure of the solid-liquid-vapour curve of H2O-NaCl-KCl at T for the
// NaCl:KCl ratio r of x: the liquid saturated with halite (when r is at least
// the ratio at which the halite and sylvite liquidus meet) or sylvite at T.
enum class SLVOutcome {
    Found,
    NoComposition, // a fraction of x is negative or not a number
    BelowRange,    // T not above 573.15 K
    NoSalt,        // neither NaCl nor KCl in x
    NoSaltRatio,   // the ratio at which the two liquidus surfaces meet was not found
    NoPressure,    // no saturated liquid at T, or the curve gives no pressure above 0 for it
};
struct SLVPressureResult {
    SLVOutcome Outcome = SLVOutcome::BelowRange;
    double Ratio = 0;           // r of x
    double BoundaryRatio = 0;   // where the two surfaces meet at T
    std::int64_t Salt = 0;      // the saturating solid: 3 halite, 4 sylvite
    double Water = 0, SaltNaCl = 0, SaltKCl = 0;  // mole fractions of the saturated liquid, each 0 to 1
    double P = 0;               // MPa
};
SLVPressureResult SolidLiquidVapourPressure(const Composition& x, double T);

}  // namespace EOS
