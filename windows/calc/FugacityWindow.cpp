#include "windows/calc/FugacityWindow.h"

#include <QLabel>

#include "app/NumberText.h"
#include "eos/frame/Frame.h"
#include "eos/procedures/OnePhaseState.h"

namespace {

using namespace Layout;

// The result and its conversion line are wide, with the unit moved aside, and the list
// is as wide as the frame allows, its font small enough for five rows, so that every number
// is read whole.
const Control Controls[] = {
    {Label, "FluidComponent", {20, 20, 370, 25}, "Fluid", {.size = 16}},
    {Label, "Temperature", {20, 169, 120, 25}, "Temperature", {.size = 16}},
    {TextField, "dataEntryT", {145, 169, 100, 25}, "", {.size = 16}},
    {Label, "Unit0", {255, 169, 80, 25}, "Kelvin", {.size = 16}},
    {Label, "Parameter1", {20, 239, 120, 25}, "Pressure", {.size = 16}},
    {TextField, "dataEntryPV", {145, 239, 100, 25}, "", {.size = 16}},
    {Label, "Unit1", {255, 239, 80, 25}, "MPa", {.size = 16}},
    {Label, "Density1", {30, 268, 315, 20}, "", {.size = 12}},
    {PushButton, "parametercalculation", {20, 315, 150, 25}, "volume calculation", {.size = 14}},
    {Label, "extra1", {190, 315, 260, 25}, "", {.size = 10, .flags = Multiline | Italic}},
    {Label, "Parameter2", {30, 350, 110, 25}, "Molar Volume", {.size = 16}},
    {Label, "ResultPV", {145, 350, 185, 25}, "", {.size = 16}},
    {Label, "Unit2", {335, 350, 75, 25}, "cm³/mol", {.size = 16}},
    {Label, "Density2", {30, 375, 420, 20}, "", {.size = 12}},
    {Rectangle, "Rectangle1", {20, 410, 430, 220}},
    {PushButton, "calculate", {30, 420, 100, 30}, "calculate", {.in = "Rectangle1", .size = 16, .flags = Upright}},
    {Label, "warning", {150, 420, 280, 30}, "", {.in = "Rectangle1", .size = 10, .flags = Multiline, .colour = Red}},
    {GroupBox, "GroupBox3", {24, 455, 422, 170}, "Fugacities", {.size = 18}},
    {ListBox, "ListBox1", {30, 485, 410, 130}, "gas\tmolefraction\tfugacity (MPa)\tcoefficient",
     {.in = "GroupBox3", .size = 12, .flags = Headings, .columns = 4, .widths = "12%, 28%, 30%, 30%"}},
    {GroupBox, "GroupBox2", {20, 55, 430, 95}, "Select Parameters"},
    {RadioButton, "RadioButtonTP", {35, 85, 385, 25}, " Temperature and Pressure (numerical method)",
     {.in = "GroupBox2", .size = 14, .flags = Selected}},
    {RadioButton, "RadioButtonTV", {35, 115, 385, 25}, " Temperature and Molar Volume (analytical solution)",
     {.in = "GroupBox2", .size = 14}},
    {GroupBox, "GroupBox5", {350, 159, 100, 70}, "Temp. Unit"},
    {RadioButton, "Kelvin", {360, 183, 80, 17}, " Kelvin", {.in = "GroupBox5", .flags = Selected}},
    {RadioButton, "Celsius", {360, 203, 80, 17}, " °Celsius", {.in = "GroupBox5"}},
    {GroupBox, "GroupBox6", {350, 234, 100, 70}, "Vol. Unit"},
    {RadioButton, "cm3mol", {361, 258, 80, 17}, " cm³/mol", {.in = "GroupBox6", .flags = Selected}},
    {RadioButton, "kgm3", {361, 278, 80, 17}, " g/cm³", {.in = "GroupBox6"}},
    {PushButton, "Clear", {385, 10, 65, 25}, "clear all"},
};

// The entry's volume controls in temperature-molar-volume mode.
const CalcWindow::VolumeControls Volume{"dataEntryPV", "Unit1", "Parameter1", "Density1"};

const char* const VolumeNote = "*molar volume calculations can be compared to the sub-menu ´Molar Volumes´";

// Names in the list; the salts are liquids at these conditions.
const char* const ListedNames[EOS::NumComponents] = {"H2O", "CO2", "CH4", "NaCl (l)", "KCl (l)"};

}  // namespace

