#include "tests/gui/CalcWindowTest.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QThread>

#include <cfloat>
#include <cmath>
#include <functional>

#include "app/FittingLabel.h"
#include "app/Handlers.h"
#include "app/ProgramState.h"
#include "windows/calc/ActivityWindow.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/MathAnal.h"
#include "windows/calc/PressureWindow.h"
#include "windows/calc/QtzSolubilityWindow.h"
#include "windows/calc/SpinodalWindow.h"
#include "windows/calc/TemperatureWindow.h"
#include "windows/calc/ThermodynamicsWindow.h"
#include "windows/calc/VolumeWindow.h"
#include "windows/start/Start2Window.h"

namespace {

class CalcWindowConventions : public CalcWindowTest {};

TEST_F(CalcWindowConventions, FluidHeadingNamesThePresentComponents) {
    const std::pair<EOS::Composition, QString> cases[] = {
        {{1, 0, 0, 0, 0}, "Fluid  H2O"},
        {{0, 0.5, 0.5, 0, 0}, "Fluid  CO2-CH4"},
        {{0.8, 0.1, 0, 0.1, 0}, "Fluid  H2O-CO2-NaCl"},
        {{0.6, 0.1, 0.1, 0.1, 0.1}, "Fluid  H2O-CO2-CH4-NaCl-KCl"},
        {{0, 0, 0, 0, 0}, "Fluid  "},
    };
    for (const auto& [x, heading] : cases) {
        EOS::MoleFractions = x;
        PressureWindow* p = Open<PressureWindow>();
        TemperatureWindow* t = Open<TemperatureWindow>();
        EXPECT_EQ(TextOf(p, "FluidComponent"), heading);
        EXPECT_EQ(TextOf(t, "FluidComponent"), heading);
    }
}

// A calculation runs only on fractions >= 0 that sum to 1 within 1e-8.
TEST_F(CalcWindowConventions, CompositionSumBounds) {
    const std::pair<EOS::Composition, bool> cases[] = {
        {{0.8, 0, 0.2 + 0.9e-8, 0, 0}, true},
        {{0.8, 0, 0.2 - 0.9e-8, 0, 0}, true},
        {{0.8, 0, 0.2 + 1.1e-8, 0, 0}, false},
        {{0.8, 0, 0.2 - 1.1e-8, 0, 0}, false},
        {{1.1, 0, -0.1, 0, 0}, false},
    };
    for (const auto& [x, runs] : cases) {
        EOS::MoleFractions = x;
        for (CalcWindow* w : {static_cast<CalcWindow*>(Open<PressureWindow>()),
                              static_cast<CalcWindow*>(Open<TemperatureWindow>())}) {
            Click(w, "calculate");  // empty entries: a message either way
            EXPECT_EQ(TextOf(w, "warning") == "composition sum ≠ 100%, adjust fractions!", !runs) << x[2];
        }
    }
}

// "next" in the composition window opens the chosen window, the same one again
// on a second click, and the window sees the new composition.
TEST_F(CalcWindowConventions, TheCompositionWindowOpensBothWindows) {
    Start2Window* fluid = CompositionWindowFor("Pressures", {"80", "", "20", "", ""});
    Click(fluid, "continue1");
    PressureWindow* p = OpenWindow<PressureWindow>();
    ASSERT_TRUE(p);
    Activate(p);
    EXPECT_EQ(TextOf(p, "FluidComponent"), "Fluid  H2O-CH4  (80, 20 as %)");
    Click(fluid, "continue1");
    EXPECT_EQ(OpenWindow<PressureWindow>(), p);

    Click(fluid, "Temperatures");
    Click(fluid, "continue1");
    EXPECT_TRUE(OpenWindow<TemperatureWindow>());
    fluid->close();
}

// An open window computes with the composition that "next" accepted last: neither a composition
// that "next" refused nor one only typed reaches it.
TEST_F(CalcWindowConventions, AWindowTakesOnlyTheCompositionThatNextAccepted) {
    Start2Window* fluid = CompositionWindowFor("Temperatures", {"80", "", "20", "", ""});
    Click(fluid, "continue1");
    TemperatureWindow* t = OpenWindow<TemperatureWindow>();
    ASSERT_TRUE(t);
    Activate(t);
    const QString P = N(EOS::PressureFromSets(WaterMethane, 673.15, 40).value_or(0));
    const auto calculate = [&] {
        Enter(t, "dataEntryP", P);
        Enter(t, "dataEntryV", "40");
        Click(t, "calculate");
        return TextNumber(TextOf(t, "ResultT"));
    };
    ASSERT_NEAR(calculate(), 673.15, 1e-8);

    const std::function<void()> unaccepted[] = {
        [&] {  // H2O 100 and NaCl 10 mass %: "next" refuses the sum
            Click(fluid, "Mass");
            Enter(fluid, "dataEntry1", "100");
            Enter(fluid, "dataEntry4", "10");
            Click(fluid, "continue1");
            ASSERT_EQ(TextOf(fluid, "Sum"), "composition sum ≠ 100%, adjust fractions! (sum 110 %)");
        },
        [&] {  // a composition typed, "next" not clicked
            Click(fluid, "Clear");
            Enter(fluid, "dataEntry1", "100");
        },
    };
    // The window's heading names the amounts it computes with; the composition window says that
    // its entries are not applied yet.
    EXPECT_EQ(TextOf(fluid, "Pending"), "");
    for (const auto& change : unaccepted) {
        change();
        EXPECT_EQ(TextOf(fluid, "Pending"), "these entries are not applied until \"next\"");
        Activate(t);
        EXPECT_EQ(TextOf(t, "FluidComponent"), "Fluid  H2O-CH4  (80, 20 as %)");
        EXPECT_EQ(t->OwnComposition(), WaterMethane);
        EXPECT_NEAR(calculate(), 673.15, 1e-8);
    }

    Click(fluid, "continue1");  // pure water, accepted
    ASSERT_EQ(TextOf(fluid, "Sum"), "");
    EXPECT_EQ(TextOf(fluid, "Pending"), "");
    Activate(t);
    EXPECT_EQ(TextOf(t, "FluidComponent"), "Fluid  H2O  (100 mass %)");
    EXPECT_EQ(TextOf(t, "ResultT"), "");
    EXPECT_EQ(t->OwnComposition(), PureWater);
    fluid->close();
}

// A window opened again after it was closed starts from its layout.
TEST_F(CalcWindowConventions, ClosingDestroysTheWindow) {
    PressureWindow* w = Open<PressureWindow>();
    Click(w, "Celsius");
    Enter(w, "dataEntryT", "400");
    QPointer<PressureWindow> old = w;
    w->close();
    FlushDeletes();
    EXPECT_FALSE(old);
    w = Open<PressureWindow>();
    EXPECT_TRUE(IsSelected(w, "Kelvin"));
    EXPECT_EQ(TextOf(w, "dataEntryT"), "");
}

}  // namespace

