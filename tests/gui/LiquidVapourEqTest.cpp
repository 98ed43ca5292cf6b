// The liquid-vapour equilibrium window, driven through its widgets: the split it
// shows is checked against the mass balance with the vapour fraction of its own
// volume fractions and against equal fugacities; its checks, resets, exits,
// list edits, scrolling page and solid-liquid-vapour pressure as the user meets them.
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/FittingLabel.h"
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/LiquidVapourEq.h"
#include "windows/notes/NotePages.h"
#include "windows/start/WindowOpeners.h"

namespace {

const EOS::Composition WaterNaCl{0.95, 0, 0, 0.05, 0};
const EOS::Composition WaterCO2{0.9, 0.1, 0, 0, 0};
const EOS::Composition WaterSalts{0.9, 0, 0, 0.06, 0.04};
const EOS::Composition Brine{0.8, 0, 0, 0.2, 0};

const QString VolumeMessage = "Error: put a valid number for molar volume";
const QString TemperatureMessage = "Error: put a valid number for temperature (300-1100˚C)";
const QString BothMessage = VolumeMessage + " and temperature (300-1100˚C)";
const QString StartMessage = "Put a correct number for pressure and volume fraction";
const QString& RangeText = BrineRangeText;

const char* const ResultLists[] = {"ListBoxVmX", "ListBoxDX", "ListBoxFracX", "ListBoxPhaseX", "ListBoxPhaseFugX",
                                   "ListBoxVmY", "ListBoxDY", "ListBoxFracY", "ListBoxPhaseY", "ListBoxPhaseFugY"};
const char* const StartEntries[] = {"dataEntryP", "dataEntryF", "dataEntryVliq", "dataEntryVvap"};

// One phase as the window shows it.
struct ShownPhase {
    double volumeFraction, V, density;
    EOS::Composition x{}, fugacity{};
};

class LiquidVapourTest : public WindowDriver<LiquidVapourEq> {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = WaterNaCl;
        open(OpenInstance<LiquidVapourEq>());
    }

public:
    double number(const char* name) const { return TextNumber(text(name)); }

    void firstApproach(const QString& V, const QString& T) {
        type("dataEntryV", V);
        type("dataEntryT", T);
        click("calculate_first");
    }
    void split(const QString& V, const QString& T) {
        firstApproach(V, T);
        click("calculate_final");
    }

    // The component rows of a list, in Component order of the fluid's components.
    EOS::Composition column(const char* name, const EOS::Composition& x) const {
        QTableWidget* l = list(name);
        EOS::Composition values{};
        int row = 0;
        for (int i = 0; i < EOS::NumComponents; ++i) {
            if (x[i] == 0) continue;
            EXPECT_EQ(Cell(l, row, 0), ComponentNames[i]) << name;
            values[i] = TextNumber(Cell(l, row, 1));
            ++row;
        }
        EXPECT_EQ(l->rowCount(), row) << name;
        return values;
    }
    ShownPhase phase(char p, const EOS::Composition& x) const {
        const auto one = [&](const std::string& name) {
            QTableWidget* l = list(name.c_str());
            EXPECT_EQ(l->rowCount(), 1) << name;
            return TextNumber(Cell(l, 0, 0));
        };
        const std::string s(1, p);
        return {one("ListBoxFrac" + s), one("ListBoxVm" + s), one("ListBoxD" + s),
                column(("ListBoxPhase" + s).c_str(), x), column(("ListBoxPhaseFug" + s).c_str(), x)};
    }

    void expectNoFinalResults() const {
        EXPECT_EQ(text("Answer"), "");
        for (const char* name : ResultLists) EXPECT_EQ(list(name)->rowCount(), 0) << name;
    }
    void expectNoStart() const {
        for (const char* entry : StartEntries) EXPECT_EQ(text(entry), "") << entry;
        EXPECT_EQ(list("ListBoxPhaseXf")->rowCount(), 0);
        EXPECT_EQ(list("ListBoxPhaseYf")->rowCount(), 0);
    }

    // A brine and its vapour at 1250 K, above the model's range, from start
    // compositions typed into the lists and start values typed by hand.
    void splitBrineAt1250K() {
        EOS::MoleFractions = Brine;
        Activate(w);
        firstApproach("60", "1250");
        EXPECT_EQ(text("warning"), RangeText);  // the entered temperature lies outside the range
        editCell("ListBoxPhaseXf", 0, "0.6");
        editCell("ListBoxPhaseXf", 1, "0.4");
        editCell("ListBoxPhaseYf", 0, "0.999");
        editCell("ListBoxPhaseYf", 1, "0.001");
        type("dataEntryP", "100");
        type("dataEntryVliq", "30");
        type("dataEntryVvap", "120");
        click("calculate_final");
    }

};

// The vapour's mole fraction from the volume fractions and phase volumes shown.
double VapourMoleFraction(const ShownPhase& X, const ShownPhase& Y) {
    const double e = Y.volumeFraction;
    return e * X.V / (Y.V + e * (X.V - Y.V));
}

