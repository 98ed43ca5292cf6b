// The isochore window, driven through its widgets: its points against the
// equation of state, the quartz-host correction, its messages and its export file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <vector>

#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "tests/gui/ReadOnlyFolder.h"
#include "windows/calc/Isochore.h"

namespace {

const QString& MixtureRangeWarning = WaterMethaneRangeText;

class IsochoreDriver : public WindowDriver<Isochore> {
public:
    void SetUp() override {
        CalcWindowTest::SetUp();
        open(IsochoreInstance());
    }
    // The entries in the order the window asks for them: the volume first, since it
    // empties the others. A reference temperature switches the correction on.
    void enter(const QString& V, const QString& lower, const QString& upper, const QString& step,
               const char* reference = nullptr) {
        click(reference ? "RadioButtonYes" : "RadioButtonNo");
        type("dataEntryV", V);
        if (reference) type("Tstart", reference);
        type("minimum", lower);
        type("maximum", upper);
        type("interval", step);
    }
    void calculate(const QString& V, const QString& lower, const QString& upper, const QString& step,
                   const char* reference = nullptr) {
        enter(V, lower, upper, step, reference);
        click("calculate");
    }
    QColor tstartBackground() const { return w->control<QLineEdit>("Tstart")->palette().color(QPalette::Base); }
    // Nothing on screen belongs to a calculation.
    void expectNoResults() {
        EXPECT_EQ(list()->rowCount(), 0);
        EXPECT_EQ(text("filename1"), "");
        EXPECT_EQ(text("filename2"), "");
    }

    // The temperatures (K) of a range, each the one before plus the step.
    static std::vector<double> Temperatures(double fromC, double toC, double step) {
        std::vector<double> T;
        for (double t = fromC + EOS::CelsiusZero; t <= toC + EOS::CelsiusZero; t += step) T.push_back(t);
        return T;
    }
    // The list's pressure of a point: the number, or "no conv." where the model has none.
    static QString PressureCell(double P) { return P == 0 ? QString("no conv.") : N(P); }
};

}  // namespace

TEST_F(IsochoreDriver, OpensAsLaidOut) {
    EXPECT_EQ(w->windowTitle(), "Isochore");
    EXPECT_EQ(w->centralWidget()->size(), QSize(455, 758));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(selected("RadioButtonNo"));
    EXPECT_FALSE(selected("RadioButtonYes"));
    EXPECT_TRUE(selected("cm3mol"));
    EXPECT_EQ(text("cm3mol"), " cm³/mol");
    EXPECT_EQ(text("kgm3"), " g/cm³");
    EXPECT_EQ(text("Label1"), "cm³/mol");
    for (const char* empty : {"dataEntryV", "minimum", "maximum", "interval", "Tstart", "Pstart", "warning"})
        EXPECT_EQ(text(empty), "") << empty;
    expectNoResults();
    EXPECT_EQ(list()->horizontalHeaderItem(0)->text(), "Temperature (˚C)");
    EXPECT_EQ(list()->horizontalHeaderItem(1)->text(), "Pressure (MPa)");
    EXPECT_EQ(text("Density"), "corresponding density");
    // The lighter grey of the layout: no handler ran for the initial selection.
    EXPECT_EQ(tstartBackground(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_FALSE(w->control<QLineEdit>("Tstart")->isReadOnly());
    EXPECT_EQ(text("FluidComponent"), "Fluid  H2O-CH4");
}

TEST_F(IsochoreDriver, EachPointIsThePressureOfTheIsochoreAtItsTemperature) {
    struct Case {
        const char *from, *to, *step;
        int rows;
        int withoutPressure;  // the first rows, at and below 0 °C
    };
    const Case cases[] = {
        {"100", "200", "10", 11, 0},
        {"100", "205", "10", 11, 0},
        {"0", "100", "0.1", 1000, 1},
        {"-10", "10", "5", 5, 3},
        {"100", "200", "1e308", 1, 0},  // the lower limit itself, whatever the step
    };
    const double V = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " step " << c.step);
        calculate(N(V), c.from, c.to, c.step);
        EXPECT_TRUE(text("warning").startsWith(MixtureRangeWarning));  // below 573 K
        const std::vector<double> T =
            Temperatures(TextNumber(c.from), TextNumber(c.to), TextNumber(c.step));
        ASSERT_EQ(list()->rowCount(), c.rows);
        ASSERT_EQ(static_cast<int>(T.size()), c.rows);
        ASSERT_EQ(static_cast<int>(EOS::IsochoreTable.size()), c.rows);
        for (int j = 0; j < c.rows; ++j) {
            const double P = EOS::PressureFromSets(WaterMethane, T[j], V).value_or(0);
            ASSERT_EQ(P == 0, j < c.withoutPressure) << j;
            ASSERT_EQ(cell(j, 0), ArgumentText(T[j], EOS::CelsiusZero)) << j;
            ASSERT_EQ(cell(j, 1), PressureCell(P)) << j;
            const std::array<double, 4> column{T[j] - EOS::CelsiusZero, P, V, 0};
            ASSERT_EQ(EOS::IsochoreTable[j], column) << j;
        }
    }
    // The sums of 0.1 fall a little behind: the last point lies just above 99.9 °C.
    calculate(N(V), "0", "100", "0.1");
    EXPECT_GT(TextNumber(cell(999, 0)), 99.9);
    EXPECT_LT(TextNumber(cell(999, 0)), 99.9 + 1e-9);
    EXPECT_EQ(cell(0, 0), "0");
}

