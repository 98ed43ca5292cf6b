#include "app/Startup.h"

#include "app/Handlers.h"
#include "eos/EOS.h"
#include "windows/start/Start1Window.h"

void StartProgram() {
    EOS::Initialise();
    InstallYieldHook();
    Start1WindowInstance()->show();
}