// A split is a two-phase state of the bulk: the mass balance x = (1 - F) X + F Y
// with F from the volume fractions shown, the pressure at both volumes, one
// fugacity of each component in both phases (and the model's, by the
// derivative-set path), the densities of each phase's own molar mass.
void ExpectShownSplit(const EOS::Composition& x, double T, double V, double P, const ShownPhase& X,
                      const ShownPhase& Y, const char* name) {
    EXPECT_EQ(X.volumeFraction, 1.0 - Y.volumeFraction) << name;
    const double F = VapourMoleFraction(X, Y);
    EXPECT_GT(F, 0) << name;
    EXPECT_LT(F, 1) << name;
    EXPECT_NEAR((1 - F) * X.V + F * Y.V, V, 1e-10 * V) << name;
    EXPECT_NEAR(EOS::PressureFromSets(X.x, T, X.V).value_or(0), P, 1e-7 * P) << name;
    EXPECT_NEAR(EOS::PressureFromSets(Y.x, T, Y.V).value_or(0), P, 1e-7 * P) << name;
    const EOS::Fugacities fromSets = EOS::FugacitiesFromSets(X.x, T, P, X.V);
    double massX = 0, massY = 0;
    for (int i = 0; i < EOS::NumComponents; ++i) {
        massX += X.x[i] * EOS::MolarMasses[i];
        massY += Y.x[i] * EOS::MolarMasses[i];
        if (x[i] == 0) continue;
        EXPECT_NEAR((1 - F) * X.x[i] + F * Y.x[i], x[i], 1e-11) << name << i;
        EXPECT_NEAR(Y.fugacity[i], X.fugacity[i], 1e-7 * X.fugacity[i]) << name << i;
        EXPECT_NEAR(X.fugacity[i], fromSets.Values[i], 1e-7 * X.fugacity[i]) << name << i;
    }
    EXPECT_NEAR(X.density, massX / X.V, 1e-15) << name;
    EXPECT_NEAR(Y.density, massY / Y.V, 1e-15) << name;
}

}  // namespace

TEST_F(LiquidVapourTest, OpensFromTheDispatcherAsCreated) {
    w->close();
    FlushDeletes();
    ASSERT_TRUE(OpenWindowOf(CalculationWindowOpeners(), "LiquidVapour"));
    w = OpenWindow<LiquidVapourEq>();
    ASSERT_TRUE(w);
    Activate(w);
    EXPECT_EQ(w->windowTitle(), "Liquid-Vapour Equilibrium");
    EXPECT_EQ(w->centralWidget()->size(), QSize(615, 700));
    const int bar = w->height() - w->centralWidget()->height();
    EXPECT_EQ(w->minimumWidth(), 615);
    EXPECT_EQ(w->maximumWidth(), 615);
    EXPECT_EQ(w->minimumHeight() - bar, 700);
    EXPECT_EQ(w->maximumHeight() - bar, 1130);
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-NaCl");
    for (const char* radio : {"Kelvin", "cm3mol", "Choice_A"}) EXPECT_TRUE(IsSelected(w, radio)) << radio;
    for (const char* radio : {"Celsius", "kgm3", "Choice_M"}) EXPECT_FALSE(IsSelected(w, radio)) << radio;
    EXPECT_EQ(text("dataEntryIter"), "200");
    EXPECT_EQ(text("dataEntryCor"), "1.0");
    EXPECT_EQ(text("PressureSLV"), "pressure =");
    EXPECT_EQ(text("UnitV"), "cm³/mol");
    EXPECT_EQ(text("UnitT"), "Kelvin");
    for (const char* entry : {"dataEntryV", "dataEntryT", "dataEntryUpper", "dataEntryLower"}) EXPECT_EQ(text(entry), "");
    expectNoStart();
    expectNoFinalResults();
    EXPECT_EQ(list("ListBoxPhaseXf")->horizontalHeaderItem(0)->text(), "gas");
    EXPECT_EQ(list("ListBoxPhaseXf")->horizontalHeaderItem(1)->text(), "fraction");
    // "next" again finds the same window.
    ASSERT_TRUE(OpenWindowOf(CalculationWindowOpeners(), "LiquidVapour"));
    EXPECT_EQ(OpenWindow<LiquidVapourEq>(), w);
}

// Every height from 700 to 1130 reaches the whole page: at the bar's end the
// page's bottom meets the window's.
TEST_F(LiquidVapourTest, ResizesWithinItsRangeAndScrollsThePage) {
    QWidget* page = w->control("Rectangle1");
    auto* bar = w->control<QScrollBar>("ScrollBar1");
    QWidget* content = w->centralWidget();
    const int frame = w->height() - content->height();
    EXPECT_EQ(page->size(), QSize(600, 1130));
    for (int height : {700, 900, 1130, 600, 1300}) {
        w->resize(w->width(), height + frame);
        QCoreApplication::processEvents();
        const int shown = std::clamp(height, 700, 1130);
        EXPECT_EQ(content->height(), shown) << height;
        EXPECT_EQ(w->width(), 615) << height;
        EXPECT_EQ(bar->height(), shown - 15) << height;
        EXPECT_EQ(bar->maximum(), 1130 - shown) << height;
        EXPECT_EQ(bar->x(), 600);
        bar->setValue(bar->maximum());
        EXPECT_EQ(page->y() + page->height(), shown) << height;
        // The extra row comes into view at the end.
        QWidget* slv = w->control("calculate_SLV");
        EXPECT_LE(slv->mapTo(content, QPoint(0, slv->height())).y(), shown) << height;
        bar->setValue(0);
        EXPECT_EQ(page->y(), 0);
    }
}

