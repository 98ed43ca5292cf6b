#include "windows/calc/Isochore.h"

#include <cmath>

#include <QHeaderView>
#include <QTableWidget>

#include <array>
#include <map>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/procedures/Isochore.h"
#include "eos/procedures/Metastability.h"
#include "windows/calc/FileMessages.h"
#include "windows/notes/NotePages.h"

namespace {

using namespace Layout;

constexpr int White = 0xFFFFFF, LightGrey = 0xC0C0C0, Grey = 0xAAAAAA;

const Control IsochoreLayout[] = {
    {Rectangle, "Rectangle2", {20, 480, 405, 256}},
    {PushButton, "Export", {320, 608, 85, 25}, "export file", {.in = "Rectangle2"}},
    {PushButton, "calculate", {30, 485, 90, 30}, "calculate", {.in = "Rectangle2", .size = 16, .flags = Upright}},
    // Eight lines high, with what lies under it moved down: the range warnings of the points and
    // the notes of the points at or below 0 MPa, of the unstable and of the metastable ones.
    {Label, "warning", {135, 485, 280, 118}, "", {.in = "Rectangle2", .size = 12, .flags = Multiline, .colour = Red}},
    // Wide enough for a temperature and a pressure of 17 digits.
    {ListBox, "ListBox1", {30, 608, 272, 110}, "Temperature (˚C)\tPressure (MPa)",
     {.in = "Rectangle2", .size = 12, .flags = Upright | Headings, .widths = "50%, 50%"}},
    {Label, "filename1", {305, 648, 115, 20}, "", {.in = "Rectangle2", .size = 12, .flags = Centred}},
    // The full path of the file written, wrapped after its folders.
    {Label, "filename2", {305, 670, 115, 62}, "",
     {.in = "Rectangle2", .size = 12, .flags = Multiline | Centred | Selectable}},
    {GroupBox, "GroupBox2", {20, 300, 405, 170}, "Fluid Inclusions: Isochore Correction"},
    {RadioButton, "RadioButtonYes", {250, 350, 50, 20}, " yes", {.in = "GroupBox2"}},
    {RadioButton, "RadioButtonNo", {250, 325, 50, 20}, " no", {.in = "GroupBox2", .flags = Selected}},
    {PushButton, "ExplanationV", {312, 336, 90, 25}, "explanation", {.in = "GroupBox2"}},
    {Label, "correction", {30, 325, 196, 55},
     "density correction for fluids\nentrapped in inclusons in quartz\n(expansivity and compressibility)",
     {.in = "GroupBox2", .size = 12, .flags = Multiline}},
    {Label, "starting", {160, 385, 200, 20}, "if yes: molar volume is defined at:",
     {.in = "GroupBox2", .size = 12, .flags = Multiline}},
    {Label, "StaticText18", {325, 410, 30, 20}, "˚C", {.in = "GroupBox2", .size = 12}},
    {Label, "tempStart", {160, 410, 80, 20}, "temperature", {.in = "GroupBox2", .size = 12}},
    {TextField, "Tstart", {245, 410, 70, 20}, "", {.in = "GroupBox2", .size = 12}},
    {Label, "presStart", {160, 440, 135, 20}, "corresponding pressure:", {.in = "GroupBox2", .size = 12}},
    {Label, "Pstart", {295, 440, 125, 20}, "", {.in = "GroupBox2", .size = 12}},
    {Label, "Density", {20, 90, 300, 20}, "corresponding density", {.size = 12}},
    {Label, "Label1", {250, 55, 65, 25}, "cm³/mol", {.size = 16}},
    {GroupBox, "GroupBox5", {335, 53, 100, 70}, "Vol. Unit"},
    {RadioButton, "kgm3", {346, 97, 80, 17}, " g/cm³", {.in = "GroupBox5"}},
    {RadioButton, "cm3mol", {346, 77, 80, 17}, " cm³/mol", {.in = "GroupBox5", .flags = Selected}},
    {Label, "MolarVolume", {20, 55, 110, 25}, "Molar Volume", {.size = 16}},
    {TextField, "dataEntryV", {140, 55, 100, 25}, "", {.size = 16}},
    {PushButton, "Clear", {370, 10, 65, 25}, "clear all"},
    {Label, "LowerT", {20, 185, 140, 25}, "lower temperature"},
    {Label, "HigherT", {20, 220, 140, 25}, "upper temperature"},
    {Label, "LowerT1", {20, 255, 140, 25}, "temperature interval"},
    {Label, "correction1", {20, 135, 140, 20}, "Isochore definition", {.size = 16, .flags = Multiline}},
    {Label, "correction2", {20, 155, 368, 20}, "pressure calculation between lower and upper temperature limits",
     {.size = 12, .flags = Multiline}},
    {TextField, "interval", {170, 255, 90, 25}, ""},
    {TextField, "maximum", {170, 220, 90, 25}, ""},
    {TextField, "minimum", {170, 185, 90, 25}, ""},
    {Label, "StaticText14", {270, 220, 30, 25}, "˚C"},
    {Label, "StaticText13", {270, 185, 30, 25}, "˚C"},
    {Label, "StaticText15", {270, 255, 50, 25}, "degree"},
    {Label, "FluidComponent", {20, 20, 320, 25}, "Fluid", {.size = 16}},
};

const CalcWindow::VolumeControls Volume{"dataEntryV", "Label1", "MolarVolume", "Density"};

// What holds only for the molar volume typed before it: the reference temperature with its
// pressure, and the range.
const char* const LaterEntries[] = {"Tstart", "Pstart", "minimum", "maximum", "interval"};

// A corrected point whose passes ran out has no pressure that belongs to its volume: it is
// shown as a point without a pressure.
bool HasPressure(const EOS::IsochorePoint& p) { return p.P != 0 && p.Converged; }

// The temperature of a point in °C, added up in K.
QString CelsiusText(const EOS::IsochorePoint& p) { return ArgumentText(p.T, EOS::CelsiusZero); }

// The file's line of a point.
QString PointLine(const EOS::IsochorePoint& p, bool corrected) {
    const QString temperature = CelsiusText(p);
    if (!HasPressure(p)) return temperature + ", no conversion";
    if (!corrected) return temperature + ", " + NumberText(p.P);
    return temperature + ", " + NumberText(p.P) + ", " + NumberText(p.V) + (p.QuartzPhase == 0 ? ", alpha" : ", beta");
}

// Where along the isochore its points at these temperatures (°C) lie: " at 350 °C", " from 300 to 350 °C".
QString Between(const QStringList& temperatures) {
    return temperatures.size() == 1 ? " at " + temperatures.front() + " °C"
                                    : " from " + temperatures.front() + " to " + temperatures.back() + " °C";
}

}  // namespace

