#pragma once

#include <QByteArray>
#include <QString>

// The birthday check at login: a desktop autostart entry that runs the program with
// "/checkonly /once".

// $XDG_CONFIG_HOME/autostart/velmora-birthdays.desktop for the configuration folder given.
QString loginCheckPath(const QString& configDir);

// The program the entry runs: "velmora" when the program running is the one the search
// path finds (the installed one), else this program's own full path, so that a copy run
// from elsewhere (a build folder) is run at login too.
QString loginCheckProgram();

// program as one argument of an Exec key: quoted and escaped when it holds a blank or
// another reserved character (the desktop entry rules), every % doubled.
QString execArgument(const QString& program);

// The autostart entry's text, for the program given.
QByteArray loginCheckEntry(const QString& program);

// Writes (atomically) or removes the entry; the reason of a failure, empty on success.
QString setLoginCheck(const QString& configDir, bool on);

// When the entry is there but names another program than this one (the program moved, or
// another copy set it up), it is written again for this one. The reason of a failure.
QString keepLoginCheckInStep(const QString& configDir);
