#pragma once

#include <memory>

#include "windows/calc/CalcWindow.h"

// "Bubble-point and Dew-point curve: Homogenization conditions": the
// homogenisation pressure at a given temperature, or the temperature at a
// given pressure, on the bubble-point (liquid) or dew-point (vapour) curve of
// the fluid. A first approach from ideal-mixture laws fills editable start
// values (pressure or temperature, phase compositions, molar volumes); the
// final calculation iterates them to equal fugacities in both phases. The
// page is taller than the window and scrolls.
namespace EOS {
struct BubbleDewInput;
struct BubbleDewResult;
struct EnvelopeBubbleDewResult;
struct PhaseEnvelope;
}  // namespace EOS

class BubbleDewPoint : public CalcWindow {
    Q_OBJECT
public:
    BubbleDewPoint();

public slots:
    void VapourMode_Action();
    void LiquidMode_Action();
    void dataEntry_TextChange();  // also dataEntryVliq and dataEntryVvap
    void ListBoxPhaseX_CellClick(QTableWidget* list, int row);  // also ListBoxPhaseY
    void ListBoxPhaseX_CellTextChange(int row);
    void ListBoxPhaseY_CellTextChange(int row);
    void Explanations_Action();
    void calculate_first_Action();
    void LVpoint_Action();
    void Clear_Action();
    void calculate_final_Action();
    void Choice_A_Action();
    void Choice_M_Action();
    void dataEntryUpper_TextChange();  // also dataEntryLower
    void dataEntryIter_TextChange();
    void dataEntryCor_TextChange();
    void RadioButtonTh_Action();
    void dataEntryTh_TextChange();
    void RadioButtonPh_Action();
    void dataEntryPh_TextChange();
    void Celsius_Action();
    void Kelvin_Action();

protected:
    void Event_Activate() override;
    // The final results, where the shared code empties the results (a stopped calculation).
    void ResultsCleared() override;

private:
    // What of the result area a reset leaves alone.
    struct FinalReset {
        bool prompt = true;    // warning_final asks for the first approach (else it is emptied)
        bool message = true;   // warning_final is written at all
        bool limits = true;    // the bracket entries are emptied
        bool captions = true;  // the result columns get back "Phase X" and "Phase Y"
        bool count = true;     // NoIter loses its count
    };
    void ClearFinalResults(FinalReset reset);
    void ClearFinalResults() { ClearFinalResults(FinalReset{}); }
    // The first-approach entries and lists, with the phase compositions they show.
    void ClearFirstApproach(bool message = true);
    void ClearPhaseLists();

    // The captions that follow the given quantity and the temperature unit.
    void ShowConditionCaptions();
    void TemperatureUnitChanged();
    void ModeChanged(bool vapour);
    void ConditionChanged(bool temperatureGiven);
    void ConditionEntryEdited(const char* entry);
    void PhaseFractionEdited(const char* list, EOS::Composition& phase, int row);

    void ShowStartValue(const char* entry, double value);
    // The result area after a run that gives no result, with its message.
    void ShowNoResult(const QString& message);
    void ShowResult(const EOS::BubbleDewInput& input, const EOS::BubbleDewResult& result, bool celsius);
    // Why a run's record is no homogenisation condition, in the window's words; empty where it is one.
    static QString WhyNoResult(const EOS::BubbleDewInput& input, const EOS::BubbleDewResult& result,
                               const EOS::EnvelopeBubbleDewResult& reading);
    void ShowFurtherStates(const EOS::BubbleDewInput& input, const EOS::EnvelopeBubbleDewResult& reading);

    // The phase compositions of the first approach, as its lists show them.
    EOS::Composition PhaseX{}, PhaseY{};
    // The automatic mode's phase envelope of the last composition it ran for: the
    // further runs for that fluid, T or P given, read it again.
    std::shared_ptr<const EOS::PhaseEnvelope> Envelope;
};

BubbleDewPoint* BubbleDewPointInstance();