Isochore::Isochore()
    : CalcWindow("Isochore", {455, 758}, IsochoreLayout, {"warning", "filename1", "filename2"}) {
    SetTstartBackground(LightGrey);
    control<QTableWidget>("ListBox1")->verticalHeader()->setDefaultSectionSize(20);  // rows of the font's height
    onClicked("Export", &Isochore::Export_Action);
    onClicked("calculate", &Isochore::calculate_Action);
    onSelected("RadioButtonYes", &Isochore::RadioButtonYes_Action);
    onSelected("RadioButtonNo", &Isochore::RadioButtonNo_Action);
    onClicked("ExplanationV", &Isochore::ExplanationV_Action);
    onEdited("Tstart", &Isochore::Tstart_TextChange);
    onSelected("kgm3", &Isochore::kgm3_Action);
    onSelected("cm3mol", &Isochore::cm3mol_Action);
    onEdited("dataEntryV", &Isochore::dataEntryV_TextChange);
    onClicked("Clear", &Isochore::Clear_Action);
    onEdited("interval", &Isochore::interval_TextChange);
    onEdited("maximum", &Isochore::maximum_TextChange);
    onEdited("minimum", &Isochore::minimum_TextChange);
}

Isochore::~Isochore() = default;

Isochore* IsochoreInstance() { return OpenInstance<Isochore>(); }

