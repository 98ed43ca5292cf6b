// The model at one composition and temperature. What depends on x and T alone
// (the perturbation's mixture sums, the hard spheres' moments, the dipole's
// sums) is computed once when the value is made, so that a search over the
// molar volume at one (x, T) pays only for what depends on V. Every function
// gives bit for bit what its free form gives for (x, T, V), and none writes
// module state: make one per search, never keep one across compositions.
#pragma once

#include <optional>

#include "eos/frame/Frame.h"

namespace EOS {

// The pressure (MPa) of a state and its slope dP/dV (MPa mol/cm3) there.
struct PressureSlope {
    double P = 0;
    double dPdV = 0;
};

class MixtureAtT {
public:
    MixtureAtT(const Composition& x, double T);

    const Composition& Fractions() const { return x_; }
    double Temperature() const { return T_; }

    // PressureFromArrayForms(x, T, V).
    std::optional<double> Pressure(double V) const;
    // The same pressure with its analytic slope; none where the pressure is none
    // or the slope is not finite.
    std::optional<PressureSlope> PressureWithSlope(double V) const;
    // DerivativeSetsAt(x, T, V).
    std::optional<DerivativeSets> Sets(double V) const;
    // FugacitiesFromArrayForms(x, T, P, V, byComponent).
    Fugacities FugacitiesAt(double P, double V, bool byComponent = false) const;
    // FugacityLogSum(x, T, P, V).
    std::optional<double> FugacityLogSum(double P, double V) const;

private:
    Composition x_;
    double T_;
};

}  // namespace EOS
