/*
 * Turns panels of curves into a JPEG picture and gathers comma-separated text tables. For a
 * picture, each panel becomes a Qt chart whose axis ranges are settled from its points, and the
 * charts stand side by side in one graphics scene that is rendered to an image. Legends and
 * caption are painted on afterwards, since a legend's place depends on the plot area that layout
 * gives. The table collects titles, column headings and rows in separate lists, so they are
 * written in that order whatever the order of the calls. Both outputs go through QSaveFile, which
 * replaces an existing file only on commit.
 */
#include "tools/DiagramChart.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

#include "app/NumberText.h"

namespace Diagram {

namespace {

const QString Caption = QStringLiteral("computed with Kestin AP");

// Sizes are in pixels, not points, so the text does not change with the screen's resolution.
QFont Font(int pixels, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// The axis with its range and interval settled from the data's extent lo..hi, with at most
// `ticks` intervals where it chooses them.
Axis Settled(Axis a, double lo, double hi, int ticks) {
    // NaN marks a limit left open. It goes out to a whole decade: data from 3 to 450 give 1 to
    // 1000. The data must be positive where a limit is open.
    if (a.logarithmic) {
        if (std::isnan(a.min)) a.min = std::pow(10, std::floor(std::log10(lo)));
        if (std::isnan(a.max)) a.max = std::pow(10, std::ceil(std::log10(hi)));
        return a;
    }
    const double from = std::isnan(a.min) ? lo : a.min, to = std::isnan(a.max) ? hi : a.max;
    if (!(a.interval > 0)) {
        // With no extent, the size of the value itself, at least 1, stands in, which keeps the
        // logarithm below finite.
        const double span = to > from ? to - from : std::max(std::abs(from), 1.0);
        const double decade = std::pow(10, std::floor(std::log10(span / 4)));
        a.interval = decade;
        // Tries round steps from small to large. For 0 to 730 and 5 ticks the decade is 100: 7.3
        // intervals are too many, a step of 200 gives 3.65, so the interval is 200 and the open
        // upper limit becomes 800.
        for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
            if (span / (m * decade) <= ticks) {
                a.interval = m * decade;
                break;
            }
    }
    // The 1e-9 keeps a limit that is already a multiple from moving out by another interval
    // through rounding: 0.3 / 0.1 comes out just under 3, and a bare floor would give 0.2.
    if (std::isnan(a.min)) a.min = std::floor(from / a.interval + 1e-9) * a.interval;
    if (std::isnan(a.max)) a.max = std::ceil(to / a.interval - 1e-9) * a.interval;
    // Equal limits occur when the points share one value that is a multiple of the interval; an
    // axis needs some length.
    if (!(a.max > a.min)) a.max = a.min + a.interval;
    return a;
}

// Text sizes (pixels) for a picture of the given height: smaller on the smallest canvases.
struct TextSizes {
    int title, labels, legend;
};
// Draw passes the height of the whole picture, so its panels, legends and caption agree in size.
TextSizes SizesFor(int height) { return height < 200 ? TextSizes{9, 8, 8} : TextSizes{11, 10, 10}; }

// Used for the curve and for its sample in the legend, so the two match. Flat caps keep dashes
// from growing into their gaps.
QPen CurvePen(const Curve& c) {
    QPen pen(c.colour, 1.5, c.style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The axis has no owner until the chart takes it in addAxis.
QAbstractAxis* MakeAxis(const Axis& a, const TextSizes& text) {
    QAbstractAxis* axis;
    if (a.logarithmic) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setRange(a.min, a.max);
        log->setLabelFormat(a.format);
        log->setMinorTickCount(-1);
        axis = log;
    } else {
        auto* value = new QValueAxis;
        value->setRange(a.min, a.max);
        // Dynamic ticks anchored at 0 fall on multiples of the interval even where a given minimum
        // is not one, such as ticks at 20, 40 for a range from 15.
        value->setTickType(QValueAxis::TicksDynamic);
        value->setTickAnchor(0);
        value->setTickInterval(a.interval);
        value->setLabelFormat(a.format);
        axis = value;
    }
    axis->setTitleText(a.title);
    axis->setTitleFont(Font(text.title));
    axis->setLabelsFont(Font(text.labels));
    axis->setLinePenColor(Qt::black);
    axis->setLabelsColor(Qt::black);
    axis->setGridLineColor(QColor(0xe0, 0xe0, 0xe0));
    axis->setMinorGridLineVisible(false);
    return axis;
}

// Needs at least one point in the panel, which Draw checks first; otherwise the extent below stays
// infinite. The caller owns the chart until it is added to a scene.
QChart* MakeChart(const Panel& panel, const TextSizes& text, QSizeF size) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setMargins(QMargins(2, 2, 6, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    if (!panel.title.isEmpty()) {
        chart->setTitleFont(Font(text.title));
        chart->setTitle(panel.title);
    }
    // Starts inside out, so that the first point sets both ends.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Curve& c : panel.curves) {
        const auto extend = [&](const QPointF& p) {
            x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
        };
        for (const std::vector<QPointF>& piece : c.pieces) std::for_each(piece.begin(), piece.end(), extend);
        std::for_each(c.marks.begin(), c.marks.end(), extend);
    }
    // Room for a label every 45 pixels across and every 30 up.
    const auto ticks = [](double length, double spacing) { return std::clamp(int(length / spacing), 3, 8); };
    QAbstractAxis* x = MakeAxis(Settled(panel.x, x0, x1, ticks(size.width(), 45)), text);
    QAbstractAxis* y = MakeAxis(Settled(panel.y, y0, y1, ticks(size.height(), 30)), text);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (const Curve& c : panel.curves) {
        const QPen pen = CurvePen(c);
        const auto attach = [&](QXYSeries* s) {
            // The series has to be in the chart before axes can be attached to it, as do the axes,
            // added above.
            chart->addSeries(s);
            s->attachAxis(x);
            s->attachAxis(y);
        };
        // Each piece is a series of its own, so no line bridges the gap between two pieces.
        for (const std::vector<QPointF>& piece : c.pieces) {
            if (piece.empty()) continue;
            auto* s = new QLineSeries;
            s->setPen(pen);
            for (const QPointF& p : piece) s->append(p);
            attach(s);
        }
        if (!c.marks.empty()) {
            auto* s = new QScatterSeries;
            s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            s->setMarkerSize(6);
            s->setColor(c.colour);
            s->setBorderColor(c.colour);
            for (const QPointF& p : c.marks) s->append(p);
            attach(s);
        }
    }
    chart->legend()->setVisible(false);  // drawn in the plot area, where it takes no room
    return chart;
}

// The legend, in its corner of the plot area: a short line (or mark) of each named curve in its
// pen, beside its name, one below the other in a framed white box.
void DrawLegend(QPainter& painter, const Panel& panel, const QRectF& plot, const TextSizes& text) {
    std::vector<const Curve*> named;
    for (const Curve& c : panel.curves)
        if (!c.name.isEmpty()) named.push_back(&c);
    // A single name has nothing to be told apart from, so no box is drawn.
    if (named.size() < 2) return;
    const QFont font = Font(text.legend);
    const QFontMetricsF metrics(font);
    const qreal sample = 2 * metrics.height(), gap = 4, row = metrics.height() + 2;
    qreal widest = 0;
    for (const Curve* c : named) widest = std::max(widest, metrics.horizontalAdvance(c->name));
    // With a text height of 12, a row is 14 and three names make a box 4 + 42 + 4 = 50 high.
    const QSizeF size(gap + sample + gap + widest + gap, gap + named.size() * row + gap);
    const qreal inset = 4;
    // Without the right or bottom flag the box goes to the left or the top.
    const qreal x = panel.legend & Qt::AlignRight ? plot.right() - inset - size.width() : plot.left() + inset;
    const qreal y = panel.legend & Qt::AlignBottom ? plot.bottom() - inset - size.height() : plot.top() + inset;
    const QRectF box(QPointF(x, y), size);
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setFont(font);
    for (std::size_t i = 0; i < named.size(); ++i) {
        const Curve& c = *named[i];
        const qreal top = y + gap + i * row, middle = top + row / 2;
        const bool line = std::any_of(c.pieces.begin(), c.pieces.end(), [](const auto& piece) { return !piece.empty(); });
        // A dot stands for a curve that asks for one or has marks but no line; a named curve
        // without points still gets a line sample.
        if (c.mark || (!line && !c.marks.empty())) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(c.colour);
            painter.drawEllipse(QPointF(x + gap + sample / 2, middle), 3, 3);
        } else {
            painter.setPen(CurvePen(c));
            painter.drawLine(QPointF(x + gap, middle), QPointF(x + gap + sample, middle));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 2 * gap + sample, top, widest + gap, row), Qt::AlignLeft | Qt::AlignVCenter, c.name);
    }
}

}  // namespace

// Pieces that are present but hold no points count as empty.
bool Curve::Empty() const {
    for (const std::vector<QPointF>& piece : pieces)
        if (!piece.empty()) return false;
    return marks.empty();
}

// Returns false, with nothing written, if there are no panels or one of them has no points. The
// scene owns the charts added to it and deletes them on every return.
bool Draw(const Picture& picture, const QString& path) {
    QGraphicsScene scene;
    const int left = picture.freeLeft, width = picture.size.width() - picture.freeLeft - picture.freeRight;
    const int n = static_cast<int>(picture.panels.size());
    if (n == 0) return false;
    std::vector<QChart*> charts;
    for (int i = 0; i < n; ++i) {
        const Panel& panel = picture.panels[i];
        bool drawn = false;
        for (const Curve& c : panel.curves) drawn = drawn || !c.Empty();
        if (!drawn) return false;
        // Both edges come from the same formula, so neighbours meet exactly despite integer
        // division: 500 pixels in three panels split at 166 and 333.
        const int x0 = left + i * width / n, x1 = left + (i + 1) * width / n;
        // The lowest 12 pixels are left for the caption.
        const QRectF room(x0, 0, x1 - x0, picture.size.height() - 12);
        QChart* chart = MakeChart(panel, SizesFor(picture.size.height()), room.size());
        charts.push_back(chart);
        scene.addItem(chart);
        chart->setGeometry(room);
    }
    QApplication::processEvents();  // lays the charts out
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(picture.size));
    scene.setSceneRect(all);
    // Source and target are the same rectangle, so one scene unit is one pixel and the legends can
    // use scene coordinates on the image.
    scene.render(&painter, all, all);
    for (int i = 0; i < n; ++i)
        DrawLegend(painter, picture.panels[i], charts[i]->mapRectToScene(charts[i]->plotArea()), SizesFor(picture.size.height()));
    painter.setFont(Font(SizesFor(picture.size.height()).legend - 1, true));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.drawText(QRectF(left, 0, width - 4, picture.size.height() - 1), Qt::AlignRight | Qt::AlignBottom, Caption);
    painter.end();
    QSaveFile file(path);
    // Commit comes last and only after a successful encoding; on failure an earlier file at the
    // path stays as it was.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPG", 95) && file.commit();
}

