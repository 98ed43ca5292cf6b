// The automatic modes against the tests' own equal-fugacity solve
// (TwoPhaseReference): where the model has a bubble or dew point or a split, the
// automatic mode must reach it (the same P or T to 1e-5 relative), and nothing it
// reports as sound may fail the equations. The reference answers in the tables were
// computed by the reference solve and are checked against it here again; the column
// `today` says which states the automatic modes reach now (Missed: not yet).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "eos/EOS.h"
#include "tests/eos/procedures/TwoPhaseReference.h"

using namespace EOS;
namespace Ref = TwoPhaseReference;

namespace {

using Given = GivenCondition;
constexpr Homogenisation B = Homogenisation::BubblePoint, D = Homogenisation::DewPoint;
constexpr Given AtT = Given::Temperature, AtP = Given::Pressure;
// Missed: the states the automatic modes do not reach; each is a salt melt (an
// incipient liquid of more than 99.9 % NaCl beside the dilute brines' vapour at
// 873.15 K and tens of kPa), of no use without a solid salt.
enum Reach { Reached, Missed };

const Composition Water{1, 0, 0, 0, 0};
const Composition CarbonatedWater10{0.9, 0.1, 0, 0, 0}, CarbonatedWater20{0.8, 0.2, 0, 0, 0},
                  CarbonatedWater30{0.7, 0.3, 0, 0, 0};
const Composition SaltyCarbonatedWater{0.95, 0.03, 0, 0.02, 0};
const Composition Brine95{0.95, 0, 0, 0.05, 0};

// H2O-NaCl of the given mass fraction of NaCl.
Composition Brine(double massShare) {
    const double salt = massShare / MolarMasses[NaCl], water = (1 - massShare) / MolarMasses[H2O];
    return {water / (salt + water), 0, 0, salt / (salt + water), 0};
}

struct BoundaryCase {
    const char* name;
    Composition x;
    Homogenisation mode;
    Given given;
    double value;                    // K or MPa
    std::vector<double> reference;   // the states' P (T given) or T (P given)
    Reach today;
};

// H2O-CO2 dew and bubble points from 423.15 K to 5 K below the mixture's critical
// temperature, H2O-NaCl of 2 to 25 mass % from 573.15 to 873.15 K, pure water to
// 648.52 K, and the same states with P given. Bubble points of H2O-CO2 below 573 K
// lie above 600 MPa, where the model has no two-phase state; for the dilute brines
// above their critical temperature the reference finds their dew points instead.
// Then salty dew points with P given 2 to 20 K above their fluids' critical
// temperatures, where the phases' volumes lie within 5 %. Last, five-component
// dew points with P given on a thin band between two critical points (their
// volumes 0.4 and 13 % apart), which the bubble point curve at the pressure misses,
// and a salty carbonated dew point with P given whose curve has a minimum in P
// between it and the first approach's temperature.
const std::vector<BoundaryCase>& BoundaryCases() {
    static const std::vector<BoundaryCase> cases{
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 423.15, {0.5251327597}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 473.15, {1.745711919}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 523.15, {4.504179231}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtT, 573.15, {57.93164472, 377.2286308}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 573.15, {9.931328646}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtT, 598.15, {40.34225725}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 598.15, {14.31069299}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtT, 623.15, {33.25965912}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 623.15, {20.98163409}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtT, 625.00, {32.7278098}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtT, 625.00, {21.6798183}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 423.15, {0.5939648184}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 473.15, {1.991235165}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 523.15, {5.226003781}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 573.15, {11.98306313}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtT, 598.15, {55.90707731, 418.1486318}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 598.15, {18.16995792}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtT, 601.00, {52.63181613, 468.6158729}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtT, 601.00, {19.13691881}, Reached},
        {"H2O-CO2 0.7/0.3", CarbonatedWater30, B, AtT, 613.15, {477.3623301}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), B, AtT, 573.15, {8.405082597}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), B, AtT, 673.15, {27.86366851}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), D, AtT, 773.15, {53.01256306}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), D, AtT, 873.15, {0.04684763603, 72.77017529}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), B, AtT, 573.15, {8.291013847}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), B, AtT, 673.15, {27.46169709}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), D, AtT, 773.15, {57.78334688}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), D, AtT, 873.15, {0.01828696132, 84.04226034}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtT, 573.15, {8.056450579}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtT, 673.15, {26.67258736}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtT, 773.15, {59.14236391}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), D, AtT, 873.15, {90.27974705}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtT, 573.15, {7.740733596}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtT, 673.15, {25.75230313}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtT, 773.15, {58.12456188}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtT, 873.15, {91.29895839}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtT, 573.15, {7.353493647}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtT, 673.15, {24.61027634}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtT, 773.15, {56.26175287}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtT, 873.15, {90.11998086}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtT, 573.15, {6.920196656}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtT, 673.15, {23.34849466}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtT, 773.15, {54.10101604}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtT, 873.15, {87.94638217}, Reached},
        {"pure water", Water, B, AtT, 373.15, {0.1015215417}, Reached},
        {"pure water", Water, D, AtT, 373.15, {0.1015215417}, Reached},
        {"pure water", Water, B, AtT, 473.15, {1.552858049}, Reached},
        {"pure water", Water, D, AtT, 473.15, {1.552858049}, Reached},
        {"pure water", Water, B, AtT, 573.15, {8.480968643}, Reached},
        {"pure water", Water, D, AtT, 573.15, {8.480968643}, Reached},
        {"pure water", Water, B, AtT, 623.15, {16.35394204}, Reached},
        {"pure water", Water, D, AtT, 623.15, {16.35394204}, Reached},
        {"pure water", Water, B, AtT, 647.00, {21.90767447}, Reached},
        {"pure water", Water, D, AtT, 647.00, {21.90767447}, Reached},
        {"pure water", Water, B, AtT, 648.00, {22.17407788}, Reached},
        {"pure water", Water, D, AtT, 648.00, {22.17407788}, Reached},
        {"pure water", Water, B, AtT, 648.50, {22.3082906}, Reached},
        {"pure water", Water, D, AtT, 648.50, {22.3082906}, Reached},
        {"pure water", Water, B, AtT, 648.52, {22.31367291}, Reached},
        {"pure water", Water, D, AtT, 648.52, {22.31367291}, Reached},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", SaltyCarbonatedWater, B, AtT, 698.15, {40.7570764}, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, B, AtT, 773.15, {58.25128608}, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, B, AtT, 873.15, {91.32130334}, Reached},
        // Near the brines' critical points: 0.3 K below, and dew points 2 and 10 K above
        // (on the curve's far side from the melt branch), T and P given.
        {"H2O-NaCl 0.035 mass", Brine(0.035), B, AtT, 690.21, {32.46873675}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), D, AtT, 786.82, {63.63656253}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), D, AtT, 959.12, {118.2464236}, Reached},
        {"H2O-NaCl 0.07 mass", Brine(0.07), D, AtP, 45.59589, {731.8099863}, Reached},
        // A salty carbonated dew point 0.05 K below the critical temperature, reached
        // through the critical point from the bubble point curve, which past it goes on
        // to higher temperatures before it turns back.
        {"H2O-CO2-NaCl-KCl 0.943/0.05/0.005/0.002", {0.943, 0.05, 0, 0.005, 0.002}, D, AtT, 660.69,
         {33.30151574}, Reached},
        // Salty carbonated dew points on a curve from the critical point, its phases close
        // together, where the bubble point at the same T (or P) lies far: 20 K above the
        // critical temperature, and 2 K below it with P given.
        {"H2O-CO2-CH4-NaCl-KCl 0.854/0.12/0.005/0.02/0.001", {0.854, 0.12, 0.005, 0.02, 0.001}, D, AtT, 637.89,
         {45.77687513}, Reached},
        {"H2O-CO2-CH4-NaCl-KCl 0.925/0.06/0.005/0.005/0.005", {0.925, 0.06, 0.005, 0.005, 0.005}, D, AtP, 35.19,
         {646.4497854}, Reached},
        {"H2O-CO2-NaCl 0.83/0.15/0.02", {0.83, 0.15, 0, 0.02, 0}, B, AtT, 582.25, {69.33369747, 93.4555483}, Reached},
        // A bubble point at the range's lowest temperature, where no seed lies below.
        {"H2O-CH4-NaCl-KCl 0.983/0.01/0.005/0.002", {0.983, 0, 0.01, 0.005, 0.002}, B, AtT, 573.15, {22.27536806},
         Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), B, AtP, 36.90842, {704.9000129}, Reached},
        // A four-component bubble point 5 K below the critical temperature, just past where
        // the curve's pressure jumps by 0.3 MPa within 0.02 K (from below it ends in a turn).
        {"H2O-CO2-CH4-NaCl 0.88/0.06/0.03/0.03", {0.88, 0.06, 0.03, 0.03, 0}, B, AtT, 773.55, {91.18412899},
         Reached},
        // Bubble points with P given below the model's range, where no seed inside it leads:
        // five and four components.
        {"H2O-CO2-CH4-NaCl-KCl 0.88/0.06/0.03/0.02/0.01", {0.88, 0.06, 0.03, 0.02, 0.01}, B, AtP, 22.49489528,
         {546.3600000}, Reached},
        {"H2O-CO2-NaCl-KCl 0.94/0.03/0.02/0.01", {0.94, 0.03, 0, 0.02, 0.01}, B, AtP, 5.252264406, {493.1000000},
         Reached},
        // Below the range the salty bulk's only falling root lies at 50 to 85 cm3/mol,
        // far from the first approach's liquid: with T given, and a five-component one
        // with P given.
        {"H2O-CO2-NaCl-KCl 0.9/0.06/0.03/0.01", {0.9, 0.06, 0, 0.03, 0.01}, B, AtT, 517.22, {7.675062794}, Reached},
        {"H2O-CO2-CH4-NaCl-KCl 0.92/0.04/0.01/0.02/0.01", {0.92, 0.04, 0.01, 0.02, 0.01}, B, AtP, 9.298222685,
         {528.3100000}, Reached},
        // A salty carbonated dew point 1 K above the critical temperature, through it from
        // a bubble point seed solved from the bulk's own root (from the cubic's liquid the
        // seeds failed, and the search gave a melt at 7 kPa).
        {"H2O-CO2-NaCl 0.88/0.07/0.05", {0.88, 0.07, 0, 0.05, 0}, D, AtT, 881.73, {119.6076343}, Reached},
        // A 3.5 mass % brine's bubble point 1 K below its critical temperature (its split
        // at a volume 1.05 times the liquid's is in the splits' table).
        {"H2O-NaCl 0.035 mass", Brine(0.035), B, AtT, 689.56, {32.28110012}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 0.5251327597, {423.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 1.745711919, {473.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 4.504179231, {523.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtP, 57.93164472, {573.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtP, 377.2286308, {573.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 9.931328646, {573.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtP, 40.34225725, {598.15}, Reached},
        // A salty carbonated dew point 8 K above the critical temperature, P given: the
        // pressure continuation stalls short of a turn, the walk goes on from there.
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, D, AtP, 79.43571254, {778.44}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 14.31069299, {598.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtP, 33.25965912, {623.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 20.98163409, {623.15}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, B, AtP, 32.7278098, {625}, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, D, AtP, 21.6798183, {625}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 0.5939648184, {423.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 1.991235165, {473.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 5.226003781, {523.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 11.98306313, {573.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtP, 55.90707731, {598.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtP, 418.1486318, {598.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 18.16995792, {598.15}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtP, 52.63181613, {601}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, B, AtP, 468.6158729, {601}, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, D, AtP, 19.13691881, {601}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), B, AtP, 8.405082597, {573.15}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), B, AtP, 27.86366851, {673.15}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), D, AtP, 53.01256306, {773.15}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), D, AtP, 0.04684763603, {873.15}, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), D, AtP, 72.77017529, {873.15}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), B, AtP, 8.291013847, {573.15}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), B, AtP, 27.46169709, {673.15}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), D, AtP, 57.78334688, {773.15}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), D, AtP, 0.01828696132, {873.15}, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), D, AtP, 84.04226034, {873.15}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtP, 8.056450579, {573.15}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtP, 26.67258736, {673.15}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), B, AtP, 59.14236391, {773.15}, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), D, AtP, 90.27974705, {873.15}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtP, 7.740733596, {573.15}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtP, 25.75230313, {673.15}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtP, 58.12456188, {773.15}, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), B, AtP, 91.29895839, {873.15}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtP, 7.353493647, {573.15}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtP, 24.61027634, {673.15}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtP, 56.26175287, {773.15}, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), B, AtP, 90.11998086, {873.15}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtP, 6.920196656, {573.15}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtP, 23.34849466, {673.15}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtP, 54.10101604, {773.15}, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), B, AtP, 87.94638217, {873.15}, Reached},
        {"pure water", Water, B, AtP, 0.1015215417, {373.15}, Reached},
        {"pure water", Water, D, AtP, 0.1015215417, {373.15}, Reached},
        {"pure water", Water, B, AtP, 1.552858049, {473.15}, Reached},
        {"pure water", Water, D, AtP, 1.552858049, {473.15}, Reached},
        {"pure water", Water, B, AtP, 8.480968643, {573.15}, Reached},
        {"pure water", Water, D, AtP, 8.480968643, {573.15}, Reached},
        {"pure water", Water, B, AtP, 16.35394204, {623.15}, Reached},
        {"pure water", Water, D, AtP, 16.35394204, {623.15}, Reached},
        {"pure water", Water, B, AtP, 21.90767447, {647}, Reached},
        {"pure water", Water, D, AtP, 21.90767447, {647}, Reached},
        {"pure water", Water, B, AtP, 22.17407788, {648}, Reached},
        {"pure water", Water, D, AtP, 22.17407788, {648}, Reached},
        {"pure water", Water, B, AtP, 22.3082906, {648.5}, Reached},
        {"pure water", Water, D, AtP, 22.3082906, {648.5}, Reached},
        {"pure water", Water, B, AtP, 22.31367291, {648.52}, Reached},
        {"pure water", Water, D, AtP, 22.31367291, {648.52}, Reached},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", SaltyCarbonatedWater, B, AtP, 40.7570764, {698.15}, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, B, AtP, 58.25128608, {773.15}, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, B, AtP, 91.32130334, {873.15}, Reached},
        {"H2O-CO2-NaCl 0.93/0.02/0.05", {0.93, 0.02, 0, 0.05, 0}, D, AtP, 105.87215087606128, {899.8935010874}, Reached},
        {"H2O-CO2-CH4-NaCl 0.92/0.05/0.01/0.02", {0.92, 0.05, 0.01, 0.02, 0}, D, AtP, 57.667157057756206,
         {725.4328485710}, Reached},
        {"H2O-CO2-CH4-NaCl 0.91/0.03/0.03/0.03", {0.91, 0.03, 0.03, 0.03, 0}, D, AtP, 84.27715353663568,
         {785.2706620453}, Reached},
        {"H2O-CO2-CH4-NaCl 0.91/0.02/0.05/0.02", {0.91, 0.02, 0.05, 0.02, 0}, D, AtP, 67.551371818296047,
         {728.6608093769}, Reached},
        {"H2O-CO2-CH4-NaCl-KCl 0.869/0.10/0.01/0.02/0.001", {0.869, 0.10, 0.01, 0.02, 0.001}, D, AtP,
         42.105018678507321, {630.1955830056}, Reached},
        {"H2O-CO2-CH4-NaCl-KCl 0.922/0.06/0.01/0.005/0.003", {0.922, 0.06, 0.01, 0.005, 0.003}, D, AtP,
         32.925196434218371, {637.3062976504}, Reached},
        {"H2O-CH4-NaCl-KCl 0.938/0.05/0.01/0.002", {0.938, 0, 0.05, 0.01, 0.002}, D, AtP, 41.525982392163613,
         {652.6665196847}, Reached},
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, D, AtP, 39.6916089197, {621.83}, Reached},
    };
    return cases;
}

