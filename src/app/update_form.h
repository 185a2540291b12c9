#pragma once

#include "address_table.h"
#include "data_file.h"
#include "settings.h"
#include "settings_file.h"

#include <QStringList>

#include <functional>

class Platform;

// What start-up asks of the windows at its fixed points.
struct StartUpSteps {
    std::function<void()> showVersion;      // main window caption and splash label
    std::function<void()> runBirthdayCheck; // "/checkonly": the birthday checker, modal
    std::function<void()> fillList;
};

// What start-up found, for the windows to report.
struct StartUpReport {
    bool settingsFileFound = false;
    SettingsReadResult settings;
    bool dataFileFound = false;
    DataFileReadResult data;
};

// The program-wide state every window reads and writes: the address table, the
// options, the data folder and the check-only mode.
class UpdateForm {
public:
    explicit UpdateForm(Platform& platform) : platform(platform) {}
    UpdateForm(const UpdateForm&) = delete;
    UpdateForm& operator=(const UpdateForm&) = delete;

    Platform& platform;
    AddressTable table;
    Settings settings;
    QString windowsDir;
    bool checkOnly = false;

    // Set when the data file could not be read whole at start-up: it is then not
    // replaced at exit without asking the user.
    bool dataFileUntrusted = false;

    // Set once the program has been told to end; nothing more may run after it.
    bool ended = false;

    // Start-up: defaults, the data folder, the settings file, the "/once" test, the data
    // file, the check-only mode and the list, in that order. Ends the program itself
    // (see ended) when the "/once" test holds or the birthday check ends it.
    StartUpReport startUp(const StartUpSteps& steps);

    // Stamps lastRunDate with today's short date and writes the settings file.
    // Returns the reason of a failure, empty on success.
    QString saveSettings();

    // The scratch files the program may leave in its data folder, in deletion order.
    QStringList scratchFiles() const;
    void deleteScratchFiles();

    void endProgram(int exitCode = 0);

private:
    bool onceTestHolds(const QString& commandLine);
};
