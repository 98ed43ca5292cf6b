// The volume search of the molar-volume windows and the slope they show beside it.
#include "eos/procedures/MolarVolumeWithSlope.h"

namespace EOS {

MolarVolumeWithSlope MolarVolumeAndSlopeAtTP(const Composition& x, double T, double P,
                                             VolumeBracketing bracketing, double lower, double upper) {
    MolarVolumeWithSlope r;
    r.Volume = MolarVolumeAtTP(x, T, P, bracketing, lower, upper);
    if (r.Volume.Outcome != VolumeOutcome::Found) return r;
    const double V = r.Volume.V;
    const double below = PressureFromSets(x, T, V - PressureSlopeStep).value_or(0);
    const double above = PressureFromSets(x, T, V + PressureSlopeStep).value_or(0);
    if (below != 0 && above != 0) r.Slope = (above - below) / (2 * PressureSlopeStep);
    return r;
}

}  // namespace EOS
