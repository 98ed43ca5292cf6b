// The model: the three Helmholtz contributions (hard sphere, dipole,
// perturbation), each as a derivative set and in its array forms, with the
// failure kept visible for the frame that adds them. Nothing here writes module
// state: each contribution fills a derivative set it is handed. The forms that
// fill the module's sets (AHs, ADip, APert) or refill CoVolumes stand in
// eos/drivers/Drivers.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "eos/Base.h"

namespace EOS {

// How far a derivative set is filled: Second gives A with its first and second
// derivatives (n, nn, nV, V, VV) and leaves the third-order slots (nnn, nnV,
// nVV, VVV) 0, for the stability matrix, which reads no more; Third fills every
// slot. A slot that both fill holds the same bits in each. Second may succeed
// where Third fails for a third-order slot alone that is not finite. First fills
// A, V and n alone, for the residuals of a two-phase Newton solve, with the same
// bits as the other two; it may succeed where they fail.
enum class DerivativeOrder { Second, Third, First };

// ---------------------------------------------------------------------------
// Hard-sphere contribution
// ---------------------------------------------------------------------------

// Fill out with the hard-sphere set.
// The three derivative writers return true when their set holds the values of
// the state, all zero where the contribution vanishes or refuses the state by
// its range (T not above 273.15 K, V not above 0; here also V not above a
// quarter of the mixture covolume). They return false, with the set all zero,
// when the evaluation fails: a non-finite argument or fraction, or a value that
// is not finite (overflow, far below the minimum volume).
bool HardSphereDerivatives(const Composition& x, double T, double V, DerivativeSet& out);

// ---------------------------------------------------------------------------
// Dipole contribution
// ---------------------------------------------------------------------------

// Fill out with the dipole set; zero without H2O, NaCl and KCl. The result as
// for HardSphereDerivatives.
bool DipoleDerivatives(const Composition& x, double T, double V, DerivativeSet& out);

// ---------------------------------------------------------------------------
// Perturbation contribution
// ---------------------------------------------------------------------------

// The attractive part: a series in 1/V whose coefficients are mixture sums over
// pairs to quintuples of the present components (entries above 0, used
// unnormalised). The three forms evaluate one model and agree to rounding.
// Fill out with the perturbation set (all ten slots); outside the model (T not
// above 273.15 K, V not above 0, any non-finite argument, or a result that
// overflows) the set is all 0. The result as for HardSphereDerivatives.
bool PerturbationDerivatives(const Composition& x, double T, double V, DerivativeSet& out);
// Array forms: mode 0 gives A (J/mol) in element 0, mode 1 dA/dV (MPa) in
// element 0, mode 2 dA/dn_i (J/mol) in compacted order, or by component index
// for the ...ByComponent form. Every element they do not write, and all five
// outside the model or for a mode other than 0, 1, 2, hold 1.0 (UnitFill).
Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// The array forms with their failure kept visible: each returns no value where
// its filled form (PerturbationTerm and the drivers HardSphereTerm and
// DipoleTerm, with their ...ByComponent forms) gives its fill instead, so that
// the frame adding the contributions can tell a fill from a value. mode and
// the layout of the values as for PerturbationTerm; byComponent puts the
// mode-2 values at each component's index instead of the compacted position.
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

// ---------------------------------------------------------------------------
// The contributions at one composition and temperature
// ---------------------------------------------------------------------------
// What a contribution computes from x and T alone, made once and handed to its
// evaluations at a molar volume: a search at one (x, T) pays only for what
// depends on V. Every form above makes it and evaluates it in one call, so the
// two give the same bits. Each part is built for what it will be asked
// (potentials, derivative orders); asking it for more is a programming error.

// dA/dV (MPa) and d2A/dV2 of one contribution: its share of the pressure and
// of the pressure's slope.
struct VolumeDerivatives {
    double V = 0;
    double VV = 0;
};

// The hard spheres of the present components and the moments of their
// diameters; with potentials the per-component parts of the mode-2 values and
// of the derivative set as well.
struct HardSphereAtT {
    HardSphereAtT(const Composition& x, double T, bool potentials);
    bool finite;  // every fraction, T and the mixture covolume finite
    bool potentials;
    double T;
    int m = 0;        // present components
    int index[5]{};   // component index of each position
    double x[5]{}, b[5]{}, s[5]{}, s2[5]{}, s3[5]{};
    double m1 = 0, m2 = 0, m3 = 0, bmix = 0;
    double Q = 0, W = 0;  // m1 m2 / m3, m2^3 / m3^2
    double Qk[5]{}, Wk[5]{};  // their mole-number derivatives (with potentials)
};
// As HardSphereArrayForm of (x, T, V); mode 2 needs potentials.
std::optional<Vector5> HardSphereArrayForm(std::int64_t mode, const HardSphereAtT& h, double V, bool byComponent);
// As HardSphereDerivatives of (x, T, V, out), to the order asked for; needs potentials.
bool HardSphereDerivatives(const HardSphereAtT& h, double V, DerivativeSet& out,
                           DerivativeOrder order = DerivativeOrder::Third);
// The mode-1 value with the set's VV beside it; none where the mode-1 form has
// no value or VV is not finite.
std::optional<VolumeDerivatives> HardSphereVolumeDerivatives(const HardSphereAtT& h, double V);

// The reduced dipole moments of the present components and the mixing sums of
// the dipole terms at T, with the exact unit factor of the moments (the set and
// the by-component array form) or the rounded one (the compacted array form).
struct DipoleAtT {
    DipoleAtT(const Composition& x, double T, bool roundedUnit);
    bool finite;  // every fraction and T finite
    double T;
    int m = 0;                        // present components
    int component[5]{};               // component index of each position
    double x[5]{};
    int np = 0;                       // polar positions
    int polar[5]{};
    double moment[5]{};               // reduced dipole moment by position
    double B = 0, rowSum[5]{};        // n B and its parts
    double G[5][5]{};                 // sum_k D_ijk x_k
    double Q2 = 0, Q3 = 0, Q2i[5]{}, Q3i[5]{};
};
// As the forms of (x, T, V), for the unit factor d was made with.
std::optional<Vector5> DipoleArrayForm(std::int64_t mode, const DipoleAtT& d, double V, bool byComponent);
bool DipoleDerivatives(const DipoleAtT& d, double V, DerivativeSet& out,
                       DerivativeOrder order = DerivativeOrder::Third);
// The mode-1 value with its VV (both 0 where the dipole vanishes); none where
// the mode-1 form has no value or VV is not finite.
std::optional<VolumeDerivatives> DipoleVolumeDerivatives(const DipoleAtT& d, double V);

// The perturbation's mixture sums S1..S4 (pairs to quintuples) at n = x over
// the present components, and their first, second and third derivatives in the
// mole numbers, in compacted order; each cell holds the four sums S1..S4.
// Second and third derivatives are stored once per combination of positions:
// use PerturbationModel::PairIndex and TripleIndex. Only the cells of present
// positions, and of the derivative orders asked for, are written.
namespace PerturbationModel {
using SeriesCoefficients = std::array<double, 4>;
struct Sums {
    int count = 0;                             // present components
    std::array<int, 5> component{};            // component at each position
    SeriesCoefficients S{};                    // S1..S4
    std::array<SeriesCoefficients, 5> n{};     // dS/dn_i
    std::array<SeriesCoefficients, 15> nn;     // d2S/dn_i dn_j
    std::array<SeriesCoefficients, 35> nnn;    // d3S/dn_i dn_j dn_k
};
}  // namespace PerturbationModel

// The sums to the derivative order asked for: 1 for the array forms, 2 for a
// set to second order, 3 for the full set.
struct PerturbationAtT {
    PerturbationAtT(const Composition& x, double T, int derivatives);
    bool finite;   // every fraction and T finite
    bool inRange;  // and T above 273.15 K: only then are the sums formed
    int derivatives;
    PerturbationModel::Sums sums;
};
std::optional<Vector5> PerturbationArrayForm(std::int64_t mode, const PerturbationAtT& p, double V, bool byComponent);
// Needs derivatives 3 for the order Third, 2 for Second.
bool PerturbationDerivatives(const PerturbationAtT& p, double V, DerivativeSet& out,
                             DerivativeOrder order = DerivativeOrder::Third);
std::optional<VolumeDerivatives> PerturbationVolumeDerivatives(const PerturbationAtT& p, double V);

}  // namespace EOS
