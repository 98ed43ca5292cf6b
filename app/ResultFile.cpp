#include "app/ResultFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Writes bytes whole to a new temporary file beside target, then renames it into place;
// errno's reason where a step fails, the temporary file then removed.
QString WriteAndRename(const QByteArray& target, const QByteArray& bytes, mode_t mode) {
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return SystemReason(errno);
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    // A write may take part of the bytes; the next one then writes on, or fails with the reason.
    for (qint64 written = 0; error == 0 && written < bytes.size();) {
        const ssize_t step = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (step > 0)
            written += step;
        else if (errno != EINTR)
            error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0) error = errno;
    if (error == 0) return {};
    ::unlink(temporary.constData());
    return SystemReason(error);
}

}  // namespace

ResultFileOutcome WriteResultFile(const QString& fileName, const QStringList& lines) {
    // A working folder too deep for the system to name gives an empty path, under which the
    // file would land in the root folder.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {fileName, QStringLiteral("the working folder cannot be found")};
    // The path is for the message only: a folder whose name is no UTF-8 text reads back as
    // another folder's. The file itself is named by its bytes, relative to the working folder.
    ResultFileOutcome outcome{QDir(folder).absoluteFilePath(fileName), {}};
    const QByteArray target = QFile::encodeName(fileName);
    // The file is renamed into place, which would replace a device, a pipe, a folder or a
    // symbolic link that the name leads to by a regular file: only a regular file or a new name
    // is written. A link is never followed: what it names may lie anywhere.
    mode_t mode = 0;
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            outcome.Error = QStringLiteral("not a regular file");
            return outcome;
        }
        mode = existing.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + '\n';
    outcome.Error = WriteAndRename(target, bytes, mode);
    return outcome;
}
