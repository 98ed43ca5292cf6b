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
// The model holds only above this temperature (K, exclusive).
constexpr double LowestTemperature = 273.15;
// Molar masses (g/mol) in Component order.
constexpr Vector5 MolarMasses{18.01528, 44.0098, 16.04276, 58.462468, 74.57143};
// Covolumes b (cm3/mol) of the hard-sphere and dipole contributions, in Component
// order. MinimumVolume deliberately uses 28.459 for H2O instead.
constexpr Vector5 ContributionCovolumes{28.4959, 49.52, 44, 60.0124, 81.783};
// 2 pi N_A and pi N_A (per mol): sigma^3 = 3 b / (2 pi N_A) turns a covolume into
// the cube of a sphere diameter, b = 2 pi N_A sigma^3 / 3 back.
constexpr double TwoPiAvogadro = 3.7838226340999305e24;
constexpr double PiAvogadro = 1.8919113170499653e24;
// Diameter sigma (cm) of the sphere of covolume b (cm3/mol).
double SphereDiameter(double covolume);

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

// A residual of one variable, for the root finders and the searches built on them.
using Residual = std::function<double(double)>;

// Close-packed molar volume (cm3/mol), the lower bound of every molar volume.
double MinimumVolume(const Composition& x);
// Molar mass of x divided by value: a molar volume gives the density and a
// density the molar volume; 0 unless value > 0.
double MixtureDensity(const Composition& x, double value);
void ClearDerivatives();
// Clears the three derivative sets and lets the contributions fill them for
// (x, T, V); true when all three evaluations succeeded (see HardSphereDerivatives).
bool EvaluateDerivatives(const Composition& x, double T, double V);
// Every fraction, T and V are finite numbers: the contributions evaluate no other
// state (the searches check x, T and P with it too).
bool FiniteArguments(const Composition& x, double T, double V);
// The states the model accepts: at least one present component and finite
// fractions, finite T above 273.15 K, finite V above MinimumVolume and above a
// quarter of the hard-sphere mixture covolume.
bool InsideModel(const Composition& x, double T, double V);
// Pressure (MPa); 0 outside the model and when a contribution fails.
double PressureTV(const Composition& x, double T, double V);
// Fills FugacityCoefficients and FugacityValues by component; outside the model,
// for a pressure that is not a positive number, when a contribution fails, or
// where a coefficient or a fugacity is not finite, every coefficient is 1 and
// every fugacity 0.
void FugacitiesFromDerivatives(const Composition& x, double T, double P, double V);
// The fugacity drivers' common part: phi_i = exp(mu_i / (R T) - ln Z) and
// f_i = phi_i x_i P for the present components, from the residual chemical
// potentials mu = dA_res/dn_i (J/mol, compacted order) that residualPotentials
// gives (no value when the evaluation failed); it is called only inside the
// model and for a positive finite P. Absent components get coefficient 1 and
// fugacity 0, and so do all five outside, for another pressure, after a failed
// evaluation, or when any coefficient or fugacity is not finite. Both arrays are
// written in full once.
void StoreFugacities(const Composition& x, double T, double P, double V,
                     const std::function<std::optional<Vector5>()>& residualPotentials);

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
RootResult TemperatureBrent(const Residual& residual, double T1, double T2);
RootResult TemperatureSecant(const Residual& residual, double T0);

// Matrices over the molar volume (index 0) and the present components in
// compacted order (index p + 1 for the p-th), (m + 1) x (m + 1). A state the
// matrices cannot be formed for (non-finite x, T or V, a failed contribution)
// shows as non-finite elements, which DeterminantLU reports as a failure.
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
// temperature belongs to the volume reached or PressureTV fails there.
CriticalPoint CriticalPointSearch(const Composition& x, double V1, double V2, double corr);
// The same search on any spinodal temperature t(V) and critical determinant
// d(V, t); Pressure stays 0.
CriticalPoint CriticalPointSearch(const std::function<double(double)>& spinodalTemperature,
                                  const std::function<double(double, double)>& criticalDeterminant, double V1,
                                  double V2, double corr);

