/*
 * Drives the start window and the windows it opens through their real controls, finding them by
 * object name, and checks texts, window counts and lifetimes. The instance functions return the
 * open window or make a new one, so calling one can itself open a window, and a test has to count
 * windows before asking for one it expects to exist. Windows outlive a single call, so the fixture
 * closes them after each test and the next one starts from none.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/ProgramState.h"
#include "app/Startup.h"
#include "eos/EOS.h"
#include "windows/start/Start1Window.h"
#include "windows/start/Start2Window.h"

namespace {

// Counts main windows only, and only visible ones: an instance that was made but never shown is
// left out.
QList<QWidget*> OpenWindows() {
    QList<QWidget*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) open << w;
    return open;
}

// Hidden main windows are closed too, unlike in OpenWindows. Closing only queues the deletion, and
// no event loop runs here to carry it out, so the queued deletes are delivered by hand; otherwise
// the next instance call could meet a window about to die.
void CloseAll() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class StartWindow : public ::testing::Test {
protected:
    void TearDown() override { CloseAll(); }
    QPushButton* button(const char* name) const { return Start1WindowInstance()->control<QPushButton>(name); }
};

}  // namespace

TEST_F(StartWindow, ProgramStartsWithTheModuleStateAndOnlyTheStartWindow) {
    // Values other than the defaults, so that the checks below can tell that the start has reset
    // them.
    EOS::LastPressure = 5;
    EOS::MoleFractions = {1, 0, 0, 0, 0};
    StartProgram(Start1WindowInstance);
    EXPECT_EQ(EOS::LastPressure, 0);
    EXPECT_EQ(EOS::MoleFractions, EOS::Composition{});
    const QList<QWidget*> open = OpenWindows();
    // Has to end the test on failure, since open[0] needs an entry.
    ASSERT_EQ(open.size(), 1);
    auto* start = qobject_cast<Start1Window*>(open[0]);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->windowTitle(), "Start");
    EXPECT_EQ(start->centralWidget()->size(), QSize(540, 715));
    EXPECT_EQ(start->minimumSize(), start->maximumSize());
    EXPECT_FALSE(start->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Start1WindowInstance(), start);
}

TEST_F(StartWindow, ShowsItsTexts) {
    Start1Window* w = Start1WindowInstance();
    EXPECT_EQ(w->control<QLabel>("StaticText20")->text(), QString::fromUtf8("Temperature limit: > 300 \u02DAC"));
    EXPECT_TRUE(w->control<QLabel>("StaticText20")->text().contains(QChar(0x02DA)));
    QLabel* title = w->control<QLabel>("StaticText2");
    EXPECT_EQ(title->text(), "Kestin AP");
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->font().pixelSize(), 32);
    EXPECT_EQ(w->control<QLabel>("StaticText1")->text(), "Software Package Pelmor");
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"continue1", "next"}, {"TPlimits", "note limits"}, {"definitions", "note definitions"},
                   {"anderko", "note Anderko"}, {"duan", "note Duan"}};
    for (const auto& b : buttons) EXPECT_EQ(button(b.name)->text(), b.caption) << b.name;
    EXPECT_FALSE(button("continue1")->font().italic());
    EXPECT_TRUE(button("duan")->font().italic());
}

TEST_F(StartWindow, NextOpensOneCompositionWindow) {
    Start1WindowInstance()->show();
    button("continue1")->click();
    // The count comes first because Start2WindowInstance would make the missing window itself and
    // hide that the click opened none. Two means the start window and the composition window.
    auto* fluid = qobject_cast<Start2Window*>(OpenWindows().size() == 2 ? Start2WindowInstance() : nullptr);
    ASSERT_TRUE(fluid);
    EXPECT_TRUE(fluid->isVisible());
    // The typed text marks this instance: a second click that rebuilt the window or its fields
    // would lose the 12.
    fluid->control<QLineEdit>("dataEntry2")->setText("12");
    button("continue1")->click();
    EXPECT_EQ(Start2WindowInstance(), fluid);
    EXPECT_EQ(fluid->control<QLineEdit>("dataEntry2")->text(), "12");
    EXPECT_EQ(OpenWindows().size(), 2);
    EXPECT_TRUE(Start1WindowInstance()->isVisible());

    // The QPointer turns null when the window is destroyed, which shows that closing deletes it
    // and doesn't merely hide it.
    QPointer<Start2Window> closed = fluid;
    fluid->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    button("continue1")->click();
    EXPECT_TRUE(Start2WindowInstance()->control<QLineEdit>("dataEntry2")->text().isEmpty());
}

TEST_F(StartWindow, NotesButtonsEachOpenOneNotePage) {
    Start1WindowInstance()->show();
    const struct {
        const char* button;
        const char* page;
        const char* title;
    } notes[] = {{"TPlimits", "NoteLimits", "Note Limits"}, {"definitions", "NoteDefinitions", "Note Definitions"},
                 {"anderko", "NoteAnderko", "Note Anderko"}, {"duan", "NoteDuan", "Note Duan"}};
    for (const auto& n : notes) {
        button(n.button)->click();
        button(n.button)->click();  // the open page again, not a second one
        QList<QWidget*> pages;
        for (QWidget* w : OpenWindows())
            if (w->inherits(n.page)) pages << w;
        ASSERT_EQ(pages.size(), 1) << n.button;
        EXPECT_EQ(pages[0]->windowTitle(), n.title);
    }
    // The start window and four note pages, although eight clicks were made.
    EXPECT_EQ(OpenWindows().size(), 5);
    Start1WindowInstance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenWindows().size(), 4);  // the notes stay open without their opener
}

TEST_F(StartWindow, ExitQuitsTheApplication) {
    Start1WindowInstance()->show();
    Start2WindowInstance()->show();
    QAction* exit = Start2WindowInstance()->findChild<QAction*>("FileQuit");
    ASSERT_TRUE(exit);
    bool quit = false;
    // Queued, so that it fires inside exec below; a quit requested before the loop runs would have
    // no effect.
    QTimer::singleShot(0, exit, &QAction::trigger);
    // A guard, should Exit fail; it ends with the test, so that it cannot end another test's run.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    // Exit code 0 comes from the action's quit, 1 from the guard.
    quit = QCoreApplication::exec() == 0;
    EXPECT_TRUE(quit);
}

TEST_F(StartWindow, MissingPictureLeavesItsCanvasEmptyAndIsAskedAgain) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // Pictures are looked up relative to the current directory, so this must precede the first
    // canvas call, which makes the window.
    QDir::setCurrent(dir.path());
    for (const char* name : {"helmholtz.jpg", "fluidsystem_z.jpg", "helmholtz2.jpg"}) {
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(name, "JPG"));
    }
    // Fetches the instance at each call, so it also works on the new window after CloseAll.
    const auto canvas = [](const char* name) { return Start1WindowInstance()->control<QLabel>(name)->pixmap(); };
    EXPECT_TRUE(canvas("Canvas3").isNull());  // Logo10.jpg
    for (const char* name : {"Canvas1", "Canvas2", "Canvas4"}) EXPECT_FALSE(canvas(name).isNull()) << name;
    // The window is never shown here, so isVisible would be false; this asks whether the label
    // would appear with it.
    EXPECT_TRUE(Start1WindowInstance()->control<QLabel>("StaticText2")->isVisibleTo(Start1WindowInstance()));

    QImage(30, 10, QImage::Format_RGB32).save("Logo10.jpg", "JPG");
    // Only a newly made window looks for the picture again.
    CloseAll();
    EXPECT_FALSE(canvas("Canvas3").isNull());
    QDir::setCurrent(previous);
}
