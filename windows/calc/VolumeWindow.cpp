/*
 * Lays out the molar-volume window and runs its calculation, leaving the entries, the checks and
 * the search to the base class. The calculation goes through composition, state check, search,
 * warnings and mixture volumes, and stops at the first step that fails, leaving that step's
 * message in place. The volume found is handed on to the later steps, so the warnings, the ideal
 * mixture and the excess all refer to the same root. Controls are reached by the names in the
 * layout table, so a name changed there must be changed in the code too.
 */
#include "windows/calc/VolumeWindow.h"

#include "app/ProgramState.h"
#include "eos/procedures/MixtureVolumes.h"

#include <QTableWidget>

#include <cmath>

using namespace Layout;

namespace {

// A red message label that wraps its text.
constexpr Style Message(const char* in, double size) { return {.in = in, .size = size, .flags = Multiline, .colour = Red}; }

// The result labels are wide and left-aligned in one column, with their neighbours
// moved aside: a result is shown with every digit that reads back to the same number.
const Control VolumeLayout[] = {
    {Label, "Pressure", {20, 60, 100, 25}, "Pressure", {.size = 16}},
    {Label, "Temperature", {20, 100, 100, 25}, "Temperature", {.size = 16}},
    {TextField, "dataEntryP", {125, 60, 110, 25}, "", {.size = 16}},
    {TextField, "dataEntryT", {125, 100, 110, 25}, "", {.size = 16}},
    {Label, "StaticText4", {245, 60, 80, 25}, "MPa", {.size = 16}},
    {Label, "StaticText3", {245, 100, 80, 25}, "Kelvin", {.size = 16}},
    {PushButton, "Clear", {370, 10, 65, 25}, "clear all"},
    {GroupBox, "GroupBox2", {330, 80, 100, 70}, "Temp. Unit"},
    {RadioButton, "Kelvin", {340, 104, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {RadioButton, "Celsius", {340, 124, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {GroupBox, "GroupBox4", {20, 170, 410, 170}, "Select bracketing limits Root-Finding Method"},
    {RadioButton, "ChoiceA", {40, 240, 20, 20}, "", {.in = "GroupBox4", .size = 18, .flags = Selected}},
    {RadioButton, "ChoiceM", {40, 275, 20, 20}, "", {.in = "GroupBox4", .size = 18}},
    {Label, "Label0", {40, 195, 340, 35},
     "The complexity of the equation of state can result in a variety of solutions of the molar volume",
     {.in = "GroupBox4", .size = 12, .flags = Multiline}},
    {Label, "TextChoice0", {60, 240, 80, 20}, "automatic*", {.in = "GroupBox4", .flags = Italic}},
    {Label, "TextChoice1", {60, 275, 60, 20}, "manual:", {.in = "GroupBox4", .flags = Italic}},
    {Label, "UpperVm", {130, 275, 85, 20}, "upper value", {.in = "GroupBox4"}},
    {TextField, "dataEntryUpper", {220, 275, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "StaticText2", {330, 275, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "LowerVm", {130, 305, 85, 20}, "lower value", {.in = "GroupBox4"}},
    {TextField, "dataEntryLower", {220, 305, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "Label2", {330, 305, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "Label3", {185, 240, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox4", .size = 10, .flags = Multiline | Italic}},
    {Rectangle, "Rectangle3", {35, 265, 380, 1}, "", {.in = "GroupBox4"}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {Rectangle, "Rectangle4", {20, 380, 410, 390}},
    {Label, "Result", {190, 450, 165, 25}, "", {.in = "Rectangle4", .size = 16}},
    {Label, "MolarVolume", {84, 450, 100, 25}, "Molar Volume", {.in = "Rectangle4", .size = 16}},
    {Label, "IterationResult", {225, 526, 100, 20}, "", {.in = "Rectangle4"}},
    // Four lines, with the rows under it closer together: the range warning of pure water and
    // the note of an unstable or a metastable state, two lines each.
    {Label, "warning", {125, 388, 300, 58}, "", Message("Rectangle4", 12)},
    {Label, "StaticText1", {358, 450, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16}},
    {PushButton, "calculate", {30, 390, 90, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    {Label, "DensityResult", {90, 478, 320, 20}, "corresponding density:", {.in = "Rectangle4"}},
    {Label, "numiter", {90, 526, 130, 20}, "number of iterations", {.in = "Rectangle4"}},
    {Label, "Slope", {86, 502, 342, 20}, "slope (dP/dV) =", {.in = "Rectangle4"}},
    {Label, "ResultIdeal", {190, 560, 165, 25}, "", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label6", {358, 560, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label5", {30, 560, 100, 25}, "Ideal mixture", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "ExcessMolarVolume", {30, 610, 155, 25}, "Excess Molar Volume",
     {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "ExcessVol", {190, 610, 165, 25}, "", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Label4", {358, 610, 65, 25}, "cm3/mol", {.in = "Rectangle4", .size = 16, .flags = Opaque}},
    {Label, "Ideals", {30, 585, 395, 20}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline | Opaque}},
    {Label, "ExcessDensity", {30, 635, 395, 20}, "", {.in = "Rectangle4", .size = 12, .flags = Multiline | Opaque}},
    {Line, "Line1", {40, 550, 370, 0}, "", {.in = "Rectangle4"}},
    {PushButton, "Analysis", {265, 345, 170, 25}, "detection of multiple solutions", {.size = 10}},
    {ListBox, "ListBox1", {30, 670, 390, 90}, "gas\tVm (pure gas) cm³/mol\tpartial Vm (dV/dn) cm³/mol",
     {.size = 12, .flags = Headings, .columns = 3, .widths = "18%, 39%, 43%"}},
};

// Names in the component list; the salts are liquids at these conditions.
const char* const ListedNames[EOS::NumComponents] = {"H2O", "CO2", "CH4", "NaCl(l)", "KCl(l)"};

// Differences smaller than this are rounding, shown as 0.
constexpr double ExcessResolution = 1e-7;
// Takes the absolute value, so that a tiny negative difference does not appear as a negative
// excess: 3e-8 and -3e-8 both become 0, while -2e-7 is returned unchanged. The same threshold
// serves the excess volume in cm³/mol and the excess density in g/cm³.
double Resolved(double v) { return std::abs(v) < ExcessResolution ? 0 : v; }

}  // namespace

// The list names the labels that hold results, and each must exist in VolumeLayout. The table
// ListBox1 is not a label and is emptied by ResultsCleared instead. The layout is passed as a
// span, which does not own its controls; that works because the array has static storage.
VolumeWindow::VolumeWindow()
    : VolumeSearchWindow("Molar Volumes", {450, 785}, VolumeLayout,
                         {"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal", "Ideals",
                          "ExcessVol", "ExcessDensity"}) {
    // The base constructor has already connected the shared controls, which leaves just this
    // button.
    onClicked("calculate", &VolumeWindow::calculate_Action);
}

VolumeWindow* VolumeWindowInstance() { return OpenInstance<VolumeWindow>(); }

// Removes the rows but keeps the column headings. Without it, the rows of a new calculation would
// be added below those of the previous one.
void VolumeWindow::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void VolumeWindow::Event_Activate() {
    // The layout table spells these units with a plain 3; the superscript is put in when the
    // window is activated.
    for (const char* unit : {"StaticText2", "Label2", "StaticText1"}) SetText(unit, "cm³/mol");
    // The window has no entry for the composition, which is set elsewhere, so it is looked at on
    // activation.
    CheckComposition();
}

void VolumeWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    const EOS::Composition x = OwnComposition();
    // Any NaCl at all, however little, raises the lower limit to 573.15 K: 500 K is refused for a
    // fluid with 0.01 NaCl but accepted for pure CO2.
    const auto state = CheckedTemperatureAndPressure(x, x[EOS::NaCl] > 0);
    if (!state) return;
    // The edit slots store these values too, but the other volume windows write to the same two
    // variables. Storing them again makes the last values those of this calculation, and only once
    // they have passed the checks.
    EOS::LastTemperature = state->T;
    EOS::LastPressure = state->P;
    const double V = ShowMolarVolumeAtTP(x, state->T, state->P, " g/cm³");
    // 0 means that no volume was found. The message is already on display, so the warning label
    // must not be written over.
    if (V == 0) return;
    // Set after ShowMolarVolumeAtTP, which empties the result labels, this one among them.
    // OutsideBracketNote also depends on that call, since it compares V with the limits kept by
    // the latest search.
    SetText("warning", Joined({StateWarnings(x, state->T, V, state->P), OutsideBracketNote(V)}));
    ShowMixtureVolumes(x, state->T, state->P, V);
}

// The pure-component and partial molar volumes, the ideal mixture formed from
// the first, and the excess of the fluid over it.
void VolumeWindow::ShowMixtureVolumes(const EOS::Composition& x, double T, double P, double V) {
    // Takes the V already found for the mixture, so the excess is measured from the root on
    // display, a manually bracketed one included.
    const EOS::MixtureVolumes volumes = EOS::MixtureVolumesAtTP(x, T, P, V);
    // The excess is a difference from the ideal volume, so without the latter neither can be
    // given. Both show dashes, the two density lines stay empty and the list gets no rows.
    if (!volumes.IdealFound) {
        SetText("ResultIdeal", "---");
        SetText("ExcessVol", "---");
        return;
    }
    SetText("ResultIdeal", Text(volumes.Ideal));
    SetText("Ideals", "corresponding ideal density: " + Text(volumes.IdealDensity) + " g/cm³");
    // Only the excess values pass through Resolved: as differences of nearly equal numbers they
    // can consist of rounding alone. An excess of 4e-9 is shown as 0.
    SetText("ExcessVol", Text(Resolved(volumes.Excess)));
    SetText("ExcessDensity", "corresponding excess density: " + Text(Resolved(volumes.ExcessDensity)) + " g/cm³");

    auto* list = control<QTableWidget>("ListBox1");
    // The index serves the names and the volumes alike, so ListedNames has to keep the component
    // order of the equation of state. A component without a positive pure volume gets no row. One
    // whose partial volume is missing keeps its row, with "not found" in the last column.
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (volumes.Pure[i] > 0)
            AddRow(list, {ListedNames[i], Text(volumes.Pure[i]),
                          volumes.Partial[i] ? Text(*volumes.Partial[i]) : QStringLiteral("not found")});
}
