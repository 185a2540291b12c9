#pragma once

#include "core/data/address_table.h"
#include "core/data/book_merge.h"
#include "core/data/data_file.h"
#include "core/data/file_stamp.h"
#include "core/data/settings.h"
#include "core/data/settings_file.h"
#include "core/sync/sync_book.h"

#include <QStringList>

#include <optional>

class Platform;

// What start-up found, for the windows to report.
struct StartUpReport {
    QString dataFolderProblem; // why the data folder cannot be used; empty when it can
    bool settingsFileFound = false;
    SettingsReadResult settings;
    QString dataPathProblem; // why the data path is no file to read or replace
    bool dataFileFound = false;
    DataFileReadResult data;
    // "/checkonly": the birthday checker alone; the window runs it before the list.
    bool checkOnlyAsked = false;
    // The data file, kept outside the data folder, is another running program's (its lock
    // beside it): told, and the program ended.
    bool dataFileInUse = false;
};

// The program-wide state every window reads and writes: the address table, the
// options, the data folder and the check-only mode.
class UpdateForm {
public:
    explicit UpdateForm(Platform& system) : platform(system) {}
    UpdateForm(const UpdateForm&) = delete;
    UpdateForm& operator=(const UpdateForm&) = delete;

    Platform& platform;
    AddressTable table;
    // The book as the data file holds it: kept at every read and write of the data file
    // through readDataFile and writeBook. The sync that runs by itself works on it, so that
    // nothing the person did not save reaches the file or the server.
    AddressTable savedBook;
    // The data file savedBook is, which is not the data path after the person chose a new
    // place to save the book to: nothing is saved there yet.
    QString savedPath;
    // savedPath as it was when read or written here: a save finds out from it whether
    // another program wrote the file since.
    FileStamp savedStamp;
    Settings settings;
    QString windowsDir;
    bool checkOnly = false;

    // Set by a run that holds the data folder's lock and writes: start-up then also takes
    // the lock beside a data file kept in another folder, before reading it.
    bool lockDataFile = false;

    // Set when the data file could not be read whole at start-up: it is then not
    // replaced at exit without asking the user.
    bool dataFileUntrusted = false;

    // Set when the settings file could not be read whole and the person chose to keep
    // it as it is: no settings are written in this run.
    bool settingsFileKept = false;

    // Set once the program has been told to end (see endProgram): nothing more is
    // written or asked after it.
    bool ended = false;
    int exitCode = 0;

    // Start-up: defaults, the data folder, the settings file, the "/once" test, the data
    // file and the check-only mode, in that order. Ends the program itself (see ended)
    // when the data folder cannot be used or the "/once" test holds. What it found is
    // returned for the window to report, to run the check-only mode and fill its list.
    // With DataRead::Later the data file is neither read nor replaced by the example
    // entry (the table stays empty): for a check that walks the file itself.
    // With Folder::Read (a terminal mode that writes nothing) a data folder that cannot be
    // written to is used all the same.
    enum class DataRead { Now, Later };
    enum class Folder { Written, Read };
    StartUpReport startUp(DataRead read = DataRead::Now, Folder use = Folder::Written);

    // Reads the data file into the table. When whole records follow an end mark, the
    // person is asked whether to read on past it.
    DataFileReadResult readDataFile(const QString& path);

    // Writes the table to the data file when it changed (speichern), and keeps it as the
    // saved book. A data file another program wrote since it was read or written here is
    // not written over (changedOnDisk).
    SaveOutcome writeBook();
    // The same for another book (the saved book a background sync changed), which the
    // caller keeps as the saved book.
    SaveOutcome writeDataPath(AddressTable& book);

    // Another program wrote the data file since it was read or written here: reads it again
    // and puts what changed here since into it (mergeBooks, savedBook the base). The table
    // then holds both, not saved yet, and savedBook and savedStamp are the file as read now.
    // Nothing, with the reason in error, when the file cannot be read whole or both together
    // do not fit in a book.
    std::optional<MergedBook> mergeDataFile(QString& error);
    // Counts the times the table was made anew from elsewhere (a merge): a window that shows
    // it fills its list again.
    int tableReplaced = 0;

    // Stamps lastRunDate with today's short date and writes the settings file (unless
    // it is kept, see settingsFileKept). Returns the reason of a failure, empty on
    // success.
    QString saveSettings();

    // Today's stamp and the longest one of the year, for the settings record's rules
    // (settingsRecord, settingsFitEveryDay, dialPrefixRoom).
    RecordStamps recordStamps() const;

    // The scratch files the program may leave in its data folder, in deletion order.
    QStringList scratchFiles() const;
    void deleteScratchFiles();

    // The book as a sync sees it: the table, the data file, the data folder for pictures
    // and the program's end.
    SyncBook syncBook() { return {table, settings.dataPath, windowsDir, ended}; }

    // Ends the program through the platform (see Platform::endProgram). The caller
    // returns as usual; the code after the call runs in the program as in the tests.
    void endProgram(int exitCode = 0);

private:
    bool onceTestHolds(const QString& commandLine);
    QString todayStamp() const;
    int longestStampBytes() const;
    // The settings file could not be read whole: the person decides whether it may be
    // replaced.
    void askAboutSettingsFile(const QString& path, const SettingsReadResult& read);
};
