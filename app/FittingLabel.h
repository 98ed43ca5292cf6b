#pragma once

#include <QLabel>
#include <QStyledItemDelegate>

// A one-line label that never cuts its text off unseen, so that a long number is read whole:
// a text wider than the label is drawn in its font reduced just enough to fit, but not below
// MinimumPixelSize; a text too wide even then ends in "…". While the text is drawn smaller or
// shortened, its tooltip holds it whole.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int MinimumPixelSize = 9;

    explicit FittingLabel(QWidget* parent) : QLabel(parent) {}

    // The font the text is drawn in: the label's own font where the text fits in it.
    QFont textFont() const;
    // Whether the whole text is drawn in textFont(), not shortened.
    bool showsWholeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool fits(const QFont& font) const;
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

// A list box's cells alike: a text wider than its cell is drawn in a font reduced just enough
// to fit, but not below FittingLabel::MinimumPixelSize; a text too wide even then ends in "…"
// and its tooltip holds it whole.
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
