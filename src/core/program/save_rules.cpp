/*
 * Saves the settings and the address book and turns each outcome into a message or a question.
 * writeDataFile is the way in for the book: it asks before replacing a file that was not read
 * whole, then lets UpdateForm::writeBook write. When that refuses because the file changed on
 * disk, whenChangedOnDisk offers the choices, and its merge calls writeDataFile again. The bool
 * handed back through all of these means that the program may go on, not that something was
 * written.
 */
#include "core/program/save_rules.h"

#include "core/data/data_file.h"
#include "core/platform/platform.h"
#include "core/program/owned_files.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void saveSettingsOrSay(UpdateForm& state) {
    if (state.ended)
        return;
    // The text is also empty when the person chose to keep the settings file as it is, so nothing
    // is said in that case either.
    const QString error = state.saveSettings();
    if (!error.isEmpty()) {
        state.platform.messageBox(
            user_messages::settingsNotSaved(settingsFilePath(state.windowsDir), error),
            Platform::Buttons::Ok, applicationTitle);
    }
}

namespace {

// The book under another name beside the data file (a file the program does not keep).
bool saveUnderAnotherName(UpdateForm& state) {
    Platform& platform = state.platform;
    const QString dataPath = state.settings.dataPath;
    const QString chosen = platform.fileDialog(
        Platform::FileDialogMode::Save,
        QCoreApplication::translate("SaveRules", "address data (*.dat)|*.dat"),
        QFileInfo(dataPath).dir().filePath(QFileInfo(dataPath).completeBaseName() +
                                           QStringLiteral("-mine.dat")),
        false);
    if (chosen.isEmpty())
        return false;
    // The dialog lets the person pick any path, so a file the program keeps for itself is refused
    // before anything is written.
    if (const QString reason = ownedFileReason(state, chosen); !reason.isEmpty()) {
        platform.messageBox(user_messages::saveFailed(chosen, reason), Platform::Buttons::Ok,
                            applicationTitle);
        return false;
    }
    // Written directly and not through writeBook, so savedBook, savedPath and savedStamp go on
    // describing the data file.
    if (const QString error = writeAddressFile(state.table, chosen, nullptr, nullptr, dataPath);
        !error.isEmpty()) {
        platform.messageBox(user_messages::saveFailed(chosen, error), Platform::Buttons::Ok,
                            applicationTitle);
        return false;
    }
    // The table now counts as saved, so a later writeDataFile returns at once until something
    // changes again. The data file keeps what the other program wrote.
    state.table.dataChanged = false;
    platform.messageBox(user_messages::savedBeside(chosen, dataPath), Platform::Buttons::Ok,
                        applicationTitle);
    return true;
}

// Another program wrote the data file since it was read here: nothing is written over it.
// The person has both put together and saved, saves the book under another name, does
// not save now (at exit: leaves without saving), or goes back (closing the question).
bool whenChangedOnDisk(UpdateForm& state, bool atExit) {
    Platform& platform = state.platform;
    const QString dataPath = state.settings.dataPath;
    const std::optional<int> choice = platform.chooseOne(
        QCoreApplication::translate("SaveRules", "The data file was changed"),
        user_messages::dataFileChangedOnDisk(dataPath),
        {QCoreApplication::translate("SaveRules",
                                     "Put both together: read the file again, add the changes "
                                     "made here, and save"),
         QCoreApplication::translate("SaveRules", "Save this address book under another name"),
         atExit ? QCoreApplication::translate("SaveRules", "Exit without saving")
                : QCoreApplication::translate("SaveRules", "Do not save now")});
    if (choice == 1)
        return saveUnderAnotherName(state);
    // The table stays marked as changed, so the next save asks again.
    if (choice == 2)
        return true;
    // A closed question gives an empty optional and ends here, so the program stays where it was.
    if (choice != 0)
        return false;
    QString error;
    const std::optional<MergedBook> merged = state.mergeDataFile(error);
    if (!merged) {
        platform.messageBox(user_messages::notMerged(dataPath, error), Platform::Buttons::Ok,
                            applicationTitle);
        return false;
    }
    // mergeDataFile has taken the stamp of the file it just read, so this save is checked against
    // that one. If the file changes yet again in between, the save is refused and the question
    // comes back.
    if (!writeDataFile(state, atExit))
        return false;
    platform.messageBox(user_messages::merged(dataPath, merged->fromMine, merged->keptTwice),
                        Platform::Buttons::Ok, applicationTitle);
    return true;
}

} // namespace

bool writeDataFile(UpdateForm& state, bool atExit) {
    if (!state.table.dataChanged || state.ended)
        return true;
    Platform& platform = state.platform;
    if (state.dataFileUntrusted) {
        switch (platform.messageBox(
            user_messages::replaceUntrustedFile(state.settings.dataPath, state.table.count, atExit),
            atExit ? Platform::Buttons::YesNoCancel : Platform::Buttons::YesNo, applicationTitle)) {
        // Yes goes on to the write. No lets the program go on with the file untouched and the
        // table still marked as changed; Cancel or any other answer makes it stay.
        case Platform::Answer::Yes:
            break;
        case Platform::Answer::No:
            return true;
        default:
            return false;
        }
    }
    const SaveOutcome outcome = state.writeBook();
    // Tested before the general failure, so that the person gets the choices and not just a
    // message.
    if (outcome.changedOnDisk)
        return whenChangedOnDisk(state, atExit);
    if (outcome.failed()) {
        platform.messageBox(user_messages::saveFailed(state.settings.dataPath, outcome.errorText),
                            Platform::Buttons::Ok, applicationTitle);
        return false;
    }
    // Cleared only after a successful write: after a failure the file on disk is still the one not
    // read whole, and the next save must ask again.
    state.dataFileUntrusted = false;
    const QString adjusted = user_messages::saveAdjusted(outcome.report);
    if (!adjusted.isEmpty())
        platform.messageBox(adjusted, Platform::Buttons::Ok, applicationTitle);
    return true;
}
