/*
 * Imports and exports vCard and CSV files through one shared pair of routines. What differs
 * between the formats sits in two constant tables of texts and functions, kVCard and kCsv; each
 * command picks a table and hands it to importAs() or exportRange(). An import changes the entries
 * only after its report is confirmed, and an export refuses files the program itself owns. Entries
 * are numbered from 1, and a range includes its last entry.
 */
#include "ui/vcard/exchange_commands.h"

#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/platform/platform.h"
#include "core/program/desktop_hand_off.h"
#include "core/program/owned_files.h"
#include "core/program/update_form.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "ui/main_window/main_view.h"

// The texts are the English sources; each is translated where it is shown.
struct ExchangeCommands::Format {
    // A filter is a list of label and pattern pairs split by "|", with ";" between the patterns of
    // one pair.
    const char* importFilter;
    const char* exportFilter;
    const char* importCaption;
    const char* exportCaption;
    const char* fileKind; // "vCard file", in the messages
    // These are plain function pointers, so a lambda put here can capture nothing and has to get
    // its data through the parameters.
    ImportPlan (*plan)(const UpdateForm& state, QByteArrayView bytes);
    // The file's bytes for entries first..last; filter is the one the person picked.
    QByteArray (*write)(const UpdateForm& state, int first, int last, int filter);
    // "written as vCard 4.0": how the export is said.
    QString (*writtenAs)(int filter);
};

