#include <cmath>

#include "eos/frame/MixtureAtT.h"
#include "eos/procedures/Isochore.h"

namespace EOS {

namespace {

// How many temperatures the repeated addition from Tmin reaches before it
// passes Tmax; none once the count exceeds maxPoints, or at once where a step
// does not move the sum on (0, or too small for it): that count never ends.
std::optional<int> PointCount(double Tmin, double Tmax, double dT, int maxPoints) {
    std::int64_t count = 0;  // wider than maxPoints, which may be the largest int
    for (double T = Tmin; T <= Tmax; T += dT) {
        if (++count > maxPoints || T + dT <= T) return std::nullopt;
        Yield();
    }
    return static_cast<int>(count);
}

// The point at T of a fluid in quartz whose reference quartz volume is Q0.
IsochorePoint CorrectedPoint(const Composition& x, double V, double T, double Q0) {
    IsochorePoint point{.T = T, .V = V};
    const MixtureAtT mixture(x, T);  // every pass at the point's temperature
    while (point.Passes < QuartzCorrectionPasses) {
        ++point.Passes;
        point.PressureVolume = point.V;
        point.P = mixture.PressureFromSets(point.PressureVolume).value_or(0);
        const std::array<double, 2> quartz = QuartzMolarVolume(T, point.P);
        point.V = (quartz[0] / Q0) * V;
        point.QuartzPhase = quartz[1] == 0 ? 0 : 1;
        Yield();
        // A volume at or below 0 has no pressure: the next pass ends it with P = 0.
        if (!(point.PressureVolume > 0)) break;
        if (std::abs((point.V - point.PressureVolume) / point.PressureVolume) < QuartzCorrectionTolerance) return point;
    }
    point.Converged = false;
    return point;
}

}  // namespace

double IsochoreReferencePressure(const Composition& x, double T0, double V) {
    return PressureFromSets(x, T0, V).value_or(0);
}

IsochoreResult Isochore(const Composition& x, double V, double Tmin, double Tmax, double dT,
                        std::optional<double> hostTemperature, int maxPoints) {
    IsochoreResult result;
    if (!std::isfinite(V)) {
        result.Outcome = IsochoreOutcome::NoVolume;
        return result;
    }
    double Q0 = 0;
    if (hostTemperature) {
        result.ReferencePressure = IsochoreReferencePressure(x, *hostTemperature, V);
        Q0 = QuartzMolarVolume(*hostTemperature, result.ReferencePressure)[0];
        if (result.ReferencePressure == 0 || !(Q0 > 0)) {
            result.Outcome = IsochoreOutcome::NoReferenceState;
            return result;
        }
    }
    const std::optional<int> count = PointCount(Tmin, Tmax, dT, maxPoints);
    if (!count) {
        result.Outcome = IsochoreOutcome::TooManyPoints;
        return result;
    }

    result.Points.reserve(*count);
    double T = Tmin;
    CountedIterations points;
    for (int j = 0; j < *count; ++j, T += dT) {  // the count's additions, so the same temperatures
        points.Next();
        if (hostTemperature)
            result.Points.push_back(CorrectedPoint(x, V, T, Q0));
        else
            result.Points.push_back({.T = T, .P = PressureFromSets(x, T, V).value_or(0), .V = V, .PressureVolume = V});
        Yield();
    }
    return result;
}

}  // namespace EOS
