#include "app/FittingLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

bool FittingLabel::fits(const QFont& font) const {
    return QFontMetricsF(font).horizontalAdvance(text()) <= contentsRect().width();
}

QFont FittingFont(QFont font, const QString& text, int width) {
    // The text is laid out in fractions of a pixel, as it is drawn.
    const auto fits = [&] { return QFontMetricsF(font).horizontalAdvance(text) <= width; };
    if (fits()) return font;
    // The builder gives every font a pixel size; a point size is taken as pixels alike.
    int size = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF());
    while (size > FittingLabel::MinimumPixelSize) {
        font.setPixelSize(--size);
        if (fits()) break;
    }
    return font;
}

QFont FittingLabel::textFont() const { return FittingFont(font(), text(), contentsRect().width()); }

bool FittingLabel::showsWholeText() const { return fits(textFont()); }

void FittingLabel::paintEvent(QPaintEvent* event) {
    if (fits(this->font())) {
        QLabel::paintEvent(event);
        return;
    }
    const QFont font = textFont();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font);
    const QRect box = contentsRect();
    const QString shown = QFontMetrics(font).elidedText(text(), Qt::ElideRight, box.width());
    style()->drawItemText(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

bool FittingLabel::event(QEvent* event) {
    // The tooltip is decided when it is asked for, so that it follows every change of the text.
    if (event->type() == QEvent::ToolTip) setToolTip(fits(font()) ? QString() : text());
    return QLabel::event(event);
}

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

QString WrappingLabel::laidOut(const QString& text) {
    return QString(text).replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
}

int WrappingLabel::flags() const {
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins frame = contentsMargins();
    const int inner = width - frame.left() - frame.right() - 2 * margin();
    const QRect box = fontMetrics().boundingRect(QRect(0, 0, inner, 1 << 20), flags(), laidOut(text()));
    return box.height() + frame.top() + frame.bottom() + 2 * margin();
}

namespace {
// Whether text drawn with these flags in the label's font fits its box.
bool FitsBox(const QLabel* label, int flags, const QString& text) {
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1 << 20), flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}
}  // namespace

bool WrappingLabel::fits(const QString& text) const {
    return FitsBox(this, flags(), laidOut(text));
}

bool TextFitsLabel(const QLabel* label, const QString& text) {
    if (const auto* wrapping = qobject_cast<const WrappingLabel*>(label)) return wrapping->fits(text);
    return FitsBox(label, label->wordWrap() ? Qt::TextWordWrap : 0, text);
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, box, flags(), palette(), isEnabled(), laidOut(text()), foregroundRole());
}

int FittingItemDelegate::TextWidth(const QStyleOptionViewItem& option) {
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The margin the style leaves on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.width() - 2 * margin;
}

// Only the drawing is fitted: a cell asks for the room of its text in the list's own font.
void FittingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem fitted = option;
    fitted.font = FittingFont(option.font, index.data(Qt::DisplayRole).toString(), TextWidth(option));
    fitted.fontMetrics = QFontMetrics(fitted.font);
    QStyledItemDelegate::paint(painter, fitted, index);
}

bool FittingItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int width = TextWidth(option);
    if (event->type() == QEvent::ToolTip &&
        QFontMetricsF(FittingFont(option.font, text, width)).horizontalAdvance(text) > width) {
        QToolTip::showText(event->globalPos(), text, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
