#include "core/data/entry_identities.h"

#include "core/data/address_table.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

// "VLMIDS01", the data file's size (8 bytes) and fingerprint (8), the count of entries (4),
// then 8 bytes an entry; all numbers little-endian.
constexpr QByteArrayView kMagic("VLMIDS01");
constexpr qsizetype kHeaderBytes = 8 + 8 + 8 + 4;

} // namespace

// A 64-bit fingerprint of the data file's bytes, the same on every machine: it tells the
// file this program wrote from one written since by anything else (no guard against
// someone who wants to fool it, which the file's owner could do anyway). Eight bytes a
// step, so that a book of 32000 entries takes about a millisecond, not the twenty of a
// cryptographic hash.
quint64 fingerprintOf(QByteArrayView bytes) {
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto mix = [](quint64 h, quint64 word) {
        h ^= word;
        h *= kMultiplier;
        return h ^ (h >> 29);
    };
    // Eight lanes of eight bytes side by side, each a multiply a step, so that the steps
    // need not wait for each other; the lanes are mixed into one at the end.
    constexpr std::size_t kLanes = 8;
    std::array<quint64, kLanes> lanes{};
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        lanes[lane] = (quint64(bytes.size()) + lane) * kMultiplier;
    qsizetype at = 0;
    for (; at + qsizetype(8 * kLanes) <= bytes.size(); at += qsizetype(8 * kLanes)) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const quint64 word =
                qFromLittleEndian<quint64>(bytes.data() + at + 8 * qsizetype(lane));
            lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
        }
    }
    quint64 h = 0xCBF29CE484222325ull;
    for (const quint64 lane : lanes)
        h = mix(h, lane ^ (lane >> 31));
    quint64 last = 0;
    for (qsizetype i = at; i < bytes.size(); ++i) {
        last |= quint64(quint8(bytes[i])) << (8 * ((i - at) % 8));
        if ((i - at) % 8 == 7 || i + 1 == bytes.size()) {
            h = mix(h, last);
            last = 0;
        }
    }
    return h;
}

QString identitiesPath(const QString& dataPath) {
    const QFileInfo data(dataPath);
    return data.dir().filePath(data.completeBaseName() + QStringLiteral(".ids"));
}

QByteArray encodeIdentities(const AddressTable& table, QByteArrayView dataBytes) {
    QByteArray out(kHeaderBytes + qsizetype(table.count) * 8, Qt::Uninitialized);
    char* at = out.data();
    std::memcpy(at, kMagic.data(), 8);
    qToLittleEndian<quint64>(quint64(dataBytes.size()), at + 8);
    qToLittleEndian<quint64>(fingerprintOf(dataBytes), at + 16);
    qToLittleEndian<quint32>(quint32(table.count), at + 24);
    at += kHeaderBytes;
    for (int i = 1; i <= table.count; ++i, at += 8)
        qToLittleEndian<quint64>(table[i].identity(), at);
    return out;
}

bool applyIdentities(QByteArrayView idBytes, QByteArrayView dataBytes, AddressTable& table) {
    if (idBytes.size() < kHeaderBytes || !idBytes.startsWith(kMagic))
        return false;
    const char* at = idBytes.data();
    const auto count = qFromLittleEndian<quint32>(at + 24);
    if (count != quint32(table.count) || idBytes.size() != kHeaderBytes + qsizetype(count) * 8 ||
        qFromLittleEndian<quint64>(at + 8) != quint64(dataBytes.size()) ||
        qFromLittleEndian<quint64>(at + 16) != fingerprintOf(dataBytes))
        return false;
    at += kHeaderBytes;
    for (int i = 1; i <= table.count; ++i, at += 8)
        table[i].setIdentity(qFromLittleEndian<quint64>(at));
    for (int i = 1; i <= table.count; ++i) { // a damaged file's zeros
        if (table[i].identity() == 0)
            table[i].setIdentity(newIdentity());
    }
    return true;
}

quint64 newIdentity() {
    quint64 identity = 0;
    while (identity == 0)
        identity = QRandomGenerator::global()->generate64();
    return identity;
}

int giveIdentities(AddressTable& table) {
    int given = 0;
    QSet<quint64> seen;
    seen.reserve(table.count);
    for (int i = 1; i <= table.count; ++i) {
        // A copy of an entry is another entry: the first keeps the identity.
        if (table[i].identity() != 0 && !seen.contains(table[i].identity())) {
            seen.insert(table[i].identity());
            continue;
        }
        const quint64 identity = newIdentity();
        table[i].setIdentity(identity);
        seen.insert(identity);
        ++given;
    }
    return given;
}
