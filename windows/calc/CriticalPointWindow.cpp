/*
 * Two windows about the critical point of a mixture: one searches for the point and shows its
 * volume, temperature, pressure and composition, the other tabulates the critical determinant over
 * a volume interval, as a help in finding bracketing limits. Constant tables describe the
 * controls, and the constructors tie them to handlers by name. A calculation passes through
 * BeginCalculation, copies the composition and the entries, runs the library under Stoppable and
 * then fills the labels. The search window keeps its result in cm³/mol and K, so that a change of
 * unit only redraws it. In both windows ClearResults reaches ResultsCleared, which empties what
 * the list of result labels does not cover.
 */
#include "windows/calc/CriticalPointWindow.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "app/NumberText.h"
#include "app/Pictures.h"
#include "app/ProgramState.h"
#include "eos/procedures/CriticalPoint.h"
#include "eos/procedures/StabilityDeterminantTable.h"
#include "windows/calc/FileMessages.h"
#include "windows/notes/NotePages.h"

namespace {

using namespace Layout;

// The red multi-line style of both message labels; in names the enclosing control, and the
// analysis window passes nullptr because its table has no rectangle or group box.
constexpr Style Message(const char* in) { return {.in = in, .size = 12, .flags = Multiline, .colour = Red}; }

// The names are the keys by which the handlers, and CalcWindow itself ("dataEntryUpper",
// "dataEntryLower", "warning", "calculate"), find the controls, so a rename must be made there
// too. The starting state has to agree with itself: "ChoiceAuto" is selected and both limit
// entries hold "---", the text that ShowLimitEntries gives under the automatic choice.
const Control CriticalPointControls[] = {
    {Label, "StaticText1", {40, 85, 437, 45},
     "Determinant of matrices with elements of the derivatives of the Helmholtz Energy as a function of volume (V), "
     "temperature (T) and composition (n)",
     {.size = 12, .flags = Multiline}},
    {Label, "StaticText2", {20, 55, 194, 20}, "Critical Point", {.size = 18}},
    {PushButton, "references", {425, 190, 90, 25}, "definition"},
    {Rectangle, "Rectangle1", {20, 240, 500, 460}},
    // The result labels are wide, with their units moved aside, so that a result is read whole.
    {Label, "StaticText6", {295, 545, 80, 25}, "cm³/mol", {.in = "Rectangle1", .size = 16}},
    {Label, "ResultV", {155, 545, 135, 25}, "", {.in = "Rectangle1", .size = 16}},
    {PushButton, "calculate", {70, 250, 100, 35}, "calculate", {.in = "Rectangle1", .size = 16, .flags = Upright}},
    {Label, "MolarVolume", {40, 545, 110, 25}, "Molar Volume", {.in = "Rectangle1", .size = 16}},
    {Label, "Temperature", {40, 600, 110, 25}, "Temperature", {.in = "Rectangle1", .size = 16}},
    {Label, "Pressure", {40, 635, 110, 25}, "Pressure", {.in = "Rectangle1", .size = 16}},
    {Label, "ResultP", {155, 632, 135, 25}, "", {.in = "Rectangle1", .size = 16}},
    {Label, "StaticText8", {295, 600, 80, 25}, "Kelvin", {.in = "Rectangle1", .size = 16}},
    {Label, "StaticText5", {295, 635, 80, 25}, "MPa", {.in = "Rectangle1", .size = 16}},
    {Label, "ResultT", {155, 600, 135, 25}, "", {.in = "Rectangle1", .size = 16}},
    {GroupBox, "GroupBox6", {400, 620, 100, 70}, "Temp. Unit", {.in = "Rectangle1"}},
    {RadioButton, "Celsius", {411, 664, 80, 17}, " ˚Celsius", {.in = "GroupBox6"}},
    {RadioButton, "Kelvin", {411, 644, 80, 17}, " Kelvin", {.in = "GroupBox6", .flags = Selected}},
    {GroupBox, "GroupBox5", {400, 540, 100, 70}, "Vol. Unit", {.in = "Rectangle1"}},
    {RadioButton, "kgm3", {411, 584, 80, 17}, " g/cm³", {.in = "GroupBox5"}},
    {RadioButton, "cm3mol", {411, 564, 80, 17}, " cm³/mol", {.in = "GroupBox5", .flags = Selected}},
    // Room for a verdict with the model's range warning, or for the end of the
    // water branch with another branch's point.
    {Label, "warning", {40, 290, 190, 115}, "", Message("Rectangle1")},
    {Label, "DensityResult", {50, 570, 345, 20}, "corresponding density", {.in = "Rectangle1", .size = 12}},
    {GroupBox, "GroupBox3", {240, 250, 270, 198}, "Select bracketing molar volumes", {.in = "Rectangle1"}},
    {RadioButton, "ChoiceAuto", {260, 275, 170, 20}, " automatic*", {.in = "GroupBox3", .flags = Italic | Selected}},
    {RadioButton, "ChoiceMan", {260, 320, 80, 20}, " manual:", {.in = "GroupBox3", .flags = Italic}},
    {Label, "UpperVm", {260, 375, 70, 20}, "upper value", {.in = "GroupBox3", .size = 12}},
    {TextField, "dataEntryUpper", {335, 375, 90, 25}, "---", {.in = "GroupBox3", .size = 12}},
    {Label, "StaticText3", {430, 375, 60, 25}, "cm³/mol", {.in = "GroupBox3", .size = 12}},
    {Label, "LowerVm", {260, 345, 70, 20}, "lower value", {.in = "GroupBox3", .size = 12}},
    {TextField, "dataEntryLower", {335, 345, 90, 25}, "---", {.in = "GroupBox3", .size = 12}},
    {Label, "StaticText4", {430, 345, 60, 25}, "cm³/mol", {.in = "GroupBox3", .size = 12}},
    {Rectangle, "Rectangle3", {255, 315, 240, 1}, "", {.in = "GroupBox3"}},
    {Label, "StaticText17", {295, 295, 195, 15}, "*note: desired result not always obtained",
     {.in = "GroupBox3", .size = 10, .flags = Italic | Multiline}},
    {PushButton, "Analysis", {35, 408, 190, 25}, "detection of bracketing limits", {.in = "Rectangle1"}},
    {Label, "comp", {40, 460, 100, 25}, "Composition", {.in = "Rectangle1", .size = 16}},
    // Every digit of a fraction is shown, and three rows at a time.
    {ListBox, "compositions", {155, 455, 340, 82}, "component\tmole-fraction\tmass-fraction",
     {.in = "Rectangle1", .size = 12, .flags = Headings | FitColumns, .columns = 3}},
    {Label, "Info9", {60, 436, 145, 15}, "* extensive computation times",
     {.in = "Rectangle1", .size = 10, .flags = Italic | Multiline}},
    {Rectangle, "Rectangle4", {255, 410, 240, 1}, "", {.in = "Rectangle1"}},
    {Label, "Corr", {250, 419, 210, 20}, "correction factor (between 1 and 0.1):",
     {.in = "Rectangle1", .size = 12, .flags = Italic | Multiline | Centred | Opaque}},
    {TextField, "dataEntryCor", {460, 415, 40, 25}, "1.0", {.in = "Rectangle1", .size = 12, .flags = Centred}},
    {Label, "IterationResult", {180, 670, 100, 20}, "", {.in = "Rectangle1"}},
    {Label, "numiter", {40, 670, 130, 20}, "number of iterations", {.in = "Rectangle1"}},
    {Label, "FluidComponent", {20, 20, 340, 25}, "Fluid", {.size = 18}},
    {PushButton, "Clear", {450, 10, 70, 25}, "clear all"},
    {Canvas, "Canvas5", {90, 130, 280, 88}, "", {.picture = Pictures::deter1}},
};

// Several names are the same as in the table above because the shared code of CalcWindow looks
// them up in each window. The °Celsius caption describes the list; the export writes K.
const Control AnalysisControls[] = {
    // Wide enough for every digit of the three columns.
    {ListBox, "ListBox1", {20, 220, 410, 225}, "Molar Volume\tTemperature (spin)\tDeterminant (crit)",
     {.size = 12, .flags = Headings | FitColumns, .columns = 3}},
    {Label, "StaticText3", {20, 55, 330, 35},
     "Select a molar volume interval in which the value of the critical determinant is calculated:",
     {.size = 12, .flags = Multiline}},
    {TextField, "dataEntryUpper", {140, 130, 100, 25}},
    {Label, "StaticText4", {250, 130, 65, 25}, "cm³/mol"},
    {TextField, "dataEntryLower", {140, 100, 100, 25}},
    {Label, "StaticText6", {250, 100, 65, 25}, "cm³/mol"},
    // Room for the full path of the export file.
    {Label, "warning", {150, 160, 200, 56}, "", Message(nullptr)},
    {Label, "FluidComponent", {20, 17, 320, 25}, "Fluid", {.size = 16}},
    {Label, "LowerVm", {50, 100, 85, 25}, "lower limit"},
    {Label, "UpperVm", {50, 130, 85, 25}, "upper limit"},
    {PushButton, "calculate", {20, 175, 100, 30}, "calculate", {.size = 16, .flags = Upright}},
    {PushButton, "Export", {165, 500, 120, 25}, "export to text-file"},
    {Label, "Label2", {45, 455, 295, 20}, "Temperature in °Celsius, Molar Volume in cm³/mol",
     {.size = 12, .flags = Italic | Multiline}},
    {Label, "Label3", {45, 475, 295, 20}, "*multiple solutions of spinodal temperature are not included",
     {.size = 10, .flags = Italic | Multiline}},
};

// The mass fractions of x: the composition window's typed mass percentages / 100 while they are
// the ones x was made of (so without the rounding of a conversion), else from the molar masses.
EOS::Vector5 MassFractions(const EOS::Composition& x) {
    // Starts at zero, and each component is then filled from one source only, the typed
    // percentages or the conversion, never a mixture of the two.
    EOS::Vector5 w{};
    bool typed = true;
    // The comparison is exact on purpose of the rule above: 10 mole percent gives 10 / 100, which
    // matches x only if x holds that very double. One differing component makes typed false for
    // the whole composition, since mass fractions of another mixture would not belong to x.
    for (int i = 0; i < EOS::NumComponents; ++i) typed = typed && EOS::EntryMolePercent[i] / 100 == x[i];
    // Density is molar mass over molar volume, so at 1 cm³/mol its number is the molar mass of the
    // mixture in g/mol.
    const double molarMass = EOS::MixtureDensity(x, 1);
    // Example of the conversion: 0.9 H2O and 0.1 NaCl, at about 18.02 and 58.44 g/mol, weigh 16.22
    // + 5.84 = 22.06 g per mole, which gives mass fractions of about 0.735 and 0.265.
    for (int i = 0; i < EOS::NumComponents; ++i)
        w[i] = typed ? EOS::EntryMassPercent[i] / 100 : x[i] * EOS::MolarMasses[i] / molarMass;
    return w;
}

// A number of a message, to six significant digits: the points a message names are read, not copied.
QString Rounded(double v) { return QString::number(v, 'g', 6); }

// The critical points of other branches, a line each, with their units.
QString OtherPoints(const std::vector<EOS::OtherCriticalPoint>& points, const QString& kind) {
    // Joined without a newline at the end, so that the callers can put the text into a longer
    // message; no points give an empty string.
    QStringList lines;
    for (const EOS::OtherCriticalPoint& p : points)
        lines << kind + ": " + Rounded(p.Temperature) + " K, " + Rounded(p.Pressure) + " MPa, " + Rounded(p.Volume) +
                     " cm³/mol";
    return lines.join(QLatin1Char('\n'));
}

// Turns each outcome other than Found into the text for the red label. The caller tests for Found
// first, because here it would fall into the default case and read as a failure.
QString FailureMessage(const EOS::CriticalPointResult& r) {
    switch (r.Outcome) {
        case EOS::CriticalOutcome::SingleComponent:
            return QStringLiteral("the critical point of a single component is not searched here: the fluid must be "
                                  "a mixture");
        case EOS::CriticalOutcome::LimitsNotPositive:
            return QStringLiteral("error: put valid numbers for the bracketing molar volumes");
        case EOS::CriticalOutcome::LimitsEqual:
            return QStringLiteral("error: lower and upper bracketing molar volumes must differ");
        case EOS::CriticalOutcome::FactorOutOfRange:
            return QStringLiteral("error: correction factor must be between 0.1 and 1");
        case EOS::CriticalOutcome::NotCritical:
            return QStringLiteral(
                "no solution: the determinant vanishes where the fluid has no critical point, adjust bracketing limits");
        case EOS::CriticalOutcome::NoWaterBranch: {
            QStringList salts;
            // Starts at 1 to pass over the water, whose branch the message is about. Only
            // components with a positive fraction at the branch end are named: 0.0312 of NaCl
            // becomes "3.12 mol % NaCl".
            for (int i = 1; i < EOS::NumComponents; ++i)
                if (r.BranchEnd[i] > 0) salts << Rounded(100 * r.BranchEnd[i]) + " mol % " + ComponentNames[i];
            QString text = "no critical point continuous with pure water's: in the model that branch ends near " +
                           salts.join(QStringLiteral(", "));
            // The second line either lists the critical points on other branches or says that
            // there are none, so the user learns whether another point exists although the search
            // as such gave no result.
            return text + "\n" + (r.Others.empty() ? QStringLiteral("no other critical point in the model's range")
                                                    : OtherPoints(r.Others, QStringLiteral("another branch")));
        }
        case EOS::CriticalOutcome::NegativePressure:
            return "no solution: the critical pressure found (" + NumberText(r.Pressure) +
                   " MPa) is below 0, adjust bracketing limits";
        // Takes every outcome without a case of its own, so a new enumerator gets this general
        // text until it has one.
        default:
            return QStringLiteral("no solution, adjust bracketing limits");
    }
}

}  // namespace

