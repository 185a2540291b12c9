#pragma once

#include <QString>
#include <QStringList>

class AddressTable;

// The UID of every entry's card (entry n at [n - 1]): a synced entry's card UID from the
// sync state beside the data file, else the UID made from its content (contentUid).
QStringList exportUids(const AddressTable& table, const QString& dataPath);
