// The computed diagrams of the notes pages as the build draws them: each picture at its canvas
// size with the table of its data beside it, and every row of those tables checked against the
// equation it must satisfy, with the library called directly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTextStream>

#include <cmath>
#include <limits>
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
    QHash<QString, std::vector<Row>> rows;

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
    {"Duan2003y", {301, 155}, {"bubble"}},
    {"Fig2last", {250, 185}, {"slv"}},
    {"Fig4last", {250, 183}, {"slv"}},
};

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
        for (const char* kind : d.kinds) EXPECT_GE(t.rows.value(kind).size(), 2u) << kind;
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
    const auto& rows = a.rows.value("parameter");
    ASSERT_GE(rows.size(), 100u);
    for (const Table::Row& r : rows)
        EXPECT_EQ(r.values[1], EOS::PerturbationModel::Parameters(EOS::NaCl, r.values[0]).a) << r.values[0];
    EXPECT_LT(rows.front().values[0], 540.3);
    EXPECT_GT(rows.back().values[0], 1000);

    const Table k = Read("aH2O-CH4x");
    const unsigned present = EOS::PerturbationModel::Has(EOS::H2O) | EOS::PerturbationModel::Has(EOS::CH4);
    bool below = false, above = false;
    for (const Table::Row& r : k.rows.value("parameter")) {
        const double T = r.values[0];
        EXPECT_EQ(r.values[1], EOS::PerturbationModel::InteractionFactors(present, T)({EOS::H2O, EOS::CH4})) << T;
        below = below || (T < 712 && r.values[1] != 1);
        above = above || (T > 712 && r.values[1] == 1);
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

// Every point of the isochores is a root of the pressure at its molar volume (the corrected
// volume where the host is taken into account), and each isochore starts on the liquid-vapour
// curve of water: its first point is the bubble point of water at that temperature.
TEST_F(DiagramTables, IsochorePointsAreRootsOfThePressureAndStartAtHomogenisation) {
    const Table t = Read("Vcorrection");
    const auto& rows = t.rows.value("isochore");
    ASSERT_GE(rows.size(), 40u);
    QHash<QString, int> series;
    QString previous;
    for (const Table::Row& r : rows) {
        const EOS::Composition x = t.Fractions("isochore", r, "x");
        const double T = t.At("isochore", r, "T K"), P = t.At("isochore", r, "P MPa"), V = t.At("isochore", r, "V cm3/mol");
        EXPECT_NEAR(EOS::PressureTV(x, T, V), P, 1e-6 * std::max(1.0, P)) << r.series.toStdString() << " " << T;
        EXPECT_TRUE(EOS::InsideModelRange(x, T, P)) << T << " " << P;
        if (r.series == previous) continue;
        previous = r.series;
        ++series[r.series];
        // The first point of a run: the homogenisation of the fluid into liquid.
        EOS::BubbleDewInput input;
        input.Bulk = x;
        input.Start = EOS::BubbleDewFirstApproach(x, EOS::Homogenisation::BubblePoint, EOS::GivenCondition::Temperature, T);
        const EOS::BubbleDewResult b = EOS::BubbleDewIteration(input);
        ASSERT_TRUE(b.Success()) << T;
        EXPECT_NEAR(b.P, P, 1e-4) << r.series.toStdString() << " " << T;
        EXPECT_NEAR(b.VX, V, 1e-3) << r.series.toStdString() << " " << T;
    }
    // Both isochores of both sides: the runs of each series.
    EXPECT_EQ(series.value("uncorrected"), 2);
    EXPECT_EQ(series.value("corrected"), 2);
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
        for (const Table::Row& r : t.rows.value("critical")) {
            const EOS::Composition x = t.Fractions("critical", r, "x");
            const double T = t.At("critical", r, "T K"), P = t.At("critical", r, "P MPa"), V = t.At("critical", r, "V cm3/mol");
            SCOPED_TRACE(testing::Message() << stem << " x(NaCl) " << x[EOS::NaCl] << " T " << T);
            const double Q = determinant(EOS::StabilityMatrix(x, T, V)), Qnear = determinant(EOS::StabilityMatrix(x, 1.05 * T, 1.05 * V));
            const double D = determinant(EOS::CriticalMatrix(x, T, V)), Dnear = determinant(EOS::CriticalMatrix(x, 1.05 * T, 1.05 * V));
            EXPECT_LT(std::abs(Q / Qnear), 1e-9);
            EXPECT_LT(std::abs(D / Dnear), 1e-9);
            EXPECT_EQ(P, EOS::PressureTV(x, T, V));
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
                             "Duan2003y"}) {
        const Table t = Read(stem);
        for (const QString& kind : {QStringLiteral("bubble"), QStringLiteral("dew")}) {
            for (const Table::Row& r : t.rows.value(kind)) {
                const double T = t.At(kind, r, "T K"), P = t.At(kind, r, "P MPa");
                const EOS::Composition X = t.Fractions(kind, r, "xL"), Y = t.Fractions(kind, r, "xV");
                const double VX = t.At(kind, r, "VL cm3/mol"), VY = t.At(kind, r, "VV cm3/mol");
                SCOPED_TRACE(testing::Message() << stem << " " << kind.toStdString() << " " << r.series.toStdString() << " T " << T
                                                << " P " << P);
                EXPECT_NEAR(EOS::PressureFromTerms(X, T, VX), P, EOS::VolumeResidualTolerance(P));
                EXPECT_NEAR(EOS::PressureFromTerms(Y, T, VY), P, EOS::VolumeResidualTolerance(P));
                EXPECT_LT(VX, VY);
                EXPECT_TRUE(EOS::InsideModelRange(Y, T, P));
                EOS::FugacitiesFromTerms(X, T, P, VX);
                const EOS::Vector5 fX = EOS::FugacityValues;
                EOS::FugacitiesFromTerms(Y, T, P, VY);
                const EOS::Vector5 fY = EOS::FugacityValues;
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
    // The first picture shows halite-saturated liquids, the second sylvite-saturated ones.
    const struct {
        const char* stem;
        std::int64_t salt;
    } pictures[] = {{"Fig2last", 3}, {"Fig4last", 4}};
    for (const auto& [stem, saturating] : pictures) {
        const Table t = Read(stem);
        ASSERT_GE(t.rows.value("slv").size(), 300u) << stem;
        for (const Table::Row& row : t.rows.value("slv")) {
            const double r = t.At("slv", row, "r"), T = t.At("slv", row, "T K");
            SCOPED_TRACE(testing::Message() << stem << " r " << r << " T " << T);
            ASSERT_GT(T, 573.15);
            const std::int64_t salt = r >= EOS::SLVRatioSecant(5, T) ? 3 : 4;
            const double w = EOS::SLVLiquidus(salt, T, r);
            const double n = (1 - w) * r;
            const double k = (1 - n) - w;
            EXPECT_EQ(salt, saturating);
            EXPECT_EQ(t.At("slv", row, "salt"), salt);
            EXPECT_EQ(t.At("slv", row, "x H2O"), w);
            EXPECT_EQ(t.At("slv", row, "x NaCl"), n);
            EXPECT_EQ(t.At("slv", row, "x KCl"), k);
            const double P = EOS::SLVCurvePressure(salt, w, n, k, T);
            EXPECT_GT(P, 0);
            EXPECT_EQ(t.At("slv", row, "P MPa"), P);
        }
    }
}

}  // namespace
