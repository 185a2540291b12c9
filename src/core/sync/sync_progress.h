#pragma once

#include <QString>

// Where a long sync says how far it has come, and hears that the person wants it stopped.
// A stop ends the sync as a failed request would: what the server took is kept in the
// state, the book is as it was.
class SyncProgress {
public:
    virtual ~SyncProgress() = default;
    // total 0: how much is not known yet.
    virtual void show(const QString& what, int done, int total) = 0;
    virtual bool stopped() const = 0;
};
