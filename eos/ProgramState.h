// The program's shared state: the composition as the composition window took it
// in, and what the windows hand on to one another. The library reads none of it;
// Initialise() gives it its start values together with the model's own state.
#pragma once

#include <array>
#include <vector>

#include "eos/Base.h"

namespace EOS {

extern Composition MoleFractions;
extern Composition PrevMoleFractions;
extern Vector5 EntryMolePercent;
extern Vector5 EntryMassPercent;
extern Vector5 EntryMolality;
extern double LastPressure;
extern double LastTemperature;
extern double LastVolume;
extern Composition PhaseXComposition;
extern Composition PhaseYComposition;
extern std::vector<std::array<double, 4>> IsochoreTable;  // one column of four values per point
extern Vector5 ActivityValues;

}  // namespace EOS
