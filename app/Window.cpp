#include "app/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QWheelEvent>

#include <stdexcept>

#include "app/MenuBar.h"

void Window::noSuchControl(const char* name, const char* className) const {
    throw std::logic_error("the window \"" + windowTitle().toStdString() + "\" has no " + className + " \"" + name +
                           "\"");
}

Window::Window(const char* title, Size size, std::span<const Layout::Control> layout) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(title));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    InstallMenuBar(this);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    setCentralWidget(content);
    BuildControls(content, layout);

    // The layout's sizes are those of the content area, below the menu bar.
    const int bar = menuBar()->sizeHint().height();
    if (size.minHeight > 0) {
        setFixedWidth(size.width);
        setMinimumHeight(size.minHeight + bar);
        setMaximumHeight(size.maxHeight + bar);
        resize(size.width, size.height + bar);
    } else {
        setFixedSize(size.width, size.height + bar);
    }
}

// The focus changes while the base class deletes the controls, when this class is gone.
Window::~Window() { disconnect(focusFollower_); }

void Window::setDefaultButton(const char* name) {
    defaultButton_ = control<QAbstractButton>(name);
    // A window that names another default button presses only that one, once.
    if (returnConnected_) return;
    returnConnected_ = true;
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisibleTo(this)) defaultButton_->click();
        });
    }
}

void Window::setKeyboardOrder(std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* next = control(name);
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

void Window::connectClicked(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { runHandler(handler); });
}

void Window::connectSelected(QAbstractButton* button, std::function<void()> handler) {
    // Only a selection of a button that was not selected is the user's choice of it.
    connect(button, &QAbstractButton::pressed, button, [button] { button->setProperty("wasSelected", button->isChecked()); });
    connect(button, &QAbstractButton::clicked, this, [this, button, handler](bool checked) {
        if (checked && !button->property("wasSelected").toBool()) runHandler(handler);
    });
}

void Window::connectEdited(QLineEdit* field, std::function<void()> handler) {
    connect(field, &QLineEdit::textEdited, this, [this, handler] { runHandler(handler); });
}

void Window::connectValueChanged(QScrollBar* bar, std::function<void()> handler) {
    connect(bar, &QScrollBar::valueChanged, this, [this, handler] { runHandler(handler); });
}

void Window::runHandler(const std::function<void()>& handler) {
    if (!closed_) RunHandler(handler);
}

void Window::attachScrollingPage(const char* page, const char* scrollBar, int pageHeight) {
    page_ = control(page);
    pageScrollBar_ = control<QScrollBar>(scrollBar);
    pageHeight_ = pageHeight;
    connect(pageScrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        page_->move(page_->x(), -value);
    });
    // A wheel turn that no control on the page takes reaches the page; one over the scroll bar
    // scrolls alike.
    page_->installEventFilter(this);
    pageScrollBar_->installEventFilter(this);
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { scrollIntoView(now); });
    fitScrollingPage();
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == page_ || watched == pageScrollBar_) && event->type() == QEvent::Wheel && pageScrollBar_) {
        // As Qt's scroll areas scroll: the lines of a notch (wheelScrollLines) of 20 pixels each,
        // not the scroll bar's step of 1 pixel.
        constexpr int LinePixels = 20, NotchDegrees = 120;  // in eighths of a degree
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int pixels = !wheel->pixelDelta().isNull()
                               ? wheel->pixelDelta().y()
                               : wheel->angleDelta().y() * QApplication::wheelScrollLines() * LinePixels / NotchDegrees;
        pageScrollBar_->setValue(pageScrollBar_->value() - pixels);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Window::scrollIntoView(QWidget* control) {
    if (!page_ || !pageScrollBar_ || !control || !page_->isAncestorOf(control)) return;
    constexpr int margin = 5;
    const int top = control->mapTo(centralWidget(), QPoint(0, 0)).y();
    const int bottom = top + control->height();
    const int height = centralWidget()->height();
    if (top < 0)
        pageScrollBar_->setValue(pageScrollBar_->value() + top - margin);
    else if (bottom > height)
        pageScrollBar_->setValue(pageScrollBar_->value() + bottom - height + margin);
}

void Window::fitScrollingPage() {
    if (!page_ || !pageScrollBar_) return;
    const int height = centralWidget()->height();
    pageScrollBar_->resize(pageScrollBar_->width(), height - 15);
    pageScrollBar_->setMaximum(std::max(0, pageHeight_ - height));
    pageScrollBar_->setPageStep(height);
}

void Window::fitIntoScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The window system's frame is known only once the window has shown: until then, a title
    // bar of this height is assumed.
    constexpr int AssumedTitleBar = 40;
    const int frame = frameGeometry().height() > height() ? frameGeometry().height() - height() : AssumedTitleBar;
    const int highest = room.height() - frame;
    if (height() > highest) {
        if (page_) {
            // A window whose page scrolls takes the screen's height, within its own range.
            resize(width(), std::max(minimumHeight(), highest));
        } else {
            // Else its content scrolls in the window, as high as the screen.
            const int bar = menuBar()->sizeHint().height();
            QWidget* content = takeCentralWidget();
            content->setFixedSize(width(), height() - bar);  // the layout's size
            auto* area = new QScrollArea(this);
            area->setObjectName(QStringLiteral("contentScroll"));
            area->setFrameShape(QFrame::NoFrame);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            area->setWidget(content);
            setCentralWidget(area);
            setFixedSize(content->width() + area->verticalScrollBar()->sizeHint().width(),
                         std::min(highest, content->height() + bar));
        }
    }
    // The whole frame inside the screen: moved up and left as far as it reaches beyond it.
    QRect placed(pos(), QSize(width(), height() + frame));
    if (placed.right() > room.right()) placed.moveRight(room.right());
    if (placed.bottom() > room.bottom()) placed.moveBottom(room.bottom());
    if (placed.left() < room.left()) placed.moveLeft(room.left());
    if (placed.top() < room.top()) placed.moveTop(room.top());
    if (placed.topLeft() != pos()) move(placed.topLeft());
}

void Window::showEvent(QShowEvent* event) {
    if (!fitted_) {
        fitted_ = true;
        fitIntoScreen();
    }
    QMainWindow::showEvent(event);
    if (!page_ || focusWidget()) return;
    // Else the activation focuses the first control of Qt's focus chain, which may lie far down
    // the page (a result list outside the keyboard's way) and would be scrolled into view.
    const int height = centralWidget()->height();
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(this) || !isAncestorOf(w)) continue;
        const int top = w->mapTo(centralWidget(), QPoint(0, 0)).y();
        if (top >= 0 && top + w->height() <= height) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitScrollingPage();
}

bool Window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // A window closed meanwhile is not activated, also where its activation waited.
        const std::function<void()> activate = [this] {
            if (!closed_) Event_Activate();
        };
        if (HandlerRunning())
            DeferActivation(this, activate);
        else
            RunHandler(activate);
    }
    return QMainWindow::event(event);
}

void Window::closeEvent(QCloseEvent* event) {
    // A window closed while a handler runs closes when it has ended.
    if (HandlerRunning()) {
        event->ignore();
        DeferClose(this);
        return;
    }
    QMainWindow::closeEvent(event);
    closed_ = event->isAccepted();
}

void ShowWindow(QWidget* window) {
    // show() keeps a minimised window in the task bar.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
