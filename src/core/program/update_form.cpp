/*
 * Holds the program's shared state and carries it from start-up through reading, saving and
 * merging to the end. startUp fills the settings and the table, and can end the program on the
 * way, so callers must look at ended afterwards. savedBook, savedPath and savedStamp describe the
 * data file as last read or written here: writeDataPath compares the stamp to notice another
 * program's write, and mergeDataFile uses the saved book as the common base. Methods that fail
 * hand back a reason for the caller to show.
 */
#include "core/program/update_form.h"

#include "core/data/atomic_file.h"
#include "core/data/codepage.h"
#include "core/data/entry_identities.h"
#include "core/data/welcome_entry.h"
#include "core/platform/platform.h"
#include "core/program/about_text.h"
#include "core/program/lock_claims.h"
#include "core/program/user_messages.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// VELMORA_VERSION must be a quoted string literal, because the compiler joins it to the "v" in
// front.
const QString kVersion = QStringLiteral("v" VELMORA_VERSION);

// Why the data folder cannot hold the program's files (or, for a run that only reads,
// be read from); empty when it can.
QString unusableFolderReason(const QString& dir, UpdateForm::Folder use) {
    if (dir.isEmpty())
        return QCoreApplication::translate("UpdateForm", "there is no home folder to put it in");
    const QFileInfo folder(dir);
    if (folder.exists() && !folder.isDir())
        return QCoreApplication::translate("UpdateForm", "a file of that name is in the way");
    // Nothing here creates the folder; if it is still absent at this point, making it has failed.
    if (!folder.exists())
        return QCoreApplication::translate("UpdateForm", "the folder could not be created");
    if (use == UpdateForm::Folder::Written && !folder.isWritable())
        return QCoreApplication::translate("UpdateForm", "the folder cannot be written to");
    return {};
}

