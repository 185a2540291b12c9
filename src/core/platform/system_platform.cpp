#include "core/platform/system_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

SystemPlatform::SystemPlatform() = default;
SystemPlatform::~SystemPlatform() = default;

QString SystemPlatform::dataDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    QString path = QDir::cleanPath(base + QStringLiteral("/velmora"));
    if (!QFileInfo(path).isDir()) {
        // Private to the user: the folder also holds the scratch files.
        const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        if (QDir().mkpath(base))
            QDir().mkdir(path, ownerOnly);
    }
    return path;
}

QString SystemPlatform::configDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool SystemPlatform::fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool SystemPlatform::deleteFile(const QString& path) {
    return QFile::remove(path);
}

QDate SystemPlatform::today() {
    return QDate::currentDate();
}

QString SystemPlatform::shortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString SystemPlatform::commandLine() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments.join(u' ');
}

QString SystemPlatform::programDirectory() {
    return QCoreApplication::applicationDirPath();
}

bool SystemPlatform::claimSingleInstance(const QString& dataDir) {
    m_instanceLock = std::make_unique<QLockFile>(dataDir + QStringLiteral("/velmora.lock"));
    // Never stale by age: a lock counts as stale only when its process is gone.
    m_instanceLock->setStaleLockTime(0);
    if (m_instanceLock->tryLock(0))
        return true;
    // A folder where no lock can be made at all must not keep the program from starting.
    return m_instanceLock->error() != QLockFile::LockFailedError;
}

void SystemPlatform::endProgram(int exitCode) {
    m_ended = true;
    m_instanceLock.reset();
    QCoreApplication::exit(exitCode);
}
