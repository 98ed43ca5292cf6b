// Newton solves of the two-phase equations and their continuation. Each phase
// is evaluated at (T, composition, molar volume) through its derivative sets:
// ln f_i = ln(x_i R T / V) + mu_res_i / (R T) needs no pressure, and the sets'
// second derivatives give d ln f / dn, d ln f / dV, dP / dV and dP / dn.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

#include "eos/frame/MixtureAtT.h"
#include "eos/procedures/TwoPhaseNewton.h"

namespace EOS {

namespace {

constexpr int MaxUnknowns = 2 * NumComponents + 2;
using Vec = std::array<double, MaxUnknowns>;
using Mat = std::array<Vec, MaxUnknowns>;

// The scaled residual at which a state solves its equations (see StallTolerance
// for a solve that rounding stops short of it).
constexpr double Tolerance = 1e-13;
// The largest change of a logarithmic unknown in one step.
constexpr double LargestLogStep = 1;
// The relative temperature step of the temperature derivatives.
constexpr double TemperatureStep = 1e-6;
// How far apart the phases' own pressures and the state's may lie in a solved state:
// the solves scale their pressure rows by the start's pressure, and one far above the
// state's (1e308) leaves the pressures apart at a converged residual. Relative to P, and
// below 1 MPa to 1 MPa: a liquid's pressure from the derivative sets is the difference of
// terms of thousands of MPa, some 1e-7 MPa off at any P.
constexpr double SolvedPressureTolerance = 1e-6, PressureScaleFloor = 1;

// The present components of the bulk, in compacted order.
struct Present {
    int m = 0;
    std::array<int, NumComponents> index{};
};
Present PresentOf(const Composition& x) {
    Present p;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0) p.index[p.m++] = i;
    return p;
}

// One mole of a phase: its pressure, ln f over the present components, and
// their derivatives by the mole numbers and the volume.
struct PhaseLocal {
    double P = 0, dPdV = 0;
    Vector5 lnf{}, lnfV{}, dPdN{};
    Matrix5 lnfN{};
};

// The phase of the mixture's composition and temperature at molar volume v. With
// `exact`, the pressure and ln f are the array forms' (see SolvedAndPolished).
// With `residual`, P and ln f alone, from the sets to first order: the same bits
// as the full phase's wherever that is found (it may fail where these do not).
std::optional<PhaseLocal> PhaseAt(const MixtureAtT& mixture, double v, const Present& p, bool exact,
                                  bool residual = false) {
    const Composition& c = mixture.Fractions();
    const double T = mixture.Temperature();
    if (!mixture.Inside(v)) return std::nullopt;
    // The equations and their Jacobian read the sets to second order only. Each
    // contribution clears its own set first, so the sets need no clearing here.
    thread_local DerivativeSets sets;
    if (!mixture.EvaluateDerivatives(v, sets, residual ? DerivativeOrder::First : DerivativeOrder::Second))
        return std::nullopt;
    const DerivativeSet &d = sets.Dipole, &h = sets.HardSphere, &q = sets.Perturbation;
    const double RT = R * T;
    PhaseLocal l;
    l.P = ((RT / v - d.V) - h.V) - q.V;
    bool finite = std::isfinite(l.P);
    if (residual) {
        for (int k = 0; k < p.m; ++k) {
            l.lnf[k] = std::log(c[p.index[k]] * RT / v) + ((d.n[k] + h.n[k]) + q.n[k]) / RT;
            finite = finite && std::isfinite(l.lnf[k]);
        }
    } else {
        l.dPdV = ((-RT / (v * v) - d.VV) - h.VV) - q.VV;
        finite = finite && std::isfinite(l.dPdV);
        for (int k = 0; k < p.m; ++k) {
            const double ck = c[p.index[k]];
            const double nV = (d.nV[k] + h.nV[k]) + q.nV[k];
            l.lnf[k] = std::log(ck * RT / v) + ((d.n[k] + h.n[k]) + q.n[k]) / RT;
            l.lnfV[k] = -1 / v + nV / RT;
            l.dPdN[k] = RT / v - nV;
            for (int j = 0; j < p.m; ++j)
                l.lnfN[k][j] = (k == j ? 1 / ck : 0) + ((d.nn[k][j] + h.nn[k][j]) + q.nn[k][j]) / RT;
            finite = finite && std::isfinite(l.lnf[k]) && std::isfinite(l.lnfV[k]);
        }
    }
    if (!finite) return std::nullopt;
    if (!exact) return l;
    const std::optional<double> P = mixture.Pressure(v);
    if (!P || !(*P > 0)) return std::nullopt;
    l.P = *P;
    const Fugacities f = mixture.FugacitiesAt(l.P, v);
    if (!f.Found) return std::nullopt;
    for (int k = 0; k < p.m; ++k) l.lnf[k] = std::log(f.Values[p.index[k]]);
    return l;
}

// The mixture of the last composition and temperature asked for: a phase whose
// residual decided a trial and whose Jacobian is then needed there builds its
// (x, T) parts once.
class LastMixture {
public:
    const MixtureAtT& At(const Composition& c, double T) {
        if (!mixture_ || mixture_->Temperature() != T || mixture_->Fractions() != c) mixture_.emplace(c, T);
        return *mixture_;
    }

private:
    std::optional<MixtureAtT> mixture_;
};

// Solves J d = -e by Gaussian elimination with partial pivoting; false when J is singular.
bool SolveLinear(Mat J, Vec e, int n, Vec& d) {
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::abs(J[r][c]) > std::abs(J[pivot][c])) pivot = r;
        if (!(std::abs(J[pivot][c]) > 0) || !std::isfinite(J[pivot][c])) return false;
        std::swap(J[c], J[pivot]);
        std::swap(e[c], e[pivot]);
        for (int r = c + 1; r < n; ++r) {
            const double f = J[r][c] / J[c][c];
            for (int k = c; k < n; ++k) J[r][k] -= f * J[c][k];
            e[r] -= f * e[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = -e[r];
        for (int k = r + 1; k < n; ++k) s -= J[r][k] * d[k];
        d[r] = s / J[r][r];
        if (!std::isfinite(d[r])) return false;
    }
    return true;
}

double SquaredNorm(const Vec& e, int n) {
    double s = 0;
    for (int k = 0; k < n; ++k) s += e[k] * e[k];
    return s;
}
double LargestMagnitude(const Vec& e, int n) {
    double s = 0;
    for (int k = 0; k < n; ++k) s = std::max(s, std::abs(e[k]));
    return s;
}

// A system of equations e(z) = 0 with its Jacobian. Evaluate fails outside the
// model; Residual gives e alone, the same bits as Evaluate's wherever that is
// found (asked for a step's first trial, which is mostly taken); Largest gives the
// largest step factor (at most 1) that keeps z + t d inside the unknowns' bounds;
// Settle rescales an accepted point.
struct System {
    int n = 0;
    std::function<bool(const Vec& z, Vec& e, Mat& J)> Evaluate;
    std::function<bool(const Vec& z, Vec& e, bool first)> Residual;
    std::function<double(const Vec& z, const Vec& d)> Largest;
    std::function<void(Vec& z)> Settle;  // empty where the unknowns need no settling
};

// The Levenberg-Marquardt step: (J^T J + lambda diag(J^T J)) d = -J^T e, which
// turns from Newton's toward the steepest descent as lambda grows.
bool MarquardtStep(const Mat& J, const Vec& e, int n, double lambda, Vec& d) {
    Mat A{};
    Vec g{};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) A[i][j] += J[k][i] * J[k][j];
        for (int k = 0; k < n; ++k) g[i] += J[k][i] * e[k];
    }
    for (int i = 0; i < n; ++i) A[i][i] *= 1 + lambda;
    return SolveLinear(A, g, n, d);
}