namespace {

const QString BadEntries[] = {"abc", "", "0", "-5", "1e308", "1e-300", "1e999", "nan", "inf"};

bool NotFinite(const QString& text) {
    return text.contains("nan", Qt::CaseInsensitive) || text.contains("inf", Qt::CaseInsensitive);
}
// No failure value, NaN or infinity is ever shown as a result.
bool IsFailureText(const QString& text) { return text == "0" || NotFinite(text); }

TEST_F(CalcWindowConventions, BadInputGetsAMessageNeverAFailureValue) {
    PressureWindow* p = Open<PressureWindow>();
    TemperatureWindow* t = Open<TemperatureWindow>();
    for (const QString& a : BadEntries) {
        for (const QString& b : BadEntries) {
            Enter(p, "dataEntryT", a);
            Enter(p, "dataEntryV", b);
            Click(p, "calculate");
            const QString pressure = TextOf(p, "Result");
            EXPECT_TRUE(pressure.isEmpty() ? !TextOf(p, "warning").isEmpty() : !IsFailureText(pressure))
                << a.toStdString() << " / " << b.toStdString() << ": " << pressure.toStdString();

            for (const char* mode : {"ChoiceA", "ChoiceM"}) {
                Click(t, mode);
                Enter(t, "dataEntryP", a);
                Enter(t, "dataEntryV", b);
                Enter(t, "dataEntryLower", a);
                Enter(t, "dataEntryUpper", b);
                Click(t, "calculate");
                const QString temperature = TextOf(t, "ResultT");
                EXPECT_TRUE(temperature.isEmpty() ? !TextOf(t, "warning").isEmpty() : !IsFailureText(temperature))
                    << mode << " " << a.toStdString() << " / " << b.toStdString() << ": " << temperature.toStdString();
            }
        }
    }
    Enter(t, "dataEntryP", "100");
    Enter(t, "dataEntryV", "40");
    Click(t, "Analysis");
    MathAnalT* m = OpenWindow<MathAnalT>();
    ASSERT_TRUE(m);
    for (const QString& a : BadEntries) {
        Enter(m, "dataEntryLower1", a);
        Enter(m, "dataEntryUpper1", "1e308");
        Click(m, "calculate");
        QTableWidget* list = List(m);
        EXPECT_TRUE(list->rowCount() == 1001 || !TextOf(m, "warning").isEmpty()) << a.toStdString();
        for (int k = 0; k < list->rowCount(); ++k)
            ASSERT_FALSE(NotFinite(list->item(k, 1)->text()))
                << a.toStdString() << " row " << k;
    }
}

// Up to the largest double, the rows of an analysis table, reached by repeated addition, pass
// it in the last row: such limits are refused like missing ones, never shown as "inf".
TEST_F(CalcWindowConventions, AnalysisTablesUpToTheLargestDoubleAreRefused) {
    EOS::MoleFractions = {0.9, 0.1, 0, 0, 0};
    struct Analysis {
        const char* name;
        std::function<CalcWindow*()> open;
        const char *lower, *upper;
    };
    const Analysis analyses[] = {
        {"volumes", [] { ShowMolarVolumeAnalysis(673.15, 100); return MathAnalInstance(); }, "dataEntryLower",
         "dataEntryUpper"},
        {"temperatures",
         [] {
             MathAnalT* a = MathAnalTInstance();
             a->Analyse(100, 40);
             return a;
         },
         "dataEntryLower1", "dataEntryUpper1"},
        {"spinodal", [] { ShowSpinodalAnalysis(30); return MathAnalSpinInstance(); }, "dataEntryLower",
         "dataEntryUpper"},
        {"critical point", [] { return MathAnalCritInstance(); }, "dataEntryLower", "dataEntryUpper"},
    };
    for (const Analysis& a : analyses) {
        CalcWindow* w = a.open();
        w->show();
        Activate(w);
        Enter(w, a.lower, "209.59");
        Enter(w, a.upper, N(DBL_MAX));
        Click(w, "calculate");
        EXPECT_EQ(TextOf(w, "warning"), "boundaries are not defined") << a.name;
        EXPECT_EQ(List(w)->rowCount(), 0) << a.name;
        // Just below it, the rows are numbers.
        Enter(w, a.upper, N(DBL_MAX / 2));
        Click(w, "calculate");
        EXPECT_GT(List(w)->rowCount(), 100) << a.name;
        for (int k = 0; k < List(w)->rowCount(); ++k) {
            for (int c = 0; c < List(w)->columnCount(); ++c) {
                const QTableWidgetItem* item = List(w)->item(k, c);
                ASSERT_FALSE(item && NotFinite(item->text())) << a.name << " row " << k;
            }
        }
    }
}

}  // namespace

