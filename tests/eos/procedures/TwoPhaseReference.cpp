// The equal-fugacity solve of the tests; see the header for the equations.
#include "tests/eos/procedures/TwoPhaseReference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TwoPhaseReference {

namespace {

using EOS::NumComponents;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
// The largest |ln f_i(X) - ln f_i(Y)| of a state the solve gives: its boundaries come out
// near 1e-13; where a bisection ended on a jump of the incipient phase (over a varied
// grid), at 5e-9 and more.
constexpr double SolvedLnFugacityGap = 1e-9;

double PressureOf(const Composition& x, double T, double V) {
    const std::optional<double> p = EOS::PressureFromArrayForms(x, T, V);
    return p ? *p : NaN;
}

// Just above the smallest volume the model accepts.
double LowestVolume(const Composition& x) {
    return std::max(EOS::MinimumVolume(x), 0.25 * EOS::HardSphereCovolume(x)) * (1 + 1e-9);
}

bool FallingAt(const Composition& x, double T, double V) {
    const double dV = 1e-7 * V;
    return PressureOf(x, T, V + dV) < PressureOf(x, T, V - dV);
}

// The root of f between a and b (fa, fb of opposite signs) by regula falsi with the
// Illinois halving, bisection where it leaves the bracket; to the last bits.
template <class F>
double BracketedRoot(const F& f, double a, double b, double fa, double fb) {
    int side = 0;
    double best = std::abs(fa) < std::abs(fb) ? a : b, bestF = std::min(std::abs(fa), std::abs(fb));
    for (int k = 0; k < 300; ++k) {
        double c = (a * fb - b * fa) / (fb - fa);
        if (!(c > std::min(a, b) && c < std::max(a, b)) || k % 4 == 3) c = (a + b) / 2;
        double fc = f(c);
        if (!std::isfinite(fc)) {
            c = (a + b) / 2;
            fc = f(c);
            if (!std::isfinite(fc)) break;
        }
        if (std::abs(fc) < bestF) {
            best = c;
            bestF = std::abs(fc);
        }
        if (fc == 0) break;
        if ((fc < 0) == (fb < 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa /= 2;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb /= 2;
            side = 1;
        }
        if (std::abs(b - a) <= 4e-16 * std::abs(c)) break;
    }
    return best;
}

// The falling roots of f = P(V) - P in [a, b], subdivided where a crossing is on a
// rising part or the interval may hold a loop.
void CrossingsIn(const Composition& x, double T, double P, double a, double b, double fa, double fb, int depth,
                 bool loop, std::vector<double>& roots) {
    const auto f = [&](double V) { return PressureOf(x, T, V) - P; };
    const bool finiteEnds = std::isfinite(fa) && std::isfinite(fb);
    if (finiteEnds && (fa < 0) != (fb < 0)) {
        const double r = BracketedRoot(f, a, b, fa, fb);
        if (FallingAt(x, T, r)) {
            if (!loop || depth >= 2) {
                roots.push_back(r);
                return;
            }
        } else {
            loop = true;
        }
    } else if (finiteEnds && !loop) {
        return;
    }
    if (depth >= 2) return;
    const int n = 32;
    double va = a, fva = fa;
    for (int k = 1; k <= n; ++k) {
        const double vb = a + (b - a) * k / n, fvb = k == n ? fb : f(vb);
        CrossingsIn(x, T, P, va, vb, fva, fvb, depth + 1, false, roots);
        va = vb;
        fva = fvb;
    }
}

}  // namespace

namespace {

// The volumes of the scans: V = low (1 + e^s), dense where the liquid roots lie, out
// to 1e7 times the smallest volume.
constexpr int ScanPoints = 1200;
std::vector<double> ScanVolumes(const Composition& x) {
    const double low = LowestVolume(x);
    const double s0 = std::log(1e-6), ds = (std::log(1e7) - s0) / ScanPoints;
    std::vector<double> V(ScanPoints + 1);
    for (int k = 0; k <= ScanPoints; ++k) V[k] = low * (1 + std::exp(s0 + k * ds));
    return V;
}

// The extremum of the pressure in [a, b] (a minimum where sign is 1, a maximum where -1)
// by golden section.
double ExtremalPressure(const Composition& x, double T, double a, double b, double sign) {
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = sign * PressureOf(x, T, c), fd = sign * PressureOf(x, T, d);
    for (int k = 0; k < 80 && b - a > 1e-13 * b; ++k) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = sign * PressureOf(x, T, c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = sign * PressureOf(x, T, d);
        }
    }
    return sign * std::min(fc, fd);
}

// The loops of the pressure at (x, T): each a local minimum followed by a local
// maximum at larger volume, where three roots exist for P between them.
struct Loop {
    double Low = 0, High = 0;  // MPa
};
std::vector<Loop> LoopsOf(const Composition& x, double T) {
    const std::vector<double> V = ScanVolumes(x);
    std::vector<double> p(V.size());
    for (std::size_t k = 0; k < V.size(); ++k) p[k] = PressureOf(x, T, V[k]);
    std::vector<Loop> loops;
    std::optional<double> minimum;
    for (std::size_t k = 1; k + 1 < V.size(); ++k) {
        if (!(std::isfinite(p[k - 1]) && std::isfinite(p[k]) && std::isfinite(p[k + 1]))) continue;
        if (p[k] <= p[k - 1] && p[k] < p[k + 1]) minimum = ExtremalPressure(x, T, V[k - 1], V[k + 1], 1);
        if (p[k] >= p[k - 1] && p[k] > p[k + 1] && minimum) {
            loops.push_back({*minimum, ExtremalPressure(x, T, V[k - 1], V[k + 1], -1)});
            minimum.reset();
        }
    }
    return loops;
}

}  // namespace

