#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>

#include "app/FittingLabel.h"
#include "app/WindowBuilder.h"
#include "tests/gui/ShownText.h"

using namespace Layout;

namespace {
// The tooltip the label shows when the user asks for one.
QString ToolTipOf(QLabel* label) {
    QHelpEvent ask(QEvent::ToolTip, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(label, &ask);
    return label->toolTip();
}

QPixmap TestPicture() {
    QPixmap p(10, 10);
    p.fill(Qt::blue);
    return p;
}

const Control table[] = {
    {Label, "warning", {20, 310, 330, 25}, "", {.size = 12, .flags = Multiline, .colour = Red}},
    {GroupBox, "GroupBox2", {365, 265, 100, 70}, "Temp. Unit"},
    {RadioButton, "Celsius", {376, 309, 80, 17}, " ˚Celsius", {.in = "GroupBox2"}},
    {RadioButton, "Kelvin", {376, 289, 80, 17}, " Kelvin", {.in = "GroupBox2", .flags = Selected}},
    {GroupBox, "GroupBox3", {364, 170, 100, 70}, "Vol. Unit"},
    {RadioButton, "cm3mol", {375, 194, 80, 17}, " cm3/mol", {.in = "GroupBox3", .flags = Selected}},
    {RadioButton, "kgm3", {375, 214, 80, 17}, " g/cm3", {.in = "GroupBox3"}},
    {Rectangle, "Rectangle4", {20, 345, 450, 85}},
    {PushButton, "calculate", {30, 355, 90, 30}, "calculate", {.in = "Rectangle4", .size = 16, .flags = Upright}},
    {Label, "Result", {230, 355, 100, 25}, "", {.in = "Rectangle4", .size = 16, .flags = Centred}},
    {TextField, "dataEntryT", {155, 265, 120, 25}, "300"},
    {PushButton, "Clear", {410, 10, 65, 25}, "clear all"},
    {Line, "Line1", {20, 155, 450, 0}},
    {Canvas, "Canvas1", {170, 50, 196, 101}, "", {.picture = TestPicture}},
    {ListBox, "ListBox1", {40, 390, 280, 190}, "V\tf", {.size = 12, .flags = Headings | Upright, .widths = "50%, 50%"}},
    {ScrollBar, "ScrollBar1", {495, 0, 15, 585}, "", {.maximum = 220}},
};
}  // namespace

TEST(AppWindowBuilder, PlacesControlsInWindowCoordinates) {
    QWidget content;
    BuildControls(&content, table);
    auto* celsius = content.findChild<QRadioButton*>("Celsius");
    ASSERT_TRUE(celsius);
    EXPECT_EQ(celsius->parentWidget()->objectName(), "GroupBox2");
    EXPECT_EQ(celsius->geometry(), QRect(11, 44, 80, 17));  // 376 - 365, 309 - 265
    EXPECT_EQ(celsius->mapTo(&content, QPoint(0, 0)), QPoint(376, 309));
    auto* result = content.findChild<QLabel*>("Result");
    EXPECT_EQ(result->parentWidget()->objectName(), "Rectangle4");
    EXPECT_EQ(result->mapTo(&content, QPoint(0, 0)), QPoint(230, 355));
    EXPECT_EQ(content.findChild<QWidget*>("Line1")->geometry(), QRect(20, 155, 451, 1));
}

TEST(AppWindowBuilder, AppliesCaptionsFontsColoursAndInitialValues) {
    QWidget content;
    BuildControls(&content, table);
    auto* warning = content.findChild<QLabel*>("warning");
    EXPECT_EQ(warning->font().family(), "Liberation Sans");
    EXPECT_EQ(warning->font().pixelSize(), 12);
    EXPECT_TRUE(warning->wordWrap());
    EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(content.findChild<QRadioButton*>("Celsius")->text(), QString::fromUtf8(" \u02DACelsius"));

    // Usual fonts of the kinds, and nothing inherited from a group box's italic caption.
    auto* clear = content.findChild<QPushButton*>("Clear");
    EXPECT_EQ(clear->font().pixelSize(), 12);
    EXPECT_TRUE(clear->font().italic());
    auto* calculate = content.findChild<QPushButton*>("calculate");
    EXPECT_EQ(calculate->font().pixelSize(), 16);
    EXPECT_FALSE(calculate->font().italic());
    EXPECT_TRUE(content.findChild<QGroupBox*>("GroupBox2")->font().italic());
    EXPECT_FALSE(content.findChild<QRadioButton*>("Kelvin")->font().italic());
    EXPECT_EQ(content.findChild<QLineEdit*>("dataEntryT")->font().pixelSize(), 14);

    EXPECT_TRUE(content.findChild<QRadioButton*>("Kelvin")->isChecked());
    EXPECT_FALSE(content.findChild<QRadioButton*>("Celsius")->isChecked());
    EXPECT_EQ(content.findChild<QLineEdit*>("dataEntryT")->text(), "300");
    EXPECT_FALSE(content.findChild<QLabel*>("Canvas1")->pixmap().isNull());

    auto* list = content.findChild<QTableWidget*>("ListBox1");
    EXPECT_EQ(list->columnCount(), 2);
    EXPECT_TRUE(list->horizontalHeader()->isVisibleTo(&content));
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "f");
    EXPECT_EQ(list->rowCount(), 0);
    auto* bar = content.findChild<QScrollBar*>("ScrollBar1");
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->maximum(), 220);
    EXPECT_EQ(bar->pageStep(), 700);
}

