// Draws the program's pictures from their tables: one line per picture, "file width height | rich
// text", each rendered centred on white at the size of its canvas (one pixel per point, as the
// window layouts) and written as JPEG into the output folder.
#include <QFile>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

bool Draw(const QString& html, QSize size, const QString& path) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(16);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setTextWidth(4 * size.width());  // room to lay out on one line, then no more than needed
    document.setTextWidth(document.idealWidth());
    const QSizeF natural = document.size();
    // A text too large for its canvas is scaled down to fit, never up.
    const double scale = std::min({1.0, size.width() / natural.width(), size.height() / natural.height()});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate((size.width() - natural.width() * scale) / 2, (size.height() - natural.height() * scale) / 2);
    painter.scale(scale, scale);
    document.drawContents(&painter);
    painter.end();
    return image.save(path, "JPG", 95);
}

// One table: false, with the reason on standard error, when a line is malformed or a picture
// cannot be written.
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
        if (bar < 0 || head.size() != 3 || head[1].toInt() <= 0 || head[2].toInt() <= 0) {
            std::fprintf(stderr, "%s:%d: expected \"file width height | rich text\"\n", qPrintable(tablePath), line);
            return false;
        }
        const QString path = out.filePath(head[0]);
        if (!Draw(row.mid(bar + 1).trimmed(), QSize(head[1].toInt(), head[2].toInt()), path)) {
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
