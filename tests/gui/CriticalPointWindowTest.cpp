// The critical-point window and its analysis window, driven through their
// widgets; the points they show are checked against the conditions they satisfy.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include "app/ProgramState.h"
#include "app/ResultFile.h"
#include "tests/gui/CalcWindowTest.h"
#include "tests/gui/ReadOnlyFolder.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/start/CompositionConversion.h"
#include "windows/start/WindowOpeners.h"

namespace {

const EOS::Composition Reference{0.9, 0.1, 0, 0, 0};
const QString& RangeText = MixtureRangeText;

double Determinant(EOS::Matrix m) { return EOS::DeterminantLU(m).value_or(std::numeric_limits<double>::quiet_NaN()); }

class CriticalPointTest : public WindowDriver<CriticalPointWindow> {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = Reference;
        open(CriticalPointWindowInstance());
    }

    QTableWidget* compositions() const { return list("compositions"); }
    void manual(const QString& lower, const QString& upper) {
        click("ChoiceMan");
        type("dataEntryLower", lower);
        type("dataEntryUpper", upper);
    }
    void calculate() { click("calculate"); }
    // The critical point as shown, in K and cm3/mol.
    double shownVolume() const { return TextNumber(text("ResultV")); }
    double shownTemperature() const { return TextNumber(text("ResultT")); }
    void expectNoResults() const {
        for (const char* label : {"ResultV", "ResultT", "ResultP", "IterationResult"}) EXPECT_EQ(text(label), "") << label;
    }
};

TEST_F(CriticalPointTest, TheReferenceMixture) {
    calculate();
    const double V = shownVolume(), T = shownTemperature();
    EXPECT_NEAR(V, 52.9419, 5e-5);
    EXPECT_NEAR(T, 630.753, 5e-4);
    EXPECT_NEAR(TextNumber(text("ResultP")), 30.562, 5e-4);
    // The count of the polish that gave the point.
    EXPECT_GT(TextNumber(text("IterationResult")), 0);
    // The fluid's only critical point in the model's range: no verdict.
    EXPECT_EQ(text("warning"), "");
    // The point shown is critical: both determinants vanish next to their values at 700 K, 50 cm3/mol.
    EXPECT_LT(std::fabs(Determinant(EOS::StabilityMatrix(Reference, T, V)) /
                        Determinant(EOS::StabilityMatrix(Reference, 700, 50))),
              1e-9);
    EXPECT_LT(std::fabs(Determinant(EOS::CriticalMatrix(Reference, T, V)) /
                        Determinant(EOS::CriticalMatrix(Reference, 700, 50))),
              1e-9);
    EXPECT_EQ(text("ResultP"), N(EOS::PressureFromSets(Reference, T, V).value_or(0)));
    EXPECT_EQ(text("DensityResult"), "corresponding density = " + N(EOS::MixtureDensity(Reference, V)) + " g/cm³");
    EXPECT_EQ(EOS::LastVolume, V);
    EXPECT_EQ(EOS::LastTemperature, T);
    EXPECT_EQ(EOS::PrevMoleFractions, Reference);

    // The composition list: mole fractions, and mass fractions in the ratio of the masses.
    QTableWidget* list = compositions();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(Cell(list, 0, 0), "H2O");
    EXPECT_EQ(Cell(list, 0, 1), "0.9");
    EXPECT_EQ(Cell(list, 1, 0), "CO2");
    EXPECT_EQ(Cell(list, 1, 1), "0.1");
    const double w0 = TextNumber(Cell(list, 0, 2)), w1 = TextNumber(Cell(list, 1, 2));
    EXPECT_NEAR(w0 + w1, 1, 1e-15);
    EXPECT_NEAR(w0 / w1, 0.9 * 18.01528 / (0.1 * 44.0098), 1e-13);
}

// Mass percentages typed in the composition window are listed as typed.
TEST_F(CriticalPointTest, TypedMassPercentagesAreListedAsTyped) {
    EnterComposition(CompositionUnit::Mass, 0, 80);
    EnterComposition(CompositionUnit::Mass, 2, 20);
    AcceptComposition(CompositionUnit::Mass);  // as "next" does: typing alone hands no composition on
    Activate(w);
    calculate();
    QTableWidget* list = compositions();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(Cell(list, 0, 2), "0.8");
    EXPECT_EQ(Cell(list, 1, 0), "CH4");
    EXPECT_EQ(Cell(list, 1, 2), "0.2");
}

