#include "app/FittingLabel.h"
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>

#include "tests/eos/procedures/WaterReference.h"
#include "windows/calc/BubbleDewPoint.h"
#include "windows/start/WindowOpeners.h"

namespace {

const EOS::Composition WaterCO2{0.98, 0.02, 0, 0, 0};
const QString Prompt = "First-Approach have to be calculated to continue!";
const char* const ResultLists[] = {"ListBoxVmX", "ListBoxDX", "ListBoxPhaseX1", "ListBoxPhaseFX",
                                   "ListboxVmY", "ListboxDY", "ListboxPhaseY1", "ListBoxPhaseFY"};

class BubbleDewPointTest : public CalcWindowTest {
protected:
    BubbleDewPoint* OpenFor(const EOS::Composition& x) {
        EOS::MoleFractions = x;
        return Open<BubbleDewPoint>();
    }
    // Mode, given condition and its value, then the first approach.
    static void FirstApproach(BubbleDewPoint* w, const char* mode, const QString& value, bool pressureGiven = false) {
        Click(w, mode);
        if (pressureGiven) Click(w, "RadioButtonPh");
        Enter(w, pressureGiven ? "dataEntryPh" : "dataEntryTh", value);
        Click(w, "calculate_first");
    }
    BubbleDewPoint* Calculate(const EOS::Composition& x, const char* mode, const QString& value,
                              bool pressureGiven = false) {
        BubbleDewPoint* w = OpenFor(x);
        FirstApproach(w, mode, value, pressureGiven);
        Click(w, "calculate_final");
        return w;
    }
    static double Value(QWidget* w, const char* list, int row = 0) {
        QTableWidget* l = List(w, list);
        return TextNumber(Cell(l, row, l->columnCount() - 1));
    }
    static bool ResultAreaEmpty(QWidget* w) {
        bool empty = TextOf(w, "AnswerT").isEmpty() && TextOf(w, "AnswerP").isEmpty();
        for (const char* list : ResultLists) empty = empty && List(w, list)->rowCount() == 0;
        return empty;
    }
    static bool FirstApproachEmpty(QWidget* w) {
        return TextOf(w, "dataEntry").isEmpty() && TextOf(w, "dataEntryVliq").isEmpty() &&
               TextOf(w, "dataEntryVvap").isEmpty() && List(w, "ListBoxPhaseX")->rowCount() == 0 &&
               List(w, "ListBoxPhaseY")->rowCount() == 0;
    }
};

TEST_F(BubbleDewPointTest, OpensWithItsLayoutFromTheDispatcher) {
    EOS::MoleFractions = WaterCO2;
    ASSERT_TRUE(OpenWindowOf(CalculationWindowOpeners(), "Homogenisation"));
    BubbleDewPoint* w = OpenWindow<BubbleDewPoint>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w, BubbleDewPointInstance());
    Activate(w);
    EXPECT_EQ(w->windowTitle(), "Bubble-point and Dew-point curve: Homogenization conditions");
    EXPECT_EQ(w->centralWidget()->size(), QSize(635, 700));
    EXPECT_EQ(w->minimumWidth(), w->maximumWidth());
    EXPECT_EQ(w->maximumHeight() - w->minimumHeight(), 1160 - 400);
    for (const char* on : {"RadioButtonTh", "Kelvin", "Choice_A"}) EXPECT_TRUE(IsSelected(w, on)) << on;
    for (const char* off : {"RadioButtonPh", "Celsius", "Choice_M", "VapourMode", "LiquidMode"})
        EXPECT_FALSE(IsSelected(w, off)) << off;
    // The unit buttons form a group of their own inside the condition's group: a click on
    // either group's selected button keeps it, a choice in one leaves the other.
    Click(w, "RadioButtonTh");
    Click(w, "Kelvin");
    EXPECT_TRUE(IsSelected(w, "RadioButtonTh"));
    EXPECT_TRUE(IsSelected(w, "Kelvin"));
    Click(w, "Celsius");
    EXPECT_TRUE(IsSelected(w, "RadioButtonTh"));
    Click(w, "RadioButtonPh");
    EXPECT_TRUE(IsSelected(w, "Celsius"));
    EXPECT_FALSE(IsSelected(w, "Kelvin"));
    Click(w, "RadioButtonTh");
    Click(w, "Kelvin");
    EXPECT_FALSE(w->findChild<QWidget*>("CanvasVapour")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("CanvasLiquid")->isVisible());
    EXPECT_EQ(TextOf(w, "dataEntryIter"), "200");
    EXPECT_EQ(TextOf(w, "dataEntryCor"), "1.0");
    EXPECT_EQ(TextOf(w, "dataEntryPh"), "---");
    EXPECT_EQ(TextOf(w, "warning_final"), Prompt);
    EXPECT_EQ(TextOf(w, "calculate_first"), "calculate Raoult´s law");
    EXPECT_EQ(TextOf(w, "FluidComponent"), "Fluid  H2O-CO2");
    EXPECT_TRUE(ResultAreaEmpty(w));
    EXPECT_TRUE(FirstApproachEmpty(w));

