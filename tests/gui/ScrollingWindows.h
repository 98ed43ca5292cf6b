// The windows whose page is taller than the window and scrolls.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "windows/calc/ActivityWindow.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/notes/NotePages.h"

// Pairs a name for test messages with a function that yields the window, so that one check can run
// over the table in a loop. Building the table opens no window: the instance function behind an
// entry runs when its open is called.
struct ScrollingWindow {
    const char* what;
    std::function<QWidget*()> open;
};

inline const std::vector<ScrollingWindow>& ScrollingWindows() {
    // Static, so the table is built at the first call and the reference returned stays valid
    // afterwards.
    static const std::vector<ScrollingWindow> windows = {
        {"homogenisation", [] { return static_cast<QWidget*>(BubbleDewPointInstance()); }},
        {"liquid-vapour", [] { return static_cast<QWidget*>(LiquidVapourEqInstance()); }},
        {"activities", [] { return static_cast<QWidget*>(ActivityWindowInstance()); }},
        {"Helmholtz energy", [] { return static_cast<QWidget*>(ThermodynamicsWindowInstance()); }},
        {"critical-point page", [] { return static_cast<QWidget*>(CriticalDefInstance()); }},
        {"immiscibility page", [] { return static_cast<QWidget*>(TPx_rangeInstance()); }},
        {"explanations page", [] { return static_cast<QWidget*>(ExplainInstance()); }},
    };
    return windows;
}
