#include "eos/EOS.h"

namespace EOS {

// Placeholders until the frame is built: every state lies outside the model.
double MinimumVolume(const Composition&) { return 0; }
double MixtureDensity(const Composition&, double) { return 0; }
void ClearDerivatives() { ADip = {}; APert = {}; AHs = {}; }
double PressureTV(const Composition&, double, double) { return 0; }
void FugacitiesFromDerivatives(const Composition&, double, double, double) {
    FugacityCoefficients.fill(1);
    FugacityValues.fill(0);
}
RootResult TemperatureBrent(const Composition&, double, double, double, double) { return {}; }
RootResult TemperatureSecant(const Composition&, double, double, double) { return {}; }

}  // namespace EOS
