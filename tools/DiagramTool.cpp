// Computes the diagrams of the notes and explanation pages with the program's own library and
// draws each at the size of its canvas, with the table of its data beside it (file.csv).
//   DiagramTool output-folder [file...]   (all diagrams when no file is named)
#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/CompositionTexts.h"
#include "eos/EOS.h"
#include "eos/model/PerturbationModel.h"
#include "tools/DiagramChart.h"
#include "tools/DiagramCurves.h"

using namespace Diagram;

namespace {

const QColor Blue(0x1f, 0x4e, 0x8c), Red(0xc0, 0x39, 0x2b), Green(0x2e, 0x8b, 0x57), Black(Qt::black);

// ---------------------------------------------------------------------------------------------
// The parameters of the perturbation contribution against temperature
// ---------------------------------------------------------------------------------------------

void ParameterCurve(Table& table, Curve& curve, double Tmin, double Tmax, double dT, double scale,
                    const std::function<double(double)>& parameter) {
    for (double T = Tmin; T <= Tmax + dT / 2; T += dT) {
        const double value = parameter(T);
        table.Row(QStringLiteral("parameter"), curve.name, {T, value});
        curve.Add({T, value * scale});
    }
}

// aNaClx: the attraction parameter a(NaCl) of the perturbation contribution, constant below 540.3 K.
Picture NaClAttraction(Table& table) {
    table.Kind(QStringLiteral("parameter"), {QStringLiteral("T K"), QStringLiteral("a(NaCl) bar cm6/mol2")});
    Curve a{.colour = Blue};
    ParameterCurve(table, a, 300, 1200, 5, 1e-6,
                   [](double T) { return EOS::PerturbationModel::Parameters(EOS::NaCl, T).a; });
    Panel panel{.title = QStringLiteral("NaCl: this model's attraction parameter"),
                .x = {QStringLiteral("T (K)"), 300, 1200, 100},
                .y = {.title = QStringLiteral("a(NaCl) (10⁶ bar cm⁶ mol⁻²)"), .min = 0},
                .curves = {a}};
    return {.panels = {panel}};
}

// aH2O-CH4x: the interaction factor of the H2O-CH4 pair, which is 1 above 712 K.
Picture WaterMethaneFactor(Table& table) {
    table.Kind(QStringLiteral("parameter"), {QStringLiteral("T K"), QStringLiteral("k(H2O-CH4)")});
    Curve k{.colour = Blue};
    const unsigned present = EOS::PerturbationModel::Has(EOS::H2O) | EOS::PerturbationModel::Has(EOS::CH4);
    const auto factor = [&](double T) { return EOS::PerturbationModel::InteractionFactors(present, T)({EOS::H2O, EOS::CH4}); };
    ParameterCurve(table, k, 280, 712, 2, 1, factor);
    k.Break();
    ParameterCurve(table, k, 714, 1000, 2, 1, factor);
    Panel panel{.title = QStringLiteral("H₂O–CH₄: this model's interaction factor"),
                .x = {QStringLiteral("T (K)"), 280, 1000, 100}, .y = {.title = QStringLiteral("k(H₂O–CH₄)")}, .curves = {k}};
    return {.panels = {panel}};
}

// ---------------------------------------------------------------------------------------------
// Two-phase boundaries: bubble and dew points, each with both phases in the table
// ---------------------------------------------------------------------------------------------

QStringList Fractions(const QString& phase) {
    QStringList columns;
    for (const char* c : ComponentNames) columns << phase + ' ' + c;
    return columns;
}

void TwoPhaseKinds(Table& table) {
    const QStringList columns = QStringList{QStringLiteral("T K"), QStringLiteral("P MPa")} + Fractions(QStringLiteral("xL")) +
                                QStringList{QStringLiteral("VL cm3/mol")} + Fractions(QStringLiteral("xV")) +
                                QStringList{QStringLiteral("VV cm3/mol")};
    table.Kind(QStringLiteral("bubble"), columns);
    table.Kind(QStringLiteral("dew"), columns);
}

// The points of a boundary as a curve of (x(result), y(result)), and as rows of the table.
void BoundaryCurve(Table& table, Curve& curve, const QString& series, const Boundary& points,
                   EOS::Homogenisation mode, const std::function<QPointF(const EOS::BubbleDewResult&)>& at) {
    const QString kind = mode == EOS::Homogenisation::BubblePoint ? QStringLiteral("bubble") : QStringLiteral("dew");
    curve.Break();
    int piece = 0;
    for (const std::optional<BoundaryPoint>& p : points) {
        if (!p || p->piece != piece) curve.Break();
        if (!p) continue;
        piece = p->piece;
        const EOS::BubbleDewResult& r = p->result;
        std::vector<double> values{r.T, r.P};
        values.insert(values.end(), r.X.begin(), r.X.end());
        values.push_back(r.VX);
        values.insert(values.end(), r.Y.begin(), r.Y.end());
        values.push_back(r.VY);
        table.Row(kind, series, values);
        curve.Add(at(r));
    }
}

// Both phases of a two-phase state lie inside the model's range.
bool InsideRange(const EOS::BubbleDewResult& r) {
    return EOS::InsideModelRange(r.X, r.T, r.P) && EOS::InsideModelRange(r.Y, r.T, r.P);
}

// H2O-NaCl fluids by their NaCl mole fraction.
EOS::Composition WaterSalt(double x) { return {1 - x, 0, 0, x, 0}; }

// The NaCl fraction of the H2O-NaCl liquid saturated with halite at T (K).
double HaliteSaturatedNaCl(double T) { return 1 - EOS::SLVLiquidus(3, T, 1); }

// The NaCl fractions at which the critical curve of H2O-NaCl is computed.
const std::vector<double> CriticalGrid = RatioGrid(1e-4, 0.155, 80);

const QStringList CriticalColumns = Fractions(QStringLiteral("x")) +
                                    QStringList{QStringLiteral("T K"), QStringLiteral("P MPa"), QStringLiteral("V cm3/mol")};

void CriticalRow(Table& table, const QString& series, const EOS::Composition& x, const EOS::CriticalPointResult& c) {
    std::vector<double> values(x.begin(), x.end());
    values.insert(values.end(), {c.Temperature, c.Pressure, c.Volume});
    table.Row(QStringLiteral("critical"), series, values);
}

// The isotherms of H2O-NaCl (temperatures in degrees Celsius): pressure against the NaCl
// fraction of the liquid at its bubble point and of the vapour at its dew point.
Picture WaterSaltIsotherms(Table& table, const std::vector<std::pair<double, QColor>>& isotherms) {
    TwoPhaseKinds(table);
    table.Kind(QStringLiteral("critical"), CriticalColumns);
    Panel panel{.title = QStringLiteral("H₂O–NaCl: this model's isotherms"),
                .x = {.title = QStringLiteral("x(NaCl)"), .logarithmic = true}, .y = {.title = QStringLiteral("P (MPa)"), .min = 0}};
    for (const auto& [t, colour] : isotherms) {
        const double T = t + EOS::CelsiusZero;
        // Where halite saturates the liquid, at its liquidus and below its solid-liquid-vapour
        // pressure, the isotherm ends.
        const double saturated = HaliteSaturatedNaCl(T);
        const double halite = EOS::SLVCurvePressure(3, 1 - saturated, saturated, 0, T);
        const Condition condition{EOS::GivenCondition::Temperature, T,
                                  [halite](const EOS::BubbleDewResult& r) { return r.P >= halite && InsideRange(r); }};
        const Boundaries b = TwoPhaseBoundaries(WaterSalt, RatioGrid(std::clamp(saturated, 1e-3, 0.95), 1e-3, 60),
                                                RatioGrid(1e-7, 0.1, 60), condition,
                                                [](const EOS::Composition& x) { return x[EOS::NaCl]; });
        Curve curve{.name = QString::number(t) + QStringLiteral(" °C"), .colour = colour};
        const QString series = QString::number(t) + QStringLiteral(" C");
        const auto at = [](EOS::Homogenisation mode) {
            return [mode](const EOS::BubbleDewResult& r) {
                return QPointF(mode == EOS::Homogenisation::BubblePoint ? r.X[EOS::NaCl] : r.Y[EOS::NaCl], r.P);
            };
        };
        BoundaryCurve(table, curve, series, b.bubble, EOS::Homogenisation::BubblePoint, at(EOS::Homogenisation::BubblePoint));
        BoundaryCurve(table, curve, series, b.dew, EOS::Homogenisation::DewPoint, at(EOS::Homogenisation::DewPoint));
        if (const auto c = CriticalPointAtTemperature(WaterSalt, CriticalGrid, T)) {
            CriticalRow(table, series, WaterSalt(c->s), c->point);
            curve.marks.push_back({c->s, c->point.Pressure});
        }
        panel.curves.push_back(curve);
    }
    return {.panels = {panel}};
}

// A brine of NaCl (mass % of the salt in the brine) with a gas of the given mole fractions (CO2
// and CH4; the fractions of the gas sum to 1), by the gas's mole fraction in the fluid.
Family BrineWithGas(double saltMassPercent, EOS::Composition gas) {
    const double salt = saltMassPercent / EOS::MolarMasses[EOS::NaCl], water = (100 - saltMassPercent) / EOS::MolarMasses[EOS::H2O];
    return [=](double s) {
        EOS::Composition x{};
        for (int i = 0; i < EOS::NumComponents; ++i) x[i] = s * gas[i];
        x[EOS::H2O] = (1 - s) * water / (water + salt);
        x[EOS::NaCl] = (1 - s) * salt / (water + salt);
        return x;
    };
}

// The liquid of a state holds no more salt than the halite-saturated liquid of H2O-NaCl at its
// temperature, on a gas-free basis: beyond, halite would crystallise, which the diagrams leave
// out, as they leave out states outside the model's range.
bool BelowHaliteSaturation(const EOS::BubbleDewResult& r) {
    const double salt = r.X[EOS::NaCl] / (r.X[EOS::H2O] + r.X[EOS::NaCl]);
    return salt <= HaliteSaturatedNaCl(r.T) && InsideRange(r);
}

// The bubble point of a brine of NaCl fraction x at the condition, followed along H2O-NaCl from
// the halite-saturated liquid.
std::optional<BoundaryPoint> BrineBubblePoint(double x, const Condition& condition) {
    const double saturated = HaliteSaturatedNaCl(condition.value);
    if (!(saturated > x)) return std::nullopt;
    return TwoPhaseBoundary(WaterSalt, RatioGrid(saturated, x, 30), EOS::Homogenisation::BubblePoint, condition).back();
}

// One isotherm of a section: the fluids, their temperature (degrees Celsius) and the legend's
// name for it (the temperature where none is given).
struct Isotherm {
    Family family;
    QColor colour;
    double t;
    QString name{};
};

const EOS::Composition CO2{0, 1, 0, 0, 0}, CH4{0, 0, 1, 0, 0};

// Isotherms of brines with gas: the pressure of the bubble points (the fluid all liquid above
// it) and of the dew points (all vapour) against the gas fraction of the fluid.
Picture BrineGasIsotherms(Table& table, const QString& title, const std::vector<Isotherm>& isotherms,
                          const QString& gasAxis, Qt::Alignment legend = Qt::AlignTop | Qt::AlignLeft) {
    TwoPhaseKinds(table);
    // Up to the highest pressure of the model's range.
    Panel panel{.title = title, .x = {.title = gasAxis, .min = 0}, .y = {.title = QStringLiteral("P (MPa)"), .min = 0, .max = EOS::RangeHighestPressure},
                .legend = legend};
    panel.curves.push_back({.name = QStringLiteral("bubble points"), .colour = Black});
    panel.curves.push_back({.name = QStringLiteral("dew points"), .colour = Black, .style = Qt::DashLine});
    bool dewPoints = false;
    for (const Isotherm& i : isotherms) {
        const double T = i.t + EOS::CelsiusZero;
        const Condition condition{EOS::GivenCondition::Temperature, T, BelowHaliteSaturation};
        // The gas-free brine's bubble point starts the liquid's boundary.
        const std::vector<double> liquids = LinearGrid(0, 0.5, 50);
        Boundary known;
        if (const std::optional<BoundaryPoint> brine = BrineBubblePoint(i.family(0)[EOS::NaCl], condition)) {
            known.resize(liquids.size());
            known[0] = BoundaryPoint{0, brine->result, brine->piece};
        }
        const Boundaries b = TwoPhaseBoundaries(i.family, liquids, LinearGrid(0.95, 0.01, 47), condition, nullptr, known);
        const QString name = i.name.isEmpty() ? QString::number(i.t) + QStringLiteral(" °C") : i.name;
        const QString series = QString(name).replace(QStringLiteral(" °C"), QStringLiteral(" C"));
        Curve bubble{.name = name, .colour = i.colour};
        Curve dew{.colour = i.colour, .style = Qt::DashLine};
        const auto gas = [](const EOS::Composition& x) { return x[EOS::CO2] + x[EOS::CH4]; };
        BoundaryCurve(table, bubble, series, b.bubble, EOS::Homogenisation::BubblePoint,
                      [&](const EOS::BubbleDewResult& r) { return QPointF(gas(r.X), r.P); });
        BoundaryCurve(table, dew, series, b.dew, EOS::Homogenisation::DewPoint,
                      [&](const EOS::BubbleDewResult& r) { return QPointF(gas(r.Y), r.P); });
        panel.curves.push_back(bubble);
        dewPoints = dewPoints || !dew.Empty();
        panel.curves.push_back(dew);
    }
    // The legend names the dashed line only where the diagram has dew points.
    if (!dewPoints) panel.curves.erase(panel.curves.begin() + 1);
    return {.panels = {panel}};
}

// ---------------------------------------------------------------------------------------------
// The critical curve of H2O-NaCl
// ---------------------------------------------------------------------------------------------

double NaClMassPercent(const EOS::Composition& x) {
    double total = 0;
    for (int i = 0; i < EOS::NumComponents; ++i) total += x[i] * EOS::MolarMasses[i];
    return 100 * x[EOS::NaCl] * EOS::MolarMasses[EOS::NaCl] / total;
}

// The critical temperature (pressure = false) or pressure against the NaCl content.
Picture WaterSaltCritical(Table& table, bool pressure) {
    table.Kind(QStringLiteral("critical"), CriticalColumns);
    const std::vector<double>& grid = CriticalGrid;
    const auto points = CriticalCurve(WaterSalt, grid);
    Curve curve{.colour = Blue};
    for (std::size_t k = 0; k < grid.size(); ++k) {
        if (!points[k]) {
            curve.Break();
            continue;
        }
        const EOS::Composition x = WaterSalt(grid[k]);
        const EOS::CriticalPointResult& c = *points[k];
        CriticalRow(table, QStringLiteral("H2O-NaCl"), x, c);
        curve.Add({NaClMassPercent(x), pressure ? c.Pressure : c.Temperature - EOS::CelsiusZero});
    }
    Panel panel{.title = QStringLiteral("H₂O–NaCl: this model's critical curve"),
                .x = {.title = QStringLiteral("NaCl (mass %)"), .min = 0},
                .y = {.title = pressure ? QStringLiteral("P (MPa)") : QStringLiteral("T (°C)")},
                .curves = {curve}};
    return {.panels = {panel}};
}

// ---------------------------------------------------------------------------------------------
// Isochores of a fluid in quartz, without and with the correction for the host's volume
// ---------------------------------------------------------------------------------------------

const EOS::Composition Water{1, 0, 0, 0, 0};

void IsochoreKind(Table& table) {
    table.Kind(QStringLiteral("isochore"), Fractions(QStringLiteral("x")) +
                                               QStringList{QStringLiteral("T K"), QStringLiteral("P MPa"), QStringLiteral("V cm3/mol")});
}

void IsochoreRow(Table& table, const QString& series, const EOS::Composition& x, const EOS::IsochorePoint& p) {
    std::vector<double> values(x.begin(), x.end());
    values.insert(values.end(), {p.T, p.P, p.V});
    table.Row(QStringLiteral("isochore"), series, values);
}

// The point at T of the isochore of x of molar volume V, corrected for the quartz host with
// the reference at hostTemperature, or not.
EOS::IsochorePoint IsochoreAt(const EOS::Composition& x, double V, double T, std::optional<double> hostTemperature) {
    const EOS::IsochoreResult r = EOS::Isochore(x, V, T, T, 1, hostTemperature, 1);
    return r.Points.empty() ? EOS::IsochorePoint{} : r.Points.front();
}

// The homogenisation of the isochore into liquid: where it meets the bubble curve.
std::optional<BoundaryPoint> IsochoreHomogenisation(const EOS::Composition& x, const Boundary& bubbles, double V,
                                                    std::optional<double> host) {
    return HomogenisationPoint(x, bubbles, [&](double T) { return IsochoreAt(x, V, T, host).P; });
}

// The isochore from its homogenisation (Th, K) to Tmax in 60 steps, inside the model's range,
// as a curve of (T in degrees Celsius, y(point)) and as rows of the table.
void IsochoreCurve(Table& table, Curve& curve, const QString& series, const EOS::Composition& x, double V, double Th,
                   double Tmax, std::optional<double> host, const std::function<double(const EOS::IsochorePoint&)>& y) {
    // 60 steps up to Tmax; the end half a step beyond it, so that the sum's last digits
    // (Th is a search's result) cannot drop the point at Tmax.
    const double dT = (Tmax - Th) / 60;
    const EOS::IsochoreResult r = EOS::Isochore(x, V, Th, Tmax + dT / 2, dT, host, 100);
    for (const EOS::IsochorePoint& p : r.Points) {
        if (!(p.P > 0) || !p.Converged || !EOS::InsideModelRange(x, p.T, p.P)) {
            curve.Break();
            continue;
        }
        IsochoreRow(table, series, x, p);
        curve.Add({p.T - EOS::CelsiusZero, y(p)});
    }
}

// One side of the picture, in the density of the fluid against temperature: the saturated
// liquid of water (from its bubble points) and the isochore of molar volume V from its
// homogenisation temperature up, without the correction (a constant density) and with it (the
// reference at hostTemperature, whose density follows the host's volume); the start is marked.
Panel QuartzIsochores(Table& table, const QString& title, const Boundary& boiling, double V, double hostTemperature,
                      bool legend) {
    const auto density = [](double V) { return EOS::MixtureDensity(Water, V); };
    // The densities of the isochores differ by parts in a thousand: the axis spans them.
    Panel panel{.title = title, .x = {.title = QStringLiteral("T (°C)"), .max = 600},
                .y = {.title = QStringLiteral("density (g/cm³)"), .min = std::round(200 * density(V)) / 200 - 0.01,
                      .max = std::round(200 * density(V)) / 200 + 0.01, .interval = 0.005},
                // Beside the steep saturated liquid and below the isochores, it hides none of them.
                .legend = Qt::AlignBottom | Qt::AlignRight};
    Curve lv{.name = legend ? QStringLiteral("saturated liquid") : QString(), .colour = Black};
    BoundaryCurve(table, lv, QStringLiteral("liquid-vapour"), boiling, EOS::Homogenisation::BubblePoint,
                  [&](const EOS::BubbleDewResult& r) { return QPointF(r.T - EOS::CelsiusZero, density(r.VX)); });
    panel.curves.push_back(lv);
    constexpr double Tmax = 873.15;
    for (const bool corrected : {false, true}) {
        const std::optional<double> host = corrected ? std::optional<double>(hostTemperature) : std::nullopt;
        Curve c{.name = legend ? (corrected ? QStringLiteral("corrected isochore") : QStringLiteral("isochore")) : QString(),
                .colour = corrected ? Red : Blue, .style = corrected ? Qt::SolidLine : Qt::DashLine};
        const QString series = corrected ? QStringLiteral("corrected") : QStringLiteral("uncorrected");
        if (const std::optional<BoundaryPoint> h = IsochoreHomogenisation(Water, boiling, V, host))
            IsochoreCurve(table, c, series, Water, V, h->s, Tmax, host, [&](const EOS::IsochorePoint& p) { return density(p.V); });
        panel.curves.push_back(c);
    }
    panel.curves.push_back(
        {.name = legend ? QStringLiteral("start") : QString(), .colour = Black, .marks = {{hostTemperature - EOS::CelsiusZero, density(V)}}});
    return panel;
}

// Vcorrection: the isochore of water started at a homogenisation temperature (left), where
// the correction leaves the density there as it is, and at trapping conditions (right), where
// it keeps the density at those conditions and so moves the homogenisation temperature.
Picture QuartzCorrection(Table& table) {
    TwoPhaseKinds(table);
    IsochoreKind(table);
    const Boundary boiling = BubbleCurve(Water, LinearGrid(423.15, 640, 40));
    constexpr double Th = 473.15;
    const std::optional<BoundaryPoint> atTh = BubbleCurve(Water, {Th}).front();
    constexpr double trapT = 773.15, trapP = 200;
    const EOS::MolarVolumeResult trapped = EOS::MolarVolumeAtTP(Water, trapT, trapP, EOS::VolumeBracketing::Automatic);
    Picture picture;
    if (atTh) picture.panels.push_back(QuartzIsochores(table, QStringLiteral("H₂O, start at Th"), boiling, atTh->result.VX, Th, true));
    if (trapped.Outcome == EOS::VolumeOutcome::Found)
        picture.panels.push_back(QuartzIsochores(table, QStringLiteral("H₂O, start at trapping T, P"), boiling, trapped.V, trapT, false));
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Solid-liquid-vapour curves of H2O-NaCl-KCl
// ---------------------------------------------------------------------------------------------

void SaltSaturationKind(Table& table) {
    table.Kind(QStringLiteral("slv"), {QStringLiteral("r"), QStringLiteral("salt"), QStringLiteral("T K"), QStringLiteral("x H2O"),
                                       QStringLiteral("x NaCl"), QStringLiteral("x KCl"), QStringLiteral("P MPa")});
}

// The solid-liquid-vapour pressure of the salt ratio of x at T as the liquid-vapour window
// computes it, as a row of the table; none where it finds none.
std::optional<double> SaltSaturationPressure(Table& table, const QString& series, const EOS::Composition& x, double T) {
    const EOS::SLVPressureResult r = EOS::SolidLiquidVapourPressure(x, T);
    if (r.Outcome != EOS::SLVOutcome::Found) return std::nullopt;
    table.Row(QStringLiteral("slv"), series, {r.Ratio, double(r.Salt), T, r.Water, r.SaltNaCl, r.SaltKCl, r.P});
    return r.P;
}

// The pressure of the solid-liquid-vapour curve against temperature for each salt ratio, from
// 300 to 800 °C; the curve breaks where its correlation changes, at 650 °C, and ends where no
// pressure is found.
Picture SaltSaturationCurves(Table& table, const QString& salt, const std::vector<std::pair<double, QColor>>& ratios) {
    SaltSaturationKind(table);
    Panel panel{.title = QStringLiteral("H₂O–NaCl–KCl: ") + salt + QStringLiteral(" + liquid + vapour,<br>r = NaCl / (NaCl + KCl)"),
                .x = {.title = QStringLiteral("T (°C)"), .min = 300, .max = 800},
                .y = {.title = QStringLiteral("P (MPa)"), .min = 0}};
    for (const auto& [r, colour] : ratios) {
        Curve c{.name = QStringLiteral("r = ") + QString::number(r), .colour = colour};
        double before = 0;  // the temperature (K) before
        for (const double t : LinearGrid(300.5, 800, 200)) {
            const double T = t + EOS::CelsiusZero;
            if (T >= 923.15 && before < 923.15) c.Break();
            before = T;
            // Any fluid of the ratio: only the salts' ratio enters.
            const std::optional<double> P = SaltSaturationPressure(table, c.name, {0, 0, 0, r, 1 - r}, T);
            if (!P) {
                c.Break();
                continue;
            }
            c.Add({t, *P});
        }
        panel.curves.push_back(c);
    }
    return {.panels = {panel}};
}

// ---------------------------------------------------------------------------------------------
// The isochore of a salt-bearing fluid through the liquid-vapour field, crossing the
// solid-liquid-vapour curve
// ---------------------------------------------------------------------------------------------

void SplitKind(Table& table) {
    table.Kind(QStringLiteral("split"), Fractions(QStringLiteral("x")) +
                                            QStringList{QStringLiteral("T K"), QStringLiteral("V cm3/mol"), QStringLiteral("P MPa"),
                                                        QStringLiteral("vapour mole fraction")} +
                                            Fractions(QStringLiteral("xL")) + QStringList{QStringLiteral("VL cm3/mol")} +
                                            Fractions(QStringLiteral("xV")) + QStringList{QStringLiteral("VV cm3/mol")});
}

void SplitRow(Table& table, const QString& series, const EOS::Composition& x, double V, const SplitPoint& p) {
    const EOS::LiquidVapourResult& r = p.result;
    std::vector<double> values(x.begin(), x.end());
    values.insert(values.end(), {p.T, V, r.P, r.VapourMoleFraction});
    values.insert(values.end(), r.X.begin(), r.X.end());
    values.push_back(r.VX);
    values.insert(values.end(), r.Y.begin(), r.Y.end());
    values.push_back(r.VY);
    table.Row(QStringLiteral("split"), series, values);
}

// Where the split's pressure along the isochore equals the solid-liquid-vapour pressure: the
// secant on their difference between the neighbouring splits that enclose it, each split from
// the nearer one.
std::optional<SplitPoint> SaltDissolution(const EOS::Composition& x, double V, const SplitCurve& splits) {
    const auto excess = [&](const SplitPoint& p) -> std::optional<double> {
        const EOS::SLVPressureResult s = EOS::SolidLiquidVapourPressure(x, p.T);
        if (s.Outcome != EOS::SLVOutcome::Found) return std::nullopt;
        return p.result.P - s.P;
    };
    for (std::size_t k = 0; k + 1 < splits.size(); ++k) {
        if (!splits[k] || !splits[k + 1]) continue;
        SplitPoint a = *splits[k], b = *splits[k + 1];
        std::optional<double> fa = excess(a), fb = excess(b);
        if (!fa || !fb || *fa * *fb > 0) continue;
        for (int i = 0; i < 40 && *fb != 0 && std::abs(b.T - a.T) > 1e-9; ++i) {
            const double T = b.T - *fb * (b.T - a.T) / (*fb - *fa);
            const std::optional<SplitPoint> c = SplitNear(x, V, T, (std::abs(T - a.T) < std::abs(T - b.T) ? a : b).result);
            if (!c) return std::nullopt;
            const std::optional<double> fc = excess(*c);
            if (!fc) return std::nullopt;
            a = b, fa = fb, b = *c, fb = fc;
        }
        return b;
    }
    return std::nullopt;
}

// The isochore of the H2O-NaCl fluid of NaCl fraction xNaCl and molar volume V from T0 to T1
// (K): below its homogenisation, in the liquid-vapour field, the pressure of the fluid's split
// into liquid and vapour; above, that of the fluid alone. Where the split's pressure equals the
// solid-liquid-vapour pressure the halite of the fluid dissolves.
Picture SaltIsochore(Table& table, double xNaCl, double V, double T0, double T1) {
    TwoPhaseKinds(table);
    SplitKind(table);
    IsochoreKind(table);
    SaltSaturationKind(table);
    const EOS::Composition x = WaterSalt(xNaCl);
    Panel panel{.title = QStringLiteral("H₂O–NaCl, ") + QString::number(NaClMassPercent(x), 'f', 0) + QStringLiteral(" mass % NaCl, ") +
                         QString::number(V) + QStringLiteral(" cm³/mol"),
                .x = {.title = QStringLiteral("T (°C)")}, .y = {.title = QStringLiteral("P (MPa)"), .min = 0}};
    // Below its homogenisation the isochore runs close to the fluid's bubble curve, drawn dashed under it.
    Curve lv{.name = QStringLiteral("liquid–vapour"), .colour = Black, .style = Qt::DashLine};
    Curve isochore{.name = QStringLiteral("isochore"), .colour = Blue};
    Curve halite{.name = QStringLiteral("halite + liquid + vapour"), .colour = Red};
    Curve dissolution{.name = QStringLiteral("halite dissolves"), .colour = Black, .mark = true};

    const Condition start{EOS::GivenCondition::Temperature, T0, InsideRange};
    const std::optional<BoundaryPoint> brine = BrineBubblePoint(xNaCl, start);
    const Boundary bubbles = BubbleCurve(x, LinearGrid(T0, T1, 40), brine ? std::optional(brine->result) : std::nullopt);
    BoundaryCurve(table, lv, QStringLiteral("liquid-vapour"), bubbles, EOS::Homogenisation::BubblePoint,
                  [](const EOS::BubbleDewResult& r) { return QPointF(r.T - EOS::CelsiusZero, r.P); });

    std::vector<double> saturation;  // the solid-liquid-vapour pressures
    for (const double T : LinearGrid(T0 + 1, T1, 80)) {
        if (const std::optional<double> P = SaltSaturationPressure(table, QStringLiteral("halite"), x, T))
            halite.Add({T - EOS::CelsiusZero, *P});
        else
            halite.Break();
    }

    if (const std::optional<BoundaryPoint> h = IsochoreHomogenisation(x, bubbles, V, std::nullopt)) {
        const double Th = h->s;
        // The split from the homogenisation down, shown and tabulated in rising temperature.
        const SplitCurve splits = LiquidVapourSplits(x, V, LinearGrid(Th - 1, T0 + 1, 50), h->result);
        for (auto p = splits.rbegin(); p != splits.rend(); ++p) {
            if (!*p) {
                isochore.Break();
                continue;
            }
            SplitRow(table, QStringLiteral("isochore"), x, V, **p);
            isochore.Add({(*p)->T - EOS::CelsiusZero, (*p)->result.P});
        }
        IsochoreCurve(table, isochore, QStringLiteral("isochore"), x, V, Th, T1, std::nullopt,
                      [](const EOS::IsochorePoint& p) { return p.P; });
        if (const std::optional<SplitPoint> d = SaltDissolution(x, V, splits)) {
            SplitRow(table, QStringLiteral("dissolution"), x, V, *d);
            SaltSaturationPressure(table, QStringLiteral("dissolution"), x, d->T);
            dissolution.marks.push_back({d->T - EOS::CelsiusZero, d->result.P});
        }
    }
    panel.curves = {lv, halite, isochore, dissolution};
    return {.panels = {panel}};
}

// ---------------------------------------------------------------------------------------------
// The diagrams by file, with the size of the canvas that shows each
// ---------------------------------------------------------------------------------------------

struct Entry {
    const char* file;
    QSize size;
    std::function<Picture(Table&)> compute;
    int freeLeft = 0, freeRight = 0;
};

const std::vector<Entry>& Diagrams() {
    static const std::vector<Entry> diagrams = {
        {"aNaClx.jpg", {400, 356}, NaClAttraction},
        {"aH2O-CH4x.jpg", {300, 270}, WaterMethaneFactor},
        {"Vcorrection.jpg", {500, 307}, QuartzCorrection},
        {"Driesner1o.jpg", {300, 270}, [](Table& t) { return WaterSaltCritical(t, false); }},
        {"Driesner2o.jpg", {300, 271}, [](Table& t) { return WaterSaltCritical(t, true); }},
        // The page lays the second over the first's right edge: a strip of 10 pixels stays free in each.
        {"AnderkoLV1o.jpg", {300, 344}, [](Table& t) { return WaterSaltIsotherms(t, {{400, Blue}, {450, Red}, {500, Green}}); }, 0, 10},
        {"AnderkoLV2o.jpg", {300, 344}, [](Table& t) { return WaterSaltIsotherms(t, {{550, Blue}, {600, Red}, {700, Green}}); }, 10, 0},
        {"AnderkoLV3o.jpg", {300, 312}, [](Table& t) { return WaterSaltIsotherms(t, {{800, Blue}, {900, Red}}); }},
        {"Duan1995x.jpg", {315, 349}, [](Table& t) {
             return BrineGasIsotherms(t, QStringLiteral("H₂O–CO₂–NaCl, brine of 6 mass % NaCl"),
                                      {{BrineWithGas(6, CO2), Blue, 300}, {BrineWithGas(6, CO2), Red, 350}, {BrineWithGas(6, CO2), Green, 400}},
                                      QStringLiteral("x(CO₂)"));
         }},
        {"Duan1995y.jpg", {311, 337}, [](Table& t) {
             return BrineGasIsotherms(t, QStringLiteral("H₂O–CO₂–NaCl at 350 °C"),
                                      {{BrineWithGas(2, CO2), Blue, 350, QStringLiteral("brine of 2 mass % NaCl")},
                                       {BrineWithGas(6, CO2), Red, 350, QStringLiteral("brine of 6 mass % NaCl")},
                                       {BrineWithGas(10, CO2), Green, 350, QStringLiteral("brine of 10 mass % NaCl")}},
                                      QStringLiteral("x(CO₂)"));
         }},
        {"Duan2003x.jpg", {306, 355}, [](Table& t) {
             Picture p = BrineGasIsotherms(t, QStringLiteral("H₂O–CH₄–NaCl, brine of 6 mass % NaCl"),
                                           {{BrineWithGas(6, CH4), Blue, 300}, {BrineWithGas(6, CH4), Red, 350}, {BrineWithGas(6, CH4), Green, 400}},
                                           QStringLiteral("x(CH₄)"), Qt::AlignTop | Qt::AlignRight);
             p.panels.front().x.max = 0.2;  // room for the legend beside the steep curves
             return p;
         }},
        {"Duan2003y.jpg", {301, 355}, [](Table& t) {
             const EOS::Composition gas{0, 0.5, 0.5, 0, 0};
             return BrineGasIsotherms(t, QStringLiteral("H₂O–CO₂–CH₄–NaCl, brine of 6 mass % NaCl"),
                                      {{BrineWithGas(6, gas), Blue, 300}, {BrineWithGas(6, gas), Red, 350}},
                                      QStringLiteral("x(CO₂ + CH₄), CO₂ : CH₄ = 1 : 1"), Qt::AlignTop | Qt::AlignRight);
         }},
        // The salt ratios at which halite saturates the liquid, and those at which sylvite does.
        // The lower and the higher temperature of dissolution, side by side on their page.
        {"intersectB0.jpg", {300, 255}, [](Table& t) { return SaltIsochore(t, 0.1705, 26, 574.15, 873.15); }},
        {"intersectA0.jpg", {300, 255}, [](Table& t) { return SaltIsochore(t, 0.3162, 27, 574.15, 973.15); }},
        {"Fig2last.jpg", {250, 185},
         [](Table& t) { return SaltSaturationCurves(t, QStringLiteral("halite"), {{1, Blue}, {0.8, Red}, {0.6, Green}}); }},
        {"Fig4last.jpg", {250, 183},
         [](Table& t) { return SaltSaturationCurves(t, QStringLiteral("sylvite"), {{0, Blue}, {0.2, Red}, {0.35, Green}}); }},
    };
    return diagrams;
}

bool Make(const Entry& entry, const QDir& out) {
    Table table;
    Picture picture = entry.compute(table);
    picture.file = QString::fromLatin1(entry.file);
    picture.size = entry.size;
    picture.freeLeft = entry.freeLeft;
    picture.freeRight = entry.freeRight;
    table.Describe(picture);
    const QString path = out.filePath(picture.file);
    if (!Draw(picture, path)) {
        std::fprintf(stderr, "cannot draw %s\n", qPrintable(path));
        return false;
    }
    const QString csv = out.filePath(QString(picture.file).replace(QStringLiteral(".jpg"), QStringLiteral(".csv")));
    if (!table.Write(csv)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(csv));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: DiagramTool output-folder [file...]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    EOS::Initialise();
    QStringList wanted;
    for (int i = 2; i < argc; ++i) wanted << QString::fromLocal8Bit(argv[i]);
    QStringList unknown = wanted;
    for (const Entry& entry : Diagrams()) {
        const QString file = QString::fromLatin1(entry.file);
        if (!wanted.isEmpty() && !wanted.contains(file)) continue;
        if (!Make(entry, out)) return 1;
        unknown.removeAll(file);
    }
    if (!unknown.isEmpty()) {
        std::fprintf(stderr, "no diagram %s\n", qPrintable(unknown.join(' ')));
        return 2;
    }
    return 0;
}
