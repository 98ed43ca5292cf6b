#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <array>
#include <string>

#include "app/NumberText.h"
#include "eos/EOS.h"
#include "tests/gui/AppTestInput.h"
#include "windows/calc/CalcWindow.h"
#include "windows/start/Start2Window.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Water with 20 % methane, the fluid of the worked examples.
inline const EOS::Composition WaterMethane{0.8, 0, 0.2, 0, 0};
inline const EOS::Composition PureWater{1, 0, 0, 0, 0};

// The range warning of a pressure at or below 0, and the note beside an unstable state.
inline const QString StretchedLiquid =
    "warning: a pressure at or below 0 MPa lies outside the model's range (a stretched, metastable liquid)";
inline const QString Unstable = "unstable: splits into two phases";

// Whether pure water at (T, V) is mechanically unstable, its pressure rising with its volume:
// for one component that is what splitting into two phases takes.
inline bool WaterPressureRisesWithVolume(double T, double V) {
    return EOS::PressureTV(PureWater, T, V * (1 + 1e-6)) > EOS::PressureTV(PureWater, T, V * (1 - 1e-6));
}

// Drives calculation windows as the user does, finding controls by objectName.
class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EOS::Initialise();
        EOS::MoleFractions = WaterMethane;
    }
    void TearDown() override {
        EOS::SetYieldHook(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CalcWindow*>(w)) w->close();
        FlushDeletes();
    }

    // Closed windows are destroyed when the event loop would destroy them.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void Activate(QWidget* w) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &activate);
    }

    // Opens the window of class W as the dispatcher does and activates it.
    template <class W>
    W* Open() {
        W* w = OpenInstance<W>();
        w->show();
        Activate(w);
        return w;
    }

    static QString TextOf(QWidget* w, const char* name) {
        QWidget* c = w->findChild<QWidget*>(name);
        EXPECT_TRUE(c) << name;
        if (auto* label = qobject_cast<QLabel*>(c)) return label->text();
        if (auto* entry = qobject_cast<QLineEdit*>(c)) return entry->text();
        if (auto* button = qobject_cast<QAbstractButton*>(c)) return button->text();
        return {};
    }
    static void Enter(QWidget* w, const char* entry, const QString& text) {
        auto* field = w->findChild<QLineEdit*>(entry);
        ASSERT_TRUE(field) << entry;
        Retype(field, text);
    }
    static void Click(QWidget* w, const char* button) {
        auto* b = w->findChild<QAbstractButton*>(button);
        ASSERT_TRUE(b) << button;
        b->click();
    }
    static bool IsSelected(QWidget* w, const char* radio) {
        return w->findChild<QAbstractButton*>(radio)->isChecked();
    }
    static QTableWidget* List(QWidget* w) { return w->findChild<QTableWidget*>("ListBox1"); }

    // The composition window, shown, with a composition typed in amount-of-substance % (one
    // entry per component, empty ones left alone) and a procedure chosen, ready for "next".
    static Start2Window* CompositionWindowFor(const char* procedure, const std::array<QString, 5>& molePercent) {
        Start2Window* fluid = Start2WindowInstance();
        fluid->show();
        Click(fluid, "Mole");
        for (int i = 0; i < 5; ++i)
            if (!molePercent[i].isEmpty()) Enter(fluid, ("dataEntry" + std::to_string(i + 1)).c_str(), molePercent[i]);
        Click(fluid, procedure);
        return fluid;
    }

    static QString N(double v) { return NumberText(v); }

    // The user's steps in a window, in order: a text typed into an entry, or (no text) a button
    // clicked.
    struct Step {
        const char* control;
        const char* text = nullptr;
    };
    static QWidget* Drive(QWidget* w, std::initializer_list<Step> steps) {
        w->show();
        Activate(w);
        for (const Step& s : steps) {
            if (s.text)
                Enter(w, s.control, QString::fromUtf8(s.text));
            else
                Click(w, s.control);
        }
        return w;
    }
};

// One window, fresh for each test, driven as the user drives it.
template <class W>
class WindowDriver : public CalcWindowTest {
public:
    void open(W* window) {
        w = window;
        w->show();
        activate();
    }
    void activate() { Activate(w); }
    QString text(const char* name) const { return TextOf(w, name); }
    void type(const char* field, const QString& s) { Enter(w, field, s); }
    void click(const char* button) { Click(w, button); }
    bool selected(const char* radio) const { return IsSelected(w, radio); }
    QTableWidget* list() const { return List(w); }
    QString cell(int row, int column) const {
        QTableWidgetItem* item = list()->item(row, column);
        return item ? item->text() : QString();
    }

    QPointer<W> w;
};