void Isochore::ResultsCleared() {
    control<QTableWidget>("ListBox1")->setRowCount(0);
    Shown.reset();
}

void Isochore::SetTstartBackground(int rgb) {
    QLineEdit* field = Entry("Tstart");
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(static_cast<QRgb>(rgb)));
    field->setPalette(palette);
}

void Isochore::RadioButtonYes_Action() { CorrectionSelected(White); }
void Isochore::RadioButtonNo_Action() { CorrectionSelected(Grey); }

// The reference temperature is typed anew for each choice.
void Isochore::CorrectionSelected(int background) {
    SetText("Tstart", QString());
    SetTstartBackground(background);
    SetText("Pstart", QString());
    ClearResults();
}

// The page that explains the correction.
void Isochore::ExplanationV_Action() { ShowWindow(ExplainQtzInstance()); }

void Isochore::Tstart_TextChange() {
    if (!Selected("RadioButtonYes")) return;  // the temperature is not used without the correction
    ShowReferencePressure();
    ClearResults();
}

void Isochore::ShowReferencePressure() {
    if (!Selected("RadioButtonYes")) return;
    const double t0 = Number("Tstart");
    QString text;
    if (t0 > 0) {
        const double P = EOS::IsochoreReferencePressure(OwnComposition(), t0 + EOS::CelsiusZero, MolarVolumeOf(Volume));
        text = P != 0 ? Text(P) + " MPa" : QStringLiteral("no pressure");
    }
    SetText("Pstart", text);
}

void Isochore::kgm3_Action() { VolumeUnitChanged(); }
void Isochore::cm3mol_Action() { VolumeUnitChanged(); }

void Isochore::VolumeUnitChanged() {
    VolumeUnitSelected(Volume);
    for (const char* entry : LaterEntries) SetText(entry, QString());
}

void Isochore::dataEntryV_TextChange() {
    ShowConversion(Volume);
    for (const char* entry : LaterEntries) SetText(entry, QString());
    ClearResults();
}

void Isochore::interval_TextChange() { ClearResults(); }
void Isochore::maximum_TextChange() { ClearResults(); }
void Isochore::minimum_TextChange() { ClearResults(); }

// Writes none of the shared last-entered values: the isochore's entries are its own.
void Isochore::Clear_Action() {
    SetText("dataEntryV", QString());
    for (const char* entry : LaterEntries) SetText(entry, QString());
    ShowConversion(Volume);
    ClearResults();
    Select("RadioButtonNo");
    SetTstartBackground(Grey);
}

void Isochore::Event_Activate() { CheckComposition(); }

void Isochore::RefreshLiveLabels() {
    ShowConversion(Volume);
    ShowReferencePressure();
}