// Only three labels are listed for emptying. The volume, temperature and density labels depend on
// the selected units as well, so ResultsCleared rewrites them through the Show methods.
CriticalPointWindow::CriticalPointWindow()
    : CalcWindow("Critical Point", {540, 720}, CriticalPointControls, {"warning", "ResultP", "IterationResult"}) {
    onClicked("references", &CriticalPointWindow::references_Action);
    onClicked("calculate", &CriticalPointWindow::calculate_Action);
    onSelected("Celsius", &CriticalPointWindow::Celsius_Action);
    onSelected("Kelvin", &CriticalPointWindow::Kelvin_Action);
    onSelected("kgm3", &CriticalPointWindow::kgm3_Action);
    onSelected("cm3mol", &CriticalPointWindow::cm3mol_Action);
    onSelected("ChoiceAuto", &CriticalPointWindow::ChoiceAuto_Action);
    onSelected("ChoiceMan", &CriticalPointWindow::ChoiceMan_Action);
    onEdited("dataEntryUpper", &CriticalPointWindow::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &CriticalPointWindow::dataEntryLower_TextChange);
    onClicked("Analysis", &CriticalPointWindow::Analysis_Action);
    onEdited("dataEntryCor", &CriticalPointWindow::dataEntryCor_TextChange);
    onClicked("Clear", &CriticalPointWindow::Clear_Action);
    // Rows as high as their text, so that three components show at a time.
    control<QTableWidget>("compositions")->verticalHeader()->setDefaultSectionSize(20);
}

