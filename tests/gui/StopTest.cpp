// A long calculation shows that it works and can be stopped: Escape, as the window system
// delivers it while the calculation yields, ends it at once with "stopped after N iterations"
// and no result, the window works on afterwards, a close stops it too, and every other input
// meanwhile reaches no control. A short calculation shows nothing of it.
#include <QClipboard>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "app/Handlers.h"
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/SpinodalWindow.h"
#include "windows/calc/TemperatureWindow.h"

// The window system's input, as QtTest gives it: a key press or click that takes the way of a
// real one (the application's filters, shortcuts, the focus widget or the widget under it).
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text = QString(), bool autorep = false, ushort count = 1);
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

const EOS::Composition GasesAndSalts{0.7, 0.05, 0.05, 0.1, 0.1};
const EOS::Composition WaterNaCl{0.95, 0, 0, 0.05, 0};
const EOS::Composition WaterCO2{0.9, 0.1, 0, 0, 0};
const QString BusyNote = "calculating … press Escape to stop";
const char* const ResultLists[] = {"ListBoxVmX", "ListBoxDX", "ListBoxFracX", "ListBoxPhaseX", "ListBoxPhaseFugX",
                                   "ListBoxVmY", "ListBoxDY", "ListBoxFracY", "ListBoxPhaseY", "ListBoxPhaseFugY"};

void PressEscape(QWidget* window) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(window->windowHandle(), type, Qt::Key_Escape, Qt::NoModifier);
}

void ClickAt(QWidget* control) {
    QWidget* window = control->window();
    const QPointF at = control->mapTo(window, control->rect().center());
    const QPointF global = window->mapToGlobal(at);
    qt_handleMouseEvent(window->windowHandle(), at, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, 0);
    qt_handleMouseEvent(window->windowHandle(), at, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, Qt::NoModifier, 0);
}

bool BusyCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BusyCursor;
}

// The liquid-vapour window on water with both gases and both salts, whose split at 100 cm3/mol
// and 623.15 K does not converge: with the window's largest iteration count and least correction
// it runs for over half a second (typed bracket: the automatic mode gives up such a run early).
class StopTest : public WindowDriver<LiquidVapourEq> {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        InstallYieldHook();
        // Every millisecond of work made four: the run then lasts well beyond the 600 ms at which
        // the tests stop or close it, however fast the machine (as it is, it can end before).
        EOS::SetYieldHook([application = EOS::SetYieldHook({}), working = QElapsedTimer()]() mutable {
            if (!working.isValid() || working.elapsed() >= 1) {
                if (working.isValid()) QThread::msleep(3);
                working.start();
            }
            application();
        });
        EOS::MoleFractions = GasesAndSalts;
        open(OpenInstance<LiquidVapourEq>());
        type("dataEntryV", "100");
        type("dataEntryT", "623.15");
        click("calculate_first");
        type("dataEntryIter", "100000");
        type("dataEntryCor", "0.1");
        // The automatic bracket's own start values, typed.
        const double P = text("dataEntryP").toDouble();
        click("Choice_M");
        type("dataEntryLower", QString::number(0.9 * P, 'g', 17));
        type("dataEntryUpper", QString::number(P, 'g', 17));
    }

    // "final calculations", with what the window showed while it ran, at the given time.
    struct During {
        QString note;
        bool busyCursor = false;
    };
    During calculateWith(int at, const std::function<void()>& act) {
        During during;
        QTimer::singleShot(at, w, [&] {
            during = {text("warning1"), BusyCursorShown()};
            act();
        });
        click("calculate_final");
        return during;
    }

    void expectStoppedWithoutResult() {
        const QRegularExpressionMatch stopped =
            QRegularExpression("^stopped after (\\d+) iterations$").match(text("warning1"));
        ASSERT_TRUE(stopped.hasMatch()) << text("warning1").toStdString();
        EXPECT_GT(stopped.captured(1).toLongLong(), 0);
        EXPECT_EQ(text("Answer"), "");
        for (const char* name : ResultLists) EXPECT_EQ(list(name)->rowCount(), 0) << name;
        EXPECT_FALSE(BusyCursorShown());
    }
};

}  // namespace

TEST_F(StopTest, EscapeStopsTheLongRunAtOnceAndTheWindowWorksOn) {
    QElapsedTimer sinceEscape;
    const During during = calculateWith(600, [&] {
        PressEscape(w);
        sinceEscape.start();
    });
    ASSERT_TRUE(sinceEscape.isValid()) << "the run ended before the Escape";
    EXPECT_LT(sinceEscape.elapsed(), 300);
    EXPECT_EQ(during.note, BusyNote);
    EXPECT_TRUE(during.busyCursor);
    expectStoppedWithoutResult();

    // The next calculation, of another fluid, gives its result.
    EOS::MoleFractions = WaterNaCl;
    activate();
    click("Choice_A");
    type("dataEntryV", "60");
    type("dataEntryT", "673.15");
    click("calculate_first");
    click("calculate_final");
    EXPECT_GT(TextNumber(text("Answer")), 0);
    EXPECT_TRUE(text("warning1").startsWith("Solution after ")) << text("warning1").toStdString();
    EXPECT_FALSE(BusyCursorShown());
}

