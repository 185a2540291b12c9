/*
 * Asks the person about taking back the last sync, acts on the answer and reports a failure. The
 * date of the kept copy, and whether a book from before an undo exists, decide between a plain
 * message, the question to undo the sync and the question to undo that undo. Either question leads
 * on Yes to a call that works on the shared UpdateForm, and then, if no error comes back, to the
 * refresh of the window and the writing of the data file.
 */
#include "ui/sync/undo_sync.h"

#include "core/platform/platform.h"
#include "core/program/save_rules.h"
#include "core/program/undo_last_sync.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"
#include "ui/main_view/main_view.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString caption() {
    return QCoreApplication::translate("UndoSync", "Undo last sync");
}

// Reached only after an undo that reported no error, so a failed or declined one neither refills
// the list nor writes the data file.
void showBookPutBack(UpdateForm& state, MainView& view) {
    view.fillList();
    writeDataFile(state, false);
    view.statbar();
}

// The last sync was undone already: nothing newer to undo; the book from before that undo
// may come back.
void undoTheUndoAsked(UpdateForm& state, MainView& view, const QDateTime& synced,
                      const QDateTime& undone) {
    Platform& platform = state.platform;
    // Both dates go into one arg() call, which fills %1 and %2 in a single pass, so nothing in the
    // first date can be taken for a placeholder.
    const QString question =
        QCoreApplication::translate(
            "UndoSync", "The sync of %1 was undone at %2 already, and no sync came since: "
                        "there is nothing newer to undo.\r\rPut the address book back as it "
                        "was before that undo?")
            .arg(QLocale().toString(synced, QLocale::ShortFormat),
                 QLocale().toString(undone, QLocale::ShortFormat));
    if (platform.messageBox(question, Platform::Buttons::YesNo, caption()) != Platform::Answer::Yes)
        return;
    if (const QString error = undoTheUndo(state); !error.isEmpty()) {
        platform.messageBox(QCoreApplication::translate(
                                "UndoSync", "The undo could not be undone: %1. The address book "
                                            "is as it was.")
                                .arg(error),
                            Platform::Buttons::Ok, caption());
        return;
    }
    showBookPutBack(state, view);
}

} // namespace

void undoLastSyncAsked(UpdateForm& state, MainView& view) {
    Platform& platform = state.platform;
    // An invalid date means that no copy is kept. This is settled first because both questions
    // below name the date.
    const QDateTime when = lastSyncKept(state.settings.dataPath);
    if (!when.isValid()) {
        platform.messageBox(QCoreApplication::translate(
                                "UndoSync", "There is no sync to undo: no copy of the address "
                                            "book from before a sync is kept beside it."),
                            Platform::Buttons::Ok, caption());
        return;
    }
    QDateTime undoneAt;
    // A non-empty result means the last sync is undone already, so the way back is offered instead
    // of a second undo. undoneAt is read in this branch only.
    if (!bookBeforeUndo(state.settings.dataPath, &undoneAt).isEmpty()) {
        undoTheUndoAsked(state, view, when, undoneAt);
        return;
    }
    const QString question =
        QCoreApplication::translate(
            "UndoSync", "Put the address book back as it was before the sync of %1?\r\r"
                        "What was changed since then is lost here. The next sync brings the "
                        "server back to this book as well; its report comes first.")
            .arg(QLocale().toString(when, QLocale::ShortFormat));
    if (platform.messageBox(question, Platform::Buttons::YesNo, caption()) != Platform::Answer::Yes)
        return;
    if (const UndoOutcome undone = undoLastSync(state); !undone.error.isEmpty()) {
        platform.messageBox(QCoreApplication::translate(
                                "UndoSync", "The sync could not be undone: %1. The address book "
                                            "is as it was.")
                                .arg(undone.error),
                            Platform::Buttons::Ok, caption());
        return;
    }
    showBookPutBack(state, view);
}