CriticalPointWindow* CriticalPointWindowInstance() { return OpenInstance<CriticalPointWindow>(); }

// Runs the search and shows either the point or the reason why there is none. A stopped search
// leaves early; both other ways end with the composition list.
void CriticalPointWindow::calculate_Action() {
    // Has to come before OwnComposition is read, because this step makes the current MoleFractions
    // the window's own.
    if (!BeginCalculation()) return;
    // Every entry is read before the search yields: the result belongs to these alone.
    const EOS::Composition x = OwnComposition();
    const auto bracketing = Selected("ChoiceMan") ? EOS::VolumeBracketing::Manual : EOS::VolumeBracketing::Automatic;
    // Number gives 0 for the "---" of the automatic choice and for an empty or malformed entry.
    // Under the manual choice such a limit comes back as an outcome with its own message, so no
    // test is needed here.
    const double lower = Number("dataEntryLower");
    const double upper = Number("dataEntryUpper");
    const double factor = Number("dataEntryCor");
    const auto found = Stoppable([&] { return EOS::CriticalPointOfMixture(x, bracketing, lower, upper, factor); });
    // The user stopped the search: Stoppable has already emptied the results and written its
    // message, which must stay.
    if (!found) return;
    const EOS::CriticalPointResult& r = *found;
    if (r.Outcome != EOS::CriticalOutcome::Found) {
        Fail(FailureMessage(r));
    } else {
        // Must precede the assignment to Result, since ClearResults resets it through
        // ResultsCleared.
        ClearResults();
        Result = CriticalState{r.Volume, r.Temperature};
        // Passes the point on to the values shared outside this window, in cm³/mol and K whatever
        // units are selected.
        EOS::LastVolume = r.Volume;
        EOS::LastTemperature = r.Temperature;
        // This and the next call read Result, so they work only after it has been set.
        ShowVolumeResult();
        ShowTemperatureResult();
        SetText("ResultP", Text(r.Pressure));
        SetText("IterationResult", Text(r.Iterations));
        // "check multiple solutions" only where the fluid has further critical points in the model's range.
        QStringList verdict;
        // An irrelevant solution is reported alone, even if other points were found; these are
        // listed only beside a relevant one.
        if (!r.Relevant)
            verdict << QStringLiteral("warning, irrelevant solution");
        else if (!r.Others.empty())
            verdict << QStringLiteral("warning: check multiple solutions") << OtherPoints(r.Others, "also");
        // Independent of the verdict above, so the range warning may stand alone or as a further
        // line. With neither, the joined text is empty and so is the label.
        if (const QString range = RangeWarning(x, r.Temperature, r.Pressure); !range.isEmpty()) verdict << range;
        SetText("warning", verdict.join(QLatin1Char('\n')));
    }
    // Last, because both Fail and ClearResults empty the list. It is filled after a failure too,
    // so that the message can be read beside the fluid it concerns.
    ShowComposition(x);
}

