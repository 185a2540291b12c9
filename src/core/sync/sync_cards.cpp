#include "core/sync/sync_cards.h"

#include "core/sync/sync_merge.h"
#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_text.h"
#include "core/vcard/vcard_writer.h"

#include <QMultiHash>
#include <QRegularExpression>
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
// fields are as the server's card holds them. (A picture is the same bytes either way.)
struct FieldProperties {
    QList<QString AddressRecord::*> fields;
    QStringList properties;
};

QSet<QString> unchangedProperties(const AddressRecord& record, const AddressRecord& lastSynced) {
    using R = AddressRecord;
    static const QList<FieldProperties> groups{
        {{&R::vn, &R::nn}, {QStringLiteral("FN"), QStringLiteral("N")}},
        {{&R::tel}, {QStringLiteral("TEL")}},
        {{&R::email}, {QStringLiteral("EMAIL")}},
        {{&R::geb}, {QStringLiteral("BDAY")}},
        {{&R::ort, &R::str, &R::land}, {QStringLiteral("ADR")}},
        // A birthday that is no date goes in a 3.0 card's NOTE.
        {{&R::info, &R::geb}, {QStringLiteral("NOTE")}},
        {{&R::url}, {QStringLiteral("URL")}},
    };
    QSet<QString> unchanged;
    for (const FieldProperties& group : groups) {
        if (std::all_of(group.fields.cbegin(), group.fields.cend(), [&](auto field) {
                const bool list = field == &R::tel || field == &R::email;
                return list ? sameItems(record.*field, lastSynced.*field)
                            : record.*field == lastSynced.*field;
            }))
            unchanged.unite(QSet<QString>(group.properties.cbegin(), group.properties.cend()));
    }
    return unchanged;
}

// The groups of a card's phones and e-mail addresses, and the labels written beside them
// ("item1.X-ABLabel:Ferienhaus"), which go where their item goes.
class GroupLabels {
public:
    explicit GroupLabels(const VCard& card) {
        QSet<QString> itemGroups;
        for (const VCardProperty& p : card.properties) {
            if (isListItem(p.name) && !p.group.isEmpty())
                itemGroups.insert(p.group.toLower());
        }
        for (const VCardProperty& p : card.properties) {
            if (p.name == u"X-ABLABEL" && itemGroups.contains(p.group.toLower()))
                m_labels.insert(p.group.toLower(), p);
        }
    }
    // Whether property is the label of an item's group, kept with its item only.
    bool isItemLabel(const VCardProperty& p) const {
        return p.name == u"X-ABLABEL" && m_labels.contains(p.group.toLower());
    }
    // The item property with its labels, as the card had them.
    void keep(const VCardProperty& item, QList<VCardProperty>& out) const {
        out << item;
        if (item.group.isEmpty())
            return;
        const auto labels = m_labels.values(item.group.toLower());
        for (auto it = labels.crbegin(); it != labels.crend(); ++it)
            out << *it;
    }

private:
    QMultiHash<QString, VCardProperty> m_labels;
};

} // namespace

QByteArray cardForUpload(const AddressRecord& record, const QString& uid,
                         const QByteArray& serverCard, const AddressRecord& lastSynced,
                         const PictureReader& readPicture) {
    VCard card;
    QSet<QString> serversOwn; // properties kept as the server has them
    card.version = VCardVersion::V30;
    bool hasUid = false;
    VCard base;
    // The server's phones and e-mail addresses, kept as they are (with the kinds,
    // preferences, groups and labels other clients gave them) where the entry still
    // holds them.
    QMultiHash<QString, VCardProperty> serverItems;
    if (!serverCard.isEmpty()) {
        VCardReadResult read = readVCards(serverCard);
        if (!read.cards.isEmpty())
            base = read.cards.first();
    }
    const GroupLabels groups(base);
    if (!base.properties.isEmpty()) {
        serversOwn = unchangedProperties(record, lastSynced);
        card.version = base.version == VCardVersion::V40 ? VCardVersion::V40 : VCardVersion::V30;
        QSet<QString> firstSeen;
        for (const VCardProperty& property : base.properties) {
            if (groups.isItemLabel(property))
                continue; // goes with its item
            if (serversOwn.contains(property.name)) {
                groups.keep(property, card.properties);
                continue;
            }
            if (isListItem(property.name))
                serverItems.insert(property.name + u'\n' +
                                       listItemOf(property, groupLabelIn(base, property)),
                                   property);
            if (entryHoldsAll(property.name))
                continue;
            if (entryHoldsFirst(property.name) && !firstSeen.contains(property.name)) {
                firstSeen.insert(property.name);
                continue;
            }
            hasUid = hasUid || property.name == u"UID";
            card.properties << property;
        }
    }
    if (!hasUid && !uid.isEmpty()) {
        VCardProperty property;
        property.name = QStringLiteral("UID");
        property.value = uid;
        card.properties.prepend(property);
    }
    // Where the server's card holds the item as the entry does, its own property stays.
    const auto keptFromServer = [&](const VCardProperty& item, const QString& label) {
        const auto kept = serverItems.find(item.name + u'\n' + listItemOf(item, label));
        if (kept == serverItems.end())
            return false;
        groups.keep(*kept, card.properties);
        serverItems.erase(kept);
        return true;
    };
    forEachProperty(record, card.version, readPicture, [&](VCardProperty&& property) {
        if (serversOwn.contains(property.name))
            return;
        if (isListItem(property.name) && keptFromServer(property, {}))
            return;
        card.properties << std::move(property);
    });
    return writeVCard(card);
}
