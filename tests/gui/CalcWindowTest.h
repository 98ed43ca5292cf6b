#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>

#include "app/NumberText.h"
#include "app/ProgramState.h"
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
// The notes beside a state of which another root is the stable one.
inline const QString LiquidStable = "metastable: the liquid-like root of lower Gibbs energy is stable here";
inline const QString VapourStable = "metastable: the vapour-like root of lower Gibbs energy is stable here";
// The range warnings of the fluids the tests use most: in the limits of their systems on the
// limits page, or of the model's range for a fluid that is none of them.
inline const QString MixtureRangeText =
    "warning: temperature limit is 573 to 1200 K (300 to 927 °C), maximum pressure is 500 MPa";
inline const QString WaterRangeText =
    "warning: for pure water the temperature limit is 373 to 1200 K (100 to 927 °C), maximum pressure is 550 MPa";
inline const QString WaterMethaneRangeText =
    "warning: for H2O-CH4 the temperature limit is 573 to 698 K (300 to 425 °C), maximum pressure is 500 MPa";
inline const QString WaterCO2RangeText =
    "warning: for H2O-CO2 the temperature limit is 573 to 973 K (300 to 700 °C), maximum pressure is 500 MPa";
inline const QString BrineRangeText =
    "warning: for H2O-NaCl the temperature limit is 573 to 1173 K (300 to 900 °C), maximum pressure is 500 MPa";
// Whether a state of x lies inside the limits its range warning names.
inline bool InsideWarnedLimits(const EOS::Composition& x, double T, double P) {
    const EOS::SystemLimits limits = EOS::RangeLimits(x);
    return T >= limits.LowestTemperature && T <= limits.HighestTemperature && P > 0 && P <= limits.HighestPressure;
}

// Whether pure water at (T, V) is mechanically unstable, its pressure rising with its volume:
// for one component that is what splitting into two phases takes.
inline bool WaterPressureRisesWithVolume(double T, double V) {
    return EOS::PressureFromSets(PureWater, T, V * (1 + 1e-6)).value_or(0) > EOS::PressureFromSets(PureWater, T, V * (1 - 1e-6)).value_or(0);
}

// A step of the user's in a window, for tables of cases.
using UserStep = std::function<void(QWidget*)>;

// Drives calculation windows as the user does, finding controls by objectName.
class CalcWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiseProgramState();
        EOS::MoleFractions = WaterMethane;
    }
    void TearDown() override {
        EOS::SetYieldHook(nullptr);
        CloseCalcWindows();
    }

    // Closes every calculation window, and destroys it.
    static void CloseCalcWindows() {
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
    static QTableWidget* List(QWidget* w, const char* name = "ListBox1") { return w->findChild<QTableWidget*>(name); }
    // The text of a cell; empty where the cell has no item.
    static QString Cell(QTableWidget* list, int row, int column) {
        QTableWidgetItem* item = list->item(row, column);
        return item ? item->text() : QString();
    }
    // A click on a cell of a list, as the mouse gives it.
    static void ClickCell(QTableWidget* list, int row, int column) {
        list->scrollToItem(list->item(row, column));
        const QPoint at = list->visualItemRect(list->item(row, column)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &event);
        }
    }
    // Types a text into the cell that a click opened and ends the edit with Return.
    static void TypeIntoOpenCell(QTableWidget* list, const QString& text) {
        QLineEdit* editor = nullptr;  // the open one: closed editors linger until deleted
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor) << "no cell open for editing";
        Retype(editor, text);
        PressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the list takes the edit when it closes the editor
    }
    // Edits the first cell of a row as the user does: a click in the row opens it, the new text
    // is typed and confirmed with Return.
    static void EditCell(QTableWidget* list, int row, const QString& text) {
        ASSERT_LT(row, list->rowCount());
        ClickCell(list, row, 0);
        TypeIntoOpenCell(list, text);
    }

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

    // Steps of the user's for tables of cases: a text typed into an entry, a button clicked.
    static UserStep Typing(const char* entry, const QString& text) {
        return [=](QWidget* w) { Enter(w, entry, text); };
    }
    static UserStep Clicking(const char* button) {
        return [=](QWidget* w) { Click(w, button); };
    }

    // The rule every calculation window keeps: each change of what its result was made from
    // empties the result and its messages. Runs the named window's rows of the one table of
    // windows and changes (EntryChanges.cpp).
    static void ExpectEveryChangeEmptiesTheResults(const char* window);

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
    QTableWidget* list(const char* name = "ListBox1") const { return List(w, name); }
    QString cell(int row, int column) const { return Cell(list(), row, column); }
    QString cell(const char* list, int row, int column) const { return Cell(this->list(list), row, column); }
    void editCell(const char* list, int row, const QString& text) { EditCell(this->list(list), row, text); }

    QPointer<W> w;
};

// Limits of an analysis window's table and the message they give ("" for a table).
struct TableLimits {
    QString lower, upper, warning;
};

// Each pair of limits, typed after a table of 10 to 20 (d.tabulate), is refused with its message
// and an empty list, or gives 1001 rows none of whose cells shows an infinity or a NaN.
template <class Driver>
void ExpectTableLimits(Driver& d, std::initializer_list<TableLimits> cases) {
    for (const TableLimits& c : cases) {
        SCOPED_TRACE(c.lower.toStdString() + " .. " + c.upper.toStdString());
        d.tabulate("10", "20");
        ASSERT_EQ(d.list()->rowCount(), 1001);
        d.tabulate(c.lower, c.upper);
        EXPECT_EQ(d.text("warning"), c.warning);
        ASSERT_EQ(d.list()->rowCount(), c.warning.isEmpty() ? 1001 : 0);
        for (int k = 0; k < d.list()->rowCount(); ++k)
            for (int column : {0, 1})
                ASSERT_FALSE(d.cell(k, column).contains("inf") || d.cell(k, column).contains("nan")) << k;
    }
}
