/*
 * Adds the vCard export to the terminal commands: the class declares its option and the version
 * modifier, and its run checks the version asked for before exportFromTerminal writes the file and
 * supplies the exit status. The class is local to this file, so callers reach it only through the
 * factory at the end.
 */
#include "cli/file_exchange.h"
#include "cli/terminal_command.h"
#include "cli/terminal_status.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {

// "--export-vcard FILE [--vcard-version 3.0|4.0]": all entries as one vCard file.
class ExportVCardCommand : public TerminalCommand {
public:
    QCommandLineOption option() const override {
        return {QStringLiteral("export-vcard"),
                QStringLiteral("Writes all entries to a vCard file."), QStringLiteral("FILE")};
    }
    QList<QCommandLineOption> modifiers() const override { return {version()}; }
    QString usage() const override { return QStringLiteral("--export-vcard FILE"); }
    int run(const CommandRun& run) const override {
        const QString asked = run.parser.value(version());
        // Compared as exact text, so "4" is turned down before a file is touched. Without the
        // modifier, value() gives the option's default "3.0", which selects V30 although
        // exportFromTerminal itself defaults to V40.
        if (asked != u"4.0" && asked != u"3.0") {
            run.err << "--vcard-version: 3.0 or 4.0, please" << Qt::endl;
            return terminal_status::usage;
        }
        return exportFromTerminal(run, run.parser.value(option()), FileFormat::VCard,
                                  asked == u"4.0" ? VCardVersion::V40 : VCardVersion::V30);
    }

private:
    static QCommandLineOption version() {
        return {
            QStringLiteral("vcard-version"),
            QStringLiteral(
                "With --export-vcard: 3.0 (default, what phones and mail programs read) or 4.0."),
            QStringLiteral("VERSION"), QStringLiteral("3.0")};
    }
};

} // namespace

std::unique_ptr<TerminalCommand> exportVCardCommand() {
    return std::make_unique<ExportVCardCommand>();
}
