// The computed diagrams of the notes pages as the build draws them: each picture at its canvas
// size with the table of its data beside it, and every row of those tables checked against the
// equation it must satisfy, with the library called directly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "eos/EOS.h"
#include "eos/model/PerturbationModel.h"

namespace {

const QString PictureDir = QStringLiteral(KESTIN_PICTURE_DIR);

// One table: its rows by kind, each with its series and its numbers, and the columns of each
// kind from its header line "# kind,series,columns...".
struct Table {
    struct Row {
        QString series;
        std::vector<double> values;
    };
    QHash<QString, QStringList> columns;
    std::map<QString, std::vector<Row>> rows;
    QStringList titles, legends;  // what the picture says it shows

    // The rows of one kind, held by the table: a reference to one of them stays valid.
    const std::vector<Row>& Rows(const QString& kind) const {
        static const std::vector<Row> none;
        const auto found = rows.find(kind);
        return found == rows.end() ? none : found->second;
    }

    // The number of the row in the named column.
    double At(const QString& kind, const Row& row, const QString& column) const {
        const qsizetype i = columns.value(kind).indexOf(column);
        return i >= 0 && i < qsizetype(row.values.size()) ? row.values[i] : std::numeric_limits<double>::quiet_NaN();
    }
    EOS::Composition Fractions(const QString& kind, const Row& row, const QString& phase) const {
        EOS::Composition x{};
        const char* names[] = {"H2O", "CO2", "CH4", "NaCl", "KCl"};
        for (int i = 0; i < EOS::NumComponents; ++i) x[i] = At(kind, row, phase + ' ' + names[i]);
        return x;
    }
};

Table Read(const QString& stem) {
    Table t;
    QFile file(QDir(PictureDir).filePath(stem + ".csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return t;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("# title: "))) {
            t.titles << line.mid(9);
            continue;
        }
        if (line.startsWith(QLatin1String("# legend: "))) {
            t.legends << line.mid(10);
            continue;
        }
        if (line.startsWith(QLatin1String("# "))) {
            QStringList cells = line.mid(2).split(',');
            const QString kind = cells.takeFirst();
            cells.removeFirst();  // series
            t.columns.insert(kind, cells);
            continue;
        }
        QStringList cells = line.split(',');
        if (cells.size() < 2) continue;
        Table::Row row{.series = cells[1], .values = {}};
        for (qsizetype i = 2; i < cells.size(); ++i) {
            bool ok = false;
            row.values.push_back(cells[i].toDouble(&ok));
            if (!ok) row.values.back() = std::numeric_limits<double>::quiet_NaN();
        }
        t.rows[cells[0]].push_back(row);
    }
    return t;
}

class DiagramTables : public ::testing::Test {
protected:
    void SetUp() override { EOS::Initialise(); }
};

struct Computed {
    const char* stem;
    QSize canvas;
    std::vector<const char*> kinds;  // of its rows
};

const std::vector<Computed> ComputedDiagrams = {
    {"aNaClx", {400, 356}, {"parameter"}},
    {"aH2O-CH4x", {300, 270}, {"parameter"}},
    {"Vcorrection", {500, 307}, {"isochore", "bubble"}},
    {"Driesner1o", {300, 270}, {"critical"}},
    {"Driesner2o", {300, 271}, {"critical"}},
    {"AnderkoLV1o", {300, 344}, {"bubble", "dew", "critical"}},
    {"AnderkoLV2o", {300, 344}, {"bubble", "dew", "critical"}},
    {"AnderkoLV3o", {300, 312}, {"bubble", "dew", "critical"}},
    {"Duan1995x", {315, 349}, {"bubble", "dew"}},
    {"Duan1995y", {311, 337}, {"bubble", "dew"}},
    {"Duan2003x", {306, 355}, {"bubble"}},
    {"Duan2003y", {301, 355}, {"bubble"}},
    {"intersectA0", {300, 255}, {"bubble", "split", "isochore", "slv"}},
    {"intersectB0", {300, 255}, {"bubble", "split", "isochore", "slv"}},
    {"Fig2last", {250, 185}, {"slv"}},
    {"Fig4last", {250, 183}, {"slv"}},
};

// The pieces of a curve's hue in a picture: the groups of its pixels that touch one another
// across gaps of up to six pixels, where another curve crosses over it (a gap between two
// computed points spans tens of pixels).
int HuePieces(const QImage& image, const std::function<bool(QColor)>& hue) {
    const int w = image.width(), h = image.height(), reach = 6;
    std::vector<char> ink(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ink[std::size_t(y) * w + x] = hue(image.pixelColor(x, y));
    int pieces = 0;
    std::vector<char> seen(ink.size());
    for (std::size_t start = 0; start < ink.size(); ++start) {
        if (!ink[start] || seen[start]) continue;
        int size = 0;
        std::vector<std::size_t> todo{start};
        seen[start] = 1;
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            ++size;
            const int x0 = int(at % w), y0 = int(at / w);
            for (int y = std::max(0, y0 - reach); y <= std::min(h - 1, y0 + reach); ++y)
                for (int x = std::max(0, x0 - reach); x <= std::min(w - 1, x0 + reach); ++x) {
                    const std::size_t next = std::size_t(y) * w + x;
                    if (ink[next] && !seen[next]) {
                        seen[next] = 1;
                        todo.push_back(next);
                    }
                }
        }
        if (size >= 10) ++pieces;  // not a stray pixel of the JPEG
    }
    return pieces;
}

// The four-component diagram: each isotherm's bubble points are consecutive points of its grid
// (steps of 0.01 in the gas fraction), and each is drawn as one line. The two cross where they
// start, the later drawn over the earlier: together they are one piece, beside the two samples
// of the legend.
TEST_F(DiagramTables, TheFourComponentIsothermsAreEachOneLine) {
    const Table t = Read("Duan2003y");
    for (const char* series : {"300 C", "350 C"}) {
        SCOPED_TRACE(series);
        std::vector<double> gas;
        for (const Table::Row& r : t.Rows("bubble"))
            if (r.series == series) gas.push_back(t.At("bubble", r, "xL CO2") + t.At("bubble", r, "xL CH4"));
        ASSERT_GE(gas.size(), 3u);
        for (std::size_t k = 1; k < gas.size(); ++k) EXPECT_NEAR(gas[k] - gas[k - 1], 0.01, 1e-12) << k;
    }
    const QImage picture(QDir(PictureDir).filePath("Duan2003y.jpg"));
    ASSERT_FALSE(picture.isNull());
    // Blue (300 °C) or red (350 °C), and their mixture where they cross.
    EXPECT_EQ(HuePieces(picture, [](QColor c) { return c.blue() > c.green() + 25 || c.red() > c.green() + 40; }), 3);
}

// The tables as the build computes them are the ones committed beside the tests, byte for byte:
// several states can satisfy a table's equations (a fluid can have two dew points at one
// temperature), so a change of the library that moves a row, or makes one appear or vanish,
// passes every equation test and shows only here. Such a change is a deliberate step: copy the
// new table over the committed one and give the reason in the commit.
TEST_F(DiagramTables, EachTableIsTheCommittedOne) {
    const QDir committed(QStringLiteral(KESTIN_DIAGRAM_TABLES));
    const QStringList names = committed.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    EXPECT_EQ(names, QDir(PictureDir).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name));
    for (const QString& name : names) {
        QFile built(QDir(PictureDir).filePath(name)), kept(committed.filePath(name));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly)) << name.toStdString();
        const QList<QByteArray> builtLines = built.readAll().split('\n'), keptLines = kept.readAll().split('\n');
        for (qsizetype k = 0; k < std::max(builtLines.size(), keptLines.size()); ++k) {
            const QByteArray b = builtLines.value(k), c = keptLines.value(k);
            if (b == c) continue;
            ADD_FAILURE() << name.toStdString() << ", line " << k + 1 << ": built \"" << b.toStdString()
                          << "\", committed \"" << c.toStdString() << '"';
            break;
        }
    }
}

