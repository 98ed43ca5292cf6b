#include "app/WindowBuilder.h"

#include "app/FittingLabel.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>

using namespace Layout;

namespace {

// A straight line between two corners of its box.
class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, QPoint from, QPoint to) : QWidget(parent), from_(from), to_(to) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(from_, to_);
    }

private:
    QPoint from_, to_;
};

// A list box whose columns share the width it shows, as its layout gives the shares: no column
// reaches past the visible part, so nothing (not the End key) scrolls the table sideways, also
// while the vertical scroll bar takes its part of the width. Without shares (FitColumns) the
// columns are left to their texts.
class ListBoxWidget : public QTableWidget {
public:
    ListBoxWidget(int columns, QList<int> shares, QWidget* parent)
        : QTableWidget(0, columns, parent), shares_(std::move(shares)) {
        horizontalHeader()->setStretchLastSection(true);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTableWidget::resizeEvent(event);  // also the viewport's resize
        const int width = viewport()->width();
        for (int i = 0; i + 1 < columnCount() && i < shares_.size(); ++i)
            horizontalHeader()->resizeSection(i, width * shares_[i] / 100);
    }

private:
    QList<int> shares_;
};

struct KindFont {
    double size;
    bool italic;
};

KindFont UsualFont(Kind kind) {
    switch (kind) {
        case PushButton: return {12, true};
        case RadioButton: return {12, false};
        case GroupBox: return {14, true};
        case ListBox: return {14, true};
        default: return {14, false};
    }
}

