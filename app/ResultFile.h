#pragma once

#include <QString>
#include <QStringList>

// What writing a result file came to: the file's full path, and what went wrong (empty on success).
struct ResultFileOutcome {
    QString Path;
    QString Error;
    bool Written() const { return Error.isEmpty(); }
};

// Writes the lines, each ended by '\n', as UTF-8 to fileName in the working directory (the folder
// itself, whatever its name): whole to a temporary file first, then renamed into place, so that
// a failed write (a full disk included) leaves no half file and the old file intact; Error is
// then the system's reason. Writes nothing where the working directory cannot be found, or where
// the name is something other than a regular file (a device, a pipe, a folder, a symbolic link,
// whatever it leads to); Path is then the bare name in the first case.
ResultFileOutcome WriteResultFile(const QString& fileName, const QStringList& lines);