TEST(AppWindowBuilder, RadioGroupsAreTheirGroupBoxes) {
    QWidget content;
    BuildControls(&content, table);
    content.findChild<QRadioButton*>("Celsius")->click();
    EXPECT_FALSE(content.findChild<QRadioButton*>("Kelvin")->isChecked());
    EXPECT_TRUE(content.findChild<QRadioButton*>("cm3mol")->isChecked());
}

// A one-line label shows a long number whole: in its own font where it fits, else in a font
// reduced just enough, never below the readable minimum, and with the whole text as tooltip.
TEST(AppWindowBuilder, OneLineLabelsFitTheirText) {
    const Control cell[] = {{Label, "cell", {0, 0, 86, 18}, ""}, {Label, "note", {0, 20, 86, 40}, "", {.flags = Multiline}}};
    QWidget content;
    BuildControls(&content, cell);
    EXPECT_FALSE(qobject_cast<FittingLabel*>(content.findChild<QLabel*>("note")));  // wraps instead
    auto* label = qobject_cast<FittingLabel*>(content.findChild<QLabel*>("cell"));
    ASSERT_TRUE(label);
    const auto width = [&](int pixelSize) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        return QFontMetrics(font).horizontalAdvance(label->text());
    };

    label->setText("100.5");
    EXPECT_EQ(label->textFont(), label->font());
    EXPECT_TRUE(label->showsWholeText());
    EXPECT_EQ(ToolTipOf(label), "");

    label->setText("81.791085704");
    ASSERT_GT(width(14), 86);
    const int size = label->textFont().pixelSize();
    EXPECT_LT(size, 14);
    EXPECT_GE(size, FittingLabel::MinimumPixelSize);
    EXPECT_LE(width(size), 86);
    EXPECT_GT(width(size + 1), 86);  // just enough
    EXPECT_TRUE(label->showsWholeText());
    EXPECT_EQ(ToolTipOf(label), "81.791085704");

    label->setText("1");
    EXPECT_EQ(ToolTipOf(label), "");
}

