#include "app/FittingLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

bool FittingLabel::fits(const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(text()) <= contentsRect().width();
}

QFont FittingLabel::textFont() const {
    QFont font = this->font();
    if (fits(font)) return font;
    // The builder gives every font a pixel size; a point size is taken as pixels alike.
    int size = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF());
    while (size > MinimumPixelSize) {
        font.setPixelSize(--size);
        if (fits(font)) break;
    }
    return font;
}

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

QString WrappingLabel::laidOutText() const {
    return QString(text()).replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
}

int WrappingLabel::flags() const {
    return int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins frame = contentsMargins();
    const int inner = width - frame.left() - frame.right() - 2 * margin();
    const QRect box = fontMetrics().boundingRect(QRect(0, 0, inner, 1 << 20), flags(), laidOutText());
    return box.height() + frame.top() + frame.bottom() + 2 * margin();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, box, flags(), palette(), isEnabled(), laidOutText(), foregroundRole());
}
