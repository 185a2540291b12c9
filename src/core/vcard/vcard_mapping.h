#pragma once

#include "core/data/address_record.h"
#include "core/vcard/vcard.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

// How an entry becomes a card and a card an entry.

// A picture carried inside a card.
struct VCardPhoto {
    QByteArray bytes;
    QString suffix; // "jpg", "png", "gif", "bmp"
};

// The picture file of an entry, read for embedding; nullopt when it cannot be read.
using PictureReader = std::function<std::optional<QByteArray>(const QString& path)>;

VCard cardFromRecord(const AddressRecord& record, VCardVersion version,
                     const PictureReader& readPicture);
// The same properties handed over one by one, for a writer that needs no card.
using PropertySink = std::function<void(VCardProperty&&)>;
void forEachProperty(const AddressRecord& record, VCardVersion version,
                     const PictureReader& readPicture, const PropertySink& sink);

struct CardMapping {
    AddressRecord record; // bild still empty when photo is set
    std::optional<VCardPhoto> photo;
    QStringList unplaced; // what the card holds that has no place in an entry
    bool empty = true;    // no field of the entry would hold anything
};

CardMapping recordFromCard(const VCard& card);

// Whether a display name says what the entry's name says, in any of the usual orders
// ("Ann Lee", "Lee Ann", "Lee, Ann"), with or without one of the titles before or after.
bool namesTheSame(const QString& shown, const AddressRecord& r, QStringList prefixes = {},
                  QStringList suffixes = {});

// The item a TEL or EMAIL property is in an entry's list ("+49 30 1234", "work:a@b.de").
// labelOfGroup: the label written beside the item in its group (X-ABLabel), which takes
// the place of its types.
QString listItemOf(const VCardProperty& property, const QString& labelOfGroup = {});

// A birthday as the data file keeps it ("24.05.1980", "24.05." without a year) from a
// vCard date ("19800524", "1980-05-24", "--0524", "--05-24"); empty when it is none.
QString birthdayFromVCardDate(const QString& value);
