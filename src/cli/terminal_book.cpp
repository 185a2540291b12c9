/*
 * Sorts the start-up report into what a terminal command may rely on: how much of the book was
 * read, and a message for standard error that begins with the data path. runTerminalMode prints
 * the message and uses the read state to refuse a command, let it go on or change its exit status.
 * Nothing is read from disk here; the report already holds the result.
 */
#include "cli/terminal_book.h"

#include "core/data/address_table.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

TerminalBook terminalBook(const UpdateForm& state, const StartUpReport& report) {
    // Joined with + and not run through arg(), so a "%1" in a folder name stays as it is.
    const QString path = state.settings.dataPath + QStringLiteral(": ");
    if (!report.dataPathProblem.isEmpty())
        return {TerminalBook::Read::Nothing,
                path +
                    QStringLiteral("the place of the address data file is no file the "
                                   "program can use: ") +
                    report.dataPathProblem + u'.'};
    // A missing file counts as Whole without a problem, so a problem with the path has to be
    // tested before it.
    if (!report.dataFileFound)
        return {};
    const DataFileReadResult& read = report.data;
    const QString entries =
        QStringLiteral("the %1 complete entries before it were read").arg(read.entriesRead);
    switch (read.status) {
    case DataFileStatus::Complete:
        return {};
    case DataFileStatus::CannotOpen:
        return {TerminalBook::Read::Nothing,
                path + QStringLiteral("the address data file could not be opened (%1).")
                           .arg(read.errorText)};
    case DataFileStatus::TooLarge:
        return {TerminalBook::Read::Nothing,
                path + QStringLiteral("the address data file was not read: ") +
                    user_messages::tooLarge(read) + u'.'};
    case DataFileStatus::Incomplete:
        return {TerminalBook::Read::Part,
                path +
                    QStringLiteral("the address data file is damaged: it ends in the "
                                   "middle of an entry or without its end mark; ") +
                    entries + u'.'};
    // One arg() call fills both places, as it replaces each occurrence of %1.
    case DataFileStatus::TooManyEntries:
        return {TerminalBook::Read::Part,
                path + QStringLiteral("the address data file holds more than %1 entries; only "
                                      "the first %1 were read.")
                           .arg(AddressTable::capacity)};
    // Even stray bytes alone make the read Part, which stops a command that writes unless its
    // runsWithoutBook() is true.
    case DataFileStatus::DataAfterEnd:
        return {TerminalBook::Read::Part,
                read.wholeRecordsAfterEnd > 0
                    ? path +
                          QStringLiteral("the address data file has an end mark before "
                                         "%1 more entries; ")
                              .arg(read.wholeRecordsAfterEnd) +
                          entries +
                          QStringLiteral(" (the window asks whether to read on past the mark).")
                    : path + QStringLiteral("the address data file has %1 bytes after its end "
                                            "mark that hold no whole entry; they were left out.")
                                 .arg(read.bytesAfterEnd)};
    }
    return {};
}
