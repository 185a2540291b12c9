/*
 * Checks how bytes become rows of text cells and how rows become bytes. readCsv takes a whole file
 * and reports its rows together with the separator and encoding it found and whether a quote was
 * left open; writeCsv makes a file that must read back the same. CsvRowReader, which hands out one
 * row per call, is also used directly for its limits on fields and length. The encodings are
 * tested with and without a byte order mark, and long files are built so that the end of a decoded
 * piece falls on each awkward spot in turn.
 */
#include "core/csv/csv_text.h"

#include <QStringEncoder>
#include <QTest>

using Rows = QList<QStringList>;

// CSV files as address books and spreadsheets write them: encodings, separators, quotes.
class TestCsvText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAsWritten_data();
    void readsAsWritten();
    void writtenFilesReadBack();
    void codePagesOfTheirOwn_data();
    void codePagesOfTheirOwn();
    void piecesJoinWhereverTheyEnd_data();
    void piecesJoinWhereverTheyEnd();
    void rowsAndFieldsHaveBounds();
};

namespace {

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool mark) {
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    return encoder(text);
}

} // namespace

void TestCsvText::readsAsWritten_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("unclosed");

    QTest::newRow("comma, LF") << QByteArray("a,b\nc,d\n") << Rows{{"a", "b"}, {"c", "d"}} << ","
                               << "UTF-8" << false;
    // \x80 is the euro sign in Windows-1252, and neither it nor a lone \xFC is valid UTF-8. The
    // last row counts although no line end closes it.
    QTest::newRow("semicolon, CR LF, Windows-1252, no last line end")
        << QByteArray("Vorname;Nachname\r\nJ\xFCrgen;M\xFCller \x80")
        << Rows{{"Vorname", "Nachname"},
                {QString::fromUtf8("Jürgen"), QString::fromUtf8("Müller €")}}
        << ";"
        << "Windows-1252" << false;
    QTest::newRow("tab, CR") << QByteArray("a\tb\r1\t2") << Rows{{"a", "b"}, {"1", "2"}} << "\t"
                             << "UTF-8" << false;
    // The two kinds of line break inside the quotes stay as they are and do not end the row. A
    // quoted empty cell and a bare empty one both read as an empty text.
    QTest::newRow("quotes: separator, doubled quote, line breaks")
        << QByteArray("\"x,y\",\"say \"\"hi\"\"\",\"l1\r\nl2\nl3\"\r\nz,,\"\"\r\n")
        << Rows{{"x,y", "say \"hi\"", "l1\r\nl2\nl3"}, {"z", "", ""}} << ","
        << "UTF-8" << false;
    // A quote opens a quoted field only as its first character; after the 5 it is plain text.
    QTest::newRow("a quote inside an unquoted field stands")
        << QByteArray("5\" disk,b\n") << Rows{{"5\" disk", "b"}} << ","
        << "UTF-8" << false;
    // There are more semicolons than commas in this line, but they stand inside the quotes, so the
    // comma is taken.
    QTest::newRow("separators inside quotes do not count")
        << QByteArray("\"a;b;c\",d\n") << Rows{{"a;b;c", "d"}} << ","
        << "UTF-8" << false;
    // A line with nothing on it gives no row, whether it ends in LF or CR LF, but a lone comma
    // gives a row of two empty cells.
    QTest::newRow("empty lines are no rows")
        << QByteArray("a,,c\n\n\r\n,\n") << Rows{{"a", "", "c"}, {"", ""}} << ","
        << "UTF-8" << false;
    // The line break and all that follows belong to the open field. The text is kept and only the
    // flag tells that the quote was missing.
    QTest::newRow("quote never closed: read to the end")
        << QByteArray("a,\"b\nc") << Rows{{"a", "b\nc"}} << ","
        << "UTF-8" << true;
    const QString text = QString::fromUtf8("First Name,Last Name\r\nZoë,Łoś €\r\n");
    const Rows rows{{"First Name", "Last Name"},
                    {QString::fromUtf8("Zoë"), QString::fromUtf8("Łoś €")}};
    QTest::newRow("UTF-8 with its mark")
        << encoded(text, QStringConverter::Utf8, true) << rows << ","
        << "UTF-8" << false;
    QTest::newRow("UTF-8 without") << encoded(text, QStringConverter::Utf8, false) << rows << ","
                                   << "UTF-8" << false;
    QTest::newRow("UTF-16LE with its mark")
        << encoded(text, QStringConverter::Utf16LE, true) << rows << ","
        << "UTF-16LE" << false;
    QTest::newRow("UTF-16BE with its mark")
        << encoded(text, QStringConverter::Utf16BE, true) << rows << ","
        << "UTF-16BE" << false;
    QTest::newRow("UTF-16LE without")
        << encoded(text, QStringConverter::Utf16LE, false) << rows << ","
        << "UTF-16LE" << false;
    // In little-endian order FE DE is the unit U+DEFE, the second half of a pair with no first
    // half, while 3D D8 00 DE is the full pair for U+1F600. The literal is cut before the b, which
    // would otherwise be read as a hex digit, and the length of 14 is given because of the zero
    // bytes.
    QTest::newRow("UTF-16LE, a lone surrogate becomes U+FFFD, a pair stays")
        << QByteArray("\xFF\xFE"
                      "a\0,\0\xFE\xDE"
                      "b\0\x3D\xD8\x00\xDE",
                      14)
        << Rows{{"a", QStringLiteral("\uFFFDb\U0001F600")}} << ","
        << "UTF-16LE" << false;
    // Only the first mark belongs to the file. The second is the character U+FEFF of the first
    // cell and must stay.
    QTest::newRow("UTF-8 with its mark, then a zero-width no-break space of the text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx,y\n") << Rows{{QStringLiteral("\uFEFFx"), "y"}}
        << ","
        << "UTF-8" << false;
    // An empty file still has a separator and an encoding: the comma and UTF-8.
    QTest::newRow("nothing") << QByteArray() << Rows{} << ","
                             << "UTF-8" << false;
}

