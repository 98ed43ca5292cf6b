#include "eos/procedures/OnePhaseState.h"

#include "eos/frame/Frame.h"

namespace EOS {

OnePhaseState StateAtTP(const Composition& x, double T, double P) {
    const MolarVolumeResult found = MolarVolumeAtTP(x, T, P, VolumeBracketing::Automatic);
    return {.Found = found.Outcome == VolumeOutcome::Found, .P = P, .V = found.V};
}

OnePhaseState StateAtTV(const Composition& x, double T, double V) {
    ClearDerivatives();
    const double P = PressureTV(x, T, V);
    return {.Found = P != 0, .P = P, .V = V};
}

}  // namespace EOS
