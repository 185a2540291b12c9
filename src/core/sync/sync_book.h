#pragma once

#include <QString>

class AddressTable;

// The address book a sync works on: its table, the data file it is kept in (the sync
// state and the copies from before a sync live beside it), the folder pictures carried
// in cards are saved to, and whether the program has ended, after which nothing more is
// written.
struct SyncBook {
    AddressTable& table;
    QString dataPath;
    QString pictureFolder;
    const bool& programEnded;
};
