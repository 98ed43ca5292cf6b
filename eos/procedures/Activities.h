// Fugacities and activities against a standard state
#pragma once

#include <array>

#include "eos/correlations/Correlations.h"
#include "eos/solvers/Solvers.h"

namespace EOS {

// The standard state whose fugacities f0_i the activities a_i = f_i / f0_i divide by.
enum class StandardState {
    PureRealAtP,     // each component pure and real at the mixture's T and P
    PureRealAtPref,  // each component pure and real at T and the reference pressure
    IdealGasAtPref,  // each component a pure ideal gas at T and the reference pressure: f0 = P_ref
};

struct ActivityResult {
    bool MixtureFound = false;         // the mixture has fugacities at (T, P, V), each above 0
    Vector5 Fugacities{};              // f_i of the mixture (MPa); 0 for absent components
    Vector5 StandardVolumes{};         // molar volumes (cm3/mol) of the pure real components; 0 where none
    Vector5 StandardFugacities{};      // f0_i (MPa); 0 where there is none
    std::array<bool, NumComponents> StandardFound{};  // a present component with an activity
    Vector5 Activities{};              // a_i; 0 for absent components and where StandardFound is false
    Vector5 Coefficients{};            // a_i / x_i, likewise 0
};

// The activities of the components of x in the mixture of molar volume V (cm3/mol) at
// T (K) and P (MPa). The pure real components take their volumes from
// PureComponentVolumeAtTP at T and their standard pressure; a component whose volume or
// fugacity is not found there, and every component for a reference pressure that is not a
// positive number, has no standard state, nor one whose activity or coefficient would not be a
// number. Nothing is found for a mixture outside the model, nor where the fugacity of a present
// component underflows to 0. Writes no module state.
ActivityResult Activities(const Composition& x, double T, double P, double V, StandardState state,
                          double Pref = 0);

}  // namespace EOS