std::vector<double> FallingRoots(const Composition& x, double T, double P) {
    const std::vector<double> V = ScanVolumes(x);
    const int n = ScanPoints;
    std::vector<double> f(n + 1);
    for (int k = 0; k <= n; ++k) f[k] = PressureOf(x, T, V[k]) - P;
    std::vector<double> roots;
    for (int k = 0; k < n; ++k) {
        // A sampled extremum beside the interval: a loop of the pressure may lie in it.
        const auto extremum = [&](int i) {
            return i > 0 && i < n && (f[i] - f[i - 1]) * (f[i + 1] - f[i]) < 0;
        };
        CrossingsIn(x, T, P, V[k], V[k + 1], f[k], f[k + 1], 0, extremum(k) || extremum(k + 1), roots);
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](double a, double b) { return std::abs(a - b) <= 1e-12 * b; }),
                roots.end());
    return roots;
}

namespace {

Phase PhaseAtVolume(const Composition& x, double T, double P, double V) {
    Phase phase;
    if (!(V > 0)) return phase;
    const EOS::Fugacities f = EOS::FugacitiesFromArrayForms(x, T, P, V, false);
    if (!f.Found) return phase;
    phase.Found = true;
    phase.V = V;
    for (int i = 0; i < NumComponents; ++i) phase.LnPhi[i] = x[i] > 0 ? std::log(f.Coefficients[i]) : 0;
    return phase;
}

}  // namespace

Phase PhaseAt(const Composition& x, double T, double P, bool liquid) {
    const std::vector<double> roots = FallingRoots(x, T, P);
    if (roots.empty()) return {};
    return PhaseAtVolume(x, T, P, liquid ? roots.front() : roots.back());
}

namespace {

// One phase followed through an iteration: its root searched near the last one on
// the same falling branch, the whole scan where there is none near.
struct TrackedPhase {
    bool Liquid = true;
    double V = 0;  // 0: not yet found

    Phase At(const Composition& x, double T, double P) {
        Phase phase;
        if (V > 0) phase = PhaseAtVolume(x, T, P, RootNear(x, T, P, V));
        if (!phase.Found) phase = PhaseAt(x, T, P, Liquid);
        V = phase.Found ? phase.V : 0;
        return phase;
    }

