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

VolumeWindow* VolumeWindowInstance();

