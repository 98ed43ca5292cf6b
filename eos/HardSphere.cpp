#include "eos/EOS.h"

namespace EOS {

// Not yet modelled: the hard-sphere part is zero.
void HardSphereDerivatives(const Composition&, double, double) { AHs = {}; }
Vector5 HardSphereTerm(std::int64_t, const Composition&, double, double) { return {}; }
Vector5 HardSphereTermByComponent(std::int64_t, const Composition&, double, double) { return {}; }

}  // namespace EOS
