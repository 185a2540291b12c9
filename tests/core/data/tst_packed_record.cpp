#include "core/data/address_table.h"
#include "core/data/codepage.h"
#include "core/data/data_file.h"
#include "core/data/packed_record.h"
#include "core/data/record_hash.h"

#include <QTest>
#include <QtEndian>

#include <memory>

// How the table holds an entry: one block, Latin-1 or UTF-16. What goes in comes out,
// the same texts give the same block, and texts compare and hash as QStrings do.
class TestPackedRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsEveryText_data();
    void keepsEveryText();
    void changingOneText();
    void copiesShareUntilOneChanges();
    void fileBytesPackAsTheirTexts();
    void everyByteThroughTheTable();
    void textsCompareAsQStrings_data();
    void textsCompareAsQStrings();
};

namespace {

// Fields that are not named keep the text of a default AddressRecord, which is empty.
AddressRecord withTexts(std::initializer_list<std::pair<Field, QString>> texts) {
    AddressRecord record;
    for (const auto& [field, text] : texts)
        record[field] = text;
    return record;
}

// A field of the data file: its length, then its bytes.
QByteArray fileField(QByteArrayView bytes) {
    // Low byte first: fileField("?") gives the bytes 01 00 3F. The two bytes count up to 65535, so
    // longer texts must not be passed in.
    char length[2];
    qToLittleEndian<quint16>(quint16(bytes.size()), length);
    return QByteArray(length, 2) + bytes.toByteArray();
}

} // namespace

void TestPackedRecord::keepsEveryText_data() {
    QTest::addColumn<AddressRecord>("record");
    QTest::newRow("no text") << AddressRecord{};
    QTest::newRow("one empty text among others")
        << withTexts({{Field::vn, "Anna"}, {Field::geb, "01.02.1970"}, {Field::bild, "/p.png"}});
    QTest::newRow("Latin-1 letters") << withTexts(
        {{Field::nn, QString::fromUtf8("Müller")}, {Field::ort, QString::fromUtf8("Köln ÿ")}});
    QTest::newRow("a control of Latin-1") << withTexts({{Field::info, QString(QChar(0x81))}});
    // "Zoë" alone would fit Latin-1, but the euro sign is U+20AC and does not, so both texts have
    // to come back from a wide block.
    QTest::newRow("one wide letter makes all wide") << withTexts(
        {{Field::vn, QString::fromUtf8("Zoë")}, {Field::info, QString::fromUtf8("5 €")}});
    QTest::newRow("beyond the BMP") << withTexts({{Field::email, QString::fromUtf8("a😀@b")}});
    // 70000 is more than 16 bits can count, so the packed form must not store its lengths the way
    // the file does.
    QTest::newRow("longer than a field of the file")
        << withTexts({{Field::info, QString(40000, u'x')}, {Field::url, QString(70000, u'y')}});
    AddressRecord every;
    // Each text holds its own field number, so two fields that change places make the test fail.
    for (int f = 0; f < AddressRecord::fieldCount; ++f)
        every[Field(f)] = QString::number(f) + u'\n';
    QTest::newRow("every field") << every;
}

void TestPackedRecord::keepsEveryText() {
    QFETCH(AddressRecord, record);
    const PackedRecord packed(record);
    QCOMPARE(packed.toRecord(), record);
    bool empty = true;
    for (int f = 0; f < AddressRecord::fieldCount; ++f) {
        QCOMPARE(packed.text(Field(f)), record[Field(f)]);
        empty = empty && record[Field(f)].isEmpty();
    }
    QCOMPARE(packed.isEmpty(), empty);
    QCOMPARE(packed.listLine(), record.listLine());
    QVERIFY(packed == record);
    QCOMPARE(recordHash(packed), recordHash(record));
    const PackedRecord copy = packed;
    QVERIFY(copy == packed);
    // One more letter in one field must break equality with the packed and the unpacked form
    // alike, even where the record had no text at all.
    AddressRecord other = record;
    other.land += u'x';
    QVERIFY(!(packed == other));
    QVERIFY(!(packed == PackedRecord(other)));
    QVERIFY(recordHash(packed) != recordHash(other));
}

void TestPackedRecord::changingOneText() {
    PackedRecord packed(withTexts({{Field::vn, "Eva"}, {Field::nn, "Berg"}}));
    // Ł is U+0141, beyond Latin-1. Setting this one text turns the whole block to UTF-16, and the
    // first name beside it must survive that.
    packed.setText(Field::nn, QString::fromUtf8("Łoś"));
    QCOMPARE(packed.text(Field::vn), QStringLiteral("Eva"));
    QCOMPARE(packed.text(Field::nn), QString::fromUtf8("Łoś"));
    QVERIFY(!packed.view(Field::vn).isLatin1());
    // Back to Latin-1: the block is as if packed so from the start, so equal entries are
    // equal bytes.
    packed.setText(Field::nn, QStringLiteral("Berg"));
    QVERIFY(packed.view(Field::vn).isLatin1());
    QVERIFY(packed == PackedRecord(withTexts({{Field::vn, "Eva"}, {Field::nn, "Berg"}})));
    // With its last texts cleared, the entry must equal one that never held any.
    packed.setText(Field::vn, {});
    packed.setText(Field::nn, {});
    QVERIFY(packed.isEmpty());
    QVERIFY(packed == PackedRecord());
}