// The unit buttons re-express the window's own critical point, never the shared
// last values that other windows overwrite; without a result they show none.
TEST_F(CriticalPointTest, UnitsReExpressTheWindowsOwnResult) {
    calculate();
    const QString V = text("ResultV"), T = text("ResultT"), P = text("ResultP");
    EOS::LastVolume = 20;  // as another window would
    EOS::LastTemperature = 500;

    Click(w, "kgm3");
    EXPECT_EQ(text("ResultV"), N(EOS::MixtureDensity(Reference, TextNumber(V))));
    EXPECT_EQ(text("DensityResult"), "corresponding molar volume = " + V + " cm³/mol");
    EXPECT_EQ(text("MolarVolume"), "Density");
    EXPECT_EQ(text("StaticText6"), "g/cm³");
    Click(w, "Celsius");
    EXPECT_EQ(text("ResultT"), N(TextNumber(T) - 273.15));
    EXPECT_EQ(text("StaticText8"), "°Celsius");
    EXPECT_EQ(text("ResultP"), P);
    Click(w, "cm3mol");
    Click(w, "Kelvin");
    EXPECT_EQ(text("ResultV"), V);
    EXPECT_EQ(text("ResultT"), T);
    EXPECT_EQ(text("MolarVolume"), "Molar Volume");

    // A new correction factor clears the result: no unit brings a value back.
    Enter(w, "dataEntryCor", "0.5");
    EXPECT_EQ(EOS::LastVolume, 0);
    for (const char* unit : {"kgm3", "Celsius", "cm3mol", "Kelvin"}) {
        Click(w, unit);
        expectNoResults();
    }
}

// The entries are checked before the search, each with its own message.
TEST_F(CriticalPointTest, EntriesAreCheckedFirst) {
    const QString factorMessage = "error: correction factor must be between 0.1 and 1";
    const QString limitsMessage = "error: put valid numbers for the bracketing molar volumes";
    const struct {
        bool manual;
        const char *lower, *upper, *factor;
        QString message;
    } cases[] = {
        {false, "", "", "", factorMessage},
        {false, "", "", "0", factorMessage},
        {false, "", "", "abc", factorMessage},
        {false, "", "", "0.09", factorMessage},
        {false, "", "", "1.5", factorMessage},
        {true, "", "60", "1", limitsMessage},
        {true, "40", "-60", "1", limitsMessage},
        {true, "0", "60", "1", limitsMessage},
        {true, "50", "50", "1", "error: lower and upper bracketing molar volumes must differ"},
        {true, "60", "40", "0.1", ""},
        {false, "", "", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.manual << " " << c.lower << " " << c.upper << " " << c.factor);
        calculate();  // an earlier result, which a refusal must not leave standing
        if (c.manual) manual(c.lower, c.upper);
        Enter(w, "dataEntryCor", c.factor);
        calculate();
        EXPECT_EQ(text("warning"), c.message);
        if (c.message.startsWith("error")) {
            expectNoResults();
        } else {
            EXPECT_NEAR(shownVolume(), 52.9419, 5e-5);
        }
        Click(w, "Clear");
    }
}

TEST_F(CriticalPointTest, APureFluidIsNotSearched) {
    EOS::MoleFractions = {0, 0, 1, 0, 0};
    Activate(w);
    calculate();
    EXPECT_EQ(text("warning"), "the critical point of a single component is not searched here: the fluid must be a mixture");
    expectNoResults();
    ASSERT_EQ(compositions()->rowCount(), 1);
    EXPECT_EQ(Cell(compositions(), 0, 0), "CH4");
    EXPECT_EQ(Cell(compositions(), 0, 1), "1");
}

