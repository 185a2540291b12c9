/*
 * Builds the texts that tell the user about problems with saving, reading and opening files. The
 * functions only format their arguments and share no state; showing a text and acting on the
 * answer is left to the caller. Lines are separated by carriage returns, which ConsolePlatform
 * turns into line feeds before it prints. saveAdjusted and dataFileProblem return an empty string
 * when there is nothing to tell.
 */
#include "user_messages.h"

#include <QStringList>

namespace user_messages {

// One arg call puts in both values, so a path that itself holds "%2" is shown unchanged.
QString saveFailed(const QString& path, const QString& reason) {
    return QStringLiteral("The addresses could not be saved to\r%1\r(%2)\r\rNothing is lost: "
                          "the program keeps your changes. Free some space on the disk, or "
                          "choose another data file in the options, and save again.")
        .arg(path, reason);
}

// Each count above zero adds one line: two shortened and three replaced texts give two lines with
// one break between them. With all counts at zero the result is empty.
QString saveAdjusted(const DataFileWriteReport& report) {
    QStringList lines;
    if (report.shortenedFields > 0) {
        lines << QStringLiteral("%1 text(s) were longer than the data file can hold (32767 "
                                "characters) and were saved shortened.")
                     .arg(report.shortenedFields);
    }
    if (report.renamedEntries > 0) {
        lines << QStringLiteral("%1 entry(s) with the first name \"*~EnDe~*\" were saved with a "
                                "blank after the name, since that name marks the end of the "
                                "data file.")
                     .arg(report.renamedEntries);
    }
    if (report.replacedFields > 0) {
        lines << QStringLiteral("%1 text(s) held characters the data file cannot hold (it "
                                "holds only Windows-1252); they were saved as \"?\".")
                     .arg(report.replacedFields);
    }
    return lines.join(u'\r');
}

QString settingsNotSaved(const QString& path, const QString& reason) {
    return QStringLiteral("The options could not be saved to\r%1\r(%2)").arg(path, reason);
}

QString dataFileProblem(const QString& path, const DataFileReadResult& result, int entriesKept) {
    QString what;
    switch (result.status) {
    // Of the read statuses, this is the only one for which startUp fills in the example entry, so
    // the sentence about it belongs to this case alone.
    case DataFileStatus::CannotOpen:
        what = QStringLiteral("could not be opened (%1). The program starts with the "
                              "example entry.")
                   .arg(result.errorText);
        break;
    case DataFileStatus::Incomplete:
        what = QStringLiteral("is damaged: it ends in the middle of an entry or without its "
                              "end mark. The %1 complete entries before that point were read.")
                   .arg(entriesKept);
        break;
    case DataFileStatus::TooManyEntries:
        // A single arg fills both places marked %1, so with 500 entries kept the number 500
        // appears twice.
        what = QStringLiteral("holds more than %1 entries. Only the first %1 were read.")
                   .arg(entriesKept);
        break;
    case DataFileStatus::Complete:
        return {};
    }
    // The statuses that get this far are the ones for which startUp sets dataFileUntrusted, and
    // the promise to ask rests on that flag.
    return QStringLiteral("The address data file\r%1\r%2\r\rThe file stays as it is; the "
                          "program asks before it writes over it.")
        .arg(path, what);
}

// The text spells out the effect of each button, so the caller's handling of Yes, No and Cancel
// has to agree with it.
QString replaceUntrustedFile(const QString& path, int entries) {
    return QStringLiteral("The address data file\r%1\rcould not be read completely when the "
                          "program started.\r\rReplace it with the %2 entries shown now?\r\r"
                          "Yes: replace the file.  No: leave the file and exit without saving. "
                          " Cancel: go back to the program.")
        .arg(path)
        .arg(entries);
}

QString helpMissing(const QString& path) {
    return QStringLiteral("The user guide could not be found:\r%1").arg(path);
}

QString noProgramFor(const QString& what) {
    return QStringLiteral("No program was found to open %1.").arg(what);
}

// The refused characters are listed in the order given, with blanks between them: Ł and ő appear
// as "(Ł ő)".
QString pictureNameNotStorable(const QString& path, const QList<RefusedCharacter>& refused) {
    QStringList characters;
    for (const RefusedCharacter& r : refused)
        characters << r.original;
    return QStringLiteral("The picture was not assigned: its name\r%1\rholds characters the "
                          "address file cannot hold (%2). Rename the picture or its folder, or "
                          "choose another one.")
        .arg(path, characters.join(u' '));
}

} // namespace user_messages
