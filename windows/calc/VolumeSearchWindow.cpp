#include "windows/calc/VolumeSearchWindow.h"

#include "windows/calc/VolumeWindow.h"

VolumeSearchWindow::VolumeSearchWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                                       QStringList resultLabels)
    : CalcWindow(title, size, layout, std::move(resultLabels)) {
    onEdited("dataEntryP", &VolumeSearchWindow::dataEntryP_TextChange);
    onEdited("dataEntryT", &VolumeSearchWindow::dataEntryT_TextChange);
    onClicked("Clear", &VolumeSearchWindow::Clear_Action);
    onSelected("Kelvin", &VolumeSearchWindow::Kelvin_Action);
    onSelected("Celsius", &VolumeSearchWindow::Celsius_Action);
    onSelected("ChoiceA", &VolumeSearchWindow::ChoiceA_Action);
    onSelected("ChoiceM", &VolumeSearchWindow::ChoiceM_Action);
    onEdited("dataEntryUpper", &VolumeSearchWindow::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &VolumeSearchWindow::dataEntryLower_TextChange);
    onClicked("Analysis", &VolumeSearchWindow::Analysis_Action);
}

void VolumeSearchWindow::dataEntryP_TextChange() {
    EOS::LastPressure = Number("dataEntryP");
    ClearResults();
}

void VolumeSearchWindow::dataEntryT_TextChange() {
    EOS::LastTemperature = TemperatureK("dataEntryT");
    ClearResults();
}

void VolumeSearchWindow::Kelvin_Action() { TemperatureUnitChanged(); }
void VolumeSearchWindow::Celsius_Action() { TemperatureUnitChanged(); }

// The typed temperature is not converted, and limits found for it no longer hold.
void VolumeSearchWindow::TemperatureUnitChanged() {
    TemperatureUnitSelected("StaticText3", "dataEntryT");
    ShowLimitEntries(false);
}

void VolumeSearchWindow::ChoiceA_Action() {
    ShowLimitEntries(true);
    ClearResults();
}

void VolumeSearchWindow::ChoiceM_Action() {
    ShowLimitEntries(false);
    ClearResults();
}

void VolumeSearchWindow::dataEntryUpper_TextChange() { ClearResults(); }
void VolumeSearchWindow::dataEntryLower_TextChange() { ClearResults(); }

void VolumeSearchWindow::Clear_Action() {
    Select("ChoiceA");
    ClearAll({"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"});
}

void VolumeSearchWindow::Analysis_Action() {
    ShowMolarVolumeAnalysis(TemperatureK("dataEntryT"), Number("dataEntryP"));
}

double VolumeSearchWindow::ShowMolarVolumeAtTP(const EOS::Composition& x, double T, double P,
                                               const QString& densityUnit) {
    const std::optional<EOS::MolarVolumeResult> found = SearchMolarVolume(x, T, P);
    if (!found) return 0;

    const double V = found->V;
    ClearResults();
    SetText("Result", Text(V));
    SetText("IterationResult", Text(found->Solver.Iterations));
    SetText("DensityResult", "corresponding density: " + Text(EOS::MixtureDensity(x, V)) + densityUnit);
    // Central difference over 2e-6 cm3/mol; a side outside the model has no pressure.
    const double P1 = EOS::PressureTV(x, T, V - 1e-6);
    const double P2 = EOS::PressureTV(x, T, V + 1e-6);
    SetText("Slope", P1 != 0 && P2 != 0 ? "slope (dP/dV) = " + Text((P2 - P1) / 2e-6)
                                        : QStringLiteral("slope (dP/dV): not defined"));
    return V;
}
