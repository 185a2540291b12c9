#include "core/sync/sync_thread.h"

#include "core/dav/sync_progress.h"
#include "core/sync/sync_session.h"

// Holds the client and the session on the sync's thread: the network connection belongs
// to the thread that made it, so both are made by the first step and go with the thread.
class SyncThread::Worker : public QObject {
public:
    Worker(const SyncBook& book, DavAccount account)
        : m_book(book), m_account(std::move(account)) {}

    SyncSession& session() {
        if (!m_session) {
            m_client = std::make_unique<CardDavClient>(m_account);
            m_account.password.clear(); // the client holds it for the run
            m_session = std::make_unique<SyncSession>(m_book, *m_client);
        }
        return *m_session;
    }
    bool made() const { return m_session != nullptr; }

private:
    SyncBook m_book;
    DavAccount m_account;
    std::unique_ptr<CardDavClient> m_client;
    std::unique_ptr<SyncSession> m_session; // after the client, so that it goes first
};

SyncThread::SyncThread(const SyncBook& book, DavAccount account, SyncProgress& progress)
    : m_progress(progress), m_worker(new Worker(book, std::move(account))) {
    m_thread.setObjectName(QStringLiteral("sync"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &SyncThread::stepAsked, m_worker,
            [this](bool carryOut, int step) { runStep(carryOut, step); });
    connect(this, &SyncThread::stepEndedThere, this, &SyncThread::stepEnded, Qt::QueuedConnection);
    m_thread.start();
}

SyncThread::~SyncThread() {
    stopAndWait();
    m_thread.quit();
    m_thread.wait();
}

void SyncThread::prepare() {
    start(false);
}

void SyncThread::carryOut() {
    start(true);
}

void SyncThread::start(bool carryOut) {
    Q_ASSERT(!m_busy);
    m_busy = true;
    Q_EMIT stepAsked(carryOut, ++m_step, QPrivateSignal());
}

void SyncThread::runStep(bool carryOut, int step) {
    SyncSession& session = m_worker->session();
    if (carryOut)
        session.carryOut(&m_progress);
    else
        session.prepare(&m_progress);
    m_stepsEnded.release();
    Q_EMIT stepEndedThere(step, QPrivateSignal());
}

void SyncThread::stepEnded(int step) {
    if (!m_busy || step != m_step)
        return; // stopAndWait() took it
    m_stepsEnded.acquire();
    m_busy = false;
    Q_EMIT stepDone();
}

void SyncThread::stopAndWait() {
    if (!m_busy)
        return;
    m_progress.stop();
    m_stepsEnded.acquire();
    m_busy = false;
}

SyncSession& SyncThread::session() {
    Q_ASSERT(!m_busy && m_worker->made());
    return m_worker->session();
}
