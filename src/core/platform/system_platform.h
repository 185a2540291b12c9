#pragma once

#include "core/platform/keychain_store.h"
#include "core/platform/platform.h"

#include <QLockFile>

#include <map>
#include <memory>

// What the platform does on Linux without any window: the data folder, files, the date,
// the command line, the one-instance lock and the end. The window program and the
// terminal modes share it.
class SystemPlatform : public Platform {
public:
    SystemPlatform();
    ~SystemPlatform() override;

    QString dataDirectory() override;
    QString configDirectory() override;
    SecretStore& secretStore() override { return m_secrets; }
    bool fileExists(const QString& path) override;
    bool deleteFile(const QString& path) override;
    QDate today() override;
    QString shortDateText(const QDate& date) override;
    QString commandLine() override;
    QString programDirectory() override;
    bool claimLock(const QString& lockPath, LockHolder* holder = nullptr) override;
    bool takeOverLock(const QString& lockPath) override;
    void endProgram(int exitCode) override;

protected:
    bool ended() const { return m_ended; }

private:
    std::map<QString, std::unique_ptr<QLockFile>> m_locks; // held for the rest of the run
    KeychainStore m_secrets;
    bool m_ended = false;
};
