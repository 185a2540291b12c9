/*
 * Moves the address database to another existing file chosen by the user. The new path is first
 * tried on a copy of the settings and the file is claimed; then the user decides whether its
 * contents are read in or the current data will replace them. The result is true only when the
 * data path in the state has been switched, and false leaves that path as it was.
 */
#include "ui/options/location_change.h"

#include "core/data/data_file.h"
#include "core/data/settings_file.h"
#include "core/platform/platform.h"
#include "core/program/lock_claims.h"
#include "core/program/save_rules.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"
#include "ui/main_view/main_view.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

QString kFilter() {
    return QCoreApplication::translate("LocationChange", "address-databse (*.dat)|*.dat");
}
QString kPreset() {
    return QStringLiteral("Velmora.dat");
}
QString kCaption() {
    return QCoreApplication::translate("LocationChange", "Database-location-change");
}

QString question() {
    return QStringList{QCoreApplication::translate("LocationChange", "This file already exist."),
                       QCoreApplication::translate(
                           "LocationChange",
                           "Do you want the specified file read in now and used as new location?"),
                       QCoreApplication::translate(
                           "LocationChange",
                           "If not, the current data will be saved in the specified file and be "
                           "used as new location."),
                       QCoreApplication::translate("LocationChange", "So, yes or no?")}
        .join(u'\r');
}

void say(UpdateForm& state, const QString& text) {
    state.platform.messageBox(text, Platform::Buttons::Ok, applicationTitle);
}

} // namespace

bool changeDataFileLocation(UpdateForm& state, MainView& window) {
    Platform& platform = state.platform;
    // The dialog starts in the folder of the present data file with the preset name: a data path
    // of D:/data/old.dat proposes D:/data/Velmora.dat.
    const QString path =
        platform.fileDialog(Platform::FileDialogMode::Save, kFilter(),
                            QFileInfo(state.settings.dataPath).path() + u'/' + kPreset(), true);
    if (path.isEmpty() || !platform.fileExists(path))
        return false;
    // The path goes into a copy, so a refusal below leaves the live settings untouched.
    Settings changed = state.settings;
    changed.dataPath = path;
    if (!settingsFitEveryDay(changed, state.windowsDir, state.recordStamps())) {
        say(state,
            QCoreApplication::translate(
                "LocationChange", "The path\r%1\ris too long for the settings file (its texts "
                                  "hold at most %2 characters together). Please choose a file "
                                  "with a shorter path.")
                .arg(path)
                .arg(maxSettingsTextBytes));
        return false;
    }
    // Another person's program, or another computer's, may have that file open.
    if (!claimDataFile(platform, path, state.windowsDir))
        return false;
    switch (platform.messageBox(question(), Platform::Buttons::YesNoCancel, kCaption())) {
    case Platform::Answer::Yes: {
        // The edits made so far go into the file they belong to first, as the exit would
        // save them; a failed save (told) keeps them and the location.
        window.neu2();
        // This must run before the read and while dataPath still names the old file.
        if (!writeDataFile(state, false))
            return false;
        const DataFileReadResult read = state.readDataFile(path);
        if (read.status == DataFileStatus::CannotOpen) {
            say(state, user_messages::dataFileNotOpened(path, read.errorText));
            return false; // nothing read, nothing changed
        }
        if (read.status == DataFileStatus::TooLarge) {
            say(state, user_messages::dataFileNotOpened(path, user_messages::tooLarge(read)));
            return false;
        }
        state.settings.dataPath = path;
        // Anything but a complete read that gets this far still becomes the new location, but is
        // marked as untrusted.
        state.dataFileUntrusted = read.status != DataFileStatus::Complete;
        state.table.dataChanged = false;
        window.fillList();
        // Data after the end that holds whole records gets no message here: with 2 such records
        // the flag is set silently, with 0 the problem is told.
        if (state.dataFileUntrusted &&
            !(read.status == DataFileStatus::DataAfterEnd && read.wholeRecordsAfterEnd > 0))
            say(state, user_messages::dataFileProblem(path, read));
        return true;
    }
    case Platform::Answer::No:
        state.settings.dataPath = path;
        // Nothing is written yet. Marking the table as changed, even without an edit, makes the
        // current data count as unsaved for the new location.
        state.table.dataChanged = true;
        state.dataFileUntrusted = false; // replaced on purpose by the next save
        return true;
    // Cancel comes here before either the path or the table has been changed.
    default:
        return false;
    }
}
