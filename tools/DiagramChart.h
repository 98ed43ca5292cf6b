// The drawing of the diagrams: panels of curves drawn with Qt Charts into a picture of the
// canvas's size, and the table of the data behind them.
#pragma once

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

namespace Diagram {

// One curve: the pieces are drawn as lines, with no line across a gap between them (points that
// could not be computed are left out). Marks are drawn as single points. A named curve without
// points stands in the legend only, for the meaning of a colour or a line style. A panel with
// more than one named curve has a legend.
struct Curve {
    QString name{};  // its legend entry; no entry when empty
    QColor colour{};
    Qt::PenStyle style = Qt::SolidLine;
    std::vector<std::vector<QPointF>> pieces{};
    std::vector<QPointF> marks{};
    bool mark = false;  // its legend shows a mark, not a line (as for a curve of marks alone)

    // A point continues the last piece, or starts a new one after a gap.
    void Add(QPointF p) { pieces.empty() ? pieces.push_back({p}) : pieces.back().push_back(p); }
    void Break() {
        if (!pieces.empty() && !pieces.back().empty()) pieces.emplace_back();
    }
    bool Empty() const;
};

// An axis whose range is not given spans the data, widened to whole tick intervals; an interval
// not given is a round one that gives four to eight of them. A logarithmic axis has a tick per
// decade.
struct Axis {
    QString title{};  // with its unit
    double min = std::numeric_limits<double>::quiet_NaN(), max = std::numeric_limits<double>::quiet_NaN();
    double interval = 0;
    bool logarithmic = false;
    QString format = QStringLiteral("%g");
};

struct Panel {
    QString title{};  // above the plot; none when empty
    Axis x{}, y{};
    std::vector<Curve> curves{};
    Qt::Alignment legend = Qt::AlignTop | Qt::AlignLeft;  // the corner of the plot area that holds it
};

// A picture of the canvas's size: the panels side by side, each with its axes, ticks and (for
// more than one named curve) its legend, and the caption "computed with Kestin AP". A strip of
// freeLeft or freeRight pixels stays white, where the page lays another picture over it.
struct Picture {
    QString file{};
    QSize size{};
    int freeLeft = 0, freeRight = 0;
    std::vector<Panel> panels{};
};

// Draws it as JPEG into path; false when it cannot be written or a panel has nothing to draw.
bool Draw(const Picture& picture, const QString& path);

// The data behind a diagram, as a CSV table: one row per point, its first cell the kind of
// record, its second the curve; one header line per kind, "# kind,series,columns...". The texts
// that say what the diagram shows (its panels' titles and legends) come first, one line each,
// "# title: ..." and "# legend: ...".
class Table {
public:
    void Describe(const Picture& picture);
    void Kind(const QString& kind, const QStringList& columns);
    void Row(const QString& kind, const QString& series, const std::vector<double>& values);
    bool Write(const QString& path) const;

private:
    QStringList texts_, header_, rows_;
};

}  // namespace Diagram