    // The page scrolls under a bar that keeps to the window's height.
    auto* bar = w->findChild<QScrollBar*>("ScrollBar1");
    QWidget* page = w->findChild<QWidget*>("Rectangle1");
    EXPECT_EQ(bar->height(), 685);
    EXPECT_EQ(bar->maximum(), 460);
    bar->setValue(460);
    EXPECT_EQ(page->y(), -460);
    EXPECT_EQ(bar->x(), 620);
    const int menu = w->height() - w->centralWidget()->height();
    const std::tuple<int, int, int> heights[] = {{400, 385, 760}, {1160, 1145, 0}, {700, 685, 460}};
    for (const auto& [height, barHeight, maximum] : heights) {
        w->resize(w->width(), height + menu);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->height(), barHeight) << height;
        EXPECT_EQ(bar->maximum(), maximum) << height;
        EXPECT_EQ(page->y(), -bar->value()) << height;
    }
}

// Pure water at 573.15 K: bubble and dew pressure are the model's own
// equal-fugacity pressure; with that pressure given, the window's own start
// gives back 573.15 K, and so does a first approach edited to 580 K with its
// saturation volumes.
TEST_F(BubbleDewPointTest, PureWaterAtItsSaturationPoint) {
    const double reference = WaterReference::EqualFugacityPressure();
    for (const char* mode : {"LiquidMode", "VapourMode"}) {
        BubbleDewPoint* w = Calculate(PureWater, mode, "573.15");
        EXPECT_NEAR(TextNumber(TextOf(w, "AnswerP")), reference, 1e-8) << mode;
        EXPECT_EQ(TextOf(w, "AnswerT"), "573.15");
        EXPECT_TRUE(TextOf(w, "warning_final").startsWith("total sum fugacity difference = ")) << mode;
        EXPECT_LT(Value(w, "ListBoxVmX"), Value(w, "ListboxVmY"));
        w->close();
        FlushDeletes();
    }

    // The pressure given: the start is where Raoult's law gives it, and the
    // window's own run finds 573.15 K.
    BubbleDewPoint* w = Calculate(PureWater, "LiquidMode", "8.480968643", true);
    const double raoult = TextNumber(TextOf(w, "dataEntry"));
    EXPECT_NEAR(EOS::RaoultPressure(PureWater, raoult, 0), 8.480968643, 1e-8);
    EXPECT_NEAR(TextNumber(TextOf(w, "AnswerT")), 573.15, 1e-6);
    EXPECT_EQ(TextOf(w, "AnswerP"), "8.480968643");
    EXPECT_TRUE(TextOf(w, "warning_final").startsWith("total sum fugacity difference = "));

    // 580 K (306.85 °C) with the saturation volumes there.
    const auto editedStart = [w](const QString& temperature) {
        Enter(w, "dataEntry", temperature);
        Enter(w, "dataEntryVliq", N(EOS::WaterSaturation(1, 580)));
        Enter(w, "dataEntryVvap", N(EOS::WaterSaturation(2, 580)));
        Click(w, "calculate_final");
    };
    editedStart("580");
    EXPECT_NEAR(TextNumber(TextOf(w, "AnswerT")), 573.15, 1e-6);
    EXPECT_EQ(TextOf(w, "AnswerP"), "8.480968643");
    EXPECT_EQ(TextOf(w, "warning_range"), "");

    // In °C the start and the answer are those in Kelvin less 273.15.
    Click(w, "Celsius");
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "dataEntry"), N(raoult - 273.15));
    editedStart("306.85");
    EXPECT_NEAR(TextNumber(TextOf(w, "AnswerT")), 300, 1e-6);
    EXPECT_EQ(TextOf(w, "UnitAnswerT"), "°Celsius");
}

// H2O-CO2 at 593.15 K, inside the model's range: what the window shows is a
// two-phase state, each volume a root of the shown pressure and every
// component's fugacity the same in both phases.
TEST_F(BubbleDewPointTest, WaterWithCarbonDioxideShowsEqualFugacitiesInBothPhases) {
    double pressures[2] = {};
    int k = 0;
    for (const char* mode : {"LiquidMode", "VapourMode"}) {
        BubbleDewPoint* w = Calculate(WaterCO2, mode, "593.15");
        const double T = TextNumber(TextOf(w, "AnswerT")), P = TextNumber(TextOf(w, "AnswerP"));
        ASSERT_GT(P, 0) << mode << " " << TextOf(w, "warning_final").toStdString();
        pressures[k++] = P;
        EXPECT_EQ(TextOf(w, "warning_range"), "");
        const double VX = Value(w, "ListBoxVmX"), VY = Value(w, "ListboxVmY");
        EXPECT_LT(VX, VY) << mode;
        EOS::Composition X{}, Y{};
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(Cell(List(w, "ListBoxPhaseX1"), row, 0), row == 0 ? "H2O" : "CO2");
            X[row] = Value(w, "ListBoxPhaseX1", row);
            Y[row] = Value(w, "ListboxPhaseY1", row);
            EXPECT_NEAR(Value(w, "ListBoxPhaseFX", row) / Value(w, "ListBoxPhaseFY", row), 1, 1e-7) << mode << row;
        }
        EXPECT_NEAR(EOS::PressureFromSets(X, T, VX).value_or(0), P, 1e-7 * P) << mode;
        EXPECT_NEAR(EOS::PressureFromSets(Y, T, VY).value_or(0), P, 1e-7 * P) << mode;
        EXPECT_NEAR(Value(w, "ListBoxDX"), EOS::MixtureDensity(X, VX), 1e-12);
        // The fugacities shown are those of the other fugacity path at the shown state.
        const EOS::Vector5 f = EOS::FugacitiesFromSets(X, T, P, VX).Values;
        for (int row = 0; row < 2; ++row) EXPECT_NEAR(Value(w, "ListBoxPhaseFX", row), f[row], 1e-7 * f[row]);
        EXPECT_EQ(TextOf(w, mode == std::string("LiquidMode") ? "PhaseX1" : "PhaseY1").right(15), "(result = mode)");
        EXPECT_TRUE(TextOf(w, "NoIter").startsWith("number of iterations: "));
        EXPECT_GE(TextNumber(TextOf(w, "NoIter").mid(22)), 1);
        w->close();
        FlushDeletes();
    }
    EXPECT_GT(pressures[0], pressures[1]);  // the bubble curve above the dew curve
}

