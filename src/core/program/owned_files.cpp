/*
 * Compares a path with the files the program keeps and returns the reason for the first match.
 * Both sides go through resolved(), so different spellings of one place, or a link to it, compare
 * equal. The specific files come before the general group of scratch files, and saved pictures,
 * known by their name alone, come last.
 */
#include "core/program/owned_files.h"

#include "core/data/entry_identities.h"
#include "core/data/recovery_file.h"
#include "core/data/settings.h"
#include "core/platform/platform.h"
#include "core/program/lock_claims.h"
#include "core/program/login_check.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"
#include "core/sync/sync_settings.h"
#include "core/sync/sync_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The path as the file system resolves it: links followed, also for a file not yet made
// (its folder resolved, its name kept).
QString resolved(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a link to an existing file resolves to that file.
    if (info.exists())
        return info.canonicalFilePath();
    // For a file not made yet the folder alone can be resolved: with /home/a/link pointing to
    // /data, /home/a/link/new.csv becomes /data/new.csv. When the folder is missing too, the
    // absolute path is only tidied and no link is followed.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : folder + u'/' + info.fileName();
}

} // namespace

QString ownedFileReason(const UpdateForm& state, const QString& path) {
    const QString target = resolved(path);
    const QString dataPath = state.settings.dataPath;
    // The target is resolved once above, while each owned path is resolved when its turn comes.
    const auto is = [&target](const QString& owned) { return resolved(owned) == target; };
    if (is(dataPath))
        return QCoreApplication::translate("OwnedFiles", "it is the address data file");
    if (is(settingsFilePath(state.windowsDir)))
        return QCoreApplication::translate("OwnedFiles", "it is the options file");
    if (is(syncStatePath(dataPath)))
        return QCoreApplication::translate("OwnedFiles", "it is the sync's record of the server");
    if (is(syncSettingsPath(state.platform.configDirectory())))
        return QCoreApplication::translate("OwnedFiles", "it holds the sync's server settings");
    if (is(identitiesPath(dataPath)))
        return QCoreApplication::translate("OwnedFiles",
                                           "it tells which entry of the address book is which");
    if (is(recoveryPath(dataPath)))
        return QCoreApplication::translate("OwnedFiles",
                                           "it is the recovery copy of the changes not saved yet");
    if (is(loginCheckPath(state.platform.configDirectory())))
        return QCoreApplication::translate("OwnedFiles",
                                           "it is the entry that checks birthdays at login");
    // An empty path means there is no such copy to compare with.
    if (const QString undone = bookBeforeUndo(dataPath); !undone.isEmpty() && is(undone))
        return QCoreApplication::translate("OwnedFiles",
                                           "it is the copy of the book kept before an undo");
    for (const QString& kept : booksBeforeSync(dataPath)) {
        if (is(kept))
            return QCoreApplication::translate("OwnedFiles",
                                               "it is the copy of the book kept before a sync");
    }
    if (is(dataFileLockPath(dataPath)))
        return QCoreApplication::translate("OwnedFiles",
                                           "it keeps two programs from saving the address book");
    // The instance lock joins the scratch files because they share one message.
    QStringList own = state.scratchFiles();
    own << Platform::instanceLockPath(state.windowsDir);
    for (const QString& file : own) {
        if (is(file))
            return QCoreApplication::translate("OwnedFiles",
                                               "it is a file Velmora+ keeps in its data folder");
    }
    // Pictures are matched by pattern, not from a list: photo-1.jpg directly in windowsDir is
    // refused whether or not it exists yet, while the same name in a subfolder is allowed.
    const QFileInfo info(target);
    if (info.fileName().startsWith(QStringLiteral("photo-")) &&
        info.path() == resolved(state.windowsDir))
        return QCoreApplication::translate("OwnedFiles",
                                           "it is a picture Velmora+ saved from a vCard");
    return {};
}