struct SplitCase {
    const char* name;
    Composition x;
    double T, V;  // K, cm3/mol
    double P;     // MPa, the reference split's
    Reach today;
};

// Splits inside each two-phase field above: for H2O-CO2 a tenth, half and nine
// tenths of the way from the bubble point's liquid volume to the dew point's vapour
// volume (or below the dew point's volume where the bubble point lies above 600
// MPa), for the brines 1.05, 1.2 and 1.5 times the bubble point's liquid volume.
const std::vector<SplitCase>& SplitCases() {
    static const std::vector<SplitCase> cases{
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 423.15, 6121.02338, 0.5280174047, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 423.15, 5154.546004, 0.5388397373, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 423.15, 3221.591253, 0.5800354966, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 473.15, 1950.447532, 1.755931476, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 473.15, 1642.482132, 1.794317174, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 473.15, 1026.551333, 1.941087767, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 523.15, 761.5431825, 4.533718246, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 523.15, 641.2995221, 4.644956072, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 523.15, 400.8122013, 5.074540625, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 573.15, 59.78698233, 18.69744539, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 573.15, 184.2015058, 11.23949158, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 573.15, 308.6160293, 10.08316717, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 598.15, 51.65999583, 24.6473346, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 598.15, 124.6175993, 16.25319151, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 598.15, 197.5752027, 14.54657852, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 623.15, 51.14422951, 29.50174517, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 623.15, 82.30933435, 23.52494276, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 623.15, 113.4744392, 21.33276552, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 625.00, 51.85228425, 29.64512429, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 625.00, 79.64255569, 24.20229655, Reached},
        {"H2O-CO2 0.9/0.1", CarbonatedWater10, 625.00, 107.4328271, 22.03577598, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 423.15, 5414.850637, 0.6004713792, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 423.15, 4559.87422, 0.6248751609, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 423.15, 2849.921388, 0.7176698256, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 473.15, 1711.325609, 2.01439773, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 473.15, 1441.116302, 2.101338806, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 473.15, 900.697689, 2.432902372, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 523.15, 656.1607926, 5.293832883, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 523.15, 552.556457, 5.548954926, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 523.15, 345.3477856, 6.529941835, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 573.15, 265.3393767, 12.17328971, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 573.15, 223.4436856, 12.89300705, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 573.15, 139.6523035, 15.73515931, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 598.15, 52.04555551, 37.42707171, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 598.15, 102.5913083, 22.48829736, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 598.15, 153.1370612, 18.72223556, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 601.00, 52.33758215, 37.76691104, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 601.00, 97.74739632, 23.58676786, Reached},
        {"H2O-CO2 0.8/0.2", CarbonatedWater20, 601.00, 143.1572105, 19.71531695, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 573.15, 25.93870606, 8.404843355, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 573.15, 29.6442355, 8.404116486, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 573.15, 37.05529438, 8.402620282, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 673.15, 53.01197306, 27.74538132, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 673.15, 60.58511207, 27.36538115, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 673.15, 75.73139009, 26.48961834, Reached},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 873.15, 147173.676, 0.04929728643, Missed},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 873.15, 123935.7271, 0.05848286588, Missed},
        {"H2O-NaCl 0.02 mass", Brine(0.02), 873.15, 77459.82946, 0.0933792923, Missed},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 573.15, 25.12980412, 8.290415578, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 573.15, 28.71977614, 8.288597228, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 573.15, 35.89972017, 8.284851045, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 673.15, 41.62496827, 27.38560907, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 673.15, 47.57139231, 27.14715896, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 673.15, 59.46424039, 26.60520828, Reached},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 873.15, 377091.1025, 0.0192339991, Missed},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 873.15, 317550.4021, 0.02278529831, Missed},
        {"H2O-NaCl 0.05 mass", Brine(0.05), 873.15, 198469.0013, 0.0362789037, Missed},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 573.15, 24.28396586, 8.054996139, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 573.15, 27.75310385, 8.050576879, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 573.15, 34.69137981, 8.04147977, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 673.15, 33.77375625, 26.61245632, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 673.15, 38.59857858, 26.41831763, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 673.15, 48.24822322, 25.96310873, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 773.15, 40.36320295, 58.10707691, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 773.15, 46.1293748, 55.2272206, Reached},
        {"H2O-NaCl 0.10 mass", Brine(0.10), 773.15, 57.6617185, 50.30185542, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 573.15, 23.8292919, 7.73823087, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 573.15, 27.23347646, 7.730645222, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 573.15, 34.04184557, 7.715119719, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 673.15, 30.01357106, 25.68368524, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 673.15, 34.30122407, 25.46900034, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 673.15, 42.87653009, 25.00490304, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 773.15, 36.00914952, 57.2555758, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 773.15, 41.15331374, 54.82292237, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 773.15, 51.44164217, 50.58682747, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 873.15, 39.45648473, 89.18182505, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 873.15, 45.0931254, 83.56312926, Reached},
        {"H2O-NaCl 0.15 mass", Brine(0.15), 873.15, 56.36640675, 73.9316111, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 573.15, 23.599179, 7.350061595, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 573.15, 26.97049029, 7.339689834, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 573.15, 33.71311286, 7.318604704, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 673.15, 28.02276137, 24.53765821, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 673.15, 32.026013, 24.3161164, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 673.15, 40.03251625, 23.85931762, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 773.15, 33.21728135, 55.54102549, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 773.15, 37.96260725, 53.5076937, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 773.15, 47.45325907, 49.87831972, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 873.15, 36.33332438, 88.31127936, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 873.15, 41.52379929, 83.46147829, Reached},
        {"H2O-NaCl 0.20 mass", Brine(0.20), 873.15, 51.90474911, 74.8423401, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 573.15, 23.51506475, 6.91615477, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 573.15, 26.87435971, 6.903973273, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 573.15, 33.59294964, 6.879361214, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 673.15, 26.82991269, 23.2772922, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 673.15, 30.66275736, 23.06236528, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 673.15, 38.3284467, 22.62777401, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 773.15, 31.24841907, 53.50581908, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 773.15, 35.71247893, 51.80454354, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 773.15, 44.64059867, 48.65213748, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 873.15, 34.07371075, 86.44040672, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 873.15, 38.94138372, 82.31629785, Reached},
        {"H2O-NaCl 0.25 mass", Brine(0.25), 873.15, 48.67672964, 74.51808395, Reached},
        {"pure water", Water, 373.15, 3033.291637, 0.1015215417, Reached},
        {"pure water", Water, 373.15, 15091.26147, 0.1015215417, Reached},
        {"pure water", Water, 373.15, 27149.23129, 0.1015215417, Reached},
        {"pure water", Water, 473.15, 249.2182362, 1.552858049, Reached},
        {"pure water", Water, 473.15, 1162.736886, 1.552858049, Reached},
        {"pure water", Water, 473.15, 2076.255535, 1.552858049, Reached},
        {"pure water", Water, 573.15, 62.72293426, 8.480968643, Reached},
        {"pure water", Water, 573.15, 212.1534325, 8.480968643, Reached},
        {"pure water", Water, 573.15, 361.5839307, 8.480968643, Reached},
        {"pure water", Water, 623.15, 45.07519389, 16.35394204, Reached},
        {"pure water", Water, 623.15, 98.11132132, 16.35394204, Reached},
        {"pure water", Water, 623.15, 151.1474488, 16.35394204, Reached},
        {"pure water", Water, 647.00, 52.58298657, 21.90767447, Reached},
        {"pure water", Water, 647.00, 63.69365317, 21.90767447, Reached},
        {"pure water", Water, 647.00, 74.80431977, 21.90767447, Reached},
        {"pure water", Water, 648.00, 55.92834905, 22.17407788, Reached},
        {"pure water", Water, 648.00, 62.42505856, 22.17407788, Reached},
        {"pure water", Water, 648.00, 68.92176807, 22.17407788, Reached},
        {"pure water", Water, 648.50, 60.38148291, 22.3082906, Reached},
        {"pure water", Water, 648.50, 61.80058898, 22.3082906, Reached},
        {"pure water", Water, 648.50, 63.21969505, 22.3082906, Reached},
        {"pure water", Water, 648.52, 61.1341011, 22.31367291, Reached},
        {"pure water", Water, 648.52, 61.77576604, 22.31367291, Reached},
        {"pure water", Water, 648.52, 62.41743097, 22.31367291, Reached},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", SaltyCarbonatedWater, 698.15, 42.24114431, 40.0447174, Reached},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", SaltyCarbonatedWater, 698.15, 48.27559349, 38.2582926, Reached},
        {"H2O-CO2-NaCl 0.95/0.03/0.02", SaltyCarbonatedWater, 698.15, 60.34449187, 35.42719412, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 773.15, 36.29283266, 57.36925322, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 773.15, 41.47752304, 54.90135694, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 773.15, 51.8469038, 50.6109108, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 873.15, 39.77174355, 89.17971847, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 873.15, 45.4534212, 83.49921272, Reached},
        {"H2O-NaCl 0.95/0.05", Brine95, 873.15, 56.8167765, 73.78024898, Reached},
        // A little beyond a salty carbonated bubble point's liquid volume 8 K above the
        // critical temperature (31.3 cm3/mol), where the split's liquid is far denser (24.1).
        {"H2O-CO2-NaCl 0.83/0.15/0.02", {0.83, 0.15, 0, 0.02, 0}, 582.25, 33.7, 57.86991544, Reached},
        // A 3.5 mass % brine 1 K below its critical temperature, its phases 8 % apart in volume
        // (its bubble point's search from the bulk's root reached it; the split failed before).
        {"H2O-NaCl 0.035 mass", Brine(0.035), 689.56, 46.37728322, 32.26836022, Reached},
        // Below the range, where the split's bubble point is found from a seed above it.
        {"H2O-CO2-NaCl-KCl 0.9/0.06/0.03/0.01", {0.9, 0.06, 0, 0.03, 0.01}, 517.22, 138.2458992, 6.783106564,
         Reached},
    };
    return cases;
}

