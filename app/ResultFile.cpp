#include "app/ResultFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

ResultFileOutcome WriteResultFile(const QString& fileName, const QStringList& lines) {
    // A working folder too deep for the system to name gives an empty path, under which the
    // file would land in the root folder.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {fileName, QStringLiteral("the working folder cannot be found")};
    ResultFileOutcome outcome{QDir(folder).absoluteFilePath(fileName), {}};
    // The file is renamed into place, which would replace a device, a pipe or a folder that the
    // name leads to (a link included) by a regular file: only a regular file or a new name is written.
    const QFileInfo existing(outcome.Path);
    if ((existing.isSymLink() || existing.exists()) && !existing.isFile()) {
        outcome.Error = QStringLiteral("not a regular file");
        return outcome;
    }
    QSaveFile file(outcome.Path);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.Error = file.errorString();
        return outcome;
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    // Each step is checked before the rename: commit() reports success although its own flush
    // failed (a full disk), which would put a cut file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError ||
        !file.commit() || file.error() != QFileDevice::NoError) {
        outcome.Error = file.errorString();
        file.cancelWriting();
    }
    return outcome;
}
