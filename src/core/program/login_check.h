#pragma once

#include <QByteArray>
#include <QString>

// The birthday check at login: a desktop autostart entry that runs the program with
// "/checkonly /once".

// $XDG_CONFIG_HOME/autostart/velmora-birthdays.desktop for the configuration folder given.
QString loginCheckPath(const QString& configDir);

// The autostart entry's text.
QByteArray loginCheckEntry();

// Writes (atomically) or removes the entry; the reason of a failure, empty on success.
QString setLoginCheck(const QString& configDir, bool on);
