#pragma once

#include "app/Window.h"

// The start window: names the program and its equations of state, and leads to the
// composition window and the four notes windows.
class Start1Window : public Window {
    Q_OBJECT
public:
    Start1Window();

    void continue1_Action();
    void TPlimits_Action();
    void definitions_Action();
    void anderko_Action();
    void duan_Action();
};

// The open start window, created on first use.
Start1Window* Start1WindowInstance();
