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
    Denser,            // one phase: denser than the bulk at the boundary state Boundary (the nearest of larger volume)
    Thinner,           // one phase: thinner than the bulk at every boundary state (Boundary the thinnest)
    NoBoundaryAtT,     // one phase: the boundary does not reach T (above the cricondentherm, beyond the critical point)
    // No state inside the model's range: T beyond the traced envelope's, V not above the
    // least volume; or the split (State) at a temperature or pressure outside the range.
    OutsideRange,
    NotReached,        // no curve passes V, and the continuation of one stalled: undecided
};

struct EnvelopeSplitResult {
    EnvelopeSplitOutcome Outcome = EnvelopeSplitOutcome::NotReached;
    NewtonTwoPhase State;  // its Iterations those of the solve that gave it
    // The boundary state the split was continued from, or the one that bounds the
    // one-phase bulk (the nearest on its side).
    std::optional<EnvelopePoint> Boundary;
};

// The split of the envelope's bulk at T (K) and V (cm3/mol). The splits at T form
// curves that run from one boundary state at T (F = 0 at a bubble point, 1 at a dew
// point) to another; each is followed from the boundary states (those whose kind puts
// V on their two-phase side first) by continuation in F or in ln V, whichever changes
// faster, each step a Newton solve from a start extrapolated from the last two
// solutions, until it passes V. Of several splits at V the one of least Helmholtz
// energy. One phase where every curve followed ends before V or heads away from it.
EnvelopeSplitResult EnvelopeSplit(const PhaseEnvelope& envelope, double T, double V,
                                  const TwoPhaseOptions& options = {});

}  // namespace EOS