// The iterations over which a solve must halve its residual.
constexpr int CrawlWindow = 8;

// Damped Newton: each step the full one, shortened to the unknowns' bounds and
// halved until the residual falls; where an eighth of it does not lower the
// residual (near a critical point the Jacobian is nearly singular), Marquardt's
// steps with a growing lambda. Converged where the largest scaled residual is
// below the tolerance, or below the stall tolerance where no step lowers it;
// given up where CrawlWindow iterations do not halve it. With a convergedStep, also
// converged where, below the stall tolerance, the Newton step is shorter than it (in
// the unknowns' logarithms): the step is taken unjudged, as the residual's change
// would be rounding's, and the next could move only rounding.
bool SolveNewton(const System& s, int maxIterations, Vec& z, std::int64_t& iterations,
                 double stallTolerance = StallTolerance, double convergedStep = 0, Mat* lastJacobian = nullptr) {
    Vec e{}, et{}, d{};
    Mat J{}, Jt{};
    if (!s.Evaluate(z, e, J)) return false;
    // Whether z + t d inside the model lowers the squared residual below `share` of
    // it; if so the point is taken.
    const auto tried = [&](const Vec& step, double t, double share, bool first) {
        Vec zt = z;
        for (int k = 0; k < s.n; ++k) zt[k] += t * step[k];
        // A trial its residual rejects is rejected without its Jacobian: evaluated in
        // full it would give the same residual, or fail. The first trial of a step,
        // mostly taken, is evaluated in full at once, unless a settled point is
        // evaluated after it: a trial its residual takes is then settled and
        // evaluated there alone (its second derivatives, not read, are not asked
        // to be finite).
        const bool judged = s.Residual && (s.Settle || !first) && s.Residual(zt, et, first);
        if (!judged && !s.Evaluate(zt, et, Jt)) return false;
        if (!(SquaredNorm(et, s.n) < share * SquaredNorm(e, s.n))) return false;
        // Settling moves along the equations' invariance: the point kept is evaluated
        // where it is kept.
        if (s.Settle) s.Settle(zt);
        if ((judged || s.Settle) && !s.Evaluate(zt, et, Jt)) return false;
        z = zt;
        e = et;
        J = Jt;
        return true;
    };
    std::array<double, CrawlWindow> norms{};
    for (int it = 0; it < maxIterations; ++it) {
        const double norm = LargestMagnitude(e, s.n);
        if (lastJacobian) *lastJacobian = J;
        if (norm < Tolerance) return true;
        // A solve that crawls is far from the solution, or near none: given up.
        double& before = norms[it % CrawlWindow];
        if (it >= CrawlWindow && norm > before / 2) return norm < stallTolerance;
        before = norm;
        ++iterations;
        Yield();
        bool accepted = false;
        if (SolveLinear(J, e, s.n, d)) {
            if (norm < stallTolerance && LargestMagnitude(d, s.n) < convergedStep) {
                for (int k = 0; k < s.n; ++k) z[k] += d[k];
                if (s.Settle) s.Settle(z);
                return true;
            }
            const double largest = s.Largest(z, d);
            // A step factor of 0 (a bound reached) moves nothing, nor does halving it further.
            for (double t = largest; t >= largest / 8 && t > 0 && !accepted; t /= 2)
                accepted = tried(d, t, 1 - 1e-4 * t, t == largest);
        }
        for (double lambda = 1e-2; lambda < 1e3 && !accepted; lambda *= 100)
            if (MarquardtStep(J, e, s.n, lambda, d)) accepted = tried(d, s.Largest(z, d), 1, false);
        if (!accepted) return norm < stallTolerance;
    }
    return LargestMagnitude(e, s.n) < stallTolerance;
}

// The polish's iterations at most.
constexpr int PolishIterations = 5;

// The polish by chord steps: the sets' last Jacobian, which the array forms' differs
// from in the tenth digit, with the array forms' residual alone, until a step is
// shorter than convergedStep below the stall tolerance. False where the residual
// fails or PolishIterations do not reach that; z is then unchanged.
bool PolishedByChord(const System& s, const Mat& J, double convergedStep, Vec& z, std::int64_t& iterations) {
    if (!s.Residual) return false;
    Vec polished = z, e{}, d{};
    for (int it = 0; it < PolishIterations; ++it) {
        if (!s.Residual(polished, e, false) || !SolveLinear(J, e, s.n, d)) return false;
        ++iterations;
        const bool converged = LargestMagnitude(e, s.n) < StallTolerance && LargestMagnitude(d, s.n) < convergedStep;
        for (int k = 0; k < s.n; ++k) polished[k] += d[k];
        if (s.Settle) s.Settle(polished);
        if (converged) {
            z = polished;
            return true;
        }
    }
    return false;
}

// Solved on the derivative sets' values, then polished on the array forms' (the
// pressure and fugacities of the phase volumes and of every other two-phase
// road), which differ from them in the tenth digit; near a critical point that
// moves the volumes by a millionth. Where the array forms give no fugacity (a
// trace that underflows) the sets' solution stands.
bool SolvedAndPolished(const System& s, bool& exact, int maxIterations, Vec& z, std::int64_t& iterations,
                       double stallTolerance = StallTolerance, double convergedStep = 0) {
    exact = false;
    Mat J{};
    if (!SolveNewton(s, maxIterations, z, iterations, stallTolerance, convergedStep, &J)) return false;
    exact = true;
    if (convergedStep > 0 && PolishedByChord(s, J, convergedStep, z, iterations)) return true;
    Vec polished = z;
    if (SolveNewton(s, PolishIterations, polished, iterations, StallTolerance, convergedStep)) {
        z = polished;
        return true;
    }
    exact = false;
    return true;
}

// The largest factor for steps of logarithmic unknowns: none changes by more than LargestLogStep.
double LogStepFactor(const Vec& d, int n) {
    const double largest = LargestMagnitude(d, n);
    return largest > LargestLogStep ? LargestLogStep / largest : 1;
}

// The phases met: one composition (for every fluid of more than one component)
// and volumes within 0.1 %.
bool Merged(const NewtonTwoPhase& r) {
    double difference = 0;
    for (int i = 0; i < NumComponents; ++i) difference += std::abs(r.X[i] - r.Y[i]);
    return difference < 1e-3 && std::abs(r.VX - r.VY) < 1e-3 * std::max(r.VX, r.VY);
}

