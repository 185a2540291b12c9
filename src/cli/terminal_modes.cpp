#include "cli/terminal_modes.h"

#include "cli/sync_mode.h"
#include "cli/terminal_book.h"
#include "cli/terminal_save.h"
#include "core/birthday/scan.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/numeric_value.h"
#include "core/platform/platform.h"
#include "core/program/about_text.h"
#include "core/program/owned_files.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <functional>

namespace {

struct Options {
    QCommandLineOption birthdays{QStringLiteral("birthdays"),
                                 QStringLiteral("Lists the birthdays near today, one per line: "
                                                "when, name, birthday number (tab-separated).")};
    QCommandLineOption daysBack{QStringLiteral("days-back"),
                                QStringLiteral("With --birthdays: days before today (default: as "
                                               "the birthday checker keeps it)."),
                                QStringLiteral("N")};
    QCommandLineOption daysForward{QStringLiteral("days-forward"),
                                   QStringLiteral("With --birthdays: days after today."),
                                   QStringLiteral("N")};
    QCommandLineOption exportVCard{QStringLiteral("export-vcard"),
                                   QStringLiteral("Writes all entries to a vCard file."),
                                   QStringLiteral("FILE")};
    QCommandLineOption vcardVersion{QStringLiteral("vcard-version"),
                                    QStringLiteral("With --export-vcard: 4.0 (default) or 3.0 "
                                                   "for older phones."),
                                    QStringLiteral("VERSION"), QStringLiteral("4.0")};
    QCommandLineOption importVCard{QStringLiteral("import-vcard"),
                                   QStringLiteral("Reports what importing a vCard file would add; "
                                                  "with --yes adds it."),
                                   QStringLiteral("FILE")};
    QCommandLineOption exportCsv{QStringLiteral("export-csv"),
                                 QStringLiteral("Writes all entries to a CSV file (UTF-8, a "
                                                "header row) for spreadsheets and other "
                                                "address books."),
                                 QStringLiteral("FILE")};
    QCommandLineOption importCsv{QStringLiteral("import-csv"),
                                 QStringLiteral("Reports what importing a CSV file (Outlook, "
                                                "Thunderbird, Google) would add; with --yes "
                                                "adds it."),
                                 QStringLiteral("FILE")};
    QCommandLineOption sync{QStringLiteral("sync"),
                            QStringLiteral("Reports what a sync with the server set up in the "
                                           "window would do; with --yes does it.")};
    QCommandLineOption yes{QStringLiteral("yes"),
                           QStringLiteral("With --import-vcard, --import-csv or --sync: carry "
                                          "out what the report lists.")};
    QCommandLineOption undoSync{QStringLiteral("undo-sync"),
                                QStringLiteral("Puts the book back as it was before the last "
                                               "sync that changed it.")};
    QCommandLineOption putBack{QStringLiteral("put-back"),
                               QStringLiteral("With --sync --yes: when the server lost the cards "
                                              "of most entries, put them on it again.")};
    QCommandLineOption allowMassRemoval{
        QStringLiteral("allow-mass-removal"),
        QStringLiteral("With --sync --yes: when the server lost the cards of most entries, "
                       "remove them here too.")};
};

// The state as the window program starts it, without windows; false (told) when the
// program could not start (no usable data folder).
bool load(UpdateForm& state, StartUpReport& report) {
    report = state.startUp();
    return !state.ended;
}

int listBirthdays(UpdateForm& state, const QCommandLineParser& parser, const Options& o,
                  QTextStream& out, QTextStream& err) {
    BirthdaySpans spans{double(state.settings.daysForward), state.settings.daysBack};
    for (const auto& [option, isForward] :
         {std::pair{&o.daysBack, false}, std::pair{&o.daysForward, true}}) {
        if (!parser.isSet(*option))
            continue;
        bool number = false;
        const int days = parser.value(*option).toInt(&number);
        if (!number || days < 0 || days > 365) {
            err << "--" << option->names().first()
                << ": a whole number of days from 0 to 365, please" << Qt::endl;
            return terminal_status::usage;
        }
        if (isForward)
            spans.forward = days;
        else
            spans.backward = qint16(days);
    }
    const QList<BirthdayRow> rows = scanBirthdays(
        state.table, spans, state.settings.sortableDates != 0, state.platform.today());
    for (const BirthdayRow& row : rows)
        out << row.when.trimmed() << '\t' << row.name << '\t' << row.what << '\n';
    out.flush();
    return rows.isEmpty() ? terminal_status::nothing : terminal_status::ok;
}

// Writes the bytes made of all entries to path, a file the program does not keep.
int exportTo(UpdateForm& state, const QString& path, const std::function<QByteArray()>& make,
             QTextStream& out, QTextStream& err) {
    if (const QString owned = ownedFileReason(state, path); !owned.isEmpty()) {
        err << path << ": not written, " << owned << ". Give another file." << Qt::endl;
        return terminal_status::usage;
    }
    const QString error = writeVCardFile(path, make());
    if (!error.isEmpty()) {
        err << path << ": " << error << Qt::endl;
        return terminal_status::failed;
    }
    out << state.table.count << " entries written to " << path << Qt::endl;
    return terminal_status::ok;
}

int exportAll(UpdateForm& state, const QString& path, const QString& version, QTextStream& out,
              QTextStream& err) {
    if (version != u"4.0" && version != u"3.0") {
        err << "--vcard-version: 4.0 or 3.0, please" << Qt::endl;
        return terminal_status::usage;
    }
    return exportTo(
        state, path,
        [&] {
            return exportVCards(state.table, 1, state.table.count,
                                version == u"3.0" ? VCardVersion::V30 : VCardVersion::V40,
                                readPictureFile, exportUids(state.table, state.settings.dataPath));
        },
        out, err);
}

// A vCard file, or a CSV file when csv is set.
int importFile(UpdateForm& state, const QString& path, bool csv, bool keep, QTextStream& out,
               QTextStream& err) {
    QByteArray bytes;
    if (const QString error = readVCardFile(path, bytes); !error.isEmpty()) {
        err << path << ": " << error << Qt::endl;
        return terminal_status::failed;
    }
    const ImportPlan plan =
        csv ? planCsvImport(state.table, bytes) : planImport(state.table, bytes, state.windowsDir);
    if (plan.noCards()) {
        err << path << ": " << importReport(plan) << Qt::endl;
        return terminal_status::failed;
    }
    out << importReport(plan) << Qt::endl;
    if (!keep) {
        out << "Nothing was kept; run again with --yes to add the entries." << Qt::endl;
        return terminal_status::nothing;
    }
    if (plan.toAdd.isEmpty())
        return terminal_status::nothing;
    for (const QString& failed : applyImport(state.table, plan))
        err << "picture not saved: " << failed << Qt::endl;
    QString adjusted;
    if (const QString error = writeBookFromTerminal(state, &adjusted); !error.isEmpty()) {
        err << error << Qt::endl;
        return terminal_status::failed;
    }
    out << plan.toAdd.size() << " entries added to " << state.settings.dataPath << Qt::endl;
    if (!adjusted.isEmpty())
        err << adjusted << Qt::endl;
    if (!adjusted.isEmpty() || !plan.shortened.isEmpty() || !plan.unstorable.isEmpty()) {
        err << "Not every text was kept as the file had it; the report above names them."
            << Qt::endl;
        return terminal_status::notAllKept;
    }
    return terminal_status::ok;
}

int runMode(UpdateForm& state, const QCommandLineParser& parser, const Options& o, QTextStream& out,
            QTextStream& err);

} // namespace

