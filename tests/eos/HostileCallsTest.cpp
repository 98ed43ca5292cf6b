// Every public function of the library called with hostile arguments: NaN, infinities, 0 and
// -0, negatives, denormals, numbers near the largest double, compositions that sum to anything
// but 1, mixed with ordinary values so that the calls reach past their first checks. A fixed
// seed draws the sample; each call must end within a second (ten under the sanitizers, which
// slow the library down that much).
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eos/EOS.h"
#include "eos/procedures/EnvelopeSplit.h"
#include "eos/procedures/PhaseEnvelope.h"
#include "eos/procedures/TwoPhaseNewton.h"
#include "tests/eos/EndsWithin.h"

using namespace EOS;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr std::chrono::milliseconds Limit{10000};
#else
// The limit covers one draw of one entry, including everything its lambda calls, not the whole
// run.
constexpr std::chrono::milliseconds Limit{1000};
#endif

constexpr double Inf = std::numeric_limits<double>::infinity(), NaN = std::numeric_limits<double>::quiet_NaN();

// One pool serves every numeric argument, whatever its role, so an ordinary temperature can meet
// an infinite volume. Both 4.94e-324 and 2.2e-308 are denormal, the second just under the smallest
// normal double. The values from 1 upwards include plausible temperatures, pressures and volumes,
// which let some calls get past argument checks into the iterations.
const std::vector<double> Numbers{NaN,  Inf,   -Inf, 0,    -0.0, -1,     -1e300, 4.9406564584124654e-324,
                                  2.2e-308, 1e308, -1e308, DBL_MAX, 1e-300, 1,   10,     40,
                                  100,  300,   573.15, 700,  1200, 1e6};
// Several entries aim at one particular trap. {1e308, 1e308} has finite parts whose sum overflows
// to infinity; {1, 1e-300} sums to exactly 1 in doubles although the second component still counts
// as present; {-0.1, 1.1} sums to about 1 with a negative part. Others are ordinary mixtures and
// pure components, so that valid compositions also meet hostile numbers.
const std::vector<Composition> Compositions{
    {NaN, 0.5, 0, 0, 0},   {Inf, 0, 0, 0, 0},     {0, 0, 0, 0, 0},         {0.5, 0.2, 0, 0, 0},
    {2, 0, 0, 0, 0},       {-0.1, 1.1, 0, 0, 0},  {1e308, 1e308, 0, 0, 0}, {4.9406564584124654e-324, 0, 0, 0, 0},
    {1, 1e-300, 0, 0, 0},  {0, 0, 0, 1, 0},       {0.9, 0.1, 0, 0, 0},     {1, 0, 0, 0, 0},
    {0.9, 0, 0, 0.05, 0.05}, {0.8, 0.1, 0.05, 0.05, 0}, {0, 0.3, 0.7, 0, 0}};
// Includes -1 and values past the last component index, 4, since many entries hand the selector
// straight to the library as an index or a term number.
const std::vector<std::int64_t> Selectors{-1, 0, 1, 2, 3, 4, 5, 7};

// The arguments of one call.
struct Draw {
    Composition x;
    // These carry no fixed meaning. Each entry passes them in its own order, so the number that is
    // a temperature in one call may be a volume or a bracket end in another.
    double a, b, c, d;
    // Besides being passed as a selector, k drives the two- and three-way choices through its
    // remainder, so one draw fixes both.
    std::int64_t k;
};

struct EntryPoint {
    // Printed with the arguments when a call overruns, so it has to identify the entry by itself;
    // that is why overloads carry an addition such as "in limits".
    const char* name;
    std::function<void(const Draw&)> call;
};

// Takes any result type by reference, so one helper serves numbers, arrays and records. Functions
// that return nothing are called without it.
template <class T>
void Keep(const T& value) {
    volatile const void* kept = &value;  // the result is taken, so the call is not left out
    (void)kept;
}

