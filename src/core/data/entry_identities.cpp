#include "core/data/entry_identities.h"

#include "core/data/address_table.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QtEndian>

#include <cstring>

namespace {

// "VLMIDS01", the data file's size (8 bytes) and SHA-256 (32), the count of entries (4),
// then 8 bytes an entry; all numbers little-endian.
constexpr QByteArrayView kMagic("VLMIDS01");
constexpr qsizetype kHashBytes = 32;
constexpr qsizetype kHeaderBytes = 8 + 8 + kHashBytes + 4;

QByteArray hashOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

QString identitiesPath(const QString& dataPath) {
    const QFileInfo data(dataPath);
    return data.dir().filePath(data.completeBaseName() + QStringLiteral(".ids"));
}

QByteArray encodeIdentities(const AddressTable& table, QByteArrayView dataBytes) {
    QByteArray out(kHeaderBytes + qsizetype(table.count) * 8, Qt::Uninitialized);
    char* at = out.data();
    std::memcpy(at, kMagic.data(), 8);
    qToLittleEndian<quint64>(quint64(dataBytes.size()), at + 8);
    const QByteArray hash = hashOf(dataBytes);
    std::memcpy(at + 16, hash.constData(), kHashBytes);
    qToLittleEndian<quint32>(quint32(table.count), at + 16 + kHashBytes);
    at += kHeaderBytes;
    for (int i = 1; i <= table.count; ++i, at += 8)
        qToLittleEndian<quint64>(table[i].identity(), at);
    return out;
}

bool applyIdentities(QByteArrayView idBytes, QByteArrayView dataBytes, AddressTable& table) {
    if (idBytes.size() < kHeaderBytes || !idBytes.startsWith(kMagic))
        return false;
    const char* at = idBytes.data();
    const auto count = qFromLittleEndian<quint32>(at + 16 + kHashBytes);
    if (count != quint32(table.count) || idBytes.size() != kHeaderBytes + qsizetype(count) * 8 ||
        qFromLittleEndian<quint64>(at + 8) != quint64(dataBytes.size()) ||
        QByteArrayView(at + 16, kHashBytes) != hashOf(dataBytes))
        return false;
    at += kHeaderBytes;
    for (int i = 1; i <= table.count; ++i, at += 8)
        table[i].setIdentity(qFromLittleEndian<quint64>(at));
    giveIdentities(table); // a damaged file's zeros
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
