// The model: the three Helmholtz contributions (hard sphere, dipole,
// perturbation), each as a derivative set and in its array forms, and the
// checked array forms that the drivers adding the contributions use.
//
// Each contribution fills a derivative set it is handed and writes no module
// state; the forms without one fill its module set (AHs, ADip, APert) for the
// callers that read it there. Those and the public array forms also refill
// CoVolumes for the present components (StoreCoVolumes), the perturbation's
// excepted; the checked array forms write no module state.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "eos/Base.h"

namespace EOS {

// ---------------------------------------------------------------------------
// Hard-sphere contribution
// ---------------------------------------------------------------------------

// Array forms: mode 0 gives A (J/mol) in element 0, mode 1 dA/dV (MPa) in
// element 0, mode 2 dA/dn_i (J/mol) in compacted order, or by component index
// for the ...ByComponent forms. Elements not written hold 1.0; all five do for
// other modes, outside the contribution's range (T not above 273.15 K, V not
// above a quarter of the mixture covolume, or no present component), for a
// non-finite argument or fraction, and when a result is not finite. Both refill
// CoVolumes for the present components, in compacted order or by component index.
Vector5 HardSphereTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 HardSphereTermByComponent(std::int64_t mode, const Composition& x, double T, double V);
// Fill out with the hard-sphere set; the form without out fills AHs and
// CoVolumes in compacted order.
// The three derivative writers return true when their set holds the values of
// the state, all zero where the contribution vanishes or refuses the state by
// its range (T not above 273.15 K, V not above 0; here also V not above a
// quarter of the mixture covolume). They return false, with the set all zero,
// when the evaluation fails: a non-finite argument or fraction, or a value that
// is not finite (overflow, far below the minimum volume).
bool HardSphereDerivatives(const Composition& x, double T, double V, DerivativeSet& out);
bool HardSphereDerivatives(const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Dipole contribution
// ---------------------------------------------------------------------------

// Fill out with the dipole set, or ADip (and CoVolumes in compacted order);
// zero without H2O, NaCl and KCl. The result as for HardSphereDerivatives. The
// array forms give five zeros where the set would be zero or the evaluation fails.
bool DipoleDerivatives(const Composition& x, double T, double V, DerivativeSet& out);
bool DipoleDerivatives(const Composition& x, double T, double V);
Vector5 DipoleTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 DipoleTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Perturbation contribution
// ---------------------------------------------------------------------------

// The attractive part: a series in 1/V whose coefficients are mixture sums over
// pairs to quintuples of the present components (entries above 0, used
// unnormalised). The three forms evaluate one model and agree to rounding.
// Fill out with the perturbation set, or APert (all ten slots); outside the
// model (T not above 273.15 K, V not above 0, any non-finite argument, or a
// result that overflows) the set is all 0. The result as for HardSphereDerivatives.
bool PerturbationDerivatives(const Composition& x, double T, double V, DerivativeSet& out);
bool PerturbationDerivatives(const Composition& x, double T, double V);
// Array forms, as the hard-sphere ones; every element they do not write, and
// all five outside the model or for a mode other than 0, 1, 2, hold 1.0.
Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// The array forms with their failure kept visible: each returns no value where
// its public form (HardSphereTerm, DipoleTerm, PerturbationTerm and the
// ...ByComponent forms) gives its fill instead, so that a driver adding the
// contributions can tell a fill from a value. mode and the layout of the
// values as for the public forms; byComponent puts the mode-2 values at each
// component's index instead of the compacted position. They write no module
// state, CoVolumes included.
// ---------------------------------------------------------------------------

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
