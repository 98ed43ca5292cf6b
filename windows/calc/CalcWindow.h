#pragma once

#include <QApplication>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "app/CompositionTexts.h"
#include "app/Window.h"
#include "eos/Base.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace EOS {
enum class RootSide;  // eos/procedures/Metastability.h
}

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

    // Appends one row of cells to a list box.
    static void AddRow(QTableWidget* list, const QStringList& cells);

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
    // The entry's temperature in K: as typed with Kelvin selected, as CelsiusK with Celsius
    // selected; 0 for a text that is not wholly one number (an empty one too), in either unit.
    double TemperatureK(const char* entry) const;
    // The temperature typed in °C, in K; 0 for a text that is not wholly one number (an empty
    // one too), so that an empty entry never stands for 0 °C.
    double CelsiusK(const char* entry) const;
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

    // The warning shown beside a state (entered or found) outside the limits of its fluid
    // (EOS::RangeLimits: its system's on the limits page, else the model's range), naming
    // them, in the words of every window; empty inside them.
    static QString RangeWarning(const EOS::Composition& x, double T, double P);
    // The note beside a state that is unstable (EOS::UnstableState), where names its states
    // (" between 100 and 150 °C"; empty for the one result).
    static QString UnstableNote(const QString& where = {});
    // The note beside a state of which another root, on the given side, is the stable one at its
    // (T, P) (EOS::LowerGibbsRoot); where as for UnstableNote.
    static QString MetastableNote(EOS::RootSide stable, const QString& where = {});
    // The warnings and notes that are not empty, a line each.
    static QString Joined(std::initializer_list<QString> warnings);
    // The warnings beside a one-phase state: the range warning, and the note where it is
    // unstable, or else where it is metastable.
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
    // Adds a second complaint to the message already shown.
    void AppendWarning(const QString& text);

    // A list of numbers: every cell on one line (a long number is cut at its
    // end, never after its decimal point), each row as high as the font.
    static void FitRowsToFont(QTableWidget* list);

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
    // the window's own. Then the heading (FluidHeading) is rebuilt from it, and
    // the live labels (RefreshLiveLabels).
    void CheckComposition();
    // The fluid heading of x: "Fluid  H2O-NaCl", followed where "next" took x by the amounts
    // as entered, "  (90, 10 mass %)", "  (NaCl 2 mol/kg)".
    static QString FluidHeading(const EOS::Composition& x);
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
