/*
 * Runs start-up and the closing steps on the state that the windows share. startUp clears the
 * table and the settings, finds the data folder, reads the settings file and then the data file,
 * and calls the supplied steps in between, any of which may be empty. The settings come first
 * because they hold the path of the data file. saveSettings stamps the date that onceTestHolds
 * compares at a later start.
 */
#include "update_form.h"

#include "about_text.h"
#include "platform/platform.h"

namespace {

const QString kVersion = QStringLiteral("v5.3e");

bool hasSwitch(const QString& commandLine, QStringView name) {
    return commandLine.contains(name, Qt::CaseInsensitive);
}

} // namespace

QString programVersion() { return kVersion; }

StartUpReport UpdateForm::startUp(const StartUpSteps& steps) {
    StartUpReport report;
    const QString commandLine = platform.commandLine();
    table.count = 0;
    settings = Settings{};
    if (steps.showVersion)
        steps.showVersion();
    windowsDir = platform.dataDirectory();
    // Without a settings file this default stays and is the path opened below.
    settings.dataPath = defaultDataPath(windowsDir);

    const QString settingsPath = settingsFilePath(windowsDir);
    report.settingsFileFound = platform.fileExists(settingsPath);
    if (report.settingsFileFound)
        report.settings = readSettingsFile(settingsPath, settings);

    if (onceTestHolds(commandLine)) {
        endProgram(0);
        return report;
    }

    report.dataFileFound = platform.fileExists(settings.dataPath);
    if (report.dataFileFound) {
        report.data = readAddressFile(settings.dataPath, table);
        // For the other statuses the table stays as readAddressFile left it.
        if (report.data.status == DataFileStatus::CannotOpen)
            fillDefaultEntry(table);
        dataFileUntrusted = report.data.status != DataFileStatus::Complete;
    } else {
        fillDefaultEntry(table);
    }

    table.current = 1;
    checkOnly = false;
    if (hasSwitch(commandLine, u"/checkonly")) {
        checkOnly = true;
        if (steps.runBirthdayCheck)
            steps.runBirthdayCheck();
        // The check may have called endProgram, and control can still come back here, so the list
        // must not be filled.
        if (ended)
            return report;
    }
    if (steps.fillList)
        steps.fillList();
    return report;
}

// Has a meaning only after the settings file is read, since lastRunDate comes from there. The
// dates are compared as text, in the form saveSettings stores.
bool UpdateForm::onceTestHolds(const QString& commandLine) {
    return hasSwitch(commandLine, u"/once") &&
           settings.lastRunDate == platform.shortDateText(platform.today());
}

QString UpdateForm::saveSettings() {
    settings.lastRunDate = platform.shortDateText(platform.today());
    return writeSettingsFile(settingsFilePath(windowsDir), settings);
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

void UpdateForm::endProgram(int exitCode) {
    // Set before the platform call, so code that runs during that call already sees it.
    ended = true;
    platform.endProgram(exitCode);
}
