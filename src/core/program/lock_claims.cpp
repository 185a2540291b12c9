/*
 * Decides whether a data file needs a lock of its own, claims it, and puts questions and messages
 * to the person. claimDataFile() goes through claimOrTakeOver(), whose result keeps a lock held by
 * another apart from one the person chose to leave.
 */
#include "core/program/lock_claims.h"

#include "core/program/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString dataFileLockPath(const QString& dataPath) {
    return dataPath + QStringLiteral(".lock");
}

bool needsDataFileLock(const QString& dataPath, const QString& dataDir) {
    // Links are resolved on both sides, so a data folder reached through a link counts as the same
    // folder. A folder that does not exist resolves to an empty path, and no lock is called for.
    const QString folder = QFileInfo(QFileInfo(dataPath).absolutePath()).canonicalFilePath();
    const QString own = QFileInfo(dataDir).canonicalFilePath();
    return !folder.isEmpty() && folder != own;
}

LockClaim claimOrTakeOver(Platform& platform, const QString& lockPath, const QString& what) {
    LockClaim claim;
    claim.claimed = platform.claimLock(lockPath, &claim.holder);
    // A holder on this computer is not asked about; the caller gets it back unclaimed.
    if (claim.claimed || !claim.holder.elsewhere)
        return claim;
    if (platform.messageBox(
            user_messages::lockedElsewhere(what, claim.holder.host, claim.holder.pid),
            Platform::Buttons::YesNo, applicationTitle) != Platform::Answer::Yes) {
        claim.declined = true;
        return claim;
    }
    claim.claimed = platform.takeOverLock(lockPath);
    return claim;
}

bool claimDataFile(Platform& platform, const QString& dataPath, const QString& dataDir) {
    if (!needsDataFileLock(dataPath, dataDir))
        return true;
    const LockClaim claim = claimOrTakeOver(
        platform, dataFileLockPath(dataPath),
        QCoreApplication::translate("UpdateForm", "The address data file %1").arg(dataPath));
    // Someone who has just declined the takeover knows who holds the lock, so no second message
    // follows.
    if (!claim.claimed && !claim.declined)
        platform.messageBox(user_messages::dataFileInUse(dataPath, claim.holder.pid),
                            Platform::Buttons::Ok, applicationTitle);
    return claim.claimed;
}