bool SameValue(double a, double b) { return std::abs(a - b) <= 1e-5 * std::abs(b); }

std::string Named(const BoundaryCase& c) {
    return std::string(c.name) + (c.mode == B ? " bubble point at " : " dew point at ") + std::to_string(c.value) +
           (c.given == Given::Temperature ? " K" : " MPa");
}
std::string Named(const SplitCase& c) {
    return std::string(c.name) + " split at " + std::to_string(c.T) + " K, " + std::to_string(c.V) + " cm3/mol";
}

// The equations of a state the library reports as sound, recomputed by the
// reference: equal ln f (the verdict's 1e-6 with room for the volumes found
// again), roots on their falling branches, the bulk phase the bulk or the balance.
void ExpectEquations(const Ref::State& s, const Composition& x, const std::string& name,
                     std::optional<double> V = std::nullopt) {
    EXPECT_LE(Ref::LnFugacityGap(s), 2e-6) << name;
    EXPECT_TRUE(Ref::OnFallingBranches(s, 1e-6)) << name;
    EXPECT_LE(Ref::BalanceGap(s, x, V), V ? 1e-9 : 1e-12) << name;
}

BubbleDewResult Automatic(const BoundaryCase& c) {
    return AutomaticBubbleDew(BubbleDewInputFrom(c.x, c.mode, c.given, c.value));
}

