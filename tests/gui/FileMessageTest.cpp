// The messages that name a file written: the file name is read whole in the label, however
// deep the working directory lies. And the exports into folders where the file cannot be
// written: the earlier file stays whole, nothing lands elsewhere, and the message says so.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/FittingLabel.h"
#include "windows/calc/FileMessages.h"
#include "app/ProgramState.h"
#include "tests/gui/CalcWindowTest.h"
#include "windows/calc/CriticalPointWindow.h"
#include "windows/calc/Isochore.h"
#include "windows/calc/SpinodalWindow.h"

namespace {

const EOS::Composition H2OCO2{0.9, 0.1, 0, 0, 0};

// Each export: the window that writes, its label, the message before the path and the file.
struct Export {
    const char* window;
    const char* label;
    QString before;
    QString file;
};

class FileMessageTest : public CalcWindowTest {
protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        EOS::MoleFractions = H2OCO2;
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
    }
    void TearDown() override {
        CalcWindowTest::TearDown();
        QDir::setCurrent(previous);
    }
    // Exports from the window of e in the working directory; the label that names the file.
    // The molar volume typed is the one of the file's name (crit.txt has none).
    QLabel* Exported(const Export& e, const QString& volume = "30") {
        QWidget* w = nullptr;
        if (QString(e.window) == "Isochore") {
            w = Open<Isochore>();
            for (auto [entry, text] : {std::pair<const char*, QString>{"dataEntryV", volume}, {"minimum", "300"},
                                       {"maximum", "400"}, {"interval", "10"}})
                Enter(w, entry, text);
            Click(w, "calculate");
        } else if (QString(e.window) == "MathAnalSpin") {
            SpinodalWindow* spinodal = Open<SpinodalWindow>();
            Enter(spinodal, "dataEntryV", volume);
            Click(spinodal, "Analysis");
            w = OpenWindow<MathAnalSpin>();
            Activate(w);
            Enter(w, "dataEntryLower", "300");
            Enter(w, "dataEntryUpper", "400");
            Click(w, "calculate");
        } else {
            w = Open<MathAnalCrit>();
            Enter(w, "dataEntryLower", "40");
            Enter(w, "dataEntryUpper", "60");
        }
        Click(w, "Export");
        return w->findChild<QLabel*>(e.label);
    }

    QTemporaryDir folder;
    QString previous;
};

const Export Exports[] = {
    {"Isochore", "filename2", "", "30.txt"},
    {"MathAnalSpin", "warning", "written to ", "Vm30.txt"},
    {"MathAnalCrit", "warning", "written to ", "crit.txt"},
};

TEST_F(FileMessageTest, AShortPathStandsWhole) {
    QDir::setCurrent(folder.path());
    for (const Export& e : Exports) {
        SCOPED_TRACE(e.window);
        const QString path = QDir(folder.path()).absoluteFilePath(e.file);
        QLabel* label = Exported(e);
        ASSERT_TRUE(label);
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_TRUE(TextFitsLabel(label, e.before + path)) << "a folder too deep for this test";
        EXPECT_EQ(label->text(), e.before + path);
        EXPECT_EQ(label->toolTip(), "");
    }
}

// A folder of a few levels, and one of thousands of characters (whose shortening is measured
// a dozen times, not once per character).
TEST_F(FileMessageTest, ADeepPathIsShortenedInItsFoldersAndStandsWholeInTheTooltip) {
    const QString deeper = folder.path() + QString("/" + QString(250, 'd')).repeated(15);
    for (const QString& deep :
         {folder.path() + "/researcher/Documents/fluid-inclusions/quartz-veins-2024/sample-17b", deeper}) {
        ASSERT_TRUE(QDir().mkpath(deep));
        QDir::setCurrent(deep);
        for (const Export& e : Exports) {
            SCOPED_TRACE(std::string(e.window) + " in a folder of " + std::to_string(deep.size()) + " characters");
            const QString path = QDir(deep).absoluteFilePath(e.file);
            QLabel* label = Exported(e);
            ASSERT_TRUE(label);
            ASSERT_TRUE(QFile::exists(path));
            const QString shown = label->text();
            EXPECT_FALSE(TextFitsLabel(label, e.before + path));
            EXPECT_TRUE(TextFitsLabel(label, shown)) << shown.toStdString();
            EXPECT_TRUE(shown.startsWith(e.before + path.left(4))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith("/\u200B" + e.file)) << shown.toStdString();
            EXPECT_TRUE(shown.contains("…"));
            EXPECT_EQ(label->toolTip(), e.before + path);
            // A later message has no tooltip of the path.
            QWidget* w = label->window();
            if (QString(e.window) == "Isochore") {
                Enter(w, "interval", "20");
            } else {
                Enter(w, "dataEntryLower", "");
                Click(w, "calculate");
            }
            EXPECT_EQ(label->toolTip(), "");
        }
    }
}

