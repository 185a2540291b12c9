/*
 * Offers the undo of the last sync as a terminal command. The run looks up the date of the kept
 * sync, lets undoLastSync work on the state, writes the book and only then reports success. Each
 * way out has its own status: 1 when there is nothing newer to undo, 3 when the undo or the write
 * fails, 0 when done.
 */
#include "cli/terminal_command.h"
#include "cli/terminal_save.h"
#include "cli/terminal_status.h"
#include "core/program/undo_last_sync.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"

#include <QTextStream>

namespace {

// "--undo-sync": the book put back as it was before the last sync that changed it.
class UndoSyncCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("undo-sync"),
                QStringLiteral("Puts the book back as it was before the last sync that changed "
                               "it.")};
    }
    QString usage() const override { return QStringLiteral("--undo-sync"); }
    // True whatever the options, so runTerminalMode claims the lock before it reads the book.
    bool writes(const QCommandLineParser&) const override { return true; }
    // Putting back the book kept before a sync is a way out of a damaged data file.
    bool runsWithoutBook() const override { return true; }
    int run(const CommandRun& run) const override {
        UpdateForm& state = run.state;
        // Taken before the undo, so the messages name the sync that was kept when the command
        // started.
        const QDateTime when = lastSyncKept(state.settings.dataPath);
        const UndoOutcome undone = undoLastSync(state);
        if (undone.nothingNewer) {
            run.out << "The sync of " << when.toString(Qt::ISODate) << " was undone at "
                    << undone.undoneAt.toString(Qt::ISODate)
                    << " already; there is nothing newer to undo. The book as it was before "
                       "that undo is kept in "
                    << undone.keptBeforeUndo << "." << Qt::endl;
            return terminal_status::nothing;
        }
        if (!undone.error.isEmpty()) {
            run.err << "The sync could not be undone: " << undone.error << "." << Qt::endl;
            return terminal_status::failed;
        }
        // The state alone is not enough: success may be told only once the book is written.
        if (const QString error = writeBookFromTerminal(state); !error.isEmpty()) {
            run.err << error << Qt::endl;
            return terminal_status::failed;
        }
        run.out << "The address book is back as it was before the sync of "
                << when.toString(Qt::ISODate) << ". The next sync brings the server back to it too."
                << Qt::endl;
        return terminal_status::ok;
    }
};

} // namespace

// The class is local to its file, so this is the only way to make one; the caller owns it.
std::unique_ptr<TerminalCommand> undoSyncCommand() {
    return std::make_unique<UndoSyncCommand>();
}
