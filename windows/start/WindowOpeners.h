#pragma once

#include <QWidget>
#include <functional>
#include <vector>

// The windows that the start and composition windows open but other files build: each entry
// names the control that opens the window and the window's instance accessor.
struct WindowOpener {
    const char* control;
    std::function<QWidget*()> open;
};

// The calculation windows, by procedure radio button of the composition window, in the
// order in which "next" tests the buttons.
const std::vector<WindowOpener>& CalculationWindowOpeners();

// The notes windows, by push button of the start window.
const std::vector<WindowOpener>& NotesWindowOpeners();

// Shows the window of the control; returns whether the control has one.
bool OpenWindowOf(const std::vector<WindowOpener>& openers, const char* control);