// For k = -1 the remainder is -1, not 0, so a negative odd selector falls on the dew point side
// like a positive one.
Homogenisation Mode(std::int64_t k) { return k % 2 == 0 ? Homogenisation::BubblePoint : Homogenisation::DewPoint; }
// Of the selectors in the pool, 0 and 3 choose a given pressure and the others a given
// temperature.
GivenCondition Given(std::int64_t k) { return k % 3 == 0 ? GivenCondition::Pressure : GivenCondition::Temperature; }
NewtonTwoPhase Start(const Draw& d) {
    // Builds a start for the Newton solvers with no regard for consistency between its fields. The
    // + 1 turns k = -1 into index 0 before the conversion to an unsigned type, and the remainder
    // keeps the index inside the list. F is scaled from the same number as P: 300 gives a share of
    // 0.3, 1200 gives 1.2, and a NaN or an infinity goes through unchanged.
    return {.T = d.a, .P = d.b, .X = d.x, .Y = Compositions[std::size_t(d.k + 1) % Compositions.size()], .VX = d.c,
            .VY = d.d, .F = d.b / 1000};
}
// A residual that changes sign without having a root: over -1 to 1 the ends give -1 and 1, with a
// pole at 0 between them. A root finder given such a bracket must still stop, and an argument of 0
// yields an infinite residual.
const Residual Inverse = [](double v) { return 1 / v; };

