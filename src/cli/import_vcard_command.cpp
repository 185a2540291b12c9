#include "cli/file_exchange.h"
#include "cli/terminal_command.h"

#include <QCommandLineParser>

namespace {

// "--import-vcard FILE [--yes]": the report of what the file adds; with --yes the entries.
class ImportVCardCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {
            QStringLiteral("import-vcard"),
            QStringLiteral("Reports what importing a vCard file would add; with --yes adds it."),
            QStringLiteral("FILE")};
    }
    QList<QCommandLineOption> modifiers() const override { return {yesOption()}; }
    QString usage() const override { return QStringLiteral("--import-vcard FILE"); }
    bool writes(const QCommandLineParser& parser) const override {
        return parser.isSet(yesOption());
    }
    int run(const CommandRun& run) const override {
        return importFromTerminal(run, run.parser.value(option()), FileFormat::VCard,
                                  run.parser.isSet(yesOption()));
    }
};

} // namespace

std::unique_ptr<TerminalCommand> importVCardCommand() {
    return std::make_unique<ImportVCardCommand>();
}
