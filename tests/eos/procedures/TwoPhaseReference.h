// An equal-fugacity solve of the model's two-phase states written for the
// tests from the equations alone, on the model's one-phase primitives (pressure
// and fugacities at (x, T, V)) and none of the library's two-phase code:
// - a phase's volume at (T, P) is a root of the pressure where it falls with V,
//   the liquid-like the smallest such root, the vapour-like the largest;
// - at a bubble (dew) point the bulk is the liquid (vapour), and the incipient
//   phase W is a stationary point of the bulk's tangent plane: w_i = x_i phi_i(x)
//   / phi_i(W) with W = w / sum w, found by substitution and then Newton from
//   several starts; the boundary is where sum w = 1, found by bisection in P (or
//   T) between the points of a scan where sum w - 1 changes sign;
// - a split at (T, V) is the flash at (T, P), carried down in P from the
//   bubble point, with P bisected until (1 - F) VX + F VY = V.
#pragma once

#include <optional>
#include <vector>

#include "eos/EOS.h"

namespace TwoPhaseReference {

using EOS::Composition;
using EOS::Vector5;

// The molar volumes (cm3/mol) where P(x, T, V) = P and the pressure falls with V, ascending.
std::vector<double> FallingRoots(const Composition& x, double T, double P);

// One phase at (T, P): its volume and ln phi by component (0 for absent ones).
struct Phase {
    bool Found = false;
    double V = 0;
    Vector5 LnPhi{};
};
// The liquid-like (smallest falling root) or vapour-like (largest) phase.
Phase PhaseAt(const Composition& x, double T, double P, bool liquid);

// A state of two phases: X the liquid-like, Y the vapour-like phase.
struct State {
    double T = 0, P = 0;
    Composition X{}, Y{};
    double VX = 0, VY = 0;
    double F = 0;  // the vapour mole fraction of a split; 0 at a bubble, 1 at a dew point
};

// The bubble (dew = false) or dew points of x at T between the pressures low and
// high (MPa), by a logarithmic scan of `points` pressures and bisection; ascending in P.
std::vector<State> BubbleDewAtT(const Composition& x, bool dew, double T, double low, double high,
                                int points = 40);
// The same at P between the temperatures low and high (K), by a linear scan; ascending in T.
std::vector<State> BubbleDewAtP(const Composition& x, bool dew, double P, double low, double high,
                                int points = 40);
// The split of x at (T, V) carried from the bubble or dew point `boundary` of x at
// T (F 0 or 1) through the two-phase field; none where V lies outside it.
std::optional<State> SplitAt(const Composition& x, double T, double V, const State& boundary);

// The checks of a state, each recomputed here from the primitives.
// The largest |ln f_i(X) - ln f_i(Y)| over the components present in either phase
// (infinite where a present one has no fugacity).
double LnFugacityGap(const State& s);
// Both volumes roots at P (to `tolerance` relative) where the pressure falls, VX the
// smallest and VY the largest falling root of their own compositions, VX < VY.
bool OnFallingBranches(const State& s, double tolerance = 1e-9);
// The largest departure of the bulk balance: |(1 - F) X_i + F Y_i - x_i| and, given V,
// |(1 - F) VX + F VY - V| / V.
double BalanceGap(const State& s, const Composition& x, std::optional<double> V = std::nullopt);

}  // namespace TwoPhaseReference
