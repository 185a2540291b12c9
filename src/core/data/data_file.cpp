/*
 * Turns the address table into the data file's bytes and back. A read goes through a size-limited
 * load into memory to parseAddressData, which stores packed records in slots 1 and up;
 * readAddressFile then adds the identities, or a default entry when none was read. For a save,
 * encodeAddressData builds the bytes in memory, writeAddressFile puts them in place and then
 * writes identities made from those same bytes, and speichern ties this to the table's dataChanged
 * flag. Both directions depend on the terminator text, so the writer alters an entry's first name
 * that equals it.
 */
#include "core/data/data_file.h"

#include "core/data/atomic_file.h"
#include "core/data/codepage.h"
#include "core/data/entry_identities.h"
#include "core/data/welcome_entry.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <optional>

namespace {

// sizeof counts the closing zero byte too, so one is taken off; otherwise no stored first name
// would ever equal this view.
const QByteArrayView kTerminator(terminatorText, sizeof(terminatorText) - 1);

// A cursor over bytes it does not own: the views it hands out point into them, so the bytes must
// outlive both. A failed read leaves the position inside the cut record, so lastRecord and
// bytesLeft are meaningful only after a record read whole.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView bytes) : m_bytes(bytes) {}

    // Reads one record as views of its bytes; false when the bytes end inside it.
    bool view(std::array<QByteArrayView, AddressRecord::fieldCount>& fields) {
        m_recordStart = m_pos;
        for (QByteArrayView& text : fields) {
            if (!readField(text))
                return false;
        }
        return true;
    }
    // The bytes of the record read last, its length fields included.
    QByteArrayView lastRecord() const {
        return m_bytes.sliced(m_recordStart, m_pos - m_recordStart);
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }
    qint64 bytesLeft() const { return m_bytes.size() - m_pos; }

    // Walks over the whole records that are left, without keeping them; how many there
    // were.
    int skipWholeRecords() {
        int records = 0;
        // Ends at the first field that is cut short, and a partial record is not counted. The loop
        // cannot run forever, since each record uses up at least two length bytes a field.
        for (;;) {
            for (int f = 0; f < AddressRecord::fieldCount; ++f) {
                QByteArrayView text;
                if (!readField(text))
                    return records;
            }
            ++records;
        }
    }

private:
    bool readField(QByteArrayView& text) {
        if (m_bytes.size() - m_pos < 2)
            return false;
        // The bytes 03 00 41 64 61 give length 3 and the text "Ada" and move the position on by 5;
        // 00 00 is an empty text. A prefix can say up to 65535, more than the writer's limit, and
        // such a field is still read in full.
        const qsizetype length = qFromLittleEndian<quint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        if (m_bytes.size() - m_pos < length)
            return false;
        text = m_bytes.sliced(m_pos, length);
        m_pos += length;
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_recordStart = 0;
};

} // namespace

bool cutToFieldLength(AddressRecord& record) {
    return !cutFieldsToLength(record).isEmpty();
}

QStringList cutFieldsToLength(AddressRecord& record) {
    QStringList cut;
    for (std::size_t i = 0; i < AddressRecord::fields.size(); ++i) {
        QString& text = record.*AddressRecord::fields[i];
        if (text.size() > maxFieldBytes) {
            text.truncate(maxFieldBytes);
            cut << QLatin1String(AddressRecord::fieldNames[i]);
        }
    }
    return cut;
}

namespace {

void appendField(QByteArray& out, FieldView text, DataFileWriteReport& report) {
    // The length is known only after the conversion, so two bytes are held free and filled in
    // last. With out at 10 bytes, "Ada" lands at 12 to 14, out grows to 15, and 15 - 10 - 2 gives
    // 3. The place is kept as an offset because appending can move the buffer.
    const qsizetype lengthAt = out.size();
    out.append(2, '\0');
    const qsizetype replaced = text.isLatin1() ? appendWindows1252(out, text.latin1())
                                               : appendWindows1252(out, text.utf16());
    if (replaced > 0)
        ++report.replacedFields;
    qsizetype length = out.size() - lengthAt - 2;
    if (length > maxFieldBytes) {
        out.truncate(lengthAt + 2 + maxFieldBytes);
        length = maxFieldBytes;
        ++report.shortenedFields;
    }
    qToLittleEndian<quint16>(static_cast<quint16>(length), out.data() + lengthAt);
}

void appendRecord(QByteArray& out, const PackedRecord& record, FieldView firstName,
                  DataFileWriteReport& report) {
    // The first name comes separately so that the caller can put the terminator or an altered name
    // in its place; the loop therefore starts at field 1.
    appendField(out, firstName, report);
    for (int f = 1; f < AddressRecord::fieldCount; ++f)
        appendField(out, record.view(Field(f)), report);
}

DataFileReadResult tooLarge(qint64 size) {
    DataFileReadResult result;
    result.status = DataFileStatus::TooLarge;
    result.fileBytes = size;
    return result;
}

} // namespace

