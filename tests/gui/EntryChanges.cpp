// The rule the calculation windows share: a result belongs to the entries it was made from, so
// every change of an entry, a unit, the bracket or the composition empties it with its messages,
// and only the changes that leave its entries as they were keep it. One table over the windows.
#include "tests/gui/CalcWindowTest.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "windows/calc/Isochore.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/QtzSolubilityWindow.h"
#include "windows/calc/SpinodalWindow.h"
#include "windows/calc/TemperatureWindow.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/calc/VolumeWindow.h"

namespace {

using Action = std::function<void(QWidget*)>;

struct Change {
    const char* what;
    std::vector<Action> steps;
    bool empties = true;  // or keeps the result
};

// A window, a result in it, and the changes made to it, each from the window as it opens.
struct WindowChanges {
    const char* window;
    std::function<QWidget*()> open;
    EOS::Composition fluid;
    std::vector<Action> calculate;
    std::vector<const char*> results;  // the labels the result fills
    int rows;                          // the rows of the list it fills (0: none)
    // Every label as an emptying change leaves it: empty, or the text given.
    std::vector<std::pair<const char*, QString>> emptied;
    std::vector<Change> changes;
    // Steps after an emptying change that must show nothing again (no result is held).
    std::vector<Action> thenStillEmpty = {};
};

std::vector<std::pair<const char*, QString>> Empty(std::initializer_list<const char*> labels) {
    std::vector<std::pair<const char*, QString>> emptied;
    for (const char* label : labels) emptied.emplace_back(label, QString());
    return emptied;
}

}  // namespace

