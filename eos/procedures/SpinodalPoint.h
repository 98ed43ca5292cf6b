// Spinodal point of a fluid of known molar volume: its temperature and pressure
#pragma once

#include "eos/procedures/AutomaticSpinodal.h"

namespace EOS {

struct SpinodalPoint {
    SpinodalResult Spinodal;  // the temperature (K), the search's iterations and dD/dT there
    int Solutions = 1;        // the different temperatures the automatic search met; 1 for two start temperatures
    // PressureFromSets at the spinodal temperature and V, 0 where it has none or there is no
    // spinodal point: no temperature above 273.15 K, or a determinant without slope, which is
    // 0 all around the start (it underflows at the largest volumes), so that its "root" marks
    // none.
    double Pressure = 0;
};

// The spinodal point of x at V (cm3/mol): by AutomaticSpinodal, or from two start
// temperatures (K) by SpinodalTemperature.
SpinodalPoint SpinodalPointAtV(const Composition& x, double V);
SpinodalPoint SpinodalPointAtV(const Composition& x, double V, double lower, double upper);

}  // namespace EOS