// The outcome of a converged solve: each volume on a falling branch at the state's
// pressure, above 0; two phases. The phases' mixtures are those of the solve where it
// evaluated them last.
NewtonOutcome Judged(const NewtonTwoPhase& r, const Present& p, LastMixture& mixtureX, LastMixture& mixtureY) {
    const std::optional<PhaseLocal> X = PhaseAt(mixtureX.At(r.X, r.T), r.VX, p, false),
                                    Y = PhaseAt(mixtureY.At(r.Y, r.T), r.VY, p, false);
    if (!X || !Y || !(X->dPdV < 0) || !(Y->dPdV < 0)) return NewtonOutcome::NotConverged;
    const auto atPressure = [&](double phaseP) {
        return std::abs(phaseP - r.P) <= SolvedPressureTolerance * std::max(r.P, PressureScaleFloor);
    };
    if (!(r.P > 0 && atPressure(X->P) && atPressure(Y->P))) return NewtonOutcome::NotConverged;
    return Merged(r) ? NewtonOutcome::PhasesMerged : NewtonOutcome::Solved;
}

Composition Spread(const Present& p, const Vec& values, int offset, bool logarithmic) {
    Composition c{};
    for (int k = 0; k < p.m; ++k) c[p.index[k]] = logarithmic ? std::exp(values[offset + k]) : values[offset + k];
    return c;
}

}  // namespace

namespace {

// What a bubble or dew point's solve holds fixed: T or P, or the phases' volume gap
// ln(VY / VX) with T and P both free, which follows the curve through the turn it
// takes at a critical point, where T (or P) alone no longer tells its states apart;
// or, alike, ln of one component's fraction in the incipient phase (`component`).
enum class Fixed { Temperature, Pressure, VolumeGap, IncipientFraction };

NewtonTwoPhase BoundaryNewton(const Composition& bulk, Homogenisation mode, Fixed fixed, double value,
                              const NewtonTwoPhase& start, int maxIterations,
                              double stallTolerance = StallTolerance, int component = -1,
                              double leastPressureScale = 0, double convergedStep = 0) {
    NewtonTwoPhase result = start;
    result.Outcome = NewtonOutcome::NotConverged;
    result.Iterations = 0;
    if (!ValidBulk(bulk)) return result;
    const Composition x = NormalisedOver(bulk, bulk);
    const Present p = PresentOf(x);
    const bool bubble = mode == Homogenisation::BubblePoint;
    const bool temperatureGiven = fixed == Fixed::Temperature, pressureGiven = fixed == Fixed::Pressure;
    const Composition& incipient = bubble ? start.Y : start.X;
    const double bulkVolume = bubble ? start.VX : start.VY, incipientVolume = bubble ? start.VY : start.VX;
    const double T0 = temperatureGiven ? value : start.T;
    const double Pscale = std::max(pressureGiven ? value : start.P > 0 ? start.P : 1, leastPressureScale);
    // The gap's row: ln vI - ln vB is ln(VY / VX) at a bubble point, its negative at a dew point.
    const double gapSign = bubble ? 1 : -1;
    if (!(bulkVolume > 0 && incipientVolume > 0 && T0 > 0 && Pscale > 0)) return result;
    const bool fractionFixed = fixed == Fixed::IncipientFraction;
    if (fractionFixed && !(component >= 0 && component < NumComponents && bulk[component] > 0)) return result;

    // Unknowns: ln vB, ln vI, ln n of the incipient phase, and ln T where T is not given.
    // Equations: ln f equal (m), the pressures (two; one and the gap's where the gap is
    // fixed), the incipient fractions' sum.
    const int m = p.m;
    bool exact = false;
    System s;
    s.n = m + (temperatureGiven ? 2 : 3);
    Vec z{};
    z[0] = std::log(bulkVolume);
    z[1] = std::log(incipientVolume);
    for (int k = 0; k < m; ++k) z[2 + k] = std::log(std::max(incipient[p.index[k]], 1e-300));
    if (!temperatureGiven) z[2 + m] = std::log(T0);
    const auto temperature = [&](const Vec& u) { return temperatureGiven ? value : std::exp(u[2 + m]); };
    // The unknown of the fixed fraction: its ln n, which is ln of the fraction once settled.
    const int fixedFraction =
        fractionFixed ? 2 + static_cast<int>(std::find(p.index.begin(), p.index.begin() + m, component) -
                                             p.index.begin())
                      : 0;
    const auto fixedRow = [&](const Vec& u) {
        return fractionFixed ? u[fixedFraction] - value : gapSign * (u[1] - u[0]) - value;
    };
    // The bulk's phase is kept for the last (T, v) asked, at T and at the temperature
    // derivative's T, each with its own mixture (at a given temperature one for the
    // whole solve): settling an accepted point moves only the incipient fractions, so
    // the bulk's phase there is the one just evaluated.
    struct Kept {
        LastMixture mixture;
        double T = 0, v = 0;
        bool exact = false, residual = false, filled = false;
        std::optional<PhaseLocal> phase;
    };
    std::array<Kept, 2> kept;
    LastMixture incipientAtT, incipientAtTh;
    const auto keptPhase = [&](Kept& k, double T, double v, bool residual) {
        if (!k.filled || k.T != T || k.v != v || k.exact != exact || k.residual != residual) {
            k.phase = PhaseAt(k.mixture.At(x, T), v, p, exact, residual);
            k.T = T;
            k.v = v;
            k.exact = exact;
            k.residual = residual;
            k.filled = true;
        }
        return k.phase;
    };
    // A step's first trial, mostly taken, evaluates the bulk's phase in full at once:
    // settled, the point keeps it. Its P and ln f are the residual's bits; where the
    // full phase fails, the residual's alone.
    const auto bulkPhase = [&](double T, double v, bool residual = false, bool first = false) {
        if (residual && first)
            if (std::optional<PhaseLocal> full = keptPhase(kept[0], T, v, false)) return full;
        return keptPhase(kept[0], T, v, residual);
    };
    // J none: the residual alone.
    const auto evaluate = [&](const Vec& u, Vec& e, Mat* JJ, bool first = false) {
        const bool residual = !JJ;
        const double T = temperature(u), vB = std::exp(u[0]), vI = std::exp(u[1]);
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += std::exp(u[2 + k]);
        Composition c = Spread(p, u, 2, true);
        for (double& f : c) f /= sum;
        const std::optional<PhaseLocal> B = bulkPhase(T, vB, residual, first),
                                        I = PhaseAt(incipientAtT.At(c, T), vI, p, exact, residual);
        if (!B || !I) return false;
        const int rowB = m, rowI = m + 1, rowSum = s.n - 1;
        if (residual) {
            for (int k = 0; k < m; ++k) e[k] = B->lnf[k] - I->lnf[k];
            if (pressureGiven) {
                e[rowB] = (B->P - value) / Pscale;
                e[rowI] = (I->P - value) / Pscale;
            } else {
                e[rowB] = (B->P - I->P) / Pscale;
                if (!temperatureGiven) e[rowI] = fixedRow(u);
            }
            e[rowSum] = sum - 1;
            return true;
        }
        Mat& J = *JJ;
        J = Mat{};
        for (int k = 0; k < m; ++k) {
            e[k] = B->lnf[k] - I->lnf[k];
            J[k][0] = vB * B->lnfV[k];
            J[k][1] = -vI * I->lnfV[k];
            for (int j = 0; j < m; ++j) J[k][2 + j] = -c[p.index[j]] * (I->lnfN[k][j] + vI * I->lnfV[k]);
        }
        // The pressure rows: equal pressures (T or the gap fixed), or each at the given one.
        if (pressureGiven) {
            e[rowB] = (B->P - value) / Pscale;
            e[rowI] = (I->P - value) / Pscale;
            J[rowB][0] = vB * B->dPdV / Pscale;
            J[rowI][1] = vI * I->dPdV / Pscale;
            for (int j = 0; j < m; ++j) J[rowI][2 + j] = c[p.index[j]] * (I->dPdN[j] + vI * I->dPdV) / Pscale;
        } else {
            e[rowB] = (B->P - I->P) / Pscale;
            J[rowB][0] = vB * B->dPdV / Pscale;
            J[rowB][1] = -vI * I->dPdV / Pscale;
            for (int j = 0; j < m; ++j) J[rowB][2 + j] = -c[p.index[j]] * (I->dPdN[j] + vI * I->dPdV) / Pscale;
        }
        if (!temperatureGiven) {
            if (!pressureGiven) {
                e[rowI] = fixedRow(u);
                if (fractionFixed) {
                    J[rowI][fixedFraction] = 1;
                } else {
                    J[rowI][0] = -gapSign;
                    J[rowI][1] = gapSign;
                }
            }
            // The temperature column by a forward difference.
            const double Th = T * (1 + TemperatureStep);
            // Their ln f and P alone are read: from the sets to first order, the same bits.
            const std::optional<PhaseLocal> Bh = keptPhase(kept[1], Th, vB, true),
                                            Ih = PhaseAt(incipientAtTh.At(c, Th), vI, p, exact, true);
            if (!Bh || !Ih) return false;
            const int col = 2 + m;
            for (int k = 0; k < m; ++k) J[k][col] = ((Bh->lnf[k] - Ih->lnf[k]) - e[k]) / TemperatureStep;
            if (pressureGiven) {
                J[rowB][col] = (Bh->P - B->P) / Pscale / TemperatureStep;
                J[rowI][col] = (Ih->P - I->P) / Pscale / TemperatureStep;
            } else {
                J[rowB][col] = ((Bh->P - Ih->P) - (B->P - I->P)) / Pscale / TemperatureStep;
            }
        }
        e[rowSum] = sum - 1;
        for (int j = 0; j < m; ++j) J[rowSum][2 + j] = std::exp(u[2 + j]);
        return true;
    };
    s.Evaluate = [&](const Vec& u, Vec& e, Mat& J) { return evaluate(u, e, &J); };
    s.Residual = [&](const Vec& u, Vec& e, bool first) { return evaluate(u, e, nullptr, first); };
    s.Largest = [&](const Vec&, const Vec& d) { return LogStepFactor(d, s.n); };
    s.Settle = [&](Vec& u) {
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += std::exp(u[2 + k]);
        for (int k = 0; k < m; ++k) u[2 + k] -= std::log(sum);
    };
    if (!SolvedAndPolished(s, exact, maxIterations, z, result.Iterations, stallTolerance, convergedStep)) return result;

    result.T = temperature(z);
    const Composition c = Spread(p, z, 2, true);
    (bubble ? result.X : result.Y) = x;
    (bubble ? result.Y : result.X) = c;
    (bubble ? result.VX : result.VY) = std::exp(z[0]);
    (bubble ? result.VY : result.VX) = std::exp(z[1]);
    const std::optional<PhaseLocal> B = bulkPhase(result.T, std::exp(z[0]));
    if (!B) return result;
    result.P = pressureGiven ? value : B->P;
    result.F = bubble ? 0 : 1;
    LastMixture& bulkMixture = kept[0].mixture;
    result.Outcome = Judged(result, p, bubble ? bulkMixture : incipientAtT, bubble ? incipientAtT : bulkMixture);
    return result;
}

}  // namespace

