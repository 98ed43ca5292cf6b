/*
 * Defines the state the windows share and returns it to its start values in one call, so a new
 * variable needs a line in both places.
 */
#include "app/ProgramState.h"

#include "eos/drivers/Drivers.h"

namespace EOS {

Composition MoleFractions;
Composition PrevMoleFractions;
Vector5 EntryMolePercent;
Vector5 EntryMassPercent;
Vector5 EntryMolality;
double LastPressure = 0.0;
double LastTemperature = 0.0;
double LastVolume = 0.0;
std::vector<std::array<double, 4>> IsochoreTable;
Vector5 ActivityValues;
TakenComposition Taken;

}  // namespace EOS

void InitialiseProgramState() {
    EOS::Initialise();
    EOS::MoleFractions = {};
    EOS::PrevMoleFractions = {};
    EOS::EntryMolePercent = {};
    EOS::EntryMassPercent = {};
    EOS::EntryMolality = {};
    EOS::LastPressure = 0.0;
    EOS::LastTemperature = 0.0;
    EOS::LastVolume = 0.0;
    EOS::IsochoreTable.clear();
    EOS::ActivityValues = {};
    // The empty braces bring back the member defaults of TakenComposition, PerKilogramOfWater
    // false among them.
    EOS::Taken = {};
}
