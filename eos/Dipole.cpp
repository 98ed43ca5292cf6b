#include "eos/EOS.h"

namespace EOS {

// Not yet modelled: the dipole set stays cleared.
void DipoleDerivatives(const Composition&, double, double) { ADip = {}; }

}  // namespace EOS
