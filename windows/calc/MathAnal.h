#pragma once

#include "windows/calc/CalcWindow.h"

// "Mathematical Analysis Molar Volumes": the zero function P(given) - P(calc.)
// over 1001 molar volumes between two typed limits, at the temperature and
// pressure the calling window handed over, so that several roots can be seen
// and a bracket chosen.
namespace EOS {
struct ZeroFunctionRow;
}  // namespace EOS

class MathAnal : public CalcWindow {
    Q_OBJECT
public:
    MathAnal();

    // The temperature (K) and pressure (MPa) to analyse; a table made for
    // other values is emptied.
    void Analyse(double temperature, double pressure);

public slots:
    void dataEntryUpper_TextChange();
    void dataEntryLower_TextChange();
    void calculate_Action();

protected:
    void Event_Activate() override;
    void ResultsCleared() override;

private:
    void ShowGiven();

    double GivenTemperature = 0, GivenPressure = 0;
};

MathAnal* MathAnalInstance();

// "detection of multiple solutions" of every window that searches a molar
// volume at T (K) and P (MPa): records them as the last-entered values and
// shows the analysis window for them.
void ShowMolarVolumeAnalysis(double temperature, double pressure);

// Adds one row of an analysis window's zero-function table, as the library makes it: its
// argument in the typed unit (the model's unit less offset), and its value, or "outside the
// model" where it has none.
void TabulateZeroFunction(QTableWidget* list, const EOS::ZeroFunctionRow& row, double offset);
