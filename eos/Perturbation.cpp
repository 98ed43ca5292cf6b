#include "eos/EOS.h"

namespace EOS {

// Not yet modelled: the perturbation part is zero.
void PerturbationDerivatives(const Composition&, double, double) { APert = {}; }
Vector5 PerturbationTerm(std::int64_t, const Composition&, double, double) { return {}; }
Vector5 PerturbationTermByComponent(std::int64_t, const Composition&, double, double) { return {}; }

}  // namespace EOS
