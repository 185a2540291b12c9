/*
 * Adds the CSV export to the terminal commands; the writing, the messages and the exit status all
 * come from exportFromTerminal, which the vCard export uses too.
 */
#include "cli/file_exchange.h"
#include "cli/terminal_command.h"

#include <QCommandLineParser>

namespace {

// "--export-csv FILE": all entries as one CSV file.
class ExportCsvCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("export-csv"),
                QStringLiteral("Writes all entries to a CSV file (UTF-8, a header row) for "
                               "spreadsheets and other address books."),
                QStringLiteral("FILE")};
    }
    QString usage() const override { return QStringLiteral("--export-csv FILE"); }
    int run(const CommandRun& run) const override {
        // option() is built again here only to look up its value by name.
        return exportFromTerminal(run, run.parser.value(option()), FileFormat::Csv);
    }
};

} // namespace

std::unique_ptr<TerminalCommand> exportCsvCommand() {
    return std::make_unique<ExportCsvCommand>();
}