// Raoult's law starts at the mean of the ideal bubble and dew pressures, with
// an even split in which the salt stays in the liquid.
TEST_F(LiquidVapourTest, FirstApproachFillsTheStartValues) {
    firstApproach("60", "673.15");
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("dataEntryP"),
              N(0.5 * (EOS::RaoultPressure(WaterNaCl, 673.15, 0) + EOS::RaoultPressure(WaterNaCl, 673.15, 1))));
    EXPECT_EQ(text("dataEntryF"), "0.5");
    // A long number set into an entry shows its leading digits.
    EXPECT_EQ(w->findChild<QLineEdit*>("dataEntryP")->cursorPosition(), 0);
    const EOS::Composition X = column("ListBoxPhaseXf", WaterNaCl), Y = column("ListBoxPhaseYf", WaterNaCl);
    EXPECT_NEAR(X[EOS::H2O] + X[EOS::NaCl], 1, 1e-15);
    EXPECT_NEAR(Y[EOS::H2O] + Y[EOS::NaCl], 1, 1e-15);
    EXPECT_GT(X[EOS::NaCl], WaterNaCl[EOS::NaCl]);
    EXPECT_LT(Y[EOS::NaCl], WaterNaCl[EOS::NaCl]);
    const double P = number("dataEntryP");
    // Each start volume is a volume of its phase at the start pressure, on its side of the bulk's.
    const double VX = number("dataEntryVliq"), VY = number("dataEntryVvap");
    EXPECT_LT(VX, 60);
    EXPECT_GT(VY, 60);
    EXPECT_NEAR(EOS::PressureFromSets(X, 673.15, VX).value_or(0), P, 1e-7 * P);
    EXPECT_NEAR(EOS::PressureFromSets(Y, 673.15, VY).value_or(0), P, 1e-7 * P);
    EXPECT_EQ(EOS::PrevMoleFractions, WaterNaCl);

    // Pure water at 623.15 K: 16.52934 MPa, and the start volumes of the saturation curve,
    // where the bracket below 60 cm3/mol holds no liquid.
    EOS::MoleFractions = PureWater;
    Activate(w);
    expectNoStart();
    firstApproach("60", "623.15");
    EXPECT_NEAR(number("dataEntryP"), 16.52934, 5e-6);
    EXPECT_EQ(text("dataEntryVliq"), N(EOS::WaterSaturation(1, 623.15)));
    EXPECT_EQ(text("dataEntryVvap"), N(EOS::WaterSaturation(2, 623.15)));
    ASSERT_EQ(list("ListBoxPhaseXf")->rowCount(), 1);
    EXPECT_EQ(cell("ListBoxPhaseXf", 0, 1), "1");
    EXPECT_EQ(cell("ListBoxPhaseYf", 0, 1), "1");
}

// A density entry is the bulk's molar volume by the fluid's molar mass.
TEST_F(LiquidVapourTest, ADensityEntryStartsFromItsMolarVolume) {
    click("kgm3");
    EXPECT_EQ(text("TextV"), "Density");
    EXPECT_EQ(text("UnitV"), "g/cm³");
    const double rho = 0.3;
    const double V = EOS::MixtureDensity(WaterNaCl, rho);
    firstApproach("0.3", "673.15");
    const QString start = text("dataEntryVvap");
    Click(w, "cm3mol");
    EXPECT_EQ(text("TextV"), "Molar Volume");
    EXPECT_EQ(text("UnitV"), "cm³/mol");
    firstApproach(N(V), "673.15");
    EXPECT_EQ(text("dataEntryVvap"), start);
}

// H2O-NaCl at 673.15 K and 60 cm3/mol: about 24.09 MPa, the salt in the liquid.
TEST_F(LiquidVapourTest, TheSplitShownIsATwoPhaseStateOfTheBulk) {
    split("60", "673.15");
    const double P = number("Answer");
    EXPECT_NEAR(P, 24.09, 0.005);
    EXPECT_TRUE(text("warning1").startsWith("Solution after ")) << text("warning1").toStdString();
    EXPECT_TRUE(text("warning1").endsWith(" iterations"));
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("PressureSLV"), "");
    const ShownPhase X = phase('X', WaterNaCl), Y = phase('Y', WaterNaCl);
    ExpectShownSplit(WaterNaCl, 673.15, 60, P, X, Y, "H2O-NaCl");
    EXPECT_NEAR(X.x[EOS::NaCl], 0.080, 0.0005);
    EXPECT_NEAR(Y.x[EOS::NaCl], 0.0002, 0.00003);
    EXPECT_EQ(text("PhaseX"), "Phase X");
    EXPECT_EQ(text("PhaseY"), "Phase Y");

    // Three components, in Celsius.
    EOS::MoleFractions = {0.85, 0.1, 0, 0.05, 0};
    Activate(w);
    click("Celsius");
    split("60", "400");
    ExpectShownSplit(EOS::MoleFractions, 400 + 273.15, 60, number("Answer"), phase('X', EOS::MoleFractions),
                     phase('Y', EOS::MoleFractions), "H2O-CO2-NaCl");
}

