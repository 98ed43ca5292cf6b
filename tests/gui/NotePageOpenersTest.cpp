// The buttons of the calculation windows that open an explanation page: each opens its page,
// and a second click finds the same page again.
#include <functional>

#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/notes/NotePages.h"

namespace {

struct Opener {
    const char* button;
    std::function<QWidget*()> window;  // the calculation window, opened as the dispatcher does
    // Compared through QObject::inherits, so it must be the class name the meta-object reports;
    // the name of a base class would match too.
    const char* pageClass;
};

class NotePageOpeners : public CalcWindowTest {
protected:
    // A failed ASSERT leaves the test body before its own close calls, so windows still open are
    // closed here, ahead of the base class's teardown. The cast passes over top-level widgets that
    // are not a Window.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Window*>(w)) w->close();
        CalcWindowTest::TearDown();
    }
    // Gives the first visible match, or null if there is none; a page that is closed but not yet
    // deleted is hidden and so does not count.
    static QWidget* OpenPage(const char* className) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits(className)) return w;
        return nullptr;
    }
};

TEST_F(NotePageOpeners, EachButtonOpensItsPage) {
    const Opener openers[] = {
        {"references", [] { return CriticalPointWindowInstance(); }, "CriticalDef"},
        {"ExplanationV", [] { return IsochoreInstance(); }, "ExplainQtz"},
        {"Explanations", [] { return BubbleDewPointInstance(); }, "Explain"},
        {"LVpoint", [] { return BubbleDewPointInstance(); }, "TPx_range"},
        {"Ideals", [] { return ThermodynamicsWindowInstance(); }, "IdealMixture"},
    };
    for (const Opener& o : openers) {
        QWidget* w = o.window();
        w->show();
        // Without this check, a page already open would pass for one opened by the click.
        ASSERT_FALSE(OpenPage(o.pageClass)) << o.pageClass;
        Click(w, o.button);
        QWidget* page = OpenPage(o.pageClass);
        ASSERT_TRUE(page) << o.button << " opens no " << o.pageClass;
        // The first page is still open here, so the lookup must give the same pointer.
        Click(w, o.button);
        EXPECT_EQ(OpenPage(o.pageClass), page) << o.button;
        // Page and window are closed before the next row, as two rows use BubbleDewPointInstance.
        page->close();
        w->close();
        FlushDeletes();
    }
}

}  // namespace
