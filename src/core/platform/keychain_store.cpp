#include "core/platform/keychain_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

const QString kService = QStringLiteral("Velmora+");

// Runs a job and waits for it.
void runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool storeMissing(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

} // namespace

SecretStore::Found KeychainStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return {true, true, job.textData()};
    return {!storeMissing(job.error()), false, {}};
}

QString KeychainStore::write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    runJob(job);
    if (job.error() == QKeychain::NoError)
        return {};
    return storeMissing(job.error()) ? QStringLiteral("no secret store answers on this desktop")
                                     : job.errorString();
}

QString KeychainStore::erase(const QString& key) {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound
               ? QString()
               : job.errorString();
}
