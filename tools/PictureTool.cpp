// Draws the program's pictures from their tables: one line per picture,
// "file width height [free-top=N] | rich text", each rendered centred on white at the size of its
// canvas (one pixel per point, as the window layouts) and written as JPEG into the output folder.
// free-top=N leaves the top N pixel rows white, for a canvas whose top band a label covers.
// In place of the rich text a line may name a generator, "@name": the pictures drawn from the
// library's own matrices and constants.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "eos/EOS.h"

namespace {

struct Canvas {
    QString file;
    QSize size;
    int freeTop = 0;
};

bool Draw(const QString& html, const Canvas& canvas, const QString& path) {
    QImage image(canvas.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QSize room(canvas.size.width(), canvas.size.height() - canvas.freeTop);
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(4 * room.width());  // room to lay out on one line, then no more than needed
    document.setTextWidth(document.idealWidth());
    const QSizeF natural = document.size();
    // A text too large for its canvas is scaled down to fit, never up. Italic letters reach a
    // little beyond the text's box, so a text fitted to the width keeps a margin at each side.
    constexpr int SideMargin = 2;
    const double scale =
        std::min({1.0, (room.width() - 2 * SideMargin) / natural.width(), room.height() / natural.height()});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate((room.width() - natural.width() * scale) / 2,
                      canvas.freeTop + (room.height() - natural.height() * scale) / 2);
    painter.scale(scale, scale);
    document.drawContents(&painter);
    painter.end();
    return image.save(path, "JPG", 95);
}

// ---------------------------------------------------------------------------------------------
// The matrices of the critical-point condition, as the library builds them: over the molar
// volume (index 0) and the amounts of substance of the present components (index p + 1), so
// (m + 1) x (m + 1); the critical matrix is the stability matrix with its last row replaced by
// the gradient of the stability matrix's determinant.
// ---------------------------------------------------------------------------------------------

// The example of the critical-point page, a binary H2O-NaCl fluid, at a state inside the model.
const EOS::Composition BinaryExample{0.9, 0, 0, 0.1, 0};
constexpr double ExampleT = 873.15, ExampleV = 40;

// The number of differentiation variables of the binary example, m + 1, from the matrices
// themselves; none when the critical matrix no longer keeps the stability rows and replaces the
// last one, as the pictures show it.
std::optional<std::size_t> BinaryVariables() {
    const EOS::Matrix Q = EOS::StabilityMatrix(BinaryExample, ExampleT, ExampleV);
    const EOS::Matrix D = EOS::CriticalMatrix(BinaryExample, ExampleT, ExampleV);
    if (Q.size() != D.size() || Q.size() < 2) return std::nullopt;
    for (std::size_t i = 0; i + 1 < Q.size(); ++i)
        if (Q[i] != D[i]) return std::nullopt;
    if (Q.back() == D.back()) return std::nullopt;
    return Q.size();
}

// The names of the differentiation variables in the library's order: V, then the components.
QStringList VariableNames(std::size_t count) {
    QStringList names{QStringLiteral("V")};
    for (std::size_t p = 1; p < count; ++p) names << QString::number(p);
    return names;
}

const QString Ellipsis = QStringLiteral("⋯"), VerticalEllipsis = QStringLiteral("⋮");

QString Italic(const QString& s) { return QStringLiteral("<i>") + s + QStringLiteral("</i>"); }

// A variable as an index: V, K and m in italics, a component number upright.
QString Index(const QString& variable) {
    if (variable == QLatin1String("V") || variable == QLatin1String("K")) return Italic(variable);
    return QString(variable).replace(QLatin1Char('m'), Italic(QStringLiteral("m"))).replace(QLatin1Char('-'), QStringLiteral("−"));
}

// The subscript of an element: its indices side by side, or apart where one is longer.
QString Subscript(const QStringList& indices) {
    const bool apart = std::any_of(indices.begin(), indices.end(), [](const QString& i) { return i.size() > 1; });
    QStringList shown;
    for (const QString& i : indices) shown << Index(i);
    return QStringLiteral("<sub>") + shown.join(apart ? QStringLiteral(",") : QString()) + QStringLiteral("</sub>");
}

// A variable as a differential: dV or dn_p.
QString Differential(const QString& variable) {
    if (variable == QLatin1String("V")) return QStringLiteral("∂<i>V</i>");
    return QStringLiteral("∂<i>n</i>") + Subscript({variable});
}

// A determinant (bars) or matrix (brackets) of rich-text cells, its name before it.
QString MatrixHtml(const QString& name, const std::vector<QStringList>& rows, bool determinant, int pixelSize) {
    const int n = static_cast<int>(rows.size());
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"font-size:%1px;\"><tr>").arg(pixelSize);
    html += QStringLiteral("<td rowspan=\"%1\" style=\"vertical-align:middle;\">%2&nbsp;=&nbsp;</td>").arg(n).arg(name);
    const QString bar = QStringLiteral("<td rowspan=\"%1\" style=\"border-%2-style:solid; border-%2-width:1px; border-%2-color:black;%3\">&nbsp;</td>");
    const QString ends = determinant ? QString()
                                     : QStringLiteral(" border-top-style:solid; border-top-width:1px; border-bottom-style:solid; border-bottom-width:1px;");
    html += bar.arg(n).arg(QStringLiteral("left"), ends);
    for (int r = 0; r < n; ++r) {
        if (r > 0) html += QStringLiteral("<tr>");
        for (const QString& cell : rows[r])
            html += QStringLiteral("<td align=\"center\" style=\"vertical-align:middle;\">&nbsp;") + cell + QStringLiteral("&nbsp;</td>");
        if (r == 0) html += bar.arg(n).arg(QStringLiteral("right"), ends);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Element (row, column) of the stability matrix, a second derivative of A.
QString SecondDerivative(const QString& row, const QString& column) {
    if (row == VerticalEllipsis) return column == Ellipsis ? QStringLiteral("⋱") : VerticalEllipsis;
    if (column == Ellipsis) return Ellipsis;
    return Italic(QStringLiteral("A")) + Subscript({row, column});
}

// deter1: the critical determinant of any fluid of m components (the critical-point window shows
// it too): the rows of the stability matrix for V and the first m - 1 components, and the
// gradient of the spinodal determinant in the last row.
std::optional<QString> CriticalDeterminant() {
    if (!BinaryVariables()) return std::nullopt;
    const QStringList columns{QStringLiteral("V"), QStringLiteral("1"), Ellipsis, QStringLiteral("m")};
    const QStringList stabilityRows{QStringLiteral("V"), QStringLiteral("1"), VerticalEllipsis, QStringLiteral("m-1")};
    std::vector<QStringList> rows;
    for (const QString& r : stabilityRows) {
        QStringList cells;
        for (const QString& c : columns) cells << SecondDerivative(r, c);
        rows.push_back(cells);
    }
    QStringList gradient;
    for (const QString& c : columns)
        gradient << (c == Ellipsis ? Ellipsis : QStringLiteral("∂<i>D</i><sub>spin</sub>/") + Differential(c));
    rows.push_back(gradient);
    return MatrixHtml(Italic(QStringLiteral("D")) + QStringLiteral("<sub>crit</sub>"), rows, true, 12);
}

// deter5 and deter6: the two matrices of the binary example whose element-by-element products
// sum to the derivative of the spinodal determinant along the variable K: the cofactors C_xy and
// the third derivatives A_xyK.
std::optional<QString> BinaryMatrix(const QString& name, const std::function<QString(const QString&, const QString&)>& element) {
    const std::optional<std::size_t> count = BinaryVariables();
    if (!count) return std::nullopt;
    const QStringList names = VariableNames(*count);
    std::vector<QStringList> rows;
    for (const QString& r : names) {
        QStringList cells;
        for (const QString& c : names) cells << element(r, c);
        rows.push_back(cells);
    }
    return MatrixHtml(name, rows, false, 15);
}

// ---------------------------------------------------------------------------------------------
// tabel0: the standard-state data of the components at 298.15 K and 0.1 MPa, taken from the
// library's standard-state function (at 298.15 K its enthalpy and entropy are the constants
// themselves, and the salts are solid), with U = H - R T and A = U - T S as the Helmholtz-energy
// window forms its ideal part. The shown numbers are also written beside the picture as a CSV
// table.
// ---------------------------------------------------------------------------------------------

std::optional<QString> StandardStateTable(const QString& csvPath) {
    constexpr double T0 = 298.15;
    const char* const names[] = {"H<sub>2</sub>O", "CO<sub>2</sub>", "CH<sub>4</sub>", "NaCl", "KCl"};
    const QString cell = QStringLiteral("<td align=\"right\" style=\"padding-left:6px; padding-right:2px;\">%1</td>");
    const QString rule = QStringLiteral(" style=\"border-bottom-style:solid; border-bottom-width:1px; border-bottom-color:black;\"");
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" style=\"font-size:13px; border-collapse:collapse;\">");
    html += QStringLiteral("<tr><td%1></td>").arg(rule);
    for (const char* heading : {"<i>H</i>°<sub><i>i</i></sub><br/>kJ/mol", "<i>S</i>°<sub><i>i</i></sub><br/>J/(mol K)",
                                "<i>U</i>°<sub><i>i</i></sub><br/>kJ/mol", "<i>A</i>°<sub><i>i</i></sub><br/>kJ/mol"})
        html += QStringLiteral("<td align=\"right\"%1>%2</td>").arg(rule, QString::fromUtf8(heading));
    html += QStringLiteral("</tr>");
    QString csv = QStringLiteral("component,H0 kJ/mol,S0 J/(mol K),U0 kJ/mol,A0 kJ/mol\n");
    for (int i = 0; i < EOS::NumComponents; ++i) {
        EOS::Composition pure{};
        pure[i] = 1;
        const double H = EOS::StandardStateProperty(EOS::StandardStateQuantity::Enthalpy, pure, T0), S = EOS::StandardStateProperty(EOS::StandardStateQuantity::Entropy, pure, T0);
        const double A = EOS::StandardStateProperty(EOS::StandardStateQuantity::HelmholtzEnergyAtReference, pure, T0), U = H - EOS::R * T0;
        if (!(std::fabs(A - (U - T0 * S)) < 1e-6)) return std::nullopt;
        const QStringList numbers{QString::number(H / 1000, 'f', 3), QString::number(S, 'f', 2),
                                  QString::number(U / 1000, 'f', 3), QString::number(A / 1000, 'f', 3)};
        const QString name = QString::fromUtf8(names[i]);
        html += QStringLiteral("<tr><td>%1</td>").arg(name);
        for (const QString& number : numbers) html += cell.arg(QString(number).replace(QLatin1Char('-'), QStringLiteral("−")));
        html += QStringLiteral("</tr>");
        csv += QString(name).remove(QStringLiteral("<sub>")).remove(QStringLiteral("</sub>")) + QLatin1Char(',') +
               numbers.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.toUtf8()) < 0 || !file.commit()) return std::nullopt;
    return html + QStringLiteral("</table>");
}

// The generated pictures by name; no value when the picture cannot be drawn truthfully.
std::optional<QString> Generated(const QString& name, const QString& path) {
    if (name == QLatin1String("critical-determinant")) return CriticalDeterminant();
    if (name == QLatin1String("cofactor-matrix"))
        return BinaryMatrix(Italic(QStringLiteral("C")),
                            [](const QString& r, const QString& c) { return Italic(QStringLiteral("C")) + Subscript({r, c}); });
    if (name == QLatin1String("third-derivative-matrix"))
        return BinaryMatrix(Italic(QStringLiteral("A")) + Subscript({QStringLiteral("K")}), [](const QString& r, const QString& c) {
            return Italic(QStringLiteral("A")) + Subscript({r, c, QStringLiteral("K")});
        });
    if (name == QLatin1String("standard-state-table"))
        return StandardStateTable(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".csv"));
    return std::nullopt;
}

