#pragma once

#include <optional>

#include "windows/calc/VolumeSearchWindow.h"

// "Activities": the molar volume of the fluid at a typed temperature and pressure (with an
// automatic or typed bracket and the analysis window to choose one), then the activities
// and activity coefficients of its components against a chosen standard state. The page
// is taller than the window and scrolls.
namespace EOS {
enum class StandardState;
}  // namespace EOS

class ActivityWindow : public VolumeSearchWindow {
    Q_OBJECT
public:
    ActivityWindow();

public slots:
    void StandardChoice0_Action();
    void StandardChoice1_Action();
    void StandardChoice2_Action();
    void dataEntryPref_TextChange();
    // Unlike the base's: the limits show the automatic choice's "---", the standard state is
    // deselected, and the temperature unit and LastVolume stay.
    void Clear_Action() override;
    void calculateVm_Action();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;
    // The standard state at the mixture's pressure showed that pressure: it is chosen anew.
    void TemperatureOrPressureChanged() override;
    // The unit label is Label2, and the limits stay.
    void TemperatureUnitChanged() override;

private:
    void ClearActivities();
    void DeselectStandardState();
    std::optional<EOS::StandardState> ChosenStandardState() const;
};

ActivityWindow* ActivityWindowInstance();