void TestCsvText::readsAsWritten() {
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QFETCH(QString, separator);
    QFETCH(QString, encoding);
    QFETCH(bool, unclosed);
    const CsvText csv = readCsv(bytes);
    QCOMPARE(csv.rows, rows);
    QCOMPARE(QString(csv.separator), separator);
    QCOMPARE(csv.encoding, encoding);
    QCOMPARE(csv.unclosedQuote, unclosed);
}

void TestCsvText::writtenFilesReadBack() {
    // A first row with more tabs and semicolons in its fields than separators between them.
    const Rows rows{{"First\tName\tx", "Notes;a;b;c", "E-mail Address"},
                    {QString::fromUtf8("Zoë"), "two\r\nlines, \"quoted\"", " a@b.org "},
                    {"", "plain", ""}};
    // In the first row three semicolons stand inside one cell against two commas between cells, so
    // counting characters without regard to quotes would choose the wrong separator. The blanks
    // around the address must survive as well.
    const QByteArray bytes = writeCsv(rows);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("\r\n,plain,\r\n")); // nothing quoted that needs no quotes
    const CsvText back = readCsv(bytes);
    QCOMPARE(back.rows, rows);
    QCOMPARE(back.separator, u',');
    QCOMPARE(back.encoding, QStringLiteral("UTF-8"));
}

QTEST_GUILESS_MAIN(TestCsvText)
#include "tst_csv_text.moc"

// Files of address books that write their country's code page, without a mark: each is
// read in it and says which, and Western text stays Windows-1252.
void TestCsvText::codePagesOfTheirOwn_data() {
    // The encoding is both the name given to the encoder and the one the reader must report,
    // letter for letter.
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    // The header is plain ASCII and reads the same in these encodings, so only the rows below can
    // tell the reader which one it is.
    const QString header = QStringLiteral("First Name,Last Name,Notes\r\n");
    const QString japanese = header + QString::fromUtf8("太郎,山田,東京都千代田区のお客様\r\n"
                                                        "花子,鈴木,大阪の友人です\r\n"
                                                        "次郎,佐藤,会社の同僚\r\n");
    const QString russian = header + QString::fromUtf8("Иван,Петров,Москва старый друг\r\n"
                                                       "Мария,Иванова,Санкт-Петербург\r\n"
                                                       "Сергей,Смирнов,коллега по работе\r\n");
    // The same Japanese text is used for two encodings, and the Russian one too, so the reader has
    // only the bytes to tell them apart.
    QTest::newRow("Shift_JIS") << "Shift_JIS" << japanese;
    QTest::newRow("EUC-JP") << "EUC-JP" << japanese;
    QTest::newRow("GB18030") << "GB18030"
                             << header + QString::fromUtf8("小明,王,北京市朝阳区的客户\r\n"
                                                           "小红,李,上海的朋友\r\n"
                                                           "大伟,张,公司同事\r\n");
    QTest::newRow("Big5") << "Big5"
                          << header + QString::fromUtf8("小明,王,臺北市信義區的客戶\r\n"
                                                        "小紅,李,高雄的朋友\r\n"
                                                        "大偉,張,公司同事\r\n");
    QTest::newRow("KOI8-R") << "KOI8-R" << russian;
    QTest::newRow("windows-1251") << "windows-1251" << russian;
    QTest::newRow("Western") << "Windows-1252"
                             << header + QString::fromUtf8("Jürgen,Müller,Straße in Köln\r\n"
                                                           "Renée,Dupré,très bien, à bientôt\r\n");
}

