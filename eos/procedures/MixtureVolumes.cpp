// The ideal mixture of the pure components, and the excess of the fluid over it.
#include "eos/procedures/MixtureVolumes.h"

#include <algorithm>
#include <cmath>

namespace EOS {

namespace {

// The roots where the pressure falls through P that lie next to the root V of x at (T, P),
// the nearest below and the nearest above it (0: none). Below a root the curve lies above P
// until it dips under P and rises through it again at the next falling root; above a root
// it lies below P until a hump over P falls through it again. Probes a factor 1.02 apart find
// the dip and the hump, from the lowest volume of the model to where the curve stays below P.
struct NeighbourRoots {
    double Below = 0, Above = 0;
};
NeighbourRoots FallingRootsBeside(const Composition& x, double T, double P, double V) {
    constexpr double factor = 1.02;
    const double lowest = std::max(MinimumVolume(x), HardSphereCovolume(x) / 4);
    const double highest = std::max(2 * R * T / P, 10 * lowest);
    const auto above = [&](double v) { return PressureFromTerms(x, T, v) > P; };
    const auto root = [&](double low, double high) {
        const double r = VolumeBrent(x, T, P, low, high, 1).Root;
        return r > 0 ? r : 0;
    };
    NeighbourRoots r;
    bool dipped = false;
    for (double v = V / factor, last = V; v > lowest; last = v, v /= factor) {
        if (!dipped) {
            dipped = !above(v);
        } else if (above(v)) {
            r.Below = root(v, last);
            break;
        }
    }
    bool humped = false;
    for (double v = V * factor, last = V; last < highest; last = v, v *= factor) {
        if (!humped) {
            humped = above(v);
        } else if (!above(v)) {
            r.Above = root(last, v);
            break;
        }
    }
    return r;
}

// Which of a pure component's roots the ideal mixture takes: the one on the mixture's side.
enum class Side { Either, Liquid, Vapour };

}  // namespace

MixtureVolumes MixtureVolumesAtTP(const Composition& x, double T, double P, double V) {
    MixtureVolumes r;
    // A state that is none of the model has no roots beside it: the probes from it would stay
    // where they are (V 0, the smallest denormal or infinity, a fluid of no component) or run
    // off to -infinity; a pressure not above 0 is none the searches take.
    if (!InsideModel(x, T, V) || !(P > 0 && std::isfinite(P))) return r;
    int present = 0;
    for (double xi : x) present += xi > 0;
    if (present == 1) {
        // A pure fluid is its own ideal mixture, at its own root.
        for (int i = 0; i < NumComponents; ++i) {
            if (x[i] > 0) r.Pure[i] = V;
            Yield();
        }
    } else {
        // The mixture's root is liquid-like beside a vapour-like root of its own, vapour-like
        // beside a liquid-like one; where it has no other, or one on either side, the
        // components keep their stable roots.
        const NeighbourRoots mixture = FallingRootsBeside(x, T, P, V);
        const Side side = mixture.Above > 0 && !(mixture.Below > 0)   ? Side::Liquid
                          : mixture.Below > 0 && !(mixture.Above > 0) ? Side::Vapour
                                                                      : Side::Either;
        for (int i = 0; i < NumComponents; ++i) {
            if (x[i] > 0) {
                r.Pure[i] = PureComponentVolumeAtTP(i, T, P).Root;
                if (side != Side::Either && r.Pure[i] > 0) {
                    Composition pure{};
                    pure[i] = 1;
                    const NeighbourRoots other = FallingRootsBeside(pure, T, P, r.Pure[i]);
                    const double sameSide = side == Side::Liquid ? other.Below : other.Above;
                    if (sameSide > 0) r.Pure[i] = sameSide;
                }
            }
            Yield();
        }
    }
    for (int i = 0; i < NumComponents; ++i) {
        if (x[i] > 0) r.Partial[i] = PartialMolarVolume(x, i, T, P, V);
        Yield();
    }

    double ideal = 0, excess = V;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        if (!(r.Pure[i] > 0)) return r;  // no ideal mixture without every pure-component volume
        ideal += x[i] * r.Pure[i];
        excess -= x[i] * r.Pure[i];
    }
    // Fractions near the top of the double range overflow the sums: no ideal mixture to show.
    if (!std::isfinite(ideal) || !std::isfinite(excess)) return r;
    r.IdealFound = true;
    r.Ideal = ideal;
    r.Excess = excess;
    r.IdealDensity = MixtureDensity(x, ideal);
    r.ExcessDensity = MixtureDensity(x, V) - MixtureDensity(x, ideal);
    return r;
}

}  // namespace EOS