Ref::State StateOf(const BubbleDewResult& r, Homogenisation mode) {
    return {.T = r.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = mode == D ? 1.0 : 0.0};
}

// Whether the reach matches the table's column, with what to do where it does not.
void ExpectReach(bool reached, Reach today, const std::string& name) {
    if (today == Reached)
        EXPECT_TRUE(reached) << name << ": no longer reached";
    else
        EXPECT_FALSE(reached) << name << ": reached now, mark the row Reached";
}

// The reference's state of a table row, solved again in a narrow range around the
// tabulated value.
std::vector<Ref::State> ReferenceNear(const BoundaryCase& c, double value) {
    const bool dew = c.mode == D;
    return c.given == Given::Temperature ? Ref::BubbleDewAtT(c.x, dew, c.value, 0.999 * value, 1.001 * value, 3)
                                         : Ref::BubbleDewAtP(c.x, dew, c.value, value - 0.05, value + 0.05, 3);
}

// The automatic search reaches the case's state: sound, no salt melt, the equations
// held as the reference recomputes them, and the tabulated value to 1e-5.
void ExpectReachedAtTheReference(const BoundaryCase& c) {
    const BubbleDewResult r = Automatic(c);
    if (!r.Sound()) {
        ADD_FAILURE() << Named(c) << ": exit " << static_cast<int>(r.Exit);
        return;
    }
    EXPECT_LT(r.X[NaCl] + r.Y[NaCl], 0.5) << Named(c) << ": a salt melt";
    ExpectEquations(StateOf(r, c.mode), c.x, Named(c));
    const double found = c.given == Given::Temperature ? r.P : r.T;
    EXPECT_TRUE(SameValue(found, c.reference[0])) << Named(c) << ": " << found;
}

}  // namespace

