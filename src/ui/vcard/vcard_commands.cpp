/*
 * Imports vCards into the address table and exports all entries or the current one. An import
 * turns the file's bytes into a plan and changes the table only after the plan's report is
 * confirmed. Both exports call view.neu2() before they read the table, then share exportRange(),
 * which picks the file and the vCard version and writes entries first to last, both included.
 */
#include "ui/vcard/vcard_commands.h"

#include "core/platform/platform.h"
#include "core/program/desktop_hand_off.h"
#include "core/program/owned_files.h"
#include "core/program/update_form.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "ui/main_window/main_view.h"

namespace {

const QString kFilter = QStringLiteral("vCard (*.vcf)|*.vcf;*.vcard");
// Export: the version goes with the filter the person picks.
const QString kExportFilter = QStringLiteral("vCard 4.0|*.vcf;*.vcard|"
                                             "vCard 3.0, for older phones|*.vcf;*.vcard");
const QString kImportCaption = QStringLiteral("Import vCards");

// A file name made of an entry's name: what a file name cannot hold becomes "_".
QString fileNameOf(const QString& name) {
    // A name like "A\B" gives "A_B.vcf". A name that is blank after trimming, or starts with a
    // dot, gives "entry.vcf", so the preset is never a bare extension.
    QString out = name.trimmed();
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'_';
    }
    return (out.isEmpty() || out.startsWith(u'.') ? QStringLiteral("entry") : out) +
           QStringLiteral(".vcf");
}

} // namespace

void VCardCommands::importFile() {
    view.neu2();
    Platform& platform = state.platform;
    const QString path =
        platform.fileDialog(Platform::FileDialogMode::Open, kFilter, state.windowsDir + u'/', true);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    // An empty reason is success; otherwise the import ends with the table untouched.
    if (const QString reason = readVCardFile(path, bytes); !reason.isEmpty()) {
        platform.messageBox(
            QStringLiteral("The vCard file\r%1\rcould not be read (%2).").arg(path, reason),
            Platform::Buttons::Ok, kImportCaption);
        return;
    }
    const ImportPlan plan = planImport(state.table, bytes, state.windowsDir);
    // A file may hold cards and still give nothing to add; the report is then shown without asking
    // for consent.
    if (plan.noCards() || plan.toAdd.isEmpty()) {
        platform.messageBox(path + QStringLiteral("\r\r") + importReport(plan) +
                                QStringLiteral("\r\rNothing was added."),
                            Platform::Buttons::Ok, kImportCaption);
        return;
    }
    if (!platform.confirmReport(kImportCaption, path + QStringLiteral("\n\n") + importReport(plan),
                                QStringLiteral("Add %1 entries").arg(plan.toAdd.size())))
        return;
    // The count has to be read before applyImport() adds entries. With 5 entries the first new one
    // is number 6, which becomes current before the list is refilled.
    const int firstNew = state.table.count + 1;
    const QStringList failed = applyImport(state.table, plan);
    state.table.current = firstNew;
    view.fillList();
    // A picture that could not be saved does not hold back its entry, so this message comes after
    // the import is done.
    if (!failed.isEmpty())
        platform.messageBox(QStringLiteral("These pictures could not be saved; their entries were "
                                           "added without them:\r") +
                                failed.join(u'\r'),
                            Platform::Buttons::Ok, kImportCaption);
}

void VCardCommands::exportAll() {
    view.neu2();
    exportRange(1, state.table.count, QStringLiteral("Velmora.vcf"));
}

void VCardCommands::exportCurrent() {
    view.neu2();
    const int current = state.table.current;
    exportRange(current, current, fileNameOf(state.table[current].listLine()));
}

void VCardCommands::exportRange(int first, int last, const QString& presetName) {
    Platform& platform = state.platform;
    int filter = 0;
    const QString path = platform.fileDialog(Platform::FileDialogMode::Save, kExportFilter,
                                             state.windowsDir + u'/' + presetName, false, &filter);
    if (path.isEmpty())
        return;
    // Files the program owns are refused before anything is written; the person has to start the
    // export again to choose another.
    if (const QString owned = ownedFileReason(state, path); !owned.isEmpty()) {
        platform.messageBox(QStringLiteral("The vCards were not written to\r%1\r%2. Please "
                                           "choose another file.")
                                .arg(path, owned.left(1).toUpper() + owned.mid(1)),
                            Platform::Buttons::Ok, QStringLiteral("Export vCards"));
        return;
    }
    // Filter numbers count from 0 in the order of kExportFilter, so 1 is the 3.0 line and anything
    // else gives 4.0.
    const VCardVersion version = filter == 1 ? VCardVersion::V30 : VCardVersion::V40;
    const QByteArray bytes = exportVCards(state.table, first, last, version, readPictureFile,
                                          exportUids(state.table, state.settings.dataPath));
    // The markers %1 and %2 are left open here for writeFileOrSay() to fill. When it returns
    // false, no success message follows.
    if (!writeFileOrSay(platform, path, bytes,
                        QStringLiteral("The vCard file could not be written to\r%1\r(%2)")))
        return;
    // Entries 4 to 4 read "1 entry", 1 to 12 read "12 entries". The path is filled in last, so a
    // "%" within it cannot be replaced by a later arg().
    platform.messageBox(
        QStringLiteral("%1 entr%2 written as vCard %3 to\r%4")
            .arg(last - first + 1)
            .arg(last == first ? QStringLiteral("y") : QStringLiteral("ies"))
            .arg(version == VCardVersion::V30 ? QStringLiteral("3.0") : QStringLiteral("4.0"))
            .arg(path),
        Platform::Buttons::Ok, QStringLiteral("Export vCards"));
}