void TestCsvText::codePagesOfTheirOwn() {
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QStringEncoder encoder(encoding.toLatin1().constData());
    // These encodings are looked up by name, and Qt may lack one; the test then fails here and not
    // with a puzzling difference in the text.
    QVERIFY(encoder.isValid());
    const QByteArray bytes = encoder(text);
    // An error would mean that the code page can't hold some character of the sample, and the
    // comparison below would be against a changed text.
    QVERIFY(!encoder.hasError());
    const CsvText csv = readCsv(bytes);
    QCOMPARE(csv.encoding, encoding);
    // Every line of the samples, the header included, ends in one line feed, so their number is
    // the number of rows.
    QCOMPARE(csv.rows.size(), text.count(u'\n'));
    // Joining with commas gives back the line only because no cell of it is quoted. Section 1 is
    // the second line, the first after the header.
    QCOMPARE(csv.rows[1].join(u','), text.section(QStringLiteral("\r\n"), 1, 1));
}

// The reader decodes a piece at a time: a line end, a doubled quote, a closing quote and a
// UTF-16 pair read the same wherever a piece ends among them.
void TestCsvText::piecesJoinWhereverTheyEnd_data() {
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<int>("shift");
    // The shift moves the tail against the end of the piece. In UTF-8, -1 parts CR from LF, -5 the
    // two quotes of a doubled one, -8 the closing quote from the comma, and -11 and -12 cut into
    // the four bytes of U+1F600. In UTF-16 the mark puts the text one unit later in the file, so
    // there the pair is cut at -12.
    for (int shift = -12; shift <= 2; ++shift) {
        QTest::addRow("UTF-8, %d", shift) << false << shift;
        QTest::addRow("UTF-16, %d", shift) << true << shift;
    }
}

void TestCsvText::piecesJoinWhereverTheyEnd() {
    QFETCH(bool, utf16);
    QFETCH(int, shift);
    const qsizetype unit = utf16 ? 2 : 1;
    const qsizetype boundary = CsvRowReader::kPieceBytes / unit; // in characters
    const QString line(999, u'p');
    const QString tail = QStringLiteral("\r\n\"x\"\"y\",z\U0001F600\r\nb,c\r\n");
    Rows rows;
    QString text;
    // Each pass adds 1000 characters and the loop stops early enough to leave between 1001 and
    // 2000 for the last line, so its length can't become negative and no single line grows huge.
    while (text.size() + 1000 < boundary + shift - 1000) {
        text += line + u'\n';
        rows << QStringList{line};
    }
    // Fills the text up to exactly boundary + shift characters, so that the tail begins there.
    const QString last(boundary + shift - text.size(), u'q');
    text += last + tail;
    rows << QStringList{last} << QStringList{"x\"y", QStringLiteral("z\U0001F600")}
         << QStringList{"b", "c"};
    const QByteArray bytes =
        encoded(text, utf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8, utf16);
    // A file that fits into one piece would pass without testing anything.
    QVERIFY(bytes.size() > CsvRowReader::kPieceBytes);
    const CsvText csv = readCsv(bytes);
    QCOMPARE(csv.rows.size(), rows.size());
    QCOMPARE(csv.rows, rows);
}

// A line of a million commas or a field of a megabyte costs no more than the most an
// entry can take; the reader says that it left something out.
void TestCsvText::rowsAndFieldsHaveBounds() {
    // A million commas make a million and one empty fields. The row stops at kMaxFields, and the
    // rest of the line is passed over: the second call finds no further row instead of starting
    // one from the leftovers.
    CsvRowReader commas(QByteArray(1000000, ','));
    QStringList row;
    QVERIFY(commas.next(row));
    QCOMPARE(row.size(), CsvRowReader::kMaxFields);
    QVERIFY(commas.leftOutSome());
    QVERIFY(!commas.next(row));

    CsvRowReader longField(QByteArray("a,") + QByteArray(1000000, 'x') + "\nb,c\n");
    QVERIFY(longField.next(row));
    QCOMPARE(row.size(), 2);
    QCOMPARE(row[1].size(), CsvRowReader::kMaxFieldLength);
    // The reader must pick up at the next line although the long field was cut. The same list is
    // used again, so next() has to replace its contents and not add to them.
    QVERIFY(longField.next(row));
    QCOMPARE(row, (QStringList{"b", "c"}));
    // Still true after a later row that was read whole: it speaks for the file so far, not for the
    // last row.
    QVERIFY(longField.leftOutSome());
}