TEST_F(BubbleDewPointTest, AStateOutsideTheModelsRangeIsShownWithItsWarning) {
    BubbleDewPoint* w = Calculate(WaterCO2, "VapourMode", "553.15");  // a mixture below 573.15 K
    ASSERT_NE(TextOf(w, "AnswerP"), "") << TextOf(w, "warning_final").toStdString();
    EXPECT_EQ(TextOf(w, "warning_range"),
              WaterCO2RangeText);
}

// Every check runs; the message of the last that fails stands, and nothing is shown.
TEST_F(BubbleDewPointTest, TheCheckTable) {
    const QString iterations = "define a positive number of iterations";
    const QString correction = "define correction number between 1 and 0.1";
    struct Case {
        const char* name;
        EOS::Composition x;
        std::function<void(BubbleDewPoint*)> change;  // after a first approach at 593.15 K
        QString message;
    } cases[] = {
        {"no first approach, 400 K", WaterCO2,
         [](BubbleDewPoint* w) {
             Click(w, "RadioButtonPh");
             Click(w, "RadioButtonTh");
             Enter(w, "dataEntryTh", "400");
         },
         "define a correct value of Th or Ph"},
        {"pure water, no first approach, no temperature", PureWater,
         [](BubbleDewPoint* w) {
             Click(w, "RadioButtonPh");
             Click(w, "RadioButtonTh");
         },
         "homogenization temperature must exceed 10 ˚C"},
        {"pure water at 10 °C", PureWater, [](BubbleDewPoint* w) { Enter(w, "dataEntryTh", "283.15"); },
         "homogenization temperature must exceed 10 ˚C"},
        {"NaCl at 300 °C", {0.9, 0, 0, 0.1, 0}, [](BubbleDewPoint* w) { Enter(w, "dataEntryTh", "573.15"); },
         "homogenization temperature must exceed 300 ˚C"},
        {"no volume", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryVliq", ""); },
         "define molar volume in first approach"},
        {"negative volume", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryVvap", "-3"); },
         "define molar volume in first approach"},
        {"0.9 iterations", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryIter", "0.9"); }, iterations},
        {"no iterations", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryIter", "abc"); }, iterations},
        {"1e308 iterations", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryIter", "1e308"); },
         "define at most 100000 iterations"},
        {"correction 0.05", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryCor", "0.05"); }, correction},
        {"correction 1.5", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryCor", "1.5"); }, correction},
        {"no correction", WaterCO2, [](BubbleDewPoint* w) { Enter(w, "dataEntryCor", ""); }, correction},
        {"a negative fraction", WaterCO2, [](BubbleDewPoint* w) { EditCell(List(w, "ListBoxPhaseY"), 1, "-0.1"); },
         "define fractions of at least 0 in first approach"},
        {"a negative fraction, then the iterations", WaterCO2,
         [](BubbleDewPoint* w) {
             EditCell(List(w, "ListBoxPhaseX"), 0, "-1");
             Enter(w, "dataEntryIter", "-4");
         },
         iterations},
        {"a composition that does not sum to 1", {0.5, 0.4, 0, 0, 0}, [](BubbleDewPoint*) {},
         "composition sum ≠ 100%, adjust fractions!"},
    };
    for (const Case& c : cases) {
        BubbleDewPoint* w = OpenFor(c.x);
        FirstApproach(w, "LiquidMode", "593.15");
        c.change(w);
        Click(w, "calculate_final");
        EXPECT_EQ(TextOf(w, "warning_final"), c.message) << c.name;
        EXPECT_TRUE(ResultAreaEmpty(w)) << c.name;
        EXPECT_EQ(TextOf(w, "NoIter"), "number of iterations: ") << c.name;
        w->close();
        FlushDeletes();
    }
    // The bounds themselves run, and so does 200.9 iterations.
    for (const char* accepted : {"0.1", "1"}) {
        BubbleDewPoint* w = OpenFor(WaterCO2);
        FirstApproach(w, "LiquidMode", "593.15");
        Enter(w, "dataEntryCor", accepted);
        Enter(w, "dataEntryIter", accepted == std::string("1") ? "200.9" : "100000");
        Click(w, "calculate_final");
        EXPECT_NE(TextOf(w, "AnswerP"), "") << accepted << " " << TextOf(w, "warning_final").toStdString();
        w->close();
        FlushDeletes();
    }
}

TEST_F(BubbleDewPointTest, RunsWithoutAResultSayWhy) {
    struct Case {
        const char* name;
        std::function<void(BubbleDewPoint*)> change;
        QString message;
    } cases[] = {
        {"equal typed limits: a zero step",
         [](BubbleDewPoint* w) {
             Click(w, "Choice_M");
             Enter(w, "dataEntryLower", "15");
             Enter(w, "dataEntryUpper", "15");
         },
         "no solution, adjust First Approach and try again or define brackets"},
        {"a first step above 600 MPa",
         [](BubbleDewPoint* w) {
             Click(w, "Choice_M");
             Enter(w, "dataEntryLower", "1000");
             Enter(w, "dataEntryUpper", "700");
         },
         "no solution inside the range of the model: adjust First Approach and try again or define brackets"},
        // The automatic mode solves this point; the typed bracket runs the iteration alone.
        {"two iterations",
         [](BubbleDewPoint* w) {
             // The automatic bracket's start values, typed (after the count, whose edit empties them).
             const double P0 = TextOf(w, "dataEntry").toDouble();
             Enter(w, "dataEntryIter", "2");
             Click(w, "Choice_M");
             Enter(w, "dataEntryLower", QString::number(0.9 * P0, 'g', 17));
             Enter(w, "dataEntryUpper", QString::number(P0, 'g', 17));
         },
         "no convergence after 2 iterations"},
    };
    for (const Case& c : cases) {
        BubbleDewPoint* w = Calculate(WaterCO2, "LiquidMode", "593.15");
        c.change(w);
        Click(w, "calculate_final");
        EXPECT_EQ(TextOf(w, "warning_final"), c.message) << c.name;
        EXPECT_TRUE(ResultAreaEmpty(w)) << c.name;
        EXPECT_EQ(TextOf(w, "PhaseX1"), "Phase X") << c.name;
        w->close();
        FlushDeletes();
    }
}

// Where the fluid's envelope does not cross the value, the message says so, with no
// count: the envelope's solves stop at counts of their own, none of them the typed 200.
TEST_F(BubbleDewPointTest, AnAutomaticRunWithoutAStateSaysWhatRan) {
    BubbleDewPoint* w = Calculate({0.8, 0.08, 0.05, 0.05, 0.02}, "VapourMode", "823.15");
    EXPECT_EQ(TextOf(w, "dataEntryIter"), "200");
    EXPECT_EQ(TextOf(w, "warning_final"), "no solution: no dew point found at this temperature inside the range of the model");
    EXPECT_TRUE(ResultAreaEmpty(w));
    w->close();
    FlushDeletes();
}

// A state beyond the iteration's bounds (600 MPa) is no result: the envelope, traced
// inside them, has none at the value (this bubble point lies at 936.8 MPa), and claims
// no cricondentherm where its curve goes on beyond them. A state whose incipient phase
// is a salt melt is shown, with a word that it is one.
TEST_F(BubbleDewPointTest, StatesOutsideTheIterationsRangeAndSaltMeltsAreSaid) {
    BubbleDewPoint* far = Calculate({0.8, 0.2, 0, 0, 0}, "LiquidMode", "620");
    EXPECT_EQ(TextOf(far, "warning_final"),
              "no solution: no bubble point found at this temperature inside the range of the model");
    EXPECT_TRUE(ResultAreaEmpty(far));
    far->close();
    FlushDeletes();

    BubbleDewPoint* melt = Calculate({0.95, 0, 0, 0.05, 0}, "VapourMode", "773.15");
    ASSERT_FALSE(TextOf(melt, "AnswerP").isEmpty());
    EXPECT_LT(TextNumber(TextOf(melt, "AnswerP")), 0.01);
    EXPECT_TRUE(TextOf(melt, "warning_final").endsWith("; the incipient phase is a salt melt, outside the model's calibration"))
        << TextOf(melt, "warning_final").toStdString();
    melt->close();
    FlushDeletes();
}

// Beyond the critical point the automatic mode says the fluid is one phase there.
TEST_F(BubbleDewPointTest, BeyondTheCriticalPointTheFluidIsOnePhase) {
    struct Case {
        const char* mode;
        QString value;
        bool pressureGiven;
        QString message;
    } cases[] = {
        {"LiquidMode", "700", false, "no solution: beyond the fluid's critical point, it is one phase at this temperature"},
        {"VapourMode", "648.6", false, "no solution: beyond the fluid's critical point, it is one phase at this temperature"},
    };
    for (const Case& c : cases) {
        BubbleDewPoint* w = Calculate(PureWater, c.mode, c.value, c.pressureGiven);
        EXPECT_EQ(TextOf(w, "warning_final"), c.message) << c.value.toStdString();
        EXPECT_TRUE(ResultAreaEmpty(w)) << c.value.toStdString();
        w->close();
        FlushDeletes();
    }
}

TEST_F(BubbleDewPointTest, FirstApproach) {
    BubbleDewPoint* w = OpenFor({0.9, 0.05, 0, 0.05, 0});
    Click(w, "calculate_first");  // no mode, no temperature
    EXPECT_EQ(TextOf(w, "warning_first"), "put a correct number, or select a mode");
    Enter(w, "dataEntryTh", "600");
    Click(w, "calculate_first");  // still no mode
    EXPECT_EQ(TextOf(w, "warning_first"), "put a correct number, or select a mode");
    EXPECT_TRUE(FirstApproachEmpty(w));

    Click(w, "VapourMode");
    Enter(w, "dataEntryTh", "600");
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "warning_first"), "");
    EXPECT_EQ(TextOf(w, "warning_final"), "");
    EXPECT_EQ(TextNumber(TextOf(w, "dataEntry")), EOS::RaoultPressure({0.9, 0.05, 0, 0.05, 0}, 600, 1));
    // One row per component of the fluid; at the dew point the vapour is the fluid.
    ASSERT_EQ(List(w, "ListBoxPhaseY")->rowCount(), 3);
    const char* names[] = {"H2O", "CO2", "NaCl"};
    const double fractions[] = {0.9, 0.05, 0.05};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(List(w, "ListBoxPhaseX"), row, 0), names[row]);
        EXPECT_NEAR(Value(w, "ListBoxPhaseY", row), fractions[row], 1e-15);
    }
    EXPECT_GT(Value(w, "ListBoxPhaseX", 2), 0.05);  // the salt gathers in the liquid
    EXPECT_LT(TextNumber(TextOf(w, "dataEntryVliq")), TextNumber(TextOf(w, "dataEntryVvap")));

    // An empty temperature in °C is no temperature, never 0 °C: it gets the entry's message.
    Enter(w, "dataEntryTh", "");
    Click(w, "Celsius");
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "dataEntryTh"), "");
    EXPECT_EQ(TextOf(w, "warning_first"), "put a correct number, or select a mode");
    EXPECT_EQ(TextOf(w, "dataEntry"), "");
    Click(w, "RadioButtonPh");
    Enter(w, "dataEntryPh", "20");
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "dataEntry"), "374");
    Click(w, "Kelvin");
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "dataEntry"), "647.15");
}

