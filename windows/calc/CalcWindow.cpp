/*
 * Shared behaviour of the calculation windows: reading entries, converting units, checking input,
 * writing messages and emptying results. A calculation starts in BeginCalculation, which copies
 * the global mole fractions into the member Composition and refuses an invalid sum; the
 * conversions and checks then work on that copy. Failures pass through Fail or ClearResults, so no
 * old result stays beside a new message. ClearResults ends in the ResultsCleared hook, where a
 * derived window empties what the label list does not cover. CheckComposition later compares the
 * copy with the global fractions and drops results that belong to another fluid.
 */
#include "windows/calc/CalcWindow.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <cmath>

#include "app/NumberText.h"
#include "app/ProgramState.h"
#include "eos/frame/Frame.h"
#include "eos/procedures/Metastability.h"
#include "eos/procedures/OnePhaseState.h"

CalcWindow::CalcWindow(const char* title, Size size, std::span<const Layout::Control> layout,
                       QStringList resultLabels, const char* defaultButton)
    : Window(title, size, layout), ResultLabels(std::move(resultLabels)), Composition(EOS::MoleFractions) {
    setDefaultButton(defaultButton);
}

// Uses the frame geometry, title bar included, because move() places the frame; the available
// geometry leaves out taskbars. With no primary screen the window stays where it is.
void CalcWindow::CentreOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QLabel* CalcWindow::Label(const char* name) const { return control<QLabel>(name); }
QLineEdit* CalcWindow::Entry(const char* name) const { return control<QLineEdit>(name); }

bool CalcWindow::Selected(const char* radio) const { return control<QAbstractButton>(radio)->isChecked(); }

// setChecked emits toggled but not clicked, so a handler connected to clicked does not run from
// here.
void CalcWindow::Select(const char* radio) {
    control<QAbstractButton>(radio)->setChecked(true);
}

void CalcWindow::SetText(const char* name, const QString& text) {
    QWidget* w = control(name);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
        label->setToolTip(QString());  // a tooltip of an earlier text
    }
    else if (auto* entry = qobject_cast<QLineEdit*>(w)) {
        entry->setText(text);
        entry->setCursorPosition(0);  // a long number shows its leading digits
    }
}

double CalcWindow::Number(const char* entry) const { return TextNumber(Entry(entry)->text()); }

bool CalcWindow::HasNumber(const char* entry) const { return NumberIn(Entry(entry)->text()).has_value(); }

double CalcWindow::TemperatureK(const char* entry) const {
    return Selected("Celsius") ? CelsiusK(entry) : Number(entry);
}

// The offset is added only where the entry holds a number. An empty entry therefore gives 0, which
// a caller can tell from a real temperature, and not the kelvin value of 0 °C.
double CalcWindow::CelsiusK(const char* entry) const {
    return HasNumber(entry) ? Number(entry) + EOS::CelsiusZero : 0;
}

// Returns cm³/mol whichever unit is selected, and 0 for an entry that is not positive. A density
// goes through MixtureDensity, which serves both directions: molar mass divided by density gives
// the volume, and divided by volume gives the density. With 18 g/mol, 0.9 g/cm³ becomes 20 cm³/mol
// and 20 becomes 0.9.
double CalcWindow::MolarVolumeOf(const VolumeControls& volume) const {
    const double v = Number(volume.Entry);
    if (v <= 0) return 0;
    return Selected("kgm3") ? EOS::MixtureDensity(Composition, v) : v;
}

QString CalcWindow::Text(double value) { return NumberText(value); }

// A result of 0 means "do not calculate". The flag failed says that an earlier check has already
// written its message, so a missing volume only extends that text.
double CalcWindow::CheckedMolarVolume(const VolumeControls& volume, bool failed, const char* volumeMessage) {
    if (Number(volume.Entry) <= 0) {
        if (failed)
            AppendWarning(" and molar volume");
        else
            Fail(volumeMessage);
        return 0;
    }
    const double V = MolarVolumeOf(volume);
    // The comparison is made in cm³/mol, after conversion, so too high a density is caught here as
    // well. This message replaces that of an earlier check.
    if (V <= EOS::MinimumVolume(Composition)) {
        Fail(MinimumVolumeMessage(Composition));
        return 0;
    }
    // A good volume is still withheld after an earlier failure, so the caller need test only this
    // result.
    return failed ? 0 : V;
}

QString CalcWindow::MinimumVolumeMessage(const EOS::Composition& x) {
    return "error:  molar volume must exceed " + Text(EOS::MinimumVolume(x)) + " cm³/mol";
}

