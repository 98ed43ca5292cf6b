#pragma once

#include "windows/calc/CalcWindow.h"

// "Pressures": the pressure of the current fluid at a typed temperature and
// molar volume (or density), with a warning outside the model's range.
class PressureWindow : public CalcWindow {
    Q_OBJECT
public:
    PressureWindow();

public slots:
    void Celsius_Action();
    void Kelvin_Action();
    void dataEntryV_TextChange();
    void dataEntryT_TextChange();
    void kgm3_Action();
    void cm3mol_Action();
    void calculate_Action();
    void Clear_Action();

protected:
    void Event_Activate() override;
    void RefreshLiveLabels() override;
};

PressureWindow* PressureWindowInstance();
