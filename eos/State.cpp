#include <utility>

#include "eos/Base.h"

namespace EOS {

// The model's own state.
DerivativeSets ModuleDerivatives;
constinit DerivativeSet& AHs = ModuleDerivatives.HardSphere;
constinit DerivativeSet& ADip = ModuleDerivatives.Dipole;
constinit DerivativeSet& APert = ModuleDerivatives.Perturbation;
Vector5 CoVolumes;
Vector5 FugacityCoefficients;
Vector5 FugacityValues;

namespace {
std::function<void()>& yieldHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Initialise() {
    ModuleDerivatives = {};
    CoVolumes = {};
    FugacityCoefficients = {};
    FugacityValues = {};
}

void ClearDerivatives() { ModuleDerivatives = {}; }

void StoreCoVolumes(const Composition& x, bool byComponent) {
    for (int i = 0, k = 0; i < NumComponents; ++i)
        if (x[i] > 0) CoVolumes[byComponent ? i : k++] = ContributionCovolumes[i];
}

void Yield() {
    if (auto& hook = yieldHook()) hook();
}

std::function<void()> SetYieldHook(std::function<void()> hook) { return std::exchange(yieldHook(), std::move(hook)); }

namespace {
std::optional<std::int64_t>& counted() {
    static std::optional<std::int64_t> count;
    return count;
}
}  // namespace

CountedIterations::CountedIterations() : outermost_(!counted()) {
    if (outermost_) counted() = 0;
}

CountedIterations::~CountedIterations() {
    if (outermost_) counted().reset();
}

void CountedIterations::Next() {
    if (outermost_) ++*counted();
}

std::optional<std::int64_t> IterationsCounted() { return counted(); }

}  // namespace EOS
