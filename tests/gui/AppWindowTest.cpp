/*
 * Drives a small window built from a layout table through the user's actions and checks which
 * handlers run, how often and when. The handlers only count their calls, so a test acts and then
 * compares counters. A hook inside the calculation handler lets a test click, close or activate
 * the window while that handler is still running. Later tests cover the menus, the yield hook of
 * the calculations, the single instance of a window class and captions with ampersands. Windows
 * made by OpenInstance outlive a test unless it closes them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include "tests/gui/AppTestInput.h"
#include <QThread>

#include <stdexcept>

#include "app/Handlers.h"
#include "app/Window.h"
#include "eos/EOS.h"

using namespace Layout;

namespace {

// The page is 500 high in a window whose content is 160 high, so there is something to scroll.
// "first" starts selected, so a click on it changes nothing.
const Control testLayout[] = {
    {TextField, "entry", {10, 10, 100, 25}},
    {GroupBox, "units", {10, 40, 100, 70}, "unit"},
    {RadioButton, "first", {15, 60, 80, 17}, "first", {.in = "units", .flags = Selected}},
    {RadioButton, "second", {15, 80, 80, 17}, "second", {.in = "units"}},
    {PushButton, "calculate", {10, 120, 90, 30}, "calculate"},
    {PushButton, "Clear", {110, 120, 90, 30}, "clear all"},
    {Rectangle, "page", {0, 0, 185, 500}},
    {ScrollBar, "bar", {185, 0, 15, 185}},
};

class TestWindow : public Window {
public:
    // Content 200 wide and 160 high, with a height that may vary from 100 to 300.
    TestWindow() : Window("Test", {200, 160, 100, 300}, testLayout) {
        onEdited("entry", &TestWindow::entry_TextChange);
        onSelected("first", &TestWindow::first_Action);
        onSelected("second", &TestWindow::second_Action);
        onClicked("calculate", &TestWindow::calculate_Action);
        onClicked("Clear", &TestWindow::Clear_Action);
        setDefaultButton("calculate");
        attachScrollingPage("page", "bar", 500);
    }
    using Window::onSignal;
    int edits = 0, firsts = 0, seconds = 0, calculations = 0, clears = 0, activations = 0;
    // Runs within calculate_Action, so whatever it does happens inside a running handler. Left
    // empty, it is skipped.
    std::function<void()> duringCalculation;

    void entry_TextChange() { ++edits; }
    void first_Action() { ++firsts; }
    void second_Action() { ++seconds; }
    void calculate_Action() {
        ++calculations;
        if (duringCalculation) duringCalculation();
    }
    void Clear_Action() { ++clears; }
    void Event_Activate() override { ++activations; }
};

QAction* Action(QWidget* w, const char* name) { return w->findChild<QAction*>(name); }

}  // namespace

TEST(AppWindow, ContentSizeBelowTheMenuBarAndHeightRange) {
    TestWindow w;
    w.show();
    // The menu bar takes its height from the window, not from the content, so the central widget
    // is the one to measure.
    EXPECT_EQ(w.centralWidget()->size(), QSize(200, 160));
    EXPECT_EQ(w.minimumWidth(), w.maximumWidth());
    // The window's own limits include the menu bar; their difference does not: 300 - 100 = 200.
    EXPECT_EQ(w.maximumHeight() - w.minimumHeight(), 200);
    EXPECT_EQ(w.windowTitle(), "Test");
}

// A name the layout has no control of that class for is the program's fault: it fails at
// once, also in a release build, rather than letting a caller act on nothing.
TEST(AppWindow, AControlThatIsNotThereFailsLoudly) {
    TestWindow w;
    EXPECT_EQ(w.control<QPushButton>("calculate")->objectName(), "calculate");
    EXPECT_THROW(w.control("nothing"), std::logic_error);
    EXPECT_THROW(w.control<QRadioButton>("calculate"), std::logic_error);  // a push button
    try {
        w.control<QLineEdit>("Clear");
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        // The message names the class asked for, although a button called "Clear" does exist.
        EXPECT_STREQ(e.what(), "the window \"Test\" has no QLineEdit \"Clear\"");
    }
}

TEST(AppWindow, HandlersRunOnTheUsersActionOnly) {
    TestWindow w;
    auto* entry = w.control<QLineEdit>("entry");
    entry->setText("12");  // code: no handler
    EXPECT_EQ(w.edits, 0);
    // One key gives one edit, and the handler runs once for it.
    Type(entry, "3");
    EXPECT_EQ(w.edits, 1);

    auto* first = w.control<QRadioButton>("first");
    auto* second = w.control<QRadioButton>("second");
    first->click();  // already selected: no handler
    EXPECT_EQ(w.firsts, 0);
    second->click();
    EXPECT_EQ(w.seconds, 1);
    second->click();
    EXPECT_EQ(w.seconds, 1);
    // Selecting "first" also deselects "second", so the next click on "second" is a change again
    // and counts as its second.
    first->setChecked(true);  // code
    EXPECT_EQ(w.firsts, 0);
    second->click();
    EXPECT_EQ(w.seconds, 2);
}

TEST(AppWindow, ReturnPressesTheDefaultButtonOnly) {
    TestWindow w;
    // Return and the keypad's Enter are different keys in Qt; each has to press the button once.
    PressKey(w.control<QLineEdit>("entry"), Qt::Key_Return);
    PressKey(w.control<QLineEdit>("entry"), Qt::Key_Enter);
    EXPECT_EQ(w.calculations, 2);
    EXPECT_EQ(w.clears, 0);
}

// A window whose base names a default button may name its own instead.
TEST(AppWindow, ADefaultButtonNamedAgainIsTheOnlyOnePressedOnce) {
    TestWindow w;
    w.setDefaultButton("Clear");
    PressKey(w.control<QLineEdit>("entry"), Qt::Key_Return);
    EXPECT_EQ(w.clears, 1);
    EXPECT_EQ(w.calculations, 0);
}

TEST(AppWindow, NoHandlerStartsInsideAnother) {
    TestWindow w;
    // Both clicks come while calculate_Action runs. The counts are read after the outer click has
    // returned, so they also show that the clicks were dropped and not kept for later.
    w.duringCalculation = [&] {
        w.control<QPushButton>("Clear")->click();
        w.control<QPushButton>("calculate")->click();
    };
    w.control<QPushButton>("calculate")->click();
    EXPECT_EQ(w.calculations, 1);
    EXPECT_EQ(w.clears, 0);
}

TEST(AppWindow, CloseDuringACalculationWaitsForItsEnd) {
    // On the heap, since the window deletes itself after closing; the QPointer turns null when it
    // does.
    QPointer<TestWindow> w = new TestWindow;
    w->show();
    bool openAtEnd = false;
    w->duringCalculation = [&] {
        w->close();
        // Recorded here and checked after the click, when the window has already gone from the
        // screen.
        openAtEnd = w && w->isVisible();
    };
    w->control<QPushButton>("calculate")->click();
    EXPECT_TRUE(openAtEnd);
    EXPECT_FALSE(w && w->isVisible());
    // Deletion is posted as an event, and no event loop runs in the test to deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// Closed while it calculates, the window closes when the calculation has ended: from then on
// none of its handlers runs, so that none can run on while the event loop deletes the window.
TEST(AppWindow, AWindowClosedDuringACalculationRunsNoHandlerAfterIt) {
    QPointer<TestWindow> w = new TestWindow;
    w->show();
    w->duringCalculation = [&] { w->close(); };
    w->control<QPushButton>("calculate")->click();
    // Closed but not yet deleted: its controls can still be clicked, which is the state under
    // test.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->closed());
    const auto counts = [&] { return std::vector({w->calculations, w->clears, w->seconds, w->edits, w->activations}); };
    // Compared with a snapshot instead of zeros, because showing the window may already have
    // activated it.
    const std::vector<int> atClose = counts();
    EXPECT_EQ(w->calculations, 1);
    w->control<QPushButton>("calculate")->click();
    w->control<QPushButton>("Clear")->click();
    w->control<QRadioButton>("second")->click();
    Type(w->control<QLineEdit>("entry"), "1");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(counts(), atClose);
    // The next instance is a new window, also before the closed one is deleted.
    EXPECT_NE(OpenInstance<TestWindow>(), w);
    // Returns the instance opened just above and closes it, so that none stays open for a later
    // test. The next line then delivers the deletion of both windows.
    OpenInstance<TestWindow>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(AppWindow, ActivationDuringACalculationWaitsForItsEnd) {
    TestWindow w;
    // Stays at -1 if the calculation never runs, which a count of 0 could not tell apart.
    int activationsInside = -1;
    w.duringCalculation = [&] {
        QEvent activate(QEvent::WindowActivate);
        // Sent directly, so it arrives before the calculation ends. The activation is kept and
        // handled once afterwards, unlike a click, which is lost.
        QCoreApplication::sendEvent(&w, &activate);
        activationsInside = w.activations;
    };
    w.control<QPushButton>("calculate")->click();
    EXPECT_EQ(activationsInside, 0);
    EXPECT_EQ(w.activations, 1);
}

TEST(AppWindow, ScrollingPageFollowsTheScrollBarAndTheHeight) {
    TestWindow w;
    w.show();
    auto* bar = w.control<QScrollBar>("bar");
    // The range is the part of the page that does not fit: 500 - 160 = 340. The bar ends 15 above
    // the bottom, so it is 145 high and not the 185 of the layout.
    EXPECT_EQ(bar->maximum(), 500 - 160);
    EXPECT_EQ(bar->height(), 160 - 15);
    bar->setValue(100);
    EXPECT_EQ(w.control("page")->y(), -100);
    // Still within the height limit: the content becomes 260 high and the range shrinks to 240.
    w.resize(w.width(), w.height() + 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 500 - 260);
}

TEST(AppMenuBar, FileAndEditMenusInEveryWindow) {
    TestWindow w;
    auto* file = w.findChild<QMenu*>("FileMenu");
    auto* edit = w.findChild<QMenu*>("EditMenu");
    ASSERT_TRUE(file && edit);
    ASSERT_EQ(file->actions().size(), 1);
    EXPECT_EQ(file->actions()[0]->text(), "E&xit");
    EXPECT_TRUE(file->actions()[0]->shortcut().isEmpty());
    QStringList texts, shortcuts;
    for (QAction* a : edit->actions()) {
        // A separator has no shortcut, so it adds an empty string and both lists keep the same
        // positions.
        texts << (a->isSeparator() ? "-" : a->text());
        shortcuts << a->shortcut().toString();
    }
    EXPECT_EQ(texts, QStringList({"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
    EXPECT_EQ(shortcuts, QStringList({"Ctrl+Z", "", "Ctrl+X", "Ctrl+C", "Ctrl+V", "", "", "Ctrl+A"}));
}

TEST(AppMenuBar, EditItemsActOnTheFocusedFieldWhenTheyCan) {
    TestWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    auto* entry = w.control<QLineEdit>("entry");
    entry->setFocus();
    auto* edit = w.findChild<QMenu*>("EditMenu");
    // The items are enabled or disabled when the menu is about to show. Emitting the signal does
    // that without opening a popup, so it is needed after each change of text, selection or focus
    // that a check relies on.
    const auto refresh = [&] { emit edit->aboutToShow(); };

    refresh();
    EXPECT_FALSE(Action(&w, "EditCopy")->isEnabled());
    EXPECT_FALSE(Action(&w, "EditSelectAll")->isEnabled());
    QApplication::clipboard()->setText("42");
    refresh();
    EXPECT_TRUE(Action(&w, "EditPaste")->isEnabled());
    Action(&w, "EditPaste")->trigger();
    EXPECT_EQ(entry->text(), "42");
    EXPECT_EQ(w.edits, 1);  // pasting is an edit: the field's handler runs

    refresh();
    EXPECT_TRUE(Action(&w, "EditSelectAll")->isEnabled());
    EXPECT_TRUE(Action(&w, "EditUndo")->isEnabled());
    Action(&w, "EditSelectAll")->trigger();
    // The selection made by the line above is what allows cutting.
    refresh();
    EXPECT_TRUE(Action(&w, "EditCut")->isEnabled());
    Action(&w, "EditClear")->trigger();
    EXPECT_EQ(entry->text(), "");
    EXPECT_EQ(w.edits, 2);
    Action(&w, "EditUndo")->trigger();
    EXPECT_EQ(entry->text(), "42");

    // A read-only field still lets its selection be copied, but neither cut nor replaced.
    entry->setReadOnly(true);
    entry->selectAll();
    refresh();
    EXPECT_FALSE(Action(&w, "EditPaste")->isEnabled());
    EXPECT_FALSE(Action(&w, "EditCut")->isEnabled());
    EXPECT_TRUE(Action(&w, "EditCopy")->isEnabled());

    // The text in the field stays as it was; with the focus on a button there is no field to act
    // on.
    w.control<QPushButton>("calculate")->setFocus();
    refresh();
    EXPECT_FALSE(Action(&w, "EditCopy")->isEnabled());
}

TEST(AppYieldHook, RepaintsAtMostEvery20Milliseconds) {
    InstallYieldHook();
    int delivered = 0;
    QObject target;
    // A queued call is delivered only when events are processed, so the counter shows whether a
    // yield did so.
    const auto post = [&] { QMetaObject::invokeMethod(&target, [&] { ++delivered; }, Qt::QueuedConnection); };
    QThread::msleep(25);  // past a yield an earlier test may have made
    post();
    EOS::Yield();
    EXPECT_EQ(delivered, 1);
    post();
    EOS::Yield();  // right after the last one: nothing
    EXPECT_EQ(delivered, 1);
    QThread::msleep(25);
    EOS::Yield();
    EXPECT_EQ(delivered, 2);
    // The hook is global to the calculations; an empty one removes it for the tests that follow.
    EOS::SetYieldHook({});
}

TEST(AppWindow, OneInstancePerClassUntilClosed) {
    TestWindow* first = OpenInstance<TestWindow>();
    EXPECT_EQ(OpenInstance<TestWindow>(), first);
    // The plain pointer dangles once the window is deleted, so the check after closing needs a
    // guarded one.
    QPointer<TestWindow> closed = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    TestWindow* second = OpenInstance<TestWindow>();
    EXPECT_TRUE(second);
    EXPECT_EQ(second->control<QLineEdit>("entry")->text(), "");
    second->close();
}

TEST(AppWindow, OtherSignalsRunAsHandlersWithTheirArguments) {
    TestWindow w;
    int got = -1;
    auto* bar = w.control<QScrollBar>("bar");
    // Unlike an edit handler, this one also runs when code changes the value, since the scroll bar
    // emits valueChanged either way.
    w.onSignal(bar, &QScrollBar::valueChanged, [&](int value) { got = value; });
    bar->setValue(7);
    EXPECT_EQ(got, 7);
}

TEST(AppWindowBuilder, CaptionsShowAmpersands) {
    const Layout::Control table[] = {{PushButton, "b", {0, 0, 50, 20}, "T & P"}};
    QWidget content;
    BuildControls(&content, table);
    // Qt takes a single ampersand in a button's text as the mark of a shortcut key and hides it;
    // doubled, it is shown as one.
    EXPECT_EQ(content.findChild<QPushButton*>("b")->text(), "T && P");
}
