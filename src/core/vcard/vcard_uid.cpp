#include "core/vcard/vcard_uid.h"

#include "core/data/address_table.h"
#include "core/data/record_hash.h"

#include <QHash>
#include <QUuid>

namespace {

// The name space of these UIDs (a name-based UUID, RFC 4122 version 5).
const QUuid kNamespace(QStringLiteral("{6f1c9a52-3c1e-4a0e-9d53-2a4b8e7f0c11}"));

} // namespace

QString contentUid(const AddressRecord& record, int occurrence) {
    QByteArray data;
    for (auto field : AddressRecord::fields) {
        data += (record.*field).toUtf8();
        data += '\0';
    }
    data += QByteArray::number(occurrence);
    return QUuid::createUuidV5(kNamespace, data).toString(QUuid::WithoutBraces);
}

QStringList contentUids(const AddressTable& table) {
    QStringList uids;
    uids.reserve(table.count);
    // Each content seen so far by its first entry, and how often it came: a book of many
    // equal entries (empty ones) costs no more than one of different entries.
    QMultiHash<size_t, int> firstOf;
    QHash<int, int> times;
    firstOf.reserve(table.count);
    for (int i = 1; i <= table.count; ++i) {
        const size_t hash = recordHash(table[i]);
        int first = 0;
        for (auto it = firstOf.find(hash); it != firstOf.end() && it.key() == hash; ++it) {
            if (table[it.value()] == table[i]) {
                first = it.value();
                break;
            }
        }
        if (first == 0)
            firstOf.insert(hash, first = i);
        uids << contentUid(table[i].toRecord(), times[first]++);
    }
    return uids;
}