bool wantsTerminalMode(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-'))
            return true;
    }
    return false;
}

int runTerminalMode(const QStringList& arguments, Platform& platform, QTextStream& out,
                    QTextStream& err) {
    Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Velmora+, the address book. Without options it opens its window; the switches "
        "/checkonly and /once run the birthday check alone (at login).\n\n"
        "Exit status:\n"
        "  0  done\n"
        "  1  nothing (nobody near, an import that kept nothing)\n"
        "  2  wrong options, or an export onto a file the program keeps\n"
        "  3  a file could not be read or written\n"
        "  4  the window program has the address book open\n"
        "  5  the sync server could not be reached or refused\n"
        "  6  the data file is damaged or cannot be used: what is listed, exported or\n"
        "     reported comes from the part read, and nothing is written\n"
        "  7  done, but texts were changed to fit the data file (the report names them)"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({o.birthdays, o.daysBack, o.daysForward, o.exportVCard, o.vcardVersion,
                       o.importVCard, o.exportCsv, o.importCsv, o.sync, o.yes, o.putBack,
                       o.allowMassRemoval, o.undoSync});
    if (!parser.parse(arguments)) {
        err << parser.errorText() << Qt::endl << "Try --help." << Qt::endl;
        return terminal_status::usage;
    }
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        return terminal_status::ok;
    }
    if (parser.isSet(version)) {
        out << "velmora (Velmora+) " << programVersion().mid(1) << Qt::endl;
        return terminal_status::ok;
    }
    const int modes = int(parser.isSet(o.birthdays)) + int(parser.isSet(o.exportVCard)) +
                      int(parser.isSet(o.importVCard)) + int(parser.isSet(o.importCsv)) +
                      int(parser.isSet(o.exportCsv)) + int(parser.isSet(o.sync)) +
                      int(parser.isSet(o.undoSync));
    if (modes != 1 || !parser.positionalArguments().isEmpty()) {
        err << "Give one of --birthdays, --export-vcard FILE, --import-vcard FILE, "
               "--export-csv FILE, --import-csv FILE, --sync, --undo-sync. Try --help."
            << Qt::endl;
        return terminal_status::usage;
    }
    // A mode that writes the book holds the lock from before the book is read: the window
    // cannot save in between, and what is written is never a stale copy.
    const bool undo = parser.isSet(o.undoSync);
    const bool writes =
        undo || (parser.isSet(o.yes) && (parser.isSet(o.importVCard) || parser.isSet(o.importCsv) ||
                                         parser.isSet(o.sync)));
    if (writes && !platform.claimSingleInstance(platform.dataDirectory())) {
        err << "Velmora+ is open with this address book; close it and run this again, or do it "
               "from its menu."
            << Qt::endl;
        return terminal_status::programOpen;
    }
    UpdateForm state(platform);
    StartUpReport report;
    if (!load(state, report))
        return terminal_status::failed;
    const TerminalBook book = terminalBook(state, report);
    if (!book.problem.isEmpty())
        err << book.problem << Qt::endl;
    // Putting back the book kept before a sync is a way out of a damaged data file.
    if (book.read == TerminalBook::Read::Nothing && !undo) {
        err << "Nothing was done. Open Velmora+ (its window) to choose another data file in "
               "its options."
            << Qt::endl;
        return terminal_status::damaged;
    }
    if (book.read == TerminalBook::Read::Part && writes && !undo) {
        err << "Nothing was changed: writing now would lose the entries that could not be read. "
               "Open the book in Velmora+, which tells what can be done."
            << Qt::endl;
        return terminal_status::damaged;
    }
    const int status = runMode(state, parser, o, out, err);
    if (book.read == TerminalBook::Read::Part &&
        (status == terminal_status::ok || status == terminal_status::nothing)) {
        err << "What was listed, exported or reported comes from the entries that could be "
               "read, not from the whole book."
            << Qt::endl;
        return terminal_status::damaged;
    }
    return status;
}

