// The module state and the drivers that write it: the model's derivative sets,
// covolumes and fugacities as module variables, for the callers that read a
// result there after the call that left it. Each driver stores what a value
// form of the model or the frame returns, bit for bit (HardSphereTerm is
// HardSphereArrayForm with its fill, PressureTV is PressureFromFullSets with 0
// for none, FugacitiesFromDerivatives stores FugacitiesFromSets, ...). The
// library computes on those values alone and includes this header nowhere: only
// eos/EOS.h does, for the callers outside it (eos.IncludeOrder checks it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "eos/frame/Frame.h"

namespace EOS {

// ---------------------------------------------------------------------------
// The module state
// ---------------------------------------------------------------------------

// The sets the drivers leave: AHs, ADip and APert name the three members.
extern DerivativeSets ModuleDerivatives;
extern DerivativeSet& AHs;
extern DerivativeSet& ADip;
extern DerivativeSet& APert;
extern Vector5 CoVolumes;
extern Vector5 FugacityCoefficients;
extern Vector5 FugacityValues;

// Gives every module variable its start value (start-up, through the program's
// InitialiseProgramState, and test fixtures).
void Initialise();
// Clears the three derivative sets.
void ClearDerivatives();
// Refills CoVolumes with the contributions' covolumes of the present components
// of x (entries above 0): at positions 0 .. m - 1 in compacted order, or at each
// component's own index; the other positions keep what they held.
void StoreCoVolumes(const Composition& x, bool byComponent);

// ---------------------------------------------------------------------------
// The contributions
// ---------------------------------------------------------------------------

// The hard-sphere and dipole array forms with their fill: mode 0 gives A
// (J/mol) in element 0, mode 1 dA/dV (MPa) in element 0, mode 2 dA/dn_i
// (J/mol) in compacted order, or by component index for the ...ByComponent
// forms. Where HardSphereArrayForm has no value (outside the contribution's
// range: T not above 273.15 K, V not above a quarter of the mixture covolume,
// no present component; other modes; a non-finite argument, fraction or
// result) the hard-sphere forms give UnitFill, and elements not written hold
// 1.0; the dipole forms give five zeros where DipoleArrayForm has none. Each
// refills CoVolumes for the present components, in compacted order or by
// component index (PerturbationTerm, in eos/model/Model.h, writes nothing).
Vector5 HardSphereTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 HardSphereTermByComponent(std::int64_t mode, const Composition& x, double T, double V);
Vector5 DipoleTerm(std::int64_t mode, const Composition& x, double T, double V);
Vector5 DipoleTermByComponent(std::int64_t mode, const Composition& x, double T, double V);
// The contributions' sets of (x, T, V) into AHs, ADip and APert, the first two
// after refilling CoVolumes in compacted order; the result as for the forms
// that fill a set handed (HardSphereDerivatives(x, T, V, out), ...).
bool HardSphereDerivatives(const Composition& x, double T, double V);
bool DipoleDerivatives(const Composition& x, double T, double V);
bool PerturbationDerivatives(const Composition& x, double T, double V);

// ---------------------------------------------------------------------------
// Pressure and fugacities
// ---------------------------------------------------------------------------

// EvaluateDerivatives(x, T, V, sets) into AHs, ADip and APert, after refilling
// CoVolumes in compacted order.
bool EvaluateDerivatives(const Composition& x, double T, double V);
// PressureFromFullSets, 0 where there is none; inside the model it leaves AHs,
// ADip and APert holding (x, T, V), outside it they keep what they held.
double PressureTV(const Composition& x, double T, double V);
// Writes the record into FugacityCoefficients and FugacityValues, both in full
// at once, so a reader never sees half of one phase and half of another.
void StoreFugacities(const Fugacities& fugacities);
// StoreFugacities of FugacitiesFromPotentials.
void StoreFugacities(const Composition& x, double T, double P, double V,
                     const std::function<std::optional<Vector5>()>& residualPotentials);
// The fugacities of FugacitiesFromSets, stored (StoreFugacities); the module's
// sets are left holding (x, T, V) where they are evaluated.
void FugacitiesFromDerivatives(const Composition& x, double T, double P, double V);
// The compacted and the by-component fugacities of FugacitiesFromArrayForms,
// stored (StoreFugacities).
void FugacitiesFromTerms(const Composition& x, double T, double P, double V);
void FugacitiesByComponent(const Composition& x, double T, double P, double V);

// ---------------------------------------------------------------------------
// Stability and the critical condition
// ---------------------------------------------------------------------------

// The forms with the sets handed, on ModuleDerivatives: they leave AHs, ADip
// and APert holding (x, T, V), after refilling CoVolumes in compacted order.
Matrix StabilityMatrix(const Composition& x, double T, double V);
Matrix ThirdDerivativeMatrix(std::int64_t z, const Composition& x, double T, double V);
Matrix CriticalMatrix(const Composition& x, double T, double V);

}  // namespace EOS
