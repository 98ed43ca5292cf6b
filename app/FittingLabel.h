#pragma once

#include <QLabel>
#include <QStyledItemDelegate>

// How a one-line text is drawn in a box width pixels wide: in font where it fits; else in font
// reduced just enough, but not below FittingLabel::MinimumPixelSize; where even that is too
// wide, its numbers rounded to the significant digits that fit, each exponent whole, so that
// a number is never cut and never reads as another. Only a text whose numbers do not fit with
// a single digit ends in "…".
struct FittedText {
    QFont font;
    QString text;
};
FittedText FitText(const QFont& font, const QString& text, int width);

// A one-line label that never cuts its text off unseen (FitText); while its text is drawn
// smaller or rounded, its tooltip holds it whole. A drag or a double click over it selects its
// text, whole, for the Edit menu's Copy.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int MinimumPixelSize = 10;

    explicit FittingLabel(QWidget* parent);

    // The text as drawn, and its font: the label's own text and font where the text fits.
    FittedText shown() const;
    QFont textFont() const { return shown().font; }
    // Whether the whole text is drawn, not rounded or shortened.
    bool showsWholeText() const { return shown().text == text(); }

    // The selected text: the whole text while it is selected, else empty.
    QString selectedText() const;
    void selectAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text that was selected; the selection ends when the text changes.
    QString selected_;
};

// A multi-line label that wraps its text between words only: a unit such as "cm³/mol" or
// "g/cm³" is never split at its slash, where plain word wrapping may break the line.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget* parent);

    int heightForWidth(int width) const override;
    // Whether text, laid out as this label lays it out, fits its box whole.
    bool fits(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A text as it is laid out: a word joiner after each slash, invisible, holds it to the
    // next character. text() stays the text as set.
    static QString laidOut(const QString& text);
    int flags() const;
};

// Whether text fits the label's box whole, wrapped where the label wraps.
bool TextFitsLabel(const QLabel* label, const QString& text);

// The font reduced from font just enough for text to fit in width pixels, but not below
// FittingLabel::MinimumPixelSize.
QFont FittingFont(QFont font, const QString& text, int width);

// A list box's cells alike: a text wider than its cell is drawn as FitText gives it, and its
// tooltip holds it whole.
class FittingItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The width (pixels) a cell's text has in the cell's box.
    static int TextWidth(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
