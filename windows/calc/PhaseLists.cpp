/*
 * Fills the per-component tables of phase compositions and fugacities and reads an edited fraction
 * back. One helper builds each list from the components present in the bulk, so lists of the same
 * bulk have the same rows in the same order.
 */
#include "windows/calc/PhaseLists.h"

#include <QTableWidget>

#include "app/CompositionTexts.h"
#include "app/NumberText.h"
#include "app/Window.h"
#include "eos/procedures/TwoPhase.h"
#include "windows/calc/CalcWindow.h"

namespace {

// The list anew: one row per component present in the bulk, its name and its value.
void ShowComponentList(QTableWidget* list, const EOS::Composition& bulk, const EOS::Vector5& values) {
    list->setRowCount(0);
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (bulk[i] != 0) CalcWindow::AddRow(list, {ComponentNames[i], NumberText(values[i])});
}

}  // namespace

void ShowPhaseComposition(QTableWidget* list, const EOS::Composition& bulk, const EOS::Composition& phase) {
    ShowComponentList(list, bulk, phase);
    // The names are made read-only because StoreFraction finds the component by this text; an
    // altered name would match none and the edit would be lost.
    for (int row = 0; row < list->rowCount(); ++row) {
        QTableWidgetItem* name = list->item(row, 0);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    }
}

void EditFraction(QTableWidget* list, int row) {
    if (QTableWidgetItem* fraction = list->item(row, 1)) list->editItem(fraction);
}

// The row number is not the component index, since absent components have no row: with component 1
// absent, row 1 holds component 2. Hence the search by name.
void StoreFraction(const QTableWidget* list, int row, EOS::Composition& phase) {
    const QTableWidgetItem* name = list->item(row, 0);
    const QTableWidgetItem* fraction = list->item(row, 1);
    if (!name || !fraction) return;
    for (int i = 0; i < EOS::NumComponents; ++i)
        if (name->text() == QLatin1String(ComponentNames[i])) phase[i] = TextNumber(fraction->text());
}

void ShowTwoPhaseLists(const Window& window, const TwoPhaseLists& lists, const EOS::Composition& bulk,
                       const EOS::Composition& x, const EOS::Composition& y, const EOS::Vector5& phiX,
                       const EOS::Vector5& phiY, double P) {
    ShowComponentList(window.control<QTableWidget>(lists.X), bulk, x);
    ShowComponentList(window.control<QTableWidget>(lists.Y), bulk, y);
    ShowComponentList(window.control<QTableWidget>(lists.FugacityX), bulk, EOS::PhaseFugacities(x, phiX, P));
    ShowComponentList(window.control<QTableWidget>(lists.FugacityY), bulk, EOS::PhaseFugacities(y, phiY, P));
}
