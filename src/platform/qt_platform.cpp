#include "platform/qt_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

QString QtPlatform::dataDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString path = QDir::cleanPath(base + QStringLiteral("/velmora"));
    if (!QFileInfo(path).isDir()) {
        // Private to the user: the folder also holds the scratch files.
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (!QDir().mkpath(base) || !QDir().mkdir(path, ownerOnly))
            return {};
    }
    return path;
}

bool QtPlatform::fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool QtPlatform::deleteFile(const QString& path) { return QFile::remove(path); }

QDate QtPlatform::today() { return QDate::currentDate(); }

QString QtPlatform::shortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}
