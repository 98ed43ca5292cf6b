#pragma once

#include "windows/calc/CalcWindow.h"

// "Liquid-Vapour Equilibrium": a bulk fluid of typed molar volume (or density)
// and temperature split into a liquid-like phase X and a vapour-like phase Y.
// A first approach from ideal-mixture laws fills start values the user may
// edit; the final calculation iterates the pressure until the split closes and
// shows both phases. A side result is the solid-liquid-vapour pressure of
// H2O-NaCl-KCl at the typed temperature.
namespace EOS {
struct LiquidVapourStart;
struct LiquidVapourInput;
struct LiquidVapourResult;
}  // namespace EOS

class LiquidVapourEq : public CalcWindow {
    Q_OBJECT
public:
    LiquidVapourEq();

public slots:
    void calculate_first_Action();
    void calculate_final_Action();
    void calculate_SLV_Action();
    void SLVbutton_Action();
    // Edits of a start value, an iteration setting or a bracket limit, and the
    // automatic bracket, empty the final results.
    void Choice_A_Action();
    void Choice_M_Action();
    // Edits of the bulk entries empty the first approach too.
    void dataEntryT_TextChange();
    void Clear_Action();
    void Celsius_Action();
    void Kelvin_Action();
    void kgm3_Action();
    void cm3mol_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    // The final results and the SLV pressure.
    void ClearFinalResults();
    // The start values, their lists and messages and the bracket limits.
    void ClearFirstApproach();
    void ClearStartValues();
    // The bulk entries, the molar volume or density as typed: their messages in
    // "warning"; false when either is not valid or the molar volume is not
    // above the minimum volume.
    bool CheckBulk(double typed, double T);
    void ShowStart(const EOS::Composition& x, const EOS::LiquidVapourStart& start);
    void ShowSplit(const EOS::Composition& x, double T, const EOS::LiquidVapourInput& input,
                   const EOS::LiquidVapourResult& r);
    // An edited fraction of a start-composition list becomes the start composition's.
    void StartCellEdited(QTableWidgetItem* item, EOS::Composition& start);

    // The start compositions of phases X and Y, which the first approach fills
    // and the lists edit; they belong to the window's composition.
    EOS::Composition StartX{}, StartY{};
};

LiquidVapourEq* LiquidVapourEqInstance();