// A click anywhere in a row opens its fraction; the edit is the window's own
// and empties the results.
TEST_F(BubbleDewPointTest, EditedFractions) {
    BubbleDewPoint* w = Calculate(WaterCO2, "LiquidMode", "593.15");
    const QString P = TextOf(w, "AnswerP");
    ASSERT_NE(P, "");
    QTableWidget* Y = List(w, "ListBoxPhaseY");
    ClickCell(Y, 1, 0);
    auto* editor = Y->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(Y->visualItemRect(Y->item(1, 1)).intersects(editor->geometry()));
    TypeIntoOpenCell(Y, "0.3");
    EXPECT_EQ(Cell(List(w, "ListBoxPhaseY"), 1, 1), "0.3");
    EXPECT_EQ(TextOf(w, "warning_final"), Prompt);
    EXPECT_TRUE(ResultAreaEmpty(w));
    Click(w, "calculate_final");
    EXPECT_NEAR(TextNumber(TextOf(w, "AnswerP")), TextNumber(P), 1e-8);
}

// The names in the phase lists are the rows' keys: no editor opens on them, only on the fractions.
TEST_F(BubbleDewPointTest, OnlyTheFractionsOfThePhaseListsCanBeEdited) {
    BubbleDewPoint* w = OpenFor({0.9, 0.05, 0, 0.05, 0});
    Click(w, "VapourMode");
    Enter(w, "dataEntryTh", "600");
    Click(w, "calculate_first");
    for (const char* name : {"ListBoxPhaseX", "ListBoxPhaseY"}) {
        QTableWidget* list = List(w, name);
        ASSERT_EQ(list->rowCount(), 3) << name;
        for (int row = 0; row < list->rowCount(); ++row) {
            list->editItem(list->item(row, 0));
            EXPECT_EQ(list->viewport()->findChild<QLineEdit*>(), nullptr) << name << " name of row " << row;
            EXPECT_TRUE(list->item(row, 1)->flags() & Qt::ItemIsEditable) << name << " fraction of row " << row;
        }
    }
}

