// The base of the computation library: the components and their constants, the
// argument checks that every part of the model applies, and the generic root
// finders on a residual. Everything else builds on this; the module state lives
// behind eos/drivers/Drivers.h.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace EOS {

// ---------------------------------------------------------------------------
// Components, units, derivative sets
// ---------------------------------------------------------------------------

// Component order of every composition and parameter array.
enum Component { H2O = 0, CO2 = 1, CH4 = 2, NaCl = 3, KCl = 4 };
constexpr int NumComponents = 5;

using Composition = std::array<double, 5>;
using Vector5 = std::array<double, 5>;
using Matrix5 = std::array<std::array<double, 5>, 5>;
using Tensor5 = std::array<Matrix5, 5>;

constexpr double R = 8.314472;  // J/(mol K); R T / V is in MPa for V in cm3/mol
// 0 °C in K: the offset of every temperature typed or shown in degrees Celsius.
constexpr double CelsiusZero = 273.15;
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
// The sphere diameters (cm) of ContributionCovolumes, in Component order.
const Vector5& ContributionDiameters();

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

// The three contributions' sets of one state.
struct DerivativeSets {
    DerivativeSet HardSphere, Dipole, Perturbation;
};

// Cooperative yield, called once per iteration of long loops (solvers, scans,
// table rows); never inside a contribution. Calls the installed hook, if any.
void Yield();
// Gives the hook installed before.
std::function<void()> SetYieldHook(std::function<void()> hook);
// What the hook throws to end the running calculation at its yield (the user stopped it). It
// passes through every loop unchanged: the records are values that vanish with it, and no yield
// lies inside an evaluation, so the module's sets hold one whole evaluation. Its catcher shows
// no result.
struct Stopped : std::exception {
    const char* what() const noexcept override { return "calculation stopped"; }
};
// The iterations a calculation has done, for the message of a stopped run: the loops that a
// user counts (the two-phase iterations, the critical walk, a spinodal search, an isochore's
// points, a table's rows) count theirs; of loops inside one another the outermost counts.
class CountedIterations {
public:
    CountedIterations();
    ~CountedIterations();
    CountedIterations(const CountedIterations&) = delete;
    CountedIterations& operator=(const CountedIterations&) = delete;
    // One more iteration begun: the one a stop falls in counts.
    void Next();

private:
    bool outermost_;
};
// The count of the outermost counting loop that runs; none outside one.
std::optional<std::int64_t> IterationsCounted();

// ---------------------------------------------------------------------------
// The mixture's bounds and the argument checks
// ---------------------------------------------------------------------------

// Close-packed molar volume (cm3/mol), the lower bound of every molar volume.
double MinimumVolume(const Composition& x);
// Mixture covolume (cm3/mol) of the hard-sphere contribution; the contribution
// refuses molar volumes not above a quarter of it (packing fraction 1 or more).
double HardSphereCovolume(const Composition& x);
// The same of a mixture whose third moment sum x_i sigma_i^3 (cm3) is m3, summed
// as HardSphereCovolume sums it.
double HardSphereCovolumeOfMoment(double m3);
// Molar mass of x divided by value: a molar volume gives the density and a
// density the molar volume; 0 unless value > 0 and the result is finite.
double MixtureDensity(const Composition& x, double value);
// Every fraction, T and V are finite numbers: the contributions evaluate no other
// state (the searches check x, T and P with it too).
bool FiniteArguments(const Composition& x, double T, double V);
// The states the model accepts: at least one present component and finite
// fractions, finite T above 273.15 K, finite V above MinimumVolume and above a
// quarter of the hard-sphere mixture covolume.
bool InsideModel(const Composition& x, double T, double V);
// The range in which the equation of state was fitted and holds: 573.15 K
// (373.15 K for pure water) to 1200 K, and above 0 up to 500 MPa: a pressure
// at or below 0 is a stretched liquid. The model still gives numbers outside
// it, which the windows show only with a warning.
constexpr double RangeLowestTemperature = 573.15, RangeLowestWaterTemperature = 373.15;
constexpr double RangeHighestTemperature = 1200, RangeHighestPressure = 500;
bool InsideModelRange(const Composition& x, double T, double P);

