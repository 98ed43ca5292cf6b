// A window whose page scrolls opens at the top of its page, as the user first reads it.
#include <QScrollBar>

#include "tests/gui/CalcWindowTest.h"
#include "tests/gui/ScrollingWindows.h"

namespace {

class OpeningScroll : public CalcWindowTest {};

TEST_F(OpeningScroll, EveryScrollingWindowOpensAtTheTopOfItsPage) {
    for (const auto& c : ScrollingWindows()) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.open();
        // As the dispatcher and the pages' buttons open it.
        ShowWindow(w);
        Activate(w);
        QApplication::processEvents();
        auto* bar = w->findChild<QScrollBar*>("ScrollBar1");
        ASSERT_TRUE(bar);
        QWidget* page = bar->parentWidget()->findChild<QWidget*>("Rectangle1", Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(page);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(page->y(), 0);
        // The keyboard starts in view, where the user reads.
        QWidget* focus = w->focusWidget();
        ASSERT_TRUE(focus);
        const int top = focus->mapTo(w, QPoint(0, 0)).y();
        EXPECT_GE(top, 0) << focus->objectName().toStdString();
        EXPECT_LE(top + focus->height(), w->height()) << focus->objectName().toStdString();
        w->close();
        FlushDeletes();
    }
}

}  // namespace
