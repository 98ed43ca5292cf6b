#include "eos/procedures/OnePhaseState.h"

#include "eos/frame/Frame.h"

namespace EOS {

OnePhaseState StateAtTP(const Composition& x, double T, double P) {
    const MolarVolumeResult found = MolarVolumeAtTP(x, T, P, VolumeBracketing::Automatic);
    return {.Found = found.Outcome == VolumeOutcome::Found, .P = P, .V = found.V};
}

OnePhaseState StateAtTV(const Composition& x, double T, double V) {
    const std::optional<double> P = PressureFromFullSets(x, T, V);
    // A pressure of 0 is never shown as a result: it is no state either.
    if (!P || *P == 0) return {.Found = false, .P = 0, .V = V};
    return {.Found = true, .P = *P, .V = V};
}

}  // namespace EOS