// Adds to the lines already gathered, so several pictures can be described in one table.
void Table::Describe(const Picture& picture) {
    for (const Panel& panel : picture.panels) {
        // A title may break its line where it is drawn.
        if (!panel.title.isEmpty()) texts_ << QStringLiteral("# title: ") + QString(panel.title).replace(QStringLiteral("<br>"), QStringLiteral(" "));
        for (const Curve& c : panel.curves)
            if (!c.name.isEmpty()) texts_ << QStringLiteral("# legend: ") + c.name;
    }
}

// Columns T and P of kind "k" give the line "# k,series,T,P".
void Table::Kind(const QString& kind, const QStringList& columns) {
    header_ << QStringLiteral("# ") + QStringList{kind, QStringLiteral("series")}.join(',') + ',' + columns.join(',');
}

// Values must follow the order of the columns given to Kind; the count is not checked. Cells are
// joined unquoted, so the kind and series must hold no comma.
void Table::Row(const QString& kind, const QString& series, const std::vector<double>& values) {
    QStringList cells{kind, series};
    for (double v : values) cells << NumberText(v);
    rows_ << cells.join(',');
}

bool Table::Write(const QString& path) const {
    QSaveFile file(path);
    const QByteArray text = (texts_ + header_ + rows_).join('\n').toUtf8() + '\n';
    // Comparing the count with the size in bytes, after the UTF-8 conversion, keeps a short write
    // from being committed.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

}  // namespace Diagram
