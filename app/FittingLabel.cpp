#include "app/FittingLabel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>

#include <charconv>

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

namespace {

// A number as the program writes it, not a digit inside a name such as "H2O".
const QRegularExpression NumberPattern(QStringLiteral("(?<![\\w.])[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));

// The significant digits of a number's text: its mantissa without leading zeros.
int SignificantDigits(const QString& number) {
    QString mantissa = number.section(QRegularExpression(QStringLiteral("[eE]")), 0, 0);
    mantissa.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (mantissa.startsWith(QLatin1Char('0'))) mantissa.remove(0, 1);
    return int(mantissa.size());
}

// The text with each number of more than digits significant digits rounded to digits.
QString RoundedNumbers(const QString& text, int digits) {
    QString rounded;
    qsizetype from = 0;
    for (auto it = NumberPattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch number = it.next();
        rounded += text.mid(from, number.capturedStart() - from);
        from = number.capturedEnd();
        if (SignificantDigits(number.captured()) <= digits) {
            rounded += number.captured();
            continue;
        }
        char buffer[64];
        const double value = number.captured().toDouble();
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
        rounded += QString::fromLatin1(buffer, result.ptr - buffer);
    }
    return rounded + text.mid(from);
}

}  // namespace

FittedText FitText(const QFont& font, const QString& text, int width) {
    const QFont fitted = FittingFont(font, text, width);
    const QFontMetricsF metrics(fitted);
    if (metrics.horizontalAdvance(text) <= width) return {fitted, text};
    int most = 0;
    for (auto it = NumberPattern.globalMatch(text); it.hasNext();) most = std::max(most, SignificantDigits(it.next().captured()));
    for (int digits = most - 1; digits >= 1; --digits) {
        const QString rounded = RoundedNumbers(text, digits);
        if (metrics.horizontalAdvance(rounded) <= width) return {fitted, rounded};
    }
    return {fitted, QFontMetrics(fitted).elidedText(RoundedNumbers(text, 1), Qt::ElideRight, width)};
}

FittingLabel::FittingLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::ClickFocus);  // for the Edit menu, which acts on the focused control
}

FittedText FittingLabel::shown() const { return FitText(font(), text(), contentsRect().width()); }

QString FittingLabel::selectedText() const { return !text().isEmpty() && selected_ == text() ? text() : QString(); }

void FittingLabel::selectAll() {
    selected_ = text();
    update();
}

void FittingLabel::paintEvent(QPaintEvent*) {
    const FittedText fitted = shown();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fitted.font);
    const QRect box = contentsRect();
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    QPalette colours = palette();
    if (!selectedText().isEmpty()) {
        const QRect ink = style()->itemTextRect(QFontMetrics(fitted.font), box, aligned, isEnabled(), fitted.text);
        painter.fillRect(ink, colours.brush(QPalette::Highlight));
        colours.setBrush(foregroundRole(), colours.brush(QPalette::HighlightedText));
    }
    style()->drawItemText(&painter, box, aligned, colours, isEnabled(), fitted.text, foregroundRole());
}

bool FittingLabel::event(QEvent* event) {
    // The tooltip is decided when it is asked for, so that it follows every change of the text.
    if (event->type() == QEvent::ToolTip) setToolTip(shown().font == font() && showsWholeText() ? QString() : text());
    return QLabel::event(event);
}

void FittingLabel::mousePressEvent(QMouseEvent* event) {
    selected_.clear();  // a click alone deselects
    update();
    QLabel::mousePressEvent(event);
}

void FittingLabel::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) selectAll();
    QLabel::mouseMoveEvent(event);
}

void FittingLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not passed on: QWidget's handler takes a double click as a press, which deselects.
    selectAll();
    event->accept();
}

void FittingLabel::focusOutEvent(QFocusEvent* event) {
    // The Edit menu's popup takes the focus for a moment: the selection stays for its Copy.
    if (event->reason() != Qt::PopupFocusReason) {
        selected_.clear();
        update();
    }
    QLabel::focusOutEvent(event);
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
    // A pixel less: the style lays the text out in whole pixels and shortens what it finds wider.
    return option.rect.width() - 2 * margin - 1;
}

// Only the drawing is fitted: a cell asks for the room of its text in the list's own font.
void FittingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem fitted = option;
    initStyleOption(&fitted, index);
    const FittedText shown = FitText(fitted.font, fitted.text, TextWidth(option));
    fitted.font = shown.font;
    fitted.fontMetrics = QFontMetrics(shown.font);
    fitted.text = shown.text;
    fitted.features &= ~QStyleOptionViewItem::WrapText;  // a number is never broken after its point
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &fitted, painter, widget);
}

bool FittingItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const QString text = index.data(Qt::DisplayRole).toString();
    const int width = TextWidth(option);
    if (event->type() == QEvent::ToolTip && QFontMetricsF(option.font).horizontalAdvance(text) > width) {
        QToolTip::showText(event->globalPos(), text, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
