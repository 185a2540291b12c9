/*
 * Builds the texts shown when a data, options, recovery or help file lets the program down or a
 * person must decide something. The functions turn paths, reasons, counts and read results into a
 * finished QString; they open no file, show no dialog and keep no state, so the caller picks the
 * moment and acts on the answer. Texts are looked up at the time of the call under the context
 * "UserMessages", with the English wording as the key, so rewording one needs its translation
 * renewed. Carriage returns part the lines, except in dataFileChangedOnDisk and recoveryFound,
 * which use line feeds.
 */
#include "core/program/user_messages.h"

#include <QCoreApplication>
#include <QStringList>

namespace user_messages {

// The text promises that the changes are kept, so the caller has to hold on to the address book
// after a failed save.
QString saveFailed(const QString& path, const QString& reason) {
    // The two strings go in with one arg call, which replaces both markers in a single pass: a
    // path holding "%2" stays as it is, where two calls in a row would put the reason into the
    // path.
    return QCoreApplication::translate(
               "UserMessages", "The addresses could not be saved to\r%1\r(%2)\r\rNothing is lost: "
                               "the program keeps your changes. Free some space on the disk, or "
                               "choose another data file in the options, and save again.")
        .arg(path, reason);
}

// A save that succeeded may still have altered texts. Each kind of change adds a line when its
// count is above 0, so one save can report up to three.
QString saveAdjusted(const DataFileWriteReport& report) {
    QStringList lines;
    if (report.shortenedFields > 0) {
        // The limit is written out in the sentence, so a change of what the data file can hold has
        // to be repeated here and in the translations.
        lines << QCoreApplication::translate(
                     "UserMessages", "%1 text(s) were longer than the data file can hold (32767 "
                                     "characters) and were saved shortened.")
                     .arg(report.shortenedFields);
    }
    // The blank keeps such an entry apart from the end mark. The name is part of this sentence,
    // while readPastEndMark fills it in from terminatorText; the two have to agree.
    if (report.renamedEntries > 0) {
        lines << QCoreApplication::translate(
                     "UserMessages",
                     "%1 entry(s) with the first name \"*~EnDe~*\" were saved with a "
                     "blank after the name, since that name marks the end of the "
                     "data file.")
                     .arg(report.renamedEntries);
    }
    if (report.replacedFields > 0) {
        lines << QCoreApplication::translate(
                     "UserMessages", "%1 text(s) held characters the data file cannot hold (it "
                                     "holds only Windows-1252); they were saved as \"?\".")
                     .arg(report.replacedFields);
    }
    // With 2 shortened, 0 renamed and 1 replaced, two lines come out with one carriage return
    // between them and none at the end. With no lines the join gives the empty string.
    return lines.join(u'\r');
}

QString settingsNotSaved(const QString& path, const QString& reason) {
    return QCoreApplication::translate("UserMessages",
                                       "The options could not be saved to\r%1\r(%2)")
        .arg(path, reason);
}

// Made in two steps: what becomes the second half of a sentence that starts with the path, and the
// frame at the end adds the path and the closing promise. A Complete result gives an empty string,
// which a caller can take as nothing to tell.
QString dataFileProblem(const QString& path, const DataFileReadResult& result) {
    // Worked out ahead of the switch because both Incomplete and DataAfterEnd end with it. It is a
    // whole sentence with its number already filled in: 12 entries read gives "The 12 complete
    // entries before that point were read."
    const QString entries =
        result.entriesRead == 0
            ? QCoreApplication::translate(
                  "UserMessages", "No entry could be read, so the program shows the example entry.")
            : QCoreApplication::translate("UserMessages",
                                          "The %1 complete entries before that point were read.")
                  .arg(result.entriesRead);
    QString what;
    // There is no default, so a compiler can warn when a new status is not handled here. Such a
    // status would leave what empty and the message without its middle.
    switch (result.status) {
    case DataFileStatus::CannotOpen:
        what = QCoreApplication::translate("UserMessages",
                                           "could not be opened (%1). The program starts with the "
                                           "example entry.")
                   .arg(result.errorText);
        break;
    case DataFileStatus::Incomplete:
        what = QCoreApplication::translate(
                   "UserMessages", "is damaged: it ends in the middle of an entry or without its "
                                   "end mark. ") +
               entries;
        break;
    case DataFileStatus::TooManyEntries:
        // One arg call fills both %1 markers, so entriesRead serves as the limit and as the number
        // read. That holds as long as the reader stops exactly at the limit when it reports this
        // status.
        what = QCoreApplication::translate(
                   "UserMessages", "holds more than %1 entries. Only the first %1 were read.")
                   .arg(result.entriesRead);
        break;
    case DataFileStatus::DataAfterEnd:
        // The member call binds tighter than +, so the byte count goes into this part before
        // entries is appended. The wording fits a rest without a whole entry; readPastEndMark is
        // the text for one that has some.
        what = QCoreApplication::translate(
                   "UserMessages", "has %1 bytes after its end mark, which hold no whole entry. "
                                   "They were left out. ")
                   .arg(result.bytesAfterEnd) +
               entries;
        break;
    case DataFileStatus::TooLarge:
        // tooLarge gives a clause without a full stop, since the stop after %1 belongs to this
        // sentence.
        what = QCoreApplication::translate(
                   "UserMessages", "could not be read: %1. The program starts with the example "
                                   "entry.")
                   .arg(tooLarge(result));
        break;
    case DataFileStatus::Complete:
        return {};
    }
    // what is already filled in, and a percent sign in its error text is left alone because path
    // and what are put in together. The question announced in the last sentence is worded by
    // replaceUntrustedFile.
    return QCoreApplication::translate(
               "UserMessages", "The address data file\r%1\r%2\r\rThe file stays as it is; the "
                               "program asks before it writes over it.")
        .arg(path, what);
}

QString tooLarge(const DataFileReadResult& result) {
    // The size is divided as a double and shown with one decimal: 1572864 bytes become "1.5". The
    // limit is divided in whole numbers, so a part of a megabyte would be dropped from it.
    return QCoreApplication::translate(
               "UserMessages", "it takes %1 MB, far more than an address book (Velmora+ reads data "
                               "files of at most %2 MB)")
        .arg(double(result.fileBytes) / (1024 * 1024), 0, 'f', 1)
        .arg(maxDataFileBytes / (qint64{1024} * 1024));
}

QString dataFileNotOpened(const QString& path, const QString& reason) {
    return QCoreApplication::translate(
               "UserMessages", "The address data file\r%1\rcould not be opened (%2).\r\rNothing "
                               "was changed: the program goes on with the addresses it had.")
        .arg(path, reason);
}

// Any status other than CannotOpen is told as damage, so call this for a failed read and not for a
// good one. The text ends in a question that needs a Yes and a No button.
QString settingsFileProblem(const QString& path, const SettingsReadResult& result) {
    // Both clauses leave out the full stop, which the frame below sets after %2.
    const QString what =
        result.status == SettingsReadStatus::CannotOpen
            ? QCoreApplication::translate(
                  "UserMessages", "could not be opened (%1), so the program uses its default "
                                  "options")
                  .arg(result.errorText)
            : QCoreApplication::translate(
                  "UserMessages", "is damaged: it ends before its last option, so the program "
                                  "uses what it could read and the defaults for the rest");
    return QCoreApplication::translate(
               "UserMessages", "The options file\r%1\r%2. It may have named another place for "
                               "the address data file.\r\rReplace the options file with the "
                               "options of this run when they are saved?\r\rYes: replace it.  "
                               "No: keep it as it is (options changed in this run are not saved).")
        .arg(path, what);
}

// The text says that the program ends and that nothing was written, so it belongs before the first
// write of a run. The reason stands in front of a full stop and should bring none.
QString dataFolderUnusable(const QString& folder, const QString& reason) {
    // An empty folder would leave a blank line where the name belongs, so "(none)" stands in for
    // it.
    return QCoreApplication::translate(
               "UserMessages", "Velmora+ keeps its files in the folder\r%1\rbut cannot use it: "
                               "%2.\r\rThe program ends; nothing was written. Please make it a "
                               "folder you can write to (room on the disk, your permission to "
                               "write, no file of that name in the way) and start Velmora+ again.")
        .arg(folder.isEmpty() ? QCoreApplication::translate("UserMessages", "(none)") : folder,
             reason);
}

QString dataFileChangedOnDisk(const QString& path) {
    return QCoreApplication::translate(
               "UserMessages",
               "The address data file\n%1\nwas changed by another program (another computer, a "
               "terminal run) since Velmora+ read it. It is not written over.")
        .arg(path);
}

// The reason follows a colon and no full stop is set after it, so it has to bring its own.
QString notMerged(const QString& path, const QString& reason) {
    return QCoreApplication::translate("UserMessages",
                                       "The address data file\r%1\rcould not be put together "
                                       "with this address book: %2\r\rNothing was saved.")
        .arg(path, reason);
}

// fromHere is shown even when it is 0, while the line about entries kept in both versions appears
// only for a keptTwice above 0. With 3 and 1 the text ends in "Entries from here: 3", then on a
// new line "Changed on both sides, kept in both versions: 1".
QString merged(const QString& path, int fromHere, int keptTwice) {
    QString text = QCoreApplication::translate(
                       "UserMessages", "The other program's changes and yours were put together "
                                       "and saved to\r%1\r\rEntries from here: %2")
                       .arg(path)
                       .arg(fromHere);
    // The added part starts with its own carriage return and has its own %1, filled before it is
    // appended, so it does not touch the numbering above.
    if (keptTwice > 0)
        text += QCoreApplication::translate("UserMessages",
                                            "\rChanged on both sides, kept in both versions: %1")
                    .arg(keptTwice);
    return text;
}

QString savedBeside(const QString& copy, const QString& dataPath) {
    return QCoreApplication::translate(
               "UserMessages", "The address book was saved as\r%1\r\r%2 stays as the other "
                               "program wrote it. To go on with your copy, choose it as the data "
                               "file in the options.")
        .arg(copy, dataPath);
}

QString recoveryFound(const QString& dataPath, const QString& written,
                      const RecoveryDifference& difference, bool fileChangedSince) {
    // The counts go in one by one, and each arg call fills the lowest marker left: after written
    // and dataPath come %3, %4 and %5. Swapping two of these calls would put the numbers under the
    // wrong words without an error.
    QString text =
        QCoreApplication::translate(
            "UserMessages",
            "Velmora+ did not end as it should last time. A recovery copy of the address book, "
            "written %1, holds changes that were not saved to\n%2\n\n"
            "New entries: %3   Changed: %4   Removed: %5")
            .arg(written, dataPath)
            .arg(difference.added)
            .arg(difference.changed)
            .arg(difference.removed);
    // Needed because putting both together undoes removals: an entry missing from the copy but
    // still in the data file is there again afterwards.
    if (fileChangedSince)
        text += QCoreApplication::translate(
            "UserMessages",
            "\n\nThe data file was changed after that by another program. Taking the copy over "
            "puts both together: no entry of either is lost, and entries removed in the copy "
            "come back.");
    return text;
}

QString recoveryKeptAside(const QString& path) {
    return QCoreApplication::translate(
               "UserMessages", "The recovery copy was kept as\r%1\r\rTo work with it, choose it "
                               "as the data file in the options.")
        .arg(path);
}

QString recoveryNotKept(const QString& path) {
    return QCoreApplication::translate(
               "UserMessages", "The recovery copy\r%1\rcould not be kept aside: it stays where it "
                               "is, and Velmora+ keeps no recovery copy of this run.")
        .arg(path);
}

// reason stands on a line of its own below the path, so it should read as a full sentence.
QString recoveryDamaged(const QString& path, const QString& reason, const QString& renamed) {
    QString text = QCoreApplication::translate(
                       "UserMessages",
                       "A recovery copy of the address book was found but cannot be read:\r%1\r%2")
                       .arg(path, reason);
    if (!renamed.isEmpty())
        text += QCoreApplication::translate("UserMessages", "\r\rIt was kept as\r%1").arg(renamed);
    return text;
}

QString recoveryTooLarge() {
    return QCoreApplication::translate(
        "UserMessages", "The recovery copy and the data file together hold more entries than an "
                        "address book can: the copy is kept aside instead.");
}

// what opens the sentence, so it has to be worded and capitalised for that place. Yes means taking
// over a lock that may still be in use, which is why the text spells out the risk first.
QString lockedElsewhere(const QString& what, const QString& host, qint64 pid) {
    return QCoreApplication::translate(
               "UserMessages",
               "%1 is in use by Velmora+ on the computer \"%2\" (process %3).\r\rIf Velmora+ no "
               "longer runs there (that computer was switched off or crashed), the lock can be "
               "taken over. While it does run there, taking it over lets both overwrite each "
               "other's changes.\r\rTake the lock over?")
        .arg(what, host)
        .arg(pid);
}

// Unlike lockedElsewhere this asks nothing and offers no takeover: the other program runs on this
// computer and can be closed there.
QString dataFileInUse(const QString& path, qint64 pid) {
    return QCoreApplication::translate(
               "UserMessages",
               "The address data file\r%1\ris open in another Velmora+ on this computer "
               "(process %2, perhaps another person's). Close it there first: two programs "
               "saving one file would overwrite each other's changes.")
        .arg(path)
        .arg(pid);
}

// atExit decides which answers are explained, and the dialog's buttons have to match: Yes, No and
// Cancel at exit, otherwise Yes and No. The brackets round the choice are needed because + binds
// tighter than ?:.
QString replaceUntrustedFile(const QString& path, int entries, bool atExit) {
    return QCoreApplication::translate(
               "UserMessages", "The address data file\r%1\rcould not be read completely.\r\r"
                               "Replace it with the %2 entries shown now?\r\r")
               .arg(path)
               .arg(entries) +
           (atExit
                ? QCoreApplication::translate(
                      "UserMessages", "Yes: replace the file.  No: leave the file and exit without "
                                      "saving.  Cancel: go back to the program.")
                : QCoreApplication::translate(
                      "UserMessages", "Yes: replace the file.  No: leave the file as it is; "
                                      "nothing is saved."));
}

// Meant for a result with wholeRecordsAfterEnd above 0. The five values follow the marker numbers,
// and the single call for the name fills %4 in both places; entriesRead counts the entries before
// the mark, which are what a No shows.
QString readPastEndMark(const QString& path, const DataFileReadResult& result) {
    return QCoreApplication::translate(
               "UserMessages",
               "The address data file\r%1\rgoes on after its end mark: %2 more "
               "bytes, among them %3 whole entries. Earlier versions ended the file "
               "early when an entry's first name was \"%4\".\r\rRead on past the "
               "end mark?\r\rYes: read all entries (the one named \"%4\" stays an "
               "entry).  No: show the %5 entries before the mark; the file stays as "
               "it is, and the program asks before it writes over it.")
        .arg(path)
        .arg(result.bytesAfterEnd)
        .arg(result.wholeRecordsAfterEnd)
        .arg(QString::fromLatin1(terminatorText))
        .arg(result.entriesRead);
}

QString dataPathNotAFile(const QString& path, const QString& reason) {
    return QCoreApplication::translate(
               "UserMessages", "The place of the address data file\r%1\ris not a file the program "
                               "can use: %2.\r\rThe program starts with the example entry and "
                               "will not write there. Please choose another place in the options.")
        .arg(path, reason);
}

QString helpMissing(const QString& path) {
    return QCoreApplication::translate("UserMessages", "The user guide could not be found:\r%1")
        .arg(path);
}

QString noProgramFor(const QString& what) {
    return QCoreApplication::translate("UserMessages", "No program was found to open %1.")
        .arg(what);
}

// The refused characters are listed in the order given, parted by blanks and with repeats kept. An
// empty list would leave empty brackets, so call this when something was refused.
QString pictureNameNotStorable(const QString& path, const QList<RefusedCharacter>& refused) {
    QStringList characters;
    for (const RefusedCharacter& r : refused)
        characters << r.original;
    return QCoreApplication::translate(
               "UserMessages",
               "The picture was not assigned: its name\r%1\rholds characters the "
               "address file cannot hold (%2). Rename the picture or its folder, or "
               "choose another one.")
        .arg(path, characters.join(u' '));
}

} // namespace user_messages