// The results and the first approach belong to the entries they were made
// from: each change empties what depended on it.
TEST_F(BubbleDewPointTest, TheResetTable) {
    enum Keeps { Nothing, FirstApproachOnly, Everything };
    struct Case {
        const char* name;
        std::function<void(BubbleDewPoint*)> change;
        Keeps keeps;
        QString warningFinal;  // "=" : as the run left it
        QString lower;         // "=" : as typed
        bool captionsKept = false;
        bool countKept = false;
        const char* mode = "LiquidMode";
        const char* limits[2] = {"15", "20"};  // the dew point of this fluid lies near 11.5 MPa
    };
    const Case cases[] = {
        {"Vapour", Clicking("VapourMode"), Nothing, Prompt, ""},
        {"Liquid", Clicking("LiquidMode"), Nothing, Prompt, "", false, false, "VapourMode", {"10", "12"}},
        {"first-approach value", Typing("dataEntry", "18"), FirstApproachOnly, Prompt, ""},
        {"liquid volume", Typing("dataEntryVliq", "28"), FirstApproachOnly, Prompt, ""},
        {"vapour volume", Typing("dataEntryVvap", "170"), FirstApproachOnly, Prompt, ""},
        {"a fraction", [](BubbleDewPoint* w) { EditCell(List(w, "ListBoxPhaseX"), 0, "0.97"); }, FirstApproachOnly,
         Prompt, ""},
        {"automatic", Clicking("Choice_A"), FirstApproachOnly, Prompt, "---"},
        {"upper limit", Typing("dataEntryUpper", "21"), FirstApproachOnly, "", "="},
        {"iterations", Typing("dataEntryIter", "199"), FirstApproachOnly, "", ""},
        {"correction", Typing("dataEntryCor", "0.9"), FirstApproachOnly, "", "", false, true},
        {"pressure given", Clicking("RadioButtonPh"), Nothing, "=", "="},
        {"a temperature", Typing("dataEntryTh", "600"), Nothing, Prompt, ""},
        {"a pressure typed while the temperature is given", Typing("dataEntryPh", "5"), Nothing, Prompt, ""},
        {"a temperature that is no number", Typing("dataEntryTh", "abc"), Everything, "=", "=", true, true},
        {"a negative temperature", Typing("dataEntryTh", "-5"), Everything, "=", "=", true, true},
        {"°Celsius", Clicking("Celsius"), Nothing, Prompt, ""},
        {"clear all", Clicking("Clear"), Nothing, Prompt, ""},
        {"first approach", Clicking("calculate_first"), FirstApproachOnly, "", ""},
        {"another composition",
         [](BubbleDewPoint* w) {
             EOS::MoleFractions = {0.97, 0.03, 0, 0, 0};
             Activate(w);
         },
         Nothing, Prompt, "=", true},
        {"the same composition", [](BubbleDewPoint* w) { Activate(w); }, Everything, "=", "=", true, true},
    };
    for (const Case& c : cases) {
        BubbleDewPoint* w = OpenFor(WaterCO2);
        FirstApproach(w, c.mode, "593.15");
        Click(w, "Choice_M");
        Enter(w, "dataEntryLower", c.limits[0]);
        Enter(w, "dataEntryUpper", c.limits[1]);
        Click(w, "calculate_final");
        ASSERT_NE(TextOf(w, "AnswerP"), "") << c.name << ": " << TextOf(w, "warning_final").toStdString();
        const QString warning = TextOf(w, "warning_final"), count = TextOf(w, "NoIter");
        const QString captionX = TextOf(w, "PhaseX1");

        c.change(w);
        EXPECT_EQ(FirstApproachEmpty(w), c.keeps == Nothing) << c.name;
        EXPECT_EQ(ResultAreaEmpty(w), c.keeps != Everything) << c.name;
        EXPECT_EQ(TextOf(w, "warning_final"), c.warningFinal == "=" ? warning : c.warningFinal) << c.name;
        EXPECT_EQ(TextOf(w, "dataEntryLower"), c.lower == "=" ? c.limits[0] : c.lower) << c.name;
        EXPECT_EQ(TextOf(w, "PhaseX1"), c.captionsKept ? captionX : "Phase X") << c.name;
        EXPECT_EQ(TextOf(w, "NoIter"), c.countKept ? count : "number of iterations: ") << c.name;
        w->close();
        FlushDeletes();
    }
}