// A pressure at or below 0 is outside the model's range whatever the temperature, a positive one
// however small is not.
TEST_F(CalcWindowConventions, TheRangeWarningNamesAPressureAtOrBelowZero) {
    // Every window's warning, as the windows build it.
    struct Windows : CalcWindow {
        using CalcWindow::RangeWarning;
    };
    const EOS::Composition water{1, 0, 0, 0, 0};
    for (double P : {0.0, -0.0, -1.0})
        EXPECT_TRUE(Windows::RangeWarning(water, 600, P).contains("at or below 0 MPa")) << P;
    EXPECT_EQ(Windows::RangeWarning(water, 600, 1e-300), "");
}

// "next" brings the chosen window back also where the user minimised it.
TEST_F(CalcWindowConventions, NextRestoresAMinimisedWindow) {
    Start2Window* fluid = CompositionWindowFor("Pressures", {"80", "", "20", "", ""});
    Click(fluid, "continue1");
    PressureWindow* p = OpenWindow<PressureWindow>();
    ASSERT_TRUE(p);
    p->showMinimized();
    ASSERT_TRUE(p->isMinimized());
    Click(fluid, "continue1");
    EXPECT_EQ(OpenWindow<PressureWindow>(), p);
    EXPECT_FALSE(p->isMinimized());
    EXPECT_TRUE(p->isVisible());
    fluid->close();
}

