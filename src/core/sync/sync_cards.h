#pragma once

#include "core/data/address_record.h"
#include "core/vcard/vcard_mapping.h"

#include <QByteArray>
#include <QString>

// The card a sync puts on the server for an entry. For a card the server has already
// (serverCard not empty) that card is the base: the properties an entry holds are
// replaced by the entry's, and what the entry has no place for (ORG, TITLE, further
// addresses, ...) stays as the server had it. A new card is a vCard 3.0, which every
// CardDAV server and phone reads. Either way the card carries uid.
QByteArray cardForUpload(const AddressRecord& record, const QString& uid,
                         const QByteArray& serverCard, const PictureReader& readPicture);
