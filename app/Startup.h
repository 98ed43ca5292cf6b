#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

// The application object. Every event, and with it every handler of a window, is delivered
// inside a guard: an exception that escapes one is reported (ReportException) and ends the
// program with EscapedExceptionExitCode, rather than unwinding through Qt's event loop.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Whether an exception has escaped an event since the run began.
    bool Escaped() const { return escaped_; }

private:
    friend int RunProgram(App& app, const std::function<void()>& start);
    bool escaped_ = false;
};

// The exit code of a run that an escaped exception ended.
constexpr int EscapedExceptionExitCode = 1;

// The start of the program once the application object exists: the module state of the
// computation, the yield hook, and the first window (main gives the start window).
void StartProgram(const std::function<QWidget*()>& firstWindow);

// The whole run on the application object: start, then the event loop until the program quits.
// An exception that escapes start or any event ends it, reported, with EscapedExceptionExitCode.
int RunProgram(App& app, const std::function<void()>& start);

// The exception as the report names it: its type and its message.
QString ExceptionText(std::exception_ptr exception);

// Reports the exception being handled (call it inside a catch): "Kestin AP stopped: " and its
// ExceptionText on standard error and, where a display is there, in a message box.
void ReportException();
