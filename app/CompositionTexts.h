// The texts of the composition that the start and the calculation windows share.
#pragma once

#include "eos/Base.h"

// The components' names in Component order, as the windows list them.
inline constexpr const char* ComponentNames[EOS::NumComponents] = {"H2O", "CO2", "CH4", "NaCl", "KCl"};

// What every window says of a composition whose fractions do not make 100%.
constexpr const char* CompositionSumMessage = "composition sum \u2260 100%, adjust fractions!";
