#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QCommandLineParser;
class QTextStream;
class UpdateForm;

// What a command runs with: the program's state with the book read, the options given,
// and the terminal's two streams.
struct CommandRun {
    UpdateForm& state;
    const QCommandLineParser& parser;
    QTextStream& out;
    QTextStream& err;
};

// One thing the program does from a terminal, chosen by its option ("--birthdays"). The
// help, the usage line, the check that one command is given and the lock for commands
// that write the book are all made from the list of commands (terminalCommands).
class TerminalCommand {
public:
    virtual ~TerminalCommand() = default;

    // The option that chooses the command.
    virtual QCommandLineOption option() const = 0;
    // The options it takes besides (an option two commands take is named by both).
    virtual QList<QCommandLineOption> modifiers() const { return {}; }
    // How the usage line names it: "--import-vcard FILE".
    virtual QString usage() const = 0;
    // Whether it writes the book with these options: it then holds the single-instance
    // lock from before the book is read.
    virtual bool writes(const QCommandLineParser&) const { return false; }
    // Whether it runs on a book that could not be read at all (a way out of it).
    virtual bool runsWithoutBook() const { return false; }
    // Carries the command out; the exit status (see terminal_status.h).
    virtual int run(const CommandRun& run) const = 0;
};

// Every command, in the order the help and the usage name them.
std::vector<std::unique_ptr<TerminalCommand>> terminalCommands();

// The commands, one file each.
std::unique_ptr<TerminalCommand> birthdaysCommand();
std::unique_ptr<TerminalCommand> exportVCardCommand();
std::unique_ptr<TerminalCommand> importVCardCommand();
std::unique_ptr<TerminalCommand> exportCsvCommand();
std::unique_ptr<TerminalCommand> importCsvCommand();
std::unique_ptr<TerminalCommand> syncCommand();
std::unique_ptr<TerminalCommand> undoSyncCommand();
