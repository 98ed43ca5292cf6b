#pragma once

class QMainWindow;

// The menu bar of every window: File (Exit) and Edit (Undo, Cut, Copy, Paste, Delete,
// Select All). The Edit items act on the window's focused text field and are enabled only
// when they can act on it.
void InstallMenuBar(QMainWindow* window);
