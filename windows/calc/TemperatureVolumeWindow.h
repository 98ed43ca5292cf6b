#pragma once

#include <optional>

#include "windows/calc/CalcWindow.h"

// A calculation window of a typed temperature and molar volume (the pressure window): the
// entry dataEntryT with its units Kelvin / Celsius, the entry dataEntryV with its units cm3mol /
// kgm3 and its live conversion, "clear all", and the checks that start each calculation. Both
// entries are handed on as the last-entered values. A window of this kind adds its layout, its
// calculate_Action and the display of its result.
class TemperatureVolumeWindow : public CalcWindow {
    Q_OBJECT
public slots:
    void Celsius_Action();
    void Kelvin_Action();
    void dataEntryV_TextChange();
    void dataEntryT_TextChange();
    void kgm3_Action();
    void cm3mol_Action();
    void Clear_Action();

protected:
    // temperatureUnit: the label of the temperature's unit; volume: the controls of the volume
    // entry dataEntryV.
    TemperatureVolumeWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                            QStringList resultLabels, const char* temperatureUnit, const VolumeControls& volume);

    // The first steps of every calculation: BeginCalculation, the typed temperature (K) and
    // molar volume (cm3/mol), and the pressure (MPa) the model gives there; empty, with the
    // message of each entry refused, of a temperature not above 273.15 K, or of no pressure.
    struct EnteredState {
        double T, V, P;
    };
    std::optional<EnteredState> CheckedState();

    void Event_Activate() override;
    void RefreshLiveLabels() override;

private:
    const char* TemperatureUnit;
    VolumeControls Volume;
};