TEST(TwoPhaseReach, BubbleAndDewPointsReachTheReference) {
    int reached = 0;
    for (const BoundaryCase& c : BoundaryCases()) {
        const BubbleDewResult r = Automatic(c);
        const double found = c.given == Given::Temperature ? r.P : r.T;
        const bool hit = r.Sound() && std::any_of(c.reference.begin(), c.reference.end(),
                                                  [found](double v) { return SameValue(found, v); });
        if (r.Sound()) ExpectEquations(StateOf(r, c.mode), c.x, Named(c));
        ExpectReach(hit, c.today, Named(c));
        reached += hit;
    }
    std::printf("bubble and dew points reached: %d of %zu\n", reached, BoundaryCases().size());
}

TEST(TwoPhaseReach, SplitsReachTheReference) {
    int reached = 0;
    for (const SplitCase& c : SplitCases()) {
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.x, c.T, c.V);
        const bool hit = r.Sound() && SameValue(r.P, c.P);
        if (r.Sound())
            ExpectEquations({.T = c.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = r.VapourMoleFraction},
                            c.x, Named(c), c.V);
        ExpectReach(hit, c.today, Named(c));
        reached += hit;
    }
    std::printf("splits reached: %zu of %zu\n", static_cast<std::size_t>(reached), SplitCases().size());
}

// The table's answers are the reference's: each solved again near its value.
void ExpectReferenceBoundaries(Given given) {
    for (const BoundaryCase& c : BoundaryCases()) {
        if (c.given != given) continue;
        for (double value : c.reference) {
            const std::vector<Ref::State> near = ReferenceNear(c, value);
            ASSERT_EQ(near.size(), 1u) << Named(c) << ", " << value;
            const Ref::State& s = near[0];
            EXPECT_NEAR(given == AtT ? s.P : s.T, value, 1e-9 * value) << Named(c);
            EXPECT_LE(Ref::LnFugacityGap(s), 1e-9) << Named(c);
            EXPECT_TRUE(Ref::OnFallingBranches(s)) << Named(c);
        }
    }
}

TEST(TwoPhaseReach, TableHoldsTheReferenceBoundariesAtT) { ExpectReferenceBoundaries(AtT); }
TEST(TwoPhaseReach, TableHoldsTheReferenceBoundariesAtP) { ExpectReferenceBoundaries(AtP); }

// The first split of each fluid and temperature, solved again from the fluid's
// bubble point at T in the table, else its dew point.
TEST(TwoPhaseReach, TableHoldsTheReferenceSplits) {
    const SplitCase* previous = nullptr;
    for (const SplitCase& c : SplitCases()) {
        const bool first = !previous || previous->x != c.x || previous->T != c.T;
        previous = &c;
        if (!first) continue;
        const BoundaryCase* boundary = nullptr;
        for (Homogenisation mode : {B, D})
            for (const BoundaryCase& b : BoundaryCases())
                if (!boundary && b.x == c.x && b.mode == mode && b.given == AtT && b.value == c.T) boundary = &b;
        ASSERT_TRUE(boundary) << Named(c);
        const std::vector<Ref::State> near = ReferenceNear(*boundary, boundary->reference.front());
        ASSERT_EQ(near.size(), 1u) << Named(c);
        const std::optional<Ref::State> s = Ref::SplitAt(c.x, c.T, c.V, near[0]);
        ASSERT_TRUE(s) << Named(c);
        EXPECT_NEAR(s->P, c.P, 1e-9 * c.P) << Named(c);
        EXPECT_LE(Ref::LnFugacityGap(*s), 1e-9) << Named(c);
        EXPECT_TRUE(Ref::OnFallingBranches(*s)) << Named(c);
        EXPECT_LE(Ref::BalanceGap(*s, c.x, c.V), 1e-10) << Named(c);
    }
}

