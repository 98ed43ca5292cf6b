#pragma once

#include "windows/calc/CalcWindow.h"

// "Temperatures": the temperature at which the equation of state gives a typed
// pressure at a typed molar volume (or density), by a secant search from the
// ideal-gas temperature or by Brent's method between typed limits.
class TemperatureWindow : public CalcWindow {
    Q_OBJECT
public:
    TemperatureWindow();

public slots:
    void Clear_Action();
    void calculate_Action();
    void Celsius_Action();
    void Kelvin_Action();
    void Analysis_Action();
    void kgm3_Action();
    void cm3mol_Action();
    void dataEntryP_TextChange();
    void dataEntryV_TextChange();
    void ChoiceA_Action();
    void ChoiceM_Action();
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();

protected:
    void Event_Activate() override;
    void RefreshLiveLabels() override;
    void ResultsCleared() override { ResultTemperature = 0; }

private:
    // The temperature result in the selected unit, with the unit labels.
    void ShowTemperatureUnit();

    double ResultTemperature = 0;  // K; 0 while the window holds no result
};

// "Mathematical Analysis Temperature": the zero function P(calc.) - P(given)
// over 1001 temperatures between two limits, at the pressure and molar volume
// the temperature window handed over, so that several roots can be seen.
class MathAnalT : public CalcWindow {
    Q_OBJECT
public:
    MathAnalT();

    // The pressure (MPa) and molar volume (cm3/mol) to analyse; a table made
    // for other values is emptied.
    void Analyse(double pressure, double volume);

public slots:
    void dataEntryUpper1_TextChange();
    void dataEntryLower1_TextChange();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ShowGiven();

    double GivenPressure = 0, GivenVolume = 0;
};

TemperatureWindow* TemperatureWindowInstance();
MathAnalT* MathAnalTInstance();
