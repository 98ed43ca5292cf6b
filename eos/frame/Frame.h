// The frame of the equation of state: what combines the contributions. The
// derivative sets give the pressure, the fugacities and the stability matrix
// with its determinant, hence the spinodal and the critical point; the array
// forms give the same pressure and fugacities for the solvers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "eos/model/Model.h"

namespace EOS {

// ---------------------------------------------------------------------------
// Pressure and fugacities from the derivative sets
// ---------------------------------------------------------------------------

// Every result here is returned and writes no module state. The drivers that
// store them in the module's variables (EvaluateDerivatives(x, T, V),
// PressureTV, FugacitiesFromDerivatives, ...) stand in eos/drivers/Drivers.h.

// Fugacity coefficients and fugacities (MPa) of one phase by component. Where
// none are found (see FugacitiesFromPotentials) every coefficient is 1 and every
// fugacity 0, the fill that the drivers store; absent components get 1 and 0.
struct Fugacities {
    bool Found = false;
    Vector5 Coefficients{1, 1, 1, 1, 1};
    Vector5 Values{};
};

// Lets the contributions fill the three sets handed for (x, T, V), to the
// order asked for; true when all three evaluations succeeded (see
// HardSphereDerivatives).
bool EvaluateDerivatives(const Composition& x, double T, double V, DerivativeSets& sets,
                         DerivativeOrder order = DerivativeOrder::Third);
// The three sets of (x, T, V); none when a contribution fails.
std::optional<DerivativeSets> DerivativeSetsAt(const Composition& x, double T, double V);
// The residual chemical potentials dA_res/dn_i (J/mol, compacted order) of the
// three sets: dipole, hard sphere and perturbation added in this order.
Vector5 ResidualPotentials(const DerivativeSets& sets);

// Pressure (MPa) R T / V less the contributions' dA/dV (dipole, hard sphere,
// perturbation, in this order); none where it is not finite.
std::optional<double> PressureFromVolumeDerivatives(double T, double V, double dipole, double hardSphere,
                                                    double perturbation);
// Pressure (MPa) R T / V less the volume derivatives of sets evaluated for
// (x, T, V); none where it is not finite.
std::optional<double> PressureFromSets(const DerivativeSets& sets, double T, double V);
// The same pressure of (x, T, V), from the V slots alone: each is its
// contribution's mode-1 array form for the set's unit factor, so the sets
// themselves are not formed. None outside the model (InsideModel), when a
// contribution's mode-1 form fails and where it is not finite.
std::optional<double> PressureFromSets(const Composition& x, double T, double V);
// The same pressure from the sets of (x, T, V) evaluated in full: none also
// where a slot of a higher order is not finite, as at some extreme states
// (temperatures and volumes far beyond any fluid's, fractions near the bottom
// of the double range) where the form above still has a pressure. It is
// PressureTV's pressure bit for bit, none where that driver gives 0, for the
// results that have always been that driver's (StateAtTV, CriticalPointSearch).
std::optional<double> PressureFromFullSets(const Composition& x, double T, double V);

// The fugacity drivers' common part: phi_i = exp(mu_i / (R T) - ln Z) and
// f_i = phi_i x_i P for the present components, from the residual chemical
// potentials mu = dA_res/dn_i (J/mol, compacted order) that residualPotentials
// gives (no value when the evaluation failed); it is called only inside the
// model and for a positive finite P. None are found outside, for another
// pressure, after a failed evaluation, or when Z, any coefficient or fugacity
// leaves the double range (a coefficient of 0 included).
Fugacities FugacitiesFromPotentials(const Composition& x, double T, double P, double V,
                                    const std::function<std::optional<Vector5>()>& residualPotentials);
// The fugacities of (x, T, P, V) from the derivative sets.
Fugacities FugacitiesFromSets(const Composition& x, double T, double P, double V);

// ---------------------------------------------------------------------------
// Pressure and fugacities from the array forms
// ---------------------------------------------------------------------------

// Pressure (MPa) from the array forms of the three contributions; none outside
// the model (InsideModel), when a contribution fails and where it is not finite.
std::optional<double> PressureFromArrayForms(const Composition& x, double T, double V);
// The same pressure, 0 where there is none.
double PressureFromTerms(const Composition& x, double T, double V);
// Fugacities of one phase from the array forms over the present components,
// compacted or by component index (as for FugacitiesFromPotentials).
Fugacities FugacitiesFromArrayForms(const Composition& x, double T, double P, double V, bool byComponent);
// Sum of x_i ln f_i (f in MPa) of one phase at (T, P, V) from the array forms:
// the molar Gibbs energy over R T up to terms that depend on x and T alone, so
// of several volumes at one (T, P) the lowest is the stable state. Writes no
// module state; no value outside the model, for a pressure that is not a
// positive number and when a contribution fails.
std::optional<double> FugacityLogSum(const Composition& x, double T, double P, double V);

// ---------------------------------------------------------------------------
// Stability, spinodal and critical point
// ---------------------------------------------------------------------------

// Matrices over the molar volume (index 0) and the present components in
// compacted order (index p + 1 for the p-th), (m + 1) x (m + 1). A state the
// matrices cannot be formed for (non-finite x, T or V, a failed contribution)
// shows as non-finite elements, which DeterminantLU reports as a failure.
using Matrix = std::vector<std::vector<double>>;

// Hessian of the Helmholtz energy of one mole in V and the mole numbers:
// ideal-gas part R T (delta_pq / x_p - 1) plus the _VV, _nV and _nn slots of
// the sets handed, which it evaluates for (x, T, V).
Matrix StabilityMatrix(const Composition& x, double T, double V, DerivativeSets& sets);
// Determinant of the leading square block by LU with scaled partial pivoting;
// the argument is factorised in place. Exactly 0 when its magnitude is at most
// 1e-15; no value when the block holds a non-finite element or the product
// overflows. An empty matrix gives 1.
std::optional<double> DeterminantLU(Matrix& a);
// DeterminantLU of StabilityMatrix(x, T, V), bit for bit, from sets to second
// order (the matrix reads no third-order slot): the spinodal searches and
// tables pay for no more. Writes no module state.
std::optional<double> StabilityDeterminant(const Composition& x, double T, double V);
// Whether the one-phase state (x, T, V) is unstable, so that it splits into two phases: the
// determinant of its stability matrix is above 0. The composition block carries -RT besides
// the Hessian, which is singular for one mole, so the determinant is -RT times the Hessian's
// product of non-zero eigenvalues: below 0 where the Helmholtz energy is convex (a stable or
// metastable state), above 0 inside the spinodal. False where there is no determinant.
bool UnstableState(const Composition& x, double T, double V);

// Result of a spinodal search: the temperature (0 when none was found), the
// index of the last secant step counted from 0, and the slope dD/dT there.
struct SpinodalResult {
    double Root = 0;
    int Iterations = 0;
    double Slope = 0;
};
// Temperature at which the determinant of the stability matrix at (x, V)
// vanishes, by a secant search from T1 and T2 (at most 201 steps, each limited
// to a tenth of the temperature, ending on the first step below 1e-13 of the
// temperature or where the determinant is 0); none where the state found lies
// outside the model (InsideModel).
SpinodalResult SpinodalTemperature(const Composition& x, double V, double T1, double T2);
// The same search on any determinant D(T); a D that is not finite, or equal at
// two points while not 0 (no slope to follow), fails the search, and so does a
// converged point where D does not change sign within 0.001 K on either side.
SpinodalResult SpinodalTemperature(const std::function<double(double)>& determinant, double T1, double T2);
// A falling spinodal temperature between T1 and T2 (K): the search above, and
// where it does not end on a root with a falling determinant between them
// while the determinant falls through 0 from T1 to T2 (the secant can step off
// such an interval), Brent's method between them, its Iterations Brent's.
// Otherwise the search's own result.
SpinodalResult FallingSpinodalInInterval(const Composition& x, double V, double T1, double T2);
// The lowest start temperature (K) of the spinodal searches: 273.15 for pure
// methane, 300 for pure water, 573.15 for every other fluid.
double LowestSpinodalStart(const Composition& x);
// The five pairs of start temperatures (K) of the spinodal scans, hottest
// first: 1173.15-1373.15, 973.15-1173.15, 773.15-973.15, 673.15-773.15, and
// from LowestSpinodalStart to 673.15 K.
std::array<std::array<double, 2>, 5> SpinodalStartPairs(const Composition& x);
// Whether a spinodal search at (x, V) may end on a falling determinant: false
// only where the stability determinant is below 0 at every temperature of a
// scan from just above 273.15 to 3000 K (ratio 1.2) and its magnitude has no
// minimum between the scan's ends, so that no secant has a root to end on.
// True for a V that is not finite (the searches themselves fail there).
bool FallingSpinodalMayExist(const Composition& x, double V);
// First spinodal temperature with a falling determinant, from the five pairs
// of start temperatures, hottest first; 0 when none qualifies. On the model,
// where the first search finds none and FallingSpinodalMayExist is false, the
// others are spared, and a search that from its 30th step on has not halved
// its smallest |D| within 10 steps (it circles a minimum of |D| away from 0) is
// given up.
double SpinodalTemperatureScan(const Composition& x, double V);
double SpinodalTemperatureScan(const Composition& x, const std::function<double(double)>& determinant);

// Derivative of the stability matrix along the molar volume (z = 0) or the
// mole number of the z-th present component (z = 1 .. m); empty for other z.
// The sets as for StabilityMatrix.
Matrix ThirdDerivativeMatrix(std::int64_t z, const Composition& x, double T, double V, DerivativeSets& sets);
// Signed cofactors of the leading square block of Q. An element of Q that is
// exactly 0 gets cofactor 0; a non-finite element, or a minor without a
// determinant, gets a non-finite cofactor.
Matrix CofactorMatrix(const Matrix& Q);
// The stability matrix with its last row replaced by the gradient of its
// determinant (Jacobi's formula); DeterminantLU of it is the critical
// determinant. The sets as for StabilityMatrix.
Matrix CriticalMatrix(const Composition& x, double T, double V, DerivativeSets& sets);

// The critical conditions of Heidemann and Khalil at (x, T, V), at fixed T and
// total volume for one mole (n = x). Q_ij = d2A/dn_i dn_j (ideal part
// R T delta_ij / x_i), scaled as B_ij = sqrt(x_i x_j) Q_ij / (R T); Stability is
// B's smallest eigenvalue, 0 on the spinodal (where the stability determinant
// vanishes too); Direction its unit eigenvector u by component index, the sign
// chosen so that u . orientation >= 0; Cubic the third derivatives' form along
// dn_i = sqrt(x_i) u_i over R T, 0 at a critical point. Unlike the critical
// determinant, Cubic does not vanish where u has no share of one component.
// Without cubic, the sets are evaluated to second order and Cubic stays 0.
// None outside the model or where a slot is not finite.
struct CriticalConditions {
    double Stability = 0;
    Vector5 Direction{};
    double Cubic = 0;
    double Pressure = 0;  // MPa, from the same sets
};
std::optional<CriticalConditions> CriticalConditionsAt(const Composition& x, double T, double V,
                                                       const Vector5& orientation, bool cubic = true);

// Critical point: molar volume, temperature and pressure, and the index of the
// converging iteration counted from 0; all zero when the search fails.
struct CriticalPoint {
    double Volume = 0;
    double Temperature = 0;
    double Pressure = 0;
    int Iterations = 0;
};
// Damped secant search in V (steps times corr, at most a tenth of V) for the
// volume on the spinodal where the critical determinant vanishes, from V1 and
// V2. Needs at least two present components; fails when no spinodal
// temperature belongs to the volume reached or PressureFromFullSets gives none
// or 0 there, and when its last 30 steps were all held at a tenth of the
// volume, some up and some down (it circles far from a root).
CriticalPoint CriticalPointSearch(const Composition& x, double V1, double V2, double corr);
// The same search before the pressure is asked for: Pressure stays 0, and a
// point at a temperature where the model gives no pressure is still returned.
CriticalPoint CriticalPointOnSpinodal(const Composition& x, double V1, double V2, double corr);
// The same search on any spinodal temperature t(V) and critical determinant
// d(V, t), which runs a circling search to its 301 iterations; Pressure stays 0.
CriticalPoint CriticalPointSearch(const std::function<double(double)>& spinodalTemperature,
                                  const std::function<double(double, double)>& criticalDeterminant, double V1,
                                  double V2, double corr);

}  // namespace EOS
