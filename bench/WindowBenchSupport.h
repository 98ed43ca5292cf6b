// What the window benchmarks share: an offscreen application object (the
// benchmark's own main makes none) and typing and clicking by control name.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "app/ProgramState.h"
#include "eos/EOS.h"

// Makes the application object on first use and starts every benchmark from
// the module's start values.
inline void StartWindowBenchmark() {
    static int argc = 1;
    static char name[] = "eos_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
    InitialiseProgramState();
}

inline void Enter(QWidget* w, const char* entry, const QString& text) { w->findChild<QLineEdit*>(entry)->setText(text); }
inline QAbstractButton* Button(QWidget* w, const char* name) { return w->findChild<QAbstractButton*>(name); }