    static double RootNear(const Composition& x, double T, double P, double V0) {
        const auto f = [&](double V) { return PressureOf(x, T, V) - P; };
        const double f0 = f(V0);
        if (f0 == 0) return V0;
        for (double d = 1e-8; d < 0.05; d *= 2) {
            const double V1 = V0 * (1 + (f0 > 0 ? d : -d)), f1 = f(V1);
            if (!std::isfinite(f1)) return 0;
            if ((f1 < 0) != (f0 < 0)) {
                const double r = BracketedRoot(f, std::min(V0, V1), std::max(V0, V1), V1 > V0 ? f0 : f1,
                                               V1 > V0 ? f1 : f0);
                return FallingAt(x, T, r) ? r : 0;
            }
        }
        return 0;
    }
};

std::vector<int> PresentComponents(const Composition& x) {
    std::vector<int> present;
    for (int i = 0; i < NumComponents; ++i)
        if (x[i] > 0) present.push_back(i);
    return present;
}

Composition NormalisedOn(const std::vector<int>& present, const Vector5& w) {
    double sum = 0;
    for (int i : present) sum += w[i];
    Composition c{};
    for (int i : present) c[i] = w[i] / sum;
    return c;
}

// A stationary point of the bulk's tangent plane: the incipient phase.
struct Incipient {
    bool Found = false;
    Composition W{};  // normalised
    double V = 0;
    double Sum = 0;   // sum w: above 1 where the bulk splits
};

// Solves ln w_i + ln phi_i(W) = t_i over the present components from the start W0
// (its volume V0, 0 for a scan): substitution first, then Newton with a Jacobian by
// differences. Not found where it fails or ends on the bulk itself.
Incipient SolveIncipient(const Composition& x, double T, double P, const Vector5& t, bool liquid,
                         const Composition& W0, double V0, double bulkV) {
    const std::vector<int> present = PresentComponents(x);
    const int m = static_cast<int>(present.size());
    TrackedPhase tracked{liquid, V0};
    Vector5 u{};  // ln w
    for (int i : present) u[i] = std::log(W0[i]);
    const auto residual = [&](const Vector5& lnw, Vector5& r, Phase& phase) {
        Vector5 w{};
        for (int i : present) w[i] = std::exp(lnw[i]);
        phase = tracked.At(NormalisedOn(present, w), T, P);
        if (!phase.Found) return false;
        for (int i : present) r[i] = lnw[i] + phase.LnPhi[i] - t[i];
        return true;
    };
    Incipient result;
    Phase phase;
    Vector5 r{};
    bool converged = false;
    for (int it = 0; it < 80 && !converged; ++it) {
        if (!residual(u, r, phase)) return result;
        double largest = 0;
        for (int i : present) largest = std::max(largest, std::abs(r[i]));
        if (!std::isfinite(largest)) return result;
        if (largest < 1e-13) {
            converged = true;
            break;
        }
        if (it < 25 || m == 1) {
            for (int i : present) u[i] -= r[i];
            continue;
        }
        // Newton: J = I + d ln phi / d ln w.
        double J[5][6] = {};
        const double h = 1e-6;
        const double savedV = tracked.V;
        for (int cj = 0; cj < m; ++cj) {
            Vector5 up = u, rp{};
            up[present[cj]] += h;
            Phase pp;
            if (!residual(up, rp, pp)) return result;
            tracked.V = savedV;
            for (int ci = 0; ci < m; ++ci) J[ci][cj] = (rp[present[ci]] - r[present[ci]]) / h;
        }
        for (int ci = 0; ci < m; ++ci) J[ci][m] = -r[present[ci]];
        for (int c = 0; c < m; ++c) {
            int pivot = c;
            for (int k = c + 1; k < m; ++k)
                if (std::abs(J[k][c]) > std::abs(J[pivot][c])) pivot = k;
            std::swap(J[c], J[pivot]);
            if (J[c][c] == 0) return result;
            for (int k = c + 1; k < m; ++k) {
                const double q = J[k][c] / J[c][c];
                for (int l = c; l <= m; ++l) J[k][l] -= q * J[c][l];
            }
        }
        double delta[5] = {};
        double biggest = 0;
        for (int c = m - 1; c >= 0; --c) {
            double s = J[c][m];
            for (int l = c + 1; l < m; ++l) s -= J[c][l] * delta[l];
            delta[c] = s / J[c][c];
            biggest = std::max(biggest, std::abs(delta[c]));
        }
        const double scale = biggest > 1 ? 1 / biggest : 1;
        for (int c = 0; c < m; ++c) u[present[c]] += scale * delta[c];
    }
    if (!converged) return result;
    Vector5 w{};
    double sum = 0;
    for (int i : present) sum += w[i] = std::exp(u[i]);
    result.W = NormalisedOn(present, w);
    result.V = phase.V;
    result.Sum = sum;
    double apart = 0;
    for (int i : present) apart += std::abs(result.W[i] - x[i]);
    // The bulk itself (its own root again) is no second phase, nor for a mixture the
    // bulk's composition at its other root: that state is one fluid at two volumes.
    // The liquid-like phase is the denser.
    const bool ordered = liquid ? result.V < bulkV : result.V > bulkV;
    result.Found = ordered && (m == 1 ? !(std::abs(result.V - bulkV) <= 1e-7 * bulkV)
                                      : apart > 1e-4 && std::abs(result.V - bulkV) > 1e-3 * bulkV);
    return result;
}

// The bulk phase and its best incipient phase at (T, P).
struct Point {
    bool Valid = false;
    double u = 0;  // the scanned quantity, P or T
    double T = 0, P = 0;
    Phase Bulk;
    Incipient W;
    double g = NaN;  // sum w - 1
};

Point Evaluate(const Composition& x, bool dew, double T, double P, double u, const std::vector<Incipient>& warm,
               bool fresh) {
    Point p;
    p.u = u;
    p.T = T;
    p.P = P;
    p.Bulk = PhaseAt(x, T, P, !dew);
    if (!p.Bulk.Found) return p;
    Vector5 t{};
    const std::vector<int> present = PresentComponents(x);
    for (int i : present) t[i] = std::log(x[i]) + p.Bulk.LnPhi[i];
    std::vector<std::pair<Composition, double>> starts;
    for (const Incipient& w : warm)
        if (w.Found) starts.push_back({w.W, w.V});
    if (fresh || starts.empty()) {
        starts.push_back({x, 0});
        if (present.size() > 1)
            for (int k : present) {
                Composition s{};
                for (int i : present) s[i] = 0.01 * x[i] + (i == k ? 0.99 : 0);
                starts.push_back({s, 0});
            }
    }
    for (const auto& [W0, V0] : starts) {
        const Incipient w = SolveIncipient(x, T, P, t, dew, W0, V0, p.Bulk.V);
        // Of several stationary points the one of the largest sum: the tangent plane's lowest.
        if (w.Found && (!p.W.Found || w.Sum > p.W.Sum)) p.W = w;
    }
    p.Valid = p.W.Found;
    p.g = p.W.Sum - 1;
    return p;
}

State StateOf(const Point& p, const Composition& x, bool dew) {
    State s;
    s.T = p.T;
    s.P = p.P;
    if (dew) {
        s.X = p.W.W;
        s.VX = p.W.V;
        s.Y = x;
        s.VY = p.Bulk.V;
        s.F = 1;
    } else {
        s.X = x;
        s.VX = p.Bulk.V;
        s.Y = p.W.W;
        s.VY = p.W.V;
        s.F = 0;
    }
    return s;
}

// The boundaries along a scan of the quantity u (P at T, or T at P).
template <class At>
std::vector<State> ScannedBoundaries(const Composition& x, bool dew, const std::vector<double>& us, const At& at) {
    const auto evaluate = [&](double u, const std::vector<Incipient>& warm, bool fresh) {
        const auto [T, P] = at(u);
        return Evaluate(x, dew, T, P, u, warm, fresh);
    };
    const auto bisect = [&](Point a, Point b) -> std::optional<State> {
        for (int k = 0; k < 200; ++k) {
            const double u = (a.u + b.u) / 2;
            if (u == a.u || u == b.u) break;
            Point m = evaluate(u, {a.W, b.W}, false);
            if (!m.Valid) m = evaluate(u, {a.W, b.W}, true);
            if (!m.Valid) return std::nullopt;
            if (m.g == 0) return StateOf(m, x, dew);
            ((m.g < 0) == (a.g < 0) ? a : b) = m;
            if (std::abs(b.u - a.u) <= 1e-15 * std::abs(u)) break;
        }
        // Where the incipient phase jumps between two stationary points, sum w - 1
        // changes sign without a zero: the bisection ends on the jump, which is no state.
        const State s = StateOf(std::abs(a.g) < std::abs(b.g) ? a : b, x, dew);
        if (!(LnFugacityGap(s) <= SolvedLnFugacityGap)) return std::nullopt;
        return s;
    };
    std::vector<Point> points;
    for (double u : us) points.push_back(evaluate(u, points.empty() ? std::vector<Incipient>{} : std::vector{points.back().W}, true));
    std::vector<State> found;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        Point a = points[k], b = points[k + 1];
        if (a.Valid && b.Valid) {
            if ((a.g < 0) != (b.g < 0))
                if (const std::optional<State> s = bisect(a, b)) found.push_back(*s);
            continue;
        }
        if (a.Valid == b.Valid) continue;
        // The incipient phase ends between them: a boundary may lie just before its end.
        Point valid = a.Valid ? a : b;
        double invalid = a.Valid ? b.u : a.u;
        for (int i = 0; i < 40; ++i) {
            const double u = (valid.u + invalid) / 2;
            Point m = evaluate(u, {valid.W}, false);
            if (!m.Valid) {
                invalid = u;
                continue;
            }
            if ((m.g < 0) != (valid.g < 0)) {
                if (const std::optional<State> s = bisect(valid, m)) found.push_back(*s);
                break;
            }
            valid = m;
        }
    }
    return found;
}

}  // namespace

