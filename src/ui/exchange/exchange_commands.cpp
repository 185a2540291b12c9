/*
 * Runs the vCard and CSV imports and exports asked for in the main window, from the file dialog to
 * the closing message. Both kinds of file go through importAs and exportRange, and the Format
 * passed in supplies what differs. Each command first stores the editor with neu2, so that the
 * table holds what was typed before it is compared or written. An import goes through reading, the
 * plan, the person's choices and a report before apply is called, and each earlier return leaves
 * the plan unapplied. The folder of the file last picked is where the next dialog starts.
 */
#include "ui/exchange/exchange_commands.h"

#include "core/data/address_table.h"
#include "core/platform/platform.h"
#include "core/program/exchange_session.h"
#include "core/program/update_form.h"
#include "ui/exchange/import_progress_dialog.h"
#include "ui/main_view/main_view.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// How one kind of file is offered to the person. The texts are the English sources; each
// is translated where it is shown.
struct ExchangeCommands::Format {
    FileFormat format;
    const char* importFilter;
    const char* exportFilter; // for vCards: 3.0 (what phones and mail programs read) and 4.0
    const char* importCaption;
    const char* exportCaption;
    const char* fileKind; // "vCard file", in the messages
};

namespace {

// A file up to this size is read and planned at once, in less time than a dialog would
// take to show.
constexpr qint64 kQuickImportBytes = qint64(1) << 20;

// The order of the two export filters matters: exportRange takes filter index 1 as vCard 4.0 and
// any other index as 3.0.
const ExchangeCommands::Format kVCard{
    FileFormat::VCard,
    QT_TRANSLATE_NOOP("ExchangeCommands", "vCard (*.vcf)|*.vcf;*.vcard"),
    // Export: the version goes with the filter the person picks.
    QT_TRANSLATE_NOOP("ExchangeCommands", "vCard 3.0|*.vcf;*.vcard|vCard 4.0|*.vcf;*.vcard"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Import vCards"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Export vCards"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "vCard file"),
};

// With a single export filter the index stays 0, so the vCard version that exportRange passes
// along for a CSV file is simply 3.0.
const ExchangeCommands::Format kCsv{
    FileFormat::Csv,
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV (*.csv)|*.csv;*.txt"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV, UTF-8|*.csv"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Import CSV"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Export CSV"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV file"),
};

// A file name made of an entry's name: what a file name cannot hold becomes "_".
QString fileNameOf(const QString& name) {
    QString out = name.trimmed();
    for (QChar& c : out) {
        // Either slash could be read as the start of a folder, and codes below 32 are control
        // characters such as tabs and line breaks.
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'_';
    }
    // An empty name would leave nothing but the extension, and a leading dot makes a hidden file
    // on Unix. So "A/B" gives "A_B.vcf", while "" and ".x" both give "entry.vcf".
    return (out.isEmpty() || out.startsWith(u'.') ? QStringLiteral("entry") : out) +
           QStringLiteral(".vcf");
}

} // namespace

void ExchangeCommands::importFile() {
    importAs(kVCard);
}

void ExchangeCommands::importCsvFile() {
    importAs(kCsv);
}

// Entries are counted from 1, so 1 to count is the whole table. Without neu2 first, the file would
// miss what is still only in the editor.
void ExchangeCommands::exportAll() {
    view.neu2();
    exportRange(kVCard, 1, state.table.count, QStringLiteral("Velmora.vcf"));
}

void ExchangeCommands::exportAllCsv() {
    view.neu2();
    exportRange(kCsv, 1, state.table.count, QStringLiteral("Velmora.csv"));
}

// The preset file name comes from the entry's list line after neu2, so a name typed a moment ago
// is already in it.
void ExchangeCommands::exportCurrent() {
    view.neu2();
    const int current = state.table.current;
    exportRange(kVCard, current, current, fileNameOf(state.table[current].listLine()));
}

// The location Qt names need not exist on disk, hence the check for a folder. importAs and
// exportRange append the slash before using the result.
QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ExchangeCommands::startFolder() const {
    return m_lastFolder.isEmpty() ? documentsFolder() : m_lastFolder;
}

// Called as soon as a path is picked, so the folder is kept even when reading or writing the file
// then fails.
void ExchangeCommands::remember(const QString& path) {
    m_lastFolder = QFileInfo(path).absolutePath();
}

