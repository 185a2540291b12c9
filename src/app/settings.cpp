/*
 * Derives the default settings and both file paths from one folder, given without a trailing slash
 * because each name brings its own.
 */
#include "settings.h"

Settings defaultSettings(const QString& windowsDir) {
    Settings settings;
    settings.dataPath = defaultDataPath(windowsDir);
    return settings;
}

QString defaultDataPath(const QString& windowsDir) {
    return windowsDir + QStringLiteral("/Velmora.dat");
}

QString settingsFilePath(const QString& windowsDir) {
    return windowsDir + QStringLiteral("/Velmora.ini");
}
