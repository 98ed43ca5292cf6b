/*
 * Keeps one composition of five components in three units, in arrays shared through EOS. An entry
 * changes one amount, from which the other units are recalculated, and is undone if a number
 * overflows. Accepting copies the mole percentages, as fractions, to the composition the
 * calculations take, so entries have no effect there before that. The sum and sign checks only
 * report; acceptance does not call them.
 */
#include "windows/start/CompositionConversion.h"

#include "app/ProgramState.h"
#include "eos/Base.h"

#include <cmath>
#include <limits>

namespace {

// Molalities from the mass percentages; a negative water percentage leaves them as they are.
void MolalityFromMass() {
    const auto& w = EOS::EntryMassPercent;
    auto& m = EOS::EntryMolality;
    // Molality is an amount per kilogram of water, so without water it has no value and all five
    // are set to 0.
    if (w[0] == 0) {
        m = {};
    } else if (w[0] > 0) {
        // Scales the mixture to 1000 g of water. With 90 % water and 10 % of a component of molar
        // mass 50, f is 11.11 and its molality 10 * 11.11 / 50 = 2.22.
        const double f = 1000 / w[0];
        for (int i = 0; i < 5; ++i) m[i] = w[i] * f / EOS::MolarMasses[i];
    }
}

void Convert(CompositionUnit unit, int k, double value) {
    auto& w = EOS::EntryMassPercent;
    auto& a = EOS::EntryMolePercent;
    auto& m = EOS::EntryMolality;
    switch (unit) {
        case CompositionUnit::Mass: {
            w[k] = value;
            // S is the amount of substance in mol per 100 g. For 90 % water and 10 % of molar mass
            // 50 it is 4.996 + 0.2 = 5.196, which gives 96.15 and 3.85 mol%. Dividing by S makes
            // the results add up to 100 even while the masses do not yet.
            double S = 0;
            for (int i = 0; i < 5; ++i) S += w[i] / EOS::MolarMasses[i];
            if (S > 0)
                for (int i = 0; i < 5; ++i) a[i] = 100 * (w[i] / EOS::MolarMasses[i]) / S;
            MolalityFromMass();
            break;
        }
        case CompositionUnit::Mole: {
            a[k] = value;
            double S = 0;
            for (int i = 0; i < 5; ++i) S += a[i] * EOS::MolarMasses[i];
            if (S > 0)
                for (int i = 0; i < 5; ++i) w[i] = 100 * a[i] * EOS::MolarMasses[i] / S;
            // This reads the mass percentages, so it must follow their recalculation.
            MolalityFromMass();
            break;
        }
        case CompositionUnit::Molality: {
            if (k != 0) m[k] = value;
            // A mass or mole entry without water sets this to 0, so it is put back before the sums
            // use it.
            m[0] = WaterMolality;
            // Grams of solution per kilogram of water: the water term is the 1000 g itself.
            double S = 1000;
            // Starts at 1 because water is already in S. A molality of 2 at molar mass 50 gives S
            // = 1100 and 9.09 mass %.
            for (int i = 1; i < 5; ++i) S += m[i] * EOS::MolarMasses[i];
            if (S > 0)
                for (int i = 0; i < 5; ++i) w[i] = (100 * EOS::MolarMasses[i]) * m[i] / S;
            double Sm = 0;
            for (int i = 0; i < 5; ++i) Sm += m[i];
            if (Sm > 0)
                for (int i = 0; i < 5; ++i) a[i] = 100 * m[i] / Sm;
            break;
        }
    }
}

// Checks all three arrays, since a finite entry can overflow in a derived unit: 1e308 mass %
// beside 1 % water is multiplied by 1000 on the way to molality.
bool AllFinite() {
    for (const auto* amounts : {&EOS::EntryMassPercent, &EOS::EntryMolePercent, &EOS::EntryMolality})
        for (double v : *amounts)
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool EnterComposition(CompositionUnit unit, int k, double value) {
    const auto mass = EOS::EntryMassPercent, mole = EOS::EntryMolePercent, molality = EOS::EntryMolality;
    const auto restore = [&] {
        EOS::EntryMassPercent = mass;
        EOS::EntryMolePercent = mole;
        EOS::EntryMolality = molality;
    };
    Convert(unit, k, value);
    const bool converted = AllFinite();
    if (!converted) {
        // Restoring comes before the second try because an array whose sum is not above 0 keeps
        // its values, and would keep an infinity or NaN too.
        restore();
        Convert(unit, k, 0);
        // Only with huge amounts of opposite sign, which "next" refuses, does even 0 overflow:
        // the entry is then left out.
        if (!AllFinite()) restore();
    }
    EOS::PrevMoleFractions = {};
    return converted;
}

namespace {

// The fractions add up to 1 after a mass or molality entry with a positive sum, but after a mole
// entry they add up to whatever was typed.
EOS::Composition EntryMoleFractions() {
    EOS::Composition x;
    for (int i = 0; i < 5; ++i) x[i] = EOS::EntryMolePercent[i] / 100;
    return x;
}

}  // namespace

void AcceptComposition(CompositionUnit unit) {
    // Set before the switch, because each Taken record copies it.
    EOS::MoleFractions = EntryMoleFractions();
    switch (unit) {
        case CompositionUnit::Mass: EOS::Taken = {EOS::MoleFractions, EOS::EntryMassPercent, "mass %"}; break;
        case CompositionUnit::Mole: EOS::Taken = {EOS::MoleFractions, EOS::EntryMolePercent, "as %"}; break;
        case CompositionUnit::Molality: EOS::Taken = {EOS::MoleFractions, EOS::EntryMolality, "mol/kg", true}; break;
    }
}

bool EntriesDifferFromTaken() {
    const EOS::Composition entered = EntryMoleFractions();
    // An empty entry does not count as different. The comparison is exact, so the same mixture
    // typed in another unit may differ by rounding.
    return entered != EOS::Composition{} && entered != EOS::MoleFractions;
}

// MoleFractions and Taken stay, so the accepted composition remains in use.
void ClearComposition() {
    EOS::EntryMassPercent = {};
    EOS::EntryMolePercent = {};
    EOS::EntryMolality = {};
}

double CompositionSum(CompositionUnit unit) {
    double s = 0;
    switch (unit) {
        case CompositionUnit::Mass:
            for (double w : EOS::EntryMassPercent) s += w;
            break;
        case CompositionUnit::Mole:
            for (double a : EOS::EntryMolePercent) s += a;
            break;
        case CompositionUnit::Molality: {
            const auto& m = EOS::EntryMolality;
            const double Sm = m[0] + m[1] + m[2] + m[3] + m[4];
            // The result is 100 apart from rounding when the total is above 0, and 0 otherwise.
            if (Sm > 0)
                for (double mk : m) s += 100 * mk / Sm;
            break;
        }
    }
    // Amounts near the largest double add up past it: the sum is then the largest of its sign.
    return std::isinf(s) ? std::copysign(std::numeric_limits<double>::max(), s) : s;
}

// Both arrays are needed: a single mass of -5 gives a sum below 0, so the mole percentages keep
// their earlier values and only the entered unit shows the sign.
bool CompositionHasNegative(CompositionUnit unit) {
    const auto& entered = unit == CompositionUnit::Mass   ? EOS::EntryMassPercent
                          : unit == CompositionUnit::Mole ? EOS::EntryMolePercent
                                                          : EOS::EntryMolality;
    for (int i = 0; i < 5; ++i)
        if (entered[i] < 0 || EOS::EntryMolePercent[i] < 0) return true;
    return false;
}