// Each lambda adapts a library function to the common Draw signature. The order of the entries
// matters for repeating a run: one random generator feeds the whole table, so an entry inserted in
// the middle changes the draws of those after it. Append at the end to keep the earlier samples as
// they are.
const std::vector<EntryPoint> EntryPoints{
    // The base
    {"MinimumVolume", [](const Draw& d) { Keep(MinimumVolume(d.x)); }},
    {"HardSphereCovolume", [](const Draw& d) { Keep(HardSphereCovolume(d.x)); }},
    {"MixtureDensity", [](const Draw& d) { Keep(MixtureDensity(d.x, d.a)); }},
    {"InsideModel", [](const Draw& d) { Keep(InsideModel(d.x, d.a, d.b)); }},
    {"InsideModelRange", [](const Draw& d) { Keep(InsideModelRange(d.x, d.a, d.b)); }},
    {"RangeLimits", [](const Draw& d) { Keep(RangeLimits(d.x)); }},
    {"TableArguments", [](const Draw& d) { Keep(TableArguments(d.a, d.b, int(d.k * 1000), d.c)); }},
    {"BrentRoot", [](const Draw& d) { Keep(BrentRoot(Inverse, d.a, d.b, 200, d.k % 2 == 0)); }},
    {"DampedSecant",
     [](const Draw& d) { Keep(DampedSecant(Inverse, d.a, d.b, {0.2, 1000, d.k % 2 == 0, false, 0.01, 1006, true})); }},
    {"PolishedRoot", [](const Draw& d) { Keep(PolishedRoot({d.a, 1}, Inverse)); }},
    {"CubicRoots", [](const Draw& d) { Keep(CubicRoots(d.a, d.b, d.c)); }},
    // The correlations
    {"WaterSaturation", [](const Draw& d) { Keep(WaterSaturation(d.k, d.a)); }},
    {"WilsonKValues", [](const Draw& d) { Keep(WilsonKValues(d.a, d.b)); }},
    {"RaoultPressure", [](const Draw& d) { Keep(RaoultPressure(d.x, d.a, d.k)); }},
    {"SLVLiquidus", [](const Draw& d) { Keep(SLVLiquidus(d.k, d.a, d.b)); }},
    {"IceMeltingSalinity", [](const Draw& d) { Keep(IceMeltingSalinity(d.a, d.b)); }},
    {"SLVRatioSecant", [](const Draw& d) { Keep(SLVRatioSecant(d.k, d.a)); }},
    {"SLVCurvePressure", [](const Draw& d) { Keep(SLVCurvePressure(d.k, d.x[0], d.x[3], d.x[4], d.a)); }},
    {"SLVHighTemperatureRoot", [](const Draw& d) { Keep(SLVHighTemperatureRoot(d.k, d.x[0], d.x[3], d.x[4])); }},
    {"QuartzMolarVolume", [](const Draw& d) { Keep(QuartzMolarVolume(d.a, d.b)); }},
    {"WaterVolumeInMixture", [](const Draw& d) { Keep(WaterVolumeInMixture(d.k, d.x, d.a)); }},
    {"QuartzSolubility", [](const Draw& d) { Keep(QuartzSolubility(d.a, d.b, d.c)); }},
    {"StandardStateProperty",
     [](const Draw& d) { Keep(StandardStateProperty(StandardStateQuantity(d.k < 0 ? 0 : d.k % 3), d.x, d.a)); }},
    // The model and its drivers
    {"HardSphereDerivatives",
     [](const Draw& d) {
         // A fresh local set for each call, so no slot value carries over from one draw to the
         // next.
         DerivativeSet s;
         Keep(HardSphereDerivatives(d.x, d.a, d.b, s));
     }},
    {"DipoleDerivatives",
     [](const Draw& d) {
         DerivativeSet s;
         Keep(DipoleDerivatives(d.x, d.a, d.b, s));
     }},
    {"PerturbationDerivatives",
     [](const Draw& d) {
         DerivativeSet s;
         Keep(PerturbationDerivatives(d.x, d.a, d.b, s));
     }},
    {"HardSphereTerm", [](const Draw& d) { Keep(HardSphereTerm(d.k, d.x, d.a, d.b)); }},
    {"HardSphereTermByComponent", [](const Draw& d) { Keep(HardSphereTermByComponent(d.k, d.x, d.a, d.b)); }},
    {"DipoleTerm", [](const Draw& d) { Keep(DipoleTerm(d.k, d.x, d.a, d.b)); }},
    {"DipoleTermByComponent", [](const Draw& d) { Keep(DipoleTermByComponent(d.k, d.x, d.a, d.b)); }},
    {"PerturbationTerm", [](const Draw& d) { Keep(PerturbationTerm(d.k, d.x, d.a, d.b)); }},
    {"PerturbationTermByComponent", [](const Draw& d) { Keep(PerturbationTermByComponent(d.k, d.x, d.a, d.b)); }},
    {"DipoleArrayForm", [](const Draw& d) { Keep(DipoleArrayForm(d.k, d.x, d.a, d.b, d.k % 2 == 0)); }},
    {"PerturbationArrayForm", [](const Draw& d) { Keep(PerturbationArrayForm(d.k, d.x, d.a, d.b, d.k % 2 == 0)); }},
    {"StoreCoVolumes", [](const Draw& d) { StoreCoVolumes(d.x, d.k % 2 == 0); }},
    {"EvaluateDerivatives (module)", [](const Draw& d) { Keep(EvaluateDerivatives(d.x, d.a, d.b)); }},
    {"PressureTV", [](const Draw& d) { Keep(PressureTV(d.x, d.a, d.b)); }},
    {"FugacitiesFromDerivatives", [](const Draw& d) { FugacitiesFromDerivatives(d.x, d.a, d.b, d.c); }},
    {"FugacitiesFromTerms", [](const Draw& d) { FugacitiesFromTerms(d.x, d.a, d.b, d.c); }},
    {"FugacitiesByComponent", [](const Draw& d) { FugacitiesByComponent(d.x, d.a, d.b, d.c); }},
    {"StabilityMatrix (module)", [](const Draw& d) { Keep(StabilityMatrix(d.x, d.a, d.b)); }},
    {"ThirdDerivativeMatrix (module)", [](const Draw& d) { Keep(ThirdDerivativeMatrix(d.k, d.x, d.a, d.b)); }},
    {"CriticalMatrix (module)", [](const Draw& d) { Keep(CriticalMatrix(d.x, d.a, d.b)); }},
    // The frame
    {"DerivativeSetsAt", [](const Draw& d) { Keep(DerivativeSetsAt(d.x, d.a, d.b)); }},
    {"PressureFromVolumeDerivatives",
     [](const Draw& d) { Keep(PressureFromVolumeDerivatives(d.a, d.b, d.c, d.d, d.a)); }},
    {"PressureFromSets", [](const Draw& d) { Keep(PressureFromSets(d.x, d.a, d.b)); }},
    {"PressureFromFullSets", [](const Draw& d) { Keep(PressureFromFullSets(d.x, d.a, d.b)); }},
    {"FugacitiesFromSets", [](const Draw& d) { Keep(FugacitiesFromSets(d.x, d.a, d.b, d.c)); }},
    {"PressureFromArrayForms", [](const Draw& d) { Keep(PressureFromArrayForms(d.x, d.a, d.b)); }},
    {"PressureFromTerms", [](const Draw& d) { Keep(PressureFromTerms(d.x, d.a, d.b)); }},
    {"FugacitiesFromArrayForms", [](const Draw& d) { Keep(FugacitiesFromArrayForms(d.x, d.a, d.b, d.c, d.k % 2)); }},
    {"FugacityLogSum", [](const Draw& d) { Keep(FugacityLogSum(d.x, d.a, d.b, d.c)); }},
    {"StabilityDeterminant", [](const Draw& d) { Keep(StabilityDeterminant(d.x, d.a, d.b)); }},
    {"UnstableState", [](const Draw& d) { Keep(UnstableState(d.x, d.a, d.b)); }},
    {"MixtureAtT",
     [](const Draw& d) {
         // One object is built for a composition and temperature and then queried repeatedly. The
         // later queries run whatever Inside answers, so they must cope with states outside the
         // model, and the constructor and queries together share a single time limit.
         const MixtureAtT m(d.x, d.a);
         Keep(m.Inside(d.b));
         Keep(m.Pressure(d.b));
         Keep(m.PressureWithSlope(d.b));
         Keep(m.Sets(d.b));
         Keep(m.FugacitiesAt(d.c, d.b));
         Keep(m.FugacityLogSum(d.c, d.b));
     }},
    {"SpinodalTemperature", [](const Draw& d) { Keep(SpinodalTemperature(d.x, d.a, d.b, d.c)); }},
    {"FallingSpinodalInInterval", [](const Draw& d) { Keep(FallingSpinodalInInterval(d.x, d.a, d.b, d.c)); }},
    {"LowestSpinodalStart", [](const Draw& d) { Keep(LowestSpinodalStart(d.x)); }},
    {"SpinodalStartPairs", [](const Draw& d) { Keep(SpinodalStartPairs(d.x)); }},
    {"FallingSpinodalMayExist", [](const Draw& d) { Keep(FallingSpinodalMayExist(d.x, d.a)); }},
    {"SpinodalTemperatureScan", [](const Draw& d) { Keep(SpinodalTemperatureScan(d.x, d.a)); }},
    {"CriticalPointSearch", [](const Draw& d) { Keep(CriticalPointSearch(d.x, d.a, d.b, d.c)); }},
    {"CriticalPointOnSpinodal", [](const Draw& d) { Keep(CriticalPointOnSpinodal(d.x, d.a, d.b, d.c)); }},
    {"CriticalConditionsAt", [](const Draw& d) { Keep(CriticalConditionsAt(d.x, d.a, d.b, {d.c, 0, 0, 0, 0}, d.k % 2 == 0)); }},
    // The solvers
    {"TemperatureBrent", [](const Draw& d) { Keep(TemperatureBrent(d.x, d.a, d.b, d.c, d.d)); }},
    {"TemperatureSecant", [](const Draw& d) { Keep(TemperatureSecant(d.x, d.a, d.b, d.c)); }},
    {"AutomaticTemperatureSearch", [](const Draw& d) { Keep(AutomaticTemperatureSearch(d.x, d.a, d.b)); }},
    {"VolumeBrent", [](const Draw& d) { Keep(VolumeBrent(d.x, d.a, d.b, d.c, d.d, d.k % 2)); }},
    {"VolumeSecant", [](const Draw& d) { Keep(VolumeSecant(d.x, d.a, d.b, d.c, d.d)); }},
    {"VolumeResidualTolerance", [](const Draw& d) { Keep(VolumeResidualTolerance(d.a)); }},
    {"PhaseVolume", [](const Draw& d) { Keep(PhaseVolume(d.k, d.x, d.a, d.b, d.c, d.d)); }},
    {"StableVolume", [](const Draw& d) { Keep(StableVolume(d.x, d.a, d.b)); }},
    {"OtherFallingRootMayExist", [](const Draw& d) { Keep(OtherFallingRootMayExist(d.x, d.a, d.b, d.c)); }},
    {"MRKVolume", [](const Draw& d) { Keep(MRKVolume(d.k, d.x, d.a, d.b)); }},
    {"SaturationBracket", [](const Draw& d) { Keep(SaturationBracket(d.a, d.b)); }},
    {"VolumeRootSearch", [](const Draw& d) { Keep(VolumeRootSearch(d.x, d.a, d.b, {d.c, d.d})); }},
    {"MolarVolumeAtTP",
     [](const Draw& d) {
         // An odd selector, -1 included, takes the manual path, where the last two numbers can be
         // a reversed, empty or non-finite bracket.
         Keep(MolarVolumeAtTP(d.x, d.a, d.b, d.k % 2 ? VolumeBracketing::Manual : VolumeBracketing::Automatic, d.c,
                              d.d));
     }},
    {"PureComponentVolumeAtTP", [](const Draw& d) { Keep(PureComponentVolumeAtTP(int(d.k), d.a, d.b)); }},
    {"PartialMolarVolume", [](const Draw& d) { Keep(PartialMolarVolume(d.x, int(d.k), d.a, d.b, d.c)); }},
    // The procedures
    {"Activities",
     [](const Draw& d) { Keep(Activities(d.x, d.a, d.b, d.c, StandardState(d.k < 0 ? 0 : d.k % 3), d.d)); }},
    {"AutomaticSpinodal", [](const Draw& d) { Keep(AutomaticSpinodal(d.x, d.a)); }},
    {"BubbleDewFirstApproach", [](const Draw& d) { Keep(BubbleDewFirstApproach(d.x, Mode(d.k), Given(d.k), d.a)); }},
    {"BubbleDewIteration",
     [](const Draw& d) { Keep(BubbleDewIteration(BubbleDewInputFrom(d.x, Mode(d.k), Given(d.k), d.a))); }},
    {"AutomaticBubbleDew",
     [](const Draw& d) { Keep(AutomaticBubbleDew(BubbleDewInputFrom(d.x, Mode(d.k), Given(d.k), d.a))); }},
    {"BubbleDewNewton", [](const Draw& d) { Keep(BubbleDewNewton(d.x, Mode(d.k), Given(d.k), d.a, Start(d))); }},
    {"BubbleDewContinued",
     [](const Draw& d) { Keep(BubbleDewContinued(d.x, Mode(d.k), Given(d.k), d.a, Start(d))); }},
    {"BubbleDewSweptInT", [](const Draw& d) { Keep(BubbleDewSweptInT(d.x, Mode(d.k), d.a, Start(d), d.c)); }},
    {"CriticalPointOfMixture",
     [](const Draw& d) {
         Keep(CriticalPointOfMixture(d.x, d.k % 2 ? VolumeBracketing::Manual : VolumeBracketing::Automatic, d.a, d.b,
                                     d.c));
     }},
    {"IsRelevantCriticalTemperature", [](const Draw& d) { Keep(IsRelevantCriticalTemperature(d.a)); }},
    {"CriticalDeterminantAt", [](const Draw& d) { Keep(CriticalDeterminantAt(d.x, d.a)); }},
    {"CriticalDeterminantTable", [](const Draw& d) { Keep(CriticalDeterminantTable(d.x, d.a, d.b)); }},
    {"TracePhaseEnvelope", [](const Draw& d) { Keep(TracePhaseEnvelope(d.x)); }},
    {"EnvelopeStatesAtT and AtP",
     [](const Draw& d) {
         // Traces once and reads the result twice within the same limit. The reads are made even
         // when the trace found nothing, so an envelope without points has to be acceptable to
         // them.
         const PhaseEnvelope envelope = TracePhaseEnvelope(d.x);
         Keep(EnvelopeStatesAtT(envelope, d.a));
         Keep(EnvelopeStatesAtP(envelope, d.b));
     }},
    {"IdealHelmholtzEnergy", [](const Draw& d) { Keep(IdealHelmholtzEnergy(d.x, d.a, d.b)); }},
    {"HelmholtzEnergyAtTV", [](const Draw& d) { Keep(HelmholtzEnergyAtTV(d.x, d.a, d.b)); }},
    {"IsochoreReferencePressure", [](const Draw& d) { Keep(IsochoreReferencePressure(d.x, d.a, d.b)); }},
    {"Isochore", [](const Draw& d) { Keep(Isochore(d.x, d.a, d.b, d.c, d.d, std::nullopt, 1000)); }},
    {"LiquidVapourSplit",
     [](const Draw& d) {
         // Chains three steps on the same arguments: the first approach feeds the input record,
         // which feeds the split. Nothing is checked in between, so a failed first approach
         // reaches the iteration as it stands.
         Keep(LiquidVapourSplit(LiquidVapourInputFrom(d.x, d.a, d.b, LiquidVapourFirstApproach(d.x, d.a, d.b))));
     }},
    {"LiquidVapourEquilibrium", [](const Draw& d) { Keep(LiquidVapourEquilibrium(d.x, d.a, d.b)); }},
    {"SplitNewton", [](const Draw& d) { Keep(SplitNewton(d.x, d.a, d.b, Start(d))); }},
    {"SplitNewtonAtShare", [](const Draw& d) { Keep(SplitNewtonAtShare(d.x, d.a, d.c, Start(d))); }},
    {"EnvelopeSplit", [](const Draw& d) { Keep(EnvelopeSplit(TracePhaseEnvelope(d.x), d.a, d.b)); }},
    {"SplitContinued", [](const Draw& d) { Keep(SplitContinued(d.x, d.a, d.b, Start(d), d.c)); }},
    {"SplitContinuedInT", [](const Draw& d) { Keep(SplitContinuedInT(d.x, d.a, d.b, Start(d))); }},
    {"SolidLiquidVapourPressure", [](const Draw& d) { Keep(SolidLiquidVapourPressure(d.x, d.a)); }},
    {"LowerGibbsRoot", [](const Draw& d) { Keep(LowerGibbsRoot(d.x, d.a, d.b, d.c)); }},
    {"MixtureVolumesAtTP", [](const Draw& d) { Keep(MixtureVolumesAtTP(d.x, d.a, d.b, d.c)); }},
    {"MolarVolumeAndSlopeAtTP",
     [](const Draw& d) {
         Keep(MolarVolumeAndSlopeAtTP(d.x, d.a, d.b, d.k % 2 ? VolumeBracketing::Manual : VolumeBracketing::Automatic,
                                      d.c, d.d));
     }},
    {"StateAtTP", [](const Draw& d) { Keep(StateAtTP(d.x, d.a, d.b)); }},
    {"StateAtTV", [](const Draw& d) { Keep(StateAtTV(d.x, d.a, d.b)); }},
    {"QuartzSolubilityEstimates", [](const Draw& d) { Keep(QuartzSolubilityEstimates(d.x, d.a, d.b)); }},
    {"SpinodalPointAtV", [](const Draw& d) { Keep(SpinodalPointAtV(d.x, d.a)); }},
    {"SpinodalPointAtV in limits", [](const Draw& d) { Keep(SpinodalPointAtV(d.x, d.a, d.b, d.c)); }},
    {"StabilityDeterminantTable", [](const Draw& d) { Keep(StabilityDeterminantTable(d.x, d.a, d.b, d.c)); }},
    {"TemperatureAtPV", [](const Draw& d) { Keep(TemperatureAtPV(d.x, d.a, d.b)); }},
    {"TemperatureAtPV in limits", [](const Draw& d) { Keep(TemperatureAtPV(d.x, d.a, d.b, d.c, d.d)); }},
    {"EvaluatePhase", [](const Draw& d) { Keep(EvaluatePhase(d.k, d.x, d.a, d.b, d.c)); }},
    {"SplitByDistribution", [](const Draw& d) { Keep(SplitByDistribution(d.x, {d.a, d.b, d.c, d.d, d.a}, d.b)); }},
    {"Normalised", [](const Draw& d) { Keep(Normalised(d.x)); }},
    {"ValidBulk", [](const Draw& d) { Keep(ValidBulk(d.x)); }},
    {"VolumeZeroFunctionTable",
     [](const Draw& d) { Keep(VolumeZeroFunctionTable(d.x, d.a, d.b, TableArguments(d.c, d.d, 50))); }},
    {"TemperatureZeroFunctionTable",
     [](const Draw& d) { Keep(TemperatureZeroFunctionTable(d.x, d.a, d.b, TableArguments(d.c, d.d, 50))); }},
};

