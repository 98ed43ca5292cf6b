#include <QApplication>

#include "app/Handlers.h"
#include "eos/EOS.h"
#include "windows/start/Start1Window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestin AP");
    QApplication::setApplicationVersion("1.0.0");
    EOS::Initialise();
    InstallYieldHook();
    Start1WindowInstance()->show();
    return app.exec();
}
