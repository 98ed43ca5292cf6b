// Every label of the worked examples shows its whole text: no number loses digits at its edge.
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "app/FittingLabel.h"
#include "app/ProgramState.h"
#include "tests/gui/ShownText.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/TemperatureWindow.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/VolumeWindow.h"
#include "windows/start/Start2Window.h"

namespace {

// Where each text of the window is drawn, in window coordinates: a one-line label's text as wide
// as it is drawn, where its alignment puts it; a group box's caption; a radio button, a push
// button and an entry whole.
std::vector<std::pair<QString, QRect>> DrawnTexts(QWidget* window) {
    std::vector<std::pair<QString, QRect>> drawn;
    const auto add = [&](QWidget* w, QRect box) {
        if (w->isVisibleTo(window)) drawn.emplace_back(w->objectName(), QRect(w->mapTo(window, box.topLeft()), box.size()));
    };
    for (auto* l : window->findChildren<FittingLabel*>()) {
        if (l->text().isEmpty()) continue;
        const QRect box = l->contentsRect();
        const FittedText shown = l->shown();
        const QFontMetrics metrics(shown.font);
        const int width = std::min(metrics.horizontalAdvance(shown.text), box.width());
        const int left = l->alignment() & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2
                         : l->alignment() & Qt::AlignRight ? box.right() - width + 1
                                                           : box.left();
        add(l, QRect(left, box.top() + (box.height() - metrics.height()) / 2, width, metrics.height()));
    }
    for (auto* g : window->findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        add(g, g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g));
    }
    for (auto* r : window->findChildren<QRadioButton*>()) {
        QStyleOptionButton option;
        option.initFrom(r);
        option.text = r->text();
        QRect box = r->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, r);
        if (!r->text().isEmpty()) {
            const QRect contents = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, r);
            box |= QRect(contents.left(), contents.top(), r->fontMetrics().horizontalAdvance(r->text()), contents.height());
        }
        add(r, box);
    }
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w)) add(w, w->rect());
    return drawn;
}

// No two texts of the window touch: a gap of at least 4 pixels between any two.
void ExpectNothingTouches(QWidget* window, const char* example) {
    const auto drawn = DrawnTexts(window);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].second.adjusted(-3, -3, 3, 3).intersects(drawn[j].second))
                << example << ": " << drawn[i].first.toStdString() << " and " << drawn[j].first.toStdString();
}

// Every text of the window is drawn whole and apart from the others: a one-line label's text is
// no wider than the label as it is drawn (its numbers rounded, if need be, to the digits that
// fit, never below the readable size), a wrapped text no taller than its label, and nothing
// touches (ExpectNothingTouches). The labels named in fullSize have the room to show
// their text in their own font.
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
        const FittedText shown = fitting->shown();
        const QFont& font = shown.font;
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(shown.text), box.width()) << what;
        EXPECT_GE(font.pixelSize(), FittingLabel::MinimumPixelSize) << what;
        EXPECT_TRUE(ShowsRounded(l->text(), shown.text)) << what;
        if (std::find_if(fullSize.begin(), fullSize.end(), [&](const char* n) { return l->objectName() == n; }) !=
            fullSize.end()) {
            EXPECT_EQ(shown.text, l->text()) << what;
            EXPECT_EQ(font.pixelSize(), l->font().pixelSize())
                << what << " needs " << l->fontMetrics().horizontalAdvance(l->text()) << " px, has " << box.width();
        }
    }
    ExpectNothingTouches(window, example);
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
    // The longest messages: the minimum volume with all its digits, the range of pure water.
    Click(w, "cm3mol");
    Enter(w, "dataEntryV", "5");
    Click(w, "calculate");
    ASSERT_TRUE(TextOf(w, "warning").startsWith("error:  molar volume must exceed"));
    ExpectEveryLabelFits(w, "pressure below the minimum volume");
    EOS::MoleFractions = {1, 0, 0, 0, 0};
    Activate(w);
    Enter(w, "dataEntryT", "50");
    Enter(w, "dataEntryV", "18");
    Click(w, "calculate");
    ASSERT_FALSE(TextOf(w, "warning1").isEmpty());
    ExpectEveryLabelFits(w, "pressure of water at 50 C", {"Result"});
    // The longest warning: below the range of water, below 0 MPa and unstable.
    Enter(w, "dataEntryT", "76.85");  // °C: 350 K
    Enter(w, "dataEntryV", "30");
    Click(w, "calculate");
    ASSERT_EQ(TextOf(w, "warning1").count('\n'), 2);
    ExpectEveryLabelFits(w, "stretched, unstable water at 350 K", {"Result"});
}

