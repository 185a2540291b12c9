#pragma once

#include "core/data/address_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A picture carried inside an imported file (a card's PHOTO), to be saved as a file of
// its own.
struct CarriedPicture {
    QByteArray bytes;
    QString suffix; // "jpg", "png", "gif", "bmp"
};

// One card or row of an imported file as an entry, whatever the file's format.
struct ImportedEntry {
    AddressRecord record;                  // bild names where picture will be saved
    std::optional<CarriedPicture> picture; // carried in the file, saved when imported
    QStringList unplaced;    // what the card or row holds that an entry has no place for
    bool unstorable = false; // characters the data file cannot hold were made plain
    QStringList shortened;   // the fields cut to what the data file holds
    bool empty = true;       // nothing an entry can keep
};

// The entry's texts as the data file holds them: characters it cannot hold made plain or
// replaced, texts cut to the length it holds; both said in the entry.
void fitForDataFile(ImportedEntry& entry);