// A number too long for its label or cell even at the readable minimum is shown rounded to the
// digits that fit, its exponent whole, never cut; the tooltip holds it whole. So are the
// numbers inside a text; a text without numbers is shortened at its end.
TEST(AppWindowBuilder, NumbersThatDoNotFitAreRounded) {
    const Control controls[] = {{Label, "label", {0, 0, 60, 18}, ""},
                                {ListBox, "list", {0, 20, 200, 60}, "", {.size = 12}}};
    QWidget content;
    BuildControls(&content, controls);
    auto* label = qobject_cast<FittingLabel*>(content.findChild<QLabel*>("label"));
    auto* list = content.findChild<QTableWidget*>("list");
    ASSERT_TRUE(label && list);
    list->setRowCount(1);
    list->setItem(0, 1, new QTableWidgetItem);
    const struct {
        const char* text;
        int width;  // of the label; the cell is the same text's in a list this narrow
    } cases[] = {
        {"5.399113452298059e-05", 60},   // the vapour's NaCl fraction: it must not read 5.4
        {"5.399113452298059e-05", 100},
        {"8.123456789012345e-07", 45},
        {"-107.12345678901234", 50},
        {"48.02123456789012", 40},
        {"1.2345678901234567e+300", 70},
        {"0.00012345678901234567", 55},
        {"123456789012.34567", 60},
        {"= 0.9871234567890123 g/cm³", 90},
        {"no conv.", 30},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        label->setText(text);
        label->resize(c.width, label->height());
        const FittedText shown = label->shown();
        const std::string what = std::string(c.text) + " in " + std::to_string(c.width) + " px";
        EXPECT_EQ(shown.font.pixelSize(), FittingLabel::MinimumPixelSize) << what;
        EXPECT_LE(QFontMetricsF(shown.font).horizontalAdvance(shown.text), c.width) << what;
        EXPECT_NE(shown.text, text) << what;
        if (text.contains(QRegularExpression("\\d")))
            EXPECT_TRUE(ShowsRounded(text, shown.text)) << what;
        else
            EXPECT_TRUE(shown.text.endsWith(QStringLiteral("…"))) << what;
        EXPECT_EQ(ToolTipOf(label), text) << what;
        EXPECT_FALSE(label->grab().toImage().isNull());

        // The list's cells alike, in the list's own font.
        list->setColumnWidth(1, c.width + 2 * 3);
        list->item(0, 1)->setText(text);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualItemRect(list->item(0, 1));
        const int cellWidth = FittingItemDelegate::TextWidth(option);
        const FittedText cellShown = FitText(list->font(), text, cellWidth);
        EXPECT_GE(cellShown.font.pixelSize(), FittingLabel::MinimumPixelSize) << what;
        EXPECT_LE(QFontMetricsF(cellShown.font).horizontalAdvance(cellShown.text), cellWidth) << what;
        if (text.contains(QRegularExpression("\\d"))) {
            EXPECT_TRUE(ShowsRounded(text, cellShown.text)) << what;
        }
    }
}

namespace {

// The right end of the ink of each line of a drawn text, top to bottom.
std::vector<int> LineEnds(const QImage& image) {
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    std::vector<int> ends;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) right = x;
        if (right >= 0 && !inLine) ends.push_back(right);
        if (right >= 0) ends.back() = std::max(ends.back(), right);
        inLine = right >= 0;
    }
    return ends;
}

}  // namespace

// A wrapped text breaks between words, never inside a unit: where plain word wrapping would
// break "cm³/mol" after its slash, the whole unit goes to the next line.
TEST(AppWindowBuilder, WrappedTextsKeepTheirUnitsWhole) {
    const QString before = "error:  molar volume must exceed 7.891800000000025";
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    const int width = QFontMetrics(font).horizontalAdvance(before + " cm³/") + 4;  // not wide enough for "mol"
    const auto drawn = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        const Control message[] = {{Label, "warning", {0, 0, width, 40}, utf8.constData(), {.size = 12, .flags = Multiline}}};
        QWidget content;
        content.resize(width, 40);
        BuildControls(&content, message);
        auto* label = content.findChild<QLabel*>("warning");
        EXPECT_EQ(label->text(), text);  // the text as set, whatever its layout
        EXPECT_GE(label->height(), label->heightForWidth(width));
        return LineEnds(label->grab().toImage());
    };
    const std::vector<int> wrapped = drawn(before + " cm³/mol");
    const std::vector<int> byHand = drawn(before + "\ncm³/mol");
    const std::vector<int> inside = drawn(before + " cm³/\nmol");
    ASSERT_EQ(wrapped.size(), 2u);
    ASSERT_EQ(byHand.size(), 2u);
    ASSERT_EQ(inside.size(), 2u);
    for (int line : {0, 1}) EXPECT_NEAR(wrapped[line], byHand[line], 1) << line;
    EXPECT_GT(inside[0], wrapped[0] + 10);  // the break that the label must not make
}

