#pragma once

#include "eos/Base.h"

class QTableWidget;
class Window;

// The per-component lists of the two-phase windows: one row per component present in the
// bulk, its name and its value.

// The editable phase compositions: the name and the phase's fraction of each component.
void ShowPhaseComposition(QTableWidget* list, const EOS::Composition& bulk, const EOS::Composition& phase);
// A click anywhere in a row opens its fraction for editing.
void EditFraction(QTableWidget* list, int row);
// The edited fraction of the row stored in the phase composition, under the component the row
// names (non-numeric text stores 0).
void StoreFraction(const QTableWidget* list, int row, EOS::Composition& phase);

// The lists of a two-phase result, by control name: each phase's composition and its
// fugacities.
struct TwoPhaseLists {
    const char* X;
    const char* Y;
    const char* FugacityX;
    const char* FugacityY;
};
// Fills the four lists of the window anew from the phases' compositions and fugacity
// coefficients at P.
void ShowTwoPhaseLists(const Window& window, const TwoPhaseLists& lists, const EOS::Composition& bulk,
                       const EOS::Composition& x, const EOS::Composition& y, const EOS::Vector5& phiX,
                       const EOS::Vector5& phiY, double P);
// The same from a two-phase record (X, Y, PhiX, PhiY at P).
template <class TwoPhaseRecord>
void ShowTwoPhaseLists(const Window& window, const TwoPhaseLists& lists, const EOS::Composition& bulk,
                       const TwoPhaseRecord& r) {
    ShowTwoPhaseLists(window, lists, bulk, r.X, r.Y, r.PhiX, r.PhiY, r.P);
}
