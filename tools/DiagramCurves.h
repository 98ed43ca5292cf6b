// The curves of the diagrams, computed with the library's own procedures: each point is what a
// calculation window would show for that fluid and state, the procedures started near the
// neighbouring point where a curve is followed.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "eos/EOS.h"

namespace Diagram {

// A family of bulk compositions, one for each value of its parameter s.
using Family = std::function<EOS::Composition(double s)>;

// The bubble or dew points of the family's fluids at one given temperature (K) or pressure
// (MPa): one entry per value of the grid, empty where no sound two-phase state was found that
// the diagram accepts (its window of states). Each point is iterated from its neighbour's
// solution where there is one (a point that the neighbour does not reach in smaller steps of
// s), else from a solution of the other kind (a dew point for a bubble point and the reverse)
// whose incipient phase is close to the fluid, else from the first approach. The others are
// sought walking the grid forward, then back. Points already known are kept; with them, the
// first approach is not tried again.
// Points of one piece were each iterated from another point of it (of either boundary): a
// curve joins grid neighbours of the same piece only, never two branches of solutions.
struct BoundaryPoint {
    double s = 0;
    EOS::BubbleDewResult result;
    int piece = 0;
};
using Boundary = std::vector<std::optional<BoundaryPoint>>;
using Accept = std::function<bool(const EOS::BubbleDewResult&)>;
struct Condition {
    EOS::GivenCondition given;
    double value;  // K or MPa
    Accept accept = [](const EOS::BubbleDewResult&) { return true; };
};
Boundary TwoPhaseBoundary(const Family& family, const std::vector<double>& grid, EOS::Homogenisation mode,
                          const Condition& condition, const Boundary& others = {}, Boundary known = {});

// Both boundaries of the family at one condition: the bubble points on the liquid grid, the dew
// points on the vapour grid (also from the bubble points), then each again from the other where
// it has gaps. In a binary family, whose vapours lie on it too (binary gives the parameter of a
// fluid), the dew points are those of the bubble points' vapours, in their order: so they
// follow the vapour branch where it turns back in composition, and the vapour grid only serves
// to find bubble points where the liquid grid finds none. Bubble points known beforehand (on the
// liquid grid) start the search.
struct Boundaries {
    Boundary bubble, dew;
};
Boundaries TwoPhaseBoundaries(const Family& family, const std::vector<double>& liquidGrid,
                              const std::vector<double>& vapourGrid, const Condition& condition,
                              const std::function<double(const EOS::Composition&)>& binary = nullptr,
                              const Boundary& knownBubbles = {});

// The bubble points of the fluid x at the temperatures (K) of the grid, each iterated from the
// one before (the first from `first` where given, else from the first approach); empty where
// no sound state was found. Their s is the temperature.
Boundary BubbleCurve(const EOS::Composition& x, const std::vector<double>& temperatures,
                     const std::optional<EOS::BubbleDewResult>& first = std::nullopt);

// Where an isochore meets the fluid's bubble curve: the temperature at which its pressure,
// isochore(T), equals the bubble pressure, by the secant between the curve's points that
// enclose it, and the bubble point there; none where the curve has no such points.
std::optional<BoundaryPoint> HomogenisationPoint(const EOS::Composition& x, const Boundary& bubbles,
                                            const std::function<double(double T)>& isochore);

// The split of the fluid x of molar volume V into liquid and vapour at the temperatures (K) of
// the grid, in its order, each iterated from the split before; the first from the bubble point
// `start`, the fluid just at its homogenisation. Empty where the split found no sound state of
// two phases.
struct SplitPoint {
    double T = 0;
    EOS::LiquidVapourResult result;
};
using SplitCurve = std::vector<std::optional<SplitPoint>>;
SplitCurve LiquidVapourSplits(const EOS::Composition& x, double V, const std::vector<double>& temperatures,
                              const EOS::BubbleDewResult& start);
// The split at T from one nearby.
std::optional<SplitPoint> SplitNear(const EOS::Composition& x, double V, double T, const EOS::LiquidVapourResult& near);

// The critical points of the family's fluids on the grid, each searched from a bracket at the
// volume of its neighbour's critical point (the first from the automatic bracket); empty where
// the search found none with a positive pressure.
std::vector<std::optional<EOS::CriticalPointResult>> CriticalCurve(const Family& family, const std::vector<double>& grid);

// The critical point of the family whose temperature is T (K), between two neighbouring points
// of the critical curve on the grid whose temperatures enclose T; none where T lies outside
// the curve or the search between them fails. s is the fluid's parameter.
struct FamilyCriticalPoint {
    double s = 0;
    EOS::CriticalPointResult point;
};
std::optional<FamilyCriticalPoint> CriticalPointAtTemperature(const Family& family, const std::vector<double>& grid, double T);

// Grids of n + 1 values from a to b, evenly or in equal ratios.
std::vector<double> LinearGrid(double a, double b, int n);
std::vector<double> RatioGrid(double a, double b, int n);

}  // namespace Diagram
