// Temperature of a fluid at a pressure and molar volume, with the slope of its isochore there
#pragma once

#include "eos/procedures/MolarVolumeWithSlope.h"  // PressureSlopeStep

namespace EOS {

struct TemperatureWithSlope {
    RootResult Solver;   // the temperature (K) and the iteration count of the search
    bool Found = false;  // the search gave a temperature above 0 K
    // dP/dT (MPa/K) at the temperature found: the central difference of PressureFromSets
    // over T -+ PressureSlopeStep, the lower side first, as the pressures come (a
    // side outside the model gives its pressure 0).
    double Slope = 0;
};

// The temperature at which x has pressure P (MPa) at molar volume V (cm3/mol): by
// AutomaticTemperatureSearch, or with two start temperatures (K) by TemperatureBrent.
TemperatureWithSlope TemperatureAtPV(const Composition& x, double P, double V);
TemperatureWithSlope TemperatureAtPV(const Composition& x, double P, double V, double lower, double upper);

}  // namespace EOS
