#include "windows/calc/VolumeSearchWindow.h"

#include "app/ProgramState.h"
#include "windows/calc/MathAnal.h"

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
    TemperatureOrPressureChanged();
}

void VolumeSearchWindow::dataEntryT_TextChange() {
    EOS::LastTemperature = TemperatureK("dataEntryT");
    TemperatureOrPressureChanged();
}

void VolumeSearchWindow::Kelvin_Action() { TemperatureUnitChanged(); }
void VolumeSearchWindow::Celsius_Action() { TemperatureUnitChanged(); }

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
    ClearEntries();
}

void VolumeSearchWindow::ClearEntries() { ClearAll({"dataEntryP", "dataEntryT", "dataEntryUpper", "dataEntryLower"}); }

void VolumeSearchWindow::Analysis_Action() {
    ShowMolarVolumeAnalysis(TemperatureK("dataEntryT"), Number("dataEntryP"));
}

double VolumeSearchWindow::ShowMolarVolumeAtTP(const EOS::Composition& x, double T, double P,
                                               const QString& densityUnit) {
    const std::optional<EOS::MolarVolumeWithSlope> found = SearchMolarVolumeAndSlope(x, T, P);
    if (!found) return 0;

    const double V = found->Volume.V;
    ClearResults();
    SetText("Result", Text(V));
    SetText("IterationResult", Text(found->Volume.Solver.Iterations));
    SetText("DensityResult", "corresponding density: " + Text(EOS::MixtureDensity(x, V)) + densityUnit);
    SetText("Slope", found->Slope ? "slope (dP/dV) = " + Text(*found->Slope) + " MPa/(cm³/mol)"
                                  : QStringLiteral("slope (dP/dV): not defined"));
    return V;
}