// Pure water splits at its saturation pressure; the user types the liquid's
// start volume that the first approach does not find.
TEST_F(LiquidVapourTest, PureWaterSplitsAtOnePressure) {
    EOS::MoleFractions = PureWater;
    Activate(w);
    firstApproach("100", "623.15");
    type("dataEntryVliq", "30");
    click("calculate_final");
    const double P = number("Answer");
    const ShownPhase X = phase('X', PureWater), Y = phase('Y', PureWater);
    ExpectShownSplit(PureWater, 623.15, 100, P, X, Y, "pure water");
    EXPECT_EQ(X.x, PureWater);
    EXPECT_EQ(Y.x, PureWater);
    EXPECT_LT(X.V, Y.V);
}

// A state outside the model's range is shown with the range warning: a brine
// and its vapour at 1250 K, from start compositions typed into the lists.
TEST_F(LiquidVapourTest, ASplitOutsideTheModelsRangeIsShownWithTheRangeWarning) {
    splitBrineAt1250K();
    EXPECT_EQ(cell("ListBoxPhaseXf", 1, 1), "0.4");
    EXPECT_EQ(cell("ListBoxPhaseXf", 1, 0), "NaCl");
    const QStringList lines = text("warning1").split('\n');
    ASSERT_EQ(lines.size(), 2) << text("warning1").toStdString();
    EXPECT_TRUE(lines[0].startsWith("Solution after "));
    EXPECT_EQ(lines[1], RangeText);
    EXPECT_EQ(text("warning"), "");  // a successful calculation empties the red labels
    const double P = number("Answer");
    ExpectShownSplit(Brine, 1250, 60, P, phase('X', Brine), phase('Y', Brine), "brine at 1250 K");
}

// Every text is seen whole, with the longest results the window shows: a
// split with the range warning, an SLV message and an SLV pressure.
TEST_F(LiquidVapourTest, EveryTextShowsWhole) {
    const auto expectWhole = [&](const char* when) {
        for (QLabel* l : w->findChildren<QLabel*>()) {
            if (l->text().isEmpty()) continue;
            const std::string what = when + (": " + l->objectName().toStdString());
            if (auto* fitting = qobject_cast<FittingLabel*>(l)) {
                EXPECT_TRUE(fitting->showsWholeText()) << what;
                continue;
            }
            const QRect box = l->contentsRect();
            const QRect needed = QFontMetrics(l->font()).boundingRect(
                QRect(box.topLeft(), QSize(box.width(), 100000)), int(l->alignment()) | Qt::TextWordWrap, l->text());
            EXPECT_LE(needed.height(), box.height()) << what;
            EXPECT_LE(needed.width(), box.width()) << what;
        }
    };
    splitBrineAt1250K();
    click("calculate_SLV");
    ASSERT_TRUE(text("PressureSLV").startsWith("SLV pressure: ")) << text("PressureSLV").toStdString();
    expectWhole("a split at 1250 K");
    type("dataEntryT", "900");
    click("calculate_SLV");
    ASSERT_TRUE(text("PressureSLV").startsWith("SLV pressure = "));
    expectWhole("the SLV pressure at 900 K");
}

// Both bulk checks run, the second appending to the first; only the shown
// bounds of the temperature pass. The first approach checks the same.
TEST_F(LiquidVapourTest, BulkEntriesAreChecked) {
    struct Case {
        const char* unit;
        QString V, T;
        QString warning;  // empty: accepted
    } cases[] = {
        {"Kelvin", "", "", BothMessage},
        {"Kelvin", "abc", "673.15", VolumeMessage},
        {"Kelvin", "-5", "673.15", VolumeMessage},
        {"Kelvin", "60", "573.15", TemperatureMessage},
        {"Kelvin", "60", "573.16", ""},
        {"Kelvin", "60", "1373.15", ""},
        {"Kelvin", "60", "1373.16", TemperatureMessage},
        {"Kelvin", "60", "1e308", TemperatureMessage},
        {"Kelvin", "30,5", "673.15", ""},  // a decimal comma reads as a point
        {"Celsius", "60", "300", TemperatureMessage},
        {"Celsius", "60", "1100", ""},
        {"Celsius", "0", "", BothMessage},
    };
    for (const Case& c : cases) {
        const std::string what = (c.unit + (" " + c.V + " " + c.T)).toStdString();
        if (!IsSelected(w, c.unit)) click(c.unit);
        for (const char* button : {"calculate_first", "calculate_final"}) {
            type("dataEntryV", c.V);
            type("dataEntryT", c.T);
            click(button);
            EXPECT_EQ(text("warning").startsWith("Error"), !c.warning.isEmpty()) << what << button;
            if (!c.warning.isEmpty()) {
                EXPECT_EQ(text("warning"), c.warning) << what << button;
            }
            expectNoFinalResults();
            // A rejected first approach leaves no start values.
            if (QString(button) == "calculate_first") {
                EXPECT_EQ(text("dataEntryP").isEmpty(), !c.warning.isEmpty()) << what;
                if (!c.warning.isEmpty()) expectNoStart();
            }
        }
        EXPECT_EQ(EOS::PrevMoleFractions, WaterNaCl) << what;
    }
}

