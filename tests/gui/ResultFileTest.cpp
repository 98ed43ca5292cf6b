// Result files: written whole or not at all, in the working directory.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

// The file a link leads to is replaced, the link stays, and the file keeps its permissions.
TEST_F(ResultFileTest, ALinkToARegularFileWritesThatFile) {
    ASSERT_TRUE(WriteResultFile("target.txt", {"old"}).Written());
    const QFile::Permissions usual = QFile::permissions(folder.filePath("target.txt"));
    EXPECT_TRUE(usual & QFile::ReadOwner && usual & QFile::WriteOwner);
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("target.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QFile::Permissions own = QFile::permissions(folder.filePath("target.txt"));
    ASSERT_NE(own, usual);
    ASSERT_TRUE(QFile::link("target.txt", folder.filePath("crit.txt")));
    ASSERT_TRUE(WriteResultFile("crit.txt", {"new"}).Written());
    EXPECT_EQ(QFileInfo(folder.filePath("crit.txt")).symLinkTarget(), folder.filePath("target.txt"));
    EXPECT_EQ(Contents(folder.filePath("target.txt")), QByteArray("new\n"));
    EXPECT_EQ(QFile::permissions(folder.filePath("target.txt")), own);  // the file's own kept
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System).size(), 2);  // no temporary file left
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
