#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "app/Startup.h"
#include "app/Window.h"
#include "windows/start/Start1Window.h"

TEST(Startup, StartWindowOpensOnceWithItsTitle) {
    Start1Window* w = Start1WindowInstance();
    w->show();
    EXPECT_EQ(w->windowTitle(), "Start");
    EXPECT_EQ(Start1WindowInstance(), w);
    w->close();
}

namespace {

struct Broken {};  // no std::exception: it has neither a message nor a standard name

App& TheApp() {
    auto* app = qobject_cast<App*>(QCoreApplication::instance());
    EXPECT_TRUE(app) << "the window tests run on the program's application object";
    return *app;
}

// A window of the program whose button's handler throws.
class ThrowingWindow : public Window {
public:
    static constexpr Layout::Control Controls[] = {{Layout::PushButton, "calculate", {10, 10, 90, 30}, "calculate"}};
    ThrowingWindow() : Window("Broken", {120, 60}, Controls) { onClicked("calculate", &ThrowingWindow::calculate_Action); }
    void calculate_Action() { throw std::out_of_range("index 7 of 5 components"); }
};

// A click as the user makes it, through the application's delivery of events.
void ClickWithTheMouse(QWidget* button) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

}  // namespace

TEST(Startup, TheReportNamesTheException) {
    const std::pair<std::exception_ptr, QString> cases[] = {
        {std::make_exception_ptr(std::runtime_error("no pictures")), "std::runtime_error: no pictures"},
        {std::make_exception_ptr(std::bad_alloc()), "std::bad_alloc: std::bad_alloc"},
        {std::make_exception_ptr(Broken()), "an exception of unknown type"},
        {std::make_exception_ptr(42), "an exception of unknown type"},
    };
    for (const auto& [exception, text] : cases) EXPECT_EQ(ExceptionText(exception), text);
}

// An exception that escapes the start ends the run with a non-zero exit code, named on standard
// error (no message box without a display, so nothing waits for a user here).
TEST(Startup, AnExceptionEscapingTheStartEndsTheRun) {
    testing::internal::CaptureStderr();
    const int code = RunProgram(TheApp(), [] { throw std::runtime_error("no start window"); });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_EQ(report, "Kestin AP stopped: std::runtime_error: no start window\n");
}

// One that escapes a handler while the event loop runs ends the program the same way, once; the
// handlers are not left blocked behind it.
TEST(Startup, AnExceptionEscapingAHandlerEndsTheProgram) {
#ifdef __SANITIZE_ADDRESS__
    // The exception unwinds through Qt's event delivery, built without exceptions, which leaves
    // what its frames held: the program ends there, so that is no leak to report.
    __lsan::ScopedDisabler noLeakReport;
#endif
    QPointer<ThrowingWindow> w = new ThrowingWindow;
    QTimer stop;  // should the guard fail to end the loop
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    stop.start(5000);
    testing::internal::CaptureStderr();
    const int code = RunProgram(TheApp(), [&] {
        w->show();
        QTimer::singleShot(0, [&] {
            ClickWithTheMouse(w->control("calculate"));
            ClickWithTheMouse(w->control("calculate"));  // a second one before the loop ends: not reported again
        });
    });
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, EscapedExceptionExitCode);
    EXPECT_NE(code, 0);
    EXPECT_EQ(report, "Kestin AP stopped: std::out_of_range: index 7 of 5 components\n");
    EXPECT_FALSE(HandlerRunning());
    EXPECT_TRUE(RunHandler([] {}));
    delete w;
}

// A normal run ends with the event loop's own exit code.
TEST(Startup, ARunThatQuitsEndsWithZero) {
    const int code = RunProgram(TheApp(), [] { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); });
    EXPECT_EQ(code, 0);
}
