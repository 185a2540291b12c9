#include "update_form.h"

#include "platform/platform.h"
#include "settings_file.h"

QString UpdateForm::saveSettings() {
    settings.lastRunDate = platform.shortDateText(platform.today());
    return writeSettingsFile(settingsFilePath(windowsDir), settings);
}