NewtonTwoPhase BubbleDewNewton(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                               const NewtonTwoPhase& start, int maxIterations, double stallTolerance) {
    return BoundaryNewton(x, mode, given == GivenCondition::Temperature ? Fixed::Temperature : Fixed::Pressure, value,
                          start, maxIterations, stallTolerance);
}

NewtonTwoPhase BubbleDewAtParameter(const Composition& x, Homogenisation mode, BoundaryParameter parameter,
                                    int component, double value, const NewtonTwoPhase& start, int maxIterations,
                                    double leastPressureScale, double convergedStep) {
    const Fixed fixed = parameter == BoundaryParameter::Temperature ? Fixed::Temperature
                        : parameter == BoundaryParameter::Pressure  ? Fixed::Pressure
                                                                    : Fixed::IncipientFraction;
    return BoundaryNewton(x, mode, fixed, value, start, maxIterations, StallTolerance, component, leastPressureScale,
                          convergedStep);
}

namespace {

// The split equations of SplitNewton at T with the bulk volume V given (F unknown),
// or, for a share F given, with F fixed and ln V unknown in its place.
NewtonTwoPhase SplitSolve(const Composition& bulk, double T, double givenV, double givenF, bool shareGiven,
                          const NewtonTwoPhase& start, int maxIterations, double leastPressureScale) {
    NewtonTwoPhase result = start;
    result.Outcome = NewtonOutcome::NotConverged;
    result.Iterations = 0;
    result.T = T;
    const double startF = shareGiven ? givenF : start.F;
    const double startV = shareGiven ? (1 - givenF) * start.VX + givenF * start.VY : givenV;
    if (!ValidBulk(bulk) || !(startV > 0 && std::isfinite(startV)) || !(startF > 0 && startF < 1) ||
        !(start.VX > 0) || !(start.VY > 0))
        return result;
    const Composition x = NormalisedOver(bulk, bulk);
    const Present p = PresentOf(x);
    const int m = p.m;
    const double Pscale = std::max(start.P > 0 ? start.P : 1, leastPressureScale);

    // Unknowns: ln K_i, F, ln VX and ln VY. Equations: ln f equal (m), the
    // pressures equal, sum X = sum Y for X_i = x_i / (1 + F (K_i - 1)) and
    // Y_i = K_i X_i, and the volume balance. F stays explicit, so that the split
    // stays well posed next to a bubble or dew point.
    const int iF = m, iX = m + 1, iY = m + 2;
    bool exact = false;
    System s;
    s.n = m + 3;
    Vec z{};
    for (int k = 0; k < m; ++k) {
        const int i = p.index[k];
        const double X = start.X[i] > 0 ? start.X[i] : 1e-300, Y = start.Y[i] > 0 ? start.Y[i] : 1e-300;
        z[k] = std::log(Y / X);
    }
    z[iF] = shareGiven ? std::log(startV) : startF;
    z[iX] = std::log(start.VX);
    z[iY] = std::log(start.VY);
    // The phases' fractions from K and F, unnormalised, with their derivatives.
    struct Split {
        Vector5 X{}, Y{}, dXdK{}, dYdK{}, dXdF{}, dYdF{};
        double SX = 0, SY = 0;
        Composition cX{}, cY{};
    };
    const auto shareOf = [&](const Vec& u) { return shareGiven ? givenF : u[iF]; };
    const auto split = [&](const Vec& u) {
        Split h;
        const double F = shareOf(u);
        for (int k = 0; k < m; ++k) {
            const double K = std::exp(u[k]), xk = x[p.index[k]], d = 1 + F * (K - 1);
            h.X[k] = xk / d;
            h.Y[k] = K * h.X[k];
            h.dXdK[k] = -h.X[k] * F * K / d;
            h.dYdK[k] = h.Y[k] + K * h.dXdK[k];
            h.dXdF[k] = -h.X[k] * (K - 1) / d;
            h.dYdF[k] = K * h.dXdF[k];
            h.SX += h.X[k];
            h.SY += h.Y[k];
        }
        for (int k = 0; k < m; ++k) {
            h.cX[p.index[k]] = h.X[k] / h.SX;
            h.cY[p.index[k]] = h.Y[k] / h.SY;
        }
        return h;
    };
    LastMixture mixtureX, mixtureY;
    // J none: the residual alone.
    const auto evaluate = [&](const Vec& u, Vec& e, Mat* JJ) {
        const bool residual = !JJ;
        const double F = shareOf(u), V = shareGiven ? std::exp(u[iF]) : givenV;
        const double vX = std::exp(u[iX]), vY = std::exp(u[iY]);
        if (!(F > 0 && F < 1)) return false;
        const Split h = split(u);
        const std::optional<PhaseLocal> A = PhaseAt(mixtureX.At(h.cX, T), vX, p, exact, residual),
                                        B = PhaseAt(mixtureY.At(h.cY, T), vY, p, exact, residual);
        if (!A || !B) return false;
        const int rP = m, rSum = m + 1, rV = m + 2;
        if (residual) {
            for (int k = 0; k < m; ++k) e[k] = A->lnf[k] - B->lnf[k];
            e[rP] = (A->P - B->P) / Pscale;
            e[rSum] = h.SX - h.SY;
            e[rV] = ((1 - F) * vX + F * vY - V) / V;
            return true;
        }
        Mat& J = *JJ;
        J = Mat{};
        // By an unnormalised fraction at fixed molar volume: (d/dn_j + v d/dV) / S.
        for (int k = 0; k < m; ++k) {
            e[k] = A->lnf[k] - B->lnf[k];
            for (int j = 0; j < m; ++j) {
                const double byX = (A->lnfN[k][j] + vX * A->lnfV[k]) / h.SX;
                const double byY = (B->lnfN[k][j] + vY * B->lnfV[k]) / h.SY;
                J[k][j] = byX * h.dXdK[j] - byY * h.dYdK[j];
                if (!shareGiven) J[k][iF] += byX * h.dXdF[j] - byY * h.dYdF[j];
            }
            J[k][iX] = vX * A->lnfV[k];
            J[k][iY] = -vY * B->lnfV[k];
        }
        e[rP] = (A->P - B->P) / Pscale;
        e[rSum] = h.SX - h.SY;
        e[rV] = ((1 - F) * vX + F * vY - V) / V;
        for (int j = 0; j < m; ++j) {
            const double byX = (A->dPdN[j] + vX * A->dPdV) / h.SX / Pscale;
            const double byY = (B->dPdN[j] + vY * B->dPdV) / h.SY / Pscale;
            J[rP][j] = byX * h.dXdK[j] - byY * h.dYdK[j];
            J[rSum][j] = h.dXdK[j] - h.dYdK[j];
            if (shareGiven) continue;
            J[rP][iF] += byX * h.dXdF[j] - byY * h.dYdF[j];
            J[rSum][iF] += h.dXdF[j] - h.dYdF[j];
        }
        J[rP][iX] = vX * A->dPdV / Pscale;
        J[rP][iY] = -vY * B->dPdV / Pscale;
        J[rV][iF] = shareGiven ? -((1 - F) * vX + F * vY) / V : (vY - vX) / V;
        J[rV][iX] = (1 - F) * vX / V;
        J[rV][iY] = F * vY / V;
        return true;
    };
    s.Evaluate = [&](const Vec& u, Vec& e, Mat& J) { return evaluate(u, e, &J); };
    s.Residual = [&](const Vec& u, Vec& e, bool) { return evaluate(u, e, nullptr); };
    // The logarithms change by LargestLogStep at most, F goes nine tenths of the
    // way to 0 or 1 at most.
    s.Largest = [&](const Vec& u, const Vec& d) {
        double t = LogStepFactor(d, s.n);
        if (shareGiven) return t;
        if (d[iF] < 0) t = std::min(t, 0.9 * u[iF] / -d[iF]);
        if (d[iF] > 0) t = std::min(t, 0.9 * (1 - u[iF]) / d[iF]);
        return t;
    };
    if (!SolvedAndPolished(s, exact, maxIterations, z, result.Iterations)) return result;

    const Split h = split(z);
    result.X = h.cX;
    result.Y = h.cY;
    result.VX = std::exp(z[iX]);
    result.VY = std::exp(z[iY]);
    result.F = shareOf(z);
    const std::optional<PhaseLocal> A = PhaseAt(mixtureX.At(h.cX, T), result.VX, p, exact);
    if (!A) return result;
    result.P = A->P;
    result.Outcome = Judged(result, p, mixtureX, mixtureY);
    return result;
}

}  // namespace

