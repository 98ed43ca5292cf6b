// Hard-sphere contribution: the Boublik-Mansoori-Carnahan-Starling-Leland energy
// of a mixture of spheres whose diameters follow from the component covolumes,
// with its array forms and its derivative set to second or third order.
//
// With moments m_r = sum n_k sigma_k^r of the amounts themselves, the total
// energy is F = R T [G/D + W/D^2 + (W - N) ln D], y = sum n_k b_k / (4 V_tot),
// D = 1 - y, Q = m1 m2 / m3, W = m2^3 / m3^2, G = 3 Q y - W. Every slot is a
// derivative of F at constant T (mole-number derivatives at constant total
// volume), taken at n = x with N = 1.
#include <cmath>

#include "eos/model/Model.h"

namespace EOS {
namespace {

// A state that can be evaluated at all: finite arguments and a mixture covolume
// that does not overflow.
bool FiniteState(const HardSphereAtT& h, double V) { return h.finite && std::isfinite(V); }

// The contribution's range: a temperature above 273.15 K, a molar volume above
// a quarter of the mixture covolume (packing fraction below 1), and at least
// one present component.
bool InRange(const HardSphereAtT& h, double V) { return h.T > LowestTemperature && V > h.bmix / 4 && h.m3 > 0; }

// Every slot the order fills over the present positions is finite (the others
// stay 0): a first-order set holds A, V and n, a second-order one also VV, nV
// and nn, a third-order one every slot.
bool FiniteSlots(const DerivativeSet& d, int m, DerivativeOrder order) {
    const bool second = order != DerivativeOrder::First, third = order == DerivativeOrder::Third;
    bool finite = std::isfinite(d.A) & std::isfinite(d.V);
    if (second) finite &= std::isfinite(d.VV);
    if (third) finite &= std::isfinite(d.VVV);
    for (int i = 0; i < m; ++i) {
        finite &= std::isfinite(d.n[i]);
        if (!second) continue;
        finite &= std::isfinite(d.nV[i]);
        if (third) finite &= std::isfinite(d.nVV[i]);
        for (int j = 0; j < m; ++j) {
            finite &= std::isfinite(d.nn[i][j]);
            if (!third) continue;
            finite &= std::isfinite(d.nnV[i][j]);
            for (int k = 0; k < m; ++k) finite &= std::isfinite(d.nnn[i][j][k]);
        }
    }
    return finite;
}

// True when every slot is finite; otherwise false, with the set cleared.
bool Finished(DerivativeSet& d, int m, DerivativeOrder order) {
    if (FiniteSlots(d, m, order)) return true;
    d = {};
    return false;
}

// Quantities of one state shared by every slot and array form; the pressure
// and its slope need no ln D, which Pack then leaves unset.
struct Packing {
    double y, u, D, e1, e2, e3, e4, e5, lnD, G;
};

Packing Pack(const HardSphereAtT& h, double V, bool pressureOnly = false) {
    Packing p;
    p.y = h.bmix / (4 * V);
    p.u = 1 / (4 * V);
    p.D = 1 - p.y;
    const double D2 = p.D * p.D, D3 = D2 * p.D, D4 = D3 * p.D, D5 = D4 * p.D;
    p.e1 = 1 / p.D;
    p.e2 = 1 / D2;
    p.e3 = 1 / D3;
    p.e4 = 1 / D4;
    p.e5 = 1 / D5;
    p.G = ((3 * h.Q) * p.y) - h.W;
    if (pressureOnly) return p;
    p.lnD = std::log(p.D);
    return p;
}

double Energy(const HardSphereAtT& h, const Packing& p) {
    return (((p.e1 * p.G + p.e2 * h.W) + (h.W - 1) * p.lnD) * R) * h.T;
}

double EnergyV(const HardSphereAtT& h, const Packing& p, double V) {
    const double e1 = p.e1, e2 = p.e2, e3 = p.e3, W = h.W;
    return ((((-(e2 * p.G + e1 * W) / V) - ((2 * e3) * W - (2 * e2) * W) / V) + ((e1 * (W - 1)) * p.y) / V) * R) * h.T;
}

double EnergyVV(const HardSphereAtT& h, const Packing& p, double V) {
    const double u2 = p.u * p.u, e1 = p.e1, e2 = p.e2, e3 = p.e3, e4 = p.e4, G = p.G, W = h.W, W1 = W - 1;
    return (((32 * u2) * (e3 * G + e2 * W) + (((6 * e4) * W - (8 * e3) * W) + (2 * e2) * W) / (V * V)) -
            (((16 * u2) * (e2 + e1)) * W1) * p.y) *
           R * h.T;
}

// dF/dn_k at constant total volume: the mode-2 value and the n slot alike.
double Potential(const HardSphereAtT& h, const Packing& p, int k) {
    const double b = h.b[k], u = p.u, Wk = h.Wk[k];
    return ((((Wk - 1) * p.lnD) +
             ((Wk * p.e2 +
               ((b * ((2 * p.e3) * u)) * h.W +
                ((b * (p.e2 * u)) * p.G + (((h.Qk[k] * p.y) + (b * u) * h.Q) * (3 * p.e1) - Wk * p.e1)))) -
              (b * (p.e1 * u)) * (h.W - 1))) *
            R) *
           h.T;
}

}  // namespace

HardSphereAtT::HardSphereAtT(const Composition& composition, double temperature, bool withPotentials)
    : potentials(withPotentials), T(temperature) {
    const auto& sigma = ContributionDiameters();
    for (int i = 0; i < 5; ++i) {
        if (!(composition[i] > 0)) continue;
        const int k = m++;
        const double si = sigma[i], xi = composition[i];
        index[k] = i;
        x[k] = xi;
        b[k] = ContributionCovolumes[i];
        s[k] = si;
        s2[k] = si * si;
        s3[k] = si * s2[k];
        m1 += si * xi;
        m2 += si * (si * xi);
        m3 += si * (si * (si * xi));
    }
    bmix = HardSphereCovolumeOfMoment(m3);  // m3 summed as HardSphereCovolume sums it
    finite = FiniteArguments(composition, T, 0) && std::isfinite(bmix);
    Q = (m1 * m2) / m3;
    W = ((m2 * m2) * m2) / (m3 * m3);
    if (!potentials) return;
    for (int k = 0; k < m; ++k) {
        Qk[k] = (s2[k] * m1 + s[k] * m2) / m3 - (s3[k] * (m1 * m2)) / (m3 * m3);
        Wk[k] = (s2[k] * ((3 * m2) * m2)) / (m3 * m3) - (s3[k] * (((2 * m2) * m2) * m2)) / ((m3 * m3) * m3);
    }
}

std::optional<Vector5> HardSphereArrayForm(std::int64_t mode, const HardSphereAtT& h, double V, bool byComponent) {
    if (mode < 0 || mode > 2 || !FiniteState(h, V) || !InRange(h, V)) return std::nullopt;
    const Packing p = Pack(h, V, mode == 1);
    Vector5 values;
    values.fill(1.0);
    if (mode == 0) {
        values[0] = Energy(h, p);
    } else if (mode == 1) {
        values[0] = EnergyV(h, p, V);
    } else {
        for (int k = 0; k < h.m; ++k) values[byComponent ? h.index[k] : k] = Potential(h, p, k);
    }
    return FiniteOrNone(values);  // an extreme temperature overflows
}

std::optional<Vector5> HardSphereArrayForm(std::int64_t mode, const Composition& x, double T, double V,
                                           bool byComponent) {
    return HardSphereArrayForm(mode, HardSphereAtT(x, T, mode == 2), V, byComponent);
}

std::optional<VolumeDerivatives> HardSphereVolumeDerivatives(const HardSphereAtT& h, double V) {
    if (!FiniteState(h, V) || !InRange(h, V)) return std::nullopt;
    const Packing p = Pack(h, V, true);
    const VolumeDerivatives d{EnergyV(h, p, V), EnergyVV(h, p, V)};
    if (!std::isfinite(d.V) || !std::isfinite(d.VV)) return std::nullopt;
    return d;
}

bool HardSphereDerivatives(const HardSphereAtT& spheres, double V, DerivativeSet& out, DerivativeOrder order) {
    out = {};
    // A copy of its own, which no slot written can alias: the loops keep it in registers.
    const HardSphereAtT h = spheres;
    const int m = h.m;
    if (!FiniteState(h, V)) return false;
    if (!InRange(h, V)) return true;
    const Packing p = Pack(h, V);
    if (order == DerivativeOrder::First) {
        out.A = Energy(h, p);
        out.V = EnergyV(h, p, V);
        for (int k = 0; k < m; ++k) out.n[k] = Potential(h, p, k);
        return Finished(out, m, order);
    }
    const double y = p.y, u = p.u, u2 = u * u, u3 = u2 * u, u4 = u3 * u;
    const double e1 = p.e1, e2 = p.e2, e3 = p.e3, e4 = p.e4, e5 = p.e5, lnD = p.lnD;
    const double Q = h.Q, W = h.W, G = p.G, W1 = W - 1, bmix = h.bmix, T = h.T, RT = R * T;
    const double m1 = h.m1, m2 = h.m2, m3 = h.m3;
    const double *b = h.b, *s = h.s, *s2 = h.s2, *s3 = h.s3, *Qk = h.Qk, *Wk = h.Wk;

    // Second composition derivatives of Q and of W / 6.
    const double im3 = 1 / m3, im3_2 = im3 * im3, im3_3 = im3_2 * im3, im3_4 = im3_3 * im3, im3_5 = im3_4 * im3;
    double a[5], Qy[5];  // a_k = d(m1 m2)/dn_k; Qy_k = d(Q y)/dn_k
    for (int k = 0; k < m; ++k) {
        a[k] = s2[k] * m1 + s[k] * m2;
        Qy[k] = Qk[k] * y + b[k] * u * Q;
    }
    double Qkl[5][5], W6[5][5];
    for (int k = 0; k < m; ++k)
        for (int l = 0; l < m; ++l) {
            Qkl[k][l] = (s[k] * s2[l] + s2[k] * s[l]) * im3 - (s3[k] * a[l] + s3[l] * a[k]) * im3_2 +
                        2 * m1 * m2 * s3[k] * s3[l] * im3_3;
            W6[k][l] = s2[k] * s2[l] * m2 * im3_2 - (s3[l] * s2[k] + s3[k] * s2[l]) * m2 * m2 * im3_3 +
                       s3[k] * s3[l] * m2 * m2 * m2 * im3_4;
        }

    out.A = Energy(h, p);
    out.V = EnergyV(h, p, V);
    out.VV = EnergyVV(h, p, V);
    const bool third = order == DerivativeOrder::Third;
    if (third) {
        double vvv = ((-384 * u3) * e4) * G - ((384 * u3) * e3) * W;
        vvv = ((vvv - ((1536 * u3) * e5) * W) + ((2304 * u3) * e4) * W) - ((768 * u3) * e3) * W;
        vvv = ((vvv + (((128 * u3) * e3) * W1) * y) + (((128 * u3) * e2) * W1) * y) + (((128 * u3) * e1) * W1) * y;
        out.VVV = vvv * R * T;
    }

    for (int k = 0; k < m; ++k) {
        const double bk = b[k], Wkk = Wk[k], QB = Qk[k] * bmix + bk * Q;
        out.n[k] = Potential(h, p, k);
        out.nV[k] = (-8 * e3 * bk * u2 * G - 12 * e2 * u2 * QB + 4 * e2 * Wkk * u - 4 * e2 * bk * u2 * W -
                     4 * e1 * Wkk * u + 16 * e3 * bk * u2 * W + 8 * e2 * Wkk * u - 24 * e4 * bk * u2 * W -
                     8 * e3 * Wkk * u + 4 * e1 * bk * u2 * W1 + 4 * e2 * bk * bmix * u3 * W1 +
                     4 * e1 * (Wkk - 1) * bmix * u2) *
                    RT;
        if (!third) continue;
        out.nVV[k] = (96 * e4 * bk * u3 * G + 96 * e3 * u3 * QB - 32 * e3 * Wkk * u2 + 64 * e3 * bk * u3 * W +
                      32 * e2 * Wkk * u2 + 384 * e5 * bk * u3 * W + 96 * e4 * Wkk * u2 - 384 * e4 * bk * u3 * W -
                      128 * e3 * Wkk * u2 + 64 * e3 * bk * u3 * W + 32 * e2 * Wkk * u2 -
                      32 * e3 * bk * bmix * u4 * W1 - 16 * e2 * bk * u3 * W1 - 16 * e2 * (Wkk - 1) * bmix * u3 -
                      16 * e2 * bk * bmix * u4 * W1 - 16 * e1 * bk * u3 * W1 - 16 * e1 * (Wkk - 1) * bmix * u3) *
                     RT;
    }

    // The two- and three-index slots, grouped by the factors they share: a
    // coefficient of b_i b_j (b_k), one of b_j for each index i, one per pair.
    const double cnn = u2 * (2 * e3 * G + 6 * e4 * W - e2 * W1);
    const double cnnV = u3 * (-24 * e4 * G - 8 * e3 * W - 96 * e5 * W + 48 * e4 * W + 8 * e3 * W1);
    const double cnnn = u3 * (6 * e4 * G + 24 * e5 * W - 2 * e3 * W1);
    double pnn[5], pnnV[5], pnnn[5];
    for (int i = 0; i < m; ++i) {
        pnn[i] = u * (3 * e1 * Qk[i] - e2 * Wk[i] + 3 * e2 * Qy[i] + 2 * e3 * Wk[i] - e1 * (Wk[i] - 1));
        if (!third) continue;
        pnnV[i] = u2 * (8 * e3 * Wk[i] - 24 * e3 * Qy[i] - 12 * e2 * Qk[i] - 4 * e2 * Wk[i] - 24 * e4 * Wk[i] +
                        16 * e3 * Wk[i] + 4 * e2 * (Wk[i] - 1));
        pnnn[i] = u2 * (-2 * e3 * Wk[i] + 6 * e3 * Qy[i] + 6 * e2 * Qk[i] + 6 * e4 * Wk[i] - e2 * (Wk[i] - 1));
    }
    const double qnn = 3 * e1 * y, wnn = 6 * e2 - 6 * e1 + 6 * lnD;
    const double qnnV = -12 * e2 * u * y, wnnV = u * (72 * e2 - 24 * e1 - 48 * e3 + 24 * e1 * y);
    const double qnnn = u * (3 * e2 * y + 3 * e1), wnnn = u * (12 * e3 - 6 * e2 - 6 * e1);
    double S[5][5];  // pair part of nnn, a coefficient of the third index's b
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            const double bb = b[i] * b[j];
            out.nn[i][j] = (cnn * bb + pnn[i] * b[j] + pnn[j] * b[i] + qnn * Qkl[i][j] + wnn * W6[i][j]) * RT;
            if (!third) continue;
            out.nnV[i][j] = (cnnV * bb + pnnV[i] * b[j] + pnnV[j] * b[i] + qnnV * Qkl[i][j] + wnnV * W6[i][j]) * RT;
            S[i][j] = qnnn * Qkl[i][j] + wnnn * W6[i][j];
        }