// Where the line of critical points from pure water ends before the fluid, the
// window says where, and names the other branches' points in the model's range;
// a zero of the determinant that is no critical point is refused. No result stands.
TEST_F(CriticalPointTest, SearchesThatFindNoCriticalPoint) {
    calculate();
    EOS::MoleFractions = {0.92, 0, 0, 0.02, 0.06};
    Activate(w);
    calculate();
    // Where the branch ends is found to a few thousandths of the way from pure water.
    const QStringList lines = text("warning").split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("no critical point continuous with pure water's: in the model that branch ends "
                                    "near 0.2"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(" mol % NaCl, 0.8") && lines[0].endsWith(" mol % KCl")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "another branch: 1089.91 K, 193.51 MPa, 30.0868 cm³/mol");
    expectNoResults();

    const EOS::Composition x{0, 0.5, 0.5, 0, 0};
    EOS::MoleFractions = x;
    Activate(w);
    calculate();
    EXPECT_TRUE(text("warning").startsWith("no critical point continuous with pure water's: in the model that branch "
                                           "ends near "));
    EXPECT_TRUE(text("warning").endsWith("\nno other critical point in the model's range"));
    expectNoResults();
    EXPECT_EQ(compositions()->rowCount(), 2);

    EOS::MoleFractions = {0.85, 0, 0, 0.15, 0};
    Activate(w);
    manual("25", "35");
    calculate();
    EXPECT_EQ(text("warning"),
              "no solution: the determinant vanishes where the fluid has no critical point, adjust bracketing limits");
    expectNoResults();
}

// Every success ends in a verdict, with the model's range warning for a point outside the range.
TEST_F(CriticalPointTest, VerdictsAndTheRangeWarning) {
    const struct {
        EOS::Composition x;
        const char *lower, *upper;
        QString warning;
    } cases[] = {
        {{0.6, 0, 0, 0.4, 0}, "20", "30", "warning, irrelevant solution"},                     // 581.4 K, 305 MPa
        {{0.6, 0.4, 0, 0, 0}, "25", "35", WaterCO2RangeText},  // 604 MPa
        {{0.9, 0, 0.1, 0, 0}, "40", "60", ""},                 // 645 K, 43 MPa
        // Automatic, outside the bracket 40-60.
        {{0.76, 0.24, 0, 0, 0}, nullptr, nullptr, ""},  // 594.6 K, 40.44
        // Two points in the model's range: the one on the line from pure water, and the other named.
        {{0.95, 0, 0, 0, 0.05}, nullptr, nullptr,
         "warning: check multiple solutions\nalso: 1014.87 K, 169.598 MPa, 33.4611 cm³/mol"},
    };
    for (const auto& c : cases) {
        EOS::MoleFractions = c.x;
        Activate(w);
        if (c.lower) {
            manual(c.lower, c.upper);
        } else {
            Click(w, "ChoiceAuto");
        }
        calculate();
        EXPECT_EQ(text("warning"), c.warning) << c.x[0];
        const double T = shownTemperature(), V = shownVolume();
        EXPECT_EQ(T < 583.15, c.warning.startsWith("warning, irrelevant"));
        EXPECT_LT(std::fabs(Determinant(EOS::CriticalMatrix(c.x, T, V)) /
                            Determinant(EOS::CriticalMatrix(c.x, 1.05 * T, 1.05 * V))),
                  1e-9);
    }
}

TEST_F(CriticalPointTest, ACompositionThatIsNotWholeIsRefused) {
    EOS::MoleFractions = {0.5, 0.4, 0, 0, 0};
    Activate(w);
    calculate();
    EXPECT_EQ(text("warning"), "composition sum ≠ 100%, adjust fractions!");
    expectNoResults();
    EXPECT_EQ(compositions()->rowCount(), 0);
}

TEST_F(CriticalPointTest, ResetsAndTheBracketChoice) {
    Click(w, "kgm3");
    Click(w, "Celsius");
    manual("40", "60");
    Enter(w, "dataEntryCor", "0.5");
    calculate();
    ASSERT_NE(text("ResultV"), "");

    // A typed bracket entry clears the results and the list; the shared values stay.
    Enter(w, "dataEntryLower", "41");
    expectNoResults();
    EXPECT_EQ(compositions()->rowCount(), 0);
    EXPECT_NE(EOS::LastVolume, 0);

    Click(w, "ChoiceAuto");
    EXPECT_EQ(text("dataEntryLower"), "---");
    EXPECT_EQ(text("dataEntryUpper"), "---");
    EXPECT_EQ(EOS::LastVolume, 0);
    Click(w, "ChoiceMan");
    EXPECT_EQ(text("dataEntryLower"), "");
    EXPECT_EQ(text("dataEntryUpper"), "");

    calculate();  // limits now empty
    EXPECT_EQ(text("warning"), "error: put valid numbers for the bracketing molar volumes");
    Click(w, "Clear");
    EXPECT_TRUE(IsSelected(w, "ChoiceAuto"));
    EXPECT_FALSE(IsSelected(w, "ChoiceMan"));
    EXPECT_EQ(text("dataEntryCor"), "1.0");
    EXPECT_EQ(text("warning"), "");
    EXPECT_TRUE(IsSelected(w, "kgm3"));
    EXPECT_TRUE(IsSelected(w, "Celsius"));
    EXPECT_EQ(EOS::LastTemperature + EOS::LastPressure + EOS::LastVolume, 0);
    calculate();  // in the units kept
    EXPECT_NEAR(shownTemperature(), 630.753 - 273.15, 5e-4);
    EXPECT_TRUE(text("DensityResult").startsWith("corresponding molar volume = 52.94"));
}