NewtonTwoPhase SplitNewton(const Composition& bulk, double T, double V, const NewtonTwoPhase& start,
                           int maxIterations, double leastPressureScale) {
    return SplitSolve(bulk, T, V, 0, false, start, maxIterations, leastPressureScale);
}

NewtonTwoPhase SplitNewtonAtShare(const Composition& bulk, double T, double F, const NewtonTwoPhase& start,
                                  int maxIterations, double leastPressureScale) {
    return SplitSolve(bulk, T, 0, F, true, start, maxIterations, leastPressureScale);
}

NewtonTwoPhase Predicted(const NewtonTwoPhase& a, const NewtonTwoPhase& b, double ua, double ub, double u) {
    const double w = (u - ub) / (ub - ua);
    const auto line = [w](double qa, double qb) {
        return qa > 0 && qb > 0 ? std::exp(std::log(qb) + w * (std::log(qb) - std::log(qa))) : qb;
    };
    NewtonTwoPhase s = b;
    s.T = line(a.T, b.T);
    s.P = line(a.P, b.P);
    s.VX = line(a.VX, b.VX);
    s.VY = line(a.VY, b.VY);
    for (int i = 0; i < NumComponents; ++i) {
        s.X[i] = line(a.X[i], b.X[i]);
        s.Y[i] = line(a.Y[i], b.Y[i]);
    }
    return s;
}