bool hasSwitch(const QString& commandLine, QStringView name) {
    // This looks for the text anywhere in the command line and ignores case, so "/ONCE" counts as
    // "/once".
    return commandLine.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString programVersion() {
    return kVersion;
}

StartUpReport UpdateForm::startUp(DataRead read, Folder use) {
    StartUpReport report;
    const QString commandLine = platform.commandLine();
    table.count = 0;
    settings = Settings{};
    windowsDir = platform.dataDirectory();
    report.dataFolderProblem = unusableFolderReason(windowsDir, use);
    if (!report.dataFolderProblem.isEmpty()) {
        // Never fall back to another place, least of all the root of the file system.
        platform.messageBox(user_messages::dataFolderUnusable(windowsDir, report.dataFolderProblem),
                            Platform::Buttons::Ok, applicationTitle);
        // endProgram returns to its caller, so the return below is what keeps the rest of start-up
        // from running.
        endProgram(1);
        return report;
    }
    // Set before the settings file is read, so that a first run without one has a data path too.
    settings.dataPath = defaultDataPath(windowsDir);

    const QString settingsPath = settingsFilePath(windowsDir);
    report.settingsFileFound = platform.fileExists(settingsPath);
    if (report.settingsFileFound) {
        report.settings = readSettingsFile(settingsPath, settings);
        settings.dataPath = dataPathFromRecord(settings.dataPath);
        if (settings.dataPath.isEmpty())
            settings.dataPath = defaultDataPath(windowsDir);
        if (report.settings.status != SettingsReadStatus::Complete)
            askAboutSettingsFile(settingsPath, report.settings);
    }

    // This has to follow the settings file, which supplies the lastRunDate it compares with today.
    if (onceTestHolds(commandLine)) {
        endProgram(0);
        return report;
    }

    report.dataPathProblem = notAFileReason(settings.dataPath);
    // The lock is taken before the first read, so two running programs do not both load the file
    // and later save over each other. The claim stands last in the condition and is not made when
    // the data is to be read later or the path is no usable file.
    if (lockDataFile && read == DataRead::Now && report.dataPathProblem.isEmpty() &&
        !claimDataFile(platform, settings.dataPath, windowsDir)) {
        report.dataFileInUse = true;
        endProgram(0);
        return report;
    }
    report.dataFileFound =
        report.dataPathProblem.isEmpty() && platform.fileExists(settings.dataPath);
    if (read == DataRead::Later) {
        // the caller reads it
    } else if (report.dataFileFound) {
        report.data = readDataFile(settings.dataPath);
        // In these two cases there is no book to show, so the example entry is put in. After other
        // incomplete reads the table keeps what could be read, and dataFileUntrusted guards the
        // file in either case.
        if (report.data.status == DataFileStatus::CannotOpen ||
            report.data.status == DataFileStatus::TooLarge)
            fillDefaultEntry(table);
        dataFileUntrusted = report.data.status != DataFileStatus::Complete;
    } else {
        fillDefaultEntry(table);
        // Identities are given before the copy is made, so the table and savedBook carry the same
        // ones. The empty stamp below records that no file was read.
        giveIdentities(table);
        savedBook = table;
        savedPath = settings.dataPath;
        savedStamp = {};
    }

    table.current = 1;
    checkOnly = hasSwitch(commandLine, u"/checkonly");
    report.checkOnlyAsked = checkOnly;
    return report;
}

DataFileReadResult UpdateForm::readDataFile(const QString& path) {
    DataFileReadResult read = readAddressFile(path, table);
    // Only a Yes reads the file again past the end mark. With any other answer the status stays
    // DataAfterEnd, so startUp treats the file as not read whole.
    if (read.status == DataFileStatus::DataAfterEnd && read.wholeRecordsAfterEnd > 0 &&
        platform.messageBox(user_messages::readPastEndMark(path, read), Platform::Buttons::YesNo,
                            applicationTitle) == Platform::Answer::Yes)
        read = readAddressFile(path, table, EndMarks::ReadPast);
    savedBook = table;
    savedPath = path;
    savedStamp = stampOf(path);
    return read;
}

SaveOutcome UpdateForm::writeDataPath(AddressTable& book) {
    // The stamps are compared only while the book is still saved to the file it came from. After
    // the person picks a new data path, savedPath names the old file, whose stamp says nothing
    // about the new one.
    if (book.dataChanged && settings.dataPath == savedPath && stampOf(savedPath) != savedStamp) {
        SaveOutcome refused;
        refused.changedOnDisk = true;
        refused.errorText = QCoreApplication::translate(
            "UpdateForm", "another program changed the file since Velmora+ read it");
        return refused;
    }
    SaveOutcome saved = speichern(book, settings.dataPath);
    // A failed save leaves the old path and stamp, so the next attempt is still checked against
    // the file as last known.
    if (saved.written) {
        savedPath = settings.dataPath;
        savedStamp = stampOf(savedPath);
    }
    return saved;
}

SaveOutcome UpdateForm::writeBook() {
    SaveOutcome saved = writeDataPath(table);
    if (saved.written)
        savedBook = table;
    return saved;
}

std::optional<MergedBook> UpdateForm::mergeDataFile(QString& error) {
    const QString path = settings.dataPath;
    AddressTable theirs;
    // Taken before the read: if another program writes while the file is being read, the stamp is
    // already out of date and the next save notices it.
    const FileStamp stamp = stampOf(path);
    const DataFileReadResult read = readAddressFile(path, theirs);
    if (read.status == DataFileStatus::CannotOpen) {
        error = read.errorText;
        return std::nullopt;
    }
    if (read.status != DataFileStatus::Complete) {
        error = QCoreApplication::translate("UpdateForm", "the file cannot be read completely");
        return std::nullopt;
    }
    std::optional<MergedBook> merged =
        mergeBooks(savedPath == path ? &savedBook : nullptr, table, theirs);
    if (!merged) {
        error = QCoreApplication::translate(
            "UpdateForm", "both together hold more entries than an address book can");
        return std::nullopt;
    }
    // The state changes only from here on, past the last failure, so an error leaves the table and
    // the saved book as they were. The file's own content becomes savedBook, which makes it the
    // base of the next merge.
    table = merged->table;
    savedBook = std::move(theirs);
    savedPath = path;
    savedStamp = stamp;
    ++tableReplaced;
    return merged;
}

void UpdateForm::askAboutSettingsFile(const QString& path, const SettingsReadResult& read) {
    // Anything but a clear Yes keeps the file, so closing the question does not cost the person
    // the old settings.
    settingsFileKept =
        platform.messageBox(user_messages::settingsFileProblem(path, read),
                            Platform::Buttons::YesNo, applicationTitle) != Platform::Answer::Yes;
}

bool UpdateForm::onceTestHolds(const QString& commandLine) {
    return hasSwitch(commandLine, u"/once") && settings.lastRunDate == todayStamp();
}

QString UpdateForm::todayStamp() const {
    return lastRunStamp(platform.shortDateText(platform.today()));
}

int UpdateForm::longestStampBytes() const {
    // Two-digit days in every month of the year cover every length a short date takes.
    const QDate today = platform.today();
    int longest = 0;
    for (int month = 1; month <= 12; ++month) {
        // Day 28 exists in every month. If the short date spells out the month, "28 May" takes 6
        // bytes and "28 September" 12, so 12 would be the result. The size is taken after
        // conversion to Windows-1252, as bytes and not characters.
        const QString stamp = lastRunStamp(platform.shortDateText(QDate(today.year(), month, 28)));
        longest = std::max(longest, int(toWindows1252(stamp).size()));
    }
    return longest;
}

RecordStamps UpdateForm::recordStamps() const {
    return {todayStamp(), longestStampBytes()};
}

QString UpdateForm::saveSettings() {
    // The date is stamped even when the file is kept and not written. The empty result below then
    // counts as success, so no failure is reported.
    settings.lastRunDate = todayStamp();
    if (settingsFileKept)
        return {};
    return writeSettingsFile(settingsFilePath(windowsDir),
                             settingsRecord(settings, windowsDir, settings.lastRunDate));
}

QStringList UpdateForm::scratchFiles() const {
    return {windowsDir + QStringLiteral("/mail.url"), windowsDir + QStringLiteral("/liste.adl"),
            windowsDir + QStringLiteral("/adrmail.url")};
}

void UpdateForm::deleteScratchFiles() {
    for (const QString& path : scratchFiles()) {
        if (platform.fileExists(path))
            platform.deleteFile(path);
    }
}

void UpdateForm::endProgram(int code) {
    // The first call wins: a later endProgram(0) cannot replace the exit code 1 of an unusable
    // data folder. The flag is set before the platform is called, so a call coming back in from
    // there returns at once.
    if (ended)
        return;
    ended = true;
    exitCode = code;
    platform.endProgram(code);
}