FugacityWindow::FugacityWindow()
    : CalcWindow("Fugacities", {470, 650}, Controls, {"ResultPV", "Density2", "warning"}) {
    ShowModeTexts();
    onEdited("dataEntryPV", &FugacityWindow::dataEntryPV_TextChange);
    onEdited("dataEntryT", &FugacityWindow::dataEntryT_TextChange);
    onSelected("RadioButtonTP", &FugacityWindow::RadioButtonTP_Action);
    onSelected("RadioButtonTV", &FugacityWindow::RadioButtonTV_Action);
    onClicked("parametercalculation", &FugacityWindow::parametercalculation_Action);
    onSelected("kgm3", &FugacityWindow::kgm3_Action);
    onSelected("cm3mol", &FugacityWindow::cm3mol_Action);
    onSelected("Kelvin", &FugacityWindow::Kelvin_Action);
    onSelected("Celsius", &FugacityWindow::Celsius_Action);
    onClicked("Clear", &FugacityWindow::Clear_Action);
    onClicked("calculate", &FugacityWindow::calculate_Action);
    setKeyboardOrder({"calculate", "dataEntryPV", "dataEntryT", "RadioButtonTP", "RadioButtonTV",
                      "parametercalculation", "kgm3", "cm3mol", "Kelvin", "Celsius", "Clear", "ListBox1"});
    CentreOnScreen();
}

FugacityWindow* FugacityWindowInstance() { return OpenInstance<FugacityWindow>(); }

void FugacityWindow::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

// The names and units beside the entry and the result, and the parameter button, by mode
// and volume unit.
void FugacityWindow::ShowModeTexts() {
    const bool byPressure = Selected("RadioButtonTP");
    const QString volumeName = Selected("kgm3") ? QStringLiteral("Density") : QStringLiteral("Molar Volume");
    const QString volumeUnit = Selected("kgm3") ? QStringLiteral("g/cm³") : QStringLiteral("cm³/mol");
    SetText("Parameter1", byPressure ? QStringLiteral("Pressure") : volumeName);
    SetText("Unit1", byPressure ? QStringLiteral("MPa") : volumeUnit);
    SetText("Parameter2", byPressure ? volumeName : QStringLiteral("Pressure"));
    SetText("Unit2", byPressure ? volumeUnit : QStringLiteral("MPa"));
    control<QAbstractButton>("parametercalculation")
        ->setText(byPressure ? QStringLiteral("volume calculation") : QStringLiteral("pressure calculation"));
    SetText("extra1", byPressure ? QString::fromUtf8(VolumeNote) : QString());
}

// While a molar volume or density is typed, the other of the two; nothing for a pressure.
void FugacityWindow::ShowEntryConversion() {
    const double v = Number("dataEntryPV");
    QString text;
    if (Selected("RadioButtonTV") && v > 0) {
        const QString converted = Text(EOS::MixtureDensity(OwnComposition(), v));
        text = Selected("kgm3") ? "corresponding molar volume  =  " + converted + " cm³/mol"
                                : "corresponding density  =  " + converted + " g/cm³";
    }
    SetText("Density1", text);
}

void FugacityWindow::dataEntryPV_TextChange() {
    ClearResults();
    ShowEntryConversion();
}

void FugacityWindow::dataEntryT_TextChange() { ClearResults(); }

void FugacityWindow::RadioButtonTP_Action() { ModeSelected(); }
void FugacityWindow::RadioButtonTV_Action() { ModeSelected(); }

// A new mode gives both entries another meaning.
void FugacityWindow::ModeSelected() {
    SetText("dataEntryPV", QString());
    SetText("dataEntryT", QString());
    SetText("Density1", QString());
    ClearResults();
    ShowModeTexts();
}

void FugacityWindow::kgm3_Action() { VolumeUnitChanged(); }
void FugacityWindow::cm3mol_Action() { VolumeUnitChanged(); }

// The unit is that of the result in temperature-pressure mode, whose typed pressure stays,
// and that of the entry in temperature-molar-volume mode.
void FugacityWindow::VolumeUnitChanged() {
    ShowModeTexts();
    if (Selected("RadioButtonTV")) {
        SetText("dataEntryPV", QString());
        SetText("Density1", QString());
    }
    ClearResults();
}

