#include "core/program/lock_claims.h"

#include "core/program/user_messages.h"

#include <QDir>
#include <QFileInfo>

QString dataFileLockPath(const QString& dataPath) {
    return dataPath + QStringLiteral(".lock");
}

bool needsDataFileLock(const QString& dataPath, const QString& dataDir) {
    const QString folder = QFileInfo(QFileInfo(dataPath).absolutePath()).canonicalFilePath();
    const QString own = QFileInfo(dataDir).canonicalFilePath();
    return !folder.isEmpty() && folder != own;
}

LockClaim claimOrTakeOver(Platform& platform, const QString& lockPath, const QString& what) {
    LockClaim claim;
    claim.claimed = platform.claimLock(lockPath, &claim.holder);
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
