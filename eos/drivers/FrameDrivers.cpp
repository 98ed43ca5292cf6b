// The frame's forms that write the module state.
#include "eos/drivers/Drivers.h"

namespace EOS {

// Bridges the forms that return their results to the module's shared variables. Matrix and
// derivative calls first store the co-volumes in compacted order, then evaluate into
// ModuleDerivatives, so each call overwrites the sets of the one before. Fugacity calls build a
// complete record first and copy it into the two fugacity vectors in one place.
bool EvaluateDerivatives(const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return EvaluateDerivatives(x, T, V, ModuleDerivatives);
}

double PressureTV(const Composition& x, double T, double V) {
    // Outside the model the module's sets keep what they held.
    if (!InsideModel(x, T, V) || !EvaluateDerivatives(x, T, V)) return 0;
    // 0 also stands for a pressure that is not finite, so callers cannot tell failure from a true
    // zero.
    return PressureFromSets(ModuleDerivatives, T, V).value_or(0);
}

void StoreFugacities(const Fugacities& fugacities) {
    // A record with nothing found still carries coefficients of 1 and values of 0, so a failure
    // overwrites the previous phase's results.
    FugacityCoefficients = fugacities.Coefficients;
    FugacityValues = fugacities.Values;
}

void StoreFugacities(const Composition& x, double T, double P, double V,
                     const std::function<std::optional<Vector5>()>& residualPotentials) {
    StoreFugacities(FugacitiesFromPotentials(x, T, P, V, residualPotentials));
}

void FugacitiesFromDerivatives(const Composition& x, double T, double P, double V) {
    // The module's sets are left holding the evaluation, as PressureTV leaves them.
    StoreFugacities(x, T, P, V, [&]() -> std::optional<Vector5> {
        // Runs only inside the model and for a positive finite P; otherwise the module's sets stay
        // untouched.
        if (!EvaluateDerivatives(x, T, V)) return std::nullopt;
        return ResidualPotentials(ModuleDerivatives);
    });
}

void FugacitiesFromTerms(const Composition& x, double T, double P, double V) {
    StoreFugacities(FugacitiesFromArrayForms(x, T, P, V, false));
}

void FugacitiesByComponent(const Composition& x, double T, double P, double V) {
    StoreFugacities(FugacitiesFromArrayForms(x, T, P, V, true));
}

Matrix StabilityMatrix(const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return StabilityMatrix(x, T, V, ModuleDerivatives);
}

Matrix ThirdDerivativeMatrix(std::int64_t z, const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return ThirdDerivativeMatrix(z, x, T, V, ModuleDerivatives);
}

Matrix CriticalMatrix(const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return CriticalMatrix(x, T, V, ModuleDerivatives);
}

}  // namespace EOS
