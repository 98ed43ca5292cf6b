#include "app/Startup.h"

int main(int argc, char** argv) {
    try {
        App app(argc, argv);
        return RunProgram(app);
    } catch (...) {  // from the application object itself, or from its end
        ReportException();
        return EscapedExceptionExitCode;
    }
}