TEST_F(BubbleDewPointTest, CaptionsFollowTheModeTheGivenConditionAndTheUnit) {
    BubbleDewPoint* w = OpenFor(WaterCO2);
    auto* box = w->findChild<QGroupBox*>("GroupBox3");
    Click(w, "VapourMode");
    EXPECT_TRUE(w->findChild<QWidget*>("CanvasVapour")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>("CanvasLiquid")->isVisible());
    EXPECT_EQ(box->title(), "First Approach Dew-Point Curve");
    EXPECT_EQ(TextOf(w, "Info11"),
              "*Vapour: critical properties of the specific composition defines the minimum value of Vm(vap)");
    Click(w, "LiquidMode");
    EXPECT_FALSE(w->findChild<QWidget*>("CanvasVapour")->isVisible());
    EXPECT_TRUE(w->findChild<QWidget*>("CanvasLiquid")->isVisible());
    EXPECT_EQ(box->title(), "First Approach Bubble-Point Curve");

    struct Units {
        const char* condition;
        const char* unit;
        QString th, homogenTP, unitTP, unitAnswerT, upper, unitLimits;
    } cases[] = {
        {"RadioButtonPh", "Kelvin", "---", "Homogenization Temperature", "Kelvin", "Kelvin", "upper temp.", "°Celsius"},
        {"RadioButtonPh", "Celsius", "---", "Homogenization Temperature", "°Celsius", "°Celsius", "upper temp.",
         "°Celsius"},
        {"RadioButtonTh", "Celsius", "", "Homogenization Pressure", "MPa", "°Celsius", "upper pres.", "MPa"},
        {"RadioButtonTh", "Kelvin", "", "Homogenization Pressure", "MPa", "Kelvin", "upper pres.", "MPa"},
    };
    for (const Units& c : cases) {
        // The condition chosen anew: its entry is emptied, the other's shows "---".
        Click(w, c.condition == std::string("RadioButtonTh") ? "RadioButtonPh" : "RadioButtonTh");
        Enter(w, "dataEntryTh", "700");
        Click(w, c.condition);
        Click(w, c.unit);
        for (int round = 0; round < 2; ++round) {  // as chosen, then after "clear all"
            EXPECT_EQ(TextOf(w, "dataEntryTh"), c.th) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "HomogenTP"), c.homogenTP) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UnitTP"), c.unitTP) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UnitAnswerT"), c.unitAnswerT) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UnitT"), c.unitAnswerT) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UpperTP"), c.upper) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UnitUp"), c.unitLimits) << c.condition << c.unit << round;
            EXPECT_EQ(TextOf(w, "UnitLow"), c.unitLimits) << c.condition << c.unit << round;
            Click(w, "Clear");
        }
    }
    // "clear all" restores the settings, the correction factor to 0.5, and no mode is chosen.
    Enter(w, "dataEntryCor", "0.3");
    Enter(w, "dataEntryIter", "20");
    Click(w, "Choice_M");
    Click(w, "LiquidMode");
    Click(w, "Clear");
    EXPECT_EQ(TextOf(w, "dataEntryCor"), "0.5");  // not the "1.0" it was created with
    EXPECT_EQ(TextOf(w, "dataEntryIter"), "200");
    EXPECT_TRUE(IsSelected(w, "Choice_A"));
    EXPECT_EQ(TextOf(w, "dataEntryUpper"), "");
    EXPECT_FALSE(IsSelected(w, "LiquidMode"));
    EXPECT_FALSE(IsSelected(w, "VapourMode"));
    EXPECT_FALSE(w->findChild<QWidget*>("CanvasLiquid")->isVisible());
    Click(w, "calculate_first");
    EXPECT_EQ(TextOf(w, "warning_first"), "put a correct number, or select a mode");
}