// The shortened folders keep as many of their characters as fit: with one more, half of them
// before the "…" and half after it, the message would not fit.
TEST_F(FileMessageTest, TheShortenedFoldersKeepAsManyCharactersAsFit) {
    for (int depth : {36, 37, 60, 61, 200}) {
        const QString deep = folder.path() + "/" + QString(depth, 'f') + "/" + QString(depth, 'g');
        ASSERT_TRUE(QDir().mkpath(deep));
        QDir::setCurrent(deep);
        for (const Export& e : Exports) {
            SCOPED_TRACE(std::string(e.window) + " in a folder of " + std::to_string(deep.size()) + " characters");
            const QString path = QDir(deep).absoluteFilePath(e.file);
            const QString folders = path.left(path.lastIndexOf('/'));
            QLabel* label = Exported(e);
            ASSERT_TRUE(label);
            const QString shown = label->text();
            if (TextFitsLabel(label, e.before + path)) continue;  // nothing to shorten
            ASSERT_TRUE(TextFitsLabel(label, shown)) << shown.toStdString();
            const QString tail = "/\u200B" + e.file;
            const qsizetype kept = shown.size() - e.before.size() - 1 - tail.size();
            const auto keeping = [&](qsizetype keep) {
                const qsizetype head = (keep + 1) / 2;
                return e.before + folders.left(head) + "…" + folders.right(keep - head) + tail;
            };
            ASSERT_EQ(shown, keeping(kept));
            EXPECT_FALSE(TextFitsLabel(label, keeping(kept + 1))) << keeping(kept + 1).toStdString();
        }
    }
}

// A file name wider than its label, such as that of a molar volume of 16 digits, is wrapped
// inside, never cut; the folders are shortened first.
TEST_F(FileMessageTest, AFileNameWiderThanTheLabelIsWrappedWhole) {
    QDir::setCurrent(folder.path());
    const QString volume = "26.19649275751399";
    for (const Export& e : {Exports[0], Exports[1]}) {
        SCOPED_TRACE(e.window);
        const QString file = QString(e.file).replace("30", volume);
        QLabel* label = Exported(e, volume);
        ASSERT_TRUE(label);
        ASSERT_TRUE(QFile::exists(folder.filePath(file)));
        const QString shown = label->text();
        EXPECT_TRUE(TextFitsLabel(label, shown)) << shown.toStdString();
        EXPECT_TRUE(QString(shown).remove(QChar(0x200B)).endsWith("/" + file)) << shown.toStdString();
        const QString whole = label->toolTip().isEmpty() ? shown : label->toolTip();
        EXPECT_EQ(QString(whole).remove(QChar(0x200B)), e.before + QDir(folder.path()).absoluteFilePath(file));
    }
}

