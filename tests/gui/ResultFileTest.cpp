// Result files: written whole or not at all, in the working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/ResultFile.h"
#include "tests/gui/ReadOnlyFolder.h"

namespace {

class ResultFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir folder;
    QString previous;
};

TEST_F(ResultFileTest, WritesUtf8LinesAndReplacesAnOldFile) {
    ResultFileOutcome first = WriteResultFile("Vm40.txt", {"T °C", "1\t2"});
    ASSERT_TRUE(first.Written()) << first.Error.toStdString();
    EXPECT_EQ(first.Path, QDir(folder.path()).absoluteFilePath("Vm40.txt"));
    EXPECT_EQ(Contents(first.Path), QByteArray("T \xC2\xB0" "C\n1\t2\n"));
    ASSERT_TRUE(WriteResultFile("Vm40.txt", {"new"}).Written());
    EXPECT_EQ(Contents(first.Path), QByteArray("new\n"));
}

// A link planted under the file's name is never written through: the file it names, in this
// folder or another, keeps its contents, and the link stays as it was.
TEST_F(ResultFileTest, ALinkToARegularFileIsNotWrittenThrough) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    for (const QString& target : {folder.filePath("target.txt"), elsewhere.filePath("target.txt")}) {
        SCOPED_TRACE(target.toStdString());
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write("old\n"), 4);
        }
        QFile::remove(folder.filePath("crit.txt"));
        ASSERT_TRUE(QFile::link(target, folder.filePath("crit.txt")));
        const ResultFileOutcome outcome = WriteResultFile("crit.txt", {"new"});
        EXPECT_FALSE(outcome.Written());
        EXPECT_EQ(outcome.Error, "not a regular file");
        EXPECT_EQ(Contents(target), QByteArray("old\n"));
        EXPECT_EQ(QFileInfo(folder.filePath("crit.txt")).symLinkTarget(), target);
    }
    // Nothing else is left in the folder: the link, and the one target that lies in it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 2);
}

// A new file gets the permissions the user's umask leaves of rw for everyone; an old file keeps
// its own.
TEST_F(ResultFileTest, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsPermissions) {
    const mode_t before = ::umask(027);
    const ResultFileOutcome outcome = WriteResultFile("30.txt", {"new"});
    struct stat written {};
    const int statted = ::stat(QFile::encodeName(outcome.Path).constData(), &written);
    ::umask(before);
    ASSERT_TRUE(outcome.Written());
    ASSERT_EQ(statted, 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    ASSERT_EQ(::chmod(QFile::encodeName(outcome.Path).constData(), 0604), 0);
    ASSERT_TRUE(WriteResultFile("30.txt", {"newer"}).Written());
    ASSERT_EQ(::stat(QFile::encodeName(outcome.Path).constData(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0604u);
}

// A write the system cuts short (here a file size limit below the file's) says why, keeps the old
// file and leaves no temporary file behind.
TEST_F(ResultFileTest, AWriteCutShortLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteResultFile("crit.txt", {"old"}).Written());
    struct rlimit limit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit small {16, limit.rlim_max};
    const auto signal = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ResultFileOutcome outcome = WriteResultFile("crit.txt", {QString(100, 'x')});
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, signal);
    EXPECT_FALSE(outcome.Written());
    EXPECT_EQ(outcome.Error, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(Contents(outcome.Path), QByteArray("old\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList{"crit.txt"});
}

TEST_F(ResultFileTest, AFailedWriteSaysSoAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteResultFile("crit.txt", {"old"}).Written());
    // A folder that takes no new file: the temporary file cannot be made there.
    ReadOnlyFolder readOnly(folder.path());
    if (!readOnly.Active()) GTEST_SKIP() << "no way to make a folder read-only here";
    const ResultFileOutcome outcome = WriteResultFile("crit.txt", {"new"});
    EXPECT_FALSE(outcome.Written());
    EXPECT_FALSE(outcome.Error.isEmpty());
    EXPECT_EQ(Contents(outcome.Path), QByteArray("old\n"));
}

}  // namespace
