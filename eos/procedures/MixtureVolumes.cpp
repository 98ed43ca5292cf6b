// The ideal mixture of the pure components, and the excess of the fluid over it.
#include "eos/procedures/MixtureVolumes.h"

namespace EOS {

MixtureVolumes MixtureVolumesAtTP(const Composition& x, double T, double P, double V) {
    MixtureVolumes r;
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) r.Pure[i] = PureComponentVolumeAtTP(i, T, P).Root;
        Yield();
    }
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) r.Partial[i] = PartialMolarVolume(x, i, T, P, V);
        Yield();
    }

    double ideal = 0, excess = V;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        if (!(r.Pure[i] > 0)) return r;  // no ideal mixture without every pure-component volume
        ideal += x[i] * r.Pure[i];
        excess -= x[i] * r.Pure[i];
    }
    r.IdealFound = true;
    r.Ideal = ideal;
    r.Excess = excess;
    r.IdealDensity = MixtureDensity(x, ideal);
    r.ExcessDensity = MixtureDensity(x, V) - MixtureDensity(x, ideal);
    return r;
}

}  // namespace EOS
