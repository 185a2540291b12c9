/*
 * Makes the vCard bytes to upload for an entry, merging the entry into the server's card where
 * there is one. The server's properties are split into those kept, those the entry replaces, and
 * phones and e-mail addresses set aside for matching; then the entry's own properties are added.
 * The name sets decide that split, so a property the entry writes has to be in one of them, or the
 * merged card could carry it twice.
 */
#include "core/sync/sync_cards.h"

#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_writer.h"

#include <QMultiHash>

#include <QSet>
#include <algorithm>

namespace {

// Properties an entry holds all of, and those it holds the first of.
bool entryHoldsAll(const QString& name) {
    static const QSet<QString> names{QStringLiteral("FN"),    QStringLiteral("TEL"),
                                     QStringLiteral("EMAIL"), QStringLiteral("BDAY"),
                                     QStringLiteral("NOTE"),  QStringLiteral("VERSION")};
    return names.contains(name) || name.startsWith(u"X-VELMORA-");
}

bool isListItem(const QString& name) {
    return name == u"TEL" || name == u"EMAIL";
}

bool entryHoldsFirst(const QString& name) {
    static const QSet<QString> names{QStringLiteral("N"), QStringLiteral("ADR"),
                                     QStringLiteral("URL"), QStringLiteral("PHOTO")};
    return names.contains(name);
}

// The properties that carry an entry's fields; the server's stay where all of their
// fields are as at the last sync. (A picture is the same bytes either way.)
struct FieldProperties {
    QList<QString AddressRecord::*> fields;
    QStringList properties;
};

QSet<QString> unchangedProperties(const AddressRecord& record, const AddressRecord& lastSynced) {
    using R = AddressRecord;
    // A group counts as a whole: a new first name alone makes both FN and N the entry's, and a new
    // street replaces the address with city and country. Properties in no group, such as PHOTO,
    // are never reported as unchanged.
    static const QList<FieldProperties> groups{
        {{&R::vn, &R::nn}, {QStringLiteral("FN"), QStringLiteral("N")}},
        {{&R::tel}, {QStringLiteral("TEL")}},
        {{&R::email}, {QStringLiteral("EMAIL")}},
        {{&R::geb}, {QStringLiteral("BDAY")}},
        {{&R::ort, &R::str, &R::land}, {QStringLiteral("ADR")}},
        {{&R::info}, {QStringLiteral("NOTE")}},
        {{&R::url}, {QStringLiteral("URL")}},
    };
    QSet<QString> unchanged;
    for (const FieldProperties& group : groups) {
        if (std::all_of(group.fields.cbegin(), group.fields.cend(),
                        [&](auto field) { return record.*field == lastSynced.*field; }))
            unchanged.unite(QSet<QString>(group.properties.cbegin(), group.properties.cend()));
    }
    return unchanged;
}

} // namespace

QByteArray cardForUpload(const AddressRecord& record, const QString& uid,
                         const QByteArray& serverCard, const AddressRecord& lastSynced,
                         const PictureReader& readPicture) {
    VCard card;
    QSet<QString> serversOwn; // properties kept as the server has them
    card.version = VCardVersion::V30;
    bool hasUid = false;
    // The server's phones and e-mail addresses, kept as they are (with the kinds and
    // preferences other clients gave them) where the entry still holds them.
    QMultiHash<QString, VCardProperty> serverItems;
    if (!serverCard.isEmpty()) {
        VCardReadResult read = readVCards(serverCard);
        // If no card can be read from the server's bytes, the result is built from the entry
        // alone, as for a new card.
        if (!read.cards.isEmpty()) {
            const VCard& base = read.cards.first();
            serversOwn = unchangedProperties(record, lastSynced);
            // Anything but 4.0 is written as 3.0, so a 2.1 card is raised to 3.0.
            card.version =
                base.version == VCardVersion::V40 ? VCardVersion::V40 : VCardVersion::V30;
            QSet<QString> firstSeen;
            for (const VCardProperty& property : base.properties) {
                // Keeps every occurrence, a second address or note included, so this has to come
                // before the checks that drop properties.
                if (serversOwn.contains(property.name)) {
                    card.properties << property;
                    continue;
                }
                // Set aside before the next check drops it, as TEL and EMAIL are also in
                // entryHoldsAll(). The name in the key keeps a phone from matching an e-mail
                // address.
                if (isListItem(property.name))
                    serverItems.insert(property.name + u'\n' + listItemOf(property), property);
                if (entryHoldsAll(property.name))
                    continue;
                // Of two ADR properties the first makes way for the entry's own, and the second
                // stays as a further address.
                if (entryHoldsFirst(property.name) && !firstSeen.contains(property.name)) {
                    firstSeen.insert(property.name);
                    continue;
                }
                hasUid = hasUid || property.name == u"UID";
                card.properties << property;
            }
        }
    }
    // A UID in the server's card wins over the one passed in, which is used only where the base
    // has none.
    if (!hasUid && !uid.isEmpty()) {
        VCardProperty property;
        property.name = QStringLiteral("UID");
        property.value = uid;
        card.properties.prepend(property);
    }
    forEachProperty(record, card.version, readPicture, [&](VCardProperty&& property) {
        // Skips the property even if the server's card has none: an unchanged field must not put
        // back what was deleted there.
        if (serversOwn.contains(property.name))
            return;
        if (isListItem(property.name)) {
            const auto kept = serverItems.find(property.name + u'\n' + listItemOf(property));
            if (kept != serverItems.end()) {
                card.properties << *kept;
                // Each of the server's items is used once: if the entry lists a number twice and
                // the server has it once, the second is written from the entry.
                serverItems.erase(kept);
                return;
            }
        }
        card.properties << std::move(property);
    });
    return writeVCard(card);
}
