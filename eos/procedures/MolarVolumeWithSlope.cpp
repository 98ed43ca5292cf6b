// The volume search of the molar-volume windows and the slope they show beside it.
#include "eos/procedures/MolarVolumeWithSlope.h"

#include "eos/frame/MixtureAtT.h"

namespace EOS {

MolarVolumeWithSlope MolarVolumeAndSlopeAtTP(const Composition& x, double T, double P,
                                             VolumeBracketing bracketing, double lower, double upper) {
    MolarVolumeWithSlope r;
    r.Volume = MolarVolumeAtTP(x, T, P, bracketing, lower, upper);
    if (r.Volume.Outcome != VolumeOutcome::Found) return r;
    if (const std::optional<PressureSlope> s = MixtureAtT(x, T).PressureWithSlope(r.Volume.V)) r.Slope = s->dPdV;
    return r;
}

}  // namespace EOS