// The layout's captions carry a leading blank; an activation captions the unit buttons without it.
TEST_F(CriticalPointTest, TheUnitButtonsAreCaptionedOnActivation) {
    EXPECT_EQ(text("cm3mol"), "cm³/mol");
    EXPECT_EQ(text("kgm3"), "g/cm³");
    Click(w, "kgm3");
    activate();
    EXPECT_EQ(text("cm3mol"), "cm³/mol");
    EXPECT_EQ(text("kgm3"), "g/cm³");
}

TEST_F(CriticalPointTest, ANewCompositionClearsTheResultOnActivation) {
    calculate();
    Activate(w);  // the same composition: the result stays
    EXPECT_NE(text("ResultV"), "");
    EOS::MoleFractions = {0.8, 0, 0.2, 0, 0};
    Activate(w);
    expectNoResults();
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(text("DensityResult"), "corresponding density");
    EXPECT_EQ(compositions()->rowCount(), 0);
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CH4");
    Click(w, "kgm3");
    expectNoResults();
    EXPECT_EQ(text("DensityResult"), "corresponding molar volume");
}

// The search yields: a click meanwhile starts nothing, and a close waits for its end.
TEST_F(CriticalPointTest, ClosingDuringASearch) {
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields != 3) return;
        Click(w, "Clear");
        w->close();
    });
    calculate();
    EXPECT_GT(yields, 3);
    EXPECT_NEAR(shownVolume(), 52.9419, 5e-5);  // the run went to its end, "clear all" never ran
    EXPECT_EQ(text("dataEntryLower"), "---");
    QPointer<CriticalPointWindow> watched = w;
    FlushDeletes();
    EXPECT_FALSE(watched);
    EXPECT_FALSE(OpenWindow<CriticalPointWindow>());
}

TEST_F(CriticalPointTest, TheDispatcherOpensItAndItOpensOneAnalysisWindow) {
    w->close();
    FlushDeletes();
    ASSERT_TRUE(OpenWindowOf(CalculationWindowOpeners(), "CriticalPoint"));
    CriticalPointWindow* opened = OpenWindow<CriticalPointWindow>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), "Critical Point");
    EXPECT_EQ(opened->centralWidget()->size(), QSize(540, 720));
    EXPECT_EQ(TextOf(opened, "dataEntryCor"), "1.0");
    EXPECT_TRUE(IsSelected(opened, "Kelvin") && IsSelected(opened, "cm3mol") && IsSelected(opened, "ChoiceAuto"));

    Click(opened, "Analysis");
    MathAnalCrit* analysis = OpenWindow<MathAnalCrit>();
    ASSERT_TRUE(analysis);
    Enter(analysis, "dataEntryLower", "40");
    Click(opened, "Analysis");
    EXPECT_EQ(OpenWindow<MathAnalCrit>(), analysis);
    EXPECT_EQ(TextOf(analysis, "dataEntryLower"), "40");
    EXPECT_EQ(analysis->windowTitle(), "Mathematical Analysis Critical Point");
}

class CriticalAnalysisTest : public WindowDriver<MathAnalCrit> {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        EOS::MoleFractions = Reference;
        open(MathAnalCritInstance());
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        CalcWindowTest::TearDown();
    }

    void limits(const QString& lower, const QString& upper) {
        type("dataEntryLower", lower);
        type("dataEntryUpper", upper);
    }
    QString path() const { return QDir(folder.path()).absoluteFilePath("crit.txt"); }
    QByteArray file() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<QByteArray> lines() const {
        QList<QByteArray> l = file().split('\n');
        EXPECT_EQ(l.last(), "");  // every line ended, nothing after the last
        l.removeLast();
        return l;
    }

    QTemporaryDir folder;
    QString previous;
};

