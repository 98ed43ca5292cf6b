// The two-phase boundary of one bulk composition traced as a curve: its bubble
// and dew branches in (T, P), through the critical points where they meet, kept
// as a value from which the states at a given temperature or pressure are read.
#pragma once

#include <optional>
#include <vector>

#include "eos/procedures/TwoPhaseNewton.h"
#include "eos/procedures/TwoPhaseOptions.h"

namespace EOS {

// One state of the boundary: X the denser, Y the less dense phase, at T (K) and
// P (MPa) with their molar volumes (cm3/mol). At a bubble point the bulk is X and
// Y the incipient phase; at a dew point the bulk is Y and X the incipient phase.
struct EnvelopePoint {
    double T = 0, P = 0;
    Composition X{}, Y{};
    double VX = 0, VY = 0;
    Homogenisation Kind = Homogenisation::BubblePoint;
    bool SaltMelt = false;  // the incipient phase is mostly salt: a melt, outside the model's calibration
    std::int64_t Iterations = 0;  // of a state read off the curve: the Newton iterations of its solves
    const Composition& Incipient() const { return Kind == Homogenisation::BubblePoint ? Y : X; }
};

// Why a branch ends where it does.
enum class EnvelopeEnd {
    LowestPressure,      // below TwoPhaseOptions::LowestPressure (a salt-melt branch falling to kPa)
    HighestPressure,     // above TwoPhaseOptions::HighestPressure
    LowestTemperature,   // below TwoPhaseOptions::LowestSaltFreeTemperature (LowestSaltyTemperature)
    HighestTemperature,  // above TwoPhaseOptions::HighestTemperature
    Closed,              // back at its own first point: the branch is a loop
    Joined,              // on a branch traced before, which goes on from there
    NoStep,              // no step converged down to the shortest: a turn or end of the model
    MostPoints,          // the bound on a branch's points
};

// One traced curve: its points in order along it, the formulation its solves used
// (the bulk's phase kept through critical points), and why each end ended.
struct EnvelopeBranch {
    std::vector<EnvelopePoint> Points;
    Homogenisation Formulation = Homogenisation::BubblePoint;
    EnvelopeEnd FrontEnd = EnvelopeEnd::NoStep, BackEnd = EnvelopeEnd::NoStep;
};

// Where a branch passes a critical point: interpolated to ln K = 0 from solved
// states on both sides; between points Index - 1 and Index of its branch.
struct EnvelopeCriticalPoint {
    double T = 0, P = 0, V = 0;
    int Branch = 0, Index = 0;
};

struct PhaseEnvelope {
    Composition Bulk{};  // normalised
    std::vector<EnvelopeBranch> Branches;
    std::vector<EnvelopeCriticalPoint> CriticalPoints;
    // The states of highest pressure and of highest temperature inside a branch
    // (none where the extreme is a branch's end), each solved at the extreme.
    std::optional<EnvelopePoint> Cricondenbar, Cricondentherm;
    std::int64_t Iterations = 0;  // Newton iterations of every solve of the trace
};

// The boundary of x: from the bubble and dew points at the start temperatures
// (first approach, its Newton solve, else its substitution polished); for a salty
// bulk, from the boundary beside a brine below its tangent plane at hundreds of
// MPa; and from beside each critical point of the critical-point procedure that no
// branch passed. Each start not on a branch already traced is followed both ways
// until a bound. Every point is a converged solution of the full equations.
PhaseEnvelope TracePhaseEnvelope(const Composition& x, const TwoPhaseOptions& options = {});

// The boundary's states at temperature T (K), or at pressure P (MPa): each
// crossing of a branch, solved by Newton from its interpolation, and next to a
// critical point (where Newton at the value stops anywhere within rounding) read
// off the curve's interpolation through the point; ascending in P (in T). Empty
// where the curve does not cross the line.
std::vector<EnvelopePoint> EnvelopeStatesAtT(const PhaseEnvelope& envelope, double T,
                                             const TwoPhaseOptions& options = {});
std::vector<EnvelopePoint> EnvelopeStatesAtP(const PhaseEnvelope& envelope, double P,
                                             const TwoPhaseOptions& options = {});

// The lowest temperature (K) a curve of x is traced down to.
double LowestEnvelopeTemperature(const Composition& x, const TwoPhaseOptions& options = {});

// Whether x has one component alone: its envelope holds no curve.
bool PureFluid(const Composition& x);
// A pure fluid's envelope holds no curve: its boundary at the given T (K) or P (MPa) is
// its saturation state, solved by Newton from the first approach. PhasesMerged beyond
// the critical point.
NewtonTwoPhase PureFluidSaturation(const Composition& x, GivenCondition given, double value,
                                   const TwoPhaseOptions& options = {});

}  // namespace EOS