TEST_F(IsochoreDriver, AtOrBelowTheMinimumVolumeTheMessageSaysWhy) {
    const double Vmin = EOS::MinimumVolume(WaterMethane);
    for (const double V : {Vmin, Vmin / 2}) {
        calculate("40", "100", "200", "50");
        ASSERT_EQ(list()->rowCount(), 3);
        calculate(N(V), "100", "200", "50");
        EXPECT_EQ(text("warning"), "error:  molar volume must exceed " + N(Vmin) + " cm³/mol");
        EXPECT_EQ(list()->rowCount(), 0);
    }
    // A density of 10 g/cm3 is a molar volume below the minimum too.
    click("kgm3");
    calculate("10", "100", "200", "50");
    EXPECT_EQ(text("warning"), "error:  molar volume must exceed " + N(Vmin) + " cm³/mol");
    EXPECT_EQ(list()->rowCount(), 0);
}

TEST_F(IsochoreDriver, EveryMessageAsTheEntriesDecide) {
    struct Case {
        QString V;
        const char *from, *to, *step;
        const char* reference;
        bool density;
        QString message;
    };
    const QString tooMany = "error: more than 100000 temperature points, choose a larger interval";
    const QString minimum = N(EOS::MinimumVolume(WaterMethane));
    const QString aboveMinimum = N(EOS::MinimumVolume(WaterMethane) + 0.001);  // still without a pressure
    const Case cases[] = {
        {"40", "100", "100", "10", nullptr, false, "put a valid number for upper limit"},
        {"40", "200", "100", "10", nullptr, false, "put a valid number for upper limit"},
        {"40", "-300", "100", "10", nullptr, false, "put a valid number for lower limit"},
        {"40", "-273.15", "100", "10", nullptr, false, "put a valid number for lower limit"},
        {"", "100", "200", "0", nullptr, false, "put a correct temperature interval"},
        {"", "", "", "", nullptr, false, "put a correct temperature interval"},
        {"abc", "100", "200", "10", nullptr, false, "error: define molar volume or density"},
        {"0", "100", "200", "10", nullptr, true, "error: define molar volume or density"},
        {"40", "100", "200", "-5", nullptr, false, "put a correct temperature interval"},
        // The correction needs the temperature at which the molar volume holds ...
        {"40", "100", "200", "10", "", false, "put a valid number for reference temperature"},
        {"40", "100", "200", "10", "0", false, "put a valid number for reference temperature"},
        {"40", "100", "200", "10", "-5", false, "put a valid number for reference temperature"},
        {"", "100", "200", "0", "", false, "put a valid number for reference temperature"},
        // ... and a fluid with a pressure there; at or below the minimum volume it has none anywhere.
        {minimum, "100", "200", "10", "150", false, "error:  molar volume must exceed " + minimum + " cm³/mol"},
        {aboveMinimum, "100", "200", "10", "150", false,
         "error: no pressure at the reference temperature and molar volume"},
        // Ranges that hold too many points, or whose count would never end.
        {"40", "0", "100", "0.0001", nullptr, false, tooMany},
        {"40", "100", "200", "1e-14", nullptr, false, tooMany},
        {"40", "100", "1e308", "1", nullptr, false, tooMany},
        {"40", "0", "100", "0.0001", "150", false, tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " for V " + c.V.toStdString() + " " + c.from + " to " + c.to +
                     " step " + c.step);
        click("cm3mol");
        calculate("40", "100", "200", "50");
        ASSERT_EQ(list()->rowCount(), 3);
        const auto table = EOS::IsochoreTable;
        if (c.density) click("kgm3");
        calculate(c.V, c.from, c.to, c.step, c.reference);
        EXPECT_EQ(text("warning"), c.message);
        expectNoResults();
        EXPECT_EQ(EOS::IsochoreTable, table);  // a failed calculation keeps the last table
        EXPECT_EQ(EOS::PrevMoleFractions, WaterMethane);
    }
    EOS::MoleFractions = {0.8, 0.3, 0, 0, 0};
    click("calculate");
    EXPECT_EQ(text("warning"), "composition sum ≠ 100%, adjust fractions!");
}