void Isochore::calculate_Action() {
    if (!BeginCalculation()) return;
    const EOS::Composition x = OwnComposition();
    const double V = MolarVolumeOf(Volume);
    const double Tmin = CelsiusK("minimum");
    const double Tmax = CelsiusK("maximum");
    const double dT = Number("interval");
    const bool corrected = Selected("RadioButtonYes");
    const double T0 = CelsiusK("Tstart");

    // Every test runs; the message of the last that fails stays.
    bool rejected = false;
    const auto reject = [&](const QString& message) {
        Fail(message);
        rejected = true;
    };
    if (!(V > 0) || !std::isfinite(V)) reject("error: define molar volume or density");
    // At or below the minimum volume the model has no pressure at any temperature.
    else if (V <= EOS::MinimumVolume(x)) reject(MinimumVolumeMessage(x));
    if (!(Tmin > 0)) reject("put a valid number for lower limit");
    if (!(Tmin < Tmax)) reject("put a valid number for upper limit");
    if (!(dT > 0)) reject("put a correct temperature interval");
    // The correction needs the state at which the entered molar volume holds.
    if (corrected && !(T0 > EOS::CelsiusZero)) reject("put a valid number for reference temperature");
    if (rejected) return;

    ClearResults();
    auto* list = control<QTableWidget>("ListBox1");
    list->setUpdatesEnabled(false);
    std::vector<std::array<double, 4>> table;
    QString rangeWarning;
    QStringList unstable;  // the temperatures (°C) of the points that split into two phases,
    std::map<EOS::RootSide, QStringList> metastable;  // and of those of which another root is stable
    // The checks of the points take as long as the isochore itself: both are one calculation,
    // which the user can stop.
    const auto run = Stoppable([&] {
        EOS::IsochoreResult r =
            EOS::Isochore(x, V, Tmin, Tmax, dT, corrected ? std::optional(T0) : std::nullopt, MaxUserCount);
        if (r.Outcome != EOS::IsochoreOutcome::Computed) return r;
        if (corrected) rangeWarning = RangeWarning(x, T0, r.ReferencePressure);
        for (const EOS::IsochorePoint& p : r.Points) {
            const double P = HasPressure(p) ? p.P : 0;
            AddRow(list, {CelsiusText(p), P == 0 ? QStringLiteral("no conv.") : Text(P)});
            table.push_back({p.T - EOS::CelsiusZero, P, p.V, static_cast<double>(p.QuartzPhase)});
            EOS::Yield();
            if (rangeWarning.isEmpty() && P != 0) rangeWarning = RangeWarning(x, p.T, P);
            if (P == 0) continue;
            if (EOS::UnstableState(x, p.T, p.PressureVolume))
                unstable << CelsiusText(p);
            else if (const auto stable = EOS::LowerGibbsRoot(x, p.T, P, p.PressureVolume))
                metastable[*stable] << CelsiusText(p);
        }
        return r;
    });
    list->setUpdatesEnabled(true);
    if (!run) return;
    const EOS::IsochoreResult& r = *run;
    if (r.Outcome == EOS::IsochoreOutcome::TooManyPoints) {
        Fail("error: more than " + NumberText(MaxUserCount) + " temperature points, choose a larger interval");
        return;
    }
    if (r.Outcome == EOS::IsochoreOutcome::NoReferenceState) {
        Fail("error: no pressure at the reference temperature and molar volume");
        return;
    }

    if (corrected) SetText("Pstart", Text(r.ReferencePressure) + " MPa");
    EOS::IsochoreTable = std::move(table);
    QStringList warnings;
    if (!rangeWarning.isEmpty()) warnings << rangeWarning;
    if (!unstable.empty()) warnings << UnstableNote(Between(unstable));
    for (const auto& [stable, temperatures] : metastable) warnings << MetastableNote(stable, Between(temperatures));
    const QString warning = warnings.join('\n');
    SetText("warning", warning);
    Shown = Calculation{x, V, corrected, r.Points, warning};
}

void Isochore::Export_Action() {
    const auto refuse = [this](const QString& message) {
        SetText("filename1", "no data file");
        SetText("filename2", QString());
        SetText("warning", message);
    };
    if (!Shown) {
        refuse("error: no isochore of these entries to export, calculate it first");
        return;
    }
    const Calculation& c = *Shown;
    QStringList lines = {
        "reference: van der Waals (1873)",
        "",
        "Molar Volume = " + Text(c.V) + " cm3/mol",
        "Density = " + Text(EOS::MixtureDensity(c.x, c.V)) + " g/cm3",
        "",
        c.Corrected ? "Temperature, Pressure, Corr. Molar Volume, Quartz" : "Temperature, Pressure",
        c.Corrected ? "(Celsius), (MPa), (cm3/mol), (phase)" : "(Celsius), (MPa)",
    };
    for (const EOS::IsochorePoint& p : c.Points) lines << PointLine(p, c.Corrected);
    const ResultFileOutcome written = WriteResultFile(Text(c.V) + ".txt", lines);
    if (!written.Written()) {
        refuse(QString());
        ShowFileOutcome(Label("warning"), written);
        return;
    }
    SetText("warning", c.Warning);  // no earlier export's failure stays
    SetText("filename1", "data available in:");
    ShowFileMessage(Label("filename2"), QString(), written.Path);
}
