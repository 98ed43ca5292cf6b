#pragma once

#include "windows/calc/TemperatureVolumeWindow.h"

// "Pressures": the pressure of the current fluid at a typed temperature and
// molar volume (or density), with a warning outside the model's range.
class PressureWindow : public TemperatureVolumeWindow {
    Q_OBJECT
public:
    PressureWindow();

public slots:
    void calculate_Action();
};

PressureWindow* PressureWindowInstance();
