// The computation module: the equation of state of H2O-CO2-CH4-NaCl-KCl fluids
// (Anderko-Pitzer, extended after Duan), its shared state, solvers and correlations.
// Plain C++, no GUI dependency. Every function other parts call is declared here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace EOS {

// ---------------------------------------------------------------------------
// Components, units, module state
// ---------------------------------------------------------------------------

// Component order of every composition and parameter array.
enum Component { H2O = 0, CO2 = 1, CH4 = 2, NaCl = 3, KCl = 4 };
constexpr int NumComponents = 5;

using Composition = std::array<double, 5>;
using Vector5 = std::array<double, 5>;
using Matrix5 = std::array<std::array<double, 5>, 5>;
using Tensor5 = std::array<Matrix5, 5>;

constexpr double R = 8.314472;  // J/(mol K); R T / V is in MPa for V in cm3/mol

// Values and derivatives of one Helmholtz contribution for one mole of mixture,
// in compacted order over the present components (elements beyond stay 0).
struct DerivativeSet {
    double A = 0;     // J/mol
    Vector5 n{};      // dA/dn_i
    Matrix5 nn{};     // d2A/dn_i dn_j
    Tensor5 nnn{};    // d3A/dn_i dn_j dn_k
    Matrix5 nnV{};    // d3A/dn_i dn_j dV
    Vector5 nV{};     // d2A/dn_i dV
    Vector5 nVV{};    // d3A/dn_i dV2
    double V = 0;     // dA/dV (MPa)
    double VV = 0;    // d2A/dV2
    double VVV = 0;   // d3A/dV3
};

extern Vector5 ActivityValues;
extern DerivativeSet ADip;
extern DerivativeSet APert;
extern DerivativeSet AHs;
extern Vector5 EntryMolePercent;
extern Vector5 CoVolumes;
extern Vector5 FugacityCoefficients;
extern std::vector<std::array<double, 4>> IsochoreTable;  // one column of four values per point
extern Composition MoleFractions;
extern Vector5 FugacityValues;
extern Vector5 EntryMassPercent;
extern Vector5 EntryMolality;
extern Composition PrevMoleFractions;
extern double LastPressure;
extern double LastTemperature;
extern double LastVolume;
extern Composition PhaseXComposition;
extern Composition PhaseYComposition;

// Gives every module variable its start value (start-up and test fixtures).
void Initialise();

// Cooperative yield, called once per iteration of long loops (solvers, scans,
// table rows); never inside a contribution. Calls the installed hook, if any.
void Yield();
void SetYieldHook(std::function<void()> hook);

// ---------------------------------------------------------------------------
// Equation-of-state frame: minimum volume, density, pressure, fugacities,
// temperature solvers, stability, spinodal, critical point
// ---------------------------------------------------------------------------

// Result of an iterative solver: the root (0 when none was found) and the
// number of iterations.
struct RootResult {
    double Root = 0;
    int Iterations = 0;
};

// Close-packed molar volume (cm3/mol), the lower bound of every molar volume.
double MinimumVolume(const Composition& x);
// Molar mass of x divided by value: a molar volume gives the density and a
// density the molar volume; 0 unless value > 0.
double MixtureDensity(const Composition& x, double value);
void ClearDerivatives();
// Clears the three derivative sets and lets the contributions fill them for (x, T, V).
void EvaluateDerivatives(const Composition& x, double T, double V);
// The states the model accepts: at least one present component, finite T above
// 273.15 K, finite V above MinimumVolume and above a quarter of the hard-sphere
// mixture covolume.
bool InsideModel(const Composition& x, double T, double V);
// Pressure (MPa); 0 outside the model.
double PressureTV(const Composition& x, double T, double V);
// Fills FugacityCoefficients and FugacityValues by component; outside the model
// (or for a pressure that is not a positive number) every coefficient is 1 and
// every fugacity 0.
void FugacitiesFromDerivatives(const Composition& x, double T, double P, double V);

// Temperature (K) at which PressureTV(x, T, V) equals P. Brent's method between
// T1 and T2 (either order; Iterations 1 to 200, (0, 0) when 200 iterations do
// not converge) and a damped secant search from T0 and T0 + 0.1 (Iterations 1
// to 500; 1001 when they are used up, 1002 after a step above 1e300). Either
// accepts a root only where |P - PressureTV| <= 0.01 MPa, and otherwise gives
// Root 0 with the iteration count. Non-finite arguments give (0, 0).
RootResult TemperatureBrent(const Composition& x, double P, double V, double T1, double T2);
RootResult TemperatureSecant(const Composition& x, double P, double V, double T0);
// The same searches on any residual f(T); a residual that is not finite fails
// the search.
RootResult TemperatureBrent(const std::function<double(double)>& residual, double T1, double T2);
RootResult TemperatureSecant(const std::function<double(double)>& residual, double T0);

