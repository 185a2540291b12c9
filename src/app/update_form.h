#pragma once

#include "address_table.h"
#include "settings.h"

class Platform;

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

    // Stamps lastRunDate with today's short date and writes the settings file.
    // Returns the reason of a failure, empty on success.
    QString saveSettings();
};