std::vector<State> BubbleDewAtT(const Composition& x, bool dew, double T, double low, double high, int points) {
    // In ln P: a scan over decades.
    std::vector<double> lnP;
    for (int k = 0; k < points; ++k) lnP.push_back(std::log(low) + std::log(high / low) * k / (points - 1));
    // Near a critical point the bulk's loop, where both its phases exist, can be
    // far narrower than the scan's steps: points inside it.
    // Near a critical point the mixture's boundary lies close beside it: finer steps there.
    for (const Loop& loop : LoopsOf(x, T)) {
        for (double share : {1e-3, 0.5, 1 - 1e-3})
            if (const double P = loop.Low + share * (loop.High - loop.Low); P > low && P < high)
                lnP.push_back(std::log(P));
        for (int j = -20; j <= 20; ++j)
            if (const double P = (loop.Low + loop.High) / 2 * (1 + 1e-3 * j); j != 0 && P > low && P < high)
                lnP.push_back(std::log(P));
    }
    std::sort(lnP.begin(), lnP.end());
    return ScannedBoundaries(x, dew, lnP, [T](double u) { return std::pair{T, std::exp(u)}; });
}

std::vector<State> BubbleDewAtP(const Composition& x, bool dew, double P, double low, double high, int points) {
    std::vector<double> Ts;
    for (int k = 0; k < points; ++k) Ts.push_back(low + (high - low) * k / (points - 1));
    // As at T given: the temperatures where the bulk's loop is centred on P, found
    // by bisection between scan points on either side, or beside the last loop.
    const auto centre = [&](double T) -> std::optional<double> {
        const std::vector<Loop> loops = LoopsOf(x, T);
        if (loops.empty()) return std::nullopt;
        double nearest = Inf;
        for (const Loop& loop : loops)
            if (const double m = (loop.Low + loop.High) / 2 - P; std::abs(m) < std::abs(nearest)) nearest = m;
        return nearest;
    };
    std::vector<double> extra;
    std::optional<double> before = centre(Ts.front());
    for (std::size_t k = 0; k + 1 < Ts.size(); ++k) {
        const std::optional<double> after = centre(Ts[k + 1]);
        double a = Ts[k], b = Ts[k + 1];
        std::optional<double> fa = before;
        if (fa && !after) {
            // The loop ends between them: its last stretch may hold P.
            for (int i = 0; i < 40; ++i) {
                const double m = (a + b) / 2;
                const std::optional<double> fm = centre(m);
                if (!fm) {
                    b = m;
                } else if ((*fm < 0) != (*fa < 0)) {
                    b = m;
                    break;
                } else {
                    a = m;
                    fa = fm;
                }
            }
        }
        const std::optional<double> fb = centre(b);
        if (fa && fb && (*fa < 0) != (*fb < 0)) {
            for (int i = 0; i < 60; ++i) {
                const double m = (a + b) / 2;
                const std::optional<double> fm = centre(m);
                if (!fm) break;
                ((*fm < 0) == (*fa < 0) ? a : b) = m;
            }
            extra.push_back((a + b) / 2);
        }
        before = after;
    }
    Ts.insert(Ts.end(), extra.begin(), extra.end());
    std::sort(Ts.begin(), Ts.end());
    return ScannedBoundaries(x, dew, Ts, [P](double u) { return std::pair{u, P}; });
}

