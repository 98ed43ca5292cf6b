#pragma once

#include <QLabel>

#include <array>

#include "app/Window.h"
#include "windows/start/CompositionConversion.h"

// The composition window "Fluid": the bulk composition in mass %, amount-of-substance % or
// molality, recalculated in all three units at every change, and the choice of the
// calculation procedure whose window "next" opens.
class Start2Window : public Window {
    Q_OBJECT
public:
    Start2Window();

    // The two members of the control set of column headings "mass %" and "as %".
    QLabel* StaticText2(int index) const;

    void Mass_Action();
    void Mole_Action();
    void Molality_Action();
    void dataEntry1_TextChange();
    void dataEntry2_TextChange();
    void dataEntry3_TextChange();
    void dataEntry4_TextChange();
    void dataEntry5_TextChange();
    void continue1_Action();
    void Clear_Action();

protected:
    void Event_Activate() override;

private:
    CompositionUnit unit() const;
    void selectUnit(CompositionUnit unit);
    void entryChanged(int k);
    void clearResults();
    // Empties the entries, results, message and composition; under molality the
    // water entry shows the water molality again.
    void clearEntries(CompositionUnit unit);
    // The water entry under molality, which is no entry: the molality of water in itself.
    void showWaterMolality();
    // The note under the entries while they differ from the composition "next" took last.
    void showPending();
    // The message naming the first entry too large to be taken; empty where none is.
    QString tooLargeMessage() const;

    std::array<bool, 5> tooLarge_{};
};

// The open composition window, created when none is open.
Start2Window* Start2WindowInstance();
