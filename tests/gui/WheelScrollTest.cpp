// A notch of the mouse wheel over a scrolling page, or over its scroll bar, scrolls the page as
// far as it scrolls a Qt scroll area: some lines, not a pixel or three.
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "tests/gui/CalcWindowTest.h"
#include "tests/gui/ScrollingWindows.h"

namespace {

void Turn(QWidget* over, int notches) {
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &wheel);
}

// How far the same turn scrolls a tall page in a Qt scroll area.
int ScrollAreaPixels(int notches) {
    QScrollArea area;
    area.resize(300, 300);
    auto* page = new QWidget;
    page->resize(280, 5000);
    area.setWidget(page);
    area.show();
    Turn(area.viewport(), notches);
    return area.verticalScrollBar()->value();
}

class WheelScroll : public CalcWindowTest {};

TEST_F(WheelScroll, ANotchScrollsThePageAsAScrollAreaDoes) {
    const int notch = ScrollAreaPixels(1);
    ASSERT_GE(notch, 3 * 15);  // some lines
    for (const auto& c : ScrollingWindows()) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        w->show();
        auto* bar = w->findChild<QScrollBar*>("ScrollBar1");
        QWidget* page = bar->parentWidget()->findChild<QWidget*>("Rectangle1", Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(page);
        ASSERT_GT(bar->maximum(), 2 * notch);
        Turn(page, 1);
        EXPECT_EQ(bar->value(), notch);
        Turn(bar, 1);
        EXPECT_EQ(bar->value(), 2 * notch);
        Turn(page, -1);
        EXPECT_EQ(bar->value(), notch);
        EXPECT_EQ(page->y(), -bar->value());
        w->close();
        FlushDeletes();
    }
}

}  // namespace
