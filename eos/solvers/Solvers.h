// The solvers: temperature at given pressure and molar volume, the volume root
// finders and the phase-volume search, the volume estimate, and the molar
// volume at given temperature and pressure that the windows share. They take
// the model's pressures and fugacities from the frame's functions that return
// them, and write no module state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "eos/correlations/Correlations.h"
#include "eos/frame/Frame.h"

namespace EOS {

// ---------------------------------------------------------------------------
// Temperature at given pressure and molar volume
// ---------------------------------------------------------------------------

// Temperature (K) at which PressureFromSets(x, T, V) equals P (0 where there is
// none). Brent's method between
// T1 and T2 (either order; Iterations 1 to 200, (0, 0) when 200 iterations do
// not converge) and a damped secant search from T0 and T0 + 0.1 (Iterations 1
// to 500; RootResult::IterationsUsedUp (1001) when they are used up,
// RootResult::TemperatureStepDiverged (1002) after a step above 1e300). Either
// accepts a root only inside the model (InsideModel) and where
// |P - PressureFromSets| <= VolumeResidualTolerance(P), and otherwise gives Root 0
// with the iteration count. Non-finite arguments and a composition without a
// present component give (0, 0), as does a P not above 0 (the residual outside
// the model).
RootResult TemperatureBrent(const Composition& x, double P, double V, double T1, double T2);
RootResult TemperatureSecant(const Composition& x, double P, double V, double T0);
// The same searches on any residual f(T), accepting |f| <= 0.01; a residual
// that is not finite fails the search.
RootResult TemperatureBrent(const Residual& residual, double T1, double T2);
RootResult TemperatureSecant(const Residual& residual, double T0);

struct TemperatureSearchResult {
    RootResult Solver;         // the temperature (K, 0 when none was found) and the count of the solver that found it
    bool InsideRange = false;  // a temperature was found and (T, P) lies inside InsideModelRange
};
// The temperature the user means at P and V: at low temperatures, where the
// model no longer holds, the pressure can take the given value again. So the
// model's range (573.15 K, 373.15 K for pure water, to 1200 K) is scanned in
// steps of at most 50 K for a change of sign of P - PressureFromSets, coolest first,
// and Brent's method solves the first bracket that holds a root. Only without
// one does the secant search from the ideal-gas temperature P V / R (573.15 K
// below 273.15 K, 1100 K above 1200 K) run; its root may lie outside the range.
// The root found is polished by secant steps to the last digits.
TemperatureSearchResult AutomaticTemperatureSearch(const Composition& x, double P, double V);

// ---------------------------------------------------------------------------
// Volume root finders
// ---------------------------------------------------------------------------

// Brent's method from the pair V1, V2 on f(V) = P - PressureFromTerms(x, T, V).
// mode 1 requires a sign change of the pair. Root 0 on failure; Iterations is
// the iteration count (0 after 300 iterations without convergence). A point is
// accepted only inside the model and when its residual is at most
// VolumeResidualTolerance(P); the forms on any residual take the accepted
// residual as given. Where f has one sign at both ends, the point Brent stops
// on (an end or a dip whose residual passes) is no root: the composition form
// then reports the root Newton's method with the analytic slope reaches from
// there on its falling branch, polished to |f| <= 1e-9 P, or none; the count
// stays Brent's. The composition forms give (0, 0) for non-finite arguments and
// for P not above 0 (the residual outside the model).
RootResult VolumeBrent(const Composition& x, double T, double P, double V1, double V2, std::int64_t mode);
RootResult VolumeBrent(const Residual& f, double V1, double V2, std::int64_t mode,
                       double acceptedResidual = AcceptedPressureResidual);
// Damped secant (a fifth of the secant step) on the same residual; Iterations
// is the count, or RootResult::IterationsUsedUp (1001) or RootResult::StepDiverged
// (1006) on failure.
RootResult VolumeSecant(const Composition& x, double T, double P, double V1, double V2);
RootResult VolumeSecant(const Residual& f, double V1, double V2,
                        double acceptedResidual = AcceptedPressureResidual);
// The largest pressure residual (MPa) the volume and temperature searches
// accept at P: 0.01 MPa, and a thousandth of P below 10 MPa, where 0.01 MPa is
// no longer small against P (at low pressure the whole vapour side would pass).
double VolumeResidualTolerance(double P);
// Liquid-like (phase 0) or vapour-like (phase 1) volume at T and P. V1 is
// raised to 25 cm3/mol, and set to V2 - 10 where it then lies above V2. Newton's
// method with the analytic slope dP/dV from the middle of the bracket, along the
// falling branch there (a step that would pass the root, or a slope that is not
// negative, gives way to bisection between points of opposite residual); where
// that branch turns before a root, the bracket's ends where the pressure falls
// through P between them. A bracket of one volume tries that volume alone.
// Without a root there, the scan of the pressure curve on a logarithmic grid
// (liquid: upward from 16 or 17 cm3/mol, 86 steps of 0.025; vapour: downward
// from e^10.12, 203 steps of 0.03) and the same search in its first interval
// where the pressure falls through P (a rise through P is an unstable root or
// the model's edge); phases other than 0 and 1 have no scan. Every root lies
// where the pressure falls, polished to the last digits; Iterations counts the
// pressures evaluated.
RootResult PhaseVolume(std::int64_t phase, const Composition& x, double T, double P, double V1, double V2);
// Of the roots of PressureFromTerms(x, T, V) = P where the pressure falls with
// V (mechanically stable states), the stable one: the lowest FugacityLogSum,
// i.e. the lowest molar Gibbs energy at (T, P). A logarithmic scan of the whole
// volume range, from just above the lowest volume of the model into the
// ideal-gas region, then Brent's method on every bracket found, its root
// polished by Newton's step with the analytic slope before the residual test of
// VolumeBrent decides; Iterations are Brent's. Root 0 when there is none, for P not above 0 and for
// non-finite arguments.
RootResult StableVolume(const Composition& x, double T, double P);
// Whether another root where the pressure falls may lie beside the root V at
// (T, P) and be the stable one: probes a factor 2 apart from 1.5 times the
// lowest volume of the model up to V (is the curve below P there?) and a
// factor 1.5 apart from V up to where StableVolume's scan ends (above P?).
// True also where there is no curve to probe: V not a finite number above 0,
// x, T or P not finite, the lowest volume or P not above 0, or P so small that
// the highest root volume is infinite.
bool OtherFallingRootMayExist(const Composition& x, double T, double P, double V);
// Whether V is the densest (or the lightest) root of the pressure curve at (T, P):
// the pressure falls through P there, still so a relative `clearance` inward of V
// (a root closer to its branch's turn is fixed by rounding alone), and beyond V
// toward the hard-sphere wall (toward the ideal gas) the curve never reaches P. A
// logarithmic scan from V outward, every sampled extremum refined on the analytic
// slope, so that a loop narrower than the scan's step is seen where the scan
// samples its hump. False for arguments with no curve to scan.
bool OutermostFallingRoot(const Composition& x, double T, double P, double V, bool densest, double clearance);

// ---------------------------------------------------------------------------
// The volume estimate
// ---------------------------------------------------------------------------

// Modified Redlich-Kwong volume estimate (cm3/mol) of the volatile part of x:
// type 0 largest real root, 1 middle, 2 smallest; 0 where it has no value,
// also where the chosen root is not above 0.
double MRKVolume(std::int64_t type, const Composition& x, double T, double P);
// ---------------------------------------------------------------------------
// Molar volume at given temperature and pressure
// ---------------------------------------------------------------------------

// The equation of state can have a liquid-like, a vapour-like and an unstable
// root at one (T, P); which one a search finds depends on its bracket. The
// calculation windows therefore all find the molar volume the same way: a
// start estimate from the modified Redlich-Kwong cubic (or, for pure water, the
// saturation curve) or a typed bracket, then Brent's method, then the damped
// secant over the same bracket. An automatic bracket knows nothing of the
// salts and may hold no root, or a root that is not the stable one: when Brent
// finds none there, or one beside which another falling root may lie
// (OtherFallingRootMayExist), the automatic searches take the stable root of
// the whole volume range (the one of lowest Gibbs energy); without one, Brent's
// root or else the secant.

// The solvers and correlations a molar-volume search calls; the defaults are
// the real ones, tests put recording stand-ins in their place.
struct VolumeSolvers {
    std::function<double(std::int64_t type, const Composition& x, double T, double P)> Estimate;
    std::function<double(std::int64_t type, double T)> Saturation;
    std::function<RootResult(const Composition& x, double T, double P, double V1, double V2,
                             std::int64_t mode)> Brent;
    std::function<RootResult(const Composition& x, double T, double P, double V1, double V2)> Secant;
    // The search of the whole volume range (StableVolume). Left empty, the
    // automatic searches go from Brent straight to the secant.
    std::function<RootResult(const Composition& x, double T, double P)> WholeRange = {};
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
// saturation pressure at T, else on the vapour side. The automatic searches
// take it from 273.16 K to 648.5251 K wherever its volumes are above 0 (at
// 273.16 K itself the fit gives 0 for all three quantities).
VolumeBracket SaturationBracket(double P, double T,
                                const VolumeSolvers& solvers = StandardVolumeSolvers());

// Brent's method over the bracket, then the secant over the same bracket when
// Brent finds no root; the iteration count is that of the solver that answered.
RootResult VolumeRootSearch(const Composition& x, double T, double P, VolumeBracket bracket,
                            const VolumeSolvers& solvers = StandardVolumeSolvers());

// The molar volume of x at T (K) and P (MPa), with the automatic bracket or the
// typed limits (cm3/mol, used as typed, both must be finite and above 0; the
// typed bracket has no whole-range search). Nothing runs for P not above 0.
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
// searching both within 5 % of V, then as the automatic searches do (the
// stable root). Empty when either search failed.
std::optional<double> PartialMolarVolume(const Composition& x, int i, double T, double P,
                                         double V,
                                         const VolumeSolvers& solvers = StandardVolumeSolvers());

}  // namespace EOS