// At or below the minimum volume the model has no state: neither a first approach nor a split,
// in molar volume as in density.
TEST_F(LiquidVapourTest, ABulkVolumeAtTheMinimumVolumeIsRefused) {
    const double Vmin = EOS::MinimumVolume(WaterNaCl);
    const QString message = "error:  molar volume must exceed " + N(Vmin) + " cm³/mol";
    for (const char* unit : {"cm3mol", "kgm3"}) {
        if (!IsSelected(w, unit)) click(unit);
        const double typed = QString(unit) == "kgm3" ? EOS::MixtureDensity(WaterNaCl, Vmin) : Vmin;
        for (const char* button : {"calculate_first", "calculate_final"}) {
            type("dataEntryV", N(typed));
            type("dataEntryT", "673.15");
            click(button);
            EXPECT_EQ(text("warning"), message) << unit << button;
            expectNoStart();
            expectNoFinalResults();
        }
    }
}

// The settings are checked after the bulk entries, the last failing check's
// message standing; nothing runs until all pass.
TEST_F(LiquidVapourTest, FinalCalculationSettingsAreChecked) {
    const QString Correction = "define correction number between 1 and 0.1";
    const QString Iterations = "define a positive number of iterations";
    struct Case {
        QString P, F, iterations, correction;
        QString message;  // empty: it runs
    } cases[] = {
        {"", "", "200", "1.0", StartMessage},
        {"20", "0", "200", "1.0", StartMessage},
        {"20", "1", "200", "1.0", StartMessage},
        {"-20", "0.5", "200", "1.5", Correction},  // the last failing check stands
        {"20", "0.5", "0.99", "1.0", Iterations},
        {"20", "0.5", "-5", "1.0", Iterations},
        {"20", "0.5", "abc", "1.0", Iterations},
        {"20", "0.5", "1e308", "1.0", "define at most 100000 iterations"},
        {"20", "0.5", "100001", "1.0", "define at most 100000 iterations"},
        {"20", "0.5", "200", "0.09", Correction},
        {"20", "0.5", "200", "1.01", Correction},
        {"20", "0.5", "200", "", Correction},
        {"20", "0.5", "200.9", "0.1", ""},
        {"20", "0.5", "1", "1", ""},
    };
    firstApproach("60", "673.15");
    for (const Case& c : cases) {
        const std::string what = (c.P + " " + c.F + " " + c.iterations + " " + c.correction).toStdString();
        type("dataEntryP", c.P);
        type("dataEntryF", c.F);
        type("dataEntryIter", c.iterations);
        type("dataEntryCor", c.correction);
        click("calculate_final");
        if (c.message.isEmpty()) {
            for (const QString& m : {StartMessage, Correction, Iterations}) EXPECT_NE(text("warning1"), m) << what;
        } else {
            EXPECT_EQ(text("warning1"), c.message) << what;
            expectNoFinalResults();
        }
        EXPECT_EQ(text("warning"), "") << what;
    }
}

// A calculation that replaces results empties them first, also when it then
// stops at a check.
TEST_F(LiquidVapourTest, EveryCalculationEmptiesTheResultsItReplaces) {
    split("60", "673.15");
    click("calculate_SLV");
    ASSERT_NE(text("Answer"), "");
    click("calculate_first");
    expectNoFinalResults();
    EXPECT_EQ(text("warning1"), "");
    EXPECT_EQ(text("PressureSLV"), "");

    click("calculate_final");
    ASSERT_NE(text("Answer"), "");
    // An entry set by code runs no edit handler: the results are still shown when the check fails.
    w->findChild<QLineEdit*>("dataEntryCor")->setText("5");
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "define correction number between 1 and 0.1");
    expectNoFinalResults();
}

// Start compositions that are empty, were edited to nothing or hold a negative
// fraction are refused, as in the homogenisation window.
TEST_F(LiquidVapourTest, EmptyOrNegativeStartCompositionsAreRefused) {
    type("dataEntryV", "60");
    type("dataEntryT", "673.15");
    type("dataEntryP", "20");
    type("dataEntryF", "0.5");
    type("dataEntryVliq", "25");
    type("dataEntryVvap", "150");
    click("calculate_final");  // no first approach yet
    EXPECT_EQ(text("warning1"), "define composition in first approach");
    expectNoFinalResults();

    click("calculate_first");
    editCell("ListBoxPhaseXf", 0, "abc");  // not a number: 0
    editCell("ListBoxPhaseXf", 1, "0");
    EXPECT_EQ(cell("ListBoxPhaseXf", 0, 1), "abc");
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "define composition in first approach");
    expectNoFinalResults();

    click("calculate_first");
    editCell("ListBoxPhaseYf", 1, "-0.01");  // the sum stays above 0
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "define fractions of at least 0 in first approach");
    expectNoFinalResults();
}

// An edit stores the fraction of its own row and list, empties the final
// results and nothing else; the final calculation starts from it.
TEST_F(LiquidVapourTest, EditedStartFractionsAreTheFinalCalculationsStart) {
    firstApproach("60", "673.15");
    click("calculate_final");
    click("calculate_SLV");
    const QString X1 = cell("ListBoxPhaseXf", 1, 1);
    editCell("ListBoxPhaseYf", 1, "0.02");
    EXPECT_EQ(cell("ListBoxPhaseYf", 1, 1), "0.02");
    EXPECT_EQ(cell("ListBoxPhaseYf", 1, 0), "NaCl");
    EXPECT_EQ(cell("ListBoxPhaseXf", 1, 1), X1);
    expectNoFinalResults();
    EXPECT_EQ(text("warning1"), "");
    EXPECT_EQ(text("PressureSLV"), "");
    EXPECT_NE(text("dataEntryP"), "");

    // The run starts from the edited composition: at equal manual bounds it stops
    // in iteration 0 at 24 MPa, where the edited phases are no split of the bulk.
    editCell("ListBoxPhaseYf", 1, "0.002");  // 0.02 would put the vapour's volume on the liquid's side
    ASSERT_EQ(column("ListBoxPhaseYf", WaterNaCl)[EOS::NaCl], 0.002);
    click("Choice_M");
    type("dataEntryLower", "24");
    type("dataEntryUpper", "24");
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "no two-phase state: the bulk fluid is one phase at this temperature and volume");
    expectNoFinalResults();
}

