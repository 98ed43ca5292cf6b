// Texts and values the windows show as their layouts and procedures give them: after "clear
// all", after a failure, a unit click, a final calculation with nothing entered, and the order
// in which Tab passes the controls.
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/SpinodalWindow.h"

namespace {

class WindowTexts : public CalcWindowTest {};

TEST_F(WindowTexts, EntriesGiveTheTextsOfTheWindows) {
    struct Case {
        const char* what;
        EOS::Composition x;
        std::function<QWidget*()> steps;  // the window, after the user's steps
        const char* control;
        QString shown;
    };
    const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0};
    const Case cases[] = {
        {"homogenisation, clear all", H2OCO2,
         [] { return Drive(BubbleDewPointInstance(), {{"dataEntryCor", "0.3"}, {"Clear"}}); }, "dataEntryCor", "0.5"},
        {"liquid-vapour, final calculations with nothing entered", H2OCO2,
         [] { return Drive(LiquidVapourEqInstance(), {{"calculate_final"}}); }, "warning1",
         "Put a correct number for pressure and volume fraction"},
        {"critical point, a failed search (no bracketing volumes)", H2OCO2,
         [] { return Drive(CriticalPointWindowInstance(), {{"ChoiceMan"}, {"calculate"}}); }, "DensityResult", ""},
        {"critical point, clear all", H2OCO2, [] { return Drive(CriticalPointWindowInstance(), {{"Clear"}}); },
         "DensityResult", ""},
        {"spinodal, a temperature unit after exceeding the limits", {0, 0, 1, 0, 0},
         [] {
             QWidget* w = Drive(SpinodalWindowInstance(), {{"ChoiceMan"}, {"dataEntryLower", "300"}, {"dataEntryUpper", "400"},
                                                            {"dataEntryV", "100"}, {"calculate"}});
             EXPECT_EQ(TextOf(w, "warning"), "exceeding mathematical limits of model");
             return Drive(w, {{"Celsius"}});
         },
         "ResultT", "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EOS::MoleFractions = c.x;
        QWidget* w = c.steps();
        EXPECT_EQ(TextOf(w, c.control), c.shown);
        w->close();
        FlushDeletes();
    }
}

// Tab passes the controls of the fugacity and activity windows in the order of their layouts:
// the fugacity window's framed result area first, the activity window's standard states first,
// in the order 0, 2, 1.
TEST_F(WindowTexts, TabPassesTheControlsInTheOrderOfTheLayout) {
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        std::vector<const char*> order;
    } windows[] = {
        {"fugacities", [] { return static_cast<QWidget*>(FugacityWindowInstance()); },
         {"calculate", "dataEntryPV", "dataEntryT", "RadioButtonTP", "RadioButtonTV", "parametercalculation", "kgm3",
          "cm3mol", "Kelvin", "Celsius", "Clear", "ListBox1", "calculate"}},
        {"activities", [] { return static_cast<QWidget*>(ActivityWindowInstance()); },
         {"StandardChoice0", "StandardChoice2", "StandardChoice1", "dataEntryPref", "dataEntryP", "dataEntryT", "Clear",
          "Kelvin", "Celsius", "ChoiceA", "ChoiceM", "dataEntryUpper", "dataEntryLower", "Analysis", "calculateVm",
          "calculate", "ListBox1", "ScrollBar1", "StandardChoice0"}},
    };
    for (const auto& c : windows) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        w->show();
        QWidget* at = w->findChild<QWidget*>(c.order[0]);
        for (std::size_t k = 1; k < c.order.size(); ++k) {
            QWidget* next = w->findChild<QWidget*>(c.order[k]);
            ASSERT_TRUE(next) << c.order[k];
            QWidget* step = at->nextInFocusChain();
            while (step != at && !((step->focusPolicy() & Qt::TabFocus) && step->isVisibleTo(w) && step->isEnabled()))
                step = step->nextInFocusChain();
            EXPECT_EQ(step, next) << c.order[k - 1] << " -> " << c.order[k] << ", not " << step->objectName().toStdString();
            at = next;
        }
        w->close();
        FlushDeletes();
    }
    // The standard states are created in that order too.
    ActivityWindow* a = ActivityWindowInstance();
    QStringList created;
    for (QObject* child : a->findChild<QWidget*>("GroupBox4")->children())
        if (child->objectName().startsWith("StandardChoice")) created << child->objectName();
    EXPECT_EQ(created, QStringList({"StandardChoice0", "StandardChoice2", "StandardChoice1"}));
    a->close();
    FlushDeletes();
}

}  // namespace
