#pragma once

#include <QCommandLineOption>
#include <QString>

#include "cli/terminal_command.h"
#include "core/program/exchange_session.h"

// The import and export commands for both kinds of file: the core's sessions, said on a
// terminal.

// "--yes": the import (and the sync) carry out what their report lists.
QCommandLineOption yesOption();

// Writes all entries to path.
int exportFromTerminal(const CommandRun& run, const QString& path, FileFormat format,
                       VCardVersion version = VCardVersion::V40);

// Reports what importing path would add; with keep adds it and saves the book.
int importFromTerminal(const CommandRun& run, const QString& path, FileFormat format, bool keep);

// "--import-<kind> FILE [--yes]": the report of what the file adds; with --yes the entries.
// The commands for each kind of file make one with their option.
class ImportCommand : public TerminalCommand {
public:
    ImportCommand(FileFormat format, const QCommandLineOption& option, QString usage)
        : m_format(format), m_option(option), m_usage(std::move(usage)) {}
    QCommandLineOption option() const override { return m_option; }
    QList<QCommandLineOption> modifiers() const override { return {yesOption()}; }
    QString usage() const override { return m_usage; }
    bool writes(const QCommandLineParser& parser) const override;
    int run(const CommandRun& run) const override;

private:
    FileFormat m_format;
    QCommandLineOption m_option;
    QString m_usage;
};