namespace {

int runMode(UpdateForm& state, const QCommandLineParser& parser, const Options& o, QTextStream& out,
            QTextStream& err) {
    if (parser.isSet(o.birthdays))
        return listBirthdays(state, parser, o, out, err);
    if (parser.isSet(o.undoSync))
        return undoSyncInTerminal(state, out, err);
    if (parser.isSet(o.sync)) {
        if (parser.isSet(o.putBack) && parser.isSet(o.allowMassRemoval)) {
            err << "Give --put-back or --allow-mass-removal, not both." << Qt::endl;
            return terminal_status::usage;
        }
        const WhenMostGo whenMostGo = parser.isSet(o.putBack)            ? WhenMostGo::PutBack
                                      : parser.isSet(o.allowMassRemoval) ? WhenMostGo::Remove
                                                                         : WhenMostGo::Stop;
        return syncInTerminal(state, parser.isSet(o.yes), whenMostGo, out, err);
    }
    if (parser.isSet(o.exportCsv))
        return exportTo(
            state, parser.value(o.exportCsv),
            [&] { return exportCsv(state.table, 1, state.table.count); }, out, err);
    if (parser.isSet(o.exportVCard))
        return exportAll(state, parser.value(o.exportVCard), parser.value(o.vcardVersion), out,
                         err);
    if (parser.isSet(o.importCsv))
        return importFile(state, parser.value(o.importCsv), true, parser.isSet(o.yes), out, err);
    return importFile(state, parser.value(o.importVCard), false, parser.isSet(o.yes), out, err);
}

} // namespace