// Copies of a table share their entries' texts (the book as saved, a sync's copy); a change
// to one copy, or one copy going, leaves the others as they were.
void TestPackedRecord::copiesShareUntilOneChanges() {
    auto table = std::make_unique<AddressTable>();
    (*table)[1] = withTexts({{Field::vn, "Eva"}, {Field::ort, "Bonn"}});
    (*table)[2] = withTexts({{Field::vn, "Ole"}});
    table->count = 2;
    auto copy = std::make_unique<AddressTable>(*table);
    (*copy)[1].setText(Field::ort, u"Graz");
    AddressRecord ole = (*copy)[2].toRecord();
    ole.nn = QStringLiteral("Lund");
    (*copy)[2].store(ole);
    QCOMPARE((*table)[1].text(Field::ort), QStringLiteral("Bonn"));
    QCOMPARE((*table)[2].text(Field::nn), QString());
    QCOMPARE((*copy)[1].text(Field::ort), QStringLiteral("Graz"));
    auto again = std::make_unique<AddressTable>(*table);
    table.reset(); // the first goes; its copy keeps the texts
    QCOMPARE((*again)[1].text(Field::vn), QStringLiteral("Eva"));
    QVERIFY((*again)[1] == withTexts({{Field::vn, "Eva"}, {Field::ort, "Bonn"}}));
    QVERIFY(!((*again)[1] == (*copy)[1]));
}

// Read from the file's bytes or from the decoded texts, a record packs the same.
void TestPackedRecord::fileBytesPackAsTheirTexts() {
    for (int b = 0; b < 256; ++b) {
        const QByteArray bytes = QByteArray("a") + char(b);
        // These are views into bytes, which has to outlive the call that packs them. Slots left
        // unset are empty fields; slot 7 is the one that is read back as Field::info.
        std::array<QByteArrayView, AddressRecord::fieldCount> fields;
        fields[7] = bytes;
        const PackedRecord read = PackedRecord::fromWindows1252(fields);
        AddressRecord decoded;
        decoded.info = fromWindows1252(bytes);
        QVERIFY2(read == PackedRecord(decoded), qPrintable(QString::number(b, 16)));
        QCOMPARE(read.text(Field::info), decoded.info);
    }
}

// Every byte in every field comes back from a read and a write as it was.
void TestPackedRecord::everyByteThroughTheTable() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QByteArray file;
    // Start and length shift with the field number, so that fields differ: field 0 has all 256
    // bytes, field 1 has 236 + 3 = 239. A length of 256 also puts the high byte of the length to
    // use.
    for (int f = 0; f < AddressRecord::fieldCount; ++f)
        file += fileField(all.mid(f * 20) + all.left(f * 3));
    // The end mark is the first field of the second record, which is not counted. Its other fields
    // carry bytes as well, and as the written file must equal the one read, the table has to keep
    // them.
    file += fileField(terminatorText);
    for (int f = 1; f < AddressRecord::fieldCount; ++f)
        file += fileField(all.mid(f * 20) + all.left(f * 3));
    AddressTable table;
    QCOMPARE(parseAddressData(file, table).status, DataFileStatus::Complete);
    QCOMPARE(table.count, 1);
    DataFileWriteReport report;
    QCOMPARE(encodeAddressData(table, &report), file);
    QCOMPARE(report.replacedFields, 0);

    // A Latin-1 text with a control the code page does not hold: "?" and reported.
    table[1] = withTexts({{Field::vn, QString(QChar(0x80))}, {Field::nn, QString(QChar(0x8D))}});
    QVERIFY(table[1].view(Field::vn).isLatin1());
    const QByteArray written = encodeAddressData(table, &report);
    // One replaced field, not two: byte 80 stands for the euro sign in Windows-1252, so U+0080 has
    // no byte of its own there, while U+008D is written as byte 8D. A Latin-1 block can therefore
    // not be copied to the file unconverted.
    QCOMPARE(report.replacedFields, 1);
    QVERIFY(written.startsWith(fileField("?") + fileField("\x8D")));
}

void TestPackedRecord::textsCompareAsQStrings_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The emoji and U+FFFD pin down the order: QString compares UTF-16 units, so the emoji, which
    // starts with D83D, comes before FFFD although its code point is higher.
    const QStringList texts{"",
                            "a",
                            "A",
                            "ab",
                            QString::fromUtf8("é"),
                            QString::fromUtf8("ÿ"),
                            QString::fromUtf8("€"),
                            QString::fromUtf8("😀"),
                            QString(QChar(0xFFFD)),
                            QString(QChar(0x81))};
    for (const QString& a : texts) {
        // Every ordered pair is a row, 10 × 10 = 100 of them, so both directions and equal texts
        // are covered. Hex of the UTF-8 bytes keeps the row names plain ASCII.
        for (const QString& b : texts)
            QTest::addRow("%s|%s", qPrintable(a.toUtf8().toHex()), qPrintable(b.toUtf8().toHex()))
                << a << b;
    }
}

void TestPackedRecord::textsCompareAsQStrings() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Of a comparison just the sign has a meaning; the size of the number may differ between the
    // two implementations.
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    const int expected = sign(a.compare(b));
    // Named variables, because the Latin-1 views below point into them. For a text beyond Latin-1
    // the conversion loses letters, and its result is then not used.
    const QByteArray a1 = a.toLatin1();
    const QByteArray b1 = b.toLatin1();
    // Each held as UTF-16 and, where it can be, as Latin-1.
    QList<FieldView> as{FieldView(a)}, bs{FieldView(b)};
    if (QtPrivate::isLatin1(QStringView(a)))
        as << FieldView(QLatin1StringView(a1));
    if (QtPrivate::isLatin1(QStringView(b)))
        bs << FieldView(QLatin1StringView(b1));
    // Up to four pairings per row. "é" as the byte E9 and as the unit 00E9 must count as equal.
    for (FieldView x : as) {
        for (FieldView y : bs) {
            QCOMPARE(sign(x.compare(y)), expected);
            QCOMPARE(x == y, expected == 0);
        }
    }
}

QTEST_GUILESS_MAIN(TestPackedRecord)
#include "tst_packed_record.moc"
