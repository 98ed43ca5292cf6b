#pragma once

#include <QStringList>

#include "windows/calc/CalcWindow.h"

// "Spinodal": the temperature at which the fluid of a typed molar volume (or
// density) reaches its stability limit, where the determinant of the second
// derivatives of the Helmholtz energy in volume and mole numbers vanishes;
// with the pressure there and the slope of the determinant. The search runs
// between typed temperatures or over fixed intervals, hottest first.
class SpinodalWindow : public CalcWindow {
    Q_OBJECT
public:
    SpinodalWindow();

public slots:
    void kgm3_Action();
    void cm3mol_Action();
    void dataEntryV_TextChange();
    void calculate_Action();
    void Celsius_Action();
    void Kelvin_Action();
    void ChoiceAuto_Action();
    void ChoiceMan_Action();
    void Analysis_Action();

protected:
    void Event_Activate() override;
    void RefreshLiveLabels() override;
    void ResultsCleared() override { ResultTemperature = 0; }

private:
    void VolumeUnitChanged();
    // The hint on the smallest molar volume (or largest density) the model admits.
    void ShowVolumeLimit();
    // The temperature result in the selected unit, with the unit labels.
    void ShowTemperatureUnit();
    void BracketChanged(bool automatic);
    void ShowFailure();

    double ResultTemperature = 0;  // K; 0 while the window holds no result
};

// "Mathematical Analysis Spinodal": the stability determinant at 101
// temperatures between two typed limits (°C), at the molar volume the
// spinodal window handed over, so that its changes of sign show where to
// bracket the search; the table shown can be written to "Vm<volume>.txt".
class MathAnalSpin : public CalcWindow {
    Q_OBJECT
public:
    MathAnalSpin();

    // The molar volume (cm3/mol) to analyse; a table made for another is emptied.
    void Analyse(double volume);

public slots:
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void calculate_Action();
    void Export_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ShowGiven();

    double GivenVolume = 0;
    QStringList TableLines;  // the table shown, as the lines of its file; empty while none is shown
};

SpinodalWindow* SpinodalWindowInstance();
MathAnalSpin* MathAnalSpinInstance();

// "detection of bracketing limits": records the molar volume as the last one
// entered and shows the analysis window for it.
void ShowSpinodalAnalysis(double volume);