// A coarser grid of other fluids, the reference solved here: the share of its
// bubble and dew points (T given) that the automatic mode reaches, never below
// today's, and nothing reported sound that fails the equations or where the
// reference finds no state.
TEST(TwoPhaseReach, VariedGridReachFraction) {
    const Composition fluids[] = {{0.95, 0.05, 0, 0, 0}, {0.7, 0.3, 0, 0, 0}, {0.95, 0, 0.05, 0, 0},
                                  {0.97, 0, 0, 0.03, 0}, {0.9, 0.07, 0, 0.03, 0}};
    int states = 0, reached = 0;
    for (const Composition& x : fluids)
        for (double T : {523.15, 613.15, 693.15}) {
            if (x[NaCl] > 0 && T < RangeLowestTemperature) continue;
            for (Homogenisation mode : {B, D}) {
                const std::vector<Ref::State> reference = Ref::BubbleDewAtT(x, mode == D, T, 1e-5, 600, 50);
                const BubbleDewResult r =
                    AutomaticBubbleDew(BubbleDewInputFrom(x, mode, Given::Temperature, T));
                const std::string name = "x_H2O " + std::to_string(x[H2O]) + (mode == B ? " bubble" : " dew") +
                                         " point at " + std::to_string(T) + " K";
                if (r.Sound()) ExpectEquations(StateOf(r, mode), x, name);
                if (reference.empty()) {
                    EXPECT_FALSE(r.Sound()) << name << ": sound where the reference finds no state";
                    continue;
                }
                ++states;
                reached += r.Sound() && std::any_of(reference.begin(), reference.end(),
                                                    [&](const Ref::State& s) { return SameValue(r.P, s.P); });
            }
        }
    const double fraction = double(reached) / states;
    std::printf("varied grid: %d of %d states reached (%.1f %%)\n", reached, states, 100 * fraction);
    // Today every one of the 14 (the dew point of H2O-CO2-NaCl 0.9/0.07/0.03 at 613.15 K,
    // 56.21 MPa, has volumes within 1 %, its ln f equal to 1e-9: two phases).
    EXPECT_GE(fraction, 0.97);
}

// H2O-KCl 0.93/0.07 at 805 K and 200 cm3/mol (23.71 MPa): 10 K below, the split's
// substitution falls onto the dense branch, 20 K below it finds the split to heat.
// Against the reference's split carried from one of the fluid's dew points at T (its
// low-pressure one, at 1.1 kPa; the dense one at 106 MPa lies beside no split there).
TEST(TwoPhaseReach, SaltySplitHeatedFromFurtherBelow) {
    const Composition x{0.93, 0, 0, 0, 0.07};
    const double T = 805, V = 200;
    const LiquidVapourResult r = LiquidVapourEquilibrium(x, T, V);
    ASSERT_TRUE(r.Sound());
    ExpectEquations({.T = T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = r.VapourMoleFraction}, x,
                    "H2O-KCl 0.93/0.07 split at 805 K", V);
    bool matched = false;
    for (const Ref::State& dew : Ref::BubbleDewAtT(x, true, T, 1e-7, 600, 90)) {
        const std::optional<Ref::State> s = Ref::SplitAt(x, T, V, dew);
        matched = matched || (s && SameValue(r.P, s->P));
    }
    EXPECT_TRUE(matched) << r.P;
}

// Denser than its bubble-point liquid, a bulk can still split at a higher pressure:
// H2O-CO2-NaCl 0.79/0.2/0.01 at 594.58 K (bubble point 69.99 MPa, liquid 35.41 cm3/mol)
// into brine and a denser CO2-bearing fluid at 171 and 326 MPa, H2O-CO2 at 428.02 K and
// H2O-CH4 at 373.35 K into water and a CO2 or CH4 fluid. Called one phase (or left
// unconverged) before; against the reference's split carried from one of the bulk's
// bubble or dew points at T.
TEST(TwoPhaseReach, DenseBulkSplitsAtItsOwnPressure) {
    const struct {
        const char* name;
        Composition x;
        double T, V, P;  // K, cm3/mol, the reference's MPa
    } cases[] = {
        {"H2O-CO2-NaCl brine beside a dense fluid", {0.79, 0.2, 0, 0.01, 0}, 594.58, 28.0435893717, 171.0807248},
        {"H2O-CO2-NaCl denser still", {0.79, 0.2, 0, 0.01, 0}, 594.58, 24.5008786473, 325.9909452},
        {"H2O-CO2 water beside CO2", {0.98, 0.02, 0, 0, 0}, 428.02, 17.0432352622, 562.0417988},
        {"H2O-CH4 water beside CH4", {0.97, 0, 0.03, 0, 0}, 373.35, 16.0077753175, 986.4096572},
    };
    for (const auto& c : cases) {
        const LiquidVapourResult r = LiquidVapourEquilibrium(c.x, c.T, c.V);
        ASSERT_TRUE(r.Sound()) << c.name << ": exit " << static_cast<int>(r.Exit);
        EXPECT_TRUE(SameValue(r.P, c.P)) << c.name << ": " << r.P;
        ExpectEquations({.T = c.T, .P = r.P, .X = r.X, .Y = r.Y, .VX = r.VX, .VY = r.VY, .F = r.VapourMoleFraction},
                        c.x, c.name, c.V);
        bool matched = false;
        for (bool dew : {false, true})
            for (const Ref::State& boundary : Ref::BubbleDewAtT(c.x, dew, c.T, 0.01, 1000, 60)) {
                const std::optional<Ref::State> s = Ref::SplitAt(c.x, c.T, c.V, boundary);
                matched = matched || (s && SameValue(r.P, s->P));
            }
        EXPECT_TRUE(matched) << c.name << ": " << r.P;
    }
}