namespace {

// The vapour mole fraction of the Rachford-Rice equation sum x_i (K_i - 1) / (1 + F (K_i - 1)) = 0.
double RachfordRice(const Composition& x, const Vector5& K, const std::vector<int>& present) {
    double Kmin = Inf, Kmax = 0;
    for (int i : present) {
        Kmin = std::min(Kmin, K[i]);
        Kmax = std::max(Kmax, K[i]);
    }
    if (!(Kmin < 1 && Kmax > 1)) return NaN;
    const auto h = [&](double F) {
        double s = 0;
        for (int i : present) s += x[i] * (K[i] - 1) / (1 + F * (K[i] - 1));
        return s;
    };
    double a = 1 / (1 - Kmax), b = 1 / (1 - Kmin);
    a += 1e-15 * std::abs(a);
    b -= 1e-15 * std::abs(b);
    return BracketedRoot(h, a, b, h(a), h(b));
}

struct Flash {
    bool Found = false;
    State S;
};

// The flash of x at (T, P) by substitution from the state `from` (its compositions and volumes).
Flash FlashAt(const Composition& x, double T, double P, const State& from) {
    const std::vector<int> present = PresentComponents(x);
    Flash flash;
    TrackedPhase tx{true, from.VX}, ty{false, from.VY};
    Composition X = from.X, Y = from.Y;
    double F = from.F, lastChange = Inf;
    for (int it = 0; it < 20000; ++it) {
        const Phase px = tx.At(X, T, P), py = ty.At(Y, T, P);
        if (!px.Found || !py.Found) return flash;
        Vector5 K{};
        for (int i : present) K[i] = std::exp(px.LnPhi[i] - py.LnPhi[i]);
        F = RachfordRice(x, K, present);
        if (!std::isfinite(F)) return flash;
        Composition Xn{}, Yn{};
        double change = 0;
        for (int i : present) {
            Xn[i] = x[i] / (1 + F * (K[i] - 1));
            Yn[i] = K[i] * Xn[i];
            change = std::max({change, std::abs(Xn[i] - X[i]), std::abs(Yn[i] - Y[i])});
        }
        X = NormalisedOn(present, Xn);
        Y = NormalisedOn(present, Yn);
        // Converged, or settled at the rounding floor.
        const bool settled = change < 1e-14 || (change < 1e-12 && change >= lastChange);
        lastChange = change;
        if (settled) {
            const Phase fx = tx.At(X, T, P), fy = ty.At(Y, T, P);
            if (!fx.Found || !fy.Found) return flash;
            flash.S = {.T = T, .P = P, .X = X, .Y = Y, .VX = fx.V, .VY = fy.V, .F = F};
            flash.Found = fy.V > fx.V * (1 + 1e-6);
            return flash;
        }
    }
    return flash;
}

}  // namespace