// Each computed diagram is a picture of its canvas's size, in colour (its curves), with a table
// of its points of every kind it draws.
TEST_F(DiagramTables, EachDiagramHasItsPictureAndItsTable) {
    for (const Computed& d : ComputedDiagrams) {
        SCOPED_TRACE(d.stem);
        const QImage picture(QDir(PictureDir).filePath(QString::fromLatin1(d.stem) + ".jpg"));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), d.canvas);
        bool coloured = false;
        for (int y = 0; y < picture.height() && !coloured; ++y)
            for (int x = 0; x < picture.width() && !coloured; ++x) {
                const QColor c = picture.pixelColor(x, y);
                coloured = std::abs(c.red() - c.blue()) > 60;
            }
        EXPECT_TRUE(coloured);
        const Table t = Read(QString::fromLatin1(d.stem));
        for (const char* kind : d.kinds) EXPECT_GE(t.Rows(kind).size(), 2u) << kind;
    }
}

// Each diagram names its fluid in its title or legend, the NaCl content of a brine with it, and
// says that its curves are this model's where they could be taken for published data.
TEST_F(DiagramTables, EachDiagramNamesItsFluid) {
    const QString brine6 = QStringLiteral("brine of 6 mass % NaCl");
    const std::map<QString, QStringList> named = {
        {"aNaClx", {"NaCl", "this model"}},
        {"aH2O-CH4x", {"H₂O–CH₄", "this model"}},
        {"Vcorrection", {"H₂O"}},
        {"Driesner1o", {"H₂O–NaCl", "this model's critical curve"}},
        {"Driesner2o", {"H₂O–NaCl", "this model's critical curve"}},
        {"AnderkoLV1o", {"H₂O–NaCl", "this model"}},
        {"AnderkoLV2o", {"H₂O–NaCl", "this model"}},
        {"AnderkoLV3o", {"H₂O–NaCl", "this model"}},
        {"Duan1995x", {"H₂O–CO₂–NaCl", brine6}},
        {"Duan1995y", {"H₂O–CO₂–NaCl", "brine of 2 mass % NaCl", brine6, "brine of 10 mass % NaCl"}},
        {"Duan2003x", {"H₂O–CH₄–NaCl", brine6}},
        {"Duan2003y", {"H₂O–CO₂–CH₄–NaCl", brine6}},
        {"intersectB0", {"H₂O–NaCl", "mass % NaCl"}},
        {"intersectA0", {"H₂O–NaCl", "mass % NaCl"}},
        {"Fig2last", {"H₂O–NaCl–KCl"}},
        {"Fig4last", {"H₂O–NaCl–KCl"}},
    };
    for (const Computed& d : ComputedDiagrams) {
        SCOPED_TRACE(d.stem);
        const Table t = Read(QString::fromLatin1(d.stem));
        EXPECT_FALSE(t.titles.isEmpty());
        const QString said = (t.titles + t.legends).join(QStringLiteral(" | "));
        const auto words = named.find(QString::fromLatin1(d.stem));
        ASSERT_NE(words, named.end()) << "each diagram is named here";
        for (const QString& w : words->second) EXPECT_TRUE(said.contains(w)) << w.toStdString() << " in " << said.toStdString();
    }
}

