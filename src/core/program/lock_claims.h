#pragma once

#include "core/platform/platform.h"

#include <QString>

// The locks that keep two runs of the program from writing one book: the data folder's
// (one instance a person) and, for a data file kept in another folder (a shared or
// synced one), one beside the data file, which another person's program or another
// computer's takes too.

// "family.dat.lock" beside "family.dat".
QString dataFileLockPath(const QString& dataPath);
// Whether the data file lies outside the data folder, so that the folder's lock does not
// cover it.
bool needsDataFileLock(const QString& dataPath, const QString& dataDir);

struct LockClaim {
    bool claimed = false;
    Platform::LockHolder holder; // who holds it, when it was not claimed
    bool declined = false;       // held by another computer, and the person left it so
};

// Claims the lock at lockPath. When a program on another computer holds it, the person is
// asked (what: the book or file it guards, for the question) whether that program still
// runs; the lock is taken over only when they say it does not.
LockClaim claimOrTakeOver(Platform& platform, const QString& lockPath, const QString& what);

// The lock beside the data file at dataPath, where it lies outside the data folder dataDir:
// claimed (or taken over, asked), and when another Velmora+ holds it the person is told.
// Whether the file may be read and written by this run.
bool claimDataFile(Platform& platform, const QString& dataPath, const QString& dataDir);