std::optional<State> SplitAt(const Composition& x, double T, double V, const State& boundary) {
    if (PresentComponents(x).size() == 1) {
        // A pure fluid splits at its saturation pressure by the lever rule alone.
        const double F = (V - boundary.VX) / (boundary.VY - boundary.VX);
        if (!(F > 0 && F < 1)) return std::nullopt;
        State s = boundary;
        s.F = F;
        return s;
    }
    const bool fromBubble = boundary.F == 0;
    // Positive on the side of the bubble point: the bulk's volume above the phases'.
    const auto excess = [V](const State& s) { return V - ((1 - s.F) * s.VX + s.F * s.VY); };
    if (!(fromBubble ? excess(boundary) > 0 : excess(boundary) < 0)) return std::nullopt;
    // Down in P from the bubble point the vapour grows, up from the dew point the
    // liquid, until the volumes balance.
    State near = boundary;
    std::optional<State> far;
    // Steps of 1 % in P, shortened where one leaves the field (the other boundary near).
    double step = 0.01;
    for (int k = 1; k <= 2000 && !far; ++k) {
        const Flash f = FlashAt(x, T, near.P * (fromBubble ? 1 - step : 1 / (1 - step)), near);
        if (!f.Found || !(f.S.F > 0 && f.S.F < 1)) {
            step /= 4;
            if (step < 1e-13) return std::nullopt;
            continue;
        }
        if ((excess(f.S) > 0) != (excess(near) > 0))
            far = f.S;
        else
            near = f.S;
    }
    if (!far) return std::nullopt;
    for (int k = 0; k < 200; ++k) {
        const double P = std::sqrt(near.P * far->P);
        if (P == near.P || P == far->P) break;
        const Flash f = FlashAt(x, T, P, near);
        if (!f.Found) return std::nullopt;
        ((excess(f.S) > 0) == (excess(near) > 0) ? near : *far) = f.S;
        if (std::abs(near.P - far->P) <= 1e-15 * P) break;
    }
    return std::abs(excess(near)) < std::abs(excess(*far)) ? near : *far;
}

