/*
 * Maps control names to the functions that supply the windows they open, in one table for
 * calculations and one for notes, with a single lookup that serves both. Callers pass a table and
 * a name, and so need no header of the window they open.
 */
#include "windows/start/WindowOpeners.h"

#include <cstring>

#include "app/Window.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/FugacityWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/QtzSolubilityWindow.h"
#include "windows/calc/SpinodalWindow.h"
#include "windows/calc/TemperatureWindow.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/calc/VolumeWindow.h"
#include "windows/notes/NotePages.h"

const std::vector<WindowOpener>& CalculationWindowOpeners() {
    // Built on the first call, which matters because the composition window's static layout table
    // asks for the number of rows during program start, before main.
    static const std::vector<WindowOpener> openers = {
        {"Pressures", " Pressures", PressureWindowInstance},
        {"MolarVolumes", " Molar Volumes", VolumeWindowInstance},
        {"Temperatures", " Temperatures", TemperatureWindowInstance},
        {"Isochores", " Isochores", IsochoreInstance},
        {"Fugacities", " Fugacities", FugacityWindowInstance},
        {"Activities", " Activities", ActivityWindowInstance},
        {"Spinodal", " Spinodal", SpinodalWindowInstance},
        {"CriticalPoint", " Critical Point", CriticalPointWindowInstance},
        {"Homogenisation", " Homogenization conditions", BubbleDewPointInstance},
        {"LiquidVapour", " Liquid-Vapour equilibria", LiquidVapourEqInstance},
        {"QtzSolubility", " Quartz Solubility", QtzSolubilityWindowInstance},
        {"Thermodynamics", " Helmholtz Energy", ThermodynamicsWindowInstance},
    };
    return openers;
}

const std::vector<WindowOpener>& NotesWindowOpeners() {
    // The captions are null because the start window's own table holds the button texts.
    static const std::vector<WindowOpener> openers = {
        {"TPlimits", nullptr, NoteLimitsInstance},
        {"definitions", nullptr, NoteDefinitionsInstance},
        {"anderko", nullptr, NoteAnderkoInstance},
        {"duan", nullptr, NoteDuanInstance},
    };
    return openers;
}

bool OpenWindowOf(const std::vector<WindowOpener>& openers, const char* control) {
    for (const WindowOpener& opener : openers) {
        // Compares the characters, not the pointers, since the name may come from a literal in
        // another source file.
        if (std::strcmp(opener.control, control) != 0) continue;
        // The accessor is called for the matching row alone, so no other window is created by a
        // lookup.
        ShowWindow(opener.open());
        return true;
    }
    return false;
}
