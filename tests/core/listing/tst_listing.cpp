/*
 * Pins the exact bytes listingText returns for a range of entries, in a short form with one line
 * per entry and a detailed form with a labelled block per entry. Each test fills an AddressTable
 * by hand from slot 1, sets its count, and passes the first and last entry plus a flag that picks
 * the detailed form. The results are compared as bytes, so padding, CR LF line ends and the
 * character encoding all count.
 */
#include "core/data/address_table.h"
#include "core/listing/listing.h"

#include <QTest>

class TestListing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortLine();
    void emptyEntry();
    void detailedEntry();
    void lineCounts();
};

void TestListing::shortLine() {
    AddressTable table;
    table[1].setText(Field::vn, QStringLiteral("Ann"));
    table[1].setText(Field::nn, QStringLiteral("Lee"));
    table[1].setText(Field::tel, QStringLiteral("12;34"));
    table[1].setText(Field::ort, QStringLiteral("Town"));
    table[1].setText(Field::str, QStringLiteral("Main St 1"));
    table.count = 1;
    QCOMPARE(listingText(table, 1, 1, false), QByteArray("Ann Lee ; Main St 1 ; Town ; 12;34\r\n"));
}

void TestListing::emptyEntry() {
    AddressTable table;
    table.count = 1;
    const QByteArray shortForm = listingText(table, 1, 1, false);
    QCOMPARE(shortForm, QByteArray("  ;  ;  ; \r\n"));
    // One blank between the two names and three separators of three characters give 1 + 3 * 3 =
    // 10; the 2 taken off are the CR LF.
    QCOMPARE(shortForm.size() - 2, 10);
    QCOMPARE(listingText(table, 1, 1, true),
             QByteArray("First Name: \r\nFamily Name:\r\nStreet:     \r\nCity:       \r\n"
                        "Country:    \r\nPhone:      \r\nE-Mails:    \r\nHomepage:   \r\n"
                        "Birthday:   \r\nInformation:\r\n\r\n"));
}

void TestListing::detailedEntry() {
    AddressTable table;
    AddressRecord r;
    r.vn = QStringLiteral("Jürgen");
    r.nn = QStringLiteral("Müller");
    r.tel = QStringLiteral("work: 1;2");
    r.geb = QStringLiteral("01.02.1970");
    r.ort = QStringLiteral("Köln");
    r.str = QStringLiteral("Weg 1");
    r.land = QStringLiteral("DE");
    r.info = QStringLiteral("first line\r\nsecond line");
    r.email = QStringLiteral("a@b.org");
    r.url = QStringLiteral("example.org");
    // The path is set only to show that it stays out: the expected text has no line for it.
    r.bild = QStringLiteral("/never/listed.png");
    table[1] = r;
    table.count = 1;
    // Umlauts are expected as one Latin-1 byte each (FC, F6), not as UTF-8 pairs. The information
    // text keeps its own CR LF, and a blank line closes the entry.
    QCOMPARE(listingText(table, 1, 1, true),
             QByteArray("First Name: J\xFCrgen\r\nFamily Name:M\xFCller\r\nStreet:     Weg 1\r\n"
                        "City:       K\xF6ln\r\nCountry:    DE\r\nPhone:      work: 1;2\r\n"
                        "E-Mails:    a@b.org\r\nHomepage:   example.org\r\n"
                        "Birthday:   01.02.1970\r\nInformation:first line\r\nsecond line\r\n\r\n"));
}

void TestListing::lineCounts() {
    AddressTable table;
    for (int i = 1; i <= 7; ++i)
        table[i].setText(Field::vn, QString::number(i));
    table.count = 7;
    // An entry without line breaks in its information takes ten labelled lines and a blank one, so
    // 7 * 11 = 77.
    QCOMPARE(listingText(table, 1, 7, true).count("\r\n"), 77);
    QCOMPARE(listingText(table, 1, 7, false).count("\r\n"), 7);
    QCOMPARE(listingText(table, 3, 3, false), QByteArray("3  ;  ;  ; \r\n"));
}

QTEST_GUILESS_MAIN(TestListing)
#include "tst_listing.moc"