double LnFugacityGap(const State& s) {
    const EOS::Fugacities fX = EOS::FugacitiesFromArrayForms(s.X, s.T, s.P, s.VX, false),
                          fY = EOS::FugacitiesFromArrayForms(s.Y, s.T, s.P, s.VY, false);
    if (!fX.Found || !fY.Found) return Inf;
    double gap = 0;
    for (int i = 0; i < NumComponents; ++i) {
        if (!(s.X[i] > 0 || s.Y[i] > 0)) continue;
        if (!(s.X[i] > 0 && s.Y[i] > 0)) return Inf;
        gap = std::max(gap, std::abs(std::log(fX.Values[i]) - std::log(fY.Values[i])));
    }
    return gap;
}

bool OnFallingBranches(const State& s, double tolerance) {
    const std::vector<double> rootsX = FallingRoots(s.X, s.T, s.P), rootsY = FallingRoots(s.Y, s.T, s.P);
    if (rootsX.empty() || rootsY.empty()) return false;
    const auto same = [tolerance](double a, double b) { return std::abs(a - b) <= tolerance * b; };
    return same(s.VX, rootsX.front()) && same(s.VY, rootsY.back()) && s.VX < s.VY;
}

double BalanceGap(const State& s, const Composition& x, std::optional<double> V) {
    double gap = 0;
    for (int i = 0; i < NumComponents; ++i) gap = std::max(gap, std::abs((1 - s.F) * s.X[i] + s.F * s.Y[i] - x[i]));
    if (V) gap = std::max(gap, std::abs((1 - s.F) * s.VX + s.F * s.VY - *V) / *V);
    return gap;
}

}  // namespace TwoPhaseReference