// ---------------------------------------------------------------------------
// Root finders shared by the temperature, volume and correlation searches
// ---------------------------------------------------------------------------

// The largest residual a search accepts unless it is given another: in MPa for
// the pressure residuals of the temperature and volume searches.
constexpr double AcceptedPressureResidual = 0.01;

// Both finders evaluate f(x1) first and f(x2) second, then f once per
// iteration, and yield once per iteration that goes on. Non-finite start
// points or start residuals give (0, 0); a non-finite residual met in
// iteration k ends the search with (0, k).

// Brent's method (van Wijngaarden-Dekker-Brent: inverse quadratic
// interpolation with bisection safeguards) from the pair x1, x2, in either
// order. With requireSignChange a pair without a sign change fails at once;
// without it the iteration runs unchanged. A converged point is accepted only
// when |f| <= acceptedResidual; otherwise Root is 0 with the iteration at which
// it converged, and (0, 0) after maxIterations without convergence.
RootResult BrentRoot(const Residual& f, double x1, double x2, int maxIterations, bool requireSignChange,
                     double acceptedResidual = AcceptedPressureResidual);

// The damped secant searches: a fraction of the secant step; half the distance
// between the points when their residuals are equal, or the doubled step when
// the points coincide; a point at or below 0 replaced by half the one before.
// They stop when the relative step falls below 1e-12 or the residual is 0.
struct SecantShape {
    double Damping;              // fraction of the secant step taken
    int MaxIterations;
    bool StartAtLargerResidual;  // which start point becomes current (the second on a tie)
    bool BelowOne;               // keep every point below 1 (salt ratios)
    double AcceptedResidual;     // a converged point with a larger |f| fails
    int DivergedCode;            // Iterations after a step above 1e300
    bool YieldInReturningIteration = false;  // yield in the last iteration too
};
// Root 0 on failure, with Iterations 1001 (iterations used up), DivergedCode,
// or the iteration at which the search stopped on a point it did not accept.
RootResult DampedSecant(const Residual& f, double x1, double x2, const SecantShape& shape);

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
// Fills AHs and CoVolumes in compacted order.
// The three derivative writers return true when their set holds the values of
// the state, all zero where the contribution vanishes or refuses the state by
// its range (T not above 273.15 K, V not above 0; here also V not above a
// quarter of the mixture covolume). They return false, with the set all zero,
// when the evaluation fails: a non-finite argument or fraction, or a value that
// is not finite (overflow, far below the minimum volume).
bool HardSphereDerivatives(const Composition& x, double T, double V);

// Mixture covolume (cm3/mol) of the hard-sphere contribution; the contribution
// refuses molar volumes not above a quarter of it (packing fraction 1 or more).
double HardSphereCovolume(const Composition& x);

// ---------------------------------------------------------------------------
// Dipole contribution
// ---------------------------------------------------------------------------

// Fills ADip (and CoVolumes in compacted order); zero without H2O, NaCl and KCl.
// The result as for HardSphereDerivatives. The array forms give five zeros
// where the set would be zero or the evaluation fails.
bool DipoleDerivatives(const Composition& x, double T, double V);
Vector5 DipoleTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 DipoleTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Perturbation contribution
// ---------------------------------------------------------------------------

