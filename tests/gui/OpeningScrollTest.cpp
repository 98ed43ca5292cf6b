// A window whose page scrolls opens at the top of its page, as the user first reads it.
#include <QScrollBar>

#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/notes/NotePages.h"

namespace {

class OpeningScroll : public CalcWindowTest {};

TEST_F(OpeningScroll, EveryScrollingWindowOpensAtTheTopOfItsPage) {
    const struct {
        const char* what;
        std::function<QWidget*()> open;
    } windows[] = {
        {"homogenisation", [] { return static_cast<QWidget*>(BubbleDewPointInstance()); }},
        {"liquid-vapour", [] { return static_cast<QWidget*>(LiquidVapourEqInstance()); }},
        {"activities", [] { return static_cast<QWidget*>(ActivityWindowInstance()); }},
        {"Helmholtz energy", [] { return static_cast<QWidget*>(ThermodynamicsWindowInstance()); }},
        {"critical-point page", [] { return static_cast<QWidget*>(CriticalDefInstance()); }},
        {"immiscibility page", [] { return static_cast<QWidget*>(TPx_rangeInstance()); }},
        {"explanations page", [] { return static_cast<QWidget*>(ExplainInstance()); }},
    };
    for (const auto& c : windows) {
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