template <class T>
const T& Pick(const std::vector<T>& from, std::mt19937_64& random) {
    // The list must not be empty, since a remainder by 0 is undefined. The plain remainder is used
    // with mt19937_64, whose output the standard fixes, so a seed picks the same entries with any
    // standard library; the results of std::uniform_int_distribution may differ between them. With
    // lists this short, the bias of the remainder is negligible.
    return from[random() % from.size()];
}

std::string Shown(const Draw& d) {
    std::ostringstream s;
    // Seventeen significant digits are enough to recover a double exactly, so the arguments
    // printed for a call that overran can be copied into a test of their own. Zero with a minus
    // sign prints as -0 and stays distinguishable.
    s.precision(17);
    s << "x {";
    for (double xi : d.x) s << xi << " ";
    s << "}, " << d.a << ", " << d.b << ", " << d.c << ", " << d.d << ", k " << d.k;
    return s.str();
}

}  // namespace

// Judges termination, not results: no returned value is compared with anything. A call that
// overruns ends the whole process, so later entries are then not run. A call that throws has its
// exception passed on by EndsWithin, which ends this test as a failure.
TEST(HostileCalls, EveryPublicFunctionEndsWithinItsLimit) {
    // Has to come before the first draw, and runs on the test's own thread, while the calls below
    // each run on a thread of their own.
    Initialise();
    std::mt19937_64 random(20261217);
    // A small sample by design of the loop: 15 compositions, 22 numbers in four places and 8
    // selectors allow about 28 million combinations, of which each entry sees 12. Raising this
    // number also shifts the draws of the entries after the first.
    constexpr int DrawsPerFunction = 12;
    for (const EntryPoint& e : EntryPoints) {
        for (int n = 0; n < DrawsPerFunction; ++n) {
            // Elements of a braced list are evaluated from left to right, so the six picks consume
            // the generator in a fixed order. Written as arguments of an ordinary function call,
            // their order would be up to the compiler and the same seed could give other draws.
            const Draw d{Pick(Compositions, random), Pick(Numbers, random), Pick(Numbers, random), Pick(Numbers, random),
                         Pick(Numbers, random), Pick(Selectors, random)};
            // Capturing e and d by reference is sound because EndsWithin either joins the thread
            // before it returns or ends the process, so the thread never outlives them. The join
            // also means that calls run one after another, without two of them using the module's
            // shared variables at once. The description is built before the call, since a call
            // that hangs could not supply it afterwards.
            EndsWithin(Limit, std::string(e.name) + " " + Shown(d), [&] { e.call(d); });
        }
    }
}
