/*
 * Keeps secrets through QtKeychain jobs, each addressed by the service name and the caller's key.
 * The waiting calls put a job on the stack and run it in a local event loop; the later ones create
 * it on the heap, where it deletes itself, and answer through a callback. For reading and writing,
 * both ways translate the job's result with the same helpers, so they report alike.
 */
#include "core/platform/keychain_store.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// Part of the address of each stored secret: with another name, secrets saved before are no longer
// found.
const QString kService = QStringLiteral("Velmora+");

// Runs a job and waits for it.
void runJob(QKeychain::Job& job) {
    // The job is a local variable of the caller, so it must not delete itself, and its result is
    // still read after the loop.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Clicks and keys are held back while waiting, so the person cannot start something else in
    // the middle of the call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Starts a job that goes when done; answer is called with it, on context's thread, unless
// context went meanwhile.
void startJob(QKeychain::Job* job, QObject* context,
              std::function<void(const QKeychain::Job&)> answer) {
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [answer = std::move(answer)](QKeychain::Job* done) { answer(*done); });
    job->start();
}

// These errors count as having no store at all. Others, such as a missing entry, mean that a store
// answered.
bool storeMissing(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

SecretStore::Found readAnswer(const QKeychain::ReadPasswordJob& job) {
    if (job.error() == QKeychain::NoError)
        return {true, true, job.textData()};
    // For a key that is not stored this gives true, then false: the store answered but had
    // nothing.
    return {!storeMissing(job.error()), false, {}};
}

QString writeAnswer(const QKeychain::Job& job) {
    if (job.error() == QKeychain::NoError)
        return {};
    if (job.error() == QKeychain::AccessDeniedByUser) // a store that answered, not a missing one
        return QCoreApplication::translate("KeychainStore",
                                           "the secret store's question was cancelled");
    return storeMissing(job.error())
               ? QCoreApplication::translate("KeychainStore",
                                             "no secret store answers on this desktop")
               : job.errorString();
}

} // namespace

SecretStore::Found KeychainStore::read(const QString& key) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    return readAnswer(job);
}

QString KeychainStore::write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    runJob(job);
    return writeAnswer(job);
}

QString KeychainStore::erase(const QString& key) {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    runJob(job);
    // An entry that was not there counts as erased, so erasing twice succeeds.
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound
               ? QString()
               : job.errorString();
}

void KeychainStore::readLater(const QString& key, QObject* context,
                              std::function<void(const Found&)> done) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    startJob(job, context, [done = std::move(done)](const QKeychain::Job& finished) {
        // The cast holds because the job started here is a ReadPasswordJob.
        done(readAnswer(static_cast<const QKeychain::ReadPasswordJob&>(finished)));
    });
}

void KeychainStore::writeLater(const QString& key, const QString& secret, QObject* context,
                               std::function<void(const QString&)> done) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(secret);
    startJob(job, context, [done = std::move(done)](const QKeychain::Job& finished) {
        done(writeAnswer(finished));
    });
}
