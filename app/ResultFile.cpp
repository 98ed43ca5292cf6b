#include "app/ResultFile.h"

#include <QDir>
#include <QSaveFile>

ResultFileOutcome WriteResultFile(const QString& fileName, const QStringList& lines) {
    ResultFileOutcome outcome{QDir::current().absoluteFilePath(fileName), {}};
    QSaveFile file(outcome.Path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.Error = file.errorString();
        return outcome;
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        outcome.Error = file.errorString();
        file.cancelWriting();
    }
    return outcome;
}
