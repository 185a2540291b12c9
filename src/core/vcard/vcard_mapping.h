#pragma once

#include "core/exchange/imported_entry.h"
#include "core/vcard/vcard.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

// How an entry becomes a card and a card an entry.

// The picture file of an entry, read for embedding; nullopt when it cannot be read.
using PictureReader = std::function<std::optional<QByteArray>(const QString& path)>;

VCard cardFromRecord(const AddressRecord& record, VCardVersion version,
                     const PictureReader& readPicture);
// The same properties handed over one by one, for a writer that needs no card.
using PropertySink = std::function<void(VCardProperty&&)>;
void forEachProperty(const AddressRecord& record, VCardVersion version,
                     const PictureReader& readPicture, const PropertySink& sink);

// The card as an entry (its picture still to be placed: record.bild is empty).
ImportedEntry recordFromCard(const VCard& card);

// The item a TEL or EMAIL property is in an entry's list ("+49 30 1234", "work:a@b.de").
// labelOfGroup: the label written beside the item in its group (X-ABLabel), which takes
// the place of its types.
QString listItemOf(const VCardProperty& property, const QString& labelOfGroup = {});

// The label of property's group in card (the X-ABLabel beside "item1.TEL"), in the book's
// words; empty when it has none.
QString groupLabelIn(const VCard& card, const VCardProperty& property);
