// The damped secant search shared by the volume, salt-ratio and
// high-temperature solid-liquid-vapour searches. Internal to the library.
#pragma once

#include <limits>

#include "eos/EOS.h"

namespace EOS {

struct SecantShape {
    double Damping;               // fraction of the secant step taken
    int MaxIterations;
    bool StartAtLargerResidual;   // which start point becomes current
    bool BelowOne;                // keep every point below 1 (salt ratios)
    double AcceptedResidual = std::numeric_limits<double>::infinity();
};

// Root in Root, iteration count in Iterations; on failure Root = 0 and
// Iterations = 1001 (iterations used up), 1006 (step diverged) or, for a
// point that passes the step test with a residual above AcceptedResidual,
// the iteration at which it stopped.
RootResult DampedSecant(const Residual& f, double x1, double x2, const SecantShape& shape);

}  // namespace EOS