// A window opens inside its screen: where it would reach beyond it, it is moved in; where it is
// taller than the screen, its content scrolls in a window as high as the screen, and every
// control of it can be scrolled into view.
TEST_F(CalcWindowConventions, AWindowOpensInsideItsScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);  // the tests' screens: the users' size, and a small one
    QScreen* small = screens[1];
    ASSERT_LT(small->availableGeometry().height(), 700);

    VolumeWindow* v = VolumeWindowInstance();
    v->setScreen(small);
    v->move(small->availableGeometry().topLeft() + QPoint(0, 300));
    ShowWindow(v);
    QApplication::processEvents();
    EXPECT_TRUE(small->availableGeometry().contains(v->frameGeometry())) << v->frameGeometry().y() << " "
                                                                        << v->frameGeometry().height();
    auto* area = v->findChild<QScrollArea*>("contentScroll");
    ASSERT_TRUE(area);
    QWidget* list = v->control("ListBox1");  // at the foot of the window
    area->ensureWidgetVisible(list);
    const QPoint top = list->mapTo(area->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + list->height(), area->viewport()->height());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    v->close();

    // On the users' screen it has its height, moved up where it would reach below the screen.
    QScreen* main = screens[0];
    TemperatureWindow* t = OpenInstance<TemperatureWindow>();
    t->move(0, main->availableGeometry().bottom() - 200);
    ShowWindow(t);
    QApplication::processEvents();
    EXPECT_TRUE(main->availableGeometry().contains(t->frameGeometry()));
    EXPECT_FALSE(t->findChild<QScrollArea*>("contentScroll"));
    t->close();
}

// The fluid heading names the amounts the window computes with, as they were entered and taken
// by "next"; amounts typed since, and not taken, change it not, and the composition window says
// that they are not applied.
TEST_F(CalcWindowConventions, TheFluidHeadingNamesTheAmountsTaken) {
    const struct {
        const char* unit;
        std::array<const char*, 5> entries;
        const char* heading;
    } cases[] = {
        {"Mass", {"90", "", "", "10", ""}, "Fluid  H2O-NaCl  (90, 10 mass %)"},
        {"Mole", {"95", "5", "", "", ""}, "Fluid  H2O-CO2  (95, 5 as %)"},
        {"Molality", {"", "", "", "2", "0.5"}, "Fluid  H2O-NaCl-KCl  (NaCl 2, KCl 0.5 mol/kg)"},
    };
    Start2Window* fluid = Start2WindowInstance();
    fluid->show();
    Click(fluid, "Homogenisation");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Click(fluid, c.unit);
        for (int i = 0; i < 5; ++i)
            if (*c.entries[i]) Enter(fluid, ("dataEntry" + std::to_string(i + 1)).c_str(), c.entries[i]);
        EXPECT_EQ(TextOf(fluid, "Pending"), "these entries are not applied until \"next\"");
        Click(fluid, "continue1");
        ASSERT_EQ(TextOf(fluid, "Sum"), "");
        EXPECT_EQ(TextOf(fluid, "Pending"), "");
        QWidget* w = OpenWindow<BubbleDewPoint>();
        ASSERT_TRUE(w);
        Activate(w);
        EXPECT_EQ(TextOf(w, "FluidComponent"), c.heading);
    }
    // 5 mass % NaCl typed, "next" not clicked: the window still computes with 10 % and says so.
    Click(fluid, "Mass");
    Enter(fluid, "dataEntry1", "90");
    Enter(fluid, "dataEntry4", "10");
    Click(fluid, "continue1");
    Enter(fluid, "dataEntry1", "95");
    Enter(fluid, "dataEntry4", "5");
    EXPECT_EQ(TextOf(fluid, "Pending"), "these entries are not applied until \"next\"");
    QWidget* w = OpenWindow<BubbleDewPoint>();
    Activate(w);
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O-NaCl  (90, 10 mass %)");
    // Typed back to what was taken, the entries are applied again.
    Enter(fluid, "dataEntry1", "90");
    Enter(fluid, "dataEntry4", "10");
    EXPECT_EQ(TextOf(fluid, "Pending"), "");
    fluid->close();
}