namespace {

// How far apart the phases are: |ln(VY / VX)| plus the largest |ln(Y_i / X_i)|.
double Gap(const NewtonTwoPhase& r) {
    double gap = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (r.X[i] > 0 && r.Y[i] > 0) gap = std::max(gap, std::abs(std::log(r.Y[i] / r.X[i])));
    return gap + std::abs(std::log(r.VY / r.VX));
}

constexpr int MaxContinuationSolves = 20;
// A split continued whose step failed this many times in a row after a step taken
// gives up: its steps keep shrinking toward a point it cannot pass (heated, where the
// bulk homogenises). Heated, it gives up alike before a first step.
constexpr int SplitFailuresInARow = 3;
// A bubble or dew point continued whose first six steps all failed started where the
// curve cannot be followed toward the value (a far low-pressure branch of a brine).
constexpr int BoundaryFailuresBeforeAStep = 6;
// Stepped in ln P, a bubble or dew point continued whose step failed this many times
// in a row after a step taken has come to a turn or a critical point of its curve
// it cannot pass in P: the walk in the volume gap follows the curve from there. So
// does one whose step fails with its phases closer than MeetingGap: stepped on in
// ln P toward the critical point, it leaves the walk a start too close to it to
// build its line and step across (over a varied grid four states were reached so,
// none lost, at a twentieth less work with P given).
constexpr int PressureFailuresInARow = 4;
// A solve from a predicted start that needs more steps than this has stepped too far.
constexpr int ContinuationIterations = 7;
// The shortest step of a continuation: in K, or in ln P.
constexpr double ShortestTemperatureStep = 1e-4, ShortestLogPressureStep = 1e-6, ShortestLogVolumeStep = 1e-6;
// The phases of a continuation that stalls closer than MergingGap have met; so
// have those closer than MeetingGap where a longer step found them met or swapped.
constexpr double MergingGap = 0.01, MeetingGap = 0.2;
// A continuation whose steps taken halved this many times in a row, with its target
// farther than TurnReach times the last one, closes in on a turn it cannot pass.
constexpr int TurnHalvings = 3;
constexpr double TurnReach = 8;

}  // namespace

namespace {

// The continuation from the solution `solved` at parameter u to the target: each
// solve(next, start) started from the line through the two previous solutions,
// the step halved where it fails and doubled where it succeeds. A step that fails
// after a step taken, from phases closer than handoverGap (by Gap), ends it; so, with
// a handoverGap (the walk in the volume gap follows on, through the curve's turns),
// does closing in on a turn.
template <class Solve>
NewtonTwoPhase Continued(const NewtonTwoPhase& solved, double u, double target, double shortest,
                         const Solve& solve, int failuresBeforeAStep = MaxContinuationSolves,
                         int failuresAfterAStep = MaxContinuationSolves, double handoverGap = 0) {
    NewtonTwoPhase current = solved, previous;
    double uPrevious = 0;
    bool havePrevious = false, met = false;
    std::int64_t iterations = 0;
    double step = target - u;
    int failures = 0;
    // The length of the last step taken, how many steps in a row were each at most half
    // the one before, and whether a solve since the last one found the phases met.
    double taken = 0;
    int shrinking = 0;
    bool metSinceAStep = false;
    // A step that reaches the target but for rounding (a doubled step halved again) reaches it.
    const auto reaches = [&] { return std::abs(target - u) <= std::abs(step) * (1 + 1e-12); };
    for (int n = 0; n < MaxContinuationSolves && u != target; ++n) {
        const double next = reaches() ? target : u + step;
        const NewtonTwoPhase start = havePrevious ? Predicted(previous, current, uPrevious, u, next) : current;
        const NewtonTwoPhase r = solve(next, start);
        iterations += r.Iterations;
        // Swapped volumes: the solve went through the critical point onto the other curve.
        if (r.Outcome == NewtonOutcome::Solved && r.VX < r.VY) {
            const double length = std::abs(next - u);
            shrinking = taken > 0 && length <= taken / 2 ? shrinking + 1 : 0;
            taken = length;
            previous = current;
            uPrevious = u;
            current = r;
            u = next;
            havePrevious = true;
            step *= 2;
            failures = 0;
            // Steps that keep halving sum to no more than the last one: a target many
            // times farther lies beyond a turn of the curve, which they only close in on.
            // (Where the solves past the step found the phases met, they close in on the
            // critical point, which the meeting gaps judge.)
            if (handoverGap > 0 && shrinking >= TurnHalvings && std::abs(target - u) > TurnReach * length &&
                !metSinceAStep)
                break;
            metSinceAStep = false;
            continue;
        }
        metSinceAStep = metSinceAStep || r.Outcome != NewtonOutcome::NotConverged;
        met = met || metSinceAStep;
        // Halved, a step that still reaches the target would repeat the failed solve
        // exactly (the same start): each such repeat counts as a solve and a failure
        // without being run.
        bool stop = false;
        for (;;) {
            step /= 2;
            ++failures;
            stop = std::abs(step) < shortest || failures == (havePrevious ? failuresAfterAStep : failuresBeforeAStep) ||
                   (handoverGap > 0 && havePrevious && Gap(current) < handoverGap);
            if (stop || !(next == target && reaches() && n + 1 < MaxContinuationSolves))
                break;
            ++n;
        }
        if (stop) break;
    }
    current.Iterations = iterations;
    const double gap = Gap(current);
    current.Outcome = u == target                                              ? NewtonOutcome::Solved
                      : (met && gap < MeetingGap) || gap < MergingGap ? NewtonOutcome::PhasesMerged
                                                                             : NewtonOutcome::NotConverged;
    return current;
}

// The vapour's share by the lever rule on a start's volumes; outside (0, 1) where the
// predicted phases cannot hold the bulk, which SplitNewton then refuses at no cost.
double LeverShare(double V, const NewtonTwoPhase& start) { return (V - start.VX) / (start.VY - start.VX); }

}  // namespace

namespace {

// The walk along the volume gap: the gap below which it steps across the critical
// point (closer, the phases count as met), the share of the gap each step keeps
// at first and at least, its solves, the failures in a row that end it, the
// narrowings of a step across the value in each of its two ways (see crossing) and
// the share of the step the narrowing by the line keeps off each end, and the
// neighbour that starts its line (in K, or as a share of P).
constexpr double CrossingGap = 2e-3, FirstGapShare = 0.9, LeastGapShare = 0.25;
// The closest gap a walk of the wanted kind looks at before it counts the phases as
// met, and the failed steps it takes closer than CrossingGap before it does (each
// near-singular solve that fails costs its iterations in full).
constexpr double ClosestWalkGap = 1e-3;
constexpr int FailuresCloserThanTheCrossing = 2;
constexpr int MaxGapSolves = 20, GapFailuresInARow = 6, CrossingNarrowings = 4;
constexpr double CrawlingGapShare = 0.99;
constexpr double LeastCrossingShare = 0.05;
constexpr int StepsAwayPastTheCriticalPoint = 2, StepsAwayPastTheValue = 2;
constexpr double NeighbourTemperatureStep = 0.5, NeighbourPressureShare = 0.99;
// The largest Gap of a state a walk starts from; of a bubble point curve's own state
// with P given, the wider one: a salty carbonated fluid's branch from hundreds of MPa
// ends its continuation with a Gap of 3.2 to 3.5, and walked from there reaches its
// bubble points (with it for every walk, over varied grids four- and five-component
// dew points were lost).
constexpr double LargestWalkStart = 2, LargestPressureBubbleWalkStart = 4;

// The state of the other kind that a state past the critical point is: the
// bulk's phase, liquid-like before it, is the vapour-like one after it.
NewtonTwoPhase Reoriented(NewtonTwoPhase s) {
    std::swap(s.X, s.Y);
    std::swap(s.VX, s.VY);
    s.F = 1 - s.F;
    return s;
}

}  // namespace