// Each row against direct calls: the spinodal temperature in °C and the
// critical determinant there, at volumes reached by repeated addition.
TEST_F(CriticalAnalysisTest, TheTableOfTheReferenceMixture) {
    limits("40", "60");
    click("calculate");
    QTableWidget* list = List(w);
    ASSERT_EQ(list->rowCount(), 101);
    EXPECT_EQ(Cell(list, 0, 0), "40");
    EXPECT_EQ(Cell(list, 1, 0), "40.2");
    EXPECT_EQ(Cell(list, 2, 0), "40.4");  // 40.400000000000006 as added up
    const std::vector<double> volumes = EOS::TableArguments(40, 60, 100);
    for (int k = 0; k < 101; ++k) {
        const double V = volumes[k];
        EXPECT_EQ(Cell(list, k, 0), ArgumentText(V)) << k;
        const double T = EOS::SpinodalTemperature(Reference, V, 1000, 1373.15).Root;  // the first bracket serves here
        ASSERT_GT(T, 573.15) << k;
        EXPECT_EQ(Cell(list, k, 1), N(T - 273.15)) << k;
        EXPECT_EQ(Cell(list, k, 2), N(Determinant(EOS::CriticalMatrix(Reference, T, V)))) << k;
    }
    EXPECT_NEAR(TextNumber(Cell(list, 100, 0)), 60, 1e-12);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Molar Volume");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Temperature (spin)");
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), "Determinant (crit)");
    EXPECT_EQ(text("warning"), "");
    EXPECT_EQ(EOS::PrevMoleFractions, Reference);
}

// Two rows where the determinant changes sign bracket the critical point that
// the critical-point window then finds between them.
TEST_F(CriticalAnalysisTest, ItsBracketLeadsTheSearchToTheCriticalPoint) {
    limits("40", "60");
    click("calculate");
    QTableWidget* list = List(w);
    int sign = -1;
    for (int k = 0; k < 100; ++k)
        if ((TextNumber(Cell(list, k, 2)) < 0) != (TextNumber(Cell(list, k + 1, 2)) < 0)) sign = k;
    ASSERT_GE(sign, 0);
    CriticalPointWindow* c = Open<CriticalPointWindow>();
    Click(c, "ChoiceMan");
    Enter(c, "dataEntryLower", Cell(list, sign, 0));
    Enter(c, "dataEntryUpper", Cell(list, sign + 1, 0));
    Click(c, "calculate");
    const double V = TextNumber(TextOf(c, "ResultV"));
    EXPECT_NEAR(V, 52.9419, 5e-5);
    EXPECT_LE(TextNumber(Cell(list, sign, 0)), V);
    EXPECT_GE(TextNumber(Cell(list, sign + 1, 0)), V);
}

TEST_F(CriticalAnalysisTest, LimitsThatAreNotPositiveVolumes) {
    const std::pair<const char*, const char*> cases[] = {{"", "60"}, {"40", ""}, {"0", "60"}, {"-5", "60"}, {"abc", "60"}};
    for (const auto& [lower, upper] : cases) {
        limits("40", "60");
        click("calculate");
        limits(lower, upper);
        EOS::PrevMoleFractions = {};
        click("calculate");
        EXPECT_EQ(text("warning"), "boundaries are not defined") << lower << " " << upper;
        EXPECT_EQ(list()->rowCount(), 0);
        EXPECT_EQ(EOS::PrevMoleFractions, Reference);
    }
    // A valid calculation clears the message.
    limits("50", "50");
    click("calculate");
    EXPECT_EQ(text("warning"), "");
    ASSERT_EQ(list()->rowCount(), 101);
    EXPECT_EQ(cell(100, 0), "50");
}

// Below the minimum volume (7.64 cm3/mol here) no spinodal exists: those cells stay
// empty in the table, and the file writes 0 for them.
TEST_F(CriticalAnalysisTest, PointsWithoutSpinodalTemperature) {
    const double Vmin = EOS::MinimumVolume(Reference);
    limits("5", "10");
    click("calculate");
    click("Export");
    QTableWidget* list = List(w);
    ASSERT_EQ(list->rowCount(), 101);
    const QList<QByteArray> written = lines();
    ASSERT_EQ(written.size(), 101);
    int empty = 0;
    for (int k = 0; k < 101; ++k) {
        const double V = TextNumber(Cell(list, k, 0));
        const bool none = Cell(list, k, 1).isEmpty();
        empty += none;
        EXPECT_EQ(Cell(list, k, 2).isEmpty(), none) << k;
        if (V <= Vmin) {
            EXPECT_TRUE(none) << k;
        }
        if (none) {
            EXPECT_EQ(written[k], (Cell(list, k, 0) + ", 0, 0").toUtf8()) << k;
        }
    }
    EXPECT_GT(empty, 40);
    EXPECT_LT(empty, 101);
}

