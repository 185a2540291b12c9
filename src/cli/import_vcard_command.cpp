/*
 * Makes an ImportCommand for vCard files; naming the value FILE makes the option take a path,
 * which run reads back through the stored option.
 */
#include "cli/file_exchange.h"

// "--import-vcard FILE [--yes]".
std::unique_ptr<TerminalCommand> importVCardCommand() {
    return std::make_unique<ImportCommand>(
        FileFormat::VCard,
        QCommandLineOption(QStringLiteral("import-vcard"),
                           QStringLiteral("Reports what importing a vCard file would add; with "
                                          "--yes adds it."),
                           QStringLiteral("FILE")),
        QStringLiteral("--import-vcard FILE"));
}