namespace {

// The number is the place in kVCard's exportFilter, counted from 0: 0 gives 4.0 and 1 gives 3.0.
// Reordering that filter means changing this too.
VCardVersion versionOf(int filter) {
    return filter == 1 ? VCardVersion::V30 : VCardVersion::V40;
}

// The values follow the order of Format's fields. QT_TRANSLATE_NOOP only marks a text for
// translation; its context must stay "ExchangeCommands" for the later tr() to find it.
const ExchangeCommands::Format kVCard{
    QT_TRANSLATE_NOOP("ExchangeCommands", "vCard (*.vcf)|*.vcf;*.vcard"),
    // Export: the version goes with the filter the person picks.
    QT_TRANSLATE_NOOP("ExchangeCommands",
                      "vCard 4.0|*.vcf;*.vcard|vCard 3.0, for older phones|*.vcf;*.vcard"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Import vCards"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Export vCards"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "vCard file"),
    [](const UpdateForm& state, QByteArrayView bytes) {
        return planImport(state.table, bytes, state.windowsDir);
    },
    [](const UpdateForm& state, int first, int last, int filter) {
        return exportVCards(state.table, first, last, versionOf(filter), readPictureFile,
                            exportUids(state.table, state.settings.dataPath));
    },
    [](int filter) {
        return versionOf(filter) == VCardVersion::V30 ? QStringLiteral("vCard 3.0")
                                                      : QStringLiteral("vCard 4.0");
    },
};

// There is only one export filter, so write and writtenAs ignore the filter number.
const ExchangeCommands::Format kCsv{
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV (*.csv)|*.csv;*.txt"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV, UTF-8|*.csv"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Import CSV"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "Export CSV"),
    QT_TRANSLATE_NOOP("ExchangeCommands", "CSV file"),
    [](const UpdateForm& state, QByteArrayView bytes) { return planCsvImport(state.table, bytes); },
    [](const UpdateForm& state, int first, int last, int) {
        return exportCsv(state.table, first, last);
    },
    [](int) { return QStringLiteral("CSV"); },
};

// A file name made of an entry's name: what a file name cannot hold becomes "_".
QString fileNameOf(const QString& name) {
    // " A/B " becomes "A_B.vcf". An empty name, or one starting with a dot such as ".x", becomes
    // "entry.vcf".
    QString out = name.trimmed();
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'_';
    }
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

void ExchangeCommands::exportAll() {
    view.neu2();
    exportRange(kVCard, 1, state.table.count, QStringLiteral("Velmora.vcf"));
}

void ExchangeCommands::exportAllCsv() {
    view.neu2();
    exportRange(kCsv, 1, state.table.count, QStringLiteral("Velmora.csv"));
}

void ExchangeCommands::exportCurrent() {
    view.neu2();
    // Read after view.neu2(), as the entry's name is. Using the same number for first and last
    // exports one entry.
    const int current = state.table.current;
    exportRange(kVCard, current, current, fileNameOf(state.table[current].listLine()));
}

void ExchangeCommands::importAs(const Format& format) {
    view.neu2();
    Platform& platform = state.platform;
    const QString path = platform.fileDialog(
        Platform::FileDialogMode::Open, tr(format.importFilter), state.windowsDir + u'/', true);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // Both formats are read through this function, which fills bytes; an empty reason means
    // success.
    if (const QString reason = readVCardFile(path, bytes); !reason.isEmpty()) {
        platform.messageBox(
            tr("The %1\r%2\rcould not be read (%3).").arg(tr(format.fileKind), path, reason),
            Platform::Buttons::Ok, tr(format.importCaption));
        return;
    }
    const ImportPlan plan = format.plan(state, bytes);
    if (plan.noCards() || plan.toAdd.isEmpty()) {
        platform.messageBox(path + QStringLiteral("\r\r") + importReport(plan) +
                                tr("\r\rNothing was added."),
                            Platform::Buttons::Ok, tr(format.importCaption));
        return;
    }
    // The report's text is parted with "\n", while the messageBox() texts use "\r".
    if (!platform.confirmReport(tr(format.importCaption),
                                path + QStringLiteral("\n\n") + importReport(plan),
                                tr("Add %1 entries").arg(plan.toAdd.size())))
        return;
    // Taken before applyImport() makes the table grow: with 10 entries, the first new one is
    // number 11. The plan is not empty here, so that entry exists when it becomes the current one.
    const int firstNew = state.table.count + 1;
    const QStringList failed = applyImport(state.table, plan);
    state.table.current = firstNew;
    view.fillList();
    if (!failed.isEmpty())
        platform.messageBox(tr("These pictures could not be saved; their entries were "
                               "added without them:\r") +
                                failed.join(u'\r'),
                            Platform::Buttons::Ok, tr(format.importCaption));
}

void ExchangeCommands::exportRange(const Format& format, int first, int last,
                                   const QString& presetName) {
    Platform& platform = state.platform;
    int filter = 0;
    const QString path =
        platform.fileDialog(Platform::FileDialogMode::Save, tr(format.exportFilter),
                            state.windowsDir + u'/' + presetName, false, &filter);
    if (path.isEmpty())
        return;
    // Checked before any bytes are made or written. The reason stands as a sentence of its own in
    // the message, so its first letter is made a capital.
    if (const QString owned = ownedFileReason(state, path); !owned.isEmpty()) {
        platform.messageBox(tr("The entries were not written to\r%1\r%2. Please "
                               "choose another file.")
                                .arg(path, owned.left(1).toUpper() + owned.mid(1)),
                            Platform::Buttons::Ok, tr(format.exportCaption));
        return;
    }
    const QByteArray bytes = format.write(state, first, last, filter);
    // arg() fills the lowest marker, so the file kind replaces %1, while %2 and %3 stay in the
    // text for writeFileOrSay().
    if (!writeFileOrSay(platform, path, bytes,
                        tr("The %1 could not be written to\r%2\r(%3)").arg(tr(format.fileKind))))
        return;
    const int written = last - first + 1;
    // The format and the path go in through one two-argument arg(), so a "%3" within the path is
    // not taken for a marker.
    platform.messageBox(
        (written == 1 ? tr("%1 entry written as %2 to\r%3") : tr("%1 entries written as %2 to\r%3"))
            .arg(written)
            .arg(format.writtenAs(filter), path),
        Platform::Buttons::Ok, tr(format.exportCaption));
}
