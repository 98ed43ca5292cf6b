// The program's shared state: the composition as the composition window took it
// in, and what the windows hand on to one another. Its variables stand in
// namespace EOS under the names every window uses; the library reads none of it.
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
extern std::vector<std::array<double, 4>> IsochoreTable;  // one column of four values per point
extern Vector5 ActivityValues;

// The composition as "next" took it, for the fluid headings: the mole fractions it gave, and the
// amounts as they were entered, in their unit ("mass %", "as %" or "mol/kg").
struct TakenComposition {
    Composition MoleFractions{};
    Vector5 Amounts{};
    const char* Unit = "";
    bool PerKilogramOfWater = false;  // molalities: water's own is none the user entered
};
extern TakenComposition Taken;

}  // namespace EOS

// Gives the program's state its start values, and the model's (EOS::Initialise): start-up and
// the window tests' fixtures call it.
void InitialiseProgramState();