void ExchangeCommands::importAs(const Format& format) {
    view.neu2();
    Platform& platform = state.platform;
    const QString path = platform.fileDialog(Platform::FileDialogMode::Open,
                                             tr(format.importFilter), startFolder() + u'/', true);
    if (path.isEmpty())
        return;
    remember(path);
    ImportSession session(state, format.format);
    QString reason;
    const QFileInfo file(path);
    // isFile comes first because size() is 0 for a file that does not exist, which would otherwise
    // pass for a small one. A file of exactly 1048576 bytes still takes the quick way.
    if (file.isFile() && file.size() <= kQuickImportBytes) {
        reason = session.read(path);
    } else {
        // A large file (or one whose size is not known) is read and planned on a thread of
        // its own, against a copy of the book, while a dialog shows how far it is.
        const AddressTable book = state.table;
        // The lambda may hold path, reason, progress and book by reference because runWithProgress
        // returns only once the work is done.
        ImportProgress progress;
        runWithProgress(view.widget(), tr(format.importCaption),
                        tr("Reading %1...").arg(file.fileName()), progress,
                        [&] { reason = session.read(path, &progress, &book); });
    }
    if (!reason.isEmpty()) {
        platform.messageBox(
            tr("The %1\r%2\rcould not be read (%3).").arg(tr(format.fileKind), path, reason),
            Platform::Buttons::Ok, tr(format.importCaption));
        return;
    }
    const ImportPlan& plan = session.plan();
    if (plan.stopped) {
        platform.messageBox(tr("The import was stopped. Nothing was added."), Platform::Buttons::Ok,
                            tr(format.importCaption));
        return;
    }
    if (!plan.merges.isEmpty()) {
        // Answer 0 leaves the plan as it is, with the matches completing entries there; answer 1
        // makes them entries of their own. No answer ends the import before anything is applied.
        const std::optional<int> way = platform.chooseOne(
            tr(format.importCaption),
            tr("%n of the entries in the file are people already in the book: the same name "
               "and a phone, e-mail address or birthday in common, and nothing else that "
               "differs.",
               nullptr, int(plan.merges.size())),
            {tr("Put their new phones and e-mail addresses into the entries there"),
             tr("Add them as entries of their own")});
        if (!way)
            return;
        if (*way == 1)
            session.keepSamePeopleApart();
    }
    if (plan.holdsNothing() || !plan.changesBook()) {
        platform.messageBox(path + QStringLiteral("\r\r") + session.report() +
                                tr("\r\rNothing was added."),
                            Platform::Buttons::Ok, tr(format.importCaption));
        return;
    }
    // With 3 new entries and 2 matches this reads "Add 3 entries, complete 2".
    const QString confirm =
        plan.merges.isEmpty()
            ? tr("Add %1 entries").arg(plan.toAdd.size())
            : tr("Add %1 entries, complete %2").arg(plan.toAdd.size()).arg(plan.merges.size());
    if (!platform.confirmReport(tr(format.importCaption),
                                path + QStringLiteral("\n\n") + session.report(), confirm))
        return;
    // The table changes from here on, so current is worked out from the new count: 12 entries
    // after adding 3 gives 12 - 3 + 1 = 10, the first new one.
    const QStringList failed = session.apply();
    // The new entries are the last ones (the welcome entry may have made room for them);
    // where there are none, the first entry completed.
    state.table.current = plan.toAdd.isEmpty()
                              ? plan.merges.first().entry
                              : std::max(1, state.table.count - int(plan.toAdd.size()) + 1);
    // fillList selects and shows entry current, which is why current is set before this call.
    view.fillList();
    if (!failed.isEmpty())
        platform.messageBox(tr("These pictures could not be saved; their entries were "
                               "added without them:\r") +
                                failed.join(u'\r'),
                            Platform::Buttons::Ok, tr(format.importCaption));
}

// Writes the entries first to last, both included and counted from 1.
void ExchangeCommands::exportRange(const Format& format, int first, int last,
                                   const QString& presetName) {
    Platform& platform = state.platform;
    int filter = 0;
    const QString path =
        platform.fileDialog(Platform::FileDialogMode::Save, tr(format.exportFilter),
                            startFolder() + u'/' + presetName, false, &filter);
    if (path.isEmpty())
        return;
    remember(path);
    ExportSession session(state, format.format,
                          filter == 1 ? VCardVersion::V40 : VCardVersion::V30);
    switch (session.write(path, first, last)) {
    case ExportSession::Outcome::Refused: {
        // The session's error is used as a sentence of its own here, so its first letter is made a
        // capital. An empty text stays empty.
        const QString& owned = session.error();
        platform.messageBox(tr("The entries were not written to\r%1\r%2. Please "
                               "choose another file.")
                                .arg(path, owned.left(1).toUpper() + owned.mid(1)),
                            Platform::Buttons::Ok, tr(format.exportCaption));
        return;
    }
    case ExportSession::Outcome::Failed:
        // Path and error go in with one arg call, so a "%3" inside the path is not mistaken for
        // the place of the error.
        platform.messageBox(tr("The %1 could not be written to\r%2\r(%3)")
                                .arg(tr(format.fileKind))
                                .arg(path, session.error()),
                            Platform::Buttons::Ok, applicationTitle);
        return;
    case ExportSession::Outcome::Written:
        break;
    }
    // Both ends count: a range from 5 to 5 is one entry.
    const int written = last - first + 1;
    platform.messageBox(
        (written == 1 ? tr("%1 entry written as %2 to\r%3") : tr("%1 entries written as %2 to\r%3"))
            .arg(written)
            .arg(session.writtenAs(), path),
        Platform::Buttons::Ok, tr(format.exportCaption));
}