// Clicks and keys meanwhile reach no control, neither during the run nor after it.
TEST_F(StopTest, OtherInputDuringTheRunReachesNoControl) {
    w->activateWindow();
    QCoreApplication::processEvents();
    w->control("dataEntryCor")->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->control("dataEntryCor"));
    calculateWith(300, [&] {
        qt_handleKeyEvent(w->windowHandle(), QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
        QGuiApplication::clipboard()->setText("7");
        qt_handleKeyEvent(w->windowHandle(), QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        ClickAt(w->control("Clear"));
        QTimer::singleShot(300, w, [&] { PressEscape(w); });
    });
    QCoreApplication::processEvents();
    expectStoppedWithoutResult();
    EXPECT_EQ(text("dataEntryV"), "100");
    EXPECT_EQ(text("dataEntryT"), "623.15");
    EXPECT_EQ(text("dataEntryCor"), "0.1");
}

// Closing the window stops its calculation, and the window closes when it has ended.
TEST_F(StopTest, AWindowClosedDuringTheRunStopsItAndCloses) {
    QElapsedTimer sinceClose;
    calculateWith(600, [&] {
        w->close();
        sinceClose.start();
    });
    ASSERT_TRUE(sinceClose.isValid());
    EXPECT_LT(sinceClose.elapsed(), 300);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}

// Every window's calculation stops at its first yield where Escape comes then: the message in
// the window's label of that calculation, no result of it (also none of the same calculation
// before), and the next calculation gives its result again.
TEST_F(CalcWindowTest, EveryLongCalculationStopsWithoutResult) {
    InstallYieldHook();
    struct Case {
        const char* name;
        EOS::Composition x;
        std::function<CalcWindow*()> open;
        std::vector<Step> entries;
        const char* button;
        const char* message;
        std::function<bool(QWidget*)> result;
    };
    const auto shows = [](const char* label) { return [=](QWidget* w) { return !TextOf(w, label).isEmpty(); }; };
    const auto rows = [](const char* list) { return [=](QWidget* w) { return List(w, list)->rowCount() > 0; }; };
    const Case cases[] = {
        {"liquid-vapour", WaterNaCl, [] { return OpenInstance<LiquidVapourEq>(); },
         {{"dataEntryV", "60"}, {"dataEntryT", "673.15"}, {"calculate_first"}}, "calculate_final", "warning1",
         shows("Answer")},
        {"dew point", {0.98, 0.02, 0, 0, 0}, [] { return OpenInstance<BubbleDewPoint>(); },
         {{"VapourMode"}, {"dataEntryTh", "593.15"}, {"calculate_first"}}, "calculate_final", "warning_final",
         shows("AnswerP")},
        {"critical point", WaterCO2, [] { return OpenInstance<CriticalPointWindow>(); }, {}, "calculate", "warning",
         shows("ResultP")},
        {"critical determinant table", WaterCO2, [] { return MathAnalCritInstance(); },
         {{"dataEntryLower", "40"}, {"dataEntryUpper", "140"}}, "calculate", "warning", rows("ListBox1")},
        {"spinodal", WaterCO2, [] { return OpenInstance<SpinodalWindow>(); }, {{"dataEntryV", "30"}}, "calculate",
         "warning", shows("ResultP")},
        {"stability table", WaterCO2,
         [] {
             ShowSpinodalAnalysis(30);
             return MathAnalSpinInstance();
         },
         {{"dataEntryLower", "100"}, {"dataEntryUpper", "600"}}, "calculate", "warning", rows("ListBox1")},
        {"isochore", WaterCO2, [] { return OpenInstance<Isochore>(); },
         {{"dataEntryV", "40"}, {"minimum", "300"}, {"maximum", "500"}, {"interval", "10"}}, "calculate", "warning",
         rows("ListBox1")},
        {"molar volume table", WaterCO2,
         [] {
             ShowMolarVolumeAnalysis(673.15, 100);
             return MathAnalInstance();
         },
         {{"dataEntryLower", "30"}, {"dataEntryUpper", "300"}}, "calculate", "warning", rows("ListBox1")},
        {"temperature table", WaterCO2,
         [] {
             MathAnalT* a = MathAnalTInstance();
             a->Analyse(100, 40);
             return a;
         },
         {{"dataEntryLower1", "300"}, {"dataEntryUpper1", "600"}}, "calculate", "warning", rows("ListBox1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EOS::MoleFractions = c.x;
        CalcWindow* w = c.open();
        w->show();
        // The window system's own activation of the shown window arrives before a user can click;
        // left queued, it would reach the window during the stopped run and after its message.
        QCoreApplication::processEvents();
        Activate(w);
        for (const Step& s : c.entries) {
            if (s.text)
                Enter(w, s.control, QString::fromUtf8(s.text));
            else
                Click(w, s.control);
        }
        Click(w, c.button);
        ASSERT_TRUE(c.result(w));
        // The next yield processes events, whose first is the Escape.
        QThread::msleep(25);
        QTimer::singleShot(0, w, [w] { PressEscape(w); });
        Click(w, c.button);
        EXPECT_TRUE(QRegularExpression("^stopped after [1-9][0-9]* iterations$").match(TextOf(w, c.message)).hasMatch())
            << TextOf(w, c.message).toStdString();
        EXPECT_FALSE(c.result(w));
        EXPECT_FALSE(BusyCursorShown());
        Click(w, c.button);
        EXPECT_TRUE(c.result(w));
        w->close();
    }
    EOS::SetYieldHook({});
}

// A calculation shorter than half a second shows neither the cursor nor the note; a longer one
// shows both from half a second on, and restores the cursor when it has ended.
TEST(Stoppable, BusyOnlyAfterHalfASecond) {
    InstallYieldHook();
    QWidget window;
    int notes = 0;
    const auto yieldFor = [](int ms) {
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < ms) {
            QThread::usleep(200);
            EOS::Yield();
        }
    };
    EXPECT_EQ(RunStoppable(&window, [&] { yieldFor(300); }, [&] { ++notes; }), std::nullopt);
    EXPECT_EQ(notes, 0);
    EXPECT_FALSE(BusyCursorShown());

    bool busyAfterNote = false;
    EXPECT_EQ(RunStoppable(
                  &window, [&] { yieldFor(800); },
                  [&] {
                      ++notes;
                      busyAfterNote = BusyCursorShown();
                  }),
              std::nullopt);
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(busyAfterNote);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EOS::SetYieldHook({});
}

// An isochore of 97 016 points spends as long on checking its points as on computing them: the
// busy note shows and Escape stops the run also while the rows are filled, with no row and no
// table of it left.
TEST_F(CalcWindowTest, ALongIsochoreShowsTheNoteAndStopsWhileItsRowsAreFilled) {
    InstallYieldHook();
    EOS::MoleFractions = WaterCO2;
    Isochore* w = OpenInstance<Isochore>();
    w->show();
    QCoreApplication::processEvents();
    Activate(w);
    Enter(w, "dataEntryV", "40");
    Enter(w, "minimum", "0");
    Enter(w, "maximum", "970.15");
    Enter(w, "interval", "0.01");
    auto* list = List(w);
    EOS::IsochoreTable = {{1, 2, 3, 4}};
    // Every millisecond of work made four, as in the tests above; once rows are being filled and
    // the note shows, Escape is pressed.
    QString note;
    EOS::SetYieldHook([&, application = EOS::SetYieldHook({}), working = QElapsedTimer()]() mutable {
        if (!working.isValid() || working.elapsed() >= 1) {
            if (working.isValid()) QThread::msleep(3);
            working.start();
        }
        application();
        if (note.isEmpty() && list->rowCount() > 0 && TextOf(w, "warning") == BusyNote) {
            note = TextOf(w, "warning");
            PressEscape(w);
        }
    });
    Click(w, "calculate");
    EXPECT_EQ(note, BusyNote);
    EXPECT_TRUE(QRegularExpression("^stopped after [1-9][0-9]* iterations$").match(TextOf(w, "warning")).hasMatch())
        << TextOf(w, "warning").toStdString();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(EOS::IsochoreTable, (std::vector<std::array<double, 4>>{{1, 2, 3, 4}}));
    EXPECT_FALSE(BusyCursorShown());
    EOS::SetYieldHook({});
    w->close();
}

namespace {

// Counts the presses that reach it.
class PressCounter : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// Yields for at least 25 ms, so that the hook delivers the input waiting.
void YieldDelivering() {
    QThread::msleep(25);
    EOS::Yield();
}

}  // namespace

// A stopped run reports the iterations of its counting loop, the one the stop fell in included,
// not the yields made: here three to an iteration, stopped in the third.
TEST(Stoppable, AStopReportsTheIterationsCountedNotTheYields) {
    InstallYieldHook();
    QWidget window;
    window.resize(100, 100);
    window.show();
    const std::optional<long long> done = RunStoppable(
        &window,
        [&] {
            EOS::CountedIterations iterations;
            for (int k = 1; k <= 10; ++k) {
                iterations.Next();
                if (k == 3) PressEscape(&window);
                for (int yields = 0; yields < 3; ++yields) YieldDelivering();
            }
        },
        [] {});
    EXPECT_EQ(done, 3);
    EOS::SetYieldHook({});
}

// A mouse press during the run reaches no control, nor does it once the run has ended.
TEST(Stoppable, AMousePressDuringTheRunReachesNoControl) {
    InstallYieldHook();
    QWidget window;
    window.resize(100, 100);
    PressCounter* control = new PressCounter(&window);
    control->setGeometry(0, 0, 100, 100);
    window.show();
    const QPointF at(50, 50);
    RunStoppable(
        &window,
        [&] {
            qt_handleMouseEvent(window.windowHandle(), at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                                QEvent::MouseButtonPress, Qt::NoModifier, 0);
            for (int k = 0; k < 3; ++k) YieldDelivering();
        },
        [] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(control->presses, 0);
    // The same press outside a run reaches it.
    qt_handleMouseEvent(window.windowHandle(), at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->presses, 1);
    EOS::SetYieldHook({});
}