QString CalcWindow::RangeWarning(const EOS::Composition& x, double T, double P) {
    QStringList warnings;
    // The limits of the fluid's system on the limits page, or else those of the model's fit,
    // named in whole kelvins and degrees.
    const EOS::SystemLimits limits = EOS::RangeLimits(x);
    // The negated range also catches a temperature that is not a number. The comparison uses the
    // exact limits; only the text is rounded, so 273.15 K reads as 273 K and 0 °C.
    if (!(T >= limits.LowestTemperature && T <= limits.HighestTemperature) || P > limits.HighestPressure) {
        const auto kelvin = [](double T) { return Text(std::lround(T)); };
        const auto celsius = [](double T) { return Text(std::lround(T - EOS::CelsiusZero)); };
        const double low = limits.LowestTemperature, high = limits.HighestTemperature;
        warnings << (limits.Name ? "warning: for " + QString::fromUtf8(limits.Name) + " the temperature limit is "
                                 : QStringLiteral("warning: temperature limit is ")) +
                        kelvin(low) + " to " + kelvin(high) + " K (" + celsius(low) + " to " + celsius(high) +
                        " °C), maximum pressure is " + Text(limits.HighestPressure) + " MPa";
    }
    if (!(P > 0))
        warnings << QStringLiteral("warning: a pressure at or below 0 MPa lies outside the model's range (a stretched, "
                                   "metastable liquid)");
    return warnings.join(QLatin1Char('\n'));
}

QString CalcWindow::UnstableNote(const QString& where) {
    return "unstable" + where + ": splits into two phases";
}

QString CalcWindow::MetastableNote(EOS::RootSide stable, const QString& where) {
    return "metastable" + where + ": the " +
           (stable == EOS::RootSide::LiquidLike ? QStringLiteral("liquid") : QStringLiteral("vapour")) +
           "-like root of lower Gibbs energy is stable here";
}

QString CalcWindow::Joined(std::initializer_list<QString> warnings) {
    QStringList lines;
    for (const QString& w : warnings)
        if (!w.isEmpty()) lines << w;
    return lines.join(QLatin1Char('\n'));
}

// At most one stability note appears: the search for a root of lower Gibbs energy runs only when
// the state is not already unstable. The range warning comes first, on its own line.
QString CalcWindow::StateWarnings(const EOS::Composition& x, double T, double V, double P) {
    QString note;
    if (EOS::UnstableState(x, T, V))
        note = UnstableNote();
    else if (const std::optional<EOS::RootSide> stable = EOS::LowerGibbsRoot(x, T, P, V))
        note = MetastableNote(*stable);
    return Joined({RangeWarning(x, T, P), note});
}

void CalcWindow::ClearResults() {
    for (const QString& name : ResultLabels) SetText(name.toLatin1().constData(), QString());
    ResultsCleared();
}

void CalcWindow::Fail(const QString& message) {
    // Clearing comes first, since it would wipe the message where "warning" is among the result
    // labels.
    ClearResults();
    SetText("warning", message);
}

void CalcWindow::AddRow(QTableWidget* list, const QStringList& cells) {
    const int row = list->rowCount();
    // The row must exist before setItem can fill it; the table then owns the items.
    list->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setToolTip(cells[c]);  // whole, where the column cuts it
        list->setItem(row, c, item);
    }
}

void CalcWindow::FitRowsToFont(QTableWidget* list) {
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideRight);
    // Lowered first, so that the style's minimum height cannot keep the rows taller than the font
    // needs.
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
}

void CalcWindow::AppendWarning(const QString& text) {
    QLabel* warning = Label("warning");
    warning->setText(warning->text() + text);
}

// Returns false if the user stopped the run, with results emptied and the iteration count shown.
// The calculation should leave the message label alone: if the progress note appeared, the earlier
// text and tooltip are put back over whatever stands there. Results and messages are for the
// caller to write after a true return.
bool CalcWindow::RunStoppable(const char* messageLabel, const std::function<void()>& calculation) {
    QLabel* label = Label(messageLabel);
    const QString text = label->text(), toolTip = label->toolTip();
    bool noted = false;
    const std::optional<long long> stopped = ::RunStoppable(this, calculation, [&] {
        noted = true;
        SetText(messageLabel, QStringLiteral("calculating … press Escape to stop"));
    });
    if (stopped) {
        ClearResults();
        SetText(messageLabel, "stopped after " + NumberText(*stopped) + " iterations");
        return false;
    }
    if (noted) {
        label->setText(text);
        label->setToolTip(toolTip);
    }
    return true;
}

