#pragma once

#include "core/sync/carddav_client.h"
#include "core/sync/sync_run.h"

#include <functional>

class UpdateForm;

struct SyncSessionResult {
    SyncRun run;
    QString fileError; // the book or the state could not be read or written
};

// One sync of the program's address book, as the window and the terminal run it: the
// state read from beside the data file, the run (confirm sees the report), then the book
// written by writeBook (the reason of a failure, empty on success) and the state after
// it. When the book cannot be written the state is not either, so the next sync sees the
// server's changes again.
SyncSessionResult syncAddressBook(UpdateForm& state, const DavAccount& account,
                                  const std::function<bool(const QString&)>& confirm,
                                  const std::function<QString()>& writeBook,
                                  SyncProgress* progress = nullptr);