QFont FontOf(const Control& c) {
    const KindFont usual = UsualFont(c.kind);
    const unsigned flags = c.style.flags;
    // Every attribute set explicitly, so that nothing is inherited from a group box's caption font.
    QFont font(flags & Serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans"));
    // The layouts' pixel geometry was drawn for 72 pixels per inch, one pixel per point: at the
    // usual 96 the texts would overflow their boxes.
    font.setPixelSize(qRound(c.style.size > 0 ? c.style.size : usual.size));
    font.setBold(flags & Bold);
    font.setItalic((flags & Italic) || (usual.italic && !(flags & Upright)));
    font.setUnderline(flags & Underline);
    return font;
}

Qt::Alignment AlignmentOf(unsigned flags) {
    const Qt::Alignment horizontal =
        flags & Centred ? Qt::AlignHCenter : flags & RightAligned ? Qt::AlignRight : Qt::AlignLeft;
    return horizontal | (flags & Multiline ? Qt::AlignTop : Qt::AlignVCenter);
}

void SetColour(QWidget* widget, QPalette::ColorRole role, int rgb) {
    QPalette palette = widget->palette();
    palette.setColor(role, QColor::fromRgb(static_cast<QRgb>(rgb)));
    widget->setPalette(palette);
}

void SetFill(QWidget* widget, int rgb) {
    SetColour(widget, QPalette::Window, rgb);
    widget->setAutoFillBackground(true);
}

QWidget* MakeListBox(QWidget* parent, const Control& c, const QString& text) {
    const int columns = c.style.columns > 0 ? c.style.columns : 2;
    // Column widths are shares of the list's width, "40% 60%" as usual.
    const QString widths = QString::fromUtf8(c.style.widths ? c.style.widths : "40% 60%");
    QList<int> shares;  // none for columns as wide as their texts
    if (!(c.style.flags & FitColumns))
        for (const QString& share : widths.split(QRegularExpression(QStringLiteral("[,\\s%]+")), Qt::SkipEmptyParts))
            shares << share.toInt();
    auto* list = new ListBoxWidget(columns, shares, parent);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setVisible(c.style.flags & Headings);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Cells, rows, columns (a click on the heading) or the whole table (Ctrl+A), for copying.
    list->setSelectionBehavior(QAbstractItemView::SelectItems);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setItemDelegate(new FittingItemDelegate(list));  // a long number is never cut off unseen
    if (c.style.flags & Headings) list->setHorizontalHeaderLabels(text.split(QLatin1Char('\t')));
    if (c.style.flags & FitColumns) {
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // A stretched last column would be cut to the list's width instead.
        list->horizontalHeader()->setStretchLastSection(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    return list;
}

QWidget* MakeControl(QWidget* parent, const Control& c, QRect box) {
    const QString text = QString::fromUtf8(c.text);
    // Captions are shown as written: an '&' marks no shortcut key.
    const QString caption = QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
    const unsigned flags = c.style.flags;
    switch (c.kind) {
        case Label: {
            // A one-line text, most often a number, is never cut off unseen; a wrapped text keeps
            // its units whole (a selectable text keeps Qt's own drawing, which selection needs).
            QLabel* label = !(flags & Multiline)  ? new FittingLabel(parent)
                            : flags & Selectable ? new QLabel(parent)
                                                 : new WrappingLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            label->setWordWrap(flags & Multiline);
            label->setAlignment(AlignmentOf(flags));
            if (flags & Selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            return label;
        }
        case TextField: {
            auto* field = new QLineEdit(text, parent);
            field->setAlignment(AlignmentOf(flags & ~Multiline));
            field->setReadOnly(flags & ReadOnly);
            // A number longer than the field is read from its start once the field is left.
            QObject::connect(field, &QLineEdit::editingFinished, field, [field] {
                if (!field->hasFocus()) field->setCursorPosition(0);
            });
            return field;
        }
        case PushButton: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);  // Return is handled by the window's one default button
            return button;
        }
        case RadioButton: {
            auto* radio = new QRadioButton(caption, parent);
            // One group per immediate container: Qt's own grouping of radio buttons also takes
            // in those of a nested group box, and a click could then deselect the selected one.
            auto* group = parent->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
            if (!group) group = new QButtonGroup(parent);
            group->addButton(radio);
            radio->setChecked(flags & Selected);
            return radio;
        }
        case GroupBox: {
            auto* group = new QGroupBox(caption, parent);
            if (flags & Opaque) SetFill(group, 0xFFFFFF);
            return group;
        }
        case Rectangle: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(flags & Borderless ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            SetColour(frame, QPalette::WindowText, 0x000000);
            SetFill(frame, c.style.fill == Usual ? 0xFFFFFF : c.style.fill);
            return frame;
        }
        case Line: {
            const QPoint from = c.geometry.topLeft() - box.topLeft();
            return new LineWidget(parent, from, from + QPoint(c.geometry.width(), c.geometry.height()));
        }
        case Canvas: {
            auto* canvas = new QLabel(parent);
            if (c.style.picture) canvas->setPixmap(c.style.picture());  // the backdrop first
            canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            canvas->setFocusPolicy(Qt::NoFocus);
            return canvas;
        }
        case ListBox: return MakeListBox(parent, c, text);
        case ScrollBar: {
            auto* bar = new QScrollBar(box.height() > box.width() ? Qt::Vertical : Qt::Horizontal, parent);
            bar->setRange(0, c.style.maximum);
            bar->setSingleStep(1);
            bar->setPageStep(700);
            bar->setTracking(flags & Live);
            bar->setFocusPolicy(Qt::StrongFocus);  // a page's scroll bar is moved by the keys too
            return bar;
        }
    }
    return nullptr;
}

// The widget's box in its parent: a line's box holds both of its ends.
QRect BoxOf(const Control& c) {
    if (c.kind != Line) return c.geometry;
    const QRect& g = c.geometry;
    return QRect(QPoint(g.left(), g.top()), QPoint(g.left() + g.width(), g.top() + g.height())).normalized();
}

}  // namespace

void BuildControls(QWidget* content, std::span<const Control> table) {
    struct Placed {
        QWidget* widget;
        QPoint origin;  // the widget's top-left corner in window coordinates
    };
    QHash<QString, Placed> placed;
    for (const Control& c : table) {
        QWidget* parent = content;
        QPoint origin(0, 0);
        if (c.style.in) {
            const Placed& container = placed[QString::fromUtf8(c.style.in)];
            Q_ASSERT_X(container.widget, "BuildControls", "container must come before its controls");
            parent = container.widget;
            origin = container.origin;
        }
        const QRect box = BoxOf(c);
        QWidget* widget = MakeControl(parent, c, box);
        widget->setObjectName(QString::fromUtf8(c.name));
        widget->setGeometry(box.translated(-origin));
        if (c.kind != Line && c.kind != Canvas && c.kind != Rectangle && c.kind != ScrollBar) {
            widget->setFont(FontOf(c));
            // List rows as high as their font needs.
            if (auto* list = qobject_cast<QTableWidget*>(widget))
                list->verticalHeader()->setDefaultSectionSize(QFontMetrics(list->font()).height() + 6);
            if (c.style.colour != Usual) {
                for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                    SetColour(widget, role, c.style.colour);
            }
            if (c.style.fill != Usual) SetFill(widget, c.style.fill);
        }
        if (c.style.flags & Opaque && c.kind == Label) SetFill(widget, 0xFFFFFF);
        if (c.style.flags & Disabled) widget->setEnabled(false);
        if (c.style.flags & Hidden) widget->setVisible(false);
        placed.insert(widget->objectName(), {widget, box.topLeft()});
    }
}