bool CalcWindow::BeginCalculation(const char* messageLabel) {
    // Both copies are taken before the check, so they change even when the composition is refused.
    EOS::PrevMoleFractions = EOS::MoleFractions;
    Composition = EOS::MoleFractions;
    double sum = 0;
    bool nonNegative = true;
    for (double x : Composition) {
        nonNegative = nonNegative && x >= 0;
        sum += x;
    }
    // Three fractions of 0.333333 sum to 0.999999, which is off by 1e-6 and refused. A fraction
    // that is not a number fails the x >= 0 test.
    if (nonNegative && std::abs(sum - 1) <= 1e-8) return true;
    ClearResults();
    SetText(messageLabel, QString::fromUtf8(CompositionSumMessage));
    return false;
}

// An empty result means that Fail has already cleared the window and written the message, so the
// caller only has to return.
std::optional<double> CalcWindow::PressureOfState(const EOS::Composition& x, double T, double V) {
    const EOS::OnePhaseState state = EOS::StateAtTV(x, T, V);
    if (!state.Found) {
        Fail("error: no pressure found for this temperature and molar volume");
        return std::nullopt;
    }
    return state.P;
}

void CalcWindow::TemperatureUnitSelected(const char* unitLabel, const char* entry) {
    SetText(unitLabel, Selected("Celsius") ? QStringLiteral("°Celsius") : QStringLiteral("Kelvin"));
    // The number is dropped, not converted, since it would mean another temperature in the new
    // unit.
    SetText(entry, QString());
    ClearResults();
}

void CalcWindow::VolumeUnitSelected(const VolumeControls& volume) {
    const bool density = Selected("kgm3");
    SetText(volume.UnitLabel, density ? QStringLiteral("g/cm³") : QStringLiteral("cm³/mol"));
    SetText(volume.NameLabel, density ? QStringLiteral("Density") : QStringLiteral("Molar Volume"));
    // Emptied before ShowConversion, which then shows its caption without a value.
    SetText(volume.Entry, QString());
    ShowConversion(volume);
    ClearResults();
}

void CalcWindow::ShowConversion(const VolumeControls& volume) {
    if (!volume.LiveLabel) return;
    const double v = Number(volume.Entry);
    const bool density = Selected("kgm3");
    QString text = density ? QStringLiteral("corresponding molar volume") : QStringLiteral("corresponding density");
    if (v > 0)
        text += " = " + Text(EOS::MixtureDensity(Composition, v)) +
                (density ? QStringLiteral(" cm³/mol") : QStringLiteral(" g/cm³"));
    SetText(volume.LiveLabel, text);
}

void CalcWindow::ShowLimitEntries(bool automatic) {
    const QString text = automatic ? QStringLiteral("---") : QString();
    SetText("dataEntryUpper", text);
    SetText("dataEntryLower", text);
}

// Composition is updated before RefreshLiveLabels, as conversions such as ShowConversion read it.
// The heading is rewritten even for equal fractions, because the amounts and unit it quotes are
// stored separately.
void CalcWindow::CheckComposition() {
    if (EOS::MoleFractions != Composition) {
        Composition = EOS::MoleFractions;
        ClearResults();
    }
    SetText("FluidComponent", FluidHeading(Composition));
    RefreshLiveLabels();
}

QString CalcWindow::FluidHeading(const EOS::Composition& x) {
    QStringList names, amounts;
    const EOS::TakenComposition& taken = EOS::Taken;
    for (int i = 0; i < EOS::NumComponents; ++i) {
        if (!(x[i] > 0)) continue;
        names << ComponentNames[i];
        // Molalities are the solutes', each named.
        if (!taken.PerKilogramOfWater)
            amounts << Text(taken.Amounts[i]);
        else if (i != EOS::H2O)
            amounts << QString::fromUtf8(ComponentNames[i]) + " " + Text(taken.Amounts[i]);
    }
    QString heading = "Fluid  " + names.join('-');
    // The amounts as they were entered, where "next" took this composition.
    if (x == taken.MoleFractions && !amounts.isEmpty())
        heading += "  (" + amounts.join(", ") + " " + QString::fromUtf8(taken.Unit) + ")";
    return heading;
}

// Also resets the last temperature, pressure and volume, which are global to the program and not
// held by this window.
void CalcWindow::ClearAll(const QStringList& entries) {
    for (const QString& name : entries) SetText(name.toLatin1().constData(), QString());
    ClearResults();
    EOS::LastTemperature = 0;
    EOS::LastPressure = 0;
    EOS::LastVolume = 0;
}

void CalcWindow::ClearAll(const QStringList& entries, const VolumeControls& volume) {
    ClearAll(entries);
    // Runs after the entries are emptied, so the live label does not keep the value of a cleared
    // volume.
    ShowConversion(volume);
}
