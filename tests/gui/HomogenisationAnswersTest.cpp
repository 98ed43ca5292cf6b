// The answers of the homogenisation window are drawn whole at their own font, beside their
// captions, units and range warning, none over another.
#include "app/FittingLabel.h"
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/BubbleDewPoint.h"

namespace {

// Runs the homogenisation window through full calculations and checks how its answers are laid
// out. Calculate sets the shared composition, opens a window and presses both calculation buttons
// in order; the test then reads the labels of that window and compares control rectangles obtained
// from Box. Each case closes its window before the next one starts.
class HomogenisationAnswers : public CalcWindowTest {
protected:
    BubbleDewPoint* Calculate(const EOS::Composition& x, const char* mode, const char* unit, const char* temperature) {
        EOS::MoleFractions = x;
        BubbleDewPoint* w = Open<BubbleDewPoint>();
        Click(w, mode);
        Click(w, unit);
        Enter(w, "dataEntryTh", temperature);
        Click(w, "calculate_first");
        Click(w, "calculate_final");
        return w;
    }
    // The geometry of a control in the window's content area.
    static QRect Box(QWidget* w, const char* name) {
        // Mapping to the window puts controls with different parents into one coordinate system,
        // so their rectangles can be compared. The name must belong to a child of w.
        QWidget* c = w->findChild<QWidget*>(name);
        return QRect(c->mapTo(c->window(), QPoint(0, 0)), c->size());
    }
};

TEST_F(HomogenisationAnswers, EveryDigitIsDrawnAtTheAnswersOwnFont) {
    const struct {
        EOS::Composition x;
        const char *mode, *unit, *T;
    } cases[] = {
        {{0.98, 0.02, 0, 0, 0}, "LiquidMode", "Kelvin", "593.15"},
        {{0.98, 0.02, 0, 0, 0}, "VapourMode", "Celsius", "320"},
        {{0.98, 0.02, 0, 0, 0}, "VapourMode", "Kelvin", "553.15"},  // outside the range: its warning beside
        {PureWater, "LiquidMode", "Kelvin", "400"},
    };
    int longest = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " at " + c.T);
        BubbleDewPoint* w = Calculate(c.x, c.mode, c.unit, c.T);
        for (const char* answer : {"AnswerT", "AnswerP"}) {
            auto* label = w->findChild<FittingLabel*>(answer);
            ASSERT_TRUE(label);
            // An empty answer would fit trivially, so the test stops here and prints the window's
            // own message instead.
            ASSERT_NE(label->text(), "") << TextOf(w, "warning_final").toStdString();
            longest = std::max<int>(longest, label->text().size());
            // Equal pixel sizes mean the text was not shrunk to fit the label.
            EXPECT_EQ(label->textFont().pixelSize(), label->font().pixelSize()) << label->text().toStdString();
            EXPECT_TRUE(label->showsWholeText()) << label->text().toStdString();
        }
        const QString range = TextOf(w, "warning_range");
        EXPECT_TRUE(TextFitsLabel(w->findChild<QLabel*>("warning_range"), range)) << range.toStdString();
        const char* row[] = {"HomogenAnswerT", "AnswerT", "UnitAnswerT", "HomogenAnswerP", "AnswerP", "UnitAnswerP",
                             "warning_range", "PhaseX1", "PhaseY1"};
        for (std::size_t a = 0; a < std::size(row); ++a) {
            // Starting at a + 1 compares each pair once and no control with itself: 9 names give
            // 36 pairs.
            for (std::size_t b = a + 1; b < std::size(row); ++b)
                EXPECT_FALSE(Box(w, row[a]).intersects(Box(w, row[b]))) << row[a] << " over " << row[b];
        }
        w->close();
        FlushDeletes();
    }
    // 17 digits and a decimal point make 18 characters; with only shorter answers the fit checks
    // above would prove little.
    EXPECT_GE(longest, 18);  // a number of 17 significant digits among the answers
}

}  // namespace
