// Ideal-gas standard-state properties of the components at 0.1 MPa, combined
// linearly by mole fraction.
#include <cmath>

#include "eos/correlations/Correlations.h"

namespace EOS {

namespace {

// Formation enthalpy and entropy at 298.15 K, and the heat-capacity
// coefficients of 1, T^-1/2, T^-1, T^-2, T^-3, T^1/2, T, T^2, T^3, T^4.
struct StandardStateData {
    double H, S;
    // Position k ties three places together: a[k] here, element k of EntropyTerms and
    // EnthalpyTerms, and the C[k] term of the heat-capacity sum. Reordering one means reordering
    // them all.
    std::array<double, 10> a;
};

constexpr StandardStateData H2OData{-241814, 188.72, {7.368, 361.74, 0, -223160, 0, 0, 0.027468, -4.8117e-6, 0, 0}};
constexpr StandardStateData CO2Data{-393510, 213.79, {87.82, -998.86, 0, 706410, 0, 0, -0.0026442, 0, 0, 0}};
constexpr StandardStateData CH4Data{-74810, 186.26, {78.976, -1320.2, 0, 1883600, 0, 0, 0.043186, -1.0598e-5, 0, 0}};
// Both records of a salt refer to 298.15 K, so the step on melting already lies in their different
// H and S and no heat of fusion is added elsewhere.
constexpr StandardStateData NaClSolid{-411260, 72.12, {45.151, 0, 0, 0, 0, 0, 0.017974, 0, 0, 0}};
constexpr StandardStateData NaClLiquid{-385920, 95.06, {72.008, 0, 0, 0, 0, 0, -0.0032228, 0, 0, 0}};
constexpr StandardStateData KClSolid{-436470, 82.59, {-24.516, 1371, 0, -1605400, 0, 0, 0.048522, 0, 0, 0}};
constexpr StandardStateData KClLiquid{-421790, 86.66, {66.94, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// Antiderivatives, term by term, of Cp/T (entropy) and of Cp (enthalpy).
std::array<double, 10> EntropyTerms(double T) {
    const double r = std::sqrt(T), T2 = T * T, T3 = T * T * T;
    // Each power is divided by T before integrating: T^-1/2 becomes T^-3/2, which gives -2 / r.
    // Integration constants are left out because Property takes differences.
    return {std::log(T), -2 / r,  -1 / T,       -1 / (2 * T2),    -1 / (3 * T3),
            2 * r,       T,       T2 / 2,       T3 / 3,           T * T * T * T / 4};
}
std::array<double, 10> EnthalpyTerms(double T) {
    const double r = std::sqrt(T), T2 = T * T, T3 = T * T * T, T4 = T * T * T * T;
    return {T,      2 * r,  std::log(T), -1 / T,         -1 / (2 * T2),
            2.0 / 3 * (T * r), T2 / 2, T3 / 3, T4 / 4, T * T * T * T * T / 5};
}

double Property(StandardStateQuantity quantity, const Composition& x, double T) {
    constexpr double T0 = 298.15;
    // Entries must follow the component index, as x[i] and data[i] share i. A salt is still solid
    // at its switching temperature.
    const std::array<const StandardStateData*, 5> data{&H2OData, &CO2Data, &CH4Data,
                                                       T <= 1073.8 ? &NaClSolid : &NaClLiquid,
                                                       T <= 1043 ? &KClSolid : &KClLiquid};
    std::array<double, 10> C{};
    double H0 = 0, S0 = 0;
    for (int i = 0; i < NumComponents; ++i) {
        if (!std::isfinite(x[i])) return 0;
        for (int k = 0; k < 10; ++k) C[k] += x[i] * data[i]->a[k];
        H0 += x[i] * data[i]->H;
        S0 += x[i] * data[i]->S;
    }
    switch (quantity) {
        case StandardStateQuantity::HeatCapacity: {
            const double r = std::sqrt(T), T2 = T * T, T3 = T * T * T;
            // For pure H2O at 298.15 K: 7.368 + 20.950 - 2.510 + 8.190 - 0.428, about 33.57 J/(mol
            // K).
            return C[0] + C[1] / r + C[2] / T + C[3] / T2 + C[4] / T3 + C[5] * r + C[6] * T + C[7] * T2 +
                   C[8] * T3 + C[9] * (T * T * T * T);
        }
        case StandardStateQuantity::Entropy:
        case StandardStateQuantity::Enthalpy: {
            const bool entropy = quantity == StandardStateQuantity::Entropy;
            const auto terms = entropy ? EntropyTerms : EnthalpyTerms;
            const std::array<double, 10> atT = terms(T), atT0 = terms(T0);
            double sum = 0;
            // At T = T0 the sum vanishes and S0 or H0 is left. No entropy of mixing is included.
            for (int k = 0; k < 10; ++k) sum += C[k] * (atT[k] - atT0[k]);
            return sum + (entropy ? S0 : H0);
        }
        // A = H - P V - T S with P V = R T0 for one mole, so the fractions are taken to sum to 1.
        default: return (H0 - R * T0) - T0 * S0;
    }
}

}  // namespace

double StandardStateProperty(StandardStateQuantity quantity, const Composition& x, double T) {
    const auto code = static_cast<std::int64_t>(quantity);
    // An enum class can hold a value without a name, so the code is range-checked before Property,
    // whose default branch would take it for the Helmholtz energy.
    if (code < 0 || code > 3 || !std::isfinite(T) || (code < 3 && !(T > 0))) return 0;
    // The inverse powers of T overflow for a T near 0, the powers for a huge one.
    const double value = Property(quantity, x, T);
    return std::isfinite(value) ? value : 0;
}

}  // namespace EOS
