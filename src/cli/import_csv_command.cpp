#include "cli/file_exchange.h"

// "--import-csv FILE [--yes]": the CSV files address books and spreadsheets write.
std::unique_ptr<TerminalCommand> importCsvCommand() {
    return std::make_unique<ImportCommand>(
        FileFormat::Csv,
        QCommandLineOption(QStringLiteral("import-csv"),
                           QStringLiteral("Reports what importing a CSV file (Outlook, "
                                          "Thunderbird, Google) would add; with --yes adds it."),
                           QStringLiteral("FILE")),
        QStringLiteral("--import-csv FILE"));
}
