/*
 * Runs the export and import sessions for a terminal: results go to run.out, errors to run.err,
 * and each outcome becomes a terminal_status code that a script can test. An import reads,
 * reports, applies and saves in that order, and ends after the report unless keep is set.
 */
#include "cli/file_exchange.h"

#include "cli/terminal_command.h"
#include "cli/terminal_save.h"
#include "cli/terminal_status.h"
#include "core/program/update_form.h"

#include <QCommandLineParser>
#include <QTextStream>

QCommandLineOption yesOption() {
    return {QStringLiteral("yes"),
            QStringLiteral("With --import-vcard, --import-csv or --sync: carry out what the "
                           "report lists.")};
}

int exportFromTerminal(const CommandRun& run, const QString& path, FileFormat format,
                       VCardVersion version) {
    ExportSession session(run.state, format, version);
    // Slots are numbered from 1, so 1 and count span the whole table.
    switch (session.write(path, 1, run.state.table.count)) {
    case ExportSession::Outcome::Refused:
        run.err << path << ": not written, " << session.error() << ". Give another file."
                << Qt::endl;
        return terminal_status::usage;
    case ExportSession::Outcome::Failed:
        run.err << path << ": " << session.error() << Qt::endl;
        return terminal_status::failed;
    case ExportSession::Outcome::Written:
        break;
    }
    run.out << run.state.table.count << " entries written to " << path << Qt::endl;
    return terminal_status::ok;
}

int importFromTerminal(const CommandRun& run, const QString& path, FileFormat format, bool keep) {
    ImportSession session(run.state, format);
    if (const QString error = session.read(path); !error.isEmpty()) {
        run.err << path << ": " << error << Qt::endl;
        return terminal_status::failed;
    }
    const ImportPlan& plan = session.plan();
    // Tested before keep, so a file with nothing to import counts as failed in a report-only run
    // too, and its report goes to the error stream.
    if (plan.holdsNothing()) {
        run.err << path << ": " << session.report() << Qt::endl;
        return terminal_status::failed;
    }
    run.out << session.report() << Qt::endl;
    if (!keep) {
        run.out << "Nothing was kept; run again with --yes to add the entries." << Qt::endl;
        return terminal_status::nothing;
    }
    // Returns before apply and the save, so a plan that changes nothing does not rewrite the book.
    if (!plan.changesBook())
        return plan.leavesOut() ? terminal_status::notAllAdded : terminal_status::nothing;
    // Pictures that could not be saved are only named; the import goes on and the exit status does
    // not show them.
    for (const QString& failed : session.apply())
        run.err << "picture not saved: " << failed << Qt::endl;
    QString adjusted;
    // apply has to come first, as this writes the state it changed. The counts are printed
    // afterwards, so they appear only once the book is written.
    if (const QString error = writeBookFromTerminal(run.state, &adjusted); !error.isEmpty()) {
        run.err << error << Qt::endl;
        return terminal_status::failed;
    }
    run.out << plan.toAdd.size() << " entries added to " << run.state.settings.dataPath;
    if (!plan.merges.isEmpty())
        run.out << ", " << plan.merges.size() << " completed there";
    run.out << Qt::endl;
    if (!adjusted.isEmpty())
        run.err << adjusted << Qt::endl;
    // Entries left out outrank altered texts: a file with one card left out and one text changed
    // ends with notAllAdded, not notAllKept.
    if (plan.leavesOut()) {
        run.err << "Not every card or row was added; the report above says which and why."
                << Qt::endl;
        return terminal_status::notAllAdded;
    }
    if (!adjusted.isEmpty() || plan.changesTexts()) {
        run.err << "Not every text was kept as the file had it; the report above names them."
                << Qt::endl;
        return terminal_status::notAllKept;
    }
    return terminal_status::ok;
}

bool ImportCommand::writes(const QCommandLineParser& parser) const {
    // The same option that run passes on as keep, so a run without --yes is declared as not
    // writing.
    return parser.isSet(yesOption());
}

int ImportCommand::run(const CommandRun& run) const {
    return importFromTerminal(run, run.parser.value(m_option), m_format,
                              run.parser.isSet(yesOption()));
}
