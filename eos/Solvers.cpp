#include "eos/EOS.h"

namespace EOS {

// Placeholders: every state lies outside the model, every search fails.
double PressureFromTerms(const Composition&, double, double) { return 0; }
void FugacitiesFromTerms(const Composition&, double, double, double) {
    FugacityCoefficients.fill(1);
    FugacityValues.fill(0);
}
void FugacitiesByComponent(const Composition&, double, double, double) {
    FugacityCoefficients.fill(1);
    FugacityValues.fill(0);
}
RootResult VolumeBrent(const Composition&, double, double, double, double, std::int64_t) { return {}; }
RootResult VolumeBrent(const Residual&, double, double, std::int64_t) { return {}; }
RootResult VolumeSecant(const Composition&, double, double, double, double) { return {}; }
RootResult VolumeSecant(const Residual&, double, double) { return {}; }
RootResult PhaseVolume(std::int64_t, const Composition&, double, double, double, double) { return {}; }

}  // namespace EOS
