#pragma once

#include <QStringList>

class Platform;
class QTextStream;

// The modes for terminals and scripts: GNU-style options that open no window and need
// no display. The switches "/once" and "/checkonly" are no such option.

// Whether the arguments (without the program's name) ask for a terminal mode.
bool wantsTerminalMode(const QStringList& arguments);

// Exit statuses of the terminal modes.
namespace terminal_status {
inline constexpr int ok = 0;          // done; for --birthdays: there are rows
inline constexpr int nothing = 1;     // --birthdays found nobody; an import kept nothing
inline constexpr int usage = 2;       // the options were wrong
inline constexpr int failed = 3;      // a file could not be read or written
inline constexpr int programOpen = 4; // the window program holds the address book
inline constexpr int serverFailed = 5; // the sync server could not be reached or refused
} // namespace terminal_status

// Runs the mode the arguments (with the program's name first) ask for.
int runTerminalMode(const QStringList& arguments, Platform& platform, QTextStream& out,
                    QTextStream& err);
