// The tolerances, step limits and bounds of tracing a fluid's two-phase boundary,
// in one record, each with why it has its value.
#pragma once

#include <array>

#include "eos/Base.h"

namespace EOS {

struct TwoPhaseOptions {
    // Starts. The curve is entered where the first approach's substitution is safe:
    // at the model's lowest temperature, where the pressures are low, and higher up
    // for branches that do not reach down there.
    double LowestStartTemperature = 473.15;  // K: a salty curve's low end lies below the model's range
    double StartTemperatureStep = 75;   // K between start temperatures: a branch spans more than that
    int StartTemperatures = 5;          // from the lowest start up: 473 to 773 K
    int StartIterations = 40;           // the substitution's iterations before its state is polished
    // Starts from the tangent-plane test of the bulk with a trial phase: for a salty
    // bulk, a brine (its salts enriched) at these temperatures (K) and pressures (MPa),
    // where the branches of such incipient phases (the upper dew points of salty
    // carbonated fluids) run; for a bulk no start reaches (CO2-rich fluids), a
    // water-rich liquid at the start temperatures and these pressures.
    std::array<double, 2> BrineStartTemperatures{1073.15, 1173.15};
    std::array<double, 2> BrineStartPressures{150, 250};
    std::array<double, 3> WaterStartPressures{30, 100, 300};
    double TrialEnrichment = 20;  // the trial's enriched fractions on the bulk's: a brine of some 30 % salt
    double SettledTrial = 1e-10;       // ln W changing less: the substitution has settled
    double BelowThePlane = 1e-9;       // a tangent-plane distance (per RT) below -this is no rounding
    // Steps, in the curve's logarithms (ln of the incipient fractions, ln T, ln P).
    double FirstStep = 0.05;     // short enough that the start and its neighbour predict the first point
    double TangentStep = 1e-4;   // ln T from a start to its neighbour: close enough for a quick solve
    double LargestStep = 0.4;    // a longer step leaves the predictor's cubic error above Newton's reach
    double ShortestStep = 1e-6;  // a step this short that fails stands at a turn no solve passes
    double LargestLnTemperatureStep = 0.03;  // about 20 K: the temperature turns sharply near salt branches
    // The step is set by how far the predictor missed the solution: Newton's few
    // iterations, which the polish and rounding stalls blur, tell too little.
    double TargetMiss = 3e-2;    // a miss this small Newton corrects in three or four iterations: longer steps cost more
    double Growth = 2;           // at most per step: a step longer still outruns the last points' curvature
    double Shrink = 0.5;         // after a failed solve and at least per step: few retries
    int StepIterations = 16;     // a predicted start needing more has stepped onto another branch's reach
    double LargestMiss = 1;      // a solution farther from its prediction than the step times this has jumped
    // A loop is closed where its last chord passes its start closer than this share of
    // its length: a curve bends away from its chord by far less, and one that only
    // comes near its own start lies farther.
    double PassByShare = 0.25;
    int MostPoints = 600;        // a branch needs about 100; the bound keeps a lost trace finite
    // MPa: the least scale of the pressure equations. A melt's pressure at kPa is the
    // difference of terms of hundreds of MPa: scaled by P, its rounding stalls Newton
    // above the tolerance; scaled by this, P is still held to 1e-12 MPa.
    double LeastPressureScale = 0.1;
    // A Newton step shorter than this (ln units) below the stall tolerance ends a
    // solve: the state is then within rounding of the solution, and the further
    // steps to the tolerance, which rounding seldom reaches, only crawl.
    double ConvergedStep = 1e-9;
    // Bounds of the curve: beyond them the model has left its fitted range far
    // enough that no state there is asked for.
    double LowestPressure = 1e-5;                        // MPa: salt-melt branches fall to kPa and below
    double HighestPressure = HighestTwoPhasePressure;    // MPa: the two-phase iterations' own bound
    double HighestTemperature = HighestTwoPhaseTemperature;  // K: alike
    // K: inclusions homogenise below the model's range too, where their states are
    // asked for: salt-free ones down to 10 °C; a salty fluid's curve down to 200 °C,
    // below which the model's brines fold into loops of liquid roots.
    double LowestSaltFreeTemperature = LowestWaterHomogenisationTemperature;
    double LowestSaltyTemperature = 473.15;
    // The critical point: where every ln K changes sign. Near it the step is taken in
    // ln K of the component that changes most, and the point is interpolated from
    // six solves at ln K = +-d, +-2d, +-3d by the quintic. Closer to ln K = 0 the
    // equations hold to rounding over kelvins (a brine's at 0.01), so no step lands
    // closer than d.
    double NearCriticalLnK = 0.3;  // closer, steps in T or P may fall onto the trivial solution
    double CriticalLnK = 0.04;     // d: brines' solves are well posed from 0.03 on
    // The interpolated critical point is polished on the critical conditions; the polished
    // point lies this close to it in ln T and ln V, or it is another critical point.
    double CriticalPolishReach = 1e-2;
    // A branch through a critical point that no start reached is entered this far
    // from it in ln K, on both sides: the critical direction predicts the incipient
    // phase there to a few per cent; closer, the solves stall on the critical point's
    // near-singular equations before T and P have moved to the curve.
    double CriticalStartLnK = 0.3;
    // Relative, in T and P: a critical point of the procedure's this close to one the
    // traced branches passed is that one (their interpolation agrees to some 1e-3).
    double SameCriticalPoint = 3e-3;
    // Reading the curve.
    int PolishIterations = 40;       // Newton from an interpolated start converges in a few; a turn needs more
    // From a chord's interpolation Newton converges in a few; one that crawls on is next
    // to a critical point, where the crossing is closed in on in ln K first.
    int DirectCrossingIterations = 8;
    int CrossingSteps = 30;          // regula falsi gains a digit or more per step: 30 reach rounding
    double CrossingGap = 1e-12;      // in ln T or ln P: close enough for Newton at the value from there
    // Next to a critical point the crossing is read off the curve's interpolation through
    // it; where the state read misses the equations, from solves spaced CriticalLnK
    // halved this often (closer, brines' solves at a given ln K fall into rounding).
    int CriticalReadHalvings = 2;
    int CriticalReadBisections = 60;  // in ln K: halves its bracket of 0.1 to rounding
    // The state read there holds every ln f and both pressures (relative) to this: where
    // the curve is resolved it holds them to some 1e-11, elsewhere misses by 1e-6 or more.
    double InterpolatedGap = 5e-10;
    // A state read within this of the equations lies on the curve to some 1e-8 of P or
    // T (reads 1e-5 off it miss by 4e-7 or more); Newton at the value, started there,
    // moves it onto the equations by as little.
    double PolishedReadGap = 3e-8;
    // Beside a critical point Newton at the value may count the phases as met where they
    // still differ; a state whose ln K all lie closer to 0 than this is the trivial one.
    double DistinctLnK = 1e-4;
    double SaltMeltShare = 0.5;      // an incipient phase of more salt than this is a salt melt
    double SameRoot = 1e-6;          // relative: a volume this close to the stable root is that root
    // A record's volume off its root of the derivative sets' pressure (the verdict's) by
    // more than this (relative) takes one secant step onto it, with its slope from a
    // relative step as long (to 1e-5 against the pressure's rounding).
    double SetsRootHeld = 1e-7;
    double SetsRootStep = 1e-7;
    // Relative: where a phase's root lies this close to the turn of its branch (its
    // spinodal), the rounding of the pressure moves it by some 1e-8; closer, by more,
    // and the state is no longer fixed by the equations.
    double TurnClearance = 1e-3;
    // The split at (T, V), continued from a boundary state with the step options above
    // (in F and ln V): a bound on its steps, which a split needs some ten of, that keeps
    // a lost continuation finite.
    int SplitMostSteps = 100;
};

}  // namespace EOS
