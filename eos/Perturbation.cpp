#include "eos/EOS.h"

namespace EOS {

// Not yet modelled: the perturbation set stays cleared.
void PerturbationDerivatives(const Composition&, double, double) { APert = {}; }

}  // namespace EOS