// Replaces the rows rather than adding to them, and leaves out components whose fraction is
// exactly 0.
void CriticalPointWindow::ShowComposition(const EOS::Composition& x) {
    auto* list = control<QTableWidget>("compositions");
    list->setRowCount(0);
    const EOS::Vector5 w = MassFractions(x);
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (x[i] != 0) AddRow(list, {ComponentNames[i], Text(x[i]), Text(w[i])});
}

// Writes the unit, the caption and the value together from the selected button and Result, so it
// serves for a new result, a change of unit and an emptied window alike.
void CriticalPointWindow::ShowVolumeResult() {
    // The button named "kgm3" stands for g/cm³ in this window, as its caption says.
    const bool density = Selected("kgm3");
    SetText("StaticText6", density ? QStringLiteral("g/cm³") : QStringLiteral("cm³/mol"));
    SetText("MolarVolume", density ? QStringLiteral("Density") : QStringLiteral("Molar Volume"));
    if (!Result) {
        SetText("ResultV", QString());
        // Emptied with the results; the plain caption only where it stands.
        if (!Label("DensityResult")->text().isEmpty())
            SetText("DensityResult",
                    density ? QStringLiteral("corresponding molar volume") : QStringLiteral("corresponding density"));
        // Without a result there is no volume to convert, and Result must not be dereferenced
        // below.
        return;
    }
    const double V = Result->Volume;
    // The own composition is the one Result was found for, since CheckComposition empties the
    // results when it changes. A mixture of 22.06 g/mol at 100 cm³/mol gives 0.2206 g/cm³.
    const double rho = EOS::MixtureDensity(OwnComposition(), V);
    SetText("ResultV", Text(density ? rho : V));
    // Names the quantity that is not in the main label, so both stay visible in either unit.
    SetText("DensityResult", density ? "corresponding molar volume = " + Text(V) + " cm³/mol"
                                     : "corresponding density = " + Text(rho) + " g/cm³");
}

