// The model at one composition and temperature. What depends on x and T alone
// (the perturbation's mixture sums, the hard spheres' moments, the dipole's
// sums) is computed once, on the first call that needs it, so that a search
// over the molar volume at one (x, T) pays only for what depends on V. The
// free forms of the frame (PressureFromArrayForms, DerivativeSetsAt, ...) make
// one of these for their single call, so every function here gives bit for
// bit what its free form gives for (x, T, V). None writes module state. Make
// one per search, never keep one across compositions; a value is not to be
// shared between threads (its const calls fill it).
#pragma once

#include <cstdint>
#include <optional>

#include "eos/frame/Frame.h"

namespace EOS {

// The pressure of a state (MPa) and its slope dP/dV (MPa mol/cm3) there.
struct PressureSlope {
    double P = 0;
    double dPdV = 0;
};

// The model's work on the calling thread since it started, in thousandths of a fresh
// five-component pressure (U: the first pressure of a MixtureAtT of five components).
// Every evaluation here adds its measured cost as a whole number, so a search's work,
// the difference of two readings, is a count that the same inputs repeat exactly.
std::int64_t ModelWork();

class MixtureAtT {
public:
    MixtureAtT(const Composition& x, double T);

    const Composition& Fractions() const { return x_; }
    double Temperature() const { return T_; }
    // InsideModel(x, T, V).
    bool Inside(double V) const;

    // PressureFromArrayForms(x, T, V).
    std::optional<double> Pressure(double V) const;
    // The same pressure with its analytic slope, from the contributions' second
    // volume derivatives; none where the pressure is none or the slope is not
    // finite.
    std::optional<PressureSlope> PressureWithSlope(double V) const;
    // PressureFromSets(x, T, V).
    std::optional<double> PressureFromSets(double V) const;
    // DerivativeSetsAt(x, T, V).
    std::optional<DerivativeSets> Sets(double V) const;
    // EvaluateDerivatives(x, T, V, sets, order).
    bool EvaluateDerivatives(double V, DerivativeSets& sets, DerivativeOrder order = DerivativeOrder::Third) const;
    // The residual chemical potentials dA_res/dn_i (J/mol) from the mode-2 array
    // forms, compacted over the present components or by component index; none
    // when a contribution fails.
    std::optional<Vector5> ResidualPotentials(double V, bool byComponent) const;
    // FugacitiesFromArrayForms(x, T, P, V, byComponent).
    Fugacities FugacitiesAt(double P, double V, bool byComponent = false) const;
    // FugacityLogSum(x, T, P, V).
    std::optional<double> FugacityLogSum(double P, double V) const;

private:
    // The contributions' parts, made on first use for what is asked.
    const HardSphereAtT& HardSphere(bool potentials) const;
    // The compacted array form's dipole (rounded unit factor), or the set's.
    const DipoleAtT& Dipole(bool rounded) const;
    const PerturbationAtT& Perturbation(int derivatives) const;

    // Adds an evaluation's work, and the preparation's at the first one.
    void Count(std::int64_t work) const;

    Composition x_;
    double T_;
    // The work that grows with the n present components, as (n^2 + 6) / 31.
    std::int64_t preparationWork_, secondOrderWork_, thirdOrderWork_;
    mutable bool counted_ = false;
    double minimumVolume_, quarterCovolume_;  // MinimumVolume, HardSphereCovolume / 4
    bool insideAtT_;  // a present component, finite fractions and T, T above 273.15 K
    mutable std::optional<HardSphereAtT> hardSphere_;
    mutable std::optional<DipoleAtT> roundedDipole_, dipole_;
    mutable std::optional<PerturbationAtT> perturbation_;
};

}  // namespace EOS
