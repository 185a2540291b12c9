#include "data_file.h"
#include "platform/qt_platform.h"
#include "settings_file.h"
#include "update_form.h"

#include <QApplication>
#include <QListWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtPlatform platform;
    UpdateForm state(platform);
    state.windowsDir = platform.dataDirectory();
    state.settings = defaultSettings(state.windowsDir);
    readSettingsFile(settingsFilePath(state.windowsDir), state.settings);
    readAddressFile(state.settings.dataPath, state.table);
    QListWidget list;
    for (int i = 1; i <= state.table.count; ++i)
        list.addItem(state.table[i].listLine());
    list.show();
    return app.exec();
}
