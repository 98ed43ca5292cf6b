// Molar volume of a fluid at a temperature and pressure, with the slope of its isotherm there
#pragma once

#include <optional>

#include "eos/solvers/Solvers.h"

namespace EOS {

// The step (K) of the central difference that gives the slope dP/dT.
constexpr double PressureSlopeStep = 1e-6;

struct MolarVolumeWithSlope {
    MolarVolumeResult Volume;  // MolarVolumeAtTP's record
    // dP/dV (MPa mol/cm3) at the volume found: the analytic slope of the pressure
    // the search solved for (MixtureAtT::PressureWithSlope); none where no volume
    // was found or there is no slope.
    std::optional<double> Slope;
};

// MolarVolumeAtTP of x at T (K) and P (MPa) in the bracket given as it takes it, then the slope.
MolarVolumeWithSlope MolarVolumeAndSlopeAtTP(const Composition& x, double T, double P,
                                             VolumeBracketing bracketing, double lower = 0, double upper = 0);

}  // namespace EOS
