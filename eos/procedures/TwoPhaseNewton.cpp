// Newton solves of the two-phase equations and their continuation. Each phase
// is evaluated at (T, composition, molar volume) through its derivative sets:
// ln f_i = ln(x_i R T / V) + mu_res_i / (R T) needs no pressure, and the sets'
// second derivatives give d ln f / dn, d ln f / dV, dP / dV and dP / dn.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "eos/frame/MixtureAtT.h"
#include "eos/procedures/TwoPhaseNewton.h"

namespace EOS {

namespace {

constexpr int MaxUnknowns = 2 * NumComponents + 2;
using Vec = std::array<double, MaxUnknowns>;
using Mat = std::array<Vec, MaxUnknowns>;

// The scaled residual at which a state solves its equations, and the one below
// which a solve whose line search can lower it no further (rounding) is taken.
constexpr double Tolerance = 1e-13, StallTolerance = 1e-10;
// The largest change of a logarithmic unknown in one step.
constexpr double LargestLogStep = 1;
// The relative temperature step of the temperature derivatives.
constexpr double TemperatureStep = 1e-6;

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

std::optional<PhaseLocal> PhaseAt(const Composition& c, double T, double v, const Present& p) {
    if (!InsideModel(c, T, v)) return std::nullopt;
    const std::optional<DerivativeSets> sets = MixtureAtT(c, T).Sets(v);
    if (!sets) return std::nullopt;
    const DerivativeSet &d = sets->Dipole, &h = sets->HardSphere, &q = sets->Perturbation;
    const double RT = R * T;
    PhaseLocal l;
    l.P = ((RT / v - d.V) - h.V) - q.V;
    l.dPdV = ((-RT / (v * v) - d.VV) - h.VV) - q.VV;
    bool finite = std::isfinite(l.P) && std::isfinite(l.dPdV);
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
    if (!finite) return std::nullopt;
    return l;
}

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
// model; Largest gives the largest step factor (at most 1) that keeps z + t d
// inside the unknowns' bounds; Settle rescales an accepted point.
struct System {
    int n = 0;
    std::function<bool(const Vec& z, Vec& e, Mat& J)> Evaluate;
    std::function<double(const Vec& z, const Vec& d)> Largest;
    std::function<void(Vec& z)> Settle;
};

// Damped Newton: each step the full one, shortened to the unknowns' bounds and
// halved until the residual falls. Converged where the largest scaled residual
// is below the tolerance, or below the stall tolerance where no step lowers it.
bool SolveNewton(const System& s, int maxIterations, Vec& z, std::int64_t& iterations) {
    Vec e{}, et{}, d{};
    Mat J{}, Jt{};
    if (!s.Evaluate(z, e, J)) return false;
    for (int it = 0; it < maxIterations; ++it) {
        const double norm = LargestMagnitude(e, s.n);
        if (norm < Tolerance) return true;
        ++iterations;
        if (!SolveLinear(J, e, s.n, d)) return norm < StallTolerance;
        double t = s.Largest(z, d);
        const double squared = SquaredNorm(e, s.n);
        bool accepted = false;
        for (int halving = 0; halving < 30 && !accepted; ++halving, t /= 2) {
            Vec zt = z;
            for (int k = 0; k < s.n; ++k) zt[k] += t * d[k];
            if (s.Evaluate(zt, et, Jt) && SquaredNorm(et, s.n) < (1 - 1e-4 * t) * squared) {
                s.Settle(zt);
                // Settling moves along the equations' invariance: evaluate the point kept.
                if (!s.Evaluate(zt, et, Jt)) break;
                z = zt;
                e = et;
                J = Jt;
                accepted = true;
            }
        }
        if (!accepted) return norm < StallTolerance;
    }
    return LargestMagnitude(e, s.n) < StallTolerance;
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

// The outcome of a converged solve: each volume on a falling branch, two phases.
NewtonOutcome Judged(const NewtonTwoPhase& r, const Present& p) {
    const std::optional<PhaseLocal> X = PhaseAt(r.X, r.T, r.VX, p), Y = PhaseAt(r.Y, r.T, r.VY, p);
    if (!X || !Y || !(X->dPdV < 0) || !(Y->dPdV < 0)) return NewtonOutcome::NotConverged;
    return Merged(r) ? NewtonOutcome::PhasesMerged : NewtonOutcome::Solved;
}

Composition Spread(const Present& p, const Vec& values, int offset, bool logarithmic) {
    Composition c{};
    for (int k = 0; k < p.m; ++k) c[p.index[k]] = logarithmic ? std::exp(values[offset + k]) : values[offset + k];
    return c;
}

}  // namespace

NewtonTwoPhase BubbleDewNewton(const Composition& bulk, Homogenisation mode, GivenCondition given, double value,
                               const NewtonTwoPhase& start, int maxIterations) {
    NewtonTwoPhase result = start;
    result.Outcome = NewtonOutcome::NotConverged;
    result.Iterations = 0;
    if (!ValidBulk(bulk)) return result;
    const Composition x = NormalisedOver(bulk, bulk);
    const Present p = PresentOf(x);
    const bool bubble = mode == Homogenisation::BubblePoint;
    const bool temperatureGiven = given == GivenCondition::Temperature;
    const Composition& incipient = bubble ? start.Y : start.X;
    const double bulkVolume = bubble ? start.VX : start.VY, incipientVolume = bubble ? start.VY : start.VX;
    const double T0 = temperatureGiven ? value : start.T;
    const double Pscale = temperatureGiven ? (start.P > 0 ? start.P : 1) : value;
    if (!(bulkVolume > 0 && incipientVolume > 0 && T0 > 0 && Pscale > 0)) return result;

    // Unknowns: ln vB, ln vI, ln n of the incipient phase, and ln T where P is given.
    // Equations: ln f equal (m), the pressures (two), the incipient fractions' sum.
    const int m = p.m;
    System s;
    s.n = m + (temperatureGiven ? 2 : 3);
    Vec z{};
    z[0] = std::log(bulkVolume);
    z[1] = std::log(incipientVolume);
    for (int k = 0; k < m; ++k) z[2 + k] = std::log(std::max(incipient[p.index[k]], 1e-300));
    if (!temperatureGiven) z[2 + m] = std::log(T0);
    const auto temperature = [&](const Vec& u) { return temperatureGiven ? value : std::exp(u[2 + m]); };
    s.Evaluate = [&](const Vec& u, Vec& e, Mat& J) {
        const double T = temperature(u), vB = std::exp(u[0]), vI = std::exp(u[1]);
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += std::exp(u[2 + k]);
        Composition c = Spread(p, u, 2, true);
        for (double& f : c) f /= sum;
        const std::optional<PhaseLocal> B = PhaseAt(x, T, vB, p), I = PhaseAt(c, T, vI, p);
        if (!B || !I) return false;
        J = Mat{};
        for (int k = 0; k < m; ++k) {
            e[k] = B->lnf[k] - I->lnf[k];
            J[k][0] = vB * B->lnfV[k];
            J[k][1] = -vI * I->lnfV[k];
            for (int j = 0; j < m; ++j) J[k][2 + j] = -c[p.index[j]] * (I->lnfN[k][j] + vI * I->lnfV[k]);
        }
        // The pressure rows: equal pressures (T given), or each at the given one.
        const int rowB = m, rowI = m + 1, rowSum = s.n - 1;
        if (temperatureGiven) {
            e[rowB] = (B->P - I->P) / Pscale;
            J[rowB][0] = vB * B->dPdV / Pscale;
            J[rowB][1] = -vI * I->dPdV / Pscale;
            for (int j = 0; j < m; ++j) J[rowB][2 + j] = -c[p.index[j]] * (I->dPdN[j] + vI * I->dPdV) / Pscale;
        } else {
            e[rowB] = (B->P - value) / Pscale;
            e[rowI] = (I->P - value) / Pscale;
            J[rowB][0] = vB * B->dPdV / Pscale;
            J[rowI][1] = vI * I->dPdV / Pscale;
            for (int j = 0; j < m; ++j) J[rowI][2 + j] = c[p.index[j]] * (I->dPdN[j] + vI * I->dPdV) / Pscale;
            // The temperature column by a forward difference.
            const double Th = T * (1 + TemperatureStep);
            const std::optional<PhaseLocal> Bh = PhaseAt(x, Th, vB, p), Ih = PhaseAt(c, Th, vI, p);
            if (!Bh || !Ih) return false;
            const int col = 2 + m;
            for (int k = 0; k < m; ++k) J[k][col] = ((Bh->lnf[k] - Ih->lnf[k]) - e[k]) / TemperatureStep;
            J[rowB][col] = (Bh->P - B->P) / Pscale / TemperatureStep;
            J[rowI][col] = (Ih->P - I->P) / Pscale / TemperatureStep;
        }
        e[rowSum] = sum - 1;
        for (int j = 0; j < m; ++j) J[rowSum][2 + j] = std::exp(u[2 + j]);
        return true;
    };
    s.Largest = [&](const Vec&, const Vec& d) { return LogStepFactor(d, s.n); };
    s.Settle = [&](Vec& u) {
        double sum = 0;
        for (int k = 0; k < m; ++k) sum += std::exp(u[2 + k]);
        for (int k = 0; k < m; ++k) u[2 + k] -= std::log(sum);
    };
    if (!SolveNewton(s, maxIterations, z, result.Iterations)) return result;

    result.T = temperature(z);
    const Composition c = Spread(p, z, 2, true);
    (bubble ? result.X : result.Y) = x;
    (bubble ? result.Y : result.X) = c;
    (bubble ? result.VX : result.VY) = std::exp(z[0]);
    (bubble ? result.VY : result.VX) = std::exp(z[1]);
    const std::optional<PhaseLocal> B = PhaseAt(x, result.T, std::exp(z[0]), p);
    if (!B) return result;
    result.P = temperatureGiven ? B->P : value;
    result.F = bubble ? 0 : 1;
    result.Outcome = Judged(result, p);
    return result;
}

NewtonTwoPhase SplitNewton(const Composition& bulk, double T, double V, const NewtonTwoPhase& start,
                           int maxIterations) {
    NewtonTwoPhase result = start;
    result.Outcome = NewtonOutcome::NotConverged;
    result.Iterations = 0;
    result.T = T;
    if (!ValidBulk(bulk) || !(V > 0 && std::isfinite(V)) || !(start.F > 0 && start.F < 1)) return result;
    const Composition x = NormalisedOver(bulk, bulk);
    const Present p = PresentOf(x);
    const int m = p.m;
    const double Pscale = start.P > 0 ? start.P : 1;

    // Unknowns: the mole numbers and the volume of phase X; phase Y the rest.
    System s;
    s.n = m + 1;
    Vec z{};
    const Composition X = NormalisedOver(x, start.X);
    for (int k = 0; k < m; ++k) z[k] = (1 - start.F) * X[p.index[k]];
    z[m] = (1 - start.F) * start.VX;
    // Phase X's share of the bulk, its rest, and their molar states.
    struct Shares {
        double NX = 0, NY = 0;
        Composition cX{}, cY{};
        double vX = 0, vY = 0;
    };
    const auto shares = [&](const Vec& u) {
        Shares h;
        for (int k = 0; k < m; ++k) {
            h.NX += u[k];
            h.NY += x[p.index[k]] - u[k];
        }
        for (int k = 0; k < m; ++k) {
            h.cX[p.index[k]] = u[k] / h.NX;
            h.cY[p.index[k]] = (x[p.index[k]] - u[k]) / h.NY;
        }
        h.vX = u[m] / h.NX;
        h.vY = (V - u[m]) / h.NY;
        return h;
    };
    s.Evaluate = [&](const Vec& u, Vec& e, Mat& J) {
        for (int k = 0; k < m; ++k)
            if (!(u[k] > 0 && u[k] < x[p.index[k]])) return false;
        if (!(u[m] > 0 && u[m] < V)) return false;
        const Shares h = shares(u);
        const std::optional<PhaseLocal> A = PhaseAt(h.cX, T, h.vX, p), B = PhaseAt(h.cY, T, h.vY, p);
        if (!A || !B) return false;
        // Derivatives of the phases of NX and NY moles: those of one mole over N.
        for (int k = 0; k < m; ++k) {
            e[k] = A->lnf[k] - B->lnf[k];
            for (int j = 0; j < m; ++j) J[k][j] = A->lnfN[k][j] / h.NX + B->lnfN[k][j] / h.NY;
            J[k][m] = A->lnfV[k] / h.NX + B->lnfV[k] / h.NY;
        }
        e[m] = (A->P - B->P) / Pscale;
        for (int j = 0; j < m; ++j) J[m][j] = (A->dPdN[j] / h.NX + B->dPdN[j] / h.NY) / Pscale;
        J[m][m] = (A->dPdV / h.NX + B->dPdV / h.NY) / Pscale;
        return true;
    };
    // Nine tenths of the way to the nearest bound at most.
    s.Largest = [&](const Vec& u, const Vec& d) {
        double t = 1;
        const auto keep = [&](double value, double step, double upper) {
            if (step < 0) t = std::min(t, 0.9 * value / -step);
            if (step > 0) t = std::min(t, 0.9 * (upper - value) / step);
        };
        for (int k = 0; k < m; ++k) keep(u[k], d[k], x[p.index[k]]);
        keep(u[m], d[m], V);
        return t;
    };
    s.Settle = [](Vec&) {};
    if (!SolveNewton(s, maxIterations, z, result.Iterations)) return result;

    const Shares h = shares(z);
    result.X = h.cX;
    result.Y = h.cY;
    result.VX = h.vX;
    result.VY = h.vY;
    result.F = h.NY / (h.NX + h.NY);
    const std::optional<PhaseLocal> A = PhaseAt(h.cX, T, h.vX, p);
    if (!A) return result;
    result.P = A->P;
    result.Outcome = Judged(result, p);
    return result;
}

namespace {

// The parameter of a continuation: T, or ln P where P is given.
double Parameter(const NewtonTwoPhase& r, GivenCondition given) {
    return given == GivenCondition::Temperature ? r.T : std::log(r.P);
}

// The start at parameter u on the line through the solutions a (at ua) and b (at
// ub), in the logarithms of the volumes, fractions and the other condition.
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

// How far apart the phases are: |ln(VY / VX)| plus the largest |ln(Y_i / X_i)|.
double Gap(const NewtonTwoPhase& r) {
    double gap = 0;
    for (int i = 0; i < NumComponents; ++i)
        if (r.X[i] > 0 && r.Y[i] > 0) gap = std::max(gap, std::abs(std::log(r.Y[i] / r.X[i])));
    return gap + std::abs(std::log(r.VY / r.VX));
}

constexpr int MaxContinuationSolves = 40;
// A solve from a predicted start that needs more steps than this has stepped too far.
constexpr int ContinuationIterations = 12;
// The shortest step of a continuation: in K, or in ln P.
constexpr double ShortestTemperatureStep = 1e-4, ShortestLogPressureStep = 1e-6;
// The phases of a continuation that stalls closer than this have met.
constexpr double MergingGap = 0.05;

}  // namespace

NewtonTwoPhase BubbleDewContinued(const Composition& x, Homogenisation mode, GivenCondition given, double value,
                                  const NewtonTwoPhase& solved) {
    const bool temperatureGiven = given == GivenCondition::Temperature;
    const double target = temperatureGiven ? value : std::log(value);
    const double shortest = temperatureGiven ? ShortestTemperatureStep : ShortestLogPressureStep;
    NewtonTwoPhase current = solved, previous;
    bool havePrevious = false, met = false;
    std::int64_t iterations = 0;
    double step = target - Parameter(current, given);
    for (int solve = 0; solve < MaxContinuationSolves; ++solve) {
        const double u = Parameter(current, given);
        if (u == target) {
            current.Iterations = iterations;
            current.Outcome = NewtonOutcome::Solved;
            return current;
        }
        const double next = std::abs(target - u) <= std::abs(step) ? target : u + step;
        NewtonTwoPhase start =
            havePrevious ? Predicted(previous, current, Parameter(previous, given), u, next) : current;
        (temperatureGiven ? start.T : start.P) = temperatureGiven ? next : std::exp(next);
        NewtonTwoPhase r =
            BubbleDewNewton(x, mode, given, temperatureGiven ? next : std::exp(next), start, ContinuationIterations);
        iterations += r.Iterations;
        // Swapped volumes: the solve went through the critical point onto the other curve.
        if (r.Outcome == NewtonOutcome::Solved && r.VX < r.VY) {
            if (temperatureGiven) r.T = next;
            previous = current;
            current = r;
            havePrevious = true;
            step *= 2;
            continue;
        }
        met = met || r.Outcome == NewtonOutcome::PhasesMerged || (r.Outcome == NewtonOutcome::Solved);
        step /= 2;
        if (std::abs(step) < shortest) break;
    }
    current.Iterations = iterations;
    current.Outcome = met || Gap(current) < MergingGap ? NewtonOutcome::PhasesMerged : NewtonOutcome::NotConverged;
    return current;
}

}  // namespace EOS
