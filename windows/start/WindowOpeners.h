#pragma once

#include <QWidget>
#include <functional>
#include <vector>

// The windows that the start and composition windows open but other files build: each entry
// names the control that opens the window, its caption where the window's own layout does not
// place the control, and the window's instance accessor.
struct WindowOpener {
    const char* control;
    const char* caption;
    std::function<QWidget*()> open;
};

// The registry of calculations: one row for each, from the top of the composition window's
// procedure group down. The composition window places one radio button per row (objectName the
// row's control, text its caption) and "next" opens the chosen one's window. A new calculation
// is one row here.
const std::vector<WindowOpener>& CalculationWindowOpeners();

// The notes windows, by push button of the start window.
const std::vector<WindowOpener>& NotesWindowOpeners();

// Shows the window of the control; returns whether the control has one.
bool OpenWindowOf(const std::vector<WindowOpener>& openers, const char* control);
