// How a text that does not fit its box is drawn: whole where it fits to the pixel, numbers
// rounded only where they must be, a text without numbers only shortened, and the selection
// kept for the Edit menu's Copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>

#include <cmath>

#include "app/FittingLabel.h"

namespace {

QFont LabelFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

double Advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

// The width (pixels) text needs at the smallest readable size, rounded up.
int MinimumWidth(const QString& text) {
    return int(std::ceil(Advance(LabelFont(FittingLabel::MinimumPixelSize), text)));
}

// The numbers of a text as the program writes them (not a digit inside a name such as "H2O").
QStringList Numbers(const QString& text) {
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    QStringList numbers;
    for (auto it = number.globalMatch(text); it.hasNext();) numbers << it.next().captured();
    return numbers;
}

// The significant digits of a number's text: the digits of its mantissa from the first that is
// not 0.
int Significant(const QString& number) {
    const QString mantissa = number.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    int digits = 0;
    bool leading = true;
    for (QChar c : mantissa) {
        if (!c.isDigit()) continue;
        if (leading && c == QLatin1Char('0')) continue;
        leading = false;
        ++digits;
    }
    return digits;
}

}  // namespace

// A text exactly as wide as its box fits: it keeps its font and every character, a number of
// several digits too (none is rounded to fewer). Above the smallest size, so that one pixel
// less takes a smaller font.
TEST(FitText, ATextAsWideAsItsBoxKeepsItsFont) {
    int found = 0, severalDigits = 0;
    for (int size = FittingLabel::MinimumPixelSize + 1; size <= 40; ++size) {
        for (const char* candidate : {"0", "00", "000", "0000", "0.5", "12.5", "100", "1000", "7.25", "1e-05"}) {
            const QFont font = LabelFont(size);
            const QString text = QString::fromLatin1(candidate);
            const double width = Advance(font, text);
            if (width != std::floor(width)) continue;
            const FittedText fitted = FitText(font, text, int(width));
            EXPECT_EQ(fitted.font, font) << candidate << " at " << size << " px in " << width << " px";
            EXPECT_EQ(fitted.text, text) << candidate << " at " << size << " px";
            // One pixel less does not fit at that size.
            EXPECT_NE(FitText(font, text, int(width) - 1).font, font) << candidate << " at " << size << " px";
            ++found;
            if (Significant(text) > 1) ++severalDigits;
        }
    }
    ASSERT_GT(found, 0) << "no text of a whole number of pixels among the candidates";
    ASSERT_GT(severalDigits, 0) << "no number of several digits of a whole number of pixels among the candidates";
}

// A label's box fits a text exactly as wide and as high as the text's lines need, wrapped or
// not; a pixel less in width does not fit it.
TEST(TextFitsLabel, ATextAsWideAsTheBoxFits) {
    const QString text = QStringLiteral("written");
    QLabel plain;
    WrappingLabel wrapping(nullptr);
    for (QLabel* label : {&plain, static_cast<QLabel*>(&wrapping)}) {
        label->setFont(LabelFont(12));
        label->setMargin(0);
        label->setContentsMargins(0, 0, 0, 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, text);
        label->resize(needed.width(), needed.height());
        EXPECT_TRUE(TextFitsLabel(label, text)) << (label == &plain ? "plain" : "wrapping");
        label->resize(needed.width() - 1, needed.height());
        EXPECT_FALSE(TextFitsLabel(label, text)) << (label == &plain ? "plain" : "wrapping");
    }
}

// A number is rounded only where it has more significant digits than fit: one that fits as
// written is kept as written, never rewritten in another form with as many digits.
TEST(FitText, OnlyNumbersWithMoreDigitsThanFitAreRounded) {
    const QString text = QStringLiteral("0.00001234 and 3.141592653589793");
    for (const char* room : {"0.00001234 and 3.1416", "0.00001234 and 3.14", "1.23e-05 and 3.14", "1e-05 and 3"}) {
        const FittedText shown = FitText(LabelFont(12), text, MinimumWidth(QString::fromLatin1(room)));
        const QStringList before = Numbers(text), after = Numbers(shown.text);
        ASSERT_EQ(after.size(), before.size()) << shown.text.toStdString();
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_TRUE(after[i] == before[i] || Significant(after[i]) < Significant(before[i]))
                << after[i].toStdString() << " for " << before[i].toStdString() << " in " << room;
    }
    // Where the first fits as written and the second to five digits, that is what is shown.
    EXPECT_EQ(FitText(LabelFont(12), text, MinimumWidth(QStringLiteral("0.00001234 and 3.1416"))).text,
              QStringLiteral("0.00001234 and 3.1416"));
}

// Digits after a word and a point are part of a name, not a number: such a text is only
// shortened at its end, never rounded.
TEST(FitText, ATextWithoutNumbersIsOnlyShortened) {
    const QString text = QStringLiteral("run.123456789");
    const FittedText shown = FitText(LabelFont(12), text, MinimumWidth(QStringLiteral("run.12…")));
    ASSERT_TRUE(shown.text.endsWith(QStringLiteral("…"))) << shown.text.toStdString();
    EXPECT_TRUE(text.startsWith(shown.text.chopped(1))) << shown.text.toStdString();
}

// Where not even one digit fits, the number is shortened after rounding, so that what stands
// before "…" is the start of the rounded number and cannot read as a more precise one.
TEST(FitText, TheLastResortShortensTheRoundedNumber) {
    const QString text = QStringLiteral("1.2345678901234e-05");
    const FittedText shown = FitText(LabelFont(12), text, MinimumWidth(QStringLiteral("1e…")) + 1);
    ASSERT_TRUE(shown.text.endsWith(QStringLiteral("…"))) << shown.text.toStdString();
    EXPECT_TRUE(QStringLiteral("1e-05").startsWith(shown.text.chopped(1))) << shown.text.toStdString();
}

// The Edit menu's popup takes the focus for a moment: the selection stays for its Copy. A click
// elsewhere ends it.
TEST(FittingLabel, APopupKeepsTheSelectionAClickElsewhereEndsIt) {
    FittingLabel label(nullptr);
    label.setText(QStringLiteral("12.5"));
    label.selectAll();
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&label, &popup);
    EXPECT_EQ(label.selectedText(), QStringLiteral("12.5"));
    QFocusEvent click(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&label, &click);
    EXPECT_EQ(label.selectedText(), QString());
}
