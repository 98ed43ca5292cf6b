// The model's module state, its start values and its two plain writers.
#include "eos/drivers/Drivers.h"

namespace EOS {

// Holds the state the drivers share; the three references alias members of ModuleDerivatives, so
// resetting it by assignment clears what they show and leaves them bound.
DerivativeSets ModuleDerivatives;
constinit DerivativeSet& AHs = ModuleDerivatives.HardSphere;
constinit DerivativeSet& ADip = ModuleDerivatives.Dipole;
constinit DerivativeSet& APert = ModuleDerivatives.Perturbation;
Vector5 CoVolumes;
Vector5 FugacityCoefficients;
Vector5 FugacityValues;

void Initialise() {
    ModuleDerivatives = {};
    CoVolumes = {};
    FugacityCoefficients = {};
    FugacityValues = {};
}

void ClearDerivatives() { ModuleDerivatives = {}; }

void StoreCoVolumes(const Composition& x, bool byComponent) {
    // With only components 1 and 3 present, compacted order writes slots 0 and 1, component order
    // slots 1 and 3; other slots keep their old values.
    for (int i = 0, k = 0; i < NumComponents; ++i)
        if (x[i] > 0) CoVolumes[byComponent ? i : k++] = ContributionCovolumes[i];
}

}  // namespace EOS