// Every way a run can end without a split says why, with no result beside it;
// a run converged in iteration 0 counts 0 iterations.
TEST_F(LiquidVapourTest, RunsWithoutASplitSayWhy) {
    const QString retry = ", adjust First Approach and try again or define brackets";
    struct Case {
        const char* name;
        EOS::Composition x;
        QString V, T;
        std::function<void(LiquidVapourTest&)> settings;
        std::function<bool(const QString&)> message;
    } cases[] = {
        // The automatic mode solves this split; the typed bracket runs the iteration alone.
        {"iterations used up", WaterNaCl, "300", "673.15",
         [](LiquidVapourTest& t) {
             t.click("Choice_M");
             t.type("dataEntryLower", "10");
             t.type("dataEntryUpper", "11");
             t.type("dataEntryIter", "3");
         },
         [](const QString& m) { return m == "no convergence after 3 iterations"; }},
        {"a phase not found", PureWater, "60", "623.15",
         [](LiquidVapourTest& t) {
             t.click("Choice_M");
             t.type("dataEntryLower", "100");
             t.type("dataEntryUpper", "110");
         },
         [&](const QString& m) { return m == "no solution: phase Y not found at 105 MPa" + retry; }},
        {"empty manual bracket: no pressure", WaterNaCl, "60", "673.15",
         [](LiquidVapourTest& t) { t.click("Choice_M"); },
         [&](const QString& m) { return m == "no solution: phases X and Y not found at 0 MPa" + retry; }},
        // Denser than the bulk's bubble-point liquid, and above the critical temperature.
        {"the bulk below the liquid's volume", WaterNaCl, "25", "673.15", [](LiquidVapourTest&) {},
         [](const QString& m) { return m == "no two-phase state: the bulk fluid is one phase at this temperature and volume"; }},
        {"one phase found twice", PureWater, "60", "700", [](LiquidVapourTest&) {},
         [](const QString& m) { return m == "no two-phase state: the bulk fluid is one phase at this temperature and volume"; }},
        // From its first approach the compositions never settle; the automatic mode's own run
        // stops at 25 iterations, whatever the typed count, and no road from nearby states is sound.
        {"liquid and vapour swapping", {0.9, 0, 0, 0.05, 0.05}, "60", "673.15", [](LiquidVapourTest&) {},
         [](const QString& m) { return m == "no convergence after 25 iterations, nor traced from nearby states"; }},
    };
    for (const Case& c : cases) {
        EOS::MoleFractions = c.x;
        Activate(w);
        firstApproach(c.V, c.T);
        c.settings(*this);
        click("calculate_final");
        EXPECT_TRUE(c.message(text("warning1"))) << c.name << ": " << text("warning1").toStdString();
        expectNoFinalResults();
        if (IsSelected(w, "Choice_M")) click("Choice_A");
        type("dataEntryIter", "200");
    }

    // Equal manual bounds: a step of 0, converged in iteration 0 at that pressure,
    // which is not the split's: no result.
    EOS::MoleFractions = WaterNaCl;
    Activate(w);
    firstApproach("60", "673.15");
    click("Choice_M");
    type("dataEntryLower", "24");
    type("dataEntryUpper", "24");
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "no two-phase state: the bulk fluid is one phase at this temperature and volume");
    EXPECT_EQ(text("Answer"), "");
}

