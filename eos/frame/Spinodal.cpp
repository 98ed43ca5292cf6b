// Spinodal temperature at a given molar volume, and the critical point along
// the spinodal, by damped secant searches.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "eos/frame/Frame.h"

namespace EOS {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The sign scan of FallingSpinodalMayExist: from just above 273.15 K, each
// temperature 1.2 times the one before, to 3000 K, well above the hottest
// falling spinodal the searches find (2166 K, pure NaCl near 163 cm3/mol).
constexpr double SignScanRatio = 1.2, SignScanHighest = 3000;
constexpr int SignScanNodes = 15;

// Determinant of a matrix, not a number where DeterminantLU gives none.
double Determinant(Matrix a) { return DeterminantLU(a).value_or(NaN); }

// The stability determinant at V as a function of T, not a number where it has none.
std::function<double(double)> DeterminantInT(const Composition& x, double V) {
    return [x, V](double T) { return EOS::StabilityDeterminant(x, T, V).value_or(NaN); };
}

// A converged point of a search on the determinant, with the slope there; no
// root where D does not change sign within 0.001 K on either side (a step
// negligible only against a huge previous determinant stops a search there).
SpinodalResult RootWithSlope(const std::function<double(double)>& determinant, double T, int iterations) {
    const double below = determinant(T - 0.001), above = determinant(T + 0.001);
    if ((below > 0 && above > 0) || (below < 0 && above < 0)) return {0, iterations, 0};
    const double slope = (above - below) / 0.002;
    if (!std::isfinite(slope)) return {0, iterations, 0};
    return {T, iterations, slope};
}

// The secant of SpinodalTemperature. With circling, a search that after its
// 30th step has not halved its smallest |D| within the last 10 steps while above
// 273.15 K is given up: it circles a minimum of |D| away from 0 and would use up
// its 201 steps. On 12683 isochores of 45 fluids (two to five components, with
// and without salts) the scan so changed its temperature at 50, all below 2.2
// times the model's lowest volume (39 below 1.3 times), and moved no critical
// point of 50 fluids by more than 1e-13 relative.
//
// With circling, a search that has stepped below 100 K is given up as well: the
// model has no state below 273.15 K, and such a search walks on towards 0 K,
// where the determinant vanishes, through the rest of its 201 steps. Each step
// is at most a tenth of the temperature, so that at least 11 steps would lead
// it back to 273.15 K; of 24325 circling searches on 131 fluids (two to five
// components, with and without salts; the critical walks' volumes and 60
// volumes a fluid) none came back above 273.15 K after a step below 248 K, and
// none that ended on a falling root went below 273.16 K. The rule changed no
// temperature of the 7860 scans at 60 volumes a fluid and no critical point.
SpinodalResult Secant(const std::function<double(double)>& determinant, double T1, double T2, bool circling) {
    constexpr int circlingSteps = 30, circlingWindow = 10;
    constexpr double abandonedBelow = 100;
    SpinodalResult result;
    if (!std::isfinite(T1) || !std::isfinite(T2)) return result;
    const double D2 = determinant(T2), D1 = determinant(T1);
    if (!std::isfinite(D1) || !std::isfinite(D2)) return result;
    // The start with the larger determinant magnitude is the current point (T2 on a tie).
    const bool second = std::fabs(D2) >= std::fabs(D1);
    double T = second ? T2 : T1, D = second ? D2 : D1;
    double Tp = second ? T1 : T2, Dp = second ? D1 : D2;
    // The smallest |D| met up to each step.
    std::array<double, 201> least;
    bool converged = false;
    for (int k = 0; k <= 200 && !converged; ++k) {
        if (circling && k >= circlingSteps && T > LowestTemperature &&
            !(least[k - 1] < 0.5 * least[k - 1 - circlingWindow]))
            return result;
        if (circling && T < abandonedBelow) return result;
        result.Iterations = k;
        // Equal determinants give no slope: a zero step is a root only where D is 0.
        if (D - Dp == 0 && D != 0) return result;
        double s = D - Dp == 0 ? 0 : ((Tp - T) * D) / (D - Dp);
        if (std::fabs(s) > T / 10) s = s < 0 ? -T / 10 : T / 10;
        Tp = T;
        Dp = D;
        T = T + s;
        D = determinant(T);
        if (!(std::fabs(s) < 1e300) || T == 0 || !std::isfinite(D)) return result;
        converged = std::fabs(s / T) < 1e-13 || D == 0;
        least[k] = std::min(k == 0 ? std::min(std::fabs(D1), std::fabs(D2)) : least[k - 1], std::fabs(D));
        Yield();
    }
    if (!converged) return result;
    return RootWithSlope(determinant, T, result.Iterations);
}

// The search on the model, with or without circling, on the determinant at
// (x, V) given as a function of T.
SpinodalResult ModelSecant(const Composition& x, double V, const std::function<double(double)>& determinant,
                           double T1, double T2, bool circling) {
    if (!std::isfinite(V)) return {};
    const SpinodalResult r = Secant(determinant, T1, T2, circling);
    // Below the model's volumes and temperatures the derivatives still evaluate,
    // but no state is there.
    if (!InsideModel(x, r.Root, V)) return {0, r.Iterations, 0};
    return r;
}

SpinodalResult ModelSecant(const Composition& x, double V, double T1, double T2, bool circling) {
    if (!std::isfinite(V)) return {};
    return ModelSecant(x, V, DeterminantInT(x, V), T1, T2, circling);
}

// Whether two doubles are one, bit for bit: a value remembered for an argument
// is given back for that argument only.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

SpinodalResult SpinodalTemperature(const std::function<double(double)>& determinant, double T1, double T2) {
    return Secant(determinant, T1, T2, false);
}

SpinodalResult SpinodalTemperature(const Composition& x, double V, double T1, double T2) {
    return ModelSecant(x, V, T1, T2, false);
}

SpinodalResult FallingSpinodalInInterval(const Composition& x, double V, double T1, double T2) {
    const SpinodalResult r = SpinodalTemperature(x, V, T1, T2);
    const double lower = std::min(T1, T2), upper = std::max(T1, T2);
    // A falling root outside the interval while its ends show one inside gives
    // way to the interval's own: the cascade counts the distinct temperatures
    // its intervals meet, and the secant's far root belongs to another interval.
    // No state of the model is known where the secant ends so (the walks off
    // seen end on a rising root or on none), so no test tells the rule apart.
    if (r.Slope < 0 && r.Root >= lower && r.Root <= upper) return r;
    if (!std::isfinite(V)) return r;
    // Where the determinant bulges between the ends, the secant's first step
    // lands on the same side of 0 as before and the search walks off the
    // interval: Brent's method stays between ends whose determinants show the fall.
    const auto determinant = DeterminantInT(x, V);
    if (!(determinant(lower) > 0 && determinant(upper) < 0)) return r;
    const RootResult b = BrentRoot(determinant, lower, upper, 200, true, std::numeric_limits<double>::infinity());
    if (!(b.Root > 0) || !InsideModel(x, b.Root, V)) return r;
    const SpinodalResult falling = RootWithSlope(determinant, b.Root, b.Iterations);
    return falling.Slope < 0 ? falling : r;
}

double LowestSpinodalStart(const Composition& x) { return x[CH4] == 1 ? LowestTemperature : x[H2O] == 1 ? 300 : RangeLowestTemperature; }

std::array<std::array<double, 2>, 5> SpinodalStartPairs(const Composition& x) {
    return {{{1173.15, 1373.15}, {973.15, 1173.15}, {773.15, 973.15}, {673.15, 773.15},
             {LowestSpinodalStart(x), 673.15}}};
}

namespace {

// The stability determinant at (x, V) as a function of T, which remembers its
// values at the start temperatures of the scan's searches: each pair's lower
// end is the next pair's upper end, evaluated once.
struct RememberedEnds {
    const Composition& x;
    const double V;
    const std::array<std::array<double, 2>, 5> pairs;
    std::array<double, 10> T{}, D{};
    std::size_t known = 0;

