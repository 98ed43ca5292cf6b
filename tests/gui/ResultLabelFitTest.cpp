// Every label of the worked examples shows its whole text: no number loses digits at its edge.
#include <QFontMetrics>

#include "app/FittingLabel.h"
#include "tests/gui/CalcWindowTest.h"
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

}  // namespace
