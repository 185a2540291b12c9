#pragma once

#include <QString>

#include <atomic>

// Where a long sync says how far it has come, and hears that the person wants it stopped.
// A stop ends the sync as a failed request would: what the server took is kept in the
// state, the book is as it was.
//
// show() is called on the thread the sync runs on; stop() may come from any thread.
class SyncProgress {
public:
    virtual ~SyncProgress() = default;
    // total 0: how much is not known yet.
    virtual void show(const QString& what, int done, int total) = 0;
    virtual bool stopped() const { return m_stopped.load(); }
    // The sync stops at its next step; a request under way is ended.
    void stop() { m_stopped = true; }

private:
    std::atomic_bool m_stopped{false};
};
