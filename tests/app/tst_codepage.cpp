/*
 * Checks the conversion between QString and Windows-1252 bytes in both directions, with chosen
 * texts and then with all 256 byte values.
 */
#include "codepage.h"

#include <QTest>

class TestCodepage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
    void everyByteRoundTrips();
};

void TestCodepage::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << "Hello, 1.2.1970" << QByteArray("Hello, 1.2.1970");
    // The byte literal is split after \xDF because a hex escape swallows every hex digit after it,
    // and "e" is one.
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("Müller Straße é")
                                     << QByteArray("M\xFCller Stra\xDF" "e \xE9");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ „x“ – Œ")
                                     << QByteArray("\x80 \x84x\x93 \x96 \x8C");
    QTest::newRow("line break kept") << "a\r\nb" << QByteArray("a\r\nb");
    QTest::newRow("Cyrillic") << QString::fromUtf8("Жук") << QByteArray("???");
    QTest::newRow("CJK mixed") << QString::fromUtf8("a漢b") << QByteArray("a?b");
    // The emoji takes two UTF-16 units but must give a single "?".
    QTest::newRow("beyond the BMP is one character") << QString::fromUtf8("x😀y")
                                                     << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestCodepage::encode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
    // What the code page can hold comes back; the rest stays "?".
    QCOMPARE(toWindows1252(fromWindows1252(bytes)), bytes);
}

void TestCodepage::everyByteRoundTrips() {
    QByteArray all;
    // The counter is an int because an eight bit one could not reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    // 0x80 and 0x9F differ from Latin-1 here, while 0xE4 has the same value in both.
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x9F], QChar(0x0178));
    QCOMPARE(text[0xE4], QChar(0x00E4));
    QCOMPARE(toWindows1252(text), all);
}

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
