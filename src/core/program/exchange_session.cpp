/*
 * Turns a file into a plan and a plan into entries, and in the other direction entries into a
 * file. An import session keeps its plan between the calls: read() fills it, keepSamePeopleApart()
 * may alter it, and apply() is the step that hands the program's own table over to be extended. An
 * export builds its bytes in full before the target is replaced.
 */
#include "core/program/exchange_session.h"

#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/data/atomic_file.h"
#include "core/data/picture_file.h"
#include "core/exchange/same_person.h"
#include "core/program/owned_files.h"
#include "core/program/update_form.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"

QString ImportSession::read(const QString& path, ImportProgress* progress,
                            const AddressTable* book) {
    const bool csv = m_format == FileFormat::Csv;
    QByteArray bytes;
    const QString tooLarge = csv ? csvImportWords().tooLarge : vcardImportWords().tooLarge;
    // An unreadable or too large file ends here, before m_plan is assigned, so the session still
    // holds the plan it had.
    if (QString error = readImportFile(path, bytes, tooLarge); !error.isEmpty())
        return error;
    // A copy given as book serves the planning alone; keepSamePeopleApart() and apply() work on
    // the program's table.
    const AddressTable& table = book ? *book : m_program.table;
    m_plan = csv ? planCsvImport(table, bytes, progress)
                 : planVCardImport(table, bytes, m_program.windowsDir);
    findSamePeople(table, m_plan);
    // A stop asked for while the plan ran: nothing of it is to be added.
    if (progress && progress->stopRequested)
        m_plan.stopped = true;
    return {};
}

void ImportSession::keepSamePeopleApart() {
    ::keepSamePeopleApart(m_program.table, m_plan);
}

QStringList ImportSession::apply() {
    return applyImport(m_program.table, m_plan);
}

QByteArray ExportSession::bytes(int first, int last) const {
    const AddressTable& table = m_program.table;
    if (m_format == FileFormat::Csv)
        return exportCsv(table, first, last);
    return exportVCards(table, first, last, m_version, readPictureFile,
                        exportUids(table, m_program.settings.dataPath));
}

ExportSession::Outcome ExportSession::write(const QString& path, int first, int last) {
    // Asked before any bytes are built, so a refused path is never written to. Assigning m_error
    // on each call also clears the reason left by an earlier export.
    m_error = ownedFileReason(m_program, path);
    if (!m_error.isEmpty())
        return Outcome::Refused;
    const QByteArray contents = bytes(first, last);
    m_error = replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, contents); });
    return m_error.isEmpty() ? Outcome::Written : Outcome::Failed;
}

QString ExportSession::writtenAs() const {
    // The version has no bearing on CSV, so it is looked at only after this.
    if (m_format == FileFormat::Csv)
        return QStringLiteral("CSV");
    return m_version == VCardVersion::V30 ? QStringLiteral("vCard 3.0")
                                          : QStringLiteral("vCard 4.0");
}
