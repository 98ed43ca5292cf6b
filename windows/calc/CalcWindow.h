#pragma once

#include <QApplication>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <optional>
#include <type_traits>

#include "app/CompositionTexts.h"
#include "app/ResultFile.h"
#include "app/Window.h"
#include "eos/EOS.h"

class QLabel;
class QLineEdit;
class QRadioButton;

// What every calculation window shares: entries read as numbers, red message
// labels, the temperature and volume unit buttons, the live density /
// molar-volume label, results emptied on every change, the composition its
// results belong to, the fluid heading and "clear all".
// Each window adds its own controls and handlers, never its own copy of these.
class CalcWindow : public Window {
    Q_OBJECT
public:
    // The composition the window's results belong to.
    const EOS::Composition& OwnComposition() const { return Composition; }

    // The controls of one volume entry: the entry, its unit label, its name
    // label and the live conversion label under it (nullptr: none).
    struct VolumeControls {
        const char* Entry;
        const char* UnitLabel;
        const char* NameLabel;
        const char* LiveLabel;
    };

protected:
    // resultLabels: the result and message labels that every change empties; Return in an
    // entry presses defaultButton.
    CalcWindow(const char* title, Size size, std::span<const Layout::Control> layout, QStringList resultLabels,
               const char* defaultButton = "calculate");

    // Places the window in the middle of the main screen.
    void CentreOnScreen();

    QLabel* Label(const char* name) const;
    QLineEdit* Entry(const char* name) const;
    bool Selected(const char* radio) const;
    // Selects a radio button from code, which runs no handler.
    void Select(const char* radio);
    void SetText(const char* control, const QString& text);

    // The number typed into an entry; 0 for a text that is not wholly one
    // number (empty, "30,5x"), so that an entry is valid exactly when its
    // number is above 0.
    double Number(const char* entry) const;
    // Whether the entry's text is one number (0 included).
    bool HasNumber(const char* entry) const;
    // The entry's temperature in K: as typed with Kelvin selected, plus
    // EOS::CelsiusZero with Celsius selected (so an empty Celsius entry is 0 °C);
    // 0 for a text that is not wholly one number, in either unit.
    double TemperatureK(const char* entry) const;
    // The molar volume (cm3/mol) of a volume entry: as typed, or from the typed
    // density and the window's own composition with kgm3 selected; 0 for an
    // entry not above 0.
    double MolarVolumeOf(const VolumeControls& volume) const;
    static QString Text(double value);

    // The molar volume of a calculation, read after the test of the first
    // entry (failed). A volume entry not above 0 gets volumeMessage, or
    // " and molar volume" after the first entry's message; a molar volume not
    // above the minimum volume, where the model has no state, gets its own
    // message. 0 when the calculation stops.
    double CheckedMolarVolume(const VolumeControls& volume, bool failed, const char* volumeMessage);
    // The message for a molar volume at or below the minimum volume of x, where the model has no state.
    static QString MinimumVolumeMessage(const EOS::Composition& x);

    // The warning shown beside a state (entered or found) outside the model's
    // range (EOS::InsideModelRange), in the words of every window; empty inside it.
    static QString RangeWarning(const EOS::Composition& x, double T, double P);
    // The note beside a state that is unstable (EOS::UnstableState), where names its states
    // (" between 100 and 150 °C"; empty for the one result).
    static QString UnstableNote(const QString& where = {});
    // The warnings beside a one-phase state: the range warning, and the note where it is unstable.
    static QString StateWarnings(const EOS::Composition& x, double T, double V, double P);

    // The largest iteration limit or point count a user may type: a larger entry
    // gets a message, never a practically endless run.
    static constexpr int MaxUserCount = 100000;

    // Empties the result and message labels, and what the window holds as its
    // results (ResultsCleared).
    void ClearResults();
    virtual void ResultsCleared() {}
    // Reports a failure: no result stays beside the message.
    void Fail(const QString& message);
    // A message naming a file, before + path + after: where it does not fit the label whole,
    // the path's folders are shortened in their middle ("…") as far as needed, its file name
    // whole (where even that does not fit, the message stands whole), and the label's tooltip
    // holds the whole message.
    void ShowFileMessage(const char* label, const QString& before, const QString& path, const QString& after = {});
    // A result file written, "written to <path>" in the red label, or not, "not written: <path>: <reason>".
    void ShowFileOutcome(const ResultFileOutcome& outcome);
    // Adds a second complaint to the message already shown.
    void AppendWarning(const QString& text);
    // Appends one row of cells to a list box.
    static void AddRow(QTableWidget* list, const QStringList& cells);

    // A list of numbers: every cell on one line (a long number is cut at its
    // end, never after its decimal point), each row as high as the font.
    static void FitRowsToFont(QTableWidget* list);

