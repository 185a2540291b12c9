/*
 * Turns a sync state into compact JSON and back, and keeps it in a file beside the data file.
 * Reading runs from readSyncState through decodeSyncState, which checks the format number,
 * rebuilds each card and, for the oldest format, rewrites the hrefs. Writing encodes the whole
 * state first and then replaces the file. Failures come back as a text for the person, an empty
 * text meaning success. Decoding fills a state of its own and hands it over last, so a refused
 * file leaves the caller's state as it was.
 */
#include "core/sync/sync_state.h"

#include "core/data/atomic_file.h"
#include "core/data/data_file.h"
#include "core/dav/dav_href.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// 3: each card names its entry's identity. 2: hrefs in their normal form (dav_href.h),
// entries known by content. 1 kept hrefs as the server spelt them.
constexpr int kFormat = 3;
constexpr int kFormatByContent = 2;
constexpr int kFormatRawHrefs = 1;

// The order of AddressRecord::fields is part of the file format: values are written without names,
// and recordOf puts them back by position alone.
QJsonArray fieldsOf(const AddressRecord& record) {
    QJsonArray fields;
    for (auto field : AddressRecord::fields)
        fields.append(record.*field);
    return fields;
}

// A value that is no array reads as an empty one and fails the size check. On false the record may
// be partly filled, so the caller must drop it.
bool recordOf(const QJsonValue& value, AddressRecord& record) {
    const QJsonArray fields = value.toArray();
    if (fields.size() != AddressRecord::fieldCount)
        return false;
    for (int i = 0; i < AddressRecord::fieldCount; ++i) {
        if (!fields[i].isString())
            return false;
        record.*AddressRecord::fields[std::size_t(i)] = fields[i].toString();
    }
    cutToFieldLength(record); // a state written before contents were kept as the file holds them
    return true;
}

// A state of the first format in today's spelling. A card whose href lies outside the
// address book is let go: its entry is then matched again by content.
void normaliseHrefs(SyncState& state) {
    const QUrl book(state.collection);
    const std::optional<QString> bookPath = normalPath(book.path(QUrl::FullyEncoded));
    if (!bookPath) {
        // Without a usable address book path no href can be placed, so the token goes with the
        // cards: an empty state, which decoding still reports as success.
        state = SyncState{};
        return;
    }
    // Card hrefs are resolved against the normalised address, so collection and cards end up in
    // the same spelling.
    const QUrl collection = urlOnOrigin(book, *bookPath);
    QList<SyncedCard> kept;
    for (SyncedCard& card : state.cards) {
        if (const std::optional<QString> href = cardHref(collection, card.href)) {
            card.href = *href;
            kept.append(std::move(card));
        }
    }
    state.collection = collection.toString(QUrl::FullyEncoded);
    state.cards = std::move(kept);
}

} // namespace

QString syncStatePath(const QString& dataPath) {
    const QFileInfo data(dataPath);
    // Only the last suffix is replaced: "book.old.dat" gives "book.old.sync".
    return data.dir().filePath(data.completeBaseName() + QStringLiteral(".sync"));
}

QByteArray encodeSyncState(const SyncState& state) {
    QJsonArray cards;
    for (const SyncedCard& card : state.cards) {
        // The identity is written as hexadecimal text because a JSON number is read as a double,
        // which is exact only up to 2^53 and would change large 64-bit values.
        cards.append(QJsonObject{{QStringLiteral("uid"), card.uid},
                                 {QStringLiteral("href"), card.href},
                                 {QStringLiteral("etag"), card.etag},
                                 {QStringLiteral("entry"), QString::number(card.entry, 16)},
                                 {QStringLiteral("fields"), fieldsOf(card.content)}});
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("collection"), state.collection},
                           {QStringLiteral("syncToken"), state.syncToken},
                           {QStringLiteral("cards"), cards}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QString decodeSyncState(QByteArrayView bytes, SyncState& state) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (document.isNull())
        return error.errorString();
    const QJsonObject root = document.object();
    // JSON whose root is not an object gives an empty object here, hence format 0, and is refused
    // below.
    const int format = root.value(QStringLiteral("format")).toInt();
    if (format != kFormat && format != kFormatByContent && format != kFormatRawHrefs)
        return QCoreApplication::translate("SyncState", "not a sync state this version knows");
    SyncState read;
    read.collection = root.value(QStringLiteral("collection")).toString();
    read.syncToken = root.value(QStringLiteral("syncToken")).toString();
    const QJsonArray cards = root.value(QStringLiteral("cards")).toArray();
    read.cards.reserve(cards.size());
    for (const QJsonValueConstRef value : cards) {
        const QJsonObject object = value.toObject();
        SyncedCard card;
        card.uid = object.value(QStringLiteral("uid")).toString();
        card.href = object.value(QStringLiteral("href")).toString();
        card.etag = object.value(QStringLiteral("etag")).toString();
        // Cards without an "entry" value give an empty text, which converts to 0, the mark for an
        // identity not known.
        card.entry = object.value(QStringLiteral("entry")).toString().toULongLong(nullptr, 16);
        // One bad card refuses the whole state; it is not skipped, so a state never comes back
        // with cards silently lacking.
        if (card.href.isEmpty() || !recordOf(object.value(QStringLiteral("fields")), card.content))
            return QCoreApplication::translate("SyncState", "a card of the state is damaged");
        read.cards.append(std::move(card));
    }
    if (format == kFormatRawHrefs)
        normaliseHrefs(read);
    state = std::move(read);
    return {};
}

QString readSyncState(const QString& path, SyncState& state) {
    QFile file(path);
    if (!file.exists()) {
        state = {};
        return {};
    }
    // Unlike a missing file, one that cannot be opened is an error, and state keeps what it held.
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return decodeSyncState(file.readAll(), state);
}

QString writeSyncState(const QString& path, const SyncState& state, const QString& dataPath) {
    const QByteArray bytes = encodeSyncState(state);
    return replaceFileAtomically(
        path, [&](QIODevice& out) { return writeAll(out, bytes); }, dataPath);
}
