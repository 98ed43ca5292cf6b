#pragma once

#include "windows/calc/CalcWindow.h"

// "Fugacities": the fugacity coefficients and fugacities of the fluid's components at a
// typed temperature and either a typed pressure (the molar volume found by the shared
// search) or a typed molar volume or density (the pressure from the equation of state).
class FugacityWindow : public CalcWindow {
    Q_OBJECT
public:
    FugacityWindow();

public slots:
    void dataEntryPV_TextChange();
    void dataEntryT_TextChange();
    void RadioButtonTP_Action();
    void RadioButtonTV_Action();
    void parametercalculation_Action();
    void kgm3_Action();
    void cm3mol_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Clear_Action();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ModeSelected();
    void VolumeUnitChanged();
    void ShowModeTexts();
    void ShowEntryConversion();
    void ShowMolarVolume(const EOS::Composition& x, double T, double P);
    void ShowPressure(const EOS::Composition& x, double T);
    void FailFugacities(const QString& message);
};

FugacityWindow* FugacityWindowInstance();
