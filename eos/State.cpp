#include "eos/Base.h"

#include <utility>

namespace EOS {

Vector5 ActivityValues;
DerivativeSet ADip;
DerivativeSet APert;
DerivativeSet AHs;
Vector5 EntryMolePercent;
Vector5 CoVolumes;
Vector5 FugacityCoefficients;
std::vector<std::array<double, 4>> IsochoreTable;
Composition MoleFractions;
Vector5 FugacityValues;
Vector5 EntryMassPercent;
Vector5 EntryMolality;
Composition PrevMoleFractions;
double LastPressure = 0.0;
double LastTemperature = 0.0;
double LastVolume = 0.0;
Composition PhaseXComposition;
Composition PhaseYComposition;

namespace {
std::function<void()>& yieldHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void Initialise() {
    ActivityValues = {};
    ADip = {};
    APert = {};
    AHs = {};
    EntryMolePercent = {};
    CoVolumes = {};
    FugacityCoefficients = {};
    IsochoreTable.clear();
    MoleFractions = {};
    FugacityValues = {};
    EntryMassPercent = {};
    EntryMolality = {};
    PrevMoleFractions = {};
    LastPressure = 0.0;
    LastTemperature = 0.0;
    LastVolume = 0.0;
    PhaseXComposition = {};
    PhaseYComposition = {};
}

void ClearDerivatives() {
    ADip = {};
    APert = {};
    AHs = {};
}

void Yield() {
    if (auto& hook = yieldHook()) hook();
}

void SetYieldHook(std::function<void()> hook) { yieldHook() = std::move(hook); }

}  // namespace EOS