void FugacityWindow::Kelvin_Action() { TemperatureUnitSelected("Unit0", "dataEntryT"); }
void FugacityWindow::Celsius_Action() { TemperatureUnitSelected("Unit0", "dataEntryT"); }

// The window returns to temperature-pressure mode, its names by the selected volume unit;
// the units stay.
void FugacityWindow::Clear_Action() {
    SetText("dataEntryT", QString());
    SetText("dataEntryPV", QString());
    SetText("Density1", QString());
    Select("RadioButtonTP");
    ShowModeTexts();
    ClearResults();
    SetText("Density2", Selected("kgm3") ? QStringLiteral("corresponding molar volume")
                                         : QStringLiteral("corresponding density"));
}

void FugacityWindow::Event_Activate() {
    CheckComposition();
    ShowEntryConversion();
}

void FugacityWindow::parametercalculation_Action() {
    if (!BeginCalculation()) return;
    const EOS::Composition x = OwnComposition();
    const double T = TemperatureK("dataEntryT");
    const double typed = Number("dataEntryPV");
    if (!(T > 0) || !(typed > 0)) {
        Fail("error: put valid numbers");
        return;
    }
    // The model has no state at or below 0 °C: neither a volume nor a pressure.
    if (T <= EOS::LowestTemperature) {
        Fail("error: temperature must exceed 273.15 Kelvin");
        return;
    }
    if (Selected("RadioButtonTP"))
        ShowMolarVolume(x, T, typed);
    else
        ShowPressure(x, T);
}

// Temperature-pressure mode: the molar volume (or density) by the shared automatic search.
void FugacityWindow::ShowMolarVolume(const EOS::Composition& x, double T, double P) {
    const bool density = Selected("kgm3");
    const EOS::OnePhaseState state = EOS::StateAtTP(x, T, P);
    if (!state.Found) {
        Fail("no numerical solution for molar volume");
        return;
    }
    const double V = state.V;
    const double rho = EOS::MixtureDensity(x, V);
    ClearResults();
    SetText("ResultPV", Text(density ? rho : V));
    SetText("Density2", density ? "corresponding molar volume = " + Text(V) + " cm³/mol"
                                : "corresponding density = " + Text(rho) + " g/cm³");
    SetText("warning", RangeWarning(x, T, P));
}

// Temperature-molar-volume mode: the pressure of the typed molar volume (or density).
void FugacityWindow::ShowPressure(const EOS::Composition& x, double T) {
    const double V = CheckedMolarVolume(Volume, false, "error: put valid numbers");
    if (V == 0) return;
    const std::optional<double> found = PressureOfState(x, T, V);
    if (!found) return;
    const double P = *found;
    ClearResults();
    SetText("ResultPV", Text(P));
    SetText("warning", RangeWarning(x, T, P));
}

// A failed fugacity calculation leaves the state it was given in place.
void FugacityWindow::FailFugacities(const QString& message) {
    ResultsCleared();
    SetText("warning", message);
}

void FugacityWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    // The state as the window holds it: one member typed, the other shown by the parameter
    // calculation, read back from its text.
    const EOS::Composition x = OwnComposition();
    const double T = TemperatureK("dataEntryT");
    const double typed = Number("dataEntryPV");
    const double shown = TextNumber(Label("ResultPV")->text());
    const bool byPressure = Selected("RadioButtonTP");
    const bool density = Selected("kgm3");

    const double lowest = x[EOS::H2O] == 1 ? EOS::WaterTriplePointTemperature : EOS::RangeLowestTemperature;
    if (!(T > 0) || T < lowest || !(typed > 0) || !(shown > 0)) {
        FailFugacities("Error: remind lower temperature limits, or incorrect number of molar volume or pressure");
        return;
    }
    const double P = byPressure ? typed : shown;
    const double volume = byPressure ? shown : typed;
    const double V = density ? EOS::MixtureDensity(x, volume) : volume;
    const EOS::Fugacities fugacities = EOS::FugacitiesFromArrayForms(x, T, P, V, true);
    if (!fugacities.Found) {
        FailFugacities("error: no fugacities, the state lies outside the model");
        return;
    }
    ResultsCleared();
    auto* list = control<QTableWidget>("ListBox1");
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (x[i] > 0)
            AddRow(list, {ListedNames[i], Text(x[i]), Text(fugacities.Values[i]), Text(fugacities.Coefficients[i])});
    SetText("warning", RangeWarning(x, T, P));
}
