#pragma once

#include <functional>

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
// every 20 ms.
void InstallYieldHook();