TEST_F(IsochoreDriver, CalculatingTwiceListsEachTemperatureOnce) {
    calculate("40", "100", "200", "10");
    click("calculate");
    EXPECT_EQ(list()->rowCount(), 11);
    EXPECT_EQ(EOS::IsochoreTable.size(), 11u);
}

// Water of 0.6 g/cm3 homogenised at 350 °C, heated in quartz to 700 °C.
TEST_F(IsochoreDriver, TheQuartzCorrectionFollowsTheHost) {
    EOS::MoleFractions = PureWater;
    activate();
    const double V = 30, T0 = 350 + EOS::CelsiusZero;
    calculate("30", "350", "700", "50", "350");
    const double P0 = EOS::PressureFromSets(PureWater, T0, V).value_or(0);
    EXPECT_EQ(text("Pstart"), N(P0) + " MPa");
    const double Q0 = EOS::QuartzMolarVolume(T0, P0)[0];
    const std::vector<double> T = Temperatures(350, 700, 50);
    ASSERT_EQ(list()->rowCount(), 8);
    ASSERT_EQ(EOS::IsochoreTable.size(), 8u);
    bool alpha = false, beta = false;
    for (int j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        const auto& [t, P, Vc, phase] = EOS::IsochoreTable[j];
        EXPECT_EQ(t, T[j] - EOS::CelsiusZero);
        EXPECT_EQ(cell(j, 0), N(t));
        EXPECT_EQ(cell(j, 1), N(P));
        // The corrected volume follows the quartz at the point's pressure, and that
        // pressure is the fluid's at the corrected volume, to the loop's tolerance.
        const std::array<double, 2> quartz = EOS::QuartzMolarVolume(T[j], P);
        EXPECT_EQ(Vc, (quartz[0] / Q0) * V);
        EXPECT_EQ(phase, quartz[1]);
        EXPECT_NEAR(EOS::PressureFromSets(PureWater, T[j], Vc).value_or(0), P, 1e-6 * std::abs(P));
        alpha = alpha || phase == 0;
        beta = beta || phase == 1;
    }
    // At the reference temperature the fluid keeps its volume and pressure.
    EXPECT_EQ(EOS::IsochoreTable[0][1], P0);
    EXPECT_EQ(EOS::IsochoreTable[0][2], V);
    EXPECT_TRUE(alpha);
    EXPECT_TRUE(beta);
}