// States whose phases lie 0.15 and 0.18 % apart in volume, closer to their critical
// points than the walk's step across (there the walk called the phases met): a
// bubble point with T given and a five-component dew point with P given. So close,
// the equations hold to 1e-9 over a few 1e-9 of the value, and the reference, solved
// in a narrow range around it, fixes the state only so far.
TEST(TwoPhaseReach, StatesCloserThanTheStepAcrossTheCriticalPoint) {
    const BoundaryCase cases[] = {
        {"H2O-CO2-NaCl 0.95/0.02/0.03", {0.95, 0.02, 0, 0.03, 0}, B, AtT, 767.267, {61.7823320}, Reached},
        {"H2O-CO2-CH4-NaCl-KCl 0.869/0.10/0.01/0.02/0.001", {0.869, 0.10, 0.01, 0.02, 0.001}, D, AtP,
         42.0426650147, {629.667998}, Reached},
    };
    for (const BoundaryCase& c : cases) {
        const BubbleDewResult r = Automatic(c);
        ASSERT_TRUE(r.Sound()) << Named(c) << ": exit " << static_cast<int>(r.Exit);
        ExpectEquations(StateOf(r, c.mode), c.x, Named(c));
        const double found = c.given == Given::Temperature ? r.P : r.T;
        EXPECT_NEAR(found, c.reference[0], 1e-8 * c.reference[0]) << Named(c);
        const std::vector<Ref::State> near = ReferenceNear(c, c.reference[0]);
        ASSERT_EQ(near.size(), 1u) << Named(c);
        EXPECT_NEAR(c.given == Given::Temperature ? near[0].P : near[0].T, c.reference[0], 1e-8 * c.reference[0])
            << Named(c);
        EXPECT_LE(Ref::LnFugacityGap(near[0]), 1e-9) << Named(c);
        EXPECT_LT(std::log(r.VY / r.VX), 2e-3) << Named(c);
    }
}

