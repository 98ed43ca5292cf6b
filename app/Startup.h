#pragma once

// The start of the program once the application object exists: the module state of the
// computation, the yield hook, and the start window as the first window.
void StartProgram();