NewtonTwoPhase BubbleDewContinued(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                                  const NewtonTwoPhase& solved, const AcceptedState& across) {
    const bool temperatureGiven = given == GivenCondition::Temperature;
    const double target = temperatureGiven ? value : std::log(value);
    return Continued(solved, temperatureGiven ? solved.T : std::log(solved.P), target,
                     temperatureGiven ? ShortestTemperatureStep : ShortestLogPressureStep,
                     [&](double next, NewtonTwoPhase start) {
                         const double at = next == target ? value : temperatureGiven ? next : std::exp(next);
                         (temperatureGiven ? start.T : start.P) = at;
                         const NewtonTwoPhase r = BubbleDewNewton(x, mode, given, at, start, ContinuationIterations);
                         // Taken, the other kind's state ends the continuation as a step to the value.
                         if (across && next == target && r.Outcome == NewtonOutcome::Solved && r.VX > r.VY)
                             if (const NewtonTwoPhase other = Reoriented(r); across(other)) return other;
                         return r;
                     }, BoundaryFailuresBeforeAStep, temperatureGiven ? MaxContinuationSolves : PressureFailuresInARow,
                     temperatureGiven ? 0 : MeetingGap);
}

// Near a critical point a bubble or dew point curve turns in T (or P) and its
// states there change as the root of the distance: stepped in T they need ever
// shorter steps. Stepped in its volume gap g = ln(VY / VX) instead (T and P
// free), the walk follows the curve of `mode` through its turns toward the
// critical point, where g is 0, and on through it, where g changes sign and the
// states are those of the other kind (the bulk the vapour-like phase at a former
// bubble point). Where the walk's T (or ln P) passes the value on a stretch of
// the kind `wanted`, the solve at the value starts between the states on either
// side; the first state `accepted` takes is given, and the walk goes on past one
// it refuses (a brine's dew curve meets the value on its low-pressure melt branch
// first, then again past its turn). A walk of the wanted kind ends at the
// critical point, PhasesMerged: the value lies beyond it. Otherwise NotConverged,
// with `last`'s state and only the walk's own steps.
NewtonTwoPhase BubbleDewAlongTheVolumeGap(const Composition& x, Homogenisation mode, Homogenisation wanted,
                                          GivenCondition given, double value, const NewtonTwoPhase& last,
                                          const AcceptedState& accepted) {
    const bool temperatureGiven = given == GivenCondition::Temperature;
    const double target = temperatureGiven ? value : std::log(value);
    const auto condition = [&](const NewtonTwoPhase& r) { return temperatureGiven ? r.T : std::log(r.P); };
    const auto gapOf = [](const NewtonTwoPhase& r) { return std::log(r.VY / r.VX); };
    // A state of the walk: solved, on its side of the critical point.
    const auto onSide = [&](const NewtonTwoPhase& r, double g) {
        return r.Outcome == NewtonOutcome::Solved && (g > 0 ? r.VX < r.VY : r.VX > r.VY);
    };
    const auto gapSolve = [&](double g, const NewtonTwoPhase& start) {
        return BoundaryNewton(x, mode, Fixed::VolumeGap, g, start, ContinuationIterations);
    };
    NewtonTwoPhase failed = last;
    failed.Outcome = NewtonOutcome::NotConverged;
    failed.Iterations = 0;  // the walk's own steps: the caller has counted last's
    // The walk serves the stretch near the critical point, where steps in T stall;
    // farther, the curve's states lie too far apart for its steps.
    const bool ownPressureBubble = !temperatureGiven && mode == wanted && mode == Homogenisation::BubblePoint;
    const double largestStart = ownPressureBubble ? LargestPressureBubbleWalkStart : LargestWalkStart;
    if (!(last.VX > 0 && last.VY > last.VX) || Gap(last) > largestStart) return failed;
    std::int64_t iterations = 0;

    // The solve at the value between two states on one side, the pair narrowed in
    // the gap until it holds; none where it does not. The pair is bisected first;
    // where that does not hold, it is narrowed on from there at the gap where the
    // line through it meets the value, kept off its ends: near a critical point the
    // solve at the value converges only from a start closer than the bisections give
    // (over varied grids it reached brines' dew points just above their critical
    // temperatures, given as melts before, and a salty carbonated bubble point called
    // beyond the critical point; it lost none).
    const auto crossing = [&](NewtonTwoPhase a, double ga, NewtonTwoPhase b, double gb) {
        const bool past = ga < 0;
        const auto solvedAtTheValue = [&]() -> std::optional<NewtonTwoPhase> {
            NewtonTwoPhase start = Predicted(a, b, condition(a), condition(b), target);
            (temperatureGiven ? start.T : start.P) = value;
            // So close to the critical point, solved to the sets' rounding.
            NewtonTwoPhase solved =
                BubbleDewNewton(x, wanted, given, value, past ? Reoriented(start) : start, ContinuationIterations,
                                NearCriticalStallTolerance);
            iterations += solved.Iterations;
            // Phases the solve counts as met may still be two: `accepted` judges them.
            const bool taken = solved.Outcome == NewtonOutcome::Solved ||
                               (solved.Outcome == NewtonOutcome::PhasesMerged && accepted(solved));
            if (taken && solved.VX < solved.VY) return solved;
            return std::nullopt;
        };
        if (std::optional<NewtonTwoPhase> solved = solvedAtTheValue()) return solved;
        for (bool bisected : {true, false})
            for (int k = 0; k < CrossingNarrowings; ++k) {
                const double share = std::clamp((target - condition(a)) / (condition(b) - condition(a)),
                                                LeastCrossingShare, 1 - LeastCrossingShare);
                const double gm = bisected ? 0.5 * (ga + gb) : ga + share * (gb - ga);
                const NewtonTwoPhase between = gapSolve(gm, Predicted(a, b, ga, gb, gm));
                iterations += between.Iterations;
                if (!onSide(between, gm)) break;
                // A state far outside the pair's span lies on another branch (next to a
                // critical point one gap can hold several states): narrowing on with it
                // comes no closer to the value (over varied grids such narrowings reached
                // no state; a four-component dew point 1.7 K above its critical
                // temperature spent a sixteenth of its work on them).
                const double lo = std::min(condition(a), condition(b)), hi = std::max(condition(a), condition(b));
                if (condition(between) < lo - (hi - lo) || condition(between) > hi + (hi - lo)) break;
                const bool across = (condition(between) > target) != (condition(a) > target);
                (across ? b : a) = between;
                (across ? gb : ga) = gm;
                if (std::optional<NewtonTwoPhase> solved = solvedAtTheValue()) return solved;
            }
        return std::optional<NewtonTwoPhase>();
    };

    // The walk's line starts through a neighbour a little below in T (or P): a
    // gap moved alone puts the phases' pressures far apart.
    NewtonTwoPhase current = last, previous = last;
    const double near = temperatureGiven ? last.T - NeighbourTemperatureStep : last.P * NeighbourPressureShare;
    (temperatureGiven ? previous.T : previous.P) = near;
    previous = BubbleDewNewton(x, mode, given, near, previous, ContinuationIterations);
    iterations += previous.Iterations;
    double g = gapOf(last), gPrevious = gapOf(previous);
    bool havePrevious = onSide(previous, 1) && gPrevious != g;
    double share = FirstGapShare;
    // Whether the walk has passed the value: on the wanted kind's stretch a walk
    // that moves away from the value ends, unless it passed it (and may turn back:
    // it ends after StepsAwayPastTheValue steps away in a row).
    // Past the critical point the curve can go on away from the value before it turns
    // back to it (the critical point is seldom the curve's extreme in T or P): a walk
    // there in its longest steps, on a smooth stretch, may take so many steps away.
    bool passed = false;
    int awayPastTheCriticalPoint = 0, awayPastTheValue = 0;
    // The gap of the last failed step from the present states: a step across, or one
    // held at CrossingGap, is the same step again after it failed.
    std::optional<double> failedGap;
    // Whether the walk had passed the value when it came within CrossingGap.
    std::optional<bool> passedAtTheCrossing;
    int failuresCloserThanTheCrossing = 0;
    for (int n = 0, failures = 0; n < MaxGapSolves && failures < GapFailuresInARow; ++n) {
        // Toward the critical point the gap shrinks by the share down to CrossingGap;
        // from there the step goes across, to the gap's mirror; past it the gap grows.
        // A walk of the wanted kind looks on to ClosestWalkGap: closer than the step
        // across, the curve can still pass the value before its critical point.
        const double closest = wanted == mode ? ClosestWalkGap : CrossingGap;
        if (wanted == mode && g > 0 && g <= CrossingGap && !passedAtTheCrossing) passedAtTheCrossing = passed;
        const bool across = g > 0 && g <= closest;
        if (across && wanted == mode) break;
        const double floor = g > CrossingGap ? CrossingGap : closest;
        const double next = across ? -g : g > 0 ? std::max(g * share, floor) : g / share;
        // A failed solve repeated from the same start fails alike: it counts as a solve
        // and a failure without being run.
        const bool repeated = failedGap == next;
        NewtonTwoPhase r;
        if (!repeated) {
            r = gapSolve(next, havePrevious ? Predicted(previous, current, gPrevious, g, next) : current);
            iterations += r.Iterations;
        }
        if (repeated || !onSide(r, next)) {
            if (wanted == mode && g > 0 && g <= CrossingGap &&
                ++failuresCloserThanTheCrossing > FailuresCloserThanTheCrossing)
                break;
            failedGap = next;
            share = std::sqrt(share);
            ++failures;
            // A walk whose step has shrunk below a hundredth of its gap only crawls (where
            // its curve ends in a fold, such steps held for 150 iterations and reached
            // no state): it ends as after its failures in a row.
            if (share > CrawlingGapShare) failures = GapFailuresInARow;
            continue;
        }
        failedGap.reset();
        // A stretch of the wanted kind, where the condition passes the value (the
        // state at the value itself, where the walk starts, is no crossing).
        const bool wantedKind = (next > 0) == (wanted == mode);
        const bool crossed = (condition(r) > target) != (condition(current) > target) && condition(current) != target;
        if (wantedKind && (g > 0) == (next > 0)) {
            const bool away = std::abs(condition(r) - target) > std::abs(condition(current) - target);
            if (crossed) {
                if (std::optional<NewtonTwoPhase> solved = crossing(current, g, r, next)) {
                    solved->Iterations = iterations;
                    if (accepted(*solved)) return *solved;
                }
                passed = true;
            } else if (passed) {
                // Past the value, a walk that only moves away from it does not turn back
                // (a near-critical dew point 0.3 K above its critical temperature: after
                // its crossing solved in vain, the walk went on away to 1170 K, and the
                // search spent its work before the road that reaches the state).
                awayPastTheValue = away ? awayPastTheValue + 1 : 0;
                if (awayPastTheValue > StepsAwayPastTheValue) break;
            } else if (away && (next > 0 || share > LeastGapShare ||
                                ++awayPastTheCriticalPoint > StepsAwayPastTheCriticalPoint)) {
                break;
            }
        }
        previous = current;
        gPrevious = g;
        current = r;
        g = next;
        havePrevious = true;
        failures = 0;
        share = std::max(share * share, LeastGapShare);
    }
    // Come within the step across without having passed the value, and found no state
    // closer: the phases met (the value lies beyond the critical point).
    if (passedAtTheCrossing == false) {
        current.Outcome = NewtonOutcome::PhasesMerged;
        current.Iterations = iterations;
        return current;
    }
    failed.Iterations = iterations;
    return failed;
}

