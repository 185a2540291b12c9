#pragma once

#include "core/data/data_file.h"
#include "core/data/settings_file.h"
#include "core/data/storable_text.h"

#include <QString>

// Texts of the messages the program shows when a file lets it down.
namespace user_messages {

QString saveFailed(const QString& path, const QString& reason);
QString saveAdjusted(const DataFileWriteReport& report); // empty when nothing was adjusted
QString settingsNotSaved(const QString& path, const QString& reason);
QString dataFileProblem(const QString& path, const DataFileReadResult& result);
QString dataFileNotOpened(const QString& path, const QString& reason); // nothing changed
QString tooLarge(const DataFileReadResult& result); // the reason, for a file too large
QString settingsFileProblem(const QString& path, const SettingsReadResult& result);
QString dataFolderUnusable(const QString& folder, const QString& reason);
QString replaceUntrustedFile(const QString& path, int entries, bool atExit);
// Another program wrote the data file since it was read: what the choices are about (lines
// separated by line feeds, for a dialog of choices).
QString dataFileChangedOnDisk(const QString& path);
QString notMerged(const QString& path, const QString& reason);
// The data file and this book were put together and saved.
QString merged(const QString& path, int fromHere, int keptTwice);
// The book was saved under another name, the data file left as the other program wrote it.
QString savedBeside(const QString& copy, const QString& dataPath);
// A recovery copy left by a run that did not end as it should.
struct RecoveryDifference {
    int added = 0;   // entries the data file does not have
    int changed = 0; // entries the data file has with other texts
    int removed = 0; // entries of the data file the copy does not have
};
// The question (lines separated by line feeds, for a dialog of choices).
QString recoveryFound(const QString& dataPath, const QString& written,
                      const RecoveryDifference& difference, bool fileChangedSince);
QString recoveryKeptAside(const QString& path);
QString recoveryNotKept(const QString& path);
// renamed: where the damaged copy was put; empty when it could not be moved.
QString recoveryDamaged(const QString& path, const QString& reason, const QString& renamed);
QString recoveryTooLarge();
// A lock another computer's Velmora+ holds on what (the address book, a data file): take it
// over? (Yes/No)
QString lockedElsewhere(const QString& what, const QString& host, qint64 pid);
// The data file is open in another Velmora+ of this computer (another person's).
QString dataFileInUse(const QString& path, qint64 pid);
QString readPastEndMark(const QString& path, const DataFileReadResult& result);
QString dataPathNotAFile(const QString& path, const QString& reason);
QString helpMissing(const QString& path);
QString noProgramFor(const QString& what);
QString pictureNameNotStorable(const QString& path, const QList<RefusedCharacter>& refused);

} // namespace user_messages