DataFileReadResult parseAddressData(QByteArrayView bytes, AddressTable& table, EndMarks marks) {
    RecordReader reader(bytes);
    table.count = 0;
    std::array<QByteArrayView, AddressRecord::fieldCount> fields;
    for (int slot = 1; slot <= AddressTable::slotCount; ++slot) {
        if (!reader.view(fields))
            return {DataFileStatus::Incomplete, {}, table.count};
        // The terminator is known by its bytes, not by decoded text.
        table[slot] = PackedRecord::fromWindows1252(fields, reader.lastRecord());
        // The record is already in its slot here, but count still names the one before: a
        // terminator read as the third record leaves count at 2.
        if (fields[0] == kTerminator && (marks == EndMarks::EndTheFile || reader.atEnd())) {
            DataFileReadResult result{DataFileStatus::Complete, {}, table.count};
            if (!reader.atEnd()) {
                result.status = DataFileStatus::DataAfterEnd;
                // Taken before skipWholeRecords, which moves the reader's position on.
                result.bytesAfterEnd = reader.bytesLeft();
                result.wholeRecordsAfterEnd = reader.skipWholeRecords();
            }
            return result;
        }
        table.count = std::min(slot, AddressTable::capacity);
    }
    return {DataFileStatus::TooManyEntries, {}, table.count};
}

bool walkBirthdays(QByteArrayView bytes, const std::function<bool(const QString& geb)>& found) {
    if (bytes.size() > maxDataFileBytes)
        return false;
    // found may already have received birthdays when the bytes turn out to be cut short or to go
    // on after the terminator, so a false result does not mean that it was never called.
    RecordReader reader(bytes);
    std::array<QByteArrayView, AddressRecord::fieldCount> fields;
    constexpr std::size_t geb = 3; // the field's place in the record
    for (int slot = 1; slot <= AddressTable::slotCount; ++slot) {
        if (!reader.view(fields))
            return false;
        if (fields[0] == kTerminator)
            return reader.atEnd();
        if (slot > AddressTable::capacity || found(fromWindows1252(fields[geb])))
            return false;
    }
    return false;
}

