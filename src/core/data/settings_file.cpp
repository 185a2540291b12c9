/*
 * Converts Settings to and from a record of fixed size and reads or writes it as a file. For
 * saving, settingsRecord puts the date stamp and the path into stored form, the size check
 * follows, and encodeSettings lays out the bytes that writeSettingsFile hands over for
 * replacement. Reading runs through parseSettings, which keeps whatever it could read. The encoder
 * and the parser must list the fields in the same order, since the record carries no field names.
 */
#include "core/data/settings_file.h"

#include "core/data/atomic_file.h"
#include "core/data/codepage.h"

#include <QFile>
#include <QtEndian>

namespace {

void appendInt16(QByteArray& out, qint16 value) {
    char bytes[2];
    qToLittleEndian<qint16>(value, bytes);
    out.append(bytes, 2);
}

void appendText(QByteArray& out, const QString& text) {
    const QByteArray bytes = toWindows1252(text);
    // The length counts encoded bytes, not characters, and goes before the text: "AB" is stored as
    // 02 00 41 42.
    appendInt16(out, static_cast<qint16>(bytes.size()));
    out.append(bytes);
}

// Walks through a record field by field. A read that finds too few bytes returns false and changes
// neither the position nor the value passed in.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView record) : m_record(record) {}

    bool byte(quint8& value) {
        if (m_record.size() - m_pos < 1)
            return false;
        value = static_cast<quint8>(m_record[m_pos++]);
        return true;
    }
    bool int16(qint16& value) {
        if (m_record.size() - m_pos < 2)
            return false;
        value = qFromLittleEndian<qint16>(m_record.data() + m_pos);
        m_pos += 2;
        return true;
    }
    bool text(QString& value) {
        if (m_record.size() - m_pos < 2)
            return false;
        // The length is read as unsigned, so it can't be negative and move the position backwards.
        const qsizetype length = qFromLittleEndian<quint16>(m_record.data() + m_pos);
        // The length comes from the data and is checked against the bytes left before sliced,
        // which requires a range inside the view.
        if (m_record.size() - m_pos - 2 < length)
            return false;
        value = fromWindows1252(m_record.sliced(m_pos + 2, length));
        m_pos += 2 + length;
        return true;
    }

private:
    QByteArrayView m_record;
    qsizetype m_pos = 0;
};

} // namespace

int settingsTextBytes(const Settings& settings) {
    // One byte per character: the code page is single-byte, with "?" for the rest,
    // except that a character beyond the BMP (two UTF-16 units) becomes one byte.
    return int(toWindows1252(settings.dialPrefix).size() +
               toWindows1252(settings.lastRunDate).size() +
               toWindows1252(settings.dataPath).size());
}

bool settingsFitRecord(const Settings& settings) {
    return settingsTextBytes(settings) <= maxSettingsTextBytes;
}

Settings settingsRecord(const Settings& settings, const QString& windowsDir,
                        const QString& todayStamp) {
    Settings record = settings;
    record.lastRunDate = todayStamp;
    record.dataPath = recordedDataPath(settings.dataPath);
    // Only the default path may be emptied to save room, since it can be worked out again from
    // windowsDir. The test uses the path from settings because the one in record may already be
    // encoded. The result can still be too long, so callers have to check it.
    if (!settingsFitRecord(record) && settings.dataPath == defaultDataPath(windowsDir))
        record.dataPath.clear();
    return record;
}

namespace {

// The record as written on the day whose date text is longest this year.
Settings recordOnLongestDay(const Settings& settings, const QString& windowsDir,
                            const RecordStamps& stamps) {
    Settings record = settingsRecord(settings, windowsDir, stamps.today);
    // Only the length matters here: each "0" takes one byte in Windows-1252, so the stamp counts
    // for exactly longestBytes.
    record.lastRunDate = QString(stamps.longestBytes, u'0');
    return record;
}

} // namespace

bool settingsFitEveryDay(const Settings& settings, const QString& windowsDir,
                         const RecordStamps& stamps) {
    return settingsFitRecord(recordOnLongestDay(settings, windowsDir, stamps));
}

int dialPrefixRoom(const Settings& settings, const QString& windowsDir,
                   const RecordStamps& stamps) {
    Settings record = recordOnLongestDay(settings, windowsDir, stamps);
    record.dialPrefix.clear();
    // With the prefix emptied, what remains is the number of bytes a prefix may take. It is 0, not
    // negative, when the other texts already fill the record.
    return std::max(0, maxSettingsTextBytes - settingsTextBytes(record));
}

QByteArray encodeSettings(const Settings& settings) {
    // Texts that are too long would leave a negative count for the padding at the end, so callers
    // check the size beforehand.
    Q_ASSERT(settingsFitRecord(settings));
    QByteArray out;
    out.reserve(settingsRecordSize);
    out.append(static_cast<char>(settings.comPort));
    appendInt16(out, settings.toneDial);
    appendText(out, settings.dialPrefix);
    appendInt16(out, settings.daysBack);
    appendInt16(out, settings.daysForward);
    appendText(out, settings.lastRunDate);
    appendInt16(out, settings.sortableDates);
    appendInt16(out, settings.internetAccess);
    appendInt16(out, 0); // reserved
    appendInt16(out, settings.useTapi);
    appendText(out, settings.dataPath);
    // Zero bytes fill the record to its full size, however short the texts are.
    out.append(settingsRecordSize - out.size(), '\0');
    return out;
}

SettingsReadResult parseSettings(QByteArrayView bytes, Settings& settings) {
    // Bytes after the record size are ignored; the minimum is needed because first must not be
    // asked for more than there is.
    FieldReader in(bytes.first(std::min<qsizetype>(bytes.size(), settingsRecordSize)));
    // Starting from the caller's values lets fields that are not reached keep them.
    Settings read = settings;
    // The chain stops at the first failure, as later fields have no known position after it. Three
    // bytes of input set comPort and toneDial, then the missing text length ends the reading as
    // Partial.
    const bool complete =
        in.byte(read.comPort) && in.int16(read.toneDial) && in.text(read.dialPrefix) &&
        in.int16(read.daysBack) && in.int16(read.daysForward) && in.text(read.lastRunDate) &&
        in.int16(read.sortableDates) && in.int16(read.internetAccess) && in.int16(read.reserved) &&
        in.int16(read.useTapi) && in.text(read.dataPath);
    settings = read;
    return {complete ? SettingsReadStatus::Complete : SettingsReadStatus::Partial, {}};
}

SettingsReadResult readSettingsFile(const QString& path, Settings& settings) {
    QFile file(path);
    // On this path settings stays untouched, whereas an empty file counts as Partial.
    if (!file.open(QIODevice::ReadOnly))
        return {SettingsReadStatus::CannotOpen, file.errorString()};
    return parseSettings(file.read(settingsRecordSize), settings);
}

QString writeSettingsFile(const QString& path, const Settings& settings) {
    // Checked here as well because Q_ASSERT does nothing in release builds; the existing file is
    // not touched when the texts are too long.
    if (!settingsFitRecord(settings)) {
        return QStringLiteral("The texts of the settings take %1 bytes; the settings file "
                              "holds at most %2.")
            .arg(settingsTextBytes(settings))
            .arg(maxSettingsTextBytes);
    }
    const QByteArray record = encodeSettings(settings);
    return replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, record); });
}