// States next to their critical points that the walk's solve at the value reaches
// only from a start closer than bisecting its step across the value gives: a brine's
// dew point 0.2 K above its critical temperature with T and with P given (the search
// gave its melt at kPa, or nothing). So close, the reference's scan finds no sign
// change: each state is held to the equations the reference recomputes.
TEST(TwoPhaseReach, StatesReachedByNarrowingTheWalksStepAcrossTheValue) {
    const Composition brine{0.97, 0, 0, 0.03, 0};
    const BoundaryCase cases[] = {
        {"H2O-NaCl 0.97/0.03", brine, D, AtT, 767.2154, {57.2101194}, Reached},
        {"H2O-NaCl 0.97/0.03", brine, D, AtP, 57.20176462, {767.189942}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// Where the fluid has only the other kind's state, the mode has none: H2O-CO2-NaCl
// 0.85/0.1/0.05 at 898.65 K, 16 K above its one critical point (882.41 K), has its dew
// point at 139.41 MPa. The walks gave a bubble point at 139.22 MPa, a stationary
// point of the bulk's tangent plane below that dew point's pressure, where the dew
// point's liquid lies below the plane: the bulk there has split already.
TEST(TwoPhaseReach, BeyondTheCriticalPointTheOtherKindsStateOnly) {
    const BoundaryCase c{"H2O-CO2-NaCl 0.85/0.1/0.05", {0.85, 0.1, 0, 0.05, 0}, B, AtT, 898.65, {139.4125753}, Reached};
    EXPECT_EQ(Automatic(c).Exit, BubbleDewExit::BeyondCriticalPoint);
    const std::vector<Ref::State> dew = Ref::BubbleDewAtT(c.x, true, c.value, 130, 150, 200);
    ASSERT_EQ(dew.size(), 1u);
    EXPECT_NEAR(dew[0].P, c.reference[0], 1e-9 * c.reference[0]);
    EXPECT_TRUE(Ref::BubbleDewAtT(c.x, false, c.value, 130, 150, 200).empty());
}

// States next to their critical points whose phases lie closer than the solve
// counts as two (0.05 to 0.09 % apart in volume): the verdict judges them. Bubble
// points 0.2 to 0.5 K below the critical temperature, solved at once from the end
// of a curve followed in T, were called beyond the critical point; a bubble point
// with P given ended without a state; a dew point 0.2 K above the critical
// temperature was given as the melt at kPa. Each is held to the equations the
// reference recomputes.
TEST(TwoPhaseReach, StatesWhosePhasesTheSolveCountsAsMetAreJudgedByTheVerdict) {
    const Composition saltyCarbonated{0.85, 0.1, 0, 0.05, 0};
    const BoundaryCase cases[] = {
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, B, AtT, 879.84073, {93.4152469}, Reached},
        {"H2O-NaCl 0.97/0.03", {0.97, 0, 0, 0.03, 0}, B, AtT, 766.8154, {57.0789837}, Reached},
        {"H2O-CO2-NaCl 0.85/0.1/0.05", saltyCarbonated, B, AtT, 881.91294, {134.379566}, Reached},
        {"H2O-CO2-CH4-NaCl 0.93/0.02/0.02/0.03", {0.93, 0.02, 0.02, 0.03, 0}, B, AtT, 773.4592467, {72.5848450},
         Reached},
        {"H2O-CO2-NaCl 0.85/0.1/0.05", saltyCarbonated, B, AtP, 134.4, {881.979513}, Reached},
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, D, AtT, 769.05, {75.9407747}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// States next to their critical points whose solves at the value stop at the
// derivative sets' rounding, some 1e-10 of the residual, short of the tolerance a
// step is held to: solved from a curve's end where its phases met (a bubble point
// called beyond the critical point), a brine's bubble point 1 K below its critical
// temperature (1007.37 K) and a salty carbonated dew point between the walk's states
// (given as the melt at 7 kPa). Each is held to the equations the reference
// recomputes.
TEST(TwoPhaseReach, StatesSolvedToTheRoundingNextToACriticalPoint) {
    const BoundaryCase cases[] = {
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, B, AtT, 768.6, {75.7944437}, Reached},
        {"H2O-NaCl 0.9/0.1", {0.9, 0, 0, 0.1, 0}, B, AtT, 1006.4, {134.7986473}, Reached},
        {"H2O-CO2-NaCl 0.85/0.1/0.05", {0.85, 0.1, 0, 0.05, 0}, D, AtT, 883.41, {134.838326}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// The brine's dew point asked 1 K below its critical temperature: its only dew point
// there is the salt melt's at 64 kPa (the reference's too), not the dew point at
// 134.7976 MPa the walks gave beside its bubble point.
TEST(TwoPhaseReach, BelowTheCriticalTemperatureABrinesDewPointIsItsMelts) {
    const Composition x{0.9, 0, 0, 0.1, 0};
    const BubbleDewResult r = AutomaticBubbleDew(BubbleDewInputFrom(x, D, AtT, 1006.4));
    const std::vector<Ref::State> dew = Ref::BubbleDewAtT(x, true, 1006.4, 0.01, 600, 200);
    ASSERT_EQ(dew.size(), 1u);
    EXPECT_LT(dew[0].P, 0.1);
    if (r.Success()) {
        EXPECT_TRUE(SameValue(r.P, dew[0].P)) << r.P;
    }
}

// A state next to its critical point whose phases the model holds closer than the
// verdict counts as two compositions: 0.07 K below the critical temperature their
// difference is 7.2e-5, as the curve's states 1 to 4 K farther out extrapolate to.
// Found at the reference's pressure and judged nearly equal. The walks gave it with
// phases 1.4e-4 apart: within rounding of the equations, but off the curve.
TEST(TwoPhaseReach, AStateWithNearlyEqualCompositionsIsJudgedSo) {
    const BoundaryCase c{"H2O-CO2-NaCl 0.95/0.03/0.02", {0.95, 0.03, 0, 0.02, 0}, B, AtT, 720.1, {47.7343312}, Reached};
    const BubbleDewResult r = Automatic(c);
    ASSERT_TRUE(r.Success()) << static_cast<int>(r.Exit);
    EXPECT_EQ(r.Judgement.Verdict, TwoPhaseVerdict::NearlyEqualCompositions);
    EXPECT_TRUE(SameValue(r.P, c.reference[0])) << r.P;
    ExpectEquations(StateOf(r, c.mode), c.x, Named(c));
}

// A walk whose steps have shrunk below a hundredth of its gap ends: where its curve
// ends in a fold, such steps held on for 150 iterations, and the search spent its work
// before the other kind's roads that reach these four-component dew points 0.7 to
// 7 K above their critical temperatures (it ended with no sound state at each).
TEST(TwoPhaseReach, StatesReachedOnceAWalkThatOnlyCrawlsEnds) {
    const BoundaryCase cases[] = {
        {"H2O-CO2-CH4-NaCl 0.9/0.05/0.02/0.03", {0.9, 0.05, 0.02, 0.03, 0}, D, AtT, 781.65, {84.5420325}, Reached},
        {"H2O-CO2-CH4-NaCl 0.88/0.06/0.03/0.03", {0.88, 0.06, 0.03, 0.03, 0}, D, AtT, 781.65, {93.8405052}, Reached},
        {"H2O-CO2-CH4-NaCl 0.93/0.02/0.02/0.03", {0.93, 0.02, 0.02, 0.03, 0}, D, AtT, 774.4592467, {72.9102683},
         Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// The run again from higher starting pressures, where nothing else found a state:
// also where the curves followed met their critical point, since a bubble point
// curve can go on at higher pressures past it (H2O-CO2 0.8/0.2 6.5 K above its
// critical temperature, at 722.5 MPa, outside the model's range; the search called
// it beyond the critical point), and from a start nine times the first one (a brine's
// dew point 0.2 K above its critical temperature, given as the melt at 7 kPa).
TEST(TwoPhaseReach, StatesReachedFromHigherStartingPressures) {
    const BoundaryCase cases[] = {
        {"H2O-CO2 0.8/0.2", {0.8, 0.2, 0, 0, 0}, B, AtT, 612.65, {722.540137}, Reached},
        {"H2O-NaCl 0.95/0.05", {0.95, 0, 0, 0.05, 0}, D, AtT, 880.24073, {93.5397609}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// A bubble point with P given walked twice, the second time from a wider start: a
// salty carbonated fluid's lowest seed lies on a branch at hundreds of MPa, whose
// continuation ends with a wide gap; walked on, it comes down to these bubble points
// at 605 to 607 K (the search called them beyond the critical point).
TEST(TwoPhaseReach, BubblePointsReachedOnTheBranchFromHundredsOfMPa) {
    const BoundaryCase cases[] = {
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, B, AtP, 80, {606.5164895}, Reached},
        {"H2O-CO2-NaCl 0.9/0.07/0.03", {0.9, 0.07, 0, 0.03, 0}, B, AtP, 87.5, {605.0619623}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// A walk past the value that only moves away from it ends: this dew point's walk,
// its crossing solved in vain, went on to 1170 K, and the search spent its work
// before the road that reaches the state (it ended with no sound state).
TEST(TwoPhaseReach, StatesReachedOnceAWalkThatMovesAwayPastTheValueEnds) {
    const BoundaryCase cases[] = {
        {"H2O-CO2-NaCl 0.96/0.01/0.03", {0.96, 0.01, 0, 0.03, 0}, D, AtT, 767.7276447, {59.6017611}, Reached},
    };
    for (const BoundaryCase& c : cases) ExpectReachedAtTheReference(c);
}

// An automatic call decides from the fluid's envelope, at a bounded cost: the trace
// once per fluid (its solves counted at their yields), and a reading off it. Two
// states the roads before it gave up on once they had spent their work (1202 and 1895
// yields, claiming nothing): a five-component bubble point with P given below the
// model's range, and a 20 mass % H2O-KCl bubble point at 174.5 MPa, each at the
// reference's temperature (its scan narrowed to find the first).
TEST(TwoPhaseReach, ACallDecidesFromTheEnvelopeAtABoundedCost) {
    const struct {
        Composition x;
        double P, low, high;
        int points, mostTraceYields, mostReadingYields;
    } cases[] = {{{0.94, 0.02, 0.01, 0.02, 0.01}, 5.481830544, 489, 491.5, 50, 30000, 400},
                 {{0.94304387276676327, 0, 0, 0, 0.056956127233236689}, 174.5197613, 990, 1010, 20, 50000, 3500}};
    for (const auto& c : cases) {
        const BubbleDewInput input = BubbleDewInputFrom(c.x, B, AtP, c.P);
        int yields = 0;
        SetYieldHook([&] { ++yields; });
        const PhaseEnvelope envelope = TracePhaseEnvelope(input.Bulk);
        const int traced = yields;
        yields = 0;
        const BubbleDewResult r = BubbleDewRecord(EnvelopeBubbleDew(envelope, input), input);
        SetYieldHook({});
        EXPECT_LT(traced, c.mostTraceYields) << c.P << " MPa";
        EXPECT_LT(yields, c.mostReadingYields) << c.P << " MPa";
        ASSERT_TRUE(r.Sound()) << c.P << " MPa: exit " << static_cast<int>(r.Exit);
        const std::vector<Ref::State> reference = Ref::BubbleDewAtP(c.x, false, c.P, c.low, c.high, c.points);
        ASSERT_EQ(reference.size(), 1u) << c.P << " MPa";
        EXPECT_TRUE(SameValue(r.T, reference[0].T)) << r.T;
        ExpectEquations(StateOf(r, B), c.x, std::to_string(c.P) + " MPa");
    }
}
