#pragma once

// The composition of the composition window in its three units, kept in the module arrays
// EntryMassPercent, EntryMolePercent and EntryMolality, and the mole fractions made of it.
enum class CompositionUnit { Mass, Mole, Molality };

// Molality of water in itself, mol/kg: 1000 / 18.01528.
constexpr double WaterMolality = 55.508435061791985;

// Stores the value entered for component k in the array of the unit (in molality mode water is
// always WaterMolality, whatever was entered for it), recalculates the other two units and sets
// PrevMoleFractions to 0. MoleFractions, the composition the calculation windows take, is left
// alone: only "next" sets it, once it has accepted the composition (AcceptComposition).
// A sum that is not above 0 is never divided by: the array it would give keeps its values.
// A value too large for the conversion (some amount would overflow to infinity or NaN) is read
// as 0, and false returned: the arrays only ever hold finite numbers.
bool EnterComposition(CompositionUnit unit, int k, double value);

// The composition as the calculation windows take it: MoleFractions := the amount-of-substance
// percentages / 100; Taken records it with the amounts entered in the unit.
void AcceptComposition(CompositionUnit unit);

// Whether amounts are entered that differ from the composition "next" took last.
bool EntriesDifferFromTaken();

// Sets the three arrays to 0.
void ClearComposition();

// The sum of the composition in the unit, in per cent (molality: the as % the molalities give);
// a sum beyond the largest double is that double, of the sum's sign.
double CompositionSum(CompositionUnit unit);

// Whether the array of the unit or the amount-of-substance percentages hold a negative amount.
bool CompositionHasNegative(CompositionUnit unit);