    double operator()(double t) {
        bool end = false;
        for (const auto& pair : pairs) end = end || SameBits(t, pair[0]) || SameBits(t, pair[1]);
        if (!end) return StabilityDeterminant(x, t, V).value_or(NaN);
        for (std::size_t i = 0; i < known; ++i)
            if (SameBits(T[i], t)) return D[i];
        const double d = StabilityDeterminant(x, t, V).value_or(NaN);
        if (known < T.size()) {
            T[known] = t;
            D[known++] = d;
        }
        return d;
    }
};

double ScanStartPairs(const Composition& x, const std::function<SpinodalResult(double, double)>& search) {
    for (const auto& pair : SpinodalStartPairs(x)) {
        const SpinodalResult r = search(pair[0], pair[1]);
        if (r.Slope < 0) return r.Root;
    }
    return 0;
}

}  // namespace

double SpinodalTemperatureScan(const Composition& x, const std::function<double(double)>& determinant) {
    return ScanStartPairs(x, [&](double T1, double T2) { return SpinodalTemperature(determinant, T1, T2); });
}

namespace {

// The scan on the model.
double ModelScan(const Composition& x, double V) {
    // Every search fails at a volume that is not finite.
    if (!std::isfinite(V)) return 0;
    RememberedEnds determinant{x, V, SpinodalStartPairs(x)};
    // No count of these searches is shown: a circling one is given up. Once the
    // first has found no falling root, the sign scan tells whether another can.
    std::optional<bool> mayExist;
    bool failed = false;
    return ScanStartPairs(x, [&](double T1, double T2) {
        if (mayExist && !*mayExist) return SpinodalResult{};
        const SpinodalResult r = ModelSecant(x, V, std::ref(determinant), T1, T2, true);
        if (!(r.Slope < 0) && !failed) {
            failed = true;
            mayExist = FallingSpinodalMayExist(x, V);
        }
        return r;
    });
}

}  // namespace

double SpinodalTemperatureScan(const Composition& x, double V) { return ModelScan(x, V); }

bool FallingSpinodalMayExist(const Composition& x, double V) {
    if (!std::isfinite(V)) return true;
    const auto determinant = DeterminantInT(x, V);
    // From the coldest node up: most states are unstable when cold, so that the
    // first node mostly decides.
    double before = 0, last = 0;
    for (int k = 0; k < SignScanNodes; ++k) {
        const double T = k == 0 ? LowestTemperature * (1 + 1e-9)
                                : std::min(SignScanHighest, LowestTemperature * std::pow(SignScanRatio, k));
        const double D = determinant(T);
        // Unstable, on the spinodal, or no determinant.
        if (!(D < 0)) return true;
        if (last > 0 && D < 0) return true;  // a fall between nodes
        // A minimum of |D| between nodes of one sign is where a dip through 0 may
        // hide and where a secant gathers: only a magnitude without one is
        // searched no further.
        if (k >= 2 && (before < 0) == (last < 0) && (last < 0) == (D < 0) && std::fabs(last) < std::fabs(before) &&
            std::fabs(last) < std::fabs(D))
            return true;
        before = last;
        last = D;
        Yield();
    }
    return false;
}

namespace {

// The secant of CriticalPointSearch. With circling, a search whose last 30
// steps were all held at a tenth of the volume, some up and some down, is given
// up: it swings between volumes a tenth apart around a minimum of |d| away from
// 0 and would use up its 301 iterations. On 750 searches of 50 fluids (two to
// five components, with and without salts; five brackets, damping 1, 0.5 and
// 0.1) and 150 critical points of the window's procedure none so ended changed.
CriticalPoint CriticalSecant(const std::function<double(double)>& spinodalTemperature,
                             const std::function<double(double, double)>& criticalDeterminant, double V1, double V2,
                             double corr, bool circling) {
    constexpr int circlingSteps = 30;
    int held = 0;  // steps held at a tenth of the volume in a row
    bool heldUp = false, heldDown = false;
    if (!std::isfinite(V1) || !std::isfinite(V2) || !std::isfinite(corr)) return {};
    // A volume without spinodal temperature has critical determinant 0.
    const auto determinant = [&](double V, double t) { return t > 0 ? criticalDeterminant(V, t) : 0; };
    double t1 = spinodalTemperature(V1);
    if (!(t1 > 0)) t1 = spinodalTemperature(V1 += 5);
    const double d1 = determinant(V1, t1);
    double t2 = spinodalTemperature(V2);
    if (!(t2 > 0)) t2 = spinodalTemperature(V2 -= 5);
    const double d2 = determinant(V2, t2);
    if (!std::isfinite(d1) || !std::isfinite(d2)) return {};
    const bool first = std::fabs(d1) >= std::fabs(d2);
    double u = first ? V1 : V2, w = first ? d1 : d2;
    double v = first ? V2 : V1, F = first ? d2 : d1;
    for (int n = 0; n <= 300; ++n) {
        double h = w - F == 0 ? 0 : (((v - u) * corr) * w) / (w - F);
        // A zero step away from a root (equal determinants, equal volumes, no
        // damping factor) carries no information: it is no convergence.
        if (h == 0 && w != 0) return {};
        if (std::fabs(h) > u / 10) {
            h = h < 0 ? -u / 10 : u / 10;
            ++held;
            (h < 0 ? heldDown : heldUp) = true;
        } else {
            held = 0;
            heldUp = heldDown = false;
        }
        if (circling && held >= circlingSteps && heldUp && heldDown) return {};
        v = u;
        F = w;
        u = u + h;
        const double t = spinodalTemperature(u);
        w = determinant(u, t);
        if (!(std::fabs(h) < 1e9) || !(u > 0) || !std::isfinite(w)) return {};
        if (std::fabs(h / u) < 1e-9 || w == 0) {
            // A determinant of 0 for want of a spinodal temperature is no critical point.
            if (!(t > 0)) return {};
            return {u, t, 0, n};
        }
        Yield();
    }
    return {};
}

}  // namespace

CriticalPoint CriticalPointSearch(const std::function<double(double)>& spinodalTemperature,
                                  const std::function<double(double, double)>& criticalDeterminant, double V1,
                                  double V2, double corr) {
    return CriticalSecant(spinodalTemperature, criticalDeterminant, V1, V2, corr, false);
}

namespace {

CriticalPoint ModelCriticalSecant(const Composition& x, double V1, double V2, double corr) {
    // With one component the first row of the stability matrix vanishes all along
    // the spinodal, so every point of it would pass for critical.
    int present = 0;
    for (double xi : x) present += xi > 0;
    if (present < 2) return {};
    // The search may ask again for a volume it has met (where neither start
    // has a spinodal temperature its zero step asks for the first start
    // again): each volume's scan is run once.
    std::vector<std::array<double, 2>> known;
    const auto spinodalTemperature = [&](double V) {
        for (const auto& [v, t] : known)
            if (SameBits(v, V)) return t;
        const double t = SpinodalTemperatureScan(x, V);
        known.push_back({V, t});
        return t;
    };
    return CriticalSecant(spinodalTemperature,
                          [&](double V, double t) {
                              DerivativeSets sets;
                              return Determinant(CriticalMatrix(x, t, V, sets));
                          },
                          V1, V2, corr, true);
}

}  // namespace

CriticalPoint CriticalPointOnSpinodal(const Composition& x, double V1, double V2, double corr) {
    return ModelCriticalSecant(x, V1, V2, corr);
}

CriticalPoint CriticalPointSearch(const Composition& x, double V1, double V2, double corr) {
    CriticalPoint c = CriticalPointOnSpinodal(x, V1, V2, corr);
    if (!(c.Temperature > 0)) return {};
    const std::optional<double> P = PressureFromFullSets(x, c.Temperature, c.Volume);
    // A point whose pressure the model cannot give is no critical point, nor one
    // at 0, which the record would show as its failure.
    if (!P || *P == 0) return {};
    c.Pressure = *P;
    return c;
}

}  // namespace EOS
