#pragma once

#include "core/data/address_record.h"
#include "core/vcard/vcard_mapping.h"

#include <QByteArray>
#include <QString>

// The card a sync puts on the server for an entry. For a card the server has already
// (serverCard not empty) that card is the base: what the entry has no place for (ORG,
// TITLE, further addresses, ...) stays as the server had it, and so does every property
// whose fields the person did not change here since the last sync (lastSynced, the
// entry as it was then): the book may hold the server's text only in part (characters
// the code page lacks, a text longer than the file holds), and that part must never
// replace the whole. Only the properties of changed fields are the entry's. A new card
// is a vCard 3.0, which every CardDAV server and phone reads. Either way the card
// carries uid.
QByteArray cardForUpload(const AddressRecord& record, const QString& uid,
                         const QByteArray& serverCard, const AddressRecord& lastSynced,
                         const PictureReader& readPicture);
