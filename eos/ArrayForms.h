// The array forms of the three contributions with their failure kept visible:
// each returns no value where its public form (HardSphereTerm, DipoleTerm,
// PerturbationTerm and the ...ByComponent forms) gives its fill instead, so
// that a driver adding the contributions can tell a fill from a value.
// mode and the layout of the values as for the public forms; byComponent puts
// the mode-2 values at each component's index instead of the compacted
// position. Internal to the eos library (and its tests).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "eos/EOS.h"

namespace EOS {

// What the hard-sphere and perturbation array forms give where they have no value.
constexpr Vector5 UnitFill{1.0, 1.0, 1.0, 1.0, 1.0};

// The values, or none when one is not finite: an overflow is a failure, never
// an infinite energy.
inline std::optional<Vector5> FiniteOrNone(const Vector5& values) {
    for (double v : values)
        if (!std::isfinite(v)) return std::nullopt;
    return values;
}

// No value outside the contribution's range, for a mode other than 0, 1, 2,
// for a non-finite argument and when a result is not finite.
std::optional<Vector5> HardSphereArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                           bool byComponent);
// Zeros where the dipole vanishes or refuses the state by its range; no value
// for a mode other than 0, 1, 2 and when the evaluation fails.
std::optional<Vector5> DipoleArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                       bool byComponent);
// No value outside the model (T not above 273.15 K, V not above 0, a
// non-finite argument), for a mode other than 0, 1, 2 and on overflow.
std::optional<Vector5> PerturbationArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                             bool byComponent);

}  // namespace EOS