// Matrices over the molar volume (index 0) and the present components in
// compacted order (index p + 1 for the p-th), (m + 1) x (m + 1). A state the
// matrices cannot be formed for (non-finite T or V, non-finite slots) shows as
// non-finite elements, which DeterminantLU reports as a failure.
using Matrix = std::vector<std::vector<double>>;

// Hessian of the Helmholtz energy of one mole in V and the mole numbers:
// ideal-gas part R T (delta_pq / x_p - 1) plus the _VV, _nV and _nn slots.
// Leaves the derivative sets holding (x, T, V).
Matrix StabilityMatrix(const Composition& x, double T, double V);
// Determinant of the leading square block by LU with scaled partial pivoting;
// the argument is factorised in place. Exactly 0 when its magnitude is at most
// 1e-15; no value when the block holds a non-finite element or the product
// overflows. An empty matrix gives 1.
std::optional<double> DeterminantLU(Matrix& a);

// Result of a spinodal search: the temperature (0 when none was found), the
// index of the last secant step counted from 0, and the slope dD/dT there.
struct SpinodalResult {
    double Root = 0;
    int Iterations = 0;
    double Slope = 0;
};
// Temperature at which the determinant of the stability matrix at (x, V)
// vanishes, by a secant search from T1 and T2 (at most 201 steps, each limited
// to a tenth of the temperature).
SpinodalResult SpinodalTemperature(const Composition& x, double V, double T1, double T2);
// The same search on any determinant D(T); a D that is not finite, or equal at
// two points while not 0 (no slope to follow), fails the search.
SpinodalResult SpinodalTemperature(const std::function<double(double)>& determinant, double T1, double T2);
// First spinodal temperature with a falling determinant, from five pairs of
// start temperatures, hottest first; 0 when none qualifies.
double SpinodalTemperatureScan(const Composition& x, double V);
double SpinodalTemperatureScan(const Composition& x, const std::function<double(double)>& determinant);

// Derivative of the stability matrix along the molar volume (z = 0) or the
// mole number of the z-th present component (z = 1 .. m); empty for other z.
Matrix ThirdDerivativeMatrix(std::int64_t z, const Composition& x, double T, double V);
// Signed cofactors of the leading square block of Q. An element of Q that is
// exactly 0 gets cofactor 0; a non-finite element, or a minor without a
// determinant, gets a non-finite cofactor.
Matrix CofactorMatrix(const Matrix& Q);
// The stability matrix with its last row replaced by the gradient of its
// determinant (Jacobi's formula); DeterminantLU of it is the critical determinant.
Matrix CriticalMatrix(const Composition& x, double T, double V);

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
// temperature belongs to the volume reached.
CriticalPoint CriticalPointSearch(const Composition& x, double V1, double V2, double corr);
// The same search on any spinodal temperature t(V) and critical determinant
// d(V, t); Pressure stays 0.
CriticalPoint CriticalPointSearch(const std::function<double(double)>& spinodalTemperature,
                                  const std::function<double(double, double)>& criticalDeterminant, double V1,
                                  double V2, double corr);

// ---------------------------------------------------------------------------
// Hard-sphere contribution
// ---------------------------------------------------------------------------

// Array forms: mode 0 gives A (J/mol) in element 0, mode 1 dA/dV (MPa) in
// element 0, mode 2 dA/dn_i (J/mol) in compacted order, or by component index
// for the ...ByComponent forms.
Vector5 HardSphereTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 HardSphereTermByComponent(std::int64_t mode, const Composition& x, double T, double V);
void HardSphereDerivatives(const Composition& x, double T, double V);

// Mixture covolume (cm3/mol) of the hard-sphere contribution; the contribution
// refuses molar volumes not above a quarter of it (packing fraction 1 or more).
double HardSphereCovolume(const Composition& x);

// ---------------------------------------------------------------------------
// Dipole contribution
// ---------------------------------------------------------------------------

void DipoleDerivatives(const Composition& x, double T, double V);
Vector5 DipoleTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 DipoleTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Perturbation contribution
// ---------------------------------------------------------------------------

void PerturbationDerivatives(const Composition& x, double T, double V);
Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Solvers, array-form drivers and empirical correlations
// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------
// Molar volume at given temperature and pressure
// ---------------------------------------------------------------------------

}  // namespace EOS
