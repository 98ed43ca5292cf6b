#pragma once

#include <optional>
#include <vector>

#include "windows/calc/CalcWindow.h"

// "Isochore": the pressure of the fluid at one molar volume (or density) from a
// lower to an upper temperature (°C) at a fixed interval, optionally corrected
// for the expansion and compression of a quartz host in which the fluid was
// trapped at a reference temperature; "export file" writes the table to a text
// file named after the molar volume.
namespace EOS {
struct IsochorePoint;
}  // namespace EOS

class Isochore : public CalcWindow {
    Q_OBJECT
public:
    Isochore();
    ~Isochore() override;  // where the points' type is complete

public slots:
    void Export_Action();
    void calculate_Action();
    void RadioButtonYes_Action();
    void RadioButtonNo_Action();
    void ExplanationV_Action();
    void Tstart_TextChange();
    void kgm3_Action();
    void cm3mol_Action();
    void dataEntryV_TextChange();
    void Clear_Action();
    void interval_TextChange();
    void maximum_TextChange();
    void minimum_TextChange();

protected:
    void Event_Activate() override;
    void RefreshLiveLabels() override;
    void ResultsCleared() override;

private:
    void CorrectionSelected(int background);
    void SetTstartBackground(int rgb);
    void VolumeUnitChanged();
    // The fluid's pressure at the reference temperature beside it, while the
    // correction is on and a temperature above 0 °C is typed.
    void ShowReferencePressure();

    // The isochore shown, which alone the export writes: every change of the
    // entries, the units, the correction or the composition drops it.
    struct Calculation {
        EOS::Composition x;
        double V;
        bool Corrected;
        std::vector<EOS::IsochorePoint> Points;
        QString Warning;  // the model's range warning of the points, and the note of unstable ones
    };
    std::optional<Calculation> Shown;
};

Isochore* IsochoreInstance();