// The resets: what each edit or choice empties, and what it keeps.
TEST_F(LiquidVapourTest, EachChangeEmptiesWhatDependsOnIt) {
    struct Case {
        const char* name;
        std::function<void(LiquidVapourTest&)> act;
        bool startEmptied, slvEmptied;
        QStringList emptiedBulk;
    } cases[] = {
        {"temperature typed", [](LiquidVapourTest& t) { t.type("dataEntryT", "673.16"); }, true, true, {}},
        {"volume typed", [](LiquidVapourTest& t) { t.type("dataEntryV", "61"); }, true, true, {}},
        {"clear", [](LiquidVapourTest& t) { t.click("Clear"); }, true, true, {"dataEntryV", "dataEntryT"}},
        {"Celsius", [](LiquidVapourTest& t) { t.click("Celsius"); }, true, true, {"dataEntryT"}},
        {"density", [](LiquidVapourTest& t) { t.click("kgm3"); }, true, true, {"dataEntryV"}},
        {"pressure typed", [](LiquidVapourTest& t) { t.type("dataEntryP", "20"); }, false, true, {}},
        {"volume fraction typed", [](LiquidVapourTest& t) { t.type("dataEntryF", "0.4"); }, false, true, {}},
        {"liquid volume typed", [](LiquidVapourTest& t) { t.type("dataEntryVliq", "25"); }, false, true, {}},
        {"vapour volume typed", [](LiquidVapourTest& t) { t.type("dataEntryVvap", "120"); }, false, true, {}},
        {"iterations typed", [](LiquidVapourTest& t) { t.type("dataEntryIter", "100"); }, false, true, {}},
        {"correction typed", [](LiquidVapourTest& t) { t.type("dataEntryCor", "0.5"); }, false, true, {}},
        {"upper typed", [](LiquidVapourTest& t) { t.type("dataEntryUpper", "30"); }, false, true, {}},
        {"lower typed", [](LiquidVapourTest& t) { t.type("dataEntryLower", "10"); }, false, true, {}},
        {"manual bracket", [](LiquidVapourTest& t) { t.click("Choice_M"); }, false, false, {}},
    };
    for (const Case& c : cases) {
        EOS::MoleFractions = WaterNaCl;
        Activate(w);
        if (!IsSelected(w, "Kelvin")) click("Kelvin");
        if (!IsSelected(w, "cm3mol")) click("cm3mol");
        firstApproach("60", "673.15");
        type("dataEntryUpper", "1");  // texts the automatic bracket does not read
        type("dataEntryLower", "2");
        click("calculate_final");
        click("calculate_SLV");
        ASSERT_NE(text("Answer"), "") << c.name;
        const QString start = text("dataEntryP"), slv = text("PressureSLV");
        w->findChild<QLabel*>("warning")->setText("a message of the first approach");
        c.act(*this);
        expectNoFinalResults();
        EXPECT_EQ(text("warning1"), "") << c.name;
        EXPECT_EQ(text("PressureSLV"), c.slvEmptied ? "" : slv) << c.name;
        if (c.startEmptied) {
            expectNoStart();
            EXPECT_EQ(text("warning"), "") << c.name;
            EXPECT_EQ(text("dataEntryUpper"), "") << c.name;
            EXPECT_EQ(text("dataEntryLower"), "") << c.name;
        } else {
            EXPECT_EQ(text("warning"), "a message of the first approach") << c.name;
            EXPECT_EQ(list("ListBoxPhaseXf")->rowCount(), 2) << c.name;
            if (QString(c.name) != "pressure typed") {
                EXPECT_EQ(text("dataEntryP"), start) << c.name;
            }
        }
        for (const char* bulk : {"dataEntryV", "dataEntryT"})
            EXPECT_EQ(text(bulk).isEmpty(), c.emptiedBulk.contains(bulk)) << c.name << bulk;
        if (QString(c.name) != "iterations typed") {
            EXPECT_EQ(text("dataEntryIter"), "200") << c.name;
        }
        if (QString(c.name) != "correction typed") {
            EXPECT_EQ(text("dataEntryCor"), "1.0") << c.name;
        }
        // Restore the settings a case typed.
        type("dataEntryIter", "200");
        type("dataEntryCor", "1.0");
        if (IsSelected(w, "Choice_M")) click("Choice_A");
    }
    // Kelvin also selects the automatic bracket; Celsius keeps the manual one.
    click("Choice_M");
    click("Celsius");
    EXPECT_TRUE(IsSelected(w, "Choice_M"));
    click("Kelvin");
    EXPECT_TRUE(IsSelected(w, "Choice_A"));
    EXPECT_EQ(text("UnitT"), "Kelvin");
}

// Activation: a changed composition empties the start values, its compositions
// and the results, and names the new fluid; an unchanged one keeps everything.
TEST_F(LiquidVapourTest, ActivationWithAChangedCompositionStartsAfresh) {
    split("60", "673.15");
    click("calculate_SLV");
    const QString answer = text("Answer"), slv = text("PressureSLV");
    Activate(w);
    EXPECT_EQ(text("Answer"), answer);
    EXPECT_EQ(text("PressureSLV"), slv);

    EOS::MoleFractions = WaterCO2;
    Activate(w);
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CO2");
    expectNoStart();
    expectNoFinalResults();
    EXPECT_EQ(text("PressureSLV"), "");
    EXPECT_EQ(text("dataEntryV"), "60");
    EXPECT_EQ(text("dataEntryIter"), "200");
    // The start compositions of H2O-NaCl are gone with it.
    type("dataEntryP", "20");
    type("dataEntryF", "0.5");
    click("calculate_final");
    EXPECT_EQ(text("warning1"), "define composition in first approach");
}

