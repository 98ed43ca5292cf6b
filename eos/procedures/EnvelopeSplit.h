// The liquid-vapour split of a bulk at (T, V) read off its traced two-phase
// boundary: the boundary's states at T bound the two-phase field in V, and the
// split is continued from the bounding state into the field to the asked volume.
#pragma once

#include <cstdint>
#include <optional>

#include "eos/procedures/PhaseEnvelope.h"

namespace EOS {

enum class EnvelopeSplitOutcome {
    Split,             // State holds the split, a converged solution of the full equations
    Denser,            // one phase: denser than the bulk at the boundary state Boundary
    Thinner,           // one phase: thinner than the bulk at the boundary state Boundary
    NoBoundaryAtT,     // one phase: the boundary does not reach T (above the cricondentherm, beyond the critical point)
    OutsideRange,      // no state inside the model's range: T outside it, or the split at a pressure outside it (State)
    NotReached,        // V lies in the two-phase field, but no continuation step converged
};

struct EnvelopeSplitResult {
    EnvelopeSplitOutcome Outcome = EnvelopeSplitOutcome::NotReached;
    NewtonTwoPhase State;  // its Iterations those of the solve that gave it
    // The boundary state the split was continued from, or the one that bounds the
    // one-phase bulk (the nearest on its side).
    std::optional<EnvelopePoint> Boundary;
};

// The split of the envelope's bulk at T (K) and V (cm3/mol). Along the bulk's
// isotherm each boundary state (the bulk's volume there: VX at a bubble point, VY at
// a dew point) is a crossing into or out of the two-phase field, and the bulk is one
// phase at the largest volumes: V lies in the field where an odd number of boundary
// volumes lie above it. The split is then continued in ln V from the nearer of the
// field's two bounding states (F = 0 at a bubble point, 1 at a dew point), each step
// a Newton solve of the split equations from a start extrapolated from the last two
// solutions, the step set by how far that start missed.
EnvelopeSplitResult EnvelopeSplit(const PhaseEnvelope& envelope, double T, double V,
                                  const TwoPhaseOptions& options = {});

}  // namespace EOS
