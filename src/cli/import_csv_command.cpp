#include "cli/file_exchange.h"
#include "cli/terminal_command.h"

#include <QCommandLineParser>

namespace {

// "--import-csv FILE [--yes]": as --import-vcard, for the CSV files address books and
// spreadsheets write.
class ImportCsvCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("import-csv"),
                QStringLiteral("Reports what importing a CSV file (Outlook, Thunderbird, "
                               "Google) would add; with --yes adds it."),
                QStringLiteral("FILE")};
    }
    QList<QCommandLineOption> modifiers() const override { return {yesOption()}; }
    QString usage() const override { return QStringLiteral("--import-csv FILE"); }
    bool writes(const QCommandLineParser& parser) const override {
        return parser.isSet(yesOption());
    }
    int run(const CommandRun& run) const override {
        return importFromTerminal(run, run.parser.value(option()), FileFormat::Csv,
                                  run.parser.isSet(yesOption()));
    }
};

} // namespace

std::unique_ptr<TerminalCommand> importCsvCommand() {
    return std::make_unique<ImportCsvCommand>();
}
