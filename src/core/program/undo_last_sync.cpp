/*
 * Takes back the last sync by loading an older copy of the book into the table, and can reverse
 * that step. undoLastSync first keeps the present book beside the data file, and undoTheUndo loads
 * that kept book again and deletes it. Both load through putBack and write no data file
 * themselves: they leave the table marked as changed for the caller to save.
 */
#include "core/program/undo_last_sync.h"

#include "core/data/data_file.h"
#include "core/data/entry_identities.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

// Puts back the book at path, read aside first: a copy that is not whole leaves the book
// as it is. The reason of a failure, empty on success.
QString putBack(UpdateForm& program, const QString& path) {
    // The first read goes into a throwaway table, so a damaged copy is found before readDataFile
    // overwrites the program's own table.
    if (readAddressFile(path, *std::make_unique<AddressTable>()).status !=
            DataFileStatus::Complete ||
        program.readDataFile(path).status != DataFileStatus::Complete)
        return QCoreApplication::translate("SyncBackup", "the copy %1 could not be read whole")
            .arg(path);
    // Without this mark writeDataFile would see nothing to save and return at once. Clearing
    // dataFileUntrusted below spares the person its question about replacing the file.
    program.table.dataChanged = true;
    program.dataFileUntrusted = false;
    return {};
}

} // namespace

UndoOutcome undoLastSync(UpdateForm& program) {
    UndoOutcome outcome;
    const QString dataPath = program.settings.dataPath;
    const QStringList kept = booksBeforeSync(dataPath);
    if (kept.isEmpty()) {
        outcome.error = QCoreApplication::translate(
            "SyncBackup", "there is no copy of the book from before a sync");
        return outcome;
    }
    outcome.keptBeforeUndo = bookBeforeUndo(dataPath, &outcome.undoneAt);
    if (!outcome.keptBeforeUndo.isEmpty()) {
        outcome.nothingNewer = true; // a second undo would only repeat the first
        return outcome;
    }
    // Checked before the present book is kept. Otherwise an unreadable copy would leave a kept
    // book behind, and the next try would stop at nothingNewer although nothing was undone.
    if (readAddressFile(kept.first(), *std::make_unique<AddressTable>()).status !=
        DataFileStatus::Complete) {
        outcome.error =
            QCoreApplication::translate("SyncBackup", "the copy %1 could not be read whole")
                .arg(kept.first());
        return outcome;
    }
    giveIdentities(program.table);
    // If the present book cannot be kept, the undo stops with the table's entries still in place,
    // since putting the copy back would lose them.
    if (const QString error =
            keepBookBeforeUndo(program.table, dataPath, QDateTime::currentDateTime());
        !error.isEmpty()) {
        outcome.error = QCoreApplication::translate(
                            "SyncBackup", "the book as it is could not be kept beside it (%1)")
                            .arg(error);
        return outcome;
    }
    outcome.error = putBack(program, kept.first());
    return outcome;
}

QString undoTheUndo(UpdateForm& program) {
    const QString before = bookBeforeUndo(program.settings.dataPath);
    if (before.isEmpty())
        return QCoreApplication::translate("SyncBackup", "no sync was undone since the last one");
    if (QString error = putBack(program, before); !error.isEmpty())
        return error;
    // Removed only after the book is back in the table, so a failed attempt can be repeated. The
    // identities file belongs to the kept book and goes with it.
    QFile::remove(before);
    QFile::remove(identitiesPath(before));
    return {};
}
