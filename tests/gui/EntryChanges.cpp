// The rule the calculation windows share: a result belongs to the entries it was made from, so
// every change of an entry, a unit, the bracket or the composition empties it with its messages,
// and only the changes that leave its entries as they were keep it. One table over the windows.
#include "app/ProgramState.h"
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

// One change to a window that already shows a result. The steps run in order and the check comes
// after the last of them, so a change may pass through states of its own, as the four steps from
// density back to molar volume do.
struct Change {
    const char* what;
    std::vector<UserStep> steps;
    // True unless given, so a change listed with only a name and steps must empty the result; a
    // third value of false marks one that must keep it.
    bool empties = true;  // or keeps the result
};

// A window, a result in it, and the changes made to it, each from the window as it opens.
struct WindowChanges {
    // Picks the rows to run and heads their trace. It may repeat: both Isochore rows, with the
    // correction and without, run for the one name.
    const char* window;
    // Called anew for each change, after the earlier windows are closed, so no change starts from
    // what another left.
    std::function<QWidget*()> open;
    EOS::Composition fluid;
    std::vector<UserStep> calculate;
    // These must hold text before the change is made; otherwise a calculation that gave nothing
    // would pass as emptied.
    std::vector<const char*> results;  // the labels the result fills
    // Isochore from 100 to 200 at intervals of 50 gives 100, 150 and 200, so 3. With 0 the list is
    // never looked up.
    int rows;                          // the rows of the list it fills (0: none)
    // Every label as an emptying change leaves it: empty, or the text given.
    std::vector<std::pair<const char*, QString>> emptied;
    // Each value typed here must differ from the one in the calculate steps (volume 40, then 41),
    // and each choice clicked from the one set there, or nothing would change.
    std::vector<Change> changes;
    // Steps after an emptying change that must show nothing again (no result is held).
    std::vector<UserStep> thenStillEmpty = {};
};

// Pairs each label with a null QString, which Qt compares equal to an empty one. Only the pointers
// to the names are kept, so the names must outlive the table, as literals do.
std::vector<std::pair<const char*, QString>> Empty(std::initializer_list<const char*> labels) {
    std::vector<std::pair<const char*, QString>> emptied;
    for (const char* label : labels) emptied.emplace_back(label, QString());
    return emptied;
}

}  // namespace

