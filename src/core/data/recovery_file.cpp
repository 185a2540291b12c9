/*
 * Turns an address table into the bytes of a recovery copy and back, and reads such a copy from
 * disk. encodeRecovery builds the entries first, since the header carries their fingerprint.
 * parseRecovery takes the numbers back in the order they were appended, so a change to one side
 * needs the same change in the other. It checks the fingerprint and the entry count before it
 * unpacks an entry, and gives back a whole table or none. readRecovery adds the file checks in
 * front of it.
 */
#include "core/data/recovery_file.h"

#include "core/data/entry_identities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <QTimeZone>

#include <algorithm>
#include <cstring>

namespace {

// The magic line, then little-endian numbers: the time written (ms since 1970, UTC), the
// base file's presence (1 byte), size and fingerprint (8 each), the count of entries and
// the current one (4 each), a fingerprint of all that follows (8), then each entry: its
// identity (8), whether its texts are UTF-16 (1), where each of its eleven texts ends in
// characters (4 each), and the characters, one byte each (Latin-1) or two (UTF-16).
constexpr QByteArrayView kMagic("VELMORA-RECOVERY 1\n");
// 41 bytes after the magic line; it must equal what encodeRecovery appends before the body, as
// parseRecovery finds the body by it.
constexpr qsizetype kHeaderBytes = kMagic.size() + 8 + 1 + 8 + 8 + 4 + 4 + 8;
constexpr qsizetype kEntryHeaderBytes = 8 + 1 + 4 * AddressRecord::fieldCount;
// Far above what 32000 entries of the longest texts the editor takes come to.
constexpr qint64 kMaxRecoveryBytes = qint64{512} * 1024 * 1024;

// T alone sets how many bytes go out, so callers name it outright: quint32 258 becomes 02 01 00
// 00.
template <typename T> void append(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A cursor over bytes it does not own, which must outlive it. A take that fails moves nothing and
// leaves its target as it was.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    template <typename T> bool take(T& value) {
        if (m_bytes.size() - m_at < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(m_bytes.data() + m_at);
        m_at += qsizetype(sizeof(T));
        return true;
    }
    bool take(qsizetype size, QByteArrayView& part) {
        // Compares with what is left instead of adding size to m_at, which a huge size could
        // overflow.
        if (size < 0 || m_bytes.size() - m_at < size)
            return false;
        part = m_bytes.sliced(m_at, size);
        m_at += size;
        return true;
    }
    qsizetype left() const { return m_bytes.size() - m_at; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QString text(QByteArrayView characters, bool wide) {
    if (!wide)
        return QString::fromLatin1(characters);
    QString utf16(characters.size() / 2, Qt::Uninitialized);
    // Copied bytewise because the characters follow a 53-byte entry header and may start at an odd
    // address.
    std::memcpy(utf16.data(), characters.data(), std::size_t(characters.size()));
    return utf16;
}

// Must use the same context as the QT_TRANSLATE_NOOP marks, or the translation is not found.
QString damaged(const char* why) {
    return QCoreApplication::translate("RecoveryFile", why);
}

} // namespace

QString recoveryPath(const QString& dataPath) {
    const QFileInfo data(dataPath);
    return data.dir().filePath(data.completeBaseName() + QStringLiteral(".recover"));
}

QByteArray encodeRecovery(const AddressTable& table, const FileStamp& base,
                          const QDateTime& written) {
    QByteArray body;
    for (int i = 1; i <= table.count; ++i) {
        const PackedRecord& record = table[i];
        append<quint64>(body, record.identity());
        const FieldView all = record.allTexts();
        append<quint8>(body, all.isLatin1() ? 0 : 1);
        // An entry without texts gives 0 for each end and so takes just the 53 bytes of its
        // header.
        for (int f = 0; f < AddressRecord::fieldCount; ++f)
            append<quint32>(body, quint32(record.endOf(Field(f))));
        if (all.isLatin1())
            body.append(all.latin1().data(), all.size());
        else
            body.append(reinterpret_cast<const char*>(all.utf16().data()), all.size() * 2);
    }
    QByteArray out(kMagic.data(), kMagic.size());
    out.reserve(kHeaderBytes + body.size());
    append<qint64>(out, written.toMSecsSinceEpoch());
    append<quint8>(out, base.exists ? 1 : 0);
    append<qint64>(out, base.size);
    append<quint64>(out, base.fingerprint);
    // A table with count 0 is encoded too, but parseRecovery refuses the result.
    append<quint32>(out, quint32(table.count));
    append<quint32>(out, quint32(table.current));
    append<quint64>(out, fingerprintOf(body));
    out += body;
    return out;
}

std::optional<RecoveryCopy> parseRecovery(QByteArrayView bytes, QString* damage) {
    const auto fail = [damage](const char* why) -> std::optional<RecoveryCopy> {
        if (damage)
            *damage = damaged(why);
        return std::nullopt;
    };
    if (!bytes.startsWith(kMagic))
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "it is no recovery copy"));
    Reader in(bytes.sliced(kMagic.size()));
    qint64 written = 0;
    quint8 baseExists = 0;
    quint32 count = 0;
    quint32 current = 0;
    quint64 bodyFingerprint = 0;
    RecoveryCopy copy;
    if (!in.take(written) || !in.take(baseExists) || !in.take(copy.base.size) ||
        !in.take(copy.base.fingerprint) || !in.take(count) || !in.take(current) ||
        !in.take(bodyFingerprint))
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "it ends early"));
    // The takes above succeeded, so at least kHeaderBytes bytes are there and the slice stays in
    // range.
    if (fingerprintOf(bytes.sliced(kHeaderBytes)) != bodyFingerprint)
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "its bytes are not the ones written"));
    // Bounds count before it is used as an int and a table index; 10 entries need at least 530
    // bytes left.
    if (count > quint32(AddressTable::capacity) ||
        qint64(count) * kEntryHeaderBytes > qint64(in.left()))
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "it holds more entries than fit"));
    copy.base.exists = baseExists != 0;
    copy.written = QDateTime::fromMSecsSinceEpoch(written, QTimeZone::utc());
    for (int i = 1; i <= int(count); ++i) {
        quint64 identity = 0;
        quint8 wide = 0;
        std::array<quint32, AddressRecord::fieldCount> ends{};
        if (!in.take(identity) || !in.take(wide))
            return fail(QT_TRANSLATE_NOOP("RecoveryFile", "it ends early"));
        quint32 before = 0;
        // Ends may repeat but not fall, which keeps every length below from going negative: 3, 3,
        // 8 means three characters, an empty field, then five.
        for (quint32& end : ends) {
            if (!in.take(end) || end < before)
                return fail(QT_TRANSLATE_NOOP("RecoveryFile", "an entry in it is damaged"));
            before = end;
        }
        QByteArrayView characters;
        if (wide > 1 || !in.take(qsizetype(ends.back()) * (wide ? 2 : 1), characters))
            return fail(QT_TRANSLATE_NOOP("RecoveryFile", "an entry in it is damaged"));
        AddressRecord record;
        const qsizetype unit = wide ? 2 : 1;
        quint32 start = 0;
        for (int f = 0; f < AddressRecord::fieldCount; ++f) {
            record[Field(f)] =
                text(characters.sliced(start * unit, (ends[f] - start) * unit), wide);
            start = ends[f];
        }
        copy.table[i] = record;
        // Has to follow the assignment, which makes a new entry with identity 0.
        copy.table[i].setIdentity(identity);
    }
    if (in.left() != 0)
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "bytes follow its last entry"));
    if (count == 0)
        return fail(QT_TRANSLATE_NOOP("RecoveryFile", "it holds no entry"));
    copy.table.count = int(count);
    // count is at least 1 here, as clamp requires; with 3 entries a current of 0 becomes 1 and 9
    // becomes 3.
    copy.table.current = std::clamp(int(current), 1, int(count));
    copy.table.dataChanged = true;
    return copy;
}

std::optional<RecoveryCopy> readRecovery(const QString& path, QString* damage) {
    // Cleared first so that a missing file leaves the reason empty, which is how a caller tells it
    // from a damaged copy.
    if (damage)
        damage->clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (damage && QFileInfo::exists(path))
            *damage = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kMaxRecoveryBytes) {
        if (damage)
            *damage = damaged(QT_TRANSLATE_NOOP("RecoveryFile", "it is far too large"));
        return std::nullopt;
    }
    // The limit holds even if the file has grown since its size was checked; a read cut short
    // fails the checks in parseRecovery.
    return parseRecovery(file.read(kMaxRecoveryBytes), damage);
}

bool sameFile(const FileStamp& base, const FileStamp& now) {
    // Presence counts by itself, so a base that was missing does not match an empty file that is
    // there now.
    return base.exists == now.exists && base.size == now.size &&
           base.fingerprint == now.fingerprint;
}
