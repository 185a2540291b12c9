/*
 * Takes the program from its arguments to an exit status for one terminal command. The list of
 * commands feeds the parser, the usage line and the choice of the command; the chosen one then
 * decides whether the lock is claimed and how the book's folder is opened. Help, version and wrong
 * options return before the lock is claimed or the book is read. After that, how much of the book
 * could be read decides whether the command runs and whether its status is passed on.
 */
#include "cli/terminal_modes.h"

#include "cli/terminal_book.h"
#include "cli/terminal_command.h"
#include "core/platform/platform.h"
#include "core/program/about_text.h"
#include "core/program/lock_claims.h"
#include "core/program/update_form.h"

#include <QCommandLineParser>
#include <QSet>
#include <QTextStream>

// The order here matters beyond the help: when two commands take the same option, allOptions keeps
// the description given by the earlier one.
std::vector<std::unique_ptr<TerminalCommand>> terminalCommands() {
    std::vector<std::unique_ptr<TerminalCommand>> commands;
    commands.push_back(birthdaysCommand());
    commands.push_back(exportVCardCommand());
    commands.push_back(importVCardCommand());
    commands.push_back(exportCsvCommand());
    commands.push_back(importCsvCommand());
    commands.push_back(syncCommand());
    commands.push_back(undoSyncCommand());
    return commands;
}

namespace {

QString helpDescription() {
    QString text = QStringLiteral(
        "Velmora+, the address book. Without options it opens its window; the switches "
        "/checkonly and /once run the birthday check alone (at login).\n\nExit status:");
    for (const terminal_status::Meaning& meaning : terminal_status::meanings) {
        // Two blanks, a one-digit status and two blanks make five columns, so a line break inside
        // a meaning is followed by five blanks to line its text up with the first line.
        text += QStringLiteral("\n  %1  ").arg(meaning.status) +
                QString::fromUtf8(meaning.text).replace(u'\n', QStringLiteral("\n     "));
    }
    return text;
}

// Every command's options, each once, in the order of the commands.
QList<QCommandLineOption>
allOptions(const std::vector<std::unique_ptr<TerminalCommand>>& commands) {
    QList<QCommandLineOption> options;
    QSet<QString> named;
    for (const auto& command : commands) {
        for (const QCommandLineOption& option :
             QList<QCommandLineOption>{command->option()} + command->modifiers()) {
            // An option is known by its first name alone. The parser does not accept a second
            // option under a name it already has, so a modifier shared by two commands must reach
            // it once.
            if (!named.contains(option.names().first())) {
                named.insert(option.names().first());
                options << option;
            }
        }
    }
    return options;
}

} // namespace

// Arguments that start with "/" do not count, while a lone "-" does. An empty list gives false.
// One match is enough; whether the option exists is left to the parser in runTerminalMode.
bool wantsTerminalMode(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-'))
            return true;
    }
    return false;
}

int runTerminalMode(const QStringList& arguments, Platform& platform, QTextStream& out,
                    QTextStream& err) {
    const auto commands = terminalCommands();
    QCommandLineParser parser;
    parser.setApplicationDescription(helpDescription());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions(allOptions(commands));
    // parse() only reports an error, where process() would print its own message and end the
    // program. That keeps the output on the given streams and the status with the caller, and it
    // is why help and version are handled by hand below.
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
        // mid(1) leaves out the first character of the version text.
        out << "velmora (Velmora+) " << programVersion().mid(1) << Qt::endl;
        return terminal_status::ok;
    }
    // The loop runs to its end even after a match, because the error message needs every usage and
    // given must count each command present. With two commands, chosen is the later one, but given
    // is 2 and the check below returns before it is used.
    const TerminalCommand* chosen = nullptr;
    int given = 0;
    QStringList usages;
    for (const auto& command : commands) {
        usages << command->usage();
        if (parser.isSet(command->option())) {
            chosen = command.get();
            ++given;
        }
    }
    if (given != 1 || !parser.positionalArguments().isEmpty()) {
        err << "Give one of " << usages.join(QStringLiteral(", ")) << ". Try --help." << Qt::endl;
        return terminal_status::usage;
    }
    // A command that writes the book holds the lock from before the book is read: the
    // window cannot save in between, and what is written is never a stale copy.
    const bool writes = chosen->writes(parser);
    if (writes) {
        const QString dataDir = platform.dataDirectory();
        const LockClaim instance =
            claimOrTakeOver(platform, Platform::instanceLockPath(dataDir),
                            QStringLiteral("The address book of the data folder %1").arg(dataDir));
        if (!instance.claimed) {
            if (instance.holder.elsewhere)
                err << "Start Velmora+ (its window) to take the lock over." << Qt::endl;
            else
                err << "Velmora+ is open with this address book; close it and run this again, "
                       "or do it from its menu."
                    << Qt::endl;
            return terminal_status::programOpen;
        }
    }
    UpdateForm state(platform);
    // Set before startUp, which reads the book, so that the data file is treated from the start as
    // this command needs it.
    state.lockDataFile = writes;
    const StartUpReport report = state.startUp(
        UpdateForm::DataRead::Now, writes ? UpdateForm::Folder::Written : UpdateForm::Folder::Read);
    if (report.dataFileInUse) // told
        return terminal_status::programOpen;
    if (state.ended) // no usable data folder; told
        return terminal_status::failed;
    const TerminalBook book = terminalBook(state, report);
    if (!book.problem.isEmpty())
        err << book.problem << Qt::endl;
    // A command that can do without the book goes on from here, although the state then holds only
    // the example entry.
    if (book.read == TerminalBook::Read::Nothing && !chosen->runsWithoutBook()) {
        err << "Nothing was done. Open Velmora+ (its window) to choose another data file in "
               "its options."
            << Qt::endl;
        return terminal_status::damaged;
    }
    // Commands that only read still run on a partly read book; the status is corrected after the
    // run.
    if (book.read == TerminalBook::Read::Part && writes && !chosen->runsWithoutBook()) {
        err << "Nothing was changed: writing now would lose the entries that could not be read. "
               "Open the book in Velmora+, which tells what can be done."
            << Qt::endl;
        return terminal_status::damaged;
    }
    const int status = chosen->run(CommandRun{state, parser, out, err});
    // A script must not take a partial result for the whole book: status 0 or 1 becomes 6 here.
    // Other statuses say more and stay, so a 3 for a file that could not be written is still
    // returned as 3.
    if (book.read == TerminalBook::Read::Part &&
        (status == terminal_status::ok || status == terminal_status::nothing)) {
        err << "What was listed, exported or reported comes from the entries that could be "
               "read, not from the whole book."
            << Qt::endl;
        return terminal_status::damaged;
    }
    return status;
}
