// The contributions' forms that write the module state.
#include "eos/drivers/Drivers.h"

namespace EOS {

Vector5 HardSphereTerm(std::int64_t mode, const Composition& x, double T, double V) {
    // The same flag goes to both calls, so CoVolumes and the returned vector share one layout. The
    // covolumes are stored first, even when the form then has no value and UnitFill is returned.
    StoreCoVolumes(x, false);
    return HardSphereArrayForm(mode, x, T, V, false).value_or(UnitFill);
}

Vector5 HardSphereTermByComponent(std::int64_t mode, const Composition& x, double T, double V) {
    StoreCoVolumes(x, true);
    return HardSphereArrayForm(mode, x, T, V, true).value_or(UnitFill);
}

Vector5 DipoleTerm(std::int64_t mode, const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return DipoleArrayForm(mode, x, T, V, false).value_or(Vector5{});
}

Vector5 DipoleTermByComponent(std::int64_t mode, const Composition& x, double T, double V) {
    StoreCoVolumes(x, true);
    return DipoleArrayForm(mode, x, T, V, true).value_or(Vector5{});
}

bool HardSphereDerivatives(const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    // The fourth argument selects the overload that fills a given set, so this is not a recursive
    // call.
    return HardSphereDerivatives(x, T, V, AHs);
}

bool DipoleDerivatives(const Composition& x, double T, double V) {
    StoreCoVolumes(x, false);
    return DipoleDerivatives(x, T, V, ADip);
}

bool PerturbationDerivatives(const Composition& x, double T, double V) {
    // CoVolumes is not refilled here and keeps what an earlier driver left.
    return PerturbationDerivatives(x, T, V, APert);
}

}  // namespace EOS
