#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// The user's typing, as key events the widget handles like real ones.
inline void PressKey(QWidget* widget, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

inline void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) PressKey(widget, c.unicode() == '.' ? Qt::Key_Period : Qt::Key_unknown, QString(c));
}

// Replaces the whole text of a field as the user would: select all, then type.
inline void Retype(QWidget* widget, const QString& text) {
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(widget, &selectAll);
    if (text.isEmpty())
        PressKey(widget, Qt::Key_Delete);
    else
        Type(widget, text);
}
