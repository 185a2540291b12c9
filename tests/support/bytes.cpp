/*
 * Writes and takes apart the data file's byte layout by hand, without calling the program's own
 * reader or writer. Records are built from fields and fields from a length and a text;
 * splitRecords goes the other way.
 */
#include "bytes.h"

#include "core/data/data_file.h"

#include <QFile>
#include <QTest>

namespace bytes {

// Low byte first: 300 is 0x012C and becomes 2C 01. Bits above the sixteenth are dropped.
QByteArray u16(int value) {
    QByteArray out(2, '\0');
    out[0] = char(value & 0xFF);
    out[1] = char((value >> 8) & 0xFF);
    return out;
}

QByteArray field(const QByteArray& text) {
    return u16(int(text.size())) + text;
}

QByteArray record(const QList<QByteArray>& fields) {
    QByteArray out;
    // Fields past the eleventh are ignored, and missing ones become a zero length with no text.
    for (int i = 0; i < 11; ++i)
        out += field(i < fields.size() ? fields[i] : QByteArray());
    return out;
}

QByteArray endMark() {
    return record({terminatorText});
}

QList<QList<QByteArray>> splitRecords(const QByteArray& data) {
    QList<QList<QByteArray>> records;
    qsizetype pos = 0;
    while (pos < data.size()) {
        QList<QByteArray> fields;
        for (int i = 0; i < 11; ++i) {
            if (data.size() - pos < 2) {
                QTest::qFail("record cut in a length", __FILE__, __LINE__);
                return records;
            }
            // Without uchar a length byte of 0x80 or more could be negative where char is signed,
            // and would spoil the sum.
            const int length = uchar(data[pos]) | (uchar(data[pos + 1]) << 8);
            pos += 2;
            if (data.size() - pos < length) {
                QTest::qFail("record cut in a text", __FILE__, __LINE__);
                // The whole records read so far are still returned; the cut one is left out.
                return records;
            }
            fields.append(data.mid(pos, length));
            pos += length;
        }
        records.append(fields);
    }
    return records;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(f.write(data), data.size());
}

} // namespace bytes
