// The messages that name a file written: the file name is read whole in the label, however
// deep the working directory lies.
#include <QDir>
#include <QTemporaryDir>

#include "app/FittingLabel.h"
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
    QLabel* Exported(const Export& e) {
        QWidget* w = nullptr;
        if (QString(e.window) == "Isochore") {
            w = Open<Isochore>();
            for (auto [entry, text] : {std::pair{"dataEntryV", "30"}, {"minimum", "300"}, {"maximum", "400"},
                                       {"interval", "10"}})
                Enter(w, entry, text);
            Click(w, "calculate");
        } else if (QString(e.window) == "MathAnalSpin") {
            SpinodalWindow* spinodal = Open<SpinodalWindow>();
            Enter(spinodal, "dataEntryV", "30");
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

TEST_F(FileMessageTest, ADeepPathIsShortenedInItsFoldersAndStandsWholeInTheTooltip) {
    const QString deep = folder.path() + "/researcher/Documents/fluid-inclusions/quartz-veins-2024/sample-17b";
    ASSERT_TRUE(QDir().mkpath(deep));
    QDir::setCurrent(deep);
    for (const Export& e : Exports) {
        SCOPED_TRACE(e.window);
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

}  // namespace