    // The editable phase compositions of the two-phase windows: one row per
    // component present in the bulk, its name and its fraction in the phase.
    static void ShowPhaseComposition(QTableWidget* list, const EOS::Composition& bulk,
                                     const EOS::Composition& phase);
    // The per-component lists of a two-phase result, by control name: each phase's
    // composition and its fugacities.
    struct TwoPhaseLists {
        const char* X;
        const char* Y;
        const char* FugacityX;
        const char* FugacityY;
    };
    // Fills the four lists anew from a two-phase record (X, Y, PhiX, PhiY at P): one row per
    // component present in the bulk, its name and its fraction in the phase, or its fugacity
    // there (EOS::PhaseFugacities).
    template <class TwoPhaseRecord>
    void ShowTwoPhaseLists(const TwoPhaseLists& lists, const EOS::Composition& bulk, const TwoPhaseRecord& r) {
        ShowComponentList(control<QTableWidget>(lists.X), bulk, r.X);
        ShowComponentList(control<QTableWidget>(lists.Y), bulk, r.Y);
        ShowComponentList(control<QTableWidget>(lists.FugacityX), bulk, EOS::PhaseFugacities(r.X, r.PhiX, r.P));
        ShowComponentList(control<QTableWidget>(lists.FugacityY), bulk, EOS::PhaseFugacities(r.Y, r.PhiY, r.P));
    }
    // A click anywhere in a row opens its fraction for editing.
    static void EditFraction(QTableWidget* list, int row);
    // The edited fraction of the row stored in the phase composition, under
    // the component the row names (non-numeric text stores 0).
    static void StoreFraction(const QTableWidget* list, int row, EOS::Composition& phase);

    // Adds one row of an analysis window's zero-function table, as the library makes it: its
    // argument in the typed unit (the model's unit less offset), and its value, or "outside the
    // model" where it has none.
    static void TabulateZeroFunction(QTableWidget* list, const EOS::ZeroFunctionRow& row, double offset);

    // Runs a calculation of the library that may take long (RunStoppable): after half a second
    // messageLabel says that it works and that Escape stops it, and gets back its text at the end.
    // Gives the calculation's record, or nothing where the user stopped it: then the results are
    // emptied and messageLabel says "stopped after N iterations", N the yields it made.
    template <class Calculation>
    std::optional<std::invoke_result_t<Calculation&>> Stoppable(Calculation calculation,
                                                               const char* messageLabel = "warning") {
        std::optional<std::invoke_result_t<Calculation&>> record;
        if (!RunStoppable(messageLabel, [&] { record.emplace(calculation()); })) return std::nullopt;
        return record;
    }

    // The first step of every calculation: MoleFractions becomes the window's
    // own composition and PrevMoleFractions; false, with the message in the
    // red label messageLabel, unless its fractions are all >= 0 and sum to 1.
    bool BeginCalculation(const char* messageLabel = "warning");

    // The windows that search the molar volume at a typed temperature and pressure share these
    // two steps. First the entries "dataEntryT" and "dataEntryP", or empty with the message of
    // each entry refused, replaced by that of the model's lower temperature limits for x: no fluid
    // at or below 273.15 K, pure water above 273.16 K, and 573.15 K where hotLimit says the
    // fluid needs it.
    struct TemperaturePressure {
        double T, P;  // K, MPa
    };
    std::optional<TemperaturePressure> CheckedTemperatureAndPressure(const EOS::Composition& x, bool hotLimit);
    // Then the molar volume of x at (T, P), in the bracket that "ChoiceM", "dataEntryLower" and
    // "dataEntryUpper" choose; empty, with the message, where none was found.
    std::optional<EOS::MolarVolumeResult> SearchMolarVolume(const EOS::Composition& x, double T, double P);
    // The same search, with the slope of the isotherm at the volume found.
    std::optional<EOS::MolarVolumeWithSlope> SearchMolarVolumeAndSlope(const EOS::Composition& x, double T, double P);
    // The pressure of x at (T, V) for the windows that take a typed molar volume; empty, with the
    // message, where the model gives none.
    std::optional<double> PressureOfState(const EOS::Composition& x, double T, double V);

    // Unit radio buttons: relabel, empty the entry, empty the results.
    void TemperatureUnitSelected(const char* unitLabel, const char* entry);
    void VolumeUnitSelected(const VolumeControls& volume);
    // The live label under a volume entry, from the number as typed and the
    // window's own composition (none without a live label).
    void ShowConversion(const VolumeControls& volume);
    // The bracket limit entries "dataEntryUpper" and "dataEntryLower": "---"
    // under the automatic choice, empty for typing under the manual one.
    void ShowLimitEntries(bool automatic);

    // Activation: when MoleFractions (the composition that "next" of the
    // composition window accepted last) differs from the window's own
    // composition, the results are emptied and the new composition becomes
    // the window's own. Then the heading "Fluid  H2O-CO2-..." is rebuilt from
    // it, and the live labels (RefreshLiveLabels).
    void CheckComposition();
    // The labels that follow the entries and the window's own composition
    // (the live conversion, the minimum volume), rewritten at every
    // activation so that none shows a value of another fluid.
    virtual void RefreshLiveLabels() {}

    // "clear all": empties the entries and results and sets the shared
    // last-entered values to 0; with a volume entry, also returns its live
    // label to its plain text.
    void ClearAll(const QStringList& entries);
    void ClearAll(const QStringList& entries, const VolumeControls& volume);

private:
    // The body of Stoppable: false where the user stopped the calculation.
    bool RunStoppable(const char* messageLabel, const std::function<void()>& calculation);
    EOS::VolumeBracketing ChosenVolumeBracketing() const;
    // Whether the search found a volume; where not, the message, in the words of its bracket.
    bool VolumeFound(const EOS::MolarVolumeResult& found, EOS::VolumeBracketing bracketing);
    // The list anew: one row per component present in the bulk, its name and its value.
    static void ShowComponentList(QTableWidget* list, const EOS::Composition& bulk, const EOS::Vector5& values);

    QStringList ResultLabels;
    EOS::Composition Composition;
};

// The open, visible window of class W, or nullptr: unlike OpenInstance it
// never creates one.
template <class W>
W* OpenWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(widget); w && w->isVisible()) return w;
    return nullptr;
}
