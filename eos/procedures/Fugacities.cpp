#include "eos/procedures/Fugacities.h"

#include "eos/frame/Frame.h"
#include "eos/procedures/Activities.h"

namespace EOS {

FugacityResult Fugacities(const Composition& x, double T, double P, double V) {
    FugacitiesByComponent(x, T, P, V);
    // Read at once, before another evaluation overwrites the module arrays.
    return {.Found = FugacitiesFound(x),
            .P = P,
            .V = V,
            .Coefficients = FugacityCoefficients,
            .Fugacities = FugacityValues};
}

}  // namespace EOS