namespace {

// The device read whole, unless it holds more than maxDataFileBytes: then nullopt, and
// size says how much it held.
std::optional<QByteArray> readWhole(QIODevice& in, qint64& size) {
    if (!in.isSequential() && in.size() - in.pos() > maxDataFileBytes) {
        size = in.size();
        return std::nullopt;
    }
    QByteArray bytes;
    if (!in.isSequential()) {
        // Read into a buffer of the file's size: readAll's growing buffer would take half
        // as much again. A file shortened meanwhile only gives fewer bytes.
        bytes.resize(in.size() - in.pos());
        qint64 got = 0;
        while (got < bytes.size()) {
            const qint64 n = in.read(bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
    } else {
        constexpr qint64 chunk = qint64{64} * 1024;
        // At exactly the limit the loop runs once more: an empty read then shows that the data
        // fits, any further bytes that it is too large. So at most one chunk beyond the limit is
        // held, and size then tells how much was read, not how much the device had.
        while (bytes.size() <= maxDataFileBytes) {
            const QByteArray part = in.read(chunk);
            if (part.isEmpty())
                break;
            bytes += part;
        }
    }
    size = bytes.size();
    if (bytes.size() > maxDataFileBytes)
        return std::nullopt;
    return bytes;
}

// The identities kept beside the data file, when they fit the bytes read; new ones else.
void takeIdentities(const QString& dataPath, QByteArrayView dataBytes, AddressTable& table) {
    QFile file(identitiesPath(dataPath));
    // Room for a full table at eight bytes an entry, plus the 28-byte header. It is checked before
    // readAll, so a larger file is not loaded.
    const qint64 most = 64 + qint64(AddressTable::capacity) * 8;
    table.identitiesStored = file.open(QIODevice::ReadOnly) && file.size() <= most &&
                             applyIdentities(file.readAll(), dataBytes, table);
    if (!table.identitiesStored)
        giveIdentities(table);
}

} // namespace

DataFileReadResult readAddressData(QIODevice& in, AddressTable& table, EndMarks marks) {
    qint64 size = 0;
    const std::optional<QByteArray> bytes = readWhole(in, size);
    if (!bytes)
        return tooLarge(size);
    return parseAddressData(*bytes, table, marks);
}

DataFileReadResult readAddressFile(const QString& path, AddressTable& table, EndMarks marks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {DataFileStatus::CannotOpen, file.errorString()};
    // A file too large is refused before anything is parsed into the table.
    qint64 size = 0;
    const std::optional<QByteArray> bytes = readWhole(file, size);
    if (!bytes)
        return tooLarge(size);
    DataFileReadResult result = parseAddressData(*bytes, table, marks);
    // The result was filled before this, so entriesRead stays 0 although the table now gets an
    // entry. That entry did not come from the file, so the identities kept beside it are not
    // consulted.
    if (table.count == 0) {
        fillDefaultEntry(table);
        table.identitiesStored = false;
        giveIdentities(table);
    } else {
        takeIdentities(path, *bytes, table);
    }
    return result;
}

QByteArray encodeAddressData(const AddressTable& table, DataFileWriteReport* report) {
    DataFileWriteReport local;
    DataFileWriteReport& r = report ? *report : local;
    r = {};
    // A FieldView only points at its characters, so both texts stay in variables until the last
    // record is written.
    const QString terminator = QString::fromLatin1(kTerminator);
    const QString renamedTerminator = terminator + u' ';
    QByteArray out;
    out.reserve(qsizetype(table.count + 1) * 256);
    for (int slot = 1; slot <= table.count; ++slot) {
        const PackedRecord& record = table[slot];
        const bool clash = record.view(Field::vn) == QStringView(terminator);
        if (clash)
            ++r.renamedEntries;
        appendRecord(out, record, clash ? FieldView(renamedTerminator) : record.view(Field::vn), r);
    }
    // The terminator repeats entry 1, which the report has counted already.
    DataFileWriteReport copy;
    appendRecord(out, table[1], terminator, copy);
    return out;
}

bool writeAddressData(QIODevice& out, const AddressTable& table, DataFileWriteReport* report) {
    return writeAll(out, encodeAddressData(table, report));
}

QString writeAddressFile(const AddressTable& table, const QString& path,
                         DataFileWriteReport* report, bool* identitiesWritten,
                         const QString& copyOf) {
    const QByteArray bytes = encodeAddressData(table, report);
    if (QString error = replaceFileAtomically(
            path, [&](QIODevice& out) { return writeAll(out, bytes); }, copyOf);
        !error.isEmpty())
        return error;
    // The identities follow the book they belong to. Without them the book is whole; its
    // entries are then known again by their content.
    const QByteArray identities = encodeIdentities(table, bytes);
    const bool written =
        replaceFileAtomically(
            identitiesPath(path), [&](QIODevice& out) { return writeAll(out, identities); }, path)
            .isEmpty();
    // Not reached when the data file could not be written, so the caller must give the flag a
    // starting value. A failure of the identities shows only here; the returned text is empty all
    // the same.
    if (identitiesWritten)
        *identitiesWritten = written;
    return {};
}

SaveOutcome speichern(AddressTable& table, const QString& path) {
    SaveOutcome outcome;
    if (!table.dataChanged)
        return outcome;
    // Done before encoding, so that no entry is written with identity 0 or with one that a copied
    // entry shares. The new identities stay in the table even if the write then fails.
    giveIdentities(table);
    bool identitiesWritten = false;
    outcome.errorText = writeAddressFile(table, path, &outcome.report, &identitiesWritten);
    if (outcome.failed())
        return outcome;
    outcome.written = true;
    // Cleared only once the data file is in place, so that the next call tries a failed save
    // again.
    table.dataChanged = false;
    table.identitiesStored = identitiesWritten;
    return outcome;
}
