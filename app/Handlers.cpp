/*
 * Keeps handlers from nesting and lets a long calculation show progress and be stopped. RunHandler
 * holds one flag while its handler runs, then works off the activations and closes that were
 * queued meanwhile. The yield hook processes events from within the calculation; during
 * RunStoppable an application-wide event filter turns Escape or a close into a flag, which the
 * hook answers by throwing EOS::Stopped for RunStoppable to catch. The hook must be installed
 * before a calculation can be stopped.
 */
#include "app/Handlers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "eos/Base.h"

namespace {
bool running = false;
std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> pendingActivations;
std::vector<QPointer<QWidget>> pendingCloses;

// Closes go first. Each entry leaves its queue before it is acted on, so the same window can be
// deferred anew meanwhile. An activation goes through RunHandler, which calls this again: the
// inner call empties the queues and the outer loop then ends.
void RunDeferred() {
    while (!running && (!pendingActivations.empty() || !pendingCloses.empty())) {
        if (!pendingCloses.empty()) {
            QPointer<QWidget> window = pendingCloses.front();
            pendingCloses.erase(pendingCloses.begin());
            if (window) window->close();
            continue;
        }
        auto [window, activate] = std::move(pendingActivations.front());
        pendingActivations.erase(pendingActivations.begin());
        if (window) RunHandler(activate);
    }
}
}  // namespace

bool HandlerRunning() { return running; }

bool RunHandler(const std::function<void()>& handler) {
    if (running) return false;
    {
        running = true;
        // Clears the flag even when the handler throws. The block ends before RunDeferred, whose
        // loop would do nothing while the flag is set.
        struct Reset {
            ~Reset() { running = false; }
        } reset;
        handler();
    }
    RunDeferred();
    return true;
}

void DeferActivation(QWidget* window, std::function<void()> activate) {
    for (const auto& pending : pendingActivations)
        if (pending.first == window) return;  // one activation is as good as several
    pendingActivations.emplace_back(window, std::move(activate));
}

void DeferClose(QWidget* window) {
    for (const auto& pending : pendingCloses)
        if (pending == window) return;
    pendingCloses.emplace_back(window);
}

namespace {

// The stoppable calculation that runs, and the filter that takes the user's input meanwhile.
class StoppableRun : public QObject {
public:
    StoppableRun(QWidget* window, const std::function<void()>& busy) : window_(window), busy_(busy) {
        started_.start();
    }

    void Yielded() { ++yields_; }
    // The iterations done when the stop is thrown: the counting loop's, else the yields made.
    void Stopping(std::optional<std::int64_t> counted) { done_ = counted ? *counted : yields_; }
    long long Done() const { return done_; }
    // After half a second, once: the busy cursor and the window's note.
    void ShowBusy() {
        if (busyShown_ || started_.elapsed() < 500) return;
        // Set before busy_ is called, so that a yield inside it does not show the cursor a second
        // time.
        busyShown_ = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busy_();
    }
    bool BusyShown() const { return busyShown_; }
    bool StopRequested() const { return stopRequested_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stopRequested_ = true;
                return true;
            // Accepted, the override keeps the key from any shortcut: its key press comes here.
            case QEvent::ShortcutOverride: event->accept(); return true;
            // The close itself waits until the calculation has ended (Window::closeEvent).
            case QEvent::Close:
                if (watched == window_) stopRequested_ = true;
                return false;
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: return true;
            default: return false;
        }
    }

private:
    QWidget* window_;
    // Held by reference: the function must outlive the run, as RunStoppable's parameter does.
    const std::function<void()>& busy_;
    QElapsedTimer started_;
    long long yields_ = 0;
    long long done_ = 0;
    bool busyShown_ = false;
    bool stopRequested_ = false;
};

StoppableRun* stoppable = nullptr;

}  // namespace

void InstallYieldHook() {
    EOS::SetYieldHook([] {
        // Counted before the time check, so yields that return early count too.
        if (stoppable) stoppable->Yielded();
        static QElapsedTimer sinceLast;
        // The first yield passes at once. Later ones are timed from the end of the last event
        // processing: 19 ms after it returns here, 20 ms goes on.
        if (sinceLast.isValid() && sinceLast.elapsed() < 20) return;
        // A stoppable calculation takes the user's input through its filter, which lets only
        // the stop through.
        if (stoppable) stoppable->ShowBusy();
        // Excluded input stays queued for later, whereas the filter must see it now to notice the
        // stop.
        QCoreApplication::processEvents(stoppable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        sinceLast.start();
        // The filter only sets a flag; the throw waits until processEvents has returned, so no
        // exception passes through Qt's event handling.
        if (stoppable && stoppable->StopRequested()) {
            stoppable->Stopping(EOS::IterationsCounted());
            throw EOS::Stopped();
        }
    });
}

std::optional<long long> RunStoppable(QWidget* window, const std::function<void()>& calculation,
                                      const std::function<void()>& busy) {
    if (stoppable) {  // inside another: a stop ends that one
        calculation();
        return std::nullopt;
    }
    StoppableRun run(window, busy);
    stoppable = &run;
    qApp->installEventFilter(&run);
    // Declared after run and so destroyed before it: the filter and the pointer are gone before
    // the object they refer to, however the calculation ends.
    struct End {
        StoppableRun& run;
        ~End() {
            qApp->removeEventFilter(&run);
            if (run.BusyShown()) QApplication::restoreOverrideCursor();
            stoppable = nullptr;
        }
    } end{run};
    try {
        calculation();
    } catch (const EOS::Stopped&) {
        return run.Done();
    }
    return std::nullopt;
}
