// Feeds arbitrary bytes to the settings reader. A record read whole must write out and
// read back unchanged (but for the reserved field, always written as 0).
#include "core/data/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settings settings = defaultSettings(QStringLiteral("/data"));
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (parseSettings(bytes, settings).status != SettingsReadStatus::Complete)
        return 0;
    settings.reserved = 0;
    if (!settingsFitRecord(settings))
        __builtin_trap(); // a field read from a 128-byte record always fits one
    const QByteArray record = encodeSettings(settings);
    if (record.size() != settingsRecordSize)
        __builtin_trap();
    Settings again;
    if (parseSettings(record, again).status != SettingsReadStatus::Complete || !(again == settings))
        __builtin_trap();
    return 0;
}
