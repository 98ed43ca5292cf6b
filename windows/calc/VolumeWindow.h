#pragma once

#include "windows/calc/VolumeSearchWindow.h"

// "Molar Volumes": the molar volume of the fluid at a typed temperature and
// pressure, with its density, the slope dP/dV, the pure-component and partial
// molar volumes, and the ideal-mixture and excess volumes.
class VolumeWindow : public VolumeSearchWindow {
    Q_OBJECT
public:
    VolumeWindow();

public slots:
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ShowMixtureVolumes(const EOS::Composition& x, double T, double P, double V);
};

// "Mathematical Analysis Molar Volumes": the zero function P(given) - P(calc.)
// over 1001 molar volumes between two typed limits, at the temperature and
// pressure the calling window handed over, so that several roots can be seen
// and a bracket chosen.
class MathAnal : public CalcWindow {
    Q_OBJECT
public:
    MathAnal();

    // The temperature (K) and pressure (MPa) to analyse; a table made for
    // other values is emptied.
    void Analyse(double temperature, double pressure);

public slots:
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ShowGiven();

    double GivenTemperature = 0, GivenPressure = 0;
};

VolumeWindow* VolumeWindowInstance();
MathAnal* MathAnalInstance();

// "detection of multiple solutions" of every window that searches a molar
// volume at T (K) and P (MPa): records them as the last-entered values and
// shows the analysis window for them.
void ShowMolarVolumeAnalysis(double temperature, double pressure);