    if (!third) return Finished(out, m, order);

    // Third composition derivatives of Q and W enter as 3 e1 y Q_ijk + 6 (ln D + e2 - e1) W_ijk / 6;
    // both are linear in sigma_k, sigma_k^2 and sigma_k^3 for a fixed pair (i, j).
    const double qt = 3 * e1 * y, wt = 6 * (lnD + e2 - e1);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            const double bb = b[i] * b[j];
            const double coefB = cnnn * bb + pnnn[i] * b[j] + pnnn[j] * b[i] + S[i][j];
            // Q_ijk = -J1 + 2 J2 - 6 J3 and W_ijk / 6, as c1 s_k + c2 s2_k + c3 s3_k.
            const double ss = s[i] * s2[j] + s2[i] * s[j], s23 = s2[j] * s3[i] + s2[i] * s3[j],
                         s13 = s[j] * s3[i] + s[i] * s3[j], s33 = s3[i] * s3[j], s22 = s2[i] * s2[j];
            const double aa = a[i] * s3[j] + a[j] * s3[i];
            const double q1 = -s23 * im3_2 + 2 * m2 * s33 * im3_3;
            const double q2 = -s13 * im3_2 + 2 * m1 * s33 * im3_3;
            const double q3 = -ss * im3_2 + 2 * aa * im3_3 - 6 * s33 * m1 * m2 * im3_4;
            const double w2 = s22 * im3_2 - 2 * m2 * s23 * im3_3 + 3 * m2 * m2 * s33 * im3_4;
            const double w3 = -2 * m2 * s22 * im3_3 + 3 * m2 * m2 * s23 * im3_4 - 4 * m2 * m2 * m2 * s33 * im3_5;
            const double c1 = qt * q1, c2 = qt * q2 + wt * w2, c3 = qt * q3 + wt * w3;
            for (int k = 0; k < m; ++k)
                out.nnn[i][j][k] = (coefB * b[k] + pnnn[k] * bb + S[i][k] * b[j] + S[j][k] * b[i] + c1 * s[k] +
                                    c2 * s2[k] + c3 * s3[k]) *
                                   RT;
        }

    return Finished(out, m, order);
}

bool HardSphereDerivatives(const Composition& x, double T, double V, DerivativeSet& out) {
    return HardSphereDerivatives(HardSphereAtT(x, T, true), V, out);
}

}  // namespace EOS
