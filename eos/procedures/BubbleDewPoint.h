// Bubble and dew point: the homogenisation pressure at a given temperature or
// the homogenisation temperature at a given pressure
#pragma once

#include <cstdint>

#include "eos/procedures/TwoPhase.h"

namespace EOS {

// Bubble point: the bulk is phase X and phase Y the incipient vapour; dew
// point: the bulk is phase Y and phase X the incipient liquid.
enum class Homogenisation { BubblePoint, DewPoint };
enum class GivenCondition { Temperature, Pressure };

// The first approach from ideal-mixture laws, the start of the iteration.
struct BubbleDewStart {
    double T = 0, P = 0;   // K, MPa: the given one and its first approach
    Composition X{}, Y{};  // normalised
    double VX = 0, VY = 0; // cm3/mol
};
// Temperature given (K): P from Raoult's law (with Dalton's at the dew point);
// pressure given (MPa): T where that law gives P anywhere the final iteration
// takes a temperature (up to 1373.15 K), else 647.15 K. Wilson K-values at (T, P) split the bulk;
// the volumes from the water saturation curve for nearly pure water, else the
// modified Redlich-Kwong roots, and 30 and 100 cm3/mol unless the liquid's is
// positive and below the vapour's. The given value is taken as it is. A bulk
// that ValidBulk refuses gives the failure value, a start of zeros.
BubbleDewStart BubbleDewFirstApproach(const Composition& x, Homogenisation mode, GivenCondition given,
                                      double value);

struct BubbleDewInput {
    Composition Bulk{};
    Homogenisation Mode = Homogenisation::BubblePoint;
    GivenCondition Given = GivenCondition::Temperature;
    BubbleDewStart Start;  // T, P, X, Y, VX, VY as the user left them; X, Y normalised here
    bool TypedStart = false;           // iterate from Lower and Upper instead of the first approach
    double Lower = 0, Upper = 0;       // MPa or K, of the iterated quantity
    std::int64_t MaxIterations = 200;  // the last iteration's index; the caller bounds it
    double Correction = 1;             // damping of each secant step
    // The tracing's own runs only: end (out of iterations, at that index) once the
    // run circles (CirclingWatch).
    bool StopCircling = false;
};

// The input of a run from the first approach at the given value, with the usual settings.
BubbleDewInput BubbleDewInputFrom(const Composition& x, Homogenisation mode, GivenCondition given, double value);

enum class BubbleDewExit {
    Converged,         // in iteration 1 or later: a result
    ConvergedAtStart,  // in iteration 0, before a residual was evaluated: no result
    Diverged,
    LeftRange,         // above 600 MPa or 1373.15 K, or a phase without volume or fugacities
    IterationsUsedUp,
    InvalidBulk,       // a bulk that ValidBulk refuses: nothing evaluated
    // The automatic mode only, from the fluid's phase envelope; no result. Beyond the
    // fluid's critical point: only the other kind's states lie at the value.
    BeyondCriticalPoint,
    // Above the fluid's cricondentherm (T given) or cricondenbar (P given): one phase there.
    AboveEnvelope,
    // The fluid's two-phase boundary does not cross the value inside its bounds.
    NoState,
};
struct BubbleDewResult {
    BubbleDewExit Exit = BubbleDewExit::IterationsUsedUp;
    std::int64_t Iteration = 0;  // index of the last iteration, counted from 0
    double T = 0, P = 0;         // the given and the found condition
    // One state: the normalised compositions the last iteration evaluated,
    // with the volumes and coefficients it found for them.
    double VX = 0, VY = 0;
    Composition X{}, Y{};
    Vector5 PhiX{}, PhiY{};
    TwoPhaseJudgement Judgement; // of a converged run
    bool Success() const { return Exit == BubbleDewExit::Converged; }
    bool Sound() const { return Success() && Judgement.Verdict == TwoPhaseVerdict::Sound; }
};

// The final iteration: a damped secant search in P (temperature given) or T
// (pressure given) on sum X - sum Y, with the phase volumes and fugacity
// coefficients of the model at every step. Guards: a pressure or temperature
// at or below 0 becomes half the previous one; with the pressure given, pure
// water is kept above 283.15 K and water with NaCl above 573.15 K, each
// correction halfway from the previous value to its limit. Converged once the
// step test holds and the compositions have settled (in iteration 0, on the
// step alone). Yields once per iteration.
// The verdict on the record's state (JudgeTwoPhase): its volumes tested at its T with the
// evaluator's pressures. The iteration's and the automatic modes' records are judged alike.
TwoPhaseJudgement JudgeBubbleDew(const BubbleDewResult& r, const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

BubbleDewResult BubbleDewIteration(const BubbleDewInput& input,
                                   const PhaseEvaluator& evaluator = StandardPhaseEvaluator());

}  // namespace EOS