// Return in an entry runs the final calculation, once.
TEST_F(BubbleDewPointTest, ReturnRunsTheFinalCalculationOnce) {
    BubbleDewPoint* w = OpenFor(WaterCO2);
    FirstApproach(w, "LiquidMode", "593.15");
    Click(w, "calculate_final");  // the fluid's envelope traced, and kept for the runs after
    int yields = 0;
    EOS::SetYieldHook([&] { ++yields; });
    Click(w, "calculate_final");
    const int perRun = yields;
    ASSERT_GT(perRun, 0);
    Enter(w, "dataEntryVliq", TextOf(w, "dataEntryVliq"));  // the same value, typed again: results gone
    ASSERT_EQ(TextOf(w, "AnswerP"), "");
    yields = 0;
    PressKey(w->findChild<QLineEdit*>("dataEntryVliq"), Qt::Key_Return);
    EXPECT_EQ(yields, perRun);
    EXPECT_NE(TextOf(w, "AnswerP"), "");
}

// A run reads its entries once: what the user does at its yields neither
// starts another handler nor changes what the run computes, and a close waits
// for its end.
TEST_F(BubbleDewPointTest, ClicksAndCloseDuringARun) {
    BubbleDewPoint* reference = Calculate(WaterCO2, "LiquidMode", "593.15");
    const QString P = TextOf(reference, "AnswerP");
    reference->close();
    FlushDeletes();

    BubbleDewPoint* w = OpenFor(WaterCO2);
    FirstApproach(w, "LiquidMode", "593.15");
    Enter(w, "dataEntryIter", "150");
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields != 1) return;
        Click(w, "Clear");
        Click(w, "calculate_first");
        Click(w, "calculate_final");
        // Changes no handler sees: the run keeps the entries it read.
        w->findChild<QRadioButton*>("RadioButtonPh")->setChecked(true);
        w->findChild<QRadioButton*>("Celsius")->setChecked(true);
        w->findChild<QLineEdit*>("dataEntryTh")->setText("700");
    });
    Click(w, "calculate_final");
    EXPECT_GT(yields, 1);
    EXPECT_EQ(TextOf(w, "AnswerP"), P);          // still the pressure at 593.15 K
    EXPECT_EQ(TextOf(w, "AnswerT"), "593.15");   // in the unit it started with
    EXPECT_EQ(TextOf(w, "dataEntryIter"), "150");  // "clear all" did not run
    EXPECT_NE(TextOf(w, "dataEntry"), "");

    w->close();
    FlushDeletes();

    w = OpenFor(WaterCO2);
    FirstApproach(w, "LiquidMode", "593.15");
    QPointer<BubbleDewPoint> watched = w;
    bool openDuringRun = false;
    yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields != 1) return;
        w->close();
        openDuringRun = watched && watched->isVisible();
    });
    Click(w, "calculate_final");
    EXPECT_TRUE(openDuringRun);
    FlushDeletes();
    EXPECT_FALSE(watched);
}

}  // namespace