// The attractive part: a series in 1/V whose coefficients are mixture sums over
// pairs to quintuples of the present components (entries above 0, used
// unnormalised). The three forms evaluate one model and agree to rounding.
// Fills APert (all ten slots); outside the model (T not above 273.15 K, V not
// above 0, any non-finite argument, or a result that overflows) APert is all 0.
// The result as for HardSphereDerivatives.
bool PerturbationDerivatives(const Composition& x, double T, double V);
// Array forms, as the hard-sphere ones; every element they do not write, and
// all five outside the model or for a mode other than 0, 1, 2, hold 1.0.
Vector5 PerturbationTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 PerturbationTermByComponent(std::int64_t mode, const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Solvers, array-form drivers and empirical correlations
// ---------------------------------------------------------------------------

// Pressure (MPa) from the array forms of the three contributions; 0 outside
// the model (InsideModel) and when a contribution fails.
double PressureFromTerms(const Composition& x, double T, double V);
// Fugacity coefficients and fugacities (MPa) of one phase from the array forms
// over the present components, written in full into FugacityCoefficients and
// FugacityValues (1 and 0 outside the model, for a pressure that is not a
// positive number and for absent components, and everywhere when a
// contribution fails or a coefficient or fugacity is not finite).
void FugacitiesFromTerms(const Composition& x, double T, double P, double V);
// As FugacitiesFromTerms, from the array forms by component index.
void FugacitiesByComponent(const Composition& x, double T, double P, double V);

// Brent's method from the pair V1, V2 on f(V) = P - PressureFromTerms(x, T, V).
// mode 1 requires a sign change of the pair. Root 0 on failure; Iterations is
// the iteration count (0 after 300 iterations without convergence). A point is
// accepted only when its residual is at most VolumeResidualTolerance(P); the
// forms on any residual take the accepted residual as given.
RootResult VolumeBrent(const Composition& x, double T, double P, double V1, double V2, std::int64_t mode);
RootResult VolumeBrent(const Residual& f, double V1, double V2, std::int64_t mode,
                       double acceptedResidual = AcceptedPressureResidual);
// Damped secant (a fifth of the secant step) on the same residual; Iterations
// is the count, or 1001 (iterations used up) or 1006 (step diverged) on failure.
RootResult VolumeSecant(const Composition& x, double T, double P, double V1, double V2);
RootResult VolumeSecant(const Residual& f, double V1, double V2,
                        double acceptedResidual = AcceptedPressureResidual);
// The largest pressure residual (MPa) a volume search accepts at P: 0.01 MPa,
// and a thousandth of P below 10 MPa, where 0.01 MPa is no longer small against
// P (at low pressure the whole vapour side would pass).
double VolumeResidualTolerance(double P);
// Liquid-like (phase 0) or vapour-like (phase 1) volume at T and P: the root
// finders in the proposed bracket, then a logarithmic scan of the pressure curve.
RootResult PhaseVolume(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2);

// Roots of y^3 + a y^2 + b y + c: row 0 real parts, row 1 imaginary parts; a
// root is real when its imaginary part is exactly 0; three real roots stand in
// the order middle, smallest, largest. All zeros for non-finite coefficients.
using CubicRootArray = std::array<std::array<double, 3>, 2>;
CubicRootArray CubicRoots(double a, double b, double c);
// Modified Redlich-Kwong volume estimate (cm3/mol) of the volatile part of x:
// type 0 largest real root, 1 middle, 2 smallest; 0 where it has no value.
double MRKVolume(std::int64_t type, const Composition& x, double T, double P);
// Coarse fit of the pure-water saturation curve (273.16 K to 648.5251 K), used
// for brackets: selector 0 pressure (MPa), 1 liquid, 2 vapour volume (cm3/mol).
double WaterSaturation(std::int64_t selector, double T);
// Wilson K-values in Component order (salts 0.001).
Vector5 WilsonKValues(double T, double P);
// Ideal bubble (mode 0) or dew (mode 1) pressure in MPa.
double RaoultPressure(const Composition& x, double T, std::int64_t mode);

// H2O-NaCl-KCl: mole fraction of H2O in the liquid saturated with ice (type 1),
// hydrohalite (2), halite (3) or sylvite (4) at T and salt ratio r = xNaCl/(xNaCl+xKCl).
double SLVLiquidus(std::int64_t type, double T, double r);
// Salt content (mass %) of a solution from its ice-melting temperature T and
// the NaCl mass share w of the salt.
double IceMeltingSalinity(double T, double w);
// Salt ratio at which the two liquidus surfaces of a pair (1 to 5) meet at T;
// 0 when the search fails.
double SLVRatioSecant(std::int64_t pair, double T);
// Solid-liquid-vapour pressure (MPa) of a liquid saturated with halite (3) or
// sylvite (4); 0 when there is none (no salt, no root found, non-finite input).
double SLVCurvePressure(std::int64_t type, double xH2O, double xNaCl, double xKCl, double T);
double SLVHighTemperatureRoot(std::int64_t type, double xH2O, double xNaCl, double xKCl);

// Molar volume of quartz (cm3/mol) and phase flag (0 alpha, 1 beta).
std::array<double, 2> QuartzMolarVolume(double T, double P);
// Effective molar volume of H2O in a mixture of molar volume V, with the
// intrinsic solute volumes of type 0 (best estimate), 1 or 2 (bounds).
double WaterVolumeInMixture(std::int64_t type, const Composition& x, double V);
// Quartz solubility (mol SiO2 per kg H2O) at water activity aw, T and water volume Vw.
double QuartzSolubility(double aw, double T, double Vw);
// Ideal-gas standard-state property of the mixture: code 0 Cp, 1 S (J/(mol K)),
// 2 H (J/mol) at T, 3 standard Helmholtz energy at 298.15 K (J/mol).
double StandardStateProperty(std::int64_t code, const Composition& x, double T);

// ---------------------------------------------------------------------------
// Molar volume at given temperature and pressure
// ---------------------------------------------------------------------------

// The equation of state can have a liquid-like, a vapour-like and an unstable
// root at one (T, P); which one a search finds depends on its bracket. The
// calculation windows therefore all find the molar volume the same way: a
// start estimate from the modified Redlich-Kwong cubic (or, for pure water, the
// saturation curve) or a typed bracket, then Brent's method, then the damped
// secant over the same bracket.

// The solvers and correlations a molar-volume search calls; the defaults are
// the real ones, tests put recording stand-ins in their place.
struct VolumeSolvers {
    std::function<double(std::int64_t type, const Composition& x, double T, double P)> Estimate;
    std::function<double(std::int64_t type, double T)> Saturation;
    std::function<RootResult(const Composition& x, double T, double P, double V1, double V2,
                             std::int64_t mode)> Brent;
    std::function<RootResult(const Composition& x, double T, double P, double V1, double V2)> Secant;
};
const VolumeSolvers& StandardVolumeSolvers();

struct VolumeBracket {
    double Lower = 0;  // cm3/mol
    double Upper = 0;
};

enum class VolumeBracketing { Automatic, Manual };
enum class VolumeOutcome { Found, LimitsNotDefined, NotFound };

struct MolarVolumeResult {
    double V = 0;             // cm3/mol, 0 unless found
    RootResult Solver;        // of the last solver that ran, {0, 0} when none ran
    VolumeOutcome Outcome = VolumeOutcome::NotFound;
};

// Pure water on the liquid side of its saturation curve when P lies above the
// saturation pressure at T, else on the vapour side.
VolumeBracket SaturationBracket(double P, double T,
                                const VolumeSolvers& solvers = StandardVolumeSolvers());

// Brent's method over the bracket, then the secant over the same bracket when
// Brent finds no root; the iteration count is that of the solver that answered.
RootResult VolumeRootSearch(const Composition& x, double T, double P, VolumeBracket bracket,
                            const VolumeSolvers& solvers = StandardVolumeSolvers());

// The molar volume of x at T (K) and P (MPa), with the automatic bracket or the
// typed limits (cm3/mol, used as typed, both must be finite and above 0).
MolarVolumeResult MolarVolumeAtTP(const Composition& x, double T, double P,
                                  VolumeBracketing bracketing, double lower = 0, double upper = 0,
                                  const VolumeSolvers& solvers = StandardVolumeSolvers());

// The molar volume of component i alone at T and P, always from its own
// automatic bracket (the gases from the liquid-like estimate only, the salts
// from 35 cm3/mol); root 0 when not found.
RootResult PureComponentVolumeAtTP(int i, double T, double P,
                                   const VolumeSolvers& solvers = StandardVolumeSolvers());

// The partial molar volume dV/dn_i (cm3/mol) of component i in x at T and P, by
// adding and removing one mole of i to 1000 mol of fluid of molar volume V and
// searching both within 5 % of V. Empty when either search failed.
std::optional<double> PartialMolarVolume(const Composition& x, int i, double T, double P,
                                         double V,
                                         const VolumeSolvers& solvers = StandardVolumeSolvers());

}  // namespace EOS