// The file: 101 lines "V, T, D" with T in K, from the entries as they stand.
TEST_F(CriticalAnalysisTest, TheExportFile) {
    ASSERT_TRUE(WriteResultFile("crit.txt", QStringList(300, "old")).Written());
    limits("40", "60");
    click("Export");  // without a table first
    EXPECT_EQ(text("warning"), "written to " + path());
    EXPECT_EQ(list()->rowCount(), 0);
    QList<QByteArray> written = lines();
    ASSERT_EQ(written.size(), 101);
    // Golden lines: the volumes as reached by addition, the reference determinant at 40 cm3/mol.
    EXPECT_TRUE(written[0].startsWith("40, 610.1392"));
    EXPECT_TRUE(written[1].startsWith("40.2, "));
    EXPECT_TRUE(written[2].startsWith("40.4, "));  // 40.400000000000006 as added up
    const QList<QByteArray> first = written[0].split(',');
    ASSERT_EQ(first.size(), 3);
    EXPECT_NEAR(first[2].trimmed().toDouble(), -1.6005e13, 5e-4 * 1.6005e13);
    const std::vector<double> volumes = EOS::TableArguments(40, 60, 100);
    for (int k = 0; k < 101; ++k) {
        const QByteArray& line = written[k];
        const QList<QByteArray> fields = line.split(',');
        ASSERT_EQ(fields.size(), 3) << line.constData();
        const double V = volumes[k], T = fields[1].mid(1).toDouble();
        EXPECT_EQ(line, (ArgumentText(V) + ", " + N(T) + ", " + N(Determinant(EOS::CriticalMatrix(Reference, T, V)))).toUtf8());
    }
    // A second export replaces the file; so does one after a table.
    click("calculate");
    click("Export");
    ASSERT_EQ(lines().size(), 101);
    for (int k = 0; k < 101; ++k)
        EXPECT_EQ(lines()[k].split(',')[1].mid(1).toDouble() - 273.15, TextNumber(cell(k, 1))) << k;
}

TEST_F(CriticalAnalysisTest, AnExportWithoutLimitsWritesNothing) {
    ASSERT_TRUE(WriteResultFile("crit.txt", {"old"}).Written());
    limits("", "60");
    click("Export");
    EXPECT_EQ(text("warning"), "boundaries are not defined");
    EXPECT_EQ(file(), "old\n");
}

TEST_F(CriticalAnalysisTest, AnExportToAReadOnlyFolderSaysSo) {
    ASSERT_TRUE(WriteResultFile("crit.txt", {"old"}).Written());
    limits("40", "60");
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";
    click("Export");
    EXPECT_TRUE(text("warning").startsWith("not written: " + path() + ": ")) << text("warning").toStdString();
    EXPECT_EQ(file(), "old\n");
}

TEST_F(CriticalAnalysisTest, EditsAndANewCompositionEmptyTheTable) {
    limits("40", "60");
    click("calculate");
    activate();
    EXPECT_EQ(list()->rowCount(), 101);
    type("dataEntryUpper", "61");
    EXPECT_EQ(list()->rowCount(), 0);
    limits("", "60");
    click("calculate");
    ASSERT_EQ(text("warning"), "boundaries are not defined");
    type("dataEntryLower", "4");
    EXPECT_EQ(text("warning"), "");

    limits("40", "60");
    click("calculate");
    EOS::MoleFractions = {0.8, 0, 0.2, 0, 0};
    activate();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_EQ(text("dataEntryLower"), "40");
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CH4");
}

TEST_F(CriticalAnalysisTest, ClosingDuringATable) {
    limits("40", "60");
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields == 50) w->close();
    });
    click("calculate");
    EXPECT_EQ(list()->rowCount(), 101);  // the run went to its end
    QPointer<MathAnalCrit> watched = w;
    FlushDeletes();
    EXPECT_FALSE(watched);
}

}  // namespace
