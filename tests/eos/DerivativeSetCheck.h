// Checks every slot of a derivative set against a central finite difference
// of the slot one order below. Mole-number differences are taken at constant
// total volume: a slot of total order k (in n and V) of the extensive energy
// N * A(n / N, T, V_tot / N) equals N^(1-k) times the slot of the intensive
// state, since the extensive energy is homogeneous of degree one.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "eos/EOS.h"

namespace DerivativeSetCheck {

// Every slot not a number, so that a slot a writer leaves alone shows.
inline void FillWithNaN(EOS::DerivativeSet& d) {
    const double NaN = std::nan("");
    d.A = d.V = d.VV = d.VVV = NaN;
    d.n.fill(NaN);
    d.nV.fill(NaN);
    d.nVV.fill(NaN);
    for (auto& row : d.nn) row.fill(NaN);
    for (auto& row : d.nnV) row.fill(NaN);
    for (auto& square : d.nnn)
        for (auto& row : square) row.fill(NaN);
}

// The slots a set to second order fills (EOS::DerivativeOrder::Second): the
// third-order slots of d set to 0.
inline EOS::DerivativeSet SecondOrderPart(EOS::DerivativeSet d) {
    d.VVV = 0;
    d.nVV.fill(0);
    for (auto& row : d.nnV) row.fill(0);
    for (auto& square : d.nnn)
        for (auto& row : square) row.fill(0);
    return d;
}

// Every slot is exactly 0, over the full bounds.
inline bool IsZero(const EOS::DerivativeSet& d) {
    bool zero = d.A == 0 && d.V == 0 && d.VV == 0 && d.VVV == 0;
    for (int i = 0; i < 5; ++i) {
        zero = zero && d.n[i] == 0 && d.nV[i] == 0 && d.nVV[i] == 0;
        for (int j = 0; j < 5; ++j) {
            zero = zero && d.nn[i][j] == 0 && d.nnV[i][j] == 0;
            for (int k = 0; k < 5; ++k) zero = zero && d.nnn[i][j][k] == 0;
        }
    }
    return zero;
}

// Evaluates one contribution for (x, T, V) and returns its set.
using Writer = std::function<EOS::DerivativeSet(const EOS::Composition&, double, double)>;


// The extensive set at mole numbers n and total volume Vtot.
inline EOS::DerivativeSet Extensive(const Writer& writer, const EOS::Composition& n, double T, double Vtot) {
    double N = 0;
    for (double ni : n) N += ni;
    EOS::Composition x{};
    for (int i = 0; i < 5; ++i) x[i] = n[i] / N;
    EOS::DerivativeSet s = writer(x, T, Vtot / N);
    const double inv = 1 / N, inv2 = inv * inv;
    s.A *= N;
    s.VV *= inv;
    s.VVV *= inv2;
    for (int i = 0; i < 5; ++i) {
        s.nV[i] *= inv;
        s.nVV[i] *= inv2;
        for (int j = 0; j < 5; ++j) {
            s.nn[i][j] *= inv;
            s.nnV[i][j] *= inv2;
            for (int k = 0; k < 5; ++k) s.nnn[i][j][k] *= inv2;
        }
    }
    return s;
}

inline void ExpectClose(double analytic, double numeric, double scale, const std::string& what) {
    EXPECT_NEAR(analytic, numeric, 1e-6 * (std::fabs(analytic) + scale)) << what;
}

// Compares every slot over the present components of x with central differences,
// and checks that the elements beyond the present components are zero.
inline void ExpectConsistent(const Writer& writer, const EOS::Composition& x, double T, double V) {
    int present[5], m = 0;
    for (int i = 0; i < 5; ++i)
        if (x[i] > 0) present[m++] = i;
    const EOS::DerivativeSet s = writer(x, T, V);
    const double hV = 1e-5 * V, hn = 1e-5;
    const auto dV = [&](auto slot) {
        return (slot(Extensive(writer, x, T, V + hV)) - slot(Extensive(writer, x, T, V - hV))) / (2 * hV);
    };
    const auto dn = [&](int pos, auto slot) {
        EOS::Composition up = x, down = x;
        up[present[pos]] += hn;
        down[present[pos]] -= hn;
        return (slot(Extensive(writer, up, T, V)) - slot(Extensive(writer, down, T, V))) / (2 * hn);
    };
    // Scales of the slot families, so that near-zero elements are judged absolutely.
    const double sA = std::fabs(s.A) + 1, sV = std::fabs(s.V) + 1e-3, sVV = std::fabs(s.VV) / 1 + 1e-6,
                 sVVV = std::fabs(s.VVV) + 1e-9;
    const std::string at = " at T=" + std::to_string(T) + " V=" + std::to_string(V);

    ExpectClose(s.V, dV([](const EOS::DerivativeSet& e) { return e.A; }), sV, "V" + at);
    ExpectClose(s.VV, dV([](const EOS::DerivativeSet& e) { return e.V; }), sVV, "VV" + at);
    ExpectClose(s.VVV, dV([](const EOS::DerivativeSet& e) { return e.VV; }), sVVV, "VVV" + at);
    for (int i = 0; i < m; ++i) {
        const std::string si = std::to_string(i);
        ExpectClose(s.n[i], dn(i, [](const EOS::DerivativeSet& e) { return e.A; }), sA, "n" + si + at);
        ExpectClose(s.nV[i], dV([i](const EOS::DerivativeSet& e) { return e.n[i]; }), sV, "nV" + si + at);
        ExpectClose(s.nV[i], dn(i, [](const EOS::DerivativeSet& e) { return e.V; }), sV, "nV by n " + si + at);
        ExpectClose(s.nVV[i], dV([i](const EOS::DerivativeSet& e) { return e.nV[i]; }), sVV, "nVV" + si + at);
        for (int j = 0; j < m; ++j) {
            const std::string sij = si + "," + std::to_string(j);
            ExpectClose(s.nn[i][j], dn(j, [i](const EOS::DerivativeSet& e) { return e.n[i]; }), sA,
                        "nn" + sij + at);
            ExpectClose(s.nnV[i][j], dV([i, j](const EOS::DerivativeSet& e) { return e.nn[i][j]; }), sV,
                        "nnV" + sij + at);
            for (int k = 0; k < m; ++k)
                ExpectClose(s.nnn[i][j][k], dn(k, [i, j](const EOS::DerivativeSet& e) { return e.nn[i][j]; }),
                            sA, "nnn" + sij + "," + std::to_string(k) + at);
        }
    }
    for (int i = m; i < 5; ++i) {
        EXPECT_EQ(s.n[i], 0) << i;
        EXPECT_EQ(s.nV[i], 0) << i;
        EXPECT_EQ(s.nVV[i], 0) << i;
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(s.nn[i][j], 0);
            EXPECT_EQ(s.nn[j][i], 0);
            EXPECT_EQ(s.nnV[i][j], 0);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(s.nnn[i][j][k] + s.nnn[j][i][k] + s.nnn[j][k][i], 0);
        }
    }
}

}  // namespace DerivativeSetCheck