void CriticalPointWindow::ShowTemperatureResult() {
    const bool celsius = Selected("Celsius");
    SetText("StaticText8", celsius ? QStringLiteral("°Celsius") : QStringLiteral("Kelvin"));
    // Result stays in K and only the shown number is shifted: 647.25 K appears as 374.1 °C.
    // Repeated switching therefore adds no rounding.
    SetText("ResultT", Result ? Text(celsius ? Result->Temperature - EOS::CelsiusZero : Result->Temperature) : QString());
}

// Result is reset first, as the two Show calls would otherwise write the old values back.
// "DensityResult" is emptied before ShowVolumeResult, which leaves an empty label empty instead of
// giving it the plain caption.
void CriticalPointWindow::ResultsCleared() {
    Result.reset();
    control<QTableWidget>("compositions")->setRowCount(0);
    SetText("DensityResult", QString());
    ShowVolumeResult();
    ShowTemperatureResult();
}

// The four unit handlers redraw and clear nothing, because the units here apply to results and not
// to typed entries.
void CriticalPointWindow::Celsius_Action() { ShowTemperatureResult(); }
void CriticalPointWindow::Kelvin_Action() { ShowTemperatureResult(); }
void CriticalPointWindow::kgm3_Action() { ShowVolumeResult(); }
void CriticalPointWindow::cm3mol_Action() { ShowVolumeResult(); }

