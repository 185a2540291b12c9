/*
 * Checks that readCsv finds rows, separator and encoding from the bytes alone, and that what
 * writeCsv makes reads back the same. Each row of the data function gives the bytes of a file and
 * what must come out of them; Qt Test runs readsAsWritten once for each such row. The second test
 * goes the other way, from rows through writeCsv to readCsv, and also looks at the raw bytes in
 * between.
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
};

namespace {

// With mark set, the encoder puts the byte order mark before the text; without it the same text
// comes out bare, so both cases can share one expected result.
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
    // The bytes FC and 80 do not form valid UTF-8 here, so the text is taken as Windows-1252,
    // where they are ü and €.
    QTest::newRow("semicolon, CR LF, Windows-1252, no last line end")
        << QByteArray("Vorname;Nachname\r\nJ\xFCrgen;M\xFCller \x80")
        << Rows{{"Vorname", "Nachname"},
                {QString::fromUtf8("Jürgen"), QString::fromUtf8("Müller €")}}
        << ";"
        << "Windows-1252" << false;
    QTest::newRow("tab, CR") << QByteArray("a\tb\r1\t2") << Rows{{"a", "b"}, {"1", "2"}} << "\t"
                             << "UTF-8" << false;
    QTest::newRow("quotes: separator, doubled quote, line breaks")
        << QByteArray("\"x,y\",\"say \"\"hi\"\"\",\"l1\r\nl2\nl3\"\r\nz,,\"\"\r\n")
        << Rows{{"x,y", "say \"hi\"", "l1\r\nl2\nl3"}, {"z", "", ""}} << ","
        << "UTF-8" << false;
    QTest::newRow("a quote inside an unquoted field stands")
        << QByteArray("5\" disk,b\n") << Rows{{"5\" disk", "b"}} << ","
        << "UTF-8" << false;
    // Two semicolons stand inside the quotes and one comma outside, so a plain count of characters
    // would choose the semicolon.
    QTest::newRow("separators inside quotes do not count")
        << QByteArray("\"a;b;c\",d\n") << Rows{{"a;b;c", "d"}} << ","
        << "UTF-8" << false;
    // The two lines without any character give nothing, but a line with just a comma is a row of
    // two empty fields.
    QTest::newRow("empty lines are no rows")
        << QByteArray("a,,c\n\n\r\n,\n") << Rows{{"a", "", "c"}, {"", ""}} << ","
        << "UTF-8" << false;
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
    // The length 14 is given because the bytes contain zeros, at which a plain C string would end.
    // FE DE is the low surrogate U+DEFE without a partner; 3D D8 00 DE is the pair D83D DE00,
    // which is U+1F600. The literal is split before the b because \xDEb would be read as one hex
    // number.
    QTest::newRow("UTF-16LE, a lone surrogate becomes U+FFFD, a pair stays")
        << QByteArray("\xFF\xFE"
                      "a\0,\0\xFE\xDE"
                      "b\0\x3D\xD8\x00\xDE",
                      14)
        << Rows{{"a", QStringLiteral("\uFFFDb\U0001F600")}} << ","
        << "UTF-16LE" << false;
    // Only the first EF BB BF is the mark; the second belongs to the text and stays as U+FEFF.
    QTest::newRow("UTF-8 with its mark, then a zero-width no-break space of the text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx,y\n") << Rows{{QStringLiteral("\uFEFFx"), "y"}}
        << ","
        << "UTF-8" << false;
    // Empty input has no rows, yet still reports a comma and UTF-8.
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
    const QByteArray bytes = writeCsv(rows);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The pattern begins with the line end of the second row, so it covers the whole third row:
    // two empty fields around one word.
    QVERIFY(bytes.contains("\r\n,plain,\r\n")); // nothing quoted that needs no quotes
    const CsvText back = readCsv(bytes);
    QCOMPARE(back.rows, rows);
    QCOMPARE(back.separator, u',');
    QCOMPARE(back.encoding, QStringLiteral("UTF-8"));
}

QTEST_GUILESS_MAIN(TestCsvText)
#include "tst_csv_text.moc"