// The systems of the program's limits page, each with the temperature and pressure limits
// that the literature states for it, and the page's row that gives them. A limit the row
// leaves open is the model's range. The page rounds the kelvins of whole degrees Celsius
// down (573 K for 300 °C, as the model's own 573.15 K).
struct SystemLimits {
    std::array<bool, NumComponents> Present;  // the system's components
    const char* Name;                         // as the range warning names it
    const char* PageRow;
    double LowestTemperature, HighestTemperature;  // K
    double HighestPressure;                        // MPa
};
inline constexpr std::array<SystemLimits, 10> LimitsPageSystems{{
    {{1, 0, 0, 0, 0}, "pure water", "H2O: 373 - 1200 K, < 550 MPa*", RangeLowestWaterTemperature, 1200, 550},
    {{0, 1, 0, 0, 0}, "CO2", "CO2: 573 - 1273 K, < 800 MPa", RangeLowestTemperature, 1273.15, 800},
    {{0, 0, 1, 0, 0}, "CH4", "CH4: 273 - 773 K, < 300 MPa*", CelsiusZero, 773.15, 300},
    {{1, 0, 0, 1, 0}, "H2O-NaCl", "H2O-NaCl: 573 - 1173 K, < 500 MPa*", RangeLowestTemperature, 1173.15, 500},
    {{1, 1, 0, 0, 0}, "H2O-CO2", "H2O-CO2: 573 -  973 K, not further specified", RangeLowestTemperature,
     973.15, RangeHighestPressure},
    {{1, 0, 1, 0, 0}, "H2O-CH4", "H2O-CH4: < 698 K*, not further specified", RangeLowestTemperature,
     698.15, RangeHighestPressure},
    {{1, 0, 0, 1, 1}, "H2O-NaCl-KCl", "H2O-NaCl-KCl: 573 - 973 K, < 500 MPa", RangeLowestTemperature,
     973.15, 500},
    {{1, 1, 0, 1, 0}, "H2O-CO2-NaCl", "H2O-CO2-NaCl: 573 - 973 K, < 300 MPa*", RangeLowestTemperature,
     973.15, 300},
    {{1, 0, 1, 1, 0}, "H2O-CH4-NaCl", "H2O-CH4-NaCl: < 1300 K, < 500 MPa", RangeLowestTemperature, 1300, 500},
    {{1, 1, 1, 1, 0}, "H2O-CO2-CH4-NaCl", "H2O-CO2-CH4-NaCl: < 1300 K, < 500 MPa", RangeLowestTemperature, 1300,
     500},
}};
// The limits a state of x is warned outside of: its system's where its present components
// are those of one of the page's systems, else the model's range (Name and PageRow nullptr).
SystemLimits RangeLimits(const Composition& x);

// The model's temperature limits (K), all in one place.
// No fluid has a state at or below 0 °C (exclusive).
constexpr double LowestTemperature = CelsiusZero;
// Pure water has states only above its triple point (exclusive).
constexpr double WaterTriplePointTemperature = 273.16;
// The calculations that hold only inside the fitted range refuse what lies below its lowest
// temperature, 300 °C: fluids with salt, the fugacities of mixtures, the liquid-vapour split
// and the solid-liquid-vapour curve. RangeLowestTemperature is that limit.
// The bubble and dew point iteration keeps pure water above 10 °C.
constexpr double LowestWaterHomogenisationTemperature = 283.15;
// Above 1100 °C or 600 MPa a two-phase iteration has left the model, and the split's bulk lies
// at most at 1100 °C.
constexpr double HighestTwoPhaseTemperature = 1373.15, HighestTwoPhasePressure = 600;

// The arguments of a table from lower to upper in the given number of equal steps, reached by
// repeated addition: from lower - step + offset, each the one before plus step = (upper - lower)
// / steps (a table typed in a unit offset from the model's, as degrees Celsius, is added up in
// the model's). Empty where any of them is not a finite number: limits that are none, or so far
// apart that the step or the sum overflows; and empty for fewer than 1 or more than MaxTableSteps
// steps, as many as a user may ask for.
constexpr int MaxTableSteps = 100000;
std::vector<double> TableArguments(double lower, double upper, int steps, double offset = 0);

// ---------------------------------------------------------------------------
// Root finders shared by the temperature, volume and correlation searches,
// and the roots of a cubic
// ---------------------------------------------------------------------------

// Result of an iterative solver: the root (0 when none was found) and the
// number of iterations.
struct RootResult {
    // What a damped secant search gives as Iterations where it ends without a
    // root and without a point to count to: its iterations used up, or a step
    // above 1e300 (SecantShape::DivergedCode: the temperature secant's code, or
    // the volume and salt-ratio secants'). The windows show them as the count.
    enum Code : int { IterationsUsedUp = 1001, TemperatureStepDiverged = 1002, StepDiverged = 1006 };
    double Root = 0;
    int Iterations = 0;
};

// A residual of one variable, for the root finders and the searches built on them.
using Residual = std::function<double(double)>;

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
    int DivergedCode;            // Iterations after a step above 1e300 (a RootResult::Code)
    bool YieldInReturningIteration = false;  // yield in the last iteration too
};
// Root 0 on failure, with Iterations RootResult::IterationsUsedUp, DivergedCode
// (also for a point beyond the largest double), or the iteration at which the
// search stopped on a point it did not accept.
RootResult DampedSecant(const Residual& f, double x1, double x2, const SecantShape& shape);

// Brent's method stops within about 1e-10 of a root, the secants about as
// close. Secant steps through the root and a point 1e-7 of it away, as long as
// they lower |f| (at most three), bring a root above 0 to the last digits the
// residual gives; the count stays the finder's. A root that is not finite
// becomes 0.
RootResult PolishedRoot(RootResult r, const Residual& f);

// Roots of y^3 + a y^2 + b y + c: row 0 real parts, row 1 imaginary parts; a
// root is real when its imaginary part is exactly 0; three real roots stand in
// the order middle, smallest, largest. All zeros for non-finite coefficients.
using CubicRootArray = std::array<std::array<double, 3>, 2>;
CubicRootArray CubicRoots(double a, double b, double c);

}  // namespace EOS
