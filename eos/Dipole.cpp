#include "eos/EOS.h"

namespace EOS {

// Not yet modelled: the dipole part is zero.
void DipoleDerivatives(const Composition&, double, double) { ADip = {}; }
Vector5 DipoleTerm(std::int64_t, const Composition&, double, double) { return {}; }
Vector5 DipoleTermByComponent(std::int64_t, const Composition&, double, double) { return {}; }

}  // namespace EOS
