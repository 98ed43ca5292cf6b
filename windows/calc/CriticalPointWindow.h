#pragma once

#include <optional>

#include "windows/calc/CalcWindow.h"

// "Critical Point": the critical molar volume (or density), temperature and
// pressure of the fluid, found by a damped secant search in molar volume along
// the spinodal from automatic or typed bracketing volumes, with the composition
// it belongs to and the number of iterations.
namespace EOS {
struct CriticalDeterminantPoint;
}  // namespace EOS

class CriticalPointWindow : public CalcWindow {
    Q_OBJECT
public:
    CriticalPointWindow();

public slots:
    void references_Action();
    void calculate_Action();
    void Celsius_Action();
    void Kelvin_Action();
    void kgm3_Action();
    void cm3mol_Action();
    void ChoiceAuto_Action();
    void ChoiceMan_Action();
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void Analysis_Action();
    void dataEntryCor_TextChange();
    void Clear_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    // The critical point held, in the selected units; empty labels without one.
    void ShowVolumeResult();
    void ShowTemperatureResult();
    // The composition list: component, mole fraction, mass fraction.
    void ShowComposition(const EOS::Composition& x);

    struct CriticalState {
        double Volume, Temperature;  // cm3/mol, K
    };
    std::optional<CriticalState> Result;
};

// "Mathematical Analysis Critical Point": the spinodal temperature and the
// critical determinant at 101 molar volumes between two typed limits, so that
// a bracket in which the determinant changes sign can be chosen; the same
// points go to the file "crit.txt".
class MathAnalCrit : public CalcWindow {
    Q_OBJECT
public:
    MathAnalCrit();

public slots:
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void calculate_Action();
    void Export_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    // The points of the typed limits for the window's own composition, taken
    // now; none, with the message, when the composition or a limit is not valid.
    std::optional<std::vector<EOS::CriticalDeterminantPoint>> Tabulate();
};

CriticalPointWindow* CriticalPointWindowInstance();
MathAnalCrit* MathAnalCritInstance();
