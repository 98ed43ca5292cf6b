#include <QApplication>

#include "app/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestin AP");
    QApplication::setApplicationVersion("1.0.0");
    StartProgram();
    return app.exec();
}
