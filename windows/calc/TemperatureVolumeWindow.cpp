/*
 * Provides the shared part of a calculation window driven by a typed temperature and molar volume.
 * The constructor connects the controls by name, so the layout passed in by a derived class must
 * contain the names used here. An edit of either entry clears the results, and CheckedState turns
 * both entries into one state with its pressure, or into nothing once a message has been given.
 */
#include "windows/calc/TemperatureVolumeWindow.h"

#include "app/ProgramState.h"

TemperatureVolumeWindow::TemperatureVolumeWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                                                 QStringList resultLabels, const char* temperatureUnit,
                                                 const VolumeControls& volume)
    : CalcWindow(title, size, layout, std::move(resultLabels)), TemperatureUnit(temperatureUnit), Volume(volume) {
    onSelected("Celsius", &TemperatureVolumeWindow::Celsius_Action);
    onSelected("Kelvin", &TemperatureVolumeWindow::Kelvin_Action);
    onEdited("dataEntryV", &TemperatureVolumeWindow::dataEntryV_TextChange);
    onEdited("dataEntryT", &TemperatureVolumeWindow::dataEntryT_TextChange);
    onSelected("kgm3", &TemperatureVolumeWindow::kgm3_Action);
    onSelected("cm3mol", &TemperatureVolumeWindow::cm3mol_Action);
    onClicked("Clear", &TemperatureVolumeWindow::Clear_Action);
}

std::optional<TemperatureVolumeWindow::EnteredState> TemperatureVolumeWindow::CheckedState() {
    if (!BeginCalculation()) return std::nullopt;
    const double T = TemperatureK("dataEntryT");
    const bool failed = T <= 0;
    if (failed) Fail("error: put a valid number for temperature");
    // The volume is checked even after a refused temperature, so one run can report on both
    // entries.
    const double V = CheckedMolarVolume(Volume, failed, "error: put a valid number for molar volume");
    if (V == 0) return std::nullopt;
    // The limit itself is refused: 0 °C is 273.15 K and stops here, while 20 °C, or 293.15 K, goes
    // on. The test stands before PressureOfState, so the model is not asked for a pressure at a
    // colder state.
    if (T <= EOS::LowestTemperature) {
        Fail("error: temperature must exceed 273.15 Kelvin");
        return std::nullopt;
    }
    const std::optional<double> P = PressureOfState(OwnComposition(), T, V);
    if (!P) return std::nullopt;
    return EnteredState{T, V, *P};
}

void TemperatureVolumeWindow::dataEntryV_TextChange() {
    EOS::LastVolume = Number("dataEntryV");
    ShowConversion(Volume);
    ClearResults();
}

void TemperatureVolumeWindow::dataEntryT_TextChange() {
    EOS::LastTemperature = TemperatureK("dataEntryT");
    ClearResults();
}

// Both unit buttons make the same call, which receives the label and the entry but not the unit
// chosen.
void TemperatureVolumeWindow::Kelvin_Action() { TemperatureUnitSelected(TemperatureUnit, "dataEntryT"); }
void TemperatureVolumeWindow::Celsius_Action() { TemperatureUnitSelected(TemperatureUnit, "dataEntryT"); }
void TemperatureVolumeWindow::cm3mol_Action() { VolumeUnitSelected(Volume); }
void TemperatureVolumeWindow::kgm3_Action() { VolumeUnitSelected(Volume); }

void TemperatureVolumeWindow::Clear_Action() { ClearAll({"dataEntryV", "dataEntryT"}, Volume); }

void TemperatureVolumeWindow::Event_Activate() { CheckComposition(); }

void TemperatureVolumeWindow::RefreshLiveLabels() { ShowConversion(Volume); }