TEST_F(ResultLabelFit, TemperatureWindowAndAnalysis) {
    auto* w = Open<TemperatureWindow>();
    Enter(w, "dataEntryP", N(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0)));
    Enter(w, "dataEntryV", "40");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "temperature", {"ResultT", "slope", "Label5"});
    Click(w, "Celsius");
    ExpectEveryLabelFits(w, "temperature C", {"ResultT", "slope", "Label5"});
    // A root below the range, with its warning, and the message of a search without a root.
    Click(w, "ChoiceM");
    Enter(w, "dataEntryP", N(EOS::PressureFromSets(WaterMethane, 500.123456789, 40).value_or(0)));
    Enter(w, "dataEntryV", "40");
    Enter(w, "dataEntryLower", "200");
    Enter(w, "dataEntryUpper", "250");
    Click(w, "calculate");
    ASSERT_FALSE(TextOf(w, "warning").isEmpty());
    ExpectEveryLabelFits(w, "temperature below the range", {"ResultT", "slope", "Label5"});
    Click(w, "ChoiceA");
    Enter(w, "dataEntryP", "1");
    Enter(w, "dataEntryV", "8");
    Click(w, "calculate");
    ExpectEveryLabelFits(w, "temperature not found");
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
    EOS::MoleFractions = {1, 0, 0, 0, 0};
    Activate(w);
    Enter(w, "dataEntryT", "293.15");
    Enter(w, "dataEntryP", "100");
    Click(w, "calculate");
    ASSERT_TRUE(TextOf(w, "warning").startsWith("warning: for pure water"));
    ExpectEveryLabelFits(w, "water at 20 C", {"Result", "ResultIdeal", "ExcessVol", "DensityResult", "Slope"});
    EOS::MoleFractions = {0.8, 0.2, 0, 0, 0};
    Activate(w);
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

// Every cell of the window's lists shows its text in a font no smaller than the labels' least
// one, its numbers rounded where they do not fit whole.
void ExpectEveryCellFits(QWidget* window, const char* example) {
    for (QTableWidget* list : window->findChildren<QTableWidget*>()) {
        ASSERT_TRUE(qobject_cast<FittingItemDelegate*>(list->itemDelegate())) << example;
        QImage drawn;
        QPoint drawnAt(-1, -1);  // the scroll position of the picture
        for (int row = 0; row < list->rowCount(); ++row) {
            for (int column = 0; column < list->columnCount(); ++column) {
                QTableWidgetItem* item = list->item(row, column);
                if (!item) continue;
                // A cell below the view is read where it is drawn: scrolled into view.
                list->scrollToItem(item);
                const QPoint at(list->horizontalScrollBar()->value(), list->verticalScrollBar()->value());
                if (at != drawnAt) {
                    drawn = list->viewport()->grab().toImage();
                    drawnAt = at;
                }
                ASSERT_TRUE(drawn.rect().contains(list->visualItemRect(item))) << example;
                QStyleOptionViewItem option;
                option.initFrom(list->viewport());
                option.widget = list;
                option.rect = list->visualItemRect(item);
                const int width = FittingItemDelegate::TextWidth(option);
                const FittedText shown = FitText(list->font(), item->text(), width);
                EXPECT_LE(QFontMetricsF(shown.font).horizontalAdvance(shown.text), width)
                    << example << ": " << item->text().toStdString();
                EXPECT_GE(shown.font.pixelSize(), FittingLabel::MinimumPixelSize) << example;
                EXPECT_TRUE(ShowsRounded(item->text(), shown.text)) << example;
                // The style lays the text out in the cell's text box in whole pixels and breaks or
                // shortens a text it finds wider (a number then reads "8.…").
                const QStyle* style = list->style();
                const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
                const double advance = QFontMetricsF(shown.font).horizontalAdvance(shown.text);
                EXPECT_LE(std::ceil(advance), option.rect.width() - 2 * margin)
                    << example << ": " << item->text().toStdString();
                // And the text is drawn so wide: not broken or cut to its first digits.
                int right = -1;
                for (int x = option.rect.left(); x < option.rect.right() - 1; ++x)
                    for (int y = option.rect.top() + 2; y < option.rect.bottom() - 1; ++y)
                        if (qGray(drawn.pixel(x, y)) < 160) right = x;
                EXPECT_GE(right - option.rect.left() - margin, advance - 4)
                    << example << ": " << item->text().toStdString() << " drawn " << right - option.rect.left();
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

// The two-line messages of the bulk entries: both entries wrong, and the range warning of a
// first approach at the hottest temperature the window takes.
TEST_F(ResultLabelFit, LiquidVapourWindow) {
    EOS::MoleFractions = {0.9, 0.1, 0, 0, 0};
    auto* w = Open<LiquidVapourEq>();
    Click(w, "calculate_first");
    ASSERT_TRUE(TextOf(w, "warning").endsWith(" and temperature (300-1100˚C)"));
    ExpectEveryLabelFits(w, "liquid-vapour, no bulk entries");
    Enter(w, "dataEntryV", "30");
    Enter(w, "dataEntryT", "1373.15");
    Click(w, "calculate_first");
    ASSERT_TRUE(TextOf(w, "warning").startsWith("warning: for H2O-CO2 the temperature limit"));
    ExpectEveryLabelFits(w, "liquid-vapour, first approach's range warning");
}

TEST_F(ResultLabelFit, IsochoreWindow) {
    auto* w = Open<Isochore>();
    const auto calculate = [&](const char* V, const char* from, const char* to) {
        Enter(w, "dataEntryV", V);
        Enter(w, "minimum", from);
        Enter(w, "maximum", to);
        Enter(w, "interval", "10");
        Click(w, "calculate");
    };
    // Below the range of mixtures, below 0 MPa and unstable: every warning at once.
    calculate("40", "100", "200");
    ASSERT_EQ(TextOf(w, "warning").count('\n'), 2);
    ExpectEveryLabelFits(w, "isochore of water with methane, 100 to 200 C");
    ExpectEveryCellFits(w, "isochore of water with methane, 100 to 200 C");
}

}  // namespace
