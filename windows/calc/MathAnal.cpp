/*
 * Tabulates the difference between a given pressure and the pressure calculated at a series of
 * molar volumes, so that a change of sign shows where a root lies. ShowMolarVolumeAnalysis hands
 * over temperature and pressure, Analyse keeps them, and calculate_Action joins them with the two
 * typed limits. Rows reach the list one by one through a callback while the table is being made.
 * An edited limit or other conditions empty the list, because its rows hold for one set of inputs.
 */
#include "windows/calc/MathAnal.h"

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/procedures/ZeroFunctionTables.h"

#include <QTableWidget>

#include <cmath>

using namespace Layout;

namespace {

const Control AnalysisLayout[] = {
    {ListBox, "ListBox1", {40, 385, 280, 190}, "Molar Volume\tZero-function (MPa)",
     {.size = 12, .flags = Upright | Headings, .widths = "50%, 50%"}},
    {Label, "Label1", {20, 54, 320, 80},
     "The numerical analysis is a root-finding procedure\nwith a function that must be equal to zero, comparing "
     "pressure calculation at selected molar volume with the given pressure:",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText3", {20, 220, 330, 35},
     "Select a molar volume interval in which the value of this\nfunction is calculated:",
     {.size = 12, .flags = Multiline}},
    {TextField, "dataEntryUpper", {140, 300, 100, 25}, ""},
    {Label, "StaticText4", {250, 300, 65, 25}, "cm3/mol"},
    {TextField, "dataEntryLower", {140, 270, 100, 25}, ""},
    {Label, "StaticText6", {250, 270, 65, 25}, "cm3/mol"},
    {Label, "warning", {150, 345, 180, 30}, "", {.size = 12, .flags = Multiline, .colour = Red}},
    {Label, "FluidComponent", {20, 20, 320, 25}, "Fluid", {.size = 16}},
    {Label, "StaticTextPres", {20, 175, 330, 20}, "Pressure = ", {.size = 12}},
    {Label, "StaticTextTemp", {20, 195, 330, 20}, "Temperature = ", {.size = 12}},
    {Rectangle, "Rectangle1", {20, 165, 320, 1}},
    {Label, "LowerVm", {50, 270, 85, 25}, "lower limit"},
    {Label, "UpperVm", {50, 300, 85, 25}, "upper limit"},
    {PushButton, "calculate", {20, 345, 100, 30}, "calculate", {.size = 16, .flags = Upright}},
    {Label, "Label2", {75, 135, 200, 20}, "f(zero) = P(given) - P(calc.) = 0", {.size = 12, .flags = Multiline | Italic}},
};

}  // namespace

MathAnal::MathAnal()
    : CalcWindow("Mathematical Analysis Molar Volumes", {360, 590}, AnalysisLayout, {"warning"}) {
    onEdited("dataEntryUpper", &MathAnal::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &MathAnal::dataEntryLower_TextChange);
    onClicked("calculate", &MathAnal::calculate_Action);
}

MathAnal* MathAnalInstance() { return OpenInstance<MathAnal>(); }

// The conditions are handed over before the window is shown, so that it appears with their
// captions and without a table of other conditions.
void ShowMolarVolumeAnalysis(double temperature, double pressure) {
    EOS::LastTemperature = temperature;
    EOS::LastPressure = pressure;
    MathAnal* analysis = MathAnalInstance();
    analysis->Analyse(temperature, pressure);
    ShowWindow(analysis);
}

void MathAnal::Analyse(double temperature, double pressure) {
    // Compared before the new values are stored: afterwards both pairs would be equal and an
    // outdated table would stay. The same pair handed over again keeps the table.
    if (temperature != GivenTemperature || pressure != GivenPressure) ClearResults();
    GivenTemperature = temperature;
    GivenPressure = pressure;
    ShowGiven();
}

void MathAnal::ShowGiven() {
    const double T = GivenTemperature, P = GivenPressure;
    // The largest pressures have no value in bar: 10 P overflows.
    const double bar = P * 10;
    // 25 MPa is followed by 250 bar in brackets. A pressure of 0, the value before Analyse is
    // first called, leaves the bare caption.
    SetText("StaticTextPres", P > 0 ? "Pressure = " + Text(P) + " MPa" +
                                          (std::isfinite(bar) ? " (" + Text(bar) + " bar)" : QString())
                                    : "Pressure = ");
    SetText("StaticTextTemp",
            T > 0 ? "Temperature = " + Text(T) + " K (" + Text(T - EOS::CelsiusZero) + " °C)" : "Temperature = ");
}

// Setting the row count to 0 deletes the rows but keeps the column headings, which
// QTableWidget::clear would remove as well.
void MathAnal::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void MathAnal::dataEntryUpper_TextChange() { ClearResults(); }
void MathAnal::dataEntryLower_TextChange() { ClearResults(); }

void MathAnal::Event_Activate() {
    SetText("StaticText6", "cm³/mol");
    SetText("StaticText4", "cm³/mol");
    CheckComposition();
}

void MathAnal::calculate_Action() {
    if (!BeginCalculation()) return;
    // The run's inputs are read once: the table belongs to them alone.
    const EOS::Composition x = OwnComposition();
    const double T = GivenTemperature, P = GivenPressure;
    const double lower = Number("dataEntryLower");
    const double upper = Number("dataEntryUpper");
    const std::vector<double> volumes = EOS::TableArguments(lower, upper, EOS::ZeroFunctionSteps);
    ClearResults();
    // Written as !(lower > 0) and not as lower <= 0, so that NaN is refused too. An empty list of
    // volumes is reported in the same way as a missing limit.
    if (!(lower > 0) || !(upper > 0) || volumes.empty()) {
        Fail("boundaries are not defined");
        return;
    }
    if (!(T > 0) || !(P > 0)) {
        Fail("temperature or pressure are not defined");
        return;
    }
    auto* list = control<QTableWidget>("ListBox1");
    // The limits are typed in cm³/mol, the unit the model works in, so the rows are shown with an
    // offset of 0.
    Stoppable([&] {
        return EOS::VolumeZeroFunctionTable(x, T, P, volumes,
                                            [&](const EOS::ZeroFunctionRow& row) { TabulateZeroFunction(list, row, 0); });
    });
}

// A row without a value is still added, so that a gap in the model's range is visible at its own
// argument.
void TabulateZeroFunction(QTableWidget* list, const EOS::ZeroFunctionRow& row, double offset) {
    CalcWindow::AddRow(list, {ArgumentText(row.Argument, offset),
                              row.Value ? NumberText(*row.Value) : QStringLiteral("outside the model")});
}
