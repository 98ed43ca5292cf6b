#include "app/Startup.h"
#include "windows/start/Start1Window.h"

int main(int argc, char** argv) {
    try {
        App app(argc, argv);
        return RunProgram(app, [] { StartProgram(Start1WindowInstance); });
    } catch (...) {  // from the application object itself, or from its end
        ReportException();
        return EscapedExceptionExitCode;
    }
}
