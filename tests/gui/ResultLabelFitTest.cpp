// Every label of the worked examples shows its whole text: no number loses digits at its edge.
#include <QFontMetrics>

#include "app/FittingLabel.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"
#include "windows/calc/VolumeWindow.h"
#include "windows/start/Start2Window.h"

namespace {

// Every text of the window is drawn whole: a one-line label's text is no wider than the label in
// the font it is drawn in, a wrapped text no taller than its label. The labels named in
// fullSize have the room to show their text in their own font.
void ExpectEveryLabelFits(QWidget* window, const char* example, std::initializer_list<const char*> fullSize = {}) {
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisibleTo(window)) continue;
        const std::string what = std::string(example) + ": " + l->objectName().toStdString() + " '" +
                                 l->text().toStdString() + "'";
        const QRect box = l->contentsRect();
        if (l->wordWrap()) {
            EXPECT_LE(l->heightForWidth(box.width()), box.height()) << what;
            continue;
        }
        auto* fitting = qobject_cast<FittingLabel*>(l);
        ASSERT_TRUE(fitting) << what;
        const QFont font = fitting->textFont();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(l->text()), box.width()) << what;
        EXPECT_GE(font.pixelSize(), FittingLabel::MinimumPixelSize) << what;
        if (std::find_if(fullSize.begin(), fullSize.end(), [&](const char* n) { return l->objectName() == n; }) !=
            fullSize.end()) {
            EXPECT_EQ(font.pixelSize(), l->font().pixelSize())
                << what << " needs " << l->fontMetrics().horizontalAdvance(l->text()) << " px, has " << box.width();
        }
    }
}

class ResultLabelFit : public CalcWindowTest {};

TEST_F(ResultLabelFit, PressureWindow) {
    auto* w = Open<PressureWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "pressure 673.15 K 40 cm3/mol", {"Result"});
    Click(w, "kgm3");
    Enter(w, "dataEntryT", "400");
    Click(w, "Celsius");
    Enter(w, "dataEntryT", "400");
    Enter(w, "dataEntryV", "0.7");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "pressure 400 C 0.7 g/cm3", {"Result"});
}

TEST_F(ResultLabelFit, TemperatureWindowAndAnalysis) {
    auto* w = Open<TemperatureWindow>();
    Enter(w, "dataEntryP", N(EOS::PressureTV(WaterMethane, 673.15, 40)));
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "temperature", {"ResultT", "slope", "Label5"});
    Click(w, "Celsius");
    ExpectEveryLabelFits(w, "temperature C", {"ResultT", "slope", "Label5"});
    Click(w, "Analysis");
    auto* a = OpenWindow<MathAnalT>();
    Activate(a);
    Enter(a, "dataEntryLower1", "300");
    Enter(a, "dataEntryUpper1", "500");
    Click(a, "calculate");
    ExpectEveryLabelFits(a, "analysis T");
}

TEST_F(ResultLabelFit, VolumeWindowAndAnalysis) {
    EOS::MoleFractions = {0.8, 0.2, 0, 0, 0};
    auto* w = Open<VolumeWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryP", "100.61788802385342");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "volume", {"Result", "ResultIdeal", "ExcessVol", "DensityResult", "Slope"});
    Click(w, "Analysis");
    auto* a = OpenWindow<MathAnal>();
    Activate(a);
    Enter(a, "dataEntryLower", "10");
    Enter(a, "dataEntryUpper", "20");
    Click(a, "calculate");
    ExpectEveryLabelFits(a, "analysis V", {"StaticTextTemp"});
}

TEST_F(ResultLabelFit, CompositionWindow) {
    Start2Window* w = Start2WindowInstance();
    w->show();
    const auto enter = [&](const char* field, const char* text) {
        auto* e = w->findChild<QLineEdit*>(field);
        e->selectAll();
        e->insert(text);
    };
    enter("dataEntry1", "90");
    enter("dataEntry4", "10");
    ExpectEveryLabelFits(w, "mass 90/10");
    Click(w, "Mole");
    enter("dataEntry1", "80");
    enter("dataEntry3", "20");
    ExpectEveryLabelFits(w, "mole 80/20");
    Click(w, "Molality");
    enter("dataEntry4", "1");
    enter("dataEntry2", "0.3");
    ExpectEveryLabelFits(w, "molality");
    w->close();
}

// Every cell of the window's lists has the room to show its whole text in a font no smaller
// than the labels' least one.
void ExpectEveryCellFits(QWidget* window, const char* example) {
    for (QTableWidget* list : window->findChildren<QTableWidget*>()) {
        ASSERT_TRUE(qobject_cast<FittingItemDelegate*>(list->itemDelegate())) << example;
        for (int row = 0; row < list->rowCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column) {
                const QTableWidgetItem* item = list->item(row, column);
                if (!item) continue;
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.widget = list;
                option.rect = list->visualItemRect(item);
                const int width = FittingItemDelegate::TextWidth(option);
                const QFont font = FittingFont(list->font(), item->text(), width);
                EXPECT_LE(QFontMetricsF(font).horizontalAdvance(item->text()), width)
                    << example << ": " << item->text().toStdString();
            }
        }
    }
}

// Long fractions, as a composition typed in mass % gives them.
const EOS::Composition LongFractions{0.6123456789012345, 0.15, 0.1, 0.1, 1 - 0.6123456789012345 - 0.15 - 0.1 - 0.1};

TEST_F(ResultLabelFit, FugacityWindow) {
    EOS::MoleFractions = LongFractions;
    auto* w = Open<FugacityWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryPV", "100.61788802385342");
    Click(w, "parametercalculation");
    Click(w, "calculate");
    ASSERT_EQ(List(w)->rowCount(), 5);
    ExpectEveryLabelFits(w, "fugacities T-P", {"ResultPV", "Density2"});
    ExpectEveryCellFits(w, "fugacities T-P");
    Click(w, "RadioButtonTV");
    Click(w, "kgm3");
    Enter(w, "dataEntryT", "1300");
    Enter(w, "dataEntryPV", "0.91234567890123");
    Click(w, "parametercalculation");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "fugacities T-V, range warning", {"ResultPV"});
    EOS::MoleFractions = PureWater;
    Activate(w);
    Click(w, "RadioButtonTP");
    Enter(w, "dataEntryT", "350");
    Enter(w, "dataEntryPV", "100");
    Click(w, "parametercalculation");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "fugacities, water's range warning");
}

TEST_F(ResultLabelFit, ActivityWindow) {
    EOS::MoleFractions = LongFractions;
    auto* w = Open<ActivityWindow>();
    Enter(w, "dataEntryT", "673.15");
    Enter(w, "dataEntryP", "600.1234567890123");
    Click(w, "calculateVm");
    for (const char* state : {"StandardChoice1", "StandardChoice2"}) {
        Click(w, state);
        Enter(w, "dataEntryPref", "1e-6");
        Click(w, "calculate");
        ASSERT_EQ(List(w)->rowCount(), 5);
        ExpectEveryLabelFits(w, state, {"ResultV", "DensityResult"});
        ExpectEveryCellFits(w, state);
    }
    EOS::MoleFractions = PureWater;
    Activate(w);
    Enter(w, "dataEntryT", "300");
    Enter(w, "dataEntryP", "100");
    Click(w, "calculateVm");
    Click(w, "StandardChoice0");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "activities, water's range warning");
}

}  // namespace
