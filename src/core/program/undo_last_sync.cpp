/*
 * Restores the book in two reads of the same copy: first into a throwaway table as a trial, then
 * into the program's table. The flags are touched only after both were Complete.
 */
#include "core/program/undo_last_sync.h"

#include "core/data/data_file.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"

#include <QCoreApplication>

#include <memory>

QString undoLastSync(UpdateForm& program) {
    const QStringList kept = booksBeforeSync(program.settings.dataPath);
    if (kept.isEmpty())
        return QCoreApplication::translate("SyncBackup",
                                           "there is no copy of the book from before a sync");
    // Read aside first: a copy that is not whole leaves the book as it is.
    if (readAddressFile(kept.first(), *std::make_unique<AddressTable>()).status !=
            DataFileStatus::Complete ||
        program.readDataFile(kept.first()).status != DataFileStatus::Complete)
        return QCoreApplication::translate("SyncBackup", "the copy %1 could not be read whole")
            .arg(kept.first());
    // The data file still holds the synced book; without this mark writeDataFile would find
    // nothing to write. Clearing dataFileUntrusted spares its question.
    program.table.dataChanged = true;
    program.dataFileUntrusted = false;
    return {};
}