TEST_F(IsochoreDriver, TheReferencePressureIsTheWindowsOwnNeverAStaleOne) {
    EOS::MoleFractions = PureWater;
    activate();
    const double T0 = 350 + EOS::CelsiusZero;
    enter("30", "350", "500", "50", "350");
    EXPECT_EQ(text("Pstart"), N(EOS::PressureFromSets(PureWater, T0, 30).value_or(0)) + " MPa");

    // Emptied, the reference temperature takes its pressure with it; none is used.
    type("Tstart", "");
    EXPECT_EQ(text("Pstart"), "");
    click("calculate");
    EXPECT_EQ(text("warning"), "put a valid number for reference temperature");
    for (const char* nothing : {"0", "-20"}) {
        type("Tstart", nothing);
        EXPECT_EQ(text("Pstart"), "");
    }

    // A new composition: the pressure shown and used is the new fluid's.
    type("Tstart", "350");
    click("calculate");
    ASSERT_EQ(list()->rowCount(), 4);
    const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0};
    EOS::MoleFractions = H2OCO2;
    activate();
    expectNoResults();
    const double P0 = EOS::PressureFromSets(H2OCO2, T0, 30).value_or(0);
    EXPECT_EQ(text("Pstart"), N(P0) + " MPa");
    click("calculate");
    ASSERT_EQ(list()->rowCount(), 4);
    EXPECT_EQ(EOS::IsochoreTable[0][1], P0);
    EXPECT_EQ(EOS::IsochoreTable[0][2], 30);
    // Calculated before the window learns of another composition, too: the pressure
    // shown beside the reference temperature is corrected to the one used.
    const EOS::Composition H2OCH4{0.9, 0, 0.1, 0, 0};
    EOS::MoleFractions = H2OCH4;
    click("calculate");
    const double P0CH4 = EOS::PressureFromSets(H2OCH4, T0, 30).value_or(0);
    EXPECT_EQ(EOS::IsochoreTable[0][1], P0CH4);
    EXPECT_EQ(text("Pstart"), N(P0CH4) + " MPa");

    // A reference temperature typed before the volume has no pressure yet.
    click("RadioButtonNo");
    click("RadioButtonYes");
    type("dataEntryV", "");
    type("Tstart", "350");
    EXPECT_EQ(text("Pstart"), "no pressure");
}

