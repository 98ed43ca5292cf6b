/*
 * Runs the program with two catches for exceptions: notify takes those that escape an event,
 * RunProgram those that escape the start itself. Both report through ReportException, and escaped_
 * tells RunProgram that notify caught one. StartProgram resets the shared state before the first
 * window is built.
 */
#include "app/Startup.h"

#include <QMessageBox>

#include <cstdio>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif
#include <cstdlib>
#include <memory>

#include "app/Handlers.h"
#include "app/ProgramState.h"

namespace {

QString TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free releases it.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    if (status == 0 && name) return QString::fromUtf8(name.get());
#endif
    return QString::fromUtf8(type.name());
}

// A message box needs a screen to be seen on; the offscreen and minimal platforms have none.
bool DisplayThere() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kestin AP"));
    setApplicationVersion(QStringLiteral("1.0.0"));
}

bool App::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A handler stopped halfway: what the windows hold can no longer be trusted.
        const bool first = !escaped_;
        // Set before the report, because the message box runs an event loop of its own: a second
        // exception arriving meanwhile is not reported again.
        escaped_ = true;
        if (first) ReportException();
        // Ends running event loops only; before exec it does nothing, so RunProgram checks Escaped
        // after start.
        exit(EscapedExceptionExitCode);
        return false;
    }
}

void StartProgram(const std::function<QWidget*()>& firstWindow) {
    InitialiseProgramState();
    InstallYieldHook();
    firstWindow()->show();
}

int RunProgram(App& app, const std::function<void()>& start) {
    app.escaped_ = false;
    try {
        start();
        // An exception in an event of the start has been reported already.
        if (app.Escaped()) return EscapedExceptionExitCode;
        const int code = app.exec();
        return app.Escaped() ? EscapedExceptionExitCode : code;
    } catch (...) {
        ReportException();
        return EscapedExceptionExitCode;
    }
}

QString ExceptionText(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        // Caught by reference, so typeid names the class thrown, such as std::logic_error, not
        // std::exception.
        return TypeName(typeid(e)) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

void ReportException() {
    const QString message = QStringLiteral("Kestin AP stopped: ") + ExceptionText(std::current_exception());
    // Written and flushed first, since the message box blocks until it is dismissed.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    if (DisplayThere()) QMessageBox::critical(nullptr, QStringLiteral("Kestin AP"), message);
}
