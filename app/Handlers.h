#pragma once

#include <functional>
#include <optional>

class QWidget;

// One handler at a time: a handler that the event loop would start while another runs (at a
// yield of a long calculation) is dropped, so no handler starts inside another.
// Activation and close of a window that arrive meanwhile wait until the running handler ends.

// Runs the handler unless one is running already; returns whether it ran.
bool RunHandler(const std::function<void()>& handler);
bool HandlerRunning();

// Called by a window whose activation or close arrives while a handler runs: the activation
// handler or the close runs once the running handler has ended.
void DeferActivation(QWidget* window, std::function<void()> activate);
void DeferClose(QWidget* window);

// Installs EOS::Yield's hook of the application: repaint and timers, no user input, at most
// every 20 ms; during a stoppable calculation also what stops it.
void InstallYieldHook();

// Runs a library calculation of the window that the user can stop. While it runs, its yields
// take Escape, or a close of the window, as the request to stop and drop every other key, click
// and shortcut, so that none reaches a window meanwhile; after half a second the busy cursor
// shows and busy runs once (the window's note that it works), and the cursor is restored at the
// end. Gives the number of yields made where the user stopped it: the calculation then ended at
// its next yield by EOS::Stopped. Nothing where it ran to its end.
std::optional<long long> RunStoppable(QWidget* window, const std::function<void()>& calculation,
                                      const std::function<void()>& busy);
