#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <initializer_list>
#include <span>

#include "app/Handlers.h"
#include "app/WindowBuilder.h"

// The window of every class of the program: a fixed content area (or one whose height may vary
// in a range) under the menu bar, built from the class's layout table. Handlers are connected
// through the on... functions, so that they run only on the user's action, never one inside
// another and none once the window is closed; the window's activation reaches Event_Activate.
class Window : public QMainWindow {
    Q_OBJECT
public:
    struct Size {
        int width, height;
        int minHeight = 0, maxHeight = 0;  // a height range; 0 = fixed height
    };
    Window(const char* title, Size size, std::span<const Layout::Control> layout);
    ~Window() override;

    // Whether the window has been closed: it runs no handler any more and is deleted by the
    // event loop.
    bool closed() const { return closed_; }

    // The control of the layout with this name. A name that names no control of the class T
    // is a fault of the program: it throws std::logic_error, in every build, rather than
    // giving nullptr for a caller to ignore.
    template <class T = QWidget>
    T* control(const char* name) const {
        if (T* found = findChild<T*>(QString::fromUtf8(name))) return found;
        noSuchControl(name, T::staticMetaObject.className());
    }

    // Return or Enter in any text field of the window presses this button.
    void setDefaultButton(const char* name);

    // The order in which Tab moves the keyboard focus through these controls.
    void setKeyboardOrder(std::initializer_list<const char*> names);

protected:
    // Handlers of the user's actions: a push button clicked, a radio button selected that was not
    // selected, a text field's text edited, a scroll bar moved.
    template <class W>
    void onClicked(const char* name, void (W::*handler)()) {
        connectClicked(control<QAbstractButton>(name), bind(handler));
    }
    template <class W>
    void onSelected(const char* name, void (W::*handler)()) {
        connectSelected(control<QAbstractButton>(name), bind(handler));
    }
    template <class W>
    void onEdited(const char* name, void (W::*handler)()) {
        connectEdited(control<QLineEdit>(name), bind(handler));
    }
    template <class W>
    void onValueChanged(const char* name, void (W::*handler)()) {
        connectValueChanged(control<QScrollBar>(name), bind(handler));
    }
    // Any other signal of a control (a list box's cell clicked or edited), with its arguments.
    template <class Sender, class Signal, class Handler>
    void onSignal(Sender* sender, Signal signal, Handler handler) {
        connect(sender, signal, this,
                [this, handler](auto... arguments) { runHandler([&] { handler(arguments...); }); });
    }

    // The page that scrolls: a control (usually the rectangle holding the rest) taller than the
    // window, moved up by the value of the window's scroll bar; a change of the window's height
    // fits the scroll bar to the height and its maximum to the part of the page left out. The
    // mouse wheel over the page scrolls it too, and a control on it that gets the keyboard
    // focus is scrolled into view. The window opens at the top of its page: its first focus is
    // the first control of the keyboard's way that shows there.
    void attachScrollingPage(const char* page, const char* scrollBar, int pageHeight);

    // Runs each time the window becomes the active window.
    virtual void Event_Activate() {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[noreturn]] void noSuchControl(const char* name, const char* className) const;
    template <class W>
    std::function<void()> bind(void (W::*handler)()) {
        return [this, handler] { (static_cast<W*>(this)->*handler)(); };
    }
    void connectClicked(QAbstractButton* button, std::function<void()> handler);
    void connectSelected(QAbstractButton* button, std::function<void()> handler);
    void connectEdited(QLineEdit* field, std::function<void()> handler);
    void connectValueChanged(QScrollBar* bar, std::function<void()> handler);
    // Runs a handler of the window, unless the window is closed or another handler runs.
    void runHandler(const std::function<void()>& handler);
    void fitScrollingPage();
    void scrollIntoView(QWidget* control);
    // At the first show: a window taller than the screen takes its height, its page or its
    // content scrolling, and the window is moved inside the screen.
    void fitIntoScreen();

    QPointer<QAbstractButton> defaultButton_;
    bool returnConnected_ = false;
    QPointer<QWidget> page_;
    QPointer<QScrollBar> pageScrollBar_;
    int pageHeight_ = 0;
    QMetaObject::Connection focusFollower_;
    bool closed_ = false;
    bool fitted_ = false;
};

// The one open window of class W, created when none is open. Closing a window destroys it, so
// the next call builds a new one (also before the event loop has deleted the closed one).
template <class W>
W* OpenInstance() {
    static QPointer<W> instance;
    if (!instance || instance->closed()) instance = new W;
    return instance;
}

// Makes the window visible, restored where it was minimised, and brings it to the front, with its
// contents as they are.
void ShowWindow(QWidget* window);