TEST_F(IsochoreDriver, TheCorrectionSwitchEmptiesTheReferenceAndColoursIt) {
    calculate("40", "100", "200", "50");
    type("Tstart", "150");  // not used without the correction: nothing changes
    EXPECT_EQ(text("Pstart"), "");
    EXPECT_EQ(list()->rowCount(), 3);

    click("RadioButtonYes");
    EXPECT_EQ(tstartBackground(), QColor(Qt::white));
    EXPECT_EQ(text("Tstart"), "");
    expectNoResults();
    type("Tstart", "150");
    EXPECT_EQ(text("Pstart"), N(EOS::PressureFromSets(WaterMethane, 150 + EOS::CelsiusZero, 40).value_or(0)) + " MPa");
    click("calculate");
    EXPECT_EQ(list()->rowCount(), 3);

    click("RadioButtonNo");
    EXPECT_EQ(tstartBackground(), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(text("Tstart"), "");
    EXPECT_EQ(text("Pstart"), "");
    EXPECT_FALSE(w->control<QLineEdit>("Tstart")->isReadOnly());
    expectNoResults();
    // The range stays for the next calculation.
    EXPECT_EQ(text("minimum"), "100");
    EXPECT_EQ(text("dataEntryV"), "40");
}

TEST_F(IsochoreDriver, EveryInputChangeEmptiesTheResults) {
    ExpectEveryChangeEmptiesTheResults("Isochore");
}

TEST_F(IsochoreDriver, ADensityEntryIsTheIsochoresMolarVolume) {
    EOS::MoleFractions = PureWater;
    activate();
    type("dataEntryV", "18");
    EXPECT_EQ(text("Density"), "corresponding density = " + N(18.01528 / 18) + " g/cm³");
    type("minimum", "300");
    click("kgm3");
    EXPECT_EQ(text("Label1"), "g/cm³");
    EXPECT_EQ(text("MolarVolume"), "Density");
    EXPECT_EQ(text("Density"), "corresponding molar volume");
    for (const char* emptied : {"dataEntryV", "minimum", "Tstart", "Pstart"}) EXPECT_EQ(text(emptied), "") << emptied;

    click("RadioButtonYes");
    type("dataEntryV", "1");
    EXPECT_EQ(text("Density"), "corresponding molar volume = 18.01528 cm³/mol");
    type("Tstart", "200");
    EXPECT_EQ(text("Pstart"), N(EOS::PressureFromSets(PureWater, 200 + EOS::CelsiusZero, 18.01528).value_or(0)) + " MPa");
    type("minimum", "200");
    type("maximum", "300");
    type("interval", "100");
    click("calculate");
    ASSERT_EQ(list()->rowCount(), 2);
    EXPECT_EQ(EOS::IsochoreTable[0][2], 18.01528);

    // Typing the volume again empties the entries that depend on it.
    type("dataEntryV", "0.9");
    for (const char* emptied : {"Tstart", "Pstart", "minimum", "maximum", "interval"})
        EXPECT_EQ(text(emptied), "") << emptied;
    click("cm3mol");
    EXPECT_EQ(text("Label1"), "cm³/mol");
    EXPECT_EQ(text("MolarVolume"), "Molar Volume");
    EXPECT_EQ(text("Density"), "corresponding density");
}

TEST_F(IsochoreDriver, ClearAllEmptiesTheEntriesAndWritesNoSharedValue) {
    click("kgm3");
    calculate("0.5", "100", "200", "50", "150");
    ASSERT_EQ(list()->rowCount(), 3);
    EOS::LastTemperature = EOS::LastPressure = EOS::LastVolume = 7;
    click("Clear");
    for (const char* empty : {"dataEntryV", "minimum", "maximum", "interval", "Tstart", "Pstart", "warning"})
        EXPECT_EQ(text(empty), "") << empty;
    expectNoResults();
    EXPECT_TRUE(selected("RadioButtonNo"));
    EXPECT_FALSE(selected("RadioButtonYes"));
    EXPECT_EQ(tstartBackground(), QColor(0xAA, 0xAA, 0xAA));
    EXPECT_TRUE(selected("kgm3"));  // the unit stays
    EXPECT_EQ(text("Density"), "corresponding molar volume");
    EXPECT_EQ(EOS::LastTemperature + EOS::LastPressure + EOS::LastVolume, 21);
    EXPECT_FALSE(EOS::IsochoreTable.empty());
}

TEST_F(IsochoreDriver, StatesOutsideTheModelsRangeAreWarnedOf) {
    const QString& mixtures = MixtureRangeWarning;
    struct Case {
        const char *V, *from, *to;
        const char* reference;
        QString warning;
    };
    const Case cases[] = {
        {"60", "310", "420", nullptr, ""},
        {"60", "250", "420", nullptr, mixtures},           // below 573 K
        {"60", "310", "500", nullptr, mixtures},           // above 698 K, the limit of H2O-CH4
        {"22", "310", "420", nullptr, mixtures},           // above 500 MPa
        {"60", "310", "420", "200", mixtures},             // the reference state below 573 K
        {"60", "310", "420", "400", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.V << " " << c.from << " to " << c.to);
        calculate(c.V, c.from, c.to, "50", c.reference);
        ASSERT_GT(list()->rowCount(), 0);
        // The range warning, before the note of the points that split into two phases.
        EXPECT_EQ(text("warning").section(QStringLiteral("\nunstable"), 0, 0).section(QStringLiteral("unstable"), 0, 0),
                  c.warning);
    }
}

// Pure water: the points at or below 0 MPa are warned of as a stretched liquid, the points
// whose pressure rises with the volume as unstable, from the first to the last of them, and the
// others of which another root is the stable state as metastable (EOS::LowerGibbsRoot).
TEST_F(IsochoreDriver, PointsAtOrBelow0MPaAndUnstablePointsAreWarnedOf) {
    EOS::MoleFractions = PureWater;
    activate();
    struct Case {
        const char *V, *from, *to;
        bool stretched, metastable;
    };
    const Case cases[] = {
        {"20.8386", "100", "200", true, true},  // -107 to 1.6 MPa, metastable
        {"30", "200", "350", true, true},       // unstable from 200 °C up
        {"18.5", "100", "200", false, false},
        {"100", "300", "400", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.V << " " << c.from << " to " << c.to);
        calculate(c.V, c.from, c.to, "10");
        std::vector<QString> unstable, liquidStable, vapourStable;
        for (int row = 0; row < list()->rowCount(); ++row) {
            const double T = TextNumber(cell(row, 0)) + 273.15, V = TextNumber(c.V), P = TextNumber(cell(row, 1));
            if (WaterPressureRisesWithVolume(T, V)) {
                unstable.push_back(cell(row, 0));
            } else if (const auto stable = EOS::LowerGibbsRoot(PureWater, T, P, V)) {
                (*stable == EOS::RootSide::LiquidLike ? liquidStable : vapourStable).push_back(cell(row, 0));
            }
        }
        const auto where = [](const std::vector<QString>& t) {
            return t.size() == 1 ? " at " + t.front() + " °C" : " from " + t.front() + " to " + t.back() + " °C";
        };
        QStringList expected;
        if (c.stretched) expected << StretchedLiquid;
        if (!unstable.empty()) expected << "unstable" + where(unstable) + ": splits into two phases";
        if (!liquidStable.empty())
            expected << "metastable" + where(liquidStable) + ": the liquid-like root of lower Gibbs energy is stable here";
        if (!vapourStable.empty())
            expected << "metastable" + where(vapourStable) + ": the vapour-like root of lower Gibbs energy is stable here";
        EXPECT_EQ(text("warning"), expected.join('\n'));
        EXPECT_EQ(liquidStable.size() + vapourStable.size() > 0, c.metastable);
    }
}

TEST_F(IsochoreDriver, ClosingDuringTheCalculationWaitsForItsEnd) {
    enter("40", "100", "300", "1", "150");
    int yields = 0;
    EOS::SetYieldHook([&] {
        if (++yields != 50) return;
        click("calculate");  // a second click meanwhile is not a second run
        w->close();
    });
    click("calculate");
    EOS::SetYieldHook({});
    FlushDeletes();
    EXPECT_GT(yields, 50);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(EOS::IsochoreTable.size(), 201u);
}

namespace {

// The export writes into a folder of its own, the working directory.
class IsochoreExport : public IsochoreDriver {
protected:
    void SetUp() override {
        IsochoreDriver::SetUp();
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override {
        QDir::setCurrent(previous);
        IsochoreDriver::TearDown();
    }
    QString path(const QString& name) const { return QDir(folder.path()).absoluteFilePath(name); }
    static QString Contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void expectWritten(const QString& name) {
        EXPECT_EQ(text("filename1"), "data available in:");
        // The path, breakable where its name is wider than the label.
        EXPECT_EQ(text("filename2").remove(QChar(0x200B)), path(name));
    }
    void expectRefused(const QString& why) {
        EXPECT_EQ(text("filename1"), "no data file");
        EXPECT_EQ(text("filename2"), "");
        EXPECT_EQ(text("warning"), why);
    }
    static QString Header(const QString& volume, const QString& density, bool corrected) {
        return "reference: van der Waals (1873)\n\nMolar Volume = " + volume + " cm3/mol\nDensity = " + density +
               " g/cm3\n\n" +
               (corrected ? "Temperature, Pressure, Corr. Molar Volume, Quartz\n(Celsius), (MPa), (cm3/mol), (phase)\n"
                          : "Temperature, Pressure\n(Celsius), (MPa)\n");
    }

    QTemporaryDir folder;
    QString previous;
};

const QString NotCalculated = "error: no isochore of these entries to export, calculate it first";

}  // namespace

TEST_F(IsochoreExport, WritesTheIsochoreWithItsPointsWithoutPressure) {
    calculate("40", "-10", "10", "10");
    click("Export");
    expectWritten("40.txt");
    const std::vector<double> T = Temperatures(-10, 10, 10);
    ASSERT_EQ(T.size(), 3u);
    const QString expected = Header("40", N(EOS::MixtureDensity(WaterMethane, 40)), false) +
                             N(T[0] - EOS::CelsiusZero) + ", no conversion\n" + N(T[1] - EOS::CelsiusZero) +
                             ", no conversion\n" + N(T[2] - EOS::CelsiusZero) + ", " +
                             N(EOS::PressureFromSets(WaterMethane, T[2], 40).value_or(0)) + "\n";
    EXPECT_EQ(Contents(path("40.txt")), expected);
}

// 100 °C plus 70 steps of 10 degrees, added up in K, is 800.0000000000001 °C: the list and the
// file show 800; the pressure is that of the temperature as added up, with every digit.
TEST_F(IsochoreExport, TemperaturesAddedUpReadAsTheirRoundValues) {
    const std::vector<double> T = Temperatures(100, 800, 10);
    ASSERT_EQ(T.size(), 71u);
    ASSERT_NE(T.back() - EOS::CelsiusZero, 800);  // the tail this test is about
    calculate("40", "100", "800", "10");
    ASSERT_EQ(list()->rowCount(), 71);
    EXPECT_EQ(cell(70, 0), "800");
    const QString P = N(EOS::PressureFromSets(WaterMethane, T.back(), 40).value_or(0));
    EXPECT_EQ(cell(70, 1), P);
    click("Export");
    expectWritten("40.txt");
    EXPECT_TRUE(Contents(path("40.txt")).endsWith("\n800, " + P + "\n"));
}

TEST_F(IsochoreExport, WritesTheCorrectedIsochoreWithItsQuartzPhases) {
    EOS::MoleFractions = PureWater;
    activate();
    calculate("30", "0", "700", "100", "350");
    click("Export");
    expectWritten("30.txt");
    const QString header = Header("30", N(EOS::MixtureDensity(PureWater, 30)), true);
    const QString file = Contents(path("30.txt"));
    ASSERT_TRUE(file.startsWith(header));
    QStringList lines = file.mid(header.size()).split('\n');
    ASSERT_EQ(lines.takeLast(), "");  // the last line ends too
    const std::vector<double> T = Temperatures(0, 700, 100);
    ASSERT_EQ(lines.size(), 8);
    // At 0 °C the fluid has no pressure: two fields under the four headings.
    EXPECT_EQ(lines[0], "0, no conversion");
    const double T0 = 350 + EOS::CelsiusZero, V = 30;
    const double Q0 = EOS::QuartzMolarVolume(T0, EOS::PressureFromSets(PureWater, T0, V).value_or(0))[0];
    QStringList phases;
    for (int j = 1; j < 8; ++j) {
        SCOPED_TRACE(lines[j].toStdString());
        const QStringList fields = lines[j].split(", ");
        ASSERT_EQ(fields.size(), 4);
        EXPECT_EQ(fields[0], N(T[j] - EOS::CelsiusZero));
        const double P = TextNumber(fields[1]), Vc = TextNumber(fields[2]);
        const std::array<double, 2> quartz = EOS::QuartzMolarVolume(T[j], P);
        EXPECT_EQ(Vc, (quartz[0] / Q0) * V);
        EXPECT_NEAR(EOS::PressureFromSets(PureWater, T[j], Vc).value_or(0), P, 1e-6 * std::abs(P));
        EXPECT_EQ(fields[3], quartz[1] == 0 ? "alpha" : "beta");
        phases << fields[3];
    }
    EXPECT_TRUE(phases.contains("alpha"));
    EXPECT_TRUE(phases.contains("beta"));
}

// Near the alpha-beta transition of quartz the correction can swing between the two phases
// until its passes run out: the pressure of its last pass belongs to no volume of the
// fluid, and neither the list nor the file shows it as the isochore's.
TEST_F(IsochoreExport, ACorrectionThatDoesNotSettleHasNoPressure) {
    EOS::MoleFractions = PureWater;
    activate();
    const double V = 22, T0 = 200 + EOS::CelsiusZero, T = 755 + EOS::CelsiusZero;
    const EOS::IsochoreResult r = EOS::Isochore(PureWater, V, T, T + 0.5, 1, T0, 10);
    ASSERT_EQ(r.Points.size(), 1u);
    ASSERT_FALSE(r.Points[0].Converged);  // the case this test is about
    ASSERT_NE(r.Points[0].P, 0);

    calculate("22", "755", "755.5", "1", "200");
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), "no conv.");
    EXPECT_EQ(EOS::IsochoreTable[0][1], 0);
    click("Export");
    expectWritten("22.txt");
    EXPECT_TRUE(Contents(path("22.txt")).endsWith("\n" + ArgumentText(r.Points[0].T, EOS::CelsiusZero) + ", no conversion\n"));
}

