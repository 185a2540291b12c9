#include "core/sync/sync_session.h"

#include "core/program/update_form.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_export.h"

SyncSessionResult syncAddressBook(UpdateForm& state, const DavAccount& account,
                                  const std::function<bool(const QString&)>& confirm,
                                  const std::function<QString()>& writeBook,
                                  SyncProgress* progress) {
    SyncSessionResult result;
    const QString statePath = syncStatePath(state.settings.dataPath);
    SyncState syncState;
    if (const QString error = readSyncState(statePath, syncState); !error.isEmpty()) {
        result.fileError = QStringLiteral("The sync state %1 is damaged (%2). Remove it to sync "
                                          "afresh: entries are then matched by their content.")
                               .arg(statePath, error);
        return result;
    }
    CardDavClient client(account);
    result.run =
        runSync(client, state.table, syncState, state.windowsDir, confirm, readPictureFile, progress);
    if (!result.run.error.isEmpty() || !result.run.confirmed)
        return result;
    if (result.run.outcome.bookChanged) {
        if (const QString error = writeBook(); !error.isEmpty()) {
            result.fileError = error;
            return result;
        }
    }
    if (const QString error = writeSyncState(statePath, syncState); !error.isEmpty())
        result.fileError =
            QStringLiteral("The sync state %1 could not be written (%2).").arg(statePath, error);
    return result;
}
