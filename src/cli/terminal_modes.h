#pragma once

#include "cli/terminal_status.h"

#include <QStringList>

class Platform;
class QTextStream;

// The modes for terminals and scripts: GNU-style options that open no window and need
// no display. The switches "/once" and "/checkonly" are no such option.

// Whether the arguments (without the program's name) ask for a terminal mode.
bool wantsTerminalMode(const QStringList& arguments);

// Runs the mode the arguments (with the program's name first) ask for.
int runTerminalMode(const QStringList& arguments, Platform& platform, QTextStream& out,
                    QTextStream& err);