void CalcWindowTest::ExpectEveryChangeEmptiesTheResults(const char* window) {
    const auto typing = [](const char* entry, QString text) -> Action {
        return [=](QWidget* w) { Enter(w, entry, text); };
    };
    const auto clicking = [](const char* button) -> Action { return [=](QWidget* w) { Click(w, button); }; };
    const auto newFluid = [](EOS::Composition x) -> Action {
        return [=](QWidget* w) {
            EOS::MoleFractions = x;
            Activate(w);
        };
    };
    const Action sameFluid = [](QWidget* w) { Activate(w); };
    // As after an export.
    const auto showing = [](const char* label, QString text) -> Action {
        return [=](QWidget* w) { w->findChild<QLabel*>(label)->setText(text); };
    };
    const QString examplePressure = N(EOS::PressureTV(WaterMethane, 673.15, 40));

    auto thermodynamicsEmptied = Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal",
                                        "ResultRep", "ResultDip", "ResultPer", "ResultA"});
    for (const char* unit : {"UnitHelm", "UnitIdeal", "UnitRep", "UnitDip", "UnitPer"})
        thermodynamicsEmptied.emplace_back(unit, "J/mol");

    // The entries, units and bracket of the molar-volume search, which both its windows have.
    const auto volumeSearchChanges = [&](const char* temperature, EOS::Composition other) {
        return std::vector<Change>{
            {"pressure", {typing("dataEntryP", "101")}},
            {"temperature", {typing("dataEntryT", temperature)}},
            {"upper limit", {typing("dataEntryUpper", "5")}},
            {"lower limit", {typing("dataEntryLower", "5")}},
            {"Celsius", {clicking("Celsius")}},
            {"manual bracket", {clicking("ChoiceM")}},
            {"clear all", {clicking("Clear")}},
            {"composition", {newFluid(other)}},
            {"same composition", {sameFluid}, false},
        };
    };

    const WindowChanges table[] = {
        {"PressureWindow", PressureWindowInstance, WaterMethane,
         {typing("dataEntryT", "400"), typing("dataEntryV", "1000"), clicking("calculate")},
         {"Result", "warning1"},  // a result with a range warning
         0,
         Empty({"Result", "warning", "warning1"}),
         {
             {"temperature", {typing("dataEntryT", "673.2")}},
             {"volume", {typing("dataEntryV", "41")}},
             {"Celsius", {clicking("Celsius")}},
             {"density", {clicking("kgm3")}},
             {"back to the molar volume after a density result",
              {clicking("kgm3"), typing("dataEntryV", "0.5"), clicking("calculate"), clicking("cm3mol")}},
             {"clear all", {clicking("Clear")}},
         }},
        {"TemperatureWindow", TemperatureWindowInstance, WaterMethane,
         {typing("dataEntryP", examplePressure), typing("dataEntryV", "40"), clicking("calculate")},
         {"ResultT"},
         0,
         Empty({"ResultT", "IterationResult", "slope", "warning"}),
         {
             {"pressure", {typing("dataEntryP", examplePressure + "1")}},
             {"volume", {typing("dataEntryV", "41")}},
             {"density", {clicking("kgm3")}},
             {"manual bracket", {clicking("ChoiceM")}},
             {"clear all", {clicking("Clear")}},
             {"composition", {newFluid(PureWater)}},
         },
         {clicking("Kelvin"), clicking("Celsius")}},
        {"Isochore", IsochoreInstance, WaterMethane,
         {clicking("cm3mol"), clicking("RadioButtonYes"), typing("dataEntryV", "40"), typing("Tstart", "150"),
          typing("minimum", "100"), typing("maximum", "200"), typing("interval", "50"), clicking("calculate"),
          showing("filename1", "data available in:")},
         {},
         3,
         Empty({"warning", "filename1", "filename2"}),
         {
             {"volume", {typing("dataEntryV", "41")}},
             {"lower", {typing("minimum", "110")}},
             {"upper", {typing("maximum", "210")}},
             {"interval", {typing("interval", "20")}},
             {"reference", {typing("Tstart", "160")}},
             {"density", {clicking("kgm3")}},
             {"correction off", {clicking("RadioButtonNo")}},
             {"clear all", {clicking("Clear")}},
             {"composition", {newFluid({0.7, 0, 0.3, 0, 0})}},
             {"same composition", {sameFluid}, false},
         }},
        {"Isochore", IsochoreInstance, WaterMethane,  // without the correction
         {clicking("cm3mol"), clicking("RadioButtonNo"), typing("dataEntryV", "40"), typing("minimum", "100"),
          typing("maximum", "200"), typing("interval", "50"), clicking("calculate")},
         {},
         3,
         Empty({"warning", "filename1", "filename2"}),
         {
             {"volume", {typing("dataEntryV", "41")}},
             {"same composition", {sameFluid}, false},
         }},
        {"VolumeWindow", VolumeWindowInstance, {0.8, 0.2, 0, 0, 0},
         {clicking("Kelvin"), clicking("ChoiceM"), clicking("ChoiceA"), typing("dataEntryT", "673.15"),
          typing("dataEntryP", "100"), clicking("calculate")},
         {"Result"},
         2,
         Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal", "Ideals", "ExcessVol",
                "ExcessDensity"}),
         volumeSearchChanges("674", {0.7, 0.3, 0, 0, 0})},
        {"ThermodynamicsWindow", ThermodynamicsWindowInstance, {0.5, 0.3, 0.1, 0.1, 0},
         {clicking("Kelvin"), clicking("ChoiceA"), typing("dataEntryT", "873.15"), typing("dataEntryP", "100"),
          clicking("calculate")},
         {"ResultA"},
         0,
         thermodynamicsEmptied,
         volumeSearchChanges("874", {0.6, 0.2, 0.1, 0.1, 0})},
        {"SpinodalWindow", SpinodalWindowInstance, PureWater,
         {clicking("Kelvin"), clicking("cm3mol"), clicking("ChoiceMan"), clicking("ChoiceAuto"), typing("dataEntryV", "56"),
          clicking("calculate")},
         {"ResultT"},
         0,
         Empty({"ResultT", "ResultP", "IterationResult", "DetResult", "warning1", "warning"}),
         {
             {"volume", {typing("dataEntryV", "57")}},
             {"density unit", {clicking("kgm3")}},
             {"manual bracket", {clicking("ChoiceMan")}},
             {"composition", {newFluid({0.99, 0.01, 0, 0, 0})}},
             {"temperature unit", {clicking("Celsius")}, false},
             {"bound", {typing("dataEntryLower", "500")}, false},
             {"same composition", {sameFluid}, false},
         }},
        {"QtzSolubilityWindow", QtzSolubilityWindowInstance, {0.8, 0.2, 0, 0, 0},
         {typing("dataEntryT", "673.15"), typing("dataEntryP", "100"), clicking("calculate")},
         {"Result3"},
         0,
         Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "Result1", "Result2", "Result3"}),
         {
             {"pressure", {typing("dataEntryP", "101")}},
             {"composition", {newFluid({0.7, 0.3, 0, 0, 0})}},
             {"same composition", {sameFluid}, false},
         }},
    };

    int rowsRun = 0;
    for (const WindowChanges& row : table) {
        if (std::string(row.window) != window) continue;
        ++rowsRun;
        for (const Change& change : row.changes) {
            SCOPED_TRACE(std::string(row.window) + ": " + change.what);
            CloseCalcWindows();
            EOS::MoleFractions = row.fluid;
            QWidget* w = row.open();
            w->show();
            Activate(w);
            for (const Action& step : row.calculate) step(w);
            for (const char* result : row.results) ASSERT_FALSE(TextOf(w, result).isEmpty()) << result;
            if (row.rows) {
                ASSERT_EQ(List(w)->rowCount(), row.rows);
            }

            for (const Action& step : change.steps) step(w);
            if (!change.empties) {
                for (const char* result : row.results) EXPECT_FALSE(TextOf(w, result).isEmpty()) << result;
                if (row.rows) {
                    EXPECT_EQ(List(w)->rowCount(), row.rows);
                }
                continue;
            }
            const auto expectEmptied = [&] {
                for (const auto& [label, text] : row.emptied) EXPECT_EQ(TextOf(w, label), text) << label;
                if (row.rows) {
                    EXPECT_EQ(List(w)->rowCount(), 0);
                }
            };
            expectEmptied();
            if (row.thenStillEmpty.empty()) continue;
            for (const Action& step : row.thenStillEmpty) step(w);
            expectEmptied();
        }
    }
    EXPECT_GT(rowsRun, 0) << window;
}