// One table: false, with the reason on standard error, when a line is malformed or a picture
// cannot be drawn or written.
bool DrawTable(const QString& tablePath, const QDir& out) {
    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(tablePath));
        return false;
    }
    QTextStream in(&table);
    in.setEncoding(QStringConverter::Utf8);
    int line = 0;
    while (!in.atEnd()) {
        const QString row = in.readLine();
        ++line;
        if (row.trimmed().isEmpty() || row.startsWith(QLatin1Char('#'))) continue;
        const qsizetype bar = row.indexOf(QLatin1Char('|'));
        const QStringList head = row.left(bar).simplified().split(QLatin1Char(' '));
        Canvas canvas;
        bool valid = bar >= 0 && (head.size() == 3 || head.size() == 4);
        if (valid) {
            canvas = {head[0], QSize(head[1].toInt(), head[2].toInt())};
            if (head.size() == 4) {
                valid = head[3].startsWith(QLatin1String("free-top="));
                canvas.freeTop = head[3].mid(9).toInt();
            }
            valid = valid && canvas.size.width() > 0 && canvas.size.height() > canvas.freeTop && canvas.freeTop >= 0;
        }
        if (!valid) {
            std::fprintf(stderr, "%s:%d: expected \"file width height [free-top=N] | rich text\"\n", qPrintable(tablePath), line);
            return false;
        }
        const QString path = out.filePath(canvas.file);
        const QString text = row.mid(bar + 1).trimmed();
        bool drawn = false;
        if (text.startsWith(QLatin1Char('@'))) {
            const std::optional<QString> html = Generated(text.mid(1), path);
            if (!html) {
                std::fprintf(stderr, "%s:%d: cannot generate %s\n", qPrintable(tablePath), line, qPrintable(text));
                return false;
            }
            drawn = Draw(*html, canvas, path);
        } else {
            drawn = Draw(text, canvas, path);
        }
        if (!drawn) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: PictureTool output-folder table...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i)
        if (!DrawTable(QString::fromLocal8Bit(argv[i]), out)) return 1;
    return 0;
}
