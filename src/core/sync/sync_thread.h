#pragma once

#include "core/dav/carddav_client.h"

#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <memory>

class SyncProgress;
class SyncSession;
struct SyncBook;

// One sync with a server on a thread of its own, so that no request is waited for on the
// window's thread: the window stays live, repaints, and hears the session's end and the
// person's Stop at once. The window starts each step of the session and hears through
// stepDone() when it is through; meanwhile the book belongs to the sync (the sync window
// is modal, and the exit procedure calls stopAndWait() before it touches the book).
class SyncThread : public QObject {
    Q_OBJECT
public:
    SyncThread(const SyncBook& book, DavAccount account, SyncProgress& progress);
    ~SyncThread() override; // stops a step under way and waits for it
    SyncThread(const SyncThread&) = delete;
    SyncThread& operator=(const SyncThread&) = delete;

    // SyncSession::prepare(), then stepDone().
    void prepare();
    // SyncSession::carryOut(), then stepDone(); record() stays with the caller.
    void carryOut();
    // Whether a step is under way.
    bool busy() const { return m_busy; }
    // Stops a step under way as Stop does and returns once it has returned; its stepDone()
    // does not come then.
    void stopAndWait();
    // Once the first step is through, and only while no step runs.
    SyncSession& session();

Q_SIGNALS:
    void stepDone();
    // Between the two threads: a step asked of the sync's thread, and its end told back.
    void stepAsked(bool carryOut, int step, QPrivateSignal);
    void stepEndedThere(int step, QPrivateSignal);

private:
    class Worker;
    void start(bool carryOut);
    void runStep(bool carryOut, int step); // on the sync's thread
    void stepEnded(int step);

    SyncProgress& m_progress;
    QThread m_thread;
    Worker* m_worker; // lives on m_thread, deleted there when it ends
    QSemaphore m_stepsEnded;
    int m_step = 0;
    bool m_busy = false;
};