// The message of an export refused: the whole text, shown or (shortened) in the tooltip.
QString WholeMessage(const QLabel* label) { return label->toolTip().isEmpty() ? label->text() : label->toolTip(); }

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small file system of its own, full to the last byte after the earlier files are written.
class FullDisk {
public:
    explicit FullDisk(const QString& path) : path_(path) {
        mounted_ = QDir().mkpath(path) && ::mount("tmpfs", path.toUtf8().constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullDisk() {
        if (!mounted_) return;
        QDir::setCurrent(QFileInfo(path_).path());
        ::umount2(path_.toUtf8().constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Mounted() const { return mounted_; }
    // Fills the file system to the last byte, or to the last few pages (bytes left free).
    void Fill(qint64 left = 0) const {
        QFile filler(QDir(path_).filePath("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (filler.write(page) == page.size()) {}
        while (filler.write("x", 1) == 1) {}
        if (left > 0) {
            ASSERT_TRUE(filler.resize(filler.size() - left));
        }
    }

private:
    QString path_;
    bool mounted_ = false;
};

// A working folder deeper than the system can name (PATH_MAX), entered and left step by step.
class TooDeepFolder {
public:
    static constexpr int Depth = 20;
    explicit TooDeepFolder(const QString& base) {
        QDir::setCurrent(base);
        const std::string step(250, 'd');
        for (; depth_ < Depth; ++depth_)
            if (::mkdir(step.c_str(), 0700) != 0 || ::chdir(step.c_str()) != 0) return;
    }
    ~TooDeepFolder() {
        const std::string step(250, 'd');
        for (const char* file : {"30.txt", "Vm30.txt", "crit.txt"}) ::unlink(file);
        for (; depth_ > 0; --depth_)
            if (::chdir("..") != 0 || ::rmdir(step.c_str()) != 0) return;
    }
    TooDeepFolder(const TooDeepFolder&) = delete;
    TooDeepFolder& operator=(const TooDeepFolder&) = delete;
    bool Entered() const { return depth_ == Depth && QDir::currentPath().isEmpty(); }

private:
    int depth_ = 0;
};

void WriteOld(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("old\n"), 4);
}

TEST_F(FileMessageTest, AnExportToAFullDiskKeepsTheEarlierFileAndSaysSo) {
    FullDisk disk(folder.filePath("full"));
    if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here";
    QDir::setCurrent(folder.filePath("full"));
    for (const Export& e : Exports) WriteOld(QDir::current().filePath(e.file));
    disk.Fill();
    for (const Export& e : Exports) {
        SCOPED_TRACE(e.window);
        const QString path = QDir::current().absoluteFilePath(e.file);
        QLabel* warning = Exported(e)->window()->findChild<QLabel*>("warning");
        EXPECT_EQ(WholeMessage(warning), "not written: " + path + ": No space left on device");
        EXPECT_EQ(Contents(path), "old\n");
    }
}

// With a page or two still free the first writes succeed, and the reason of the one that fails
// is the system's, as on a disk full from the start.
TEST_F(FileMessageTest, AnExportToANearlyFullDiskGivesTheSystemsReason) {
    FullDisk disk(folder.filePath("full"));
    if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here";
    QDir::setCurrent(folder.filePath("full"));
    const QString path = QDir::current().absoluteFilePath("40.txt");
    WriteOld(path);
    for (const qint64 left : {4096, 8192, 0}) {
        SCOPED_TRACE(std::to_string(left) + " bytes left");
        disk.Fill(left);
        Isochore* w = Open<Isochore>();
        for (auto [entry, text] : {std::pair{"dataEntryV", "40"}, {"minimum", "300"}, {"maximum", "800"},
                                   {"interval", "0.5"}})
            Enter(w, entry, text);
        Click(w, "calculate");
        Click(w, "Export");
        EXPECT_EQ(WholeMessage(w->findChild<QLabel*>("warning")), "not written: " + path + ": No space left on device");
        EXPECT_EQ(Contents(path), "old\n");
        w->close();
        FlushDeletes();
    }
}

TEST_F(FileMessageTest, AnExportFromAFolderTooDeepToNameWritesNothing) {
    ASSERT_FALSE(QFile::exists("/30.txt") || QFile::exists("/Vm30.txt") || QFile::exists("/crit.txt"));
    TooDeepFolder deep(folder.path());
    if (!deep.Entered()) GTEST_SKIP() << "no folder too deep to name here";
    for (const Export& e : Exports) WriteOld(e.file);
    for (const Export& e : Exports) {
        SCOPED_TRACE(e.window);
        QLabel* warning = Exported(e)->window()->findChild<QLabel*>("warning");
        EXPECT_EQ(WholeMessage(warning), "not written: " + e.file + ": the working folder cannot be found");
        EXPECT_EQ(Contents(e.file), "old\n");
        EXPECT_FALSE(QFile::exists("/" + e.file));
    }
}

// A working folder whose name is no UTF-8 text (bytes FF FE): the files land in it, not in the
// folder of the name as decoded (two replacement characters), and the message shows the name as
// it can be shown.
TEST_F(FileMessageTest, AnExportFromAFolderNamedInNoUtf8LandsInThatFolder) {
    const QByteArray base = QFile::encodeName(folder.path());
    const QByteArray own = base + "/\xff\xfe", decoded = base + "/\xef\xbf\xbd\xef\xbf\xbd";
    for (const bool decodedExists : {true, false}) {
        SCOPED_TRACE(decodedExists ? "beside a folder of the decoded name" : "alone");
        ASSERT_EQ(::mkdir(own.constData(), 0700), 0);
        if (decodedExists) {
            ASSERT_EQ(::mkdir(decoded.constData(), 0700), 0);
        }
        ASSERT_EQ(::chdir(own.constData()), 0);
        for (const Export& e : Exports) {
            SCOPED_TRACE(e.window);
            QLabel* warning = Exported(e)->window()->findChild<QLabel*>("warning");
            const QString shown = QDir::currentPath() + "/" + e.file;
            const QByteArray file = QFile::encodeName(e.file);
            if (QString(e.window) == "Isochore") {
                EXPECT_EQ(WholeMessage(warning), "") << WholeMessage(warning).toStdString();
                EXPECT_EQ(TextOf(warning->window(), "filename2"), shown);
            } else {
                EXPECT_EQ(WholeMessage(warning), e.before + shown);
            }
            EXPECT_EQ(::access((own + "/" + file).constData(), F_OK), 0);
            EXPECT_NE(::access((decoded + "/" + file).constData(), F_OK), 0);
            for (const QByteArray& where : {own, decoded}) ::unlink((where + "/" + file).constData());
        }
        QDir::setCurrent(folder.path());
        ASSERT_EQ(::rmdir(own.constData()), 0);
        if (decodedExists) {
            ASSERT_EQ(::rmdir(decoded.constData()), 0);
        }
    }
}

// A message that fits after one that did not keeps no tooltip of the earlier path, whatever the
// label showed between them.
TEST_F(FileMessageTest, AFittingMessageAfterAShortenedOneHasNoTooltip) {
    QLabel label;
    label.setFixedSize(300, 40);
    label.setWordWrap(true);
    const QString deep = "/" + QString("/folder").repeated(200) + "/30.txt";
    ShowFileMessage(&label, "written to ", deep);
    ASSERT_FALSE(TextFitsLabel(&label, "written to " + deep));
    ASSERT_EQ(label.toolTip(), "written to " + deep);
    ShowFileMessage(&label, "written to ", "/tmp/30.txt");
    EXPECT_EQ(label.text(), "written to /tmp/30.txt");
    EXPECT_EQ(label.toolTip(), "");
}

// A link under the file's name to what is no regular file: a pipe, or nothing at all.
TEST_F(FileMessageTest, AnExportOverALinkToWhatIsNoRegularFileLeavesItAlone) {
    QDir::setCurrent(folder.path());
    ASSERT_EQ(::mkfifo(folder.filePath("pipe").toUtf8().constData(), 0600), 0);
    for (const char* target : {"pipe", "nowhere"}) {
        for (const Export& e : Exports) {
            SCOPED_TRACE(std::string(e.window) + " over a link to " + target);
            const QString path = folder.filePath(e.file);
            QFile::remove(path);
            ASSERT_TRUE(QFile::link(target, path));
            QLabel* warning = Exported(e)->window()->findChild<QLabel*>("warning");
            EXPECT_EQ(WholeMessage(warning), "not written: " + path + ": not a regular file");
            EXPECT_EQ(QFileInfo(path).symLinkTarget(), folder.filePath(target));
        }
    }
    struct stat pipe {};
    ASSERT_EQ(::stat(folder.filePath("pipe").toUtf8().constData(), &pipe), 0);
    EXPECT_TRUE(S_ISFIFO(pipe.st_mode));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("nowhere")));
}

}  // namespace