// The empty list keeps ClearAll away from the limit entries, so the "---" just written stays; the
// results and the shared last-entered values are still cleared.
void CriticalPointWindow::ChoiceAuto_Action() {
    ShowLimitEntries(true);
    ClearAll({});
}

void CriticalPointWindow::ChoiceMan_Action() {
    ShowLimitEntries(false);
    ClearAll({});
}

void CriticalPointWindow::dataEntryUpper_TextChange() { ClearResults(); }
void CriticalPointWindow::dataEntryLower_TextChange() { ClearResults(); }
// Goes further than the two limit handlers above: ClearAll also sets the shared last-entered
// values to 0. The empty list leaves the factor being typed alone.
void CriticalPointWindow::dataEntryCor_TextChange() { ClearAll({}); }

// Select runs no handler, so ChoiceAuto_Action does not follow, and the limits are emptied by
// naming them to ClearAll. The unit buttons keep their selection.
void CriticalPointWindow::Clear_Action() {
    Select("ChoiceAuto");
    SetText("dataEntryCor", "1.0");
    ClearAll({"dataEntryUpper", "dataEntryLower"});
}

// The notes page on the definition of the critical point.
void CriticalPointWindow::references_Action() { ShowWindow(CriticalDefInstance()); }

// Opens the determinant table, from which limits for the manual choice can be read.
void CriticalPointWindow::Analysis_Action() { ShowWindow(MathAnalCritInstance()); }