// The page lays the second H2O-NaCl diagram over the right edge of the first: both leave that
// strip of 10 pixels white.
TEST_F(DiagramTables, OverlappingDiagramsLeaveTheirSharedStripWhite) {
    const QImage first(QDir(PictureDir).filePath("AnderkoLV1o.jpg")), second(QDir(PictureDir).filePath("AnderkoLV2o.jpg"));
    ASSERT_EQ(first.width(), 300);
    ASSERT_EQ(second.width(), 300);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_GE(qGray(first.pixel(first.width() - 1 - x, y)), 245) << x << ", " << y;
            ASSERT_GE(qGray(second.pixel(x, y)), 245) << x << ", " << y;
        }
}

// a(NaCl) and the H2O-CH4 factor are the perturbation contribution's own at each temperature,
// over a range that shows the constant a(NaCl) below 540.3 K and the step of the factor to 1
// above 712 K.
TEST_F(DiagramTables, ParametersAreThoseOfThePerturbationContribution) {
    const Table a = Read("aNaClx");
    const auto& rows = a.Rows("parameter");
    ASSERT_GE(rows.size(), 100u);
    for (const Table::Row& r : rows)
        EXPECT_EQ(r.values[1], EOS::PerturbationModel::Parameters(EOS::NaCl, r.values[0]).a) << r.values[0];
    EXPECT_LT(rows.front().values[0], 540.3);
    EXPECT_GT(rows.back().values[0], 1000);

    const Table k = Read("aH2O-CH4x");
    const unsigned present = EOS::PerturbationModel::Has(EOS::H2O) | EOS::PerturbationModel::Has(EOS::CH4);
    bool below = false, above = false;
    for (const Table::Row& r : k.Rows("parameter")) {
        const double T = r.values[0];
        EXPECT_EQ(r.values[1], EOS::PerturbationModel::InteractionFactors(present, T)({EOS::H2O, EOS::CH4})) << T;
        below = below || (T < 712 && r.values[1] != 1);
        above = above || (T > 712 && r.values[1] == 1);
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

// Every point of the isochores is a root of the pressure at its molar volume (the corrected
// volume where the host is taken into account), and each isochore starts at its homogenisation
// into liquid: its first point is the bubble point of the fluid at that temperature, iterated
// from the nearest bubble point of the table's liquid-vapour curve.
TEST_F(DiagramTables, IsochorePointsAreRootsOfThePressureAndStartAtHomogenisation) {
    const struct {
        const char* stem;
        std::vector<const char*> series;  // the isochores, each started at its own homogenisation
    } diagrams[] = {{"Vcorrection", {"uncorrected", "corrected", "uncorrected", "corrected"}},
                    {"intersectA0", {"isochore"}},
                    {"intersectB0", {"isochore"}}};
    for (const auto& d : diagrams) {
        const Table t = Read(d.stem);
        const auto& rows = t.Rows("isochore");
        ASSERT_GE(rows.size(), 40u) << d.stem;
        std::vector<QString> runs;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Table::Row& r = rows[k];
            const EOS::Composition x = t.Fractions("isochore", r, "x");
            const double T = t.At("isochore", r, "T K"), P = t.At("isochore", r, "P MPa"), V = t.At("isochore", r, "V cm3/mol");
            SCOPED_TRACE(testing::Message() << d.stem << " " << r.series.toStdString() << " T " << T);
            EXPECT_NEAR(EOS::PressureFromSets(x, T, V).value_or(0), P, 1e-6 * std::max(1.0, P));
            EXPECT_TRUE(EOS::InsideModelRange(x, T, P)) << P;
            if (k > 0 && r.series == rows[k - 1].series && T > t.At("isochore", rows[k - 1], "T K")) continue;
            runs.push_back(r.series);
            const Table::Row* near = nullptr;
            for (const Table::Row& b : t.Rows("bubble"))
                if (!near || std::abs(t.At("bubble", b, "T K") - T) < std::abs(t.At("bubble", *near, "T K") - T)) near = &b;
            ASSERT_TRUE(near);
            EOS::BubbleDewInput input;
            input.Bulk = x;
            input.Start = {.T = T, .P = t.At("bubble", *near, "P MPa"), .X = x, .Y = t.Fractions("bubble", *near, "xV"),
                           .VX = t.At("bubble", *near, "VL cm3/mol"), .VY = t.At("bubble", *near, "VV cm3/mol")};
            const EOS::BubbleDewResult b = EOS::BubbleDewIteration(input);
            ASSERT_TRUE(b.Success());
            EXPECT_NEAR(b.P, P, 1e-4 * P);
            EXPECT_NEAR(b.VX, V, 1e-4 * V);
        }
        EXPECT_EQ(runs, std::vector<QString>(d.series.begin(), d.series.end())) << d.stem;
    }
}

// Inside the liquid-vapour field the isochore's pressure is the split pressure of the
// liquid-vapour procedure at its temperature and molar volume: the bulk is the two phases by
// its mass and by its volume, their fugacities are equal, and the split started from the state
// stays there. The split ends at the homogenisation, where the isochore of the fluid alone
// begins; where its pressure equals the solid-liquid-vapour pressure of the fluid's salt, the
// salt dissolves.
TEST_F(DiagramTables, IsochoreInTheLiquidVapourFieldIsTheSplitPressure) {
    for (const char* stem : {"intersectA0", "intersectB0"}) {
        const Table t = Read(stem);
        const auto& splits = t.Rows("split");
        ASSERT_GE(splits.size(), 20u) << stem;
        const double Th = t.At("isochore", t.Rows("isochore").front(), "T K");
        double lowest = INFINITY, highest = 0;
        for (const Table::Row& r : splits) {
            const EOS::Composition x = t.Fractions("split", r, "x"), X = t.Fractions("split", r, "xL"), Y = t.Fractions("split", r, "xV");
            const double T = t.At("split", r, "T K"), V = t.At("split", r, "V cm3/mol"), P = t.At("split", r, "P MPa");
            const double F = t.At("split", r, "vapour mole fraction");
            const double VX = t.At("split", r, "VL cm3/mol"), VY = t.At("split", r, "VV cm3/mol");
            SCOPED_TRACE(testing::Message() << stem << " " << r.series.toStdString() << " T " << T << " P " << P);
            EXPECT_LT(T, Th);
            if (r.series == "isochore") lowest = std::min(lowest, T), highest = std::max(highest, T);
            ASSERT_GT(F, 0);
            ASSERT_LT(F, 1);
            for (int i = 0; i < EOS::NumComponents; ++i) EXPECT_NEAR((1 - F) * X[i] + F * Y[i], x[i], 1e-8) << i;
            EXPECT_NEAR((1 - F) * VX + F * VY, V, 1e-6 * V);
            EXPECT_NEAR(EOS::PressureFromTerms(X, T, VX), P, EOS::VolumeResidualTolerance(P));
            EXPECT_NEAR(EOS::PressureFromTerms(Y, T, VY), P, EOS::VolumeResidualTolerance(P));
            const EOS::Vector5 fX = EOS::FugacitiesFromArrayForms(X, T, P, VX, false).Values;
            const EOS::Vector5 fY = EOS::FugacitiesFromArrayForms(Y, T, P, VY, false).Values;
            for (int i = 0; i < EOS::NumComponents; ++i) {
                if (!(x[i] > 0)) continue;
                EXPECT_NEAR(fX[i] / fY[i], 1, 5e-5) << i;
            }
            EOS::LiquidVapourInput again{.Bulk = x, .T = T, .V = V, .P = P, .VolumeFraction = F * VY / V, .X = X, .Y = Y,
                                         .VX = VX, .VY = VY, .TypedBracket = true, .Lower = 0.999 * P, .Upper = P};
            const EOS::LiquidVapourResult split = EOS::LiquidVapourSplit(again);
            ASSERT_TRUE(split.Converged());
            EXPECT_NEAR(split.P, P, 1e-6 * P);
        }
        // The salt dissolves at one temperature inside the field, where the two pressures agree.
        ASSERT_EQ(t.Rows("split").back().series, "dissolution") << stem;
        const Table::Row& d = t.Rows("split").back();
        const double T = t.At("split", d, "T K"), P = t.At("split", d, "P MPa");
        EXPECT_GT(T, lowest) << stem;
        EXPECT_LT(T, highest) << stem;
        const EOS::SLVPressureResult slv = EOS::SolidLiquidVapourPressure(t.Fractions("split", d, "x"), T);
        ASSERT_EQ(slv.Outcome, EOS::SLVOutcome::Found) << stem;
        EXPECT_NEAR(slv.P, P, 1e-6 * P) << stem;
    }
}

// At every critical point of the tables the determinant of the stability matrix and the
// critical determinant both vanish: next to their values 5 % further in T and V they are
// rounding; the pressure is the model's there, and a critical point of an isotherm lies at
// the isotherm's temperature.
TEST_F(DiagramTables, CriticalPointsPassTheCriticalPointTest) {
    const auto determinant = [](EOS::Matrix m) { return EOS::DeterminantLU(m).value_or(std::nan("")); };
    int checked = 0;
    for (const char* stem : {"Driesner1o", "Driesner2o", "AnderkoLV1o", "AnderkoLV2o", "AnderkoLV3o"}) {
        const Table t = Read(stem);
        for (const Table::Row& r : t.Rows("critical")) {
            const EOS::Composition x = t.Fractions("critical", r, "x");
            const double T = t.At("critical", r, "T K"), P = t.At("critical", r, "P MPa"), V = t.At("critical", r, "V cm3/mol");
            SCOPED_TRACE(testing::Message() << stem << " x(NaCl) " << x[EOS::NaCl] << " T " << T);
            const double Q = determinant(EOS::StabilityMatrix(x, T, V)), Qnear = determinant(EOS::StabilityMatrix(x, 1.05 * T, 1.05 * V));
            const double D = determinant(EOS::CriticalMatrix(x, T, V)), Dnear = determinant(EOS::CriticalMatrix(x, 1.05 * T, 1.05 * V));
            EXPECT_LT(std::abs(Q / Qnear), 1e-9);
            EXPECT_LT(std::abs(D / Dnear), 1e-9);
            EXPECT_EQ(P, EOS::PressureFromSets(x, T, V).value_or(0));
            if (r.series.endsWith(" C")) {
                EXPECT_NEAR(T, r.series.chopped(2).toDouble() + 273.15, 1e-6);
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 2 * 60 + 8);
}

// At every bubble and dew point the two phases have equal fugacities of every component at the
// point's temperature and pressure, each at its own molar volume, which is a root of the
// pressure within what the volume searches accept; the liquid is the denser phase, and the
// states lie inside the model's range. Near a critical point the compositions are sensitive to
// the volumes' last digits, so the fugacities agree to parts in a million, not to rounding.
TEST_F(DiagramTables, BubbleAndDewPointsHaveEqualFugacities) {
    int checked = 0;
    for (const char* stem : {"Vcorrection", "AnderkoLV1o", "AnderkoLV2o", "AnderkoLV3o", "Duan1995x", "Duan1995y", "Duan2003x",
                             "Duan2003y", "intersectA0", "intersectB0"}) {
        const Table t = Read(stem);
        for (const QString& kind : {QStringLiteral("bubble"), QStringLiteral("dew")}) {
            for (const Table::Row& r : t.Rows(kind)) {
                const double T = t.At(kind, r, "T K"), P = t.At(kind, r, "P MPa");
                const EOS::Composition X = t.Fractions(kind, r, "xL"), Y = t.Fractions(kind, r, "xV");
                const double VX = t.At(kind, r, "VL cm3/mol"), VY = t.At(kind, r, "VV cm3/mol");
                SCOPED_TRACE(testing::Message() << stem << " " << kind.toStdString() << " " << r.series.toStdString() << " T " << T
                                                << " P " << P);
                EXPECT_NEAR(EOS::PressureFromTerms(X, T, VX), P, EOS::VolumeResidualTolerance(P));
                EXPECT_NEAR(EOS::PressureFromTerms(Y, T, VY), P, EOS::VolumeResidualTolerance(P));
                EXPECT_LT(VX, VY);
                EXPECT_TRUE(EOS::InsideModelRange(Y, T, P));
                const EOS::Vector5 fX = EOS::FugacitiesFromArrayForms(X, T, P, VX, false).Values;
                const EOS::Vector5 fY = EOS::FugacitiesFromArrayForms(Y, T, P, VY, false).Values;
                for (int i = 0; i < EOS::NumComponents; ++i) {
                    if (!(X[i] > 0 || Y[i] > 0)) continue;
                    ASSERT_GT(fX[i], 0) << i;
                    EXPECT_NEAR(fX[i] / fY[i], 1, 5e-5) << i;
                }
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 500);
}

// Every point of the solid-liquid-vapour curves is SLVCurvePressure of the liquid that the
// liquid-vapour window prescribes for the salt ratio at that temperature: halite saturating it
// where the ratio is at least the halite-sylvite ratio SLVRatioSecant(5, T), else sylvite; its
// water fraction from SLVLiquidus, its NaCl the ratio's share of the rest. The curves hold only
// temperatures at which the window computes the pressure, above 573.15 K.
TEST_F(DiagramTables, SolidLiquidVapourPointsAreThePressureOfTheWindowsLiquid) {
    // The first picture shows halite-saturated liquids, the second sylvite-saturated ones, the
    // isochores' pictures those of their H2O-NaCl fluids.
    const struct {
        const char* stem;
        std::int64_t salt;
    } pictures[] = {{"Fig2last", 3}, {"Fig4last", 4}, {"intersectA0", 3}, {"intersectB0", 3}};
    for (const auto& [stem, saturating] : pictures) {
        const Table t = Read(stem);
        ASSERT_GE(t.Rows("slv").size(), 50u) << stem;
        for (const Table::Row& row : t.Rows("slv")) {
            const double r = t.At("slv", row, "r"), T = t.At("slv", row, "T K");
            SCOPED_TRACE(testing::Message() << stem << " r " << r << " T " << T);
            ASSERT_GT(T, 573.15);
            const std::int64_t salt = r >= EOS::SLVRatioSecant(5, T) ? 3 : 4;
            const double w = EOS::SLVLiquidus(salt, T, r);
            const double n = (1 - w) * r;
            EXPECT_EQ(salt, saturating);
            EXPECT_EQ(t.At("slv", row, "salt"), salt);
            EXPECT_EQ(t.At("slv", row, "x H2O"), w);
            EXPECT_EQ(t.At("slv", row, "x NaCl"), n);
            // KCl is the rest of the liquid: none, not a rounding below 0, where the fluid has none.
            const double k = t.At("slv", row, "x KCl");
            EXPECT_NEAR(w + n + k, 1, 1e-15);
            EXPECT_GE(k, 0);
            if (r == 1) {
                EXPECT_EQ(k, 0);
            }
            const double P = EOS::SLVCurvePressure(salt, w, n, k, T);
            EXPECT_GT(P, 0);
            EXPECT_EQ(t.At("slv", row, "P MPa"), P);
        }
    }
}

}  // namespace
