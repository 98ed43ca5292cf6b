// The model's own saturation pressure of pure water at 573.15 K, found here
// independently of the two-phase procedures: bisection on ln phi_L - ln phi_V,
// each phase's volume by bisection on the pressure, the fugacities by the
// derivative-set path. The window and the library tests check against it.
#pragma once

#include <cmath>
#include <functional>

#include "eos/EOS.h"

namespace WaterReference {

// The root of f between a and b, where f changes sign, by n bisections.
inline double Bisection(const std::function<double(double)>& f, double a, double b, int n) {
    const bool negativeAtA = f(a) < 0;
    for (int k = 0; k < n; ++k) {
        const double m = (a + b) / 2;
        ((f(m) < 0) == negativeAtA ? a : b) = m;
    }
    return (a + b) / 2;
}

constexpr double T = 573.15;
inline const EOS::Composition Water{1, 0, 0, 0, 0};

// The volume of pressure P between a and b (cm3/mol): on the liquid side
// 20..28, on the vapour side 200..1000, where the pressure falls monotonically
// through the 7 to 10 MPa of the search.
inline double Volume(double P, double a, double b) {
    return Bisection([P](double V) { return EOS::PressureFromSets(Water, T, V).value_or(0) - P; }, a, b, 200);
}

inline double LnPhi(double P, double V) {
    return std::log(EOS::FugacitiesFromSets(Water, T, P, V).Coefficients[EOS::H2O]);
}

inline double EqualFugacityPressure() {
    return Bisection([](double P) { return LnPhi(P, Volume(P, 20, 28)) - LnPhi(P, Volume(P, 200, 1000)); }, 7, 10,
                     60);
}

}  // namespace WaterReference
