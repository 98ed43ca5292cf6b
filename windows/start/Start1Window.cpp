#include "windows/start/Start1Window.h"

#include <QPointer>

Start1Window::Start1Window() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Start");
    setFixedSize(540, 715);
}

Start1Window* Start1WindowInstance() {
    static QPointer<Start1Window> instance;
    if (!instance) instance = new Start1Window;
    return instance;
}