void CriticalPointWindow::Event_Activate() {
    // The unit buttons' captions lose the leading blank of their first ones.
    control<QAbstractButton>("cm3mol")->setText(QStringLiteral("cm³/mol"));
    control<QAbstractButton>("kgm3")->setText(QStringLiteral("g/cm³"));
    // Read before CheckComposition, which makes the two compositions equal; afterwards the
    // comparison could no longer tell that the fluid had changed.
    const bool changed = EOS::MoleFractions != OwnComposition();
    CheckComposition();
    // A new fluid's window shows the plain caption, as a new window does.
    if (changed) SetText("DensityResult", QStringLiteral("corresponding density"));
}

// Only the message label is listed; the table is emptied by ResultsCleared.
MathAnalCrit::MathAnalCrit()
    : CalcWindow("Mathematical Analysis Critical Point", {450, 540}, AnalysisControls, {"warning"}) {
    onEdited("dataEntryUpper", &MathAnalCrit::dataEntryUpper_TextChange);
    onEdited("dataEntryLower", &MathAnalCrit::dataEntryLower_TextChange);
    onClicked("calculate", &MathAnalCrit::calculate_Action);
    onClicked("Export", &MathAnalCrit::Export_Action);
}

MathAnalCrit* MathAnalCritInstance() { return OpenInstance<MathAnalCrit>(); }

void MathAnalCrit::ResultsCleared() { control<QTableWidget>("ListBox1")->setRowCount(0); }

void MathAnalCrit::dataEntryUpper_TextChange() { ClearResults(); }
void MathAnalCrit::dataEntryLower_TextChange() { ClearResults(); }

void MathAnalCrit::Event_Activate() { CheckComposition(); }

// The common part of showing and exporting. An empty return means that a message already stands in
// the red label, so the callers just leave.
std::optional<std::vector<EOS::CriticalDeterminantPoint>> MathAnalCrit::Tabulate() {
    if (!BeginCalculation()) return std::nullopt;
    const EOS::Composition x = OwnComposition();
    const double lower = Number("dataEntryLower");
    const double upper = Number("dataEntryUpper");
    std::vector<EOS::CriticalDeterminantPoint> points;
    // An entry that is no number reads as 0 and stops here. The points then stay empty and give
    // the same message as a table without points.
    if (lower > 0 && upper > 0) {
        auto table = Stoppable([&] { return EOS::CriticalDeterminantTable(x, lower, upper); });
        // Leaves before the test for empty points, whose Fail would overwrite the message about
        // the stopped run.
        if (!table) return std::nullopt;
        points = std::move(*table);
    }
    if (points.empty()) {
        Fail("boundaries are not defined");
        return std::nullopt;
    }
    return points;
}

void MathAnalCrit::calculate_Action() {
    // Needed because AddRow appends: without it a second run would add its rows below those of the
    // first. It also keeps old rows from standing there while the new table is computed.
    ClearResults();
    const auto points = Tabulate();
    if (!points) return;
    auto* list = control<QTableWidget>("ListBox1");
    // A point without spinodal temperature or determinant keeps that cell empty.
    for (const EOS::CriticalDeterminantPoint& p : *points)
        AddRow(list, {ArgumentText(p.Volume), p.Temperature > 0 ? Text(p.Temperature - EOS::CelsiusZero) : QString(),
                      p.Determinant ? Text(*p.Determinant) : QString()});
}

// Computes the table anew from the entries instead of reading the list, so it works without a
// calculation before it and writes K where the list shows °C.
void MathAnalCrit::Export_Action() {
    const auto points = Tabulate();
    if (!points) return;
    // Temperatures in K; 0 stands for a point without spinodal temperature or determinant.
    QStringList lines;
    // Each line has three fields, volume, temperature and determinant. A missing value is written
    // as 0 rather than left out, which keeps the columns in place.
    for (const EOS::CriticalDeterminantPoint& p : *points)
        lines << ArgumentText(p.Volume) + ", " + Text(p.Temperature) + ", " + Text(p.Determinant.value_or(0));
    // The outcome goes to a label that is among the result labels, so the next change of a limit
    // removes it.
    ShowFileOutcome(Label("warning"), WriteResultFile(QStringLiteral("crit.txt"), lines));
}
