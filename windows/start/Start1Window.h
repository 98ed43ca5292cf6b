#pragma once

#include <QMainWindow>

// The start window: names the equations of state and leads to the composition window.
class Start1Window : public QMainWindow {
    Q_OBJECT
public:
    Start1Window();
};

// The open start window, created on first use.
Start1Window* Start1WindowInstance();
