// The critical point of a mixture with its checks and verdicts, and the table
// of spinodal temperatures and critical determinants from which a bracket for
// it is chosen by hand.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "eos/procedures/CriticalPoint.h"

namespace EOS {

namespace {

// The checks of a converged point: a pressure, and one above 0.
CriticalPointResult Checked(const Composition& x, const CriticalPoint& c) {
    CriticalPointResult result;
    if (!(c.Temperature > 0)) return result;
    // Below the minimum volume the model has no pressure: that is no critical point, nor is
    // one at a pressure of 0, the record's failure value.
    const std::optional<double> P = PressureFromSets(x, c.Temperature, c.Volume);
    if (!P || *P == 0) return result;
    result.Volume = c.Volume;
    result.Temperature = c.Temperature;
    result.Pressure = *P;
    result.Iterations = c.Iterations;
    result.Outcome = *P < 0 ? CriticalOutcome::NegativePressure : CriticalOutcome::Found;
    result.Relevant = result.Outcome == CriticalOutcome::Found && IsRelevantCriticalTemperature(c.Temperature);
    return result;
}

// The critical determinant at V on the spinodal temperature T (none where T is 0).
CriticalDeterminantPoint DeterminantOnSpinodal(const Composition& x, double V, double T) {
    CriticalDeterminantPoint point;
    point.Volume = V;
    if (!(T > 0)) return point;
    point.Temperature = T;
    DerivativeSets sets;
    Matrix K = CriticalMatrix(x, T, V, sets);
    point.Determinant = DeterminantLU(K);
    return point;
}

// Where the automatic bracket finds no point, the critical determinant along the
// spinodal over the model's volumes (the analysis table's function, on a
// logarithmic grid through the middle of the automatic bracket, on the sparing
// scan's temperatures) shows where it
// changes sign. The grid is walked outwards from that middle, alternately up
// and down, so the brackets are met nearest the middle first; each is solved by
// Brent's method, which stays inside it, until one gives a critical point with
// a pressure above 0. Volumes without a spinodal temperature are passed over.
CriticalPointResult SearchAlongTheSpinodal(const Composition& x) {
    const double lowest = std::max(MinimumVolume(x), HardSphereCovolume(x) / 4);
    if (!(lowest > 0) || !std::isfinite(lowest)) return {};
    const double middle = 0.5 * (AutomaticCriticalLower + AutomaticCriticalUpper);
    const double lnRatio = std::log(CriticalScanRatio);
    // Grid volumes middle * ratio^k, above the lowest volume and up to the highest.
    const int first = static_cast<int>(std::floor(std::log(lowest / middle) / lnRatio)) + 1;
    const int last = static_cast<int>(std::floor(std::log(CriticalScanHighestVolume / middle) / lnRatio));

    // The points met, each volume's scan run once: Brent's method starts on the
    // ends of a bracket and ends on one of its own iterates.
    std::vector<CriticalDeterminantPoint> known;
    const auto pointAt = [&](double V) {
        for (const CriticalDeterminantPoint& q : known)
            if (q.Volume == V) return q;
        known.push_back(DeterminantOnSpinodal(x, V, SparingSpinodalTemperatureScan(x, V)));
        return known.back();
    };

    CriticalPointResult result;
    bool spinodal = false;
    // The point met last on the way up (0) and on the way down (1) that has a determinant.
    std::optional<CriticalDeterminantPoint> met[2];
    for (int d = 0; d <= std::max(last, -first); ++d) {
        for (const int side : {0, 1}) {
            const int k = side == 0 ? d : -d;
            if ((d == 0 && side == 1) || k < first || k > last) continue;
            const CriticalDeterminantPoint p = pointAt(middle * std::pow(CriticalScanRatio, k));
            Yield();
            if (!p.Determinant) continue;
            spinodal = true;
            // Before the walk has met a point on this side, the neighbour lies across the
            // middle; the middle point is the first neighbour of either side.
            const std::optional<CriticalDeterminantPoint> before = met[side] ? met[side] : met[1 - side];
            if (d == 0) met[1] = p;
            met[side] = p;
            if (!before || (*before->Determinant < 0) == (*p.Determinant < 0)) continue;
            // Not a number where V has no spinodal temperature.
            const auto determinant = [&](double V) {
                return pointAt(V).Determinant.value_or(std::numeric_limits<double>::quiet_NaN());
            };
            const RootResult root = BrentRoot(determinant, before->Volume, p.Volume, CriticalScanIterations, true,
                                              std::numeric_limits<double>::infinity());
            // Inside the bracket Brent's method may meet a volume without spinodal
            // temperature (no determinant there): no root, and the walk goes on.
            if (!(root.Root > 0)) continue;
            const CriticalPointResult r = Checked(x, {root.Root, pointAt(root.Root).Temperature, 0, root.Iterations});
            if (r.Outcome == CriticalOutcome::Found) return r;
            // A point at negative pressure is the answer only where the walk finds
            // none with a pressure; the nearest such point is kept.
            if (result.Outcome == CriticalOutcome::NotFound) result = r;
        }
    }
    if (!spinodal) result.Outcome = CriticalOutcome::NoSpinodal;
    return result;
}

}  // namespace

CriticalPointResult CriticalPointOfMixture(const Composition& x, VolumeBracketing bracketing, double lower,
                                           double upper, double factor) {
    CriticalPointResult result;
    int present = 0;
    for (double xi : x) present += xi > 0;
    if (present < 2) {
        result.Outcome = CriticalOutcome::SingleComponent;
        return result;
    }
    const bool automatic = bracketing == VolumeBracketing::Automatic;
    if (automatic) {
        lower = AutomaticCriticalLower;
        upper = AutomaticCriticalUpper;
    }
    if (!(lower > 0) || !(upper > 0)) {
        result.Outcome = CriticalOutcome::LimitsNotPositive;
        return result;
    }
    // Equal limits or no damping would make the first step zero.
    if (lower == upper) {
        result.Outcome = CriticalOutcome::LimitsEqual;
        return result;
    }
    if (!(factor >= LeastCriticalCorrection && factor <= GreatestCriticalCorrection)) {
        result.Outcome = CriticalOutcome::FactorOutOfRange;
        return result;
    }

    result = Checked(x, automatic ? SparingCriticalPointOnSpinodal(x, lower, upper, factor)
                                  : CriticalPointOnSpinodal(x, lower, upper, factor));
    if (!automatic || result.Outcome == CriticalOutcome::Found) return result;
    const CriticalPointResult further = SearchAlongTheSpinodal(x);
    return further.Outcome == CriticalOutcome::NotFound ? result : further;
}

bool IsRelevantCriticalTemperature(double T) { return T >= 583.15; }

CriticalDeterminantPoint CriticalDeterminantAt(const Composition& x, double V) {
    // The spinodal temperature the critical-point search itself follows, so that
    // a change of sign between rows is a bracket that the search solves.
    return DeterminantOnSpinodal(x, V, SpinodalTemperatureScan(x, V));
}

std::vector<CriticalDeterminantPoint> CriticalDeterminantTable(const Composition& x, double lower, double upper) {
    std::vector<CriticalDeterminantPoint> points;
    const std::vector<double> volumes = TableArguments(lower, upper, CriticalTablePoints - 1);
    points.reserve(volumes.size());
    for (double V : volumes) {
        points.push_back(CriticalDeterminantAt(x, V));
        Yield();
    }
    return points;
}

}  // namespace EOS