// Every window of a typed temperature and pressure says beside its molar volume that it lies
// outside the typed bracket, under the range warning, and the label shows both whole.
TEST_F(CalcWindowConventions, EveryMolarVolumeOutsideTheTypedBracketIsSaidToBeSo) {
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        const char *calculate, *result;
    } windows[] = {
        {"molar volumes", [] { return static_cast<QWidget*>(VolumeWindowInstance()); }, "calculate", "Result"},
        {"quartz solubility", [] { return static_cast<QWidget*>(QtzSolubilityWindowInstance()); }, "calculate", "Result"},
        {"Helmholtz energy", [] { return static_cast<QWidget*>(ThermodynamicsWindowInstance()); }, "calculate",
         "Result"},
        {"activities", [] { return static_cast<QWidget*>(ActivityWindowInstance()); }, "calculateVm", "ResultV"},
    };
    const EOS::Composition x{0.9, 0.1, 0, 0, 0};
    EOS::MoleFractions = x;
    for (const auto& c : windows) {
        SCOPED_TRACE(c.name);
        QWidget* w = Drive(c.open(), {{"ChoiceM"}, {"dataEntryLower", "17"}, {"dataEntryUpper", "20"},
                                      {"dataEntryT", "673.15"}, {"dataEntryP", "600"}, {c.calculate}});
        // The root the search found beyond the bracket: the pressure at it is the one typed.
        const double V = TextNumber(TextOf(w, c.result));
        EXPECT_GT(V, 20);
        EXPECT_LE(std::abs(EOS::PressureFromSets(x, 673.15, V).value_or(0) - 600), EOS::VolumeResidualTolerance(600));
        const QString expected = WaterCO2RangeText + "\nnote: this root lies outside the bracket 17 to 20 cm³/mol";
        EXPECT_EQ(TextOf(w, "warning"), expected);
        EXPECT_TRUE(TextFitsLabel(w->findChild<QLabel*>("warning"), expected));
        w->close();
        FlushDeletes();
    }
}
// The limits themselves lie inside: the warning starts beyond the highest and below the lowest
// temperature, and above the highest pressure.
TEST_F(CalcWindowConventions, TheRangeWarningStartsBeyondTheLimits) {
    struct Windows : CalcWindow {
        using CalcWindow::RangeWarning;
    };
    for (const EOS::Composition& x : {EOS::Composition{1, 0, 0, 0, 0}, EOS::Composition{0, 1, 0, 0, 0},
                                      EOS::Composition{0.6, 0.1, 0.1, 0.1, 0.1}}) {
        const EOS::SystemLimits limits = EOS::RangeLimits(x);
        const double low = limits.LowestTemperature, high = limits.HighestTemperature, P = limits.HighestPressure;
        SCOPED_TRACE(std::to_string(low) + " to " + std::to_string(high) + " K, " + std::to_string(P) + " MPa");
        for (const auto& [T, p] : {std::pair{low, 10.0}, std::pair{high, 10.0}, std::pair{high, P}, std::pair{low, P}})
            EXPECT_EQ(Windows::RangeWarning(x, T, p), "") << T << " K " << p << " MPa";
        for (const auto& [T, p] : {std::pair{std::nextafter(low, 0.0), 10.0}, std::pair{std::nextafter(high, 2 * high), 10.0},
                                   std::pair{high, std::nextafter(P, 2 * P)}})
            EXPECT_NE(Windows::RangeWarning(x, T, p), "") << T << " K " << p << " MPa";
    }
}

// After a run long enough for the busy note, the message label shows again what it showed
// before, its tooltip too.
TEST_F(CalcWindowConventions, TheBusyNoteGivesWayToTheMessageBefore) {
    struct Windows : CalcWindow {
        static bool Ran(CalcWindow* w, const std::function<void()>& calculation) {
            using Calculation = std::function<int()>;
            std::optional<int> (CalcWindow::*stoppable)(Calculation, const char*) = &Windows::Stoppable<Calculation>;
            return (w->*stoppable)([&] { calculation(); return 0; }, "warning").has_value();
        }
    };
    InstallYieldHook();
    PressureWindow* w = Open<PressureWindow>();
    QLabel* warning = w->findChild<QLabel*>("warning");
    warning->setText("the message before");
    warning->setToolTip("its tooltip");
    QString during;
    const bool ended = Windows::Ran(w, [&] {
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 700) {
            QThread::usleep(200);
            EOS::Yield();
        }
        during = warning->text();
    });
    EOS::SetYieldHook({});
    EXPECT_TRUE(ended);
    EXPECT_EQ(during, "calculating … press Escape to stop");
    EXPECT_EQ(warning->text(), "the message before");
    EXPECT_EQ(warning->toolTip(), "its tooltip");
}
