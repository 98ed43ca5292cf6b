#pragma once

#include <optional>

#include "windows/calc/CalcWindow.h"

// "Activities": the molar volume of the fluid at a typed temperature and pressure (with an
// automatic or typed bracket and the analysis window to choose one), then the activities
// and activity coefficients of its components against a chosen standard state. The page
// is taller than the window and scrolls.
class ActivityWindow : public CalcWindow {
    Q_OBJECT
public:
    ActivityWindow();

public slots:
    void StandardChoice0_Action();
    void StandardChoice1_Action();
    void StandardChoice2_Action();
    void dataEntryPref_TextChange();
    void dataEntryP_TextChange();
    void dataEntryT_TextChange();
    void Clear_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void ChoiceA_Action();
    void ChoiceM_Action();
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void Analysis_Action();
    void calculateVm_Action();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void TemperatureOrPressureChanged();
    void BracketChanged(bool automatic);
    void ClearActivities();
    void DeselectStandardState();
    std::optional<EOS::StandardState> ChosenStandardState() const;
};

ActivityWindow* ActivityWindowInstance();