// A run that ends on one fluid found twice, or where the state's equations do not
// hold, shows no result; where the direct run finds none, the automatic bracket
// traces the state from a lower temperature.
TEST_F(BubbleDewPointTest, OnlyStatesThatSatisfyTheirEquationsAreShown) {
    // Mass % 70/10/5/10/5 at the dew point and 400 °C: once 1.862 MPa with
    // "liquid" and "vapour" of one composition at 2857.7 and 2862.3 cm3/mol.
    EOS::Composition x;
    const double mass[] = {70, 10, 5, 10, 5};
    double moles = 0;
    for (int i = 0; i < EOS::NumComponents; ++i) moles += x[i] = mass[i] / EOS::MolarMasses[i];
    for (double& f : x) f /= moles;
    BubbleDewPoint* w = Calculate(x, "VapourMode", "673.15");
    EXPECT_TRUE(ResultAreaEmpty(w));
    EXPECT_FALSE(TextOf(w, "warning_final").startsWith("total sum fugacity difference")) << TextOf(w, "warning_final").toStdString();
    w->close();
    FlushDeletes();

    // H2O-NaCl 0.95/0.05 at 673.15 K: the direct run finds one phase twice, the traced one 25.84 MPa.
    w = Calculate({0.95, 0, 0, 0.05, 0}, "LiquidMode", "673.15");
    EXPECT_NEAR(TextNumber(TextOf(w, "AnswerP")), 25.84, 0.01);
    EXPECT_TRUE(TextOf(w, "warning_final").startsWith("total sum fugacity difference = "));
    EXPECT_LT(Value(w, "ListBoxVmX"), Value(w, "ListboxVmY"));
    // The manual bracket runs the iteration alone.
    Click(w, "Choice_M");
    Enter(w, "dataEntryLower", "27");
    Enter(w, "dataEntryUpper", "30");
    Click(w, "calculate_final");
    EXPECT_TRUE(ResultAreaEmpty(w));
}

// Pure water below 373.15 K lies below the model's range: the window says so, with the range
// warning of the other windows. The model's saturation state there (0.0106 MPa at 300 K, where
// water's is 0.0035) solves its equations, and is shown as a state below the range is for a
// mixture; where a run finds none, the message says it lies below the range.
TEST_F(BubbleDewPointTest, PureWaterBelowTheRangeIsSaidToBeSo) {
    for (const char* mode : {"LiquidMode", "VapourMode"}) {
        for (const auto& [T, P] : {std::pair{"300", 0.0106}, std::pair{"350", 0.0465}}) {
            SCOPED_TRACE(std::string(mode) + " at " + T + " K");
            BubbleDewPoint* w = Calculate(PureWater, mode, T);
            EXPECT_TRUE(TextOf(w, "warning_final").startsWith("total sum fugacity difference = "));
            EXPECT_EQ(TextOf(w, "warning_range"), WaterRangeText);
            EXPECT_NEAR(TextNumber(TextOf(w, "AnswerP")), P, 0.0005);
        }
    }
    // Inside the range the window gives its result, as before.
    BubbleDewPoint* w = Calculate(PureWater, "LiquidMode", "500");
    EXPECT_GT(TextNumber(TextOf(w, "AnswerP")), 0);
    EXPECT_EQ(TextOf(w, "warning_range"), "");
}

// A typed limit left empty is no limit, never 0 °C or 0 MPa: the final calculation asks for it.
TEST_F(BubbleDewPointTest, AnEmptyTypedLimitIsNoLimit) {
    for (const bool pressureGiven : {false, true}) {
        for (const auto& [lower, upper] : {std::pair{"", "400"}, std::pair{"300", ""}, std::pair{"abc", "400"}}) {
            SCOPED_TRACE(std::string(pressureGiven ? "P given" : "T given") + " " + lower + " .. " + upper);
            BubbleDewPoint* w = OpenFor({0.9, 0.1, 0, 0, 0});
            FirstApproach(w, "LiquidMode", pressureGiven ? "20" : "593.15", pressureGiven);
            Click(w, "Choice_M");
            Enter(w, "dataEntryLower", lower);
            Enter(w, "dataEntryUpper", upper);
            Click(w, "calculate_final");
            EXPECT_EQ(TextOf(w, "warning_final"), "define lower and upper limits");
            EXPECT_TRUE(ResultAreaEmpty(w));
        }
    }
}

// The explanation under the heading shows whole: its text fits its box, which ends above the
// frames under it, and the heading with the amounts of five components stands beside "clear all".
TEST_F(BubbleDewPointTest, TheExplanationAndTheHeadingShowWhole) {
    Start2Window* fluid = CompositionWindowFor("Homogenisation", {"70.5", "5.25", "5.25", "10", "9"});
    Click(fluid, "continue1");
    BubbleDewPoint* w = OpenWindow<BubbleDewPoint>();
    ASSERT_TRUE(w);
    Activate(w);
    auto* info = w->findChild<QLabel*>("Info1");
    EXPECT_TRUE(TextFitsLabel(info, info->text()));
    for (const char* frame : {"GroupBox1", "GroupBox2"})
        EXPECT_LT(info->geometry().bottom(), w->control(frame)->geometry().top()) << frame;
    auto* heading = w->findChild<FittingLabel*>("FluidComponent");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), "Fluid  H2O-CO2-CH4-NaCl-KCl  (70.5, 5.25, 5.25, 10, 9 as %)");
    EXPECT_TRUE(heading->showsWholeText());
    EXPECT_LT(heading->geometry().right(), w->control("Clear")->geometry().left());
    fluid->close();
}