// Runs each row of the named window, change by change: open, calculate, make sure of the result,
// change, compare. A failed ASSERT leaves this function at once, so the changes after it are not
// run; a failed EXPECT lets them go on.
void CalcWindowTest::ExpectEveryChangeEmptiesTheResults(const char* window) {
    // The composition is set before the window is activated, so that the activation finds the new
    // one. The step runs long after this call has returned, hence the capture by value.
    const auto newFluid = [](EOS::Composition x) -> UserStep {
        return [=](QWidget* w) {
            EOS::MoleFractions = x;
            Activate(w);
        };
    };
    // Activation with the composition untouched: it shows that coming back to a window does not by
    // itself empty a result.
    const UserStep sameFluid = [](QWidget* w) { Activate(w); };
    // As after an export.
    const auto showing = [](const char* label, QString text) -> UserStep {
        // Writes the label directly, so a text that only an export would leave can be tested for
        // emptying without writing a file.
        return [=](QWidget* w) { w->findChild<QLabel*>(label)->setText(text); };
    };
    // The pressure of the mixture at 673.15 and 40, so the temperature search given it and the
    // volume 40 has a solution to find. As it is text, the "1" joined to it later adds a digit,
    // not one to the value.
    const QString examplePressure = N(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0));

    // Built apart from the table because its labels do not all end empty: ten do, and the five
    // unit labels added below go back to a unit.
    auto thermodynamicsEmptied = Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal",
                                        "ResultRep", "ResultDip", "ResultPer", "ResultA"});
    for (const char* unit : {"UnitHelm", "UnitIdeal", "UnitRep", "UnitDip", "UnitPer"})
        thermodynamicsEmptied.emplace_back(unit, "J/mol");

    // The entries, units and bracket of the molar-volume search, in the molar-volume and
    // Helmholtz-energy windows alike.
    const auto volumeSearchChanges = [&](const char* temperature, EOS::Composition other) {
        // The temperature and composition are the caller's, since the two rows start from
        // different ones: 674 is a change from 673.15, and 874 from 873.15.
        return std::vector<Change>{
            {"pressure", {Typing("dataEntryP", "101")}},
            {"temperature", {Typing("dataEntryT", temperature)}},
            {"upper limit", {Typing("dataEntryUpper", "5")}},
            {"lower limit", {Typing("dataEntryLower", "5")}},
            {"Celsius", {Clicking("Celsius")}},
            {"manual bracket", {Clicking("ChoiceM")}},
            {"clear all", {Clicking("Clear")}},
            {"composition", {newFluid(other)}},
            {"same composition", {sameFluid}, false},
        };
    };

    // The calculate steps click units and bracket choices first where a later change depends on
    // them. The spinodal row goes to the manual bracket and back to the automatic one, so that the
    // later click on the manual one is a real change. The five fractions written out in a
    // composition add up to 1.
    const WindowChanges table[] = {
        {"PressureWindow", PressureWindowInstance, WaterMethane,
         {Typing("dataEntryT", "400"), Typing("dataEntryV", "1000"), Clicking("calculate")},
         {"Result", "warning1"},  // a result with a range warning
         0,
         Empty({"Result", "warning", "warning1"}),
         {
             {"temperature", {Typing("dataEntryT", "673.2")}},
             {"volume", {Typing("dataEntryV", "41")}},
             {"Celsius", {Clicking("Celsius")}},
             {"density", {Clicking("kgm3")}},
             {"back to the molar volume after a density result",
              {Clicking("kgm3"), Typing("dataEntryV", "0.5"), Clicking("calculate"), Clicking("cm3mol")}},
             {"clear all", {Clicking("Clear")}},
         }},
        {"TemperatureWindow", TemperatureWindowInstance, WaterMethane,
         {Typing("dataEntryP", examplePressure), Typing("dataEntryV", "40"), Clicking("calculate")},
         {"ResultT"},
         0,
         Empty({"ResultT", "IterationResult", "slope", "warning"}),
         {
             {"pressure", {Typing("dataEntryP", examplePressure + "1")}},
             {"volume", {Typing("dataEntryV", "41")}},
             {"density", {Clicking("kgm3")}},
             {"manual bracket", {Clicking("ChoiceM")}},
             {"clear all", {Clicking("Clear")}},
             {"composition", {newFluid(PureWater)}},
         },
         {Clicking("Kelvin"), Clicking("Celsius")}},
        {"Isochore", IsochoreInstance, WaterMethane,
         {Clicking("cm3mol"), Clicking("RadioButtonYes"), Typing("dataEntryV", "40"), Typing("Tstart", "150"),
          Typing("minimum", "100"), Typing("maximum", "200"), Typing("interval", "50"), Clicking("calculate"),
          showing("filename1", "data available in:")},
         {},
         3,
         Empty({"warning", "filename1", "filename2"}),
         {
             {"volume", {Typing("dataEntryV", "41")}},
             {"lower", {Typing("minimum", "110")}},
             {"upper", {Typing("maximum", "210")}},
             {"interval", {Typing("interval", "20")}},
             {"reference", {Typing("Tstart", "160")}},
             {"density", {Clicking("kgm3")}},
             {"correction off", {Clicking("RadioButtonNo")}},
             {"clear all", {Clicking("Clear")}},
             {"composition", {newFluid({0.7, 0, 0.3, 0, 0})}},
             {"same composition", {sameFluid}, false},
         }},
        {"Isochore", IsochoreInstance, WaterMethane,  // without the correction
         {Clicking("cm3mol"), Clicking("RadioButtonNo"), Typing("dataEntryV", "40"), Typing("minimum", "100"),
          Typing("maximum", "200"), Typing("interval", "50"), Clicking("calculate")},
         {},
         3,
         Empty({"warning", "filename1", "filename2"}),
         {
             {"volume", {Typing("dataEntryV", "41")}},
             {"same composition", {sameFluid}, false},
         }},
        {"VolumeWindow", VolumeWindowInstance, {0.8, 0.2, 0, 0, 0},
         {Clicking("Kelvin"), Clicking("ChoiceM"), Clicking("ChoiceA"), Typing("dataEntryT", "673.15"),
          Typing("dataEntryP", "100"), Clicking("calculate")},
         {"Result"},
         2,
         Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "ResultIdeal", "Ideals", "ExcessVol",
                "ExcessDensity"}),
         volumeSearchChanges("674", {0.7, 0.3, 0, 0, 0})},
        {"ThermodynamicsWindow", ThermodynamicsWindowInstance, {0.5, 0.3, 0.1, 0.1, 0},
         {Clicking("Kelvin"), Clicking("ChoiceA"), Typing("dataEntryT", "873.15"), Typing("dataEntryP", "100"),
          Clicking("calculate")},
         {"ResultA"},
         0,
         thermodynamicsEmptied,
         volumeSearchChanges("874", {0.6, 0.2, 0.1, 0.1, 0})},
        {"SpinodalWindow", SpinodalWindowInstance, PureWater,
         {Clicking("Kelvin"), Clicking("cm3mol"), Clicking("ChoiceMan"), Clicking("ChoiceAuto"), Typing("dataEntryV", "56"),
          Clicking("calculate")},
         {"ResultT"},
         0,
         Empty({"ResultT", "ResultP", "IterationResult", "DetResult", "warning1", "warning"}),
         {
             {"volume", {Typing("dataEntryV", "57")}},
             {"density unit", {Clicking("kgm3")}},
             {"manual bracket", {Clicking("ChoiceMan")}},
             {"composition", {newFluid({0.99, 0.01, 0, 0, 0})}},
             {"temperature unit", {Clicking("Celsius")}, false},
             {"bound", {Typing("dataEntryLower", "500")}, false},
             {"same composition", {sameFluid}, false},
         }},
        {"QtzSolubilityWindow", QtzSolubilityWindowInstance, {0.8, 0.2, 0, 0, 0},
         {Typing("dataEntryT", "673.15"), Typing("dataEntryP", "100"), Clicking("calculate")},
         {"Result3"},
         0,
         Empty({"warning", "Result", "IterationResult", "DensityResult", "Slope", "Result1", "Result2", "Result3"}),
         {
             {"pressure", {Typing("dataEntryP", "101")}},
             {"composition", {newFluid({0.7, 0.3, 0, 0, 0})}},
             {"same composition", {sameFluid}, false},
         }},
    };

    // Counts the rows that matched, for the check at the end.
    int rowsRun = 0;
    for (const WindowChanges& row : table) {
        // Compared as std::string, by content; two const char* would be compared by address.
        if (std::string(row.window) != window) continue;
        ++rowsRun;
        for (const Change& change : row.changes) {
            SCOPED_TRACE(std::string(row.window) + ": " + change.what);
            // The composition is global, and a composition change leaves it altered, so it is set
            // again each time, before the window opens on it.
            CloseCalcWindows();
            EOS::MoleFractions = row.fluid;
            QWidget* w = row.open();
            w->show();
            Activate(w);
            for (const UserStep& step : row.calculate) step(w);
            for (const char* result : row.results) ASSERT_FALSE(TextOf(w, result).isEmpty()) << result;
            if (row.rows) {
                ASSERT_EQ(List(w)->rowCount(), row.rows);
            }

            for (const UserStep& step : change.steps) step(w);
            if (!change.empties) {
                // Only the presence of a text is asked, not the same text: a kept result may be
                // shown in another unit.
                for (const char* result : row.results) EXPECT_FALSE(TextOf(w, result).isEmpty()) << result;
                if (row.rows) {
                    EXPECT_EQ(List(w)->rowCount(), row.rows);
                }
                // The steps for an emptied window do not apply to one that keeps its result.
                continue;
            }
            // Covers more labels than the results checked before, such as warnings and iteration
            // texts, and is used again after the follow-up steps.
            const auto expectEmptied = [&] {
                for (const auto& [label, text] : row.emptied) EXPECT_EQ(TextOf(w, label), text) << label;
                if (row.rows) {
                    EXPECT_EQ(List(w)->rowCount(), 0);
                }
            };
            expectEmptied();
            if (row.thenStillEmpty.empty()) continue;
            // For the temperature window, Kelvin and then Celsius: a result still held behind the
            // empty label could come back with the unit. The check follows the last step only.
            for (const UserStep& step : row.thenStillEmpty) step(w);
            expectEmptied();
        }
    }
    // A name that matches no row would otherwise pass without testing anything.
    EXPECT_GT(rowsRun, 0) << window;
}
