#include "app/Handlers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "eos/EOS.h"

namespace {
bool running = false;
std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> pendingActivations;
std::vector<QPointer<QWidget>> pendingCloses;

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

void InstallYieldHook() {
    EOS::SetYieldHook([] {
        static QElapsedTimer sinceLast;
        if (sinceLast.isValid() && sinceLast.elapsed() < 20) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceLast.start();
    });
}
