/*
 * Answers the program's questions to the system through Qt, without a window. The lock files are
 * the state that matters: claimLock and takeOverLock put each lock they get into m_locks under its
 * path, since a QLockFile unlocks when destroyed. endProgram empties that map and then asks the
 * event loop to stop.
 */
#include "core/platform/system_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QSysInfo>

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
        // mkdir makes only the last level, so the base must exist first; the owner-only rights go
        // to the new folder alone.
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

bool SystemPlatform::claimLock(const QString& lockPath, LockHolder* holder) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Never stale by age: a lock counts as stale only when its process is gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_locks[lockPath] = std::move(lock);
        return true;
    }
    // A folder where no lock can be made at all must not keep the program from starting.
    if (lock->error() != QLockFile::LockFailedError)
        return true;
    if (holder) {
        QString application;
        *holder = LockHolder{};
        lock->getLockInfo(&holder->pid, &holder->host, &application);
        // An empty host, as when the lock's details cannot be read, counts as this computer.
        holder->elsewhere = !holder->host.isEmpty() && holder->host != QSysInfo::machineHostName();
    }
    return false;
}

bool SystemPlatform::takeOverLock(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);
    // With a stale time of 0, QLockFile does not treat another computer's lock as stale, so that
    // file is removed directly.
    if (!lock->removeStaleLockFile() && QFileInfo::exists(lockPath))
        QFile::remove(lockPath);
    // Another program can claim the path after the removal. Unlike in claimLock, any failure here
    // gives false.
    if (!lock->tryLock(0))
        return false;
    m_locks[lockPath] = std::move(lock);
    return true;
}

void SystemPlatform::endProgram(int exitCode) {
    m_ended = true;
    // Destroying the locks releases them now, not when the process is gone, so a new start need
    // not wait for it.
    m_locks.clear();
    QCoreApplication::exit(exitCode);
}
