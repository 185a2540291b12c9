#pragma once

#include <QCommandLineOption>
#include <QString>

#include "core/program/exchange_session.h"

struct CommandRun;

// The import and export commands for both kinds of file: the core's sessions, said on a
// terminal.

// "--yes": the import (and the sync) carry out what their report lists.
QCommandLineOption yesOption();

// Writes all entries to path.
int exportFromTerminal(const CommandRun& run, const QString& path, FileFormat format,
                       VCardVersion version = VCardVersion::V40);

// Reports what importing path would add; with keep adds it and saves the book.
int importFromTerminal(const CommandRun& run, const QString& path, FileFormat format, bool keep);
