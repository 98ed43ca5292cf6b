#pragma once

#include <optional>

#include "windows/calc/CalcWindow.h"

// A calculation window that finds the fluid's molar volume at a typed
// temperature and pressure (the molar-volume, quartz-solubility, Helmholtz-energy
// and activity windows): the entries dataEntryT (Kelvin / Celsius) and
// dataEntryP, which the analysis window takes over as the last-entered values,
// the bracket choice ChoiceA / ChoiceM with its limits dataEntryLower and
// dataEntryUpper, "detection of multiple solutions", "clear all", and the
// checks, search and results that start each calculation.
class VolumeSearchWindow : public CalcWindow {
    Q_OBJECT
public slots:
    void dataEntryP_TextChange();
    void dataEntryT_TextChange();
    // "clear all": the entries and results emptied, the automatic bracket chosen.
    virtual void Clear_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void ChoiceA_Action();
    void ChoiceM_Action();
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void Analysis_Action();

protected:
    VolumeSearchWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                       QStringList resultLabels);

    // The molar volume of x at (T, P), searched in the chosen bracket and shown
    // in Result, IterationResult, DensityResult and Slope once the other results
    // are emptied; 0, with the message, when no volume is found. The density is
    // followed by densityUnit, blanks before the unit included, as each window writes it.
    double ShowMolarVolumeAtTP(const EOS::Composition& x, double T, double P, const QString& densityUnit);
    // The four entries and the results emptied, the shared last values 0.
    void ClearEntries();

    // What a change of the temperature or pressure entry empties, after the shared last value
    // is written: the results.
    virtual void TemperatureOrPressureChanged() { ClearResults(); }
    // A unit button selected: the unit label StaticText3 and the results follow; the typed
    // temperature is emptied, not converted, and so are the limits found for it.
    virtual void TemperatureUnitChanged();
};
