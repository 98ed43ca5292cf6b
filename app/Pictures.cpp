/*
 * Loads pictures by file name, from the pictures folder beside the program or else from the
 * current folder, and keeps those that loaded for later calls.
 */
#include "app/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

QPixmap PictureByName(const QString& fileName) {
    const QString candidates[] = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures/") + fileName),
        QDir::current().filePath(fileName),
    };
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;
        QPixmap picture(path);
        // A file that exists but does not load as a picture leaves the next folder to be tried.
        if (!picture.isNull()) return picture;
    }
    return {};
}

QPixmap Picture(const QString& fileName) {
    static QHash<QString, QPixmap> loaded;  // only pictures that loaded: a miss is asked again
    if (const auto found = loaded.constFind(fileName); found != loaded.constEnd()) return *found;
    QPixmap picture = PictureByName(fileName);
    if (!picture.isNull()) loaded.insert(fileName, picture);
    return picture;
}