namespace {

// The sweep in T: its steps (K), how many it takes at most, and how often a failed step is halved.
constexpr double SweepStep = 5;
constexpr int SweepSteps = 12, SweepHalvings = 2;

}  // namespace

NewtonTwoPhase BubbleDewSweptInT(const Composition& x, Homogenisation mode, double P, const NewtonTwoPhase& solved,
                                 double direction) {
    NewtonTwoPhase failed = solved;
    failed.Outcome = NewtonOutcome::NotConverged;
    failed.Iterations = 0;
    if (!(solved.P > 0 && P > 0) || solved.P == P) return failed;
    std::int64_t iterations = 0;
    const auto at = [&](GivenCondition given, double value, const NewtonTwoPhase& start) {
        NewtonTwoPhase r = BubbleDewNewton(x, mode, given, value, start, ContinuationIterations);
        iterations += r.Iterations;
        return r;
    };
    NewtonTwoPhase current = solved, previous;
    bool havePrevious = false;
    double step = direction < 0 ? -SweepStep : SweepStep;
    for (int n = 0, halvings = 0; n < SweepSteps && halvings <= SweepHalvings; ++n) {
        const double T = current.T + step;
        NewtonTwoPhase start = havePrevious ? Predicted(previous, current, previous.T, current.T, T) : current;
        start.T = T;
        const NewtonTwoPhase r = at(GivenCondition::Temperature, T, start);
        if (r.Outcome != NewtonOutcome::Solved || !(r.VX < r.VY)) {
            step /= 2;
            ++halvings;
            continue;
        }
        if ((r.P > P) != (current.P > P)) {
            NewtonTwoPhase between = Predicted(current, r, std::log(current.P), std::log(r.P), std::log(P));
            between.P = P;
            NewtonTwoPhase found = at(GivenCondition::Pressure, P, between);
            found.Iterations = iterations;
            if (found.Outcome == NewtonOutcome::Solved && found.VX < found.VY) return found;
            break;
        }
        previous = current;
        current = r;
        havePrevious = true;
    }
    failed.Iterations = iterations;
    return failed;
}

NewtonTwoPhase SplitContinued(const Composition& x, double T, double V, const NewtonTwoPhase& solved, double from) {
    const double target = std::log(V);
    return Continued(solved, std::log(from), target, ShortestLogVolumeStep, [&](double next, NewtonTwoPhase start) {
        const double at = next == target ? V : std::exp(next);
        start.F = LeverShare(at, start);
        return SplitNewton(x, T, at, start, ContinuationIterations);
    }, MaxContinuationSolves, SplitFailuresInARow);
}

NewtonTwoPhase SplitContinuedInT(const Composition& x, double T, double V, const NewtonTwoPhase& solved) {
    return Continued(solved, solved.T, T, ShortestTemperatureStep, [&](double next, NewtonTwoPhase start) {
        start.T = next;
        start.F = LeverShare(V, start);
        return SplitNewton(x, next, V, start, ContinuationIterations);
    }, SplitFailuresInARow, SplitFailuresInARow);
}

}  // namespace EOS