// The columns of a list box share the width it shows: with the vertical scroll bar taking its
// part, End goes to the last column without scrolling the table sideways.
TEST(AppWindowBuilder, ListBoxColumnsFillItsWidthAndNeverScrollSideways) {
    const Control lists[] = {
        {ListBox, "two", {0, 0, 280, 190}, "V\tf", {.size = 12, .flags = Headings, .widths = "50%, 50%"}},
        {ListBox, "three", {0, 200, 390, 90}, "a\tb\tc", {.size = 12, .flags = Headings, .columns = 3, .widths = "18%, 39%, 43%"}},
    };
    QWidget content;
    content.resize(400, 300);
    BuildControls(&content, lists);
    content.show();
    for (const char* name : {"two", "three"}) {
        SCOPED_TRACE(name);
        auto* list = content.findChild<QTableWidget*>(name);
        for (int row = 0; row < 100; ++row) {
            list->insertRow(row);
            for (int c = 0; c < list->columnCount(); ++c) list->setItem(row, c, new QTableWidgetItem("10.059999999999999"));
        }
        // The view lays its rows out on a timer of its own.
        QElapsedTimer waited;
        waited.start();
        while (!list->verticalScrollBar()->isVisible() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        const int shown = list->viewport()->width();
        EXPECT_EQ(list->horizontalHeader()->length(), shown);
        EXPECT_NEAR(list->columnWidth(0), list->columnCount() == 2 ? shown / 2 : shown * 18 / 100, 1);
        list->setFocus();
        list->setCurrentCell(3, 0);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(list, &end);
        EXPECT_EQ(list->currentColumn(), list->columnCount() - 1);
        EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    }
}

// A number longer than its field is read from its start once the user leaves the field.
TEST(AppWindowBuilder, ALeftEntryShowsTheStartOfItsNumber) {
    const Control fields[] = {{TextField, "a", {0, 0, 60, 25}}, {TextField, "b", {0, 30, 60, 25}}};
    QWidget content;
    BuildControls(&content, fields);
    content.show();
    QApplication::setActiveWindow(&content);
    auto* a = content.findChild<QLineEdit*>("a");
    a->setFocus();
    a->insert("55.508435061791985");  // as typed: the cursor, and the view, at its end
    ASSERT_EQ(a->cursorPosition(), 18);
    content.findChild<QLineEdit*>("b")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(a->hasFocus());
    EXPECT_EQ(a->cursorPosition(), 0);
}

// Columns fitted to their texts: the last one too, with the list scrolling sideways.
TEST(AppWindowBuilder, FittedColumnsHoldTheirWholeTexts) {
    const Control lists[] = {{ListBox, "fitted", {0, 0, 160, 80}, "", {.flags = FitColumns}}};
    QWidget content;
    BuildControls(&content, lists);
    auto* list = content.findChild<QTableWidget*>("fitted");
    list->insertRow(0);
    list->setItem(0, 0, new QTableWidgetItem("NaCl"));
    list->setItem(0, 1, new QTableWidgetItem("0.0002185321856088523"));
    content.show();
    QApplication::processEvents();
    const QFontMetrics metrics(list->font());
    for (int column : {0, 1})
        EXPECT_GE(list->columnWidth(column), metrics.horizontalAdvance(list->item(0, column)->text())) << column;
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0);
}