TEST_F(IsochoreExport, ADensityNamesTheFileAfterItsMolarVolume) {
    EOS::MoleFractions = PureWater;
    activate();
    click("kgm3");
    calculate("0.9", "400", "500", "100");
    click("Export");
    const double V = 18.01528 / 0.9;
    const QString name = N(V) + ".txt";
    expectWritten(name);
    const QStringList lines = Contents(path(name)).split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[2], "Molar Volume = " + N(V) + " cm3/mol");
    EXPECT_TRUE(lines[3].startsWith("Density = "));
    EXPECT_NEAR(TextNumber(lines[3].mid(10).section(' ', 0, 0)), 0.9, 1e-15);  // the number before its unit
}

TEST_F(IsochoreExport, RefusesWhatIsNotTheIsochoreOfTheEntries) {
    // Before any calculation: not even a header is written.
    enter("40", "100", "200", "50");
    click("Export");
    expectRefused(NotCalculated);
    EXPECT_FALSE(QFile::exists(path("40.txt")));

    click("calculate");
    click("Export");
    const QString written = Contents(path("40.txt"));
    ASSERT_FALSE(written.isEmpty());
    const struct {
        const char* what;
        std::function<void(IsochoreDriver&)> make;
    } changes[] = {
        {"a longer range", [](auto& d) { d.type("maximum", "300"); }},
        {"another interval", [](auto& d) { d.type("interval", "25"); }},
        {"the correction switched on", [](auto& d) { d.click("RadioButtonYes"); }},
        {"a failed calculation", [](auto& d) {
             d.type("interval", "0");
             d.click("calculate");
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        calculate("40", "100", "200", "50");
        change.make(*this);
        click("Export");
        expectRefused(NotCalculated);
        EXPECT_EQ(Contents(path("40.txt")), written);  // the earlier file is left as it was
    }
}

TEST_F(IsochoreExport, AFailedWriteSaysSoAndKeepsTheOldFile) {
    calculate("40", "100", "200", "50");
    click("Export");
    const QString old = Contents(path("40.txt"));
    ASSERT_FALSE(old.isEmpty());
    calculate("40", "100", "300", "50");
    const QString rangeWarning = text("warning");
    {
        ReadOnlyFolder readOnly(folder.path());
        if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";
        click("Export");
        EXPECT_EQ(text("filename1"), "no data file");
        EXPECT_EQ(text("filename2"), "");
        EXPECT_TRUE(text("warning").startsWith("not written: " + path("40.txt") + ": "));
        EXPECT_GT(text("warning").size(), QString("not written: " + path("40.txt") + ": ").size());
    }
    EXPECT_EQ(Contents(path("40.txt")), old);
    // Once the folder takes files again, the export succeeds and the failure goes.
    click("Export");
    expectWritten("40.txt");
    EXPECT_EQ(text("warning"), rangeWarning);
    EXPECT_EQ(Contents(path("40.txt")).count('\n'), 7 + 5);
}

TEST_F(IsochoreExport, ExportingTwiceLeavesOneFileAndTwoVolumesTwo) {
    calculate("40", "100", "200", "50");
    click("Export");
    click("Export");
    EXPECT_EQ(Contents(path("40.txt")).count("reference:"), 1);
    EXPECT_EQ(Contents(path("40.txt")).count('\n'), 7 + 3);
    calculate("45", "100", "200", "50");
    click("Export");
    EXPECT_EQ(QDir(folder.path()).entryList({"*.txt"}), QStringList({"40.txt", "45.txt"}));
}
