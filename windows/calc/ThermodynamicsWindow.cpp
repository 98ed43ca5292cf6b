/*
 * Computes the Helmholtz energy of the mixture at a typed temperature and pressure and splits it
 * into its four contributions. calculate_Action checks the entries, searches for the molar volume,
 * evaluates the energies at that volume and stores them in Energies. ShowEnergies is the one place
 * that prints them, so a change of unit redraws the stored values without a new search. The
 * controls lie on a page taller than the window, moved by a scroll bar.
 */
#include "windows/calc/ThermodynamicsWindow.h"

#include <QFrame>

#include "app/ProgramState.h"
#include "eos/procedures/HelmholtzEnergy.h"
#include "windows/notes/NotePages.h"

namespace {

using namespace Layout;

// The rectangle that carries every control except the scroll bar, directly or through a group box
// on it, so that they all move together. The constructor looks it up by this name.
constexpr const char* Page = "Rectangle1";
// Height of the whole page. The window shows 600 of it, and the remaining 820 - 600 = 220 is the
// scroll bar's maximum in the layout, so a change here has to be carried over there and to the
// window size.
constexpr int PageHeight = 820;

// Shortens the style of a control that lies directly on the page. Controls in a group box, and the
// warning with its colour, write their style out in full.
constexpr Style OnPage(double size = 0, unsigned flags = 0) { return {.in = Page, .size = size, .flags = flags}; }

// The results and units stand wide enough for every digit of an energy; the
// "explain:" caption and the "ideal" button are moved aside to make room.
const Control Controls[] = {
    {ScrollBar, "ScrollBar1", {495, 0, 15, 585}, "", {.flags = Live, .maximum = 220}},
    {Rectangle, Page, {0, 0, 495, PageHeight}},
    {Label, "UnitHelm", {380, 580, 44, 25}, "J/mol", OnPage(16)},
    {Label, "UnitIdeal", {380, 615, 40, 20}, "J/mol", OnPage()},
    {Label, "UnitRep", {380, 640, 40, 20}, "J/mol", OnPage()},
    {Label, "UnitDip", {380, 665, 40, 20}, "J/mol", OnPage()},
    {Label, "UnitPer", {380, 690, 40, 20}, "J/mol", OnPage()},
    {Label, "StaticText1", {355, 450, 65, 25}, "cm3/mol", OnPage(16)},
    {Label, "IterationResult", {225, 540, 100, 20}, "", OnPage()},
    {Label, "ResultA", {228, 580, 150, 25}, "", OnPage(16)},
    {Label, "ResultIdeal", {228, 615, 150, 20}, "", OnPage()},
    {Label, "ResultRep", {228, 640, 150, 20}, "", OnPage()},
    {Label, "ResultDip", {228, 665, 150, 20}, "", OnPage()},
    {Label, "ResultPer", {228, 690, 150, 20}, "", OnPage()},
    {Label, "Result", {195, 450, 155, 25}, "", OnPage(16, Centred)},
    {Label, "warning", {140, 404, 335, 42}, "", {.in = Page, .size = 12, .flags = Multiline, .colour = Red}},
    {Label, "DensityResult", {245, 480, 230, 20}, "", OnPage()},
    {Label, "Slope", {200, 510, 275, 20}, "", OnPage()},
    {Label, "numiter", {90, 540, 130, 20}, "number of iterations", OnPage()},
    {Label, "MolarVolume", {90, 450, 100, 25}, "Molar Volume", OnPage(16)},
    {Line, "Line1", {40, 570, 415, 0}, "", OnPage()},
    {Label, "textrep", {65, 640, 160, 20}, "hard-sphere contribution", OnPage()},
    {Label, "textper", {65, 690, 160, 20}, "perturbation contribution", OnPage()},
    {Label, "textdip", {65, 665, 160, 20}, "dipole contribution", OnPage()},
    {Label, "TextHelm", {65, 580, 142, 25}, "Helmholtz Energy", OnPage(16)},
    {Label, "textideal", {65, 615, 160, 20}, "ideal contribution", OnPage()},
    {PushButton, "calculate", {30, 410, 105, 30}, "calculate", OnPage(16, Upright)},
    {Line, "Line2", {30, 400, 440, 0}, "", OnPage()},
    {GroupBox, "GroupBox3", {370, 720, 100, 80}, "Energy Units", OnPage()},
    {RadioButton, "kJkg", {380, 772, 75, 20}, " in J/g", {.in = "GroupBox3"}},
    {RadioButton, "Jmol", {380, 749, 75, 20}, " in J/mol", {.in = "GroupBox3", .flags = Selected}},
    {Label, "Label4", {20, 730, 305, 60},
     "The standard state conditions are 298.15 K and 0.1 MPa. Thermodynamic data of an ideal gas mixture between "
     "298.15 K and the selected temperature at 0.1 MPa are obtained from Robie et al. (1979).",
     OnPage(10, Italic | Multiline | Opaque)},
    {PushButton, "Analysis", {305, 365, 170, 25}, "detection of multiple solutions", OnPage(10)},
    {GroupBox, "GroupBox4", {20, 190, 455, 170}, "Select bracketing limits Root-Finding Method", OnPage()},
    {RadioButton, "ChoiceA", {40, 260, 100, 20}, " automatic*", {.in = "GroupBox4", .size = 14, .flags = Italic | Selected}},
    {RadioButton, "ChoiceM", {40, 295, 80, 20}, " manual", {.in = "GroupBox4", .size = 14, .flags = Italic}},
    {Label, "UpperVm", {130, 295, 85, 20}, "upper value", {.in = "GroupBox4"}},
    {TextField, "dataEntryUpper", {220, 295, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "StaticText2", {330, 295, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "LowerVm", {130, 325, 85, 20}, "lower value", {.in = "GroupBox4"}},
    {TextField, "dataEntryLower", {220, 325, 100, 25}, "", {.in = "GroupBox4"}},
    {Label, "Label2", {330, 325, 65, 25}, "cm3/mol", {.in = "GroupBox4"}},
    {Label, "Label3", {245, 260, 208, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox4", .size = 10, .flags = Italic | Multiline}},
    {Rectangle, "Rectangle3", {35, 285, 420, 1}, "", {.in = "GroupBox4"}},
    {Label, "Label0", {40, 220, 413, 35},
     "The complexity of the equation of state can result in a variety of solutions of the molar volume",
     {.in = "GroupBox4", .size = 12, .flags = Multiline}},
    {GroupBox, "GroupBox2", {375, 100, 100, 70}, "Temp. Unit", OnPage()},
    {RadioButton, "Kelvin", {385, 124, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {RadioButton, "Celsius", {385, 144, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {Label, "StaticText3", {245, 145, 80, 25}, "Kelvin", OnPage(16)},
    {Label, "StaticText4", {245, 105, 80, 25}, "MPa", OnPage(16)},
    {TextField, "dataEntryT", {125, 145, 110, 25}, "", OnPage(16)},
    {TextField, "dataEntryP", {125, 105, 110, 25}, "", OnPage(16)},
    {Label, "Temperature", {20, 145, 100, 25}, "Temperature", OnPage(16)},
    {Label, "Pressure", {20, 105, 100, 25}, "Pressure", OnPage(16)},
    {Label, "Label1", {20, 60, 150, 25}, "Helmholtz Energy", OnPage(18)},
    {Label, "DensityResultText", {90, 480, 150, 20}, "corresponding density:", OnPage()},
    {Label, "SlopeText", {90, 510, 105, 20}, "slope (dP/dV) =", OnPage()},
    {PushButton, "Ideals", {425, 615, 50, 25}, "ideal", OnPage(10)},
    {PushButton, "Clear", {410, 10, 65, 25}, "clear all", OnPage()},
    {Label, "tekst", {425, 596, 50, 18}, "explain:", OnPage(12, Italic | Multiline | Centred | Opaque)},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", OnPage(18)},
};

// The order is that of the values put into Energies: total, ideal, hard-sphere, dipole,
// perturbation. ShowEnergies pairs them by index, so a reordering on one side alone would print
// energies beside the wrong captions.
const char* const EnergyLabels[] = {"ResultA", "ResultIdeal", "ResultRep", "ResultDip", "ResultPer"};
const char* const UnitLabels[] = {"UnitHelm", "UnitIdeal", "UnitRep", "UnitDip", "UnitPer"};

}  // namespace

ThermodynamicsWindow::ThermodynamicsWindow()
    : VolumeSearchWindow("Thermodynamics", {510, 600, 400, 820}, Controls,
                         {"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal",
                          "ResultRep", "ResultDip", "ResultPer", "ResultA"}) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The base constructor has built the controls by now, so they can be looked up by name.
    control<QFrame>(Page)->setFrameShape(QFrame::NoFrame);  // the page itself has no border
    attachScrollingPage(Page, "ScrollBar1", PageHeight);
    onClicked("calculate", &ThermodynamicsWindow::calculate_Action);
    onSelected("kJkg", &ThermodynamicsWindow::kJkg_Action);
    onSelected("Jmol", &ThermodynamicsWindow::Jmol_Action);
    onClicked("Ideals", &ThermodynamicsWindow::Ideals_Action);
    // Follows the order of the layout except for ScrollBar1, which comes first there and last
    // here, so that the Tab key starts at calculate and not at the scroll bar.
    setKeyboardOrder({"calculate", "kJkg", "Jmol", "Analysis", "ChoiceA", "ChoiceM", "dataEntryUpper",
                      "dataEntryLower", "Kelvin", "Celsius", "dataEntryT", "dataEntryP", "Ideals", "Clear",
                      "ScrollBar1"});
    CentreOnScreen();
}

ThermodynamicsWindow* ThermodynamicsWindowInstance() { return OpenInstance<ThermodynamicsWindow>(); }

// Runs as a chain in which each step needs the one before: checked entries, molar volume, energies
// at that volume. A step that gives nothing ends the run before any new result is written.
void ThermodynamicsWindow::calculate_Action() {
    if (!BeginCalculation()) return;
    // Every entry is read before the search, which yields: the results belong to these alone.
    const EOS::Composition x = OwnComposition();
    // The second argument is true as soon as the mixture holds any NaCl, so the check of
    // temperature and pressure can depend on it.
    const auto entered = CheckedTemperatureAndPressure(x, x[EOS::NaCl] > 0);
    if (!entered) return;
    const double T = entered->T, P = entered->P;
    const auto found = SearchMolarVolume(x, T, P);
    if (!found) return;
    const double V = found->V;
    // Evaluated at the volume found and not at the typed pressure, so the energies and the slope
    // shown below belong to exactly the root the search returned.
    const auto energies = EOS::HelmholtzEnergyAtTV(x, T, V);
    if (!energies) {
        Fail("Error: the model gives no energy at this molar volume");
        return;
    }
    // Placed after the last step that can fail and before the first label is written. Further down
    // it would erase the new results, the warning included.
    ClearResults();
    SetText("Result", Text(V));
    SetText("IterationResult", Text(found->Solver.Iterations));
    SetText("DensityResult", Text(EOS::MixtureDensity(x, V)) + "  g/cm³");
    SetText("Slope", Text(energies->Slope) + " MPa/(cm³/mol)");
    // Kept in J/mol whichever unit is selected, in the order of EnergyLabels. It has to be filled
    // before ShowEnergies, which returns at once while it is empty.
    Energies = {energies->Total, energies->Ideal, energies->HardSphere, energies->Dipole, energies->Perturbation};
    ShowEnergies();
    SetText("warning", Joined({RangeWarning(x, T, P), OutsideBracketNote(V)}));
}

// Converts at display time only. At 44 g/mol a stored -8800 J/mol is shown as -200 in J/g, and
// going back to J/mol prints the stored number again, with no rounding from the conversion.
void ThermodynamicsWindow::ShowEnergies() {
    if (!Energies) return;
    const std::array<double, 5>& values = *Energies;
    const bool perGram = Selected("kJkg");
    // Density is molar mass divided by molar volume, so at a volume of 1 cm³/mol its number equals
    // the molar mass: 44 g/mol gives 2 g/cm³ at 22 cm³/mol and 44 at 1.
    const double M = EOS::MixtureDensity(OwnComposition(), 1);  // g/mol
    for (int k = 0; k < 5; ++k) {
        // A molar mass of 0 leaves nothing to divide by, so dashes are shown; J/mol needs no mass
        // and is printed in any case.
        if (!perGram)
            SetText(EnergyLabels[k], Text(values[k]));
        else
            SetText(EnergyLabels[k], M != 0 ? Text(values[k] / M) : QStringLiteral("---"));
    }
}

// 1 kJ/kg equals 1 J/g, so the button's name and the caption mean the same number. The captions
// change even when there are no energies to redraw.
void ThermodynamicsWindow::kJkg_Action() {
    for (const char* unit : UnitLabels) SetText(unit, "J/g");
    ShowEnergies();
}

void ThermodynamicsWindow::Jmol_Action() {
    for (const char* unit : UnitLabels) SetText(unit, "J/mol");
    ShowEnergies();
}

// The notes page that sets out the ideal part.
void ThermodynamicsWindow::Ideals_Action() { ShowWindow(IdealMixtureInstance()); }

void ThermodynamicsWindow::Clear_Action() { ClearEntries(); }

void ThermodynamicsWindow::Event_Activate() {
    // The layout spells these three units with a plain 3; each activation writes them with the
    // raised one.
    for (const char* unit : {"StaticText2", "Label2", "StaticText1"}) SetText(unit, "cm³/mol");
    // Compared before CheckComposition runs, so that the answer describes the compositions as they
    // stood when the window was activated, whatever that call changes.
    const bool newComposition = EOS::MoleFractions != OwnComposition();
    CheckComposition();
    if (newComposition) ShowLimitEntries(false);
}
