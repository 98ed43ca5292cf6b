/*
 * Checks that pictures are found by file name, loaded once and then shared, using small images
 * drawn into a temporary directory that is the working directory while a test runs. A picture
 * stays in memory for the run once loaded, so the tests use different file names and cannot see
 * each other's pictures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/Pictures.h"

// Pictures are looked up beside the executable, then in the working directory.
class AppPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the assertion, because TearDown runs even when SetUp fails and needs a
        // directory to return to.
        previous = QDir::currentPath();
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    static void Draw(const QString& name, Qt::GlobalColor colour) {
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(name, "JPG"));
    }
    QTemporaryDir dir;
    QString previous;
};

TEST_F(AppPictures, LoadedOnceAndShared) {
    Draw("shared_test.jpg", Qt::red);
    const QPixmap first = Picture("shared_test.jpg");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(12, 8));
    QFile::remove("shared_test.jpg");  // kept for the run once loaded
    const QPixmap second = Picture("shared_test.jpg");
    // Equal cache keys mean the same pixmap data, not just equal pixels.
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
}

TEST_F(AppPictures, MissingFileIsAskedAgain) {
    EXPECT_TRUE(Picture("late_test.jpg").isNull());
    Draw("late_test.jpg", Qt::green);
    EXPECT_FALSE(Picture("late_test.jpg").isNull());
}

TEST_F(AppPictures, UnreadableFileGivesNoPicture) {
    QFile file("broken_test.jpg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_TRUE(Picture("broken_test.jpg").isNull());
}

TEST_F(AppPictures, AccessorsLookUpTheirOwnFile) {
    Draw("aH2O-CH4x.jpg", Qt::blue);
    EXPECT_EQ(Pictures::aH2O_CH4x().cacheKey(), Picture("aH2O-CH4x.jpg").cacheKey());
    EXPECT_FALSE(Pictures::aH2O_CH4x().isNull());
}
