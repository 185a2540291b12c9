#include "core/program/save_rules.h"

#include "core/platform/platform.h"
#include "core/program/update_form.h"
#include "core/program/user_messages.h"

void saveSettingsOrSay(UpdateForm& state) {
    if (state.ended)
        return;
    const QString error = state.saveSettings();
    if (!error.isEmpty()) {
        state.platform.messageBox(
            user_messages::settingsNotSaved(settingsFilePath(state.windowsDir), error),
            Platform::Buttons::Ok, applicationTitle);
    }
}

bool writeDataFile(UpdateForm& state, bool atExit) {
    if (!state.table.dataChanged || state.ended)
        return true;
    Platform& platform = state.platform;
    if (state.dataFileUntrusted) {
        switch (platform.messageBox(
            user_messages::replaceUntrustedFile(state.settings.dataPath, state.table.count, atExit),
            atExit ? Platform::Buttons::YesNoCancel : Platform::Buttons::YesNo, applicationTitle)) {
        case Platform::Answer::Yes:
            break;
        case Platform::Answer::No:
            return true;
        default:
            return false;
        }
    }
    const SaveOutcome outcome = state.writeBook();
    if (outcome.failed()) {
        platform.messageBox(user_messages::saveFailed(state.settings.dataPath, outcome.errorText),
                            Platform::Buttons::Ok, applicationTitle);
        return false;
    }
    state.dataFileUntrusted = false;
    const QString adjusted = user_messages::saveAdjusted(outcome.report);
    if (!adjusted.isEmpty())
        platform.messageBox(adjusted, Platform::Buttons::Ok, applicationTitle);
    return true;
}
