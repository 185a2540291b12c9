#include "fake_platform.h"

#include <QFile>
#include <QFileInfo>

bool FakePlatform::fileExists(const QString& path) { return QFileInfo(path).isFile(); }

bool FakePlatform::deleteFile(const QString& path) {
    deletedFiles.append(path);
    return QFile::remove(path);
}

QString FakePlatform::shortDateText(const QDate& date) {
    return date.toString(QStringLiteral("d.M.yyyy"));
}
