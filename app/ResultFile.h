#pragma once

#include <QString>
#include <QStringList>

// What writing a result file came to: the file's full path, and what went wrong (empty on success).
struct ResultFileOutcome {
    QString Path;
    QString Error;
    bool Written() const { return Error.isEmpty(); }
};

// Writes the lines, each ended by '\n', as UTF-8 to fileName in the working directory: whole to a
// temporary file first, then renamed into place, so that a failed write leaves no half file and
// the old file intact.
ResultFileOutcome WriteResultFile(const QString& fileName, const QStringList& lines);