// The SLV pressure is the curve's pressure of the liquid saturated with the
// salt that the fluid's NaCl:KCl ratio chooses at the typed temperature.
TEST_F(LiquidVapourTest, SolidLiquidVapourPressureOfTheFluidsSaltRatio) {
    for (const EOS::Composition& x : {WaterSalts, EOS::Composition{0.9, 0, 0, 0.02, 0.08}}) {
        EOS::MoleFractions = x;
        Activate(w);
        for (double T : {600.0, 700.0, 900.0}) {
            type("dataEntryT", N(T));
            click("calculate_SLV");
            const double r = x[EOS::NaCl] / (x[EOS::NaCl] + x[EOS::KCl]);
            const std::int64_t salt = r >= EOS::SLVRatioSecant(5, T) ? 3 : 4;  // halite, else sylvite
            const double water = EOS::SLVLiquidus(salt, T, r);
            const double nacl = (1 - water) * r, kcl = (1 - nacl) - water;
            const double P = EOS::SLVCurvePressure(salt, water, nacl, kcl, T);
            ASSERT_GT(P, 0) << T;
            EXPECT_EQ(text("PressureSLV"), "SLV pressure = " + N(P) + " MPa") << r << " " << T;
        }
    }
    // Celsius: the same temperature.
    click("Celsius");
    type("dataEntryT", "426.85");
    click("calculate_SLV");
    const QString celsius = text("PressureSLV");
    click("Kelvin");
    type("dataEntryT", N(426.85 + 273.15));
    click("calculate_SLV");
    EXPECT_EQ(text("PressureSLV"), celsius);
    // The explain button shows the page on the curve, and calculates nothing.
    click("SLVbutton");
    EXPECT_EQ(text("PressureSLV"), celsius);
    SLV* page = OpenWindow<SLV>();
    ASSERT_TRUE(page);
    click("SLVbutton");
    EXPECT_EQ(OpenWindow<SLV>(), page);
    page->close();
}

// No salt, no ratio where the two salts meet, no root of the curve: a
// message, never a number; at 300 °C and below, the caption alone.
TEST_F(LiquidVapourTest, NoSLVPressureIsShownWhereThereIsNone) {
    struct Case {
        const char* name;
        EOS::Composition x;
        QString T, shown;
    } cases[] = {
        {"no salt", WaterCO2, "700", "SLV pressure: the fluid has no salt"},
        {"no salt, above 923.15 K", WaterCO2, "1000", "SLV pressure: the fluid has no salt"},
        {"no root at ratio 0.5, 1000 K", {0.9, 0, 0, 0.05, 0.05}, "1000", "SLV pressure: none at this temperature"},
        {"no ratio", WaterSalts, "1e100", "SLV pressure: no halite-sylvite ratio"},
        {"300 °C", WaterSalts, "573.15", "pressure = "},
        {"no temperature", WaterSalts, "", "pressure = "},
    };
    for (const Case& c : cases) {
        EOS::MoleFractions = c.x;
        Activate(w);
        type("dataEntryT", c.T);
        click("calculate_SLV");
        EXPECT_EQ(text("PressureSLV"), c.shown) << c.name;
        EXPECT_EQ(text("warning"), "") << c.name;
    }
}

// A running calculation takes no further click: the window's handlers wait.
TEST_F(LiquidVapourTest, AClickDuringTheIterationStartsNothing) {
    firstApproach("60", "673.15");
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields == 3) {
            Click(w, "calculate_first");  // would empty the start values
            Click(w, "Clear");
        }
    });
    click("calculate_final");
    EOS::SetYieldHook(nullptr);
    EXPECT_GE(yields, 3);
    EXPECT_NE(text("Answer"), "");
    EXPECT_EQ(text("dataEntryV"), "60");
}

// Whatever is typed, the window shows a message or a result, never a failure
// value, a NaN or an infinity.
TEST_F(LiquidVapourTest, BadEntriesGetAMessageNeverAFailureValue) {
    const QString bad[] = {"abc", "", "0", "-5", "1e308", "1e-300", "nan", "inf"};
    // What the window wrote, not what the user typed.
    const auto shownNumbers = [&](const char* typed) {
        QStringList shown{text("Answer"), text("warning"), text("warning1"), text("PressureSLV")};
        for (const char* entry : StartEntries)
            if (QString(entry) != typed) shown << text(entry);
        for (const char* name : ResultLists)
            for (int row = 0; row < list(name)->rowCount(); ++row) shown << cell(name, row, list(name)->columnCount() - 1);
        return shown;
    };
    for (const QString& V : {QString("60"), bad[0], bad[4], bad[5]}) {
        for (const QString& entry : bad) {
            for (const char* field : {"dataEntryV", "dataEntryT", "dataEntryP", "dataEntryVliq"}) {
                const std::string what = V.toStdString() + " / " + field + " = " + entry.toStdString();
                firstApproach(V, "673.15");
                if (QString(field) == "dataEntryV" || QString(field) == "dataEntryT") {
                    type(field, entry);
                    click("calculate_first");
                } else {
                    type(field, entry);
                }
                click("calculate_final");
                click("calculate_SLV");
                for (const QString& s : shownNumbers(field)) {
                    EXPECT_FALSE(s.contains("nan", Qt::CaseInsensitive) || s.contains("inf", Qt::CaseInsensitive))
                        << what << ": " << s.toStdString();
                }
                const QString answer = text("Answer");
                EXPECT_TRUE(answer.isEmpty() ? !text("warning").isEmpty() || !text("warning1").isEmpty()
                                             : TextNumber(answer) > 0)
                    << what << ": " << answer.toStdString();
            }
        }
    }
}

// Closed during the first approach, the window closes when it has ended and calculates nothing
// after: a final calculation clicked then would run on while its own yields let the event loop
// delete the window.
TEST_F(LiquidVapourTest, AWindowClosedDuringTheFirstApproachCalculatesNothingAfter) {
    EOS::MoleFractions = WaterCO2;
    Activate(w);
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields == 1) w->close();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // as the program's yield
    });
    firstApproach("118", "740");
    ASSERT_GT(yields, 0);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    const int afterFirst = yields;
    click("calculate_final");
    EXPECT_EQ(yields, afterFirst);
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
}
