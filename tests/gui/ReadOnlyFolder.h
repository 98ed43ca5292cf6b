#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// Makes a folder take no new files, for the tests of failed writes, and undoes it. Permissions
// stop an ordinary user; root ignores them, so there the folder is also made immutable. False
// when neither works here (the test then skips).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : path_(std::move(path)) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        if (Writable()) immutable_ = QProcess::execute("chattr", {"+i", path_}) == 0;
    }
    ~ReadOnlyFolder() {
        if (immutable_) QProcess::execute("chattr", {"-i", path_});
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Active() const { return !Writable(); }

private:
    bool Writable() const {
        QFile probe(QDir(path_).filePath(".probe"));
        if (!probe.open(QIODevice::WriteOnly)) return false;
        probe.remove();
        return true;
    }
    QString path_;
    bool immutable_ = false;
};
