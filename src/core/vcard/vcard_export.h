#pragma once

#include "core/vcard/vcard.h"
#include "core/vcard/vcard_mapping.h"

#include <QByteArray>
#include <QString>

class AddressTable;

// Entries first..last (from 1) as one vCard file; uids holds each entry's card UID
// (entry n at [n - 1], see exportUids).
QByteArray exportVCards(const AddressTable& table, int first, int last, VCardVersion version,
                        const PictureReader& readPicture, const QStringList& uids);
