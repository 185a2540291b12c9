// vCard reading, writing and the mapping to entries, without any window.
#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/picture_file.h"
#include "core/exchange/names_and_dates.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "core/vcard/vcard_mapping.h"
#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_text.h"
#include "core/vcard/vcard_uid.h"
#include "core/vcard/vcard_writer.h"
#include "support/record_builder.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using Records = QList<AddressRecord>;
using Unplaced = QMap<QString, int>;

namespace {

// Reduces a plan to its records, in plan order, so that a test can compare the whole result with
// one list. What a NewEntry holds besides its record, such as its picture, is left out.
Records planned(const ImportPlan& plan) {
    Records out;
    for (const ImportPlan::NewEntry& entry : plan.toAdd)
        out << entry.record;
    return out;
}

} // namespace

class TestVCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void import_data();
    void import();
    void exportThenImportGivesBackTheBytes_data();
    void exportThenImportGivesBackTheBytes();
    void embeddedPictureIsSavedOnce();
    void duplicatesAndCapacity();
    void noCardIsAnError_data();
    void noCardIsAnError();
    void foldingKeepsCharactersWhole();
    void textEscapes();
    void uidsFollowTheContent();
    void longTextsAreShortenedAndNamed();
    void exportIsWhatPeersRead_data();
    void exportIsWhatPeersRead();
    void codePagesAndEnds_data();
    void codePagesAndEnds();
};

void TestVCard::import_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Records>("entries");
    QTest::addColumn<Unplaced>("unplaced");
    QTest::addColumn<int>("refused");

    // RFC 6350's own example (section 8), shortened.
    QTest::newRow("4.0, RFC example")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Simon Perreault\r\n"
                      "N:Perreault;Simon;;;ing. jr,M.Sc.\r\nBDAY:--0203\r\n"
                      "GENDER:M\r\nLANG;PID=1;PREF=1;TYPE=work:fr\r\n"
                      "ORG;TYPE=work:Viagenie\r\n"
                      "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n Quebec;QC;G1V 2M2;Canada\r\n"
                      "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
                      "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
                      "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
                      "URL;TYPE=home:http://nomis80.org\r\nEND:VCARD\r\n")
        << Records{entry()
                       .vn("Simon")
                       .nn("Perreault")
                       .tel("work: +1-418-656-9254,ext=102;work mobile video text: +1-418-262-6501")
                       .geb("03.02.")
                       .ort("G1V 2M2 Quebec")
                       .str("2875 Laurier, Suite D2-630")
                       .land("Canada")
                       .email("work:simon.perreault@viagenie.ca")
                       .url("http://nomis80.org")}
        << Unplaced{{"ADR (region)", 1},
                    {"GENDER", 1},
                    {"LANG", 1},
                    {"N (title before or after the name)", 1},
                    {"ORG", 1}}
        << 0;

    // A phone's 2.1 export: bare types, QUOTED-PRINTABLE with a soft break, a charset.
    QTest::newRow("2.1, quoted-printable")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3="
               "BCller;J=C3=B6rg\r\n"
               "TEL;CELL;PREF:+49 171 1234567\r\nTEL;HOME;VOICE:030 123\r\n"
               "NOTE;ENCODING=QUOTED-PRINTABLE:Erste Zeile=0D=0AZweite =\r\nZeile\r\n"
               "ADR;HOME;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:;;Hauptstra=DFe 1;K=F6ln;;50667;\r\n"
               "END:VCARD\r\n")
        << Records{entry()
                       .vn(QString::fromUtf8("Jörg"))
                       .nn(QString::fromUtf8("Müller"))
                       .tel("mobile: +49 171 1234567;home: 030 123")
                       .ort(QString::fromUtf8("50667 Köln"))
                       .str(QString::fromUtf8("Hauptstraße 1"))
                       .info("Erste Zeile\r\nZweite Zeile")}
        << Unplaced{} << 0;

    // A mail program's 3.0: grouped properties, TYPE lists in both spellings, a label.
    QTest::newRow("3.0, grouped")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nPRODID:-//Example//Mail 1.0//EN\nN:Doe;Jane;;;\n"
                      "FN:Jane Doe\nitem1.EMAIL;type=INTERNET;type=pref:jane@example.org\n"
                      "item1.X-ABLabel:_$!<Other>!$_\nitem2.TEL;TYPE=CELL,VOICE:555-0100\n"
                      "BDAY:1980-05-24\nCATEGORIES:Friends,Work\nTITLE:Engineer\n"
                      "NOTE:Line one\\nLine two\\, with comma\nEND:VCARD\n")
        << Records{entry()
                       .vn("Jane")
                       .nn("Doe")
                       .tel("mobile: 555-0100")
                       .geb("24.05.1980")
                       .info("Line one\r\nLine two, with comma")
                       .email("other:jane@example.org")}
        << Unplaced{{"CATEGORIES", 1}, {"TITLE", 1}} << 0;

    // A contact server's 4.0 with a data-URI photo and two cards.
    QTest::newRow("4.0, two cards, data photo")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:1\r\nFN:Ann\r\n"
                      "PHOTO:data:image/png;base64,iVBORw0KGgo=\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob Lee\r\nN:Lee;Bob;;;\r\n"
                      "BDAY;VALUE=text:circa 1800\r\nEND:VCARD\r\n")
        << Records{entry().vn("Ann").bild("@/photo-9b6cf8b8b7b8b4a2.png"),
                   entry().vn("Bob").nn("Lee").geb("circa 1800")}
        << Unplaced{} << 0;

    QTest::newRow("unfinished and empty cards")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cut Off\r\nTEL:1\r\n")
        << Records{} << Unplaced{} << 2;

    // An older phone's export ends its lines with CR CR LF.
    QTest::newRow("CR CR LF line ends")
        << QByteArray("BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nN:Doe;John\r\r\n"
                      "TEL;WORK:905-555-1234\r\r\nEMAIL: john@example.org\r\r\n"
                      "ADR:;;Main St;Town;;;Canada\r\r\nEND:VCARD\r\r\n")
        << Records{entry()
                       .vn("John")
                       .nn("Doe")
                       .tel("work: 905-555-1234")
                       .ort("Town")
                       .str("Main St")
                       .land("Canada")
                       .email("john@example.org")}
        << Unplaced{} << 0;

    // One good card, one without END:VCARD, two good: all four are read.
    QTest::newRow("a card without END")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;Al;;;\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:B;Bo;;;\r\nFN:Bo B\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:C;Cy;;;\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:D;Di;;;\r\nEND:VCARD\r\n")
        << Records{entry().vn("Al").nn("A"), entry().vn("Bo").nn("B"), entry().vn("Cy").nn("C"),
                   entry().vn("Di").nn("D")}
        << Unplaced{} << 0;

    // A 2.1 card that carries its agent's card inside: the outer card is read, the inner
    // one named in the report.
    QTest::newRow("a card inside a card")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Boss;Bea\r\nAGENT:\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Aide;Al\r\nEND:VCARD\r\n"
                      "TEL:1\r\nEND:VCARD\r\n")
        << Records{entry().vn("Bea").nn("Boss").tel("1")} << Unplaced{{"AGENT", 1}} << 0;

    // python-vobject writes a data URI in a 3.0 card with its comma escaped.
    QTest::newRow("data URI with an escaped comma")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nN:;Ann;;;\r\n"
                      "PHOTO:data:image/png;base64\\,iVBORw0KGgo=\r\nEND:VCARD\r\n")
        << Records{entry().vn("Ann").bild("@/photo-9b6cf8b8b7b8b4a2.png")} << Unplaced{} << 0;

    // Text that is no picture is not saved as a picture file: half a base64 text, or whole
    // base64 of something else.
    QTest::newRow("pictures that are none")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Ann;;;\r\n"
                      "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ#broken\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;Bo;;;\r\n"
                      "PHOTO;ENCODING=b;TYPE=JPEG:aGVsbG8gd29ybGQ=\r\nEND:VCARD\r\n")
        << Records{entry().vn("Ann"), entry().vn("Bo")}
        << Unplaced{{"PHOTO (a picture that could not be read)", 2}} << 0;

    // Birthdays without a year, as phones and web services and vCard 4.0 write them.
    QTest::newRow("birthdays without a year")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:X;Al;;;\r\n"
                      "BDAY;X-APPLE-OMIT-YEAR=1604:1604-12-31\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Y;Bo;;;\r\nBDAY:--1231\r\nEND:VCARD\r\n")
        << Records{entry().vn("Al").nn("X").geb("31.12."), entry().vn("Bo").nn("Y").geb("31.12.")}
        << Unplaced{} << 0;
    // 1604 alone, as other address books write a birthday without a year.
    QTest::newRow("1604 without the parameter")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:X;Al;;;\r\nBDAY:16040101\r\nEND:VCARD\r\n")
        << Records{entry().vn("Al").nn("X").geb("01.01.")} << Unplaced{} << 0;

    // A company's card: an empty N beside the name in FN; the name is kept.
    QTest::newRow("empty N, the name in FN")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:Apple Computer AG\r\n"
                      "ORG:Apple Computer AG;\r\nX-ABShowAs:COMPANY\r\nEND:VCARD\r\n")
        << Records{entry().vn("Apple Computer AG")} << Unplaced{{"ORG", 1}, {"X-ABSHOWAS", 1}} << 0;

    // No name but the company's: the company is the name (its department stays said).
    QTest::newRow("a company's card, ORG alone")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:;;;;\r\nFN:\r\nORG:ACME Inc.\r\n"
                      "TEL:555 1\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Globex;Sales\r\nEMAIL:s@globex.example\r\n"
                      "END:VCARD\r\n")
        << Records{entry().vn("ACME Inc.").tel("555 1"),
                   entry().vn("Globex").email("s@globex.example")}
        << Unplaced{{"ORG", 1}} << 0;

    // A nameless entry's card (this program's own): FN shows an address or "(no name)".
    QTest::newRow("empty N, FN an address or no name")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:ann@example.org\r\nN:;;;;\r\n"
                      "EMAIL:ann@example.org\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:(no name)\r\nN:;;;;\r\n"
                      "ADR:;;;Town;;;\r\nEND:VCARD\r\n")
        << Records{entry().email("ann@example.org"), entry().ort("Town")} << Unplaced{} << 0;

    // Empty phone and e-mail lines are no items (only a label would be left).
    QTest::newRow("empty TEL and EMAIL")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nTEL;TYPE=CELL:\r\n"
                      "TEL;TYPE=WORK:555\r\nEMAIL;TYPE=HOME: \r\nEND:VCARD\r\n")
        << Records{entry().vn("Ann").nn("Lee").tel("work: 555")} << Unplaced{} << 0;

    // A display name that is not the name is named, not dropped silently; a street in two
    // lines becomes one.
    QTest::newRow("display name and a street in two lines")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;Dr.;\r\nFN:Dr. Ann Lee\r\n"
                      "ADR:;;Main St 1\\nBack house;Town;;;\r\nEND:VCARD\r\n"
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Bob;;;\r\nFN:Bobby\r\nEND:VCARD\r\n")
        << Records{entry().vn("Ann").nn("Lee").ort("Town").str("Main St 1, Back house"),
                   entry().vn("Bob").nn("Lee")}
        << Unplaced{{"FN (a display name other than the name)", 1},
                    {"N (title before or after the name)", 1}}
        << 0;

    // Some programs write UTF-16 with a byte-order mark.
    {
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        const QByteArray wide = utf16(QString::fromUtf8(
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ünal;Zoë;;;\r\nTEL:1\r\nEND:VCARD\r\n"));
        QTest::newRow("UTF-16 with a byte-order mark")
            << wide
            << Records{entry().vn(QString::fromUtf8("Zoë")).nn(QString::fromUtf8("Ünal")).tel("1")}
            << Unplaced{} << 0;
    }

    QTest::newRow("characters the file cannot hold")
        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nN:Nov\xC3\xA1k;Ji\xC5\x99\xC3\xAD;;;\r\nFN:"
                      "x\r\nEND:VCARD\r\n")
        << Records{entry().vn(QString::fromUtf8("Jir\u00ed")).nn(QString::fromUtf8("Nov\u00e1k"))}
        << Unplaced{{"FN (a display name other than the name)", 1}} << 0;
}

// Plans the import of one row and compares the plan, then checks that the report in words says the
// same. Nothing is applied, so the table stays as it was and only the planning is under test.
void TestVCard::import() {
    QFETCH(QByteArray, file);
    QFETCH(Records, entries);
    QTemporaryDir dir;
    AddressTable table;
    const ImportPlan plan = planVCardImport(table, file, dir.path());
    // The rows are built before this temporary folder exists, so they can't name it. Here
    // "@/photo-….png" turns into a path inside the folder; the entries are a fetched copy, so the
    // row itself is not changed.
    for (AddressRecord& expected : entries) {
        if (expected.bild.startsWith(u'@'))
            expected.bild.replace(0, 1, dir.path());
    }
    // This is a changeable copy, because the picture paths are evened out below before the
    // comparison.
    Records got = planned(plan);
    // The picture's name follows its content; only its folder and kind are fixed here.
    for (qsizetype i = 0; i < got.size() && i < entries.size(); ++i) {
        // Only entries expected to have a picture in the folder are treated loosely. The loop
        // stops at the shorter list, so a wrong number of entries doesn't index past the end but
        // shows up in the comparison after it.
        if (entries[i].bild.startsWith(dir.path())) {
            QVERIFY(got[i].bild.startsWith(dir.path() + QStringLiteral("/photo-")));
            QVERIFY(got[i].bild.endsWith(QStringLiteral(".png")));
            // Folder, prefix and ending have been checked by now; taking over the expected path
            // removes the middle part of the name from the comparison, and the other fields are
            // still compared.
            got[i].bild = entries[i].bild;
        }
    }
    // Comparing the lists as a whole also checks the number of entries and their order.
    QCOMPARE(got, entries);
    QTEST(plan.unplaced, "unplaced");
    // QTEST needs the very type of the column, and size() gives a qsizetype, hence the cast to
    // int.
    QTEST(int(plan.refused.size()), "refused");
    const QString report = importReport(plan);
    // The number comes from the row and not from the plan, so the report is checked against the
    // expectation itself, also for a file that yields 0 entries.
    QVERIFY(report.contains(QStringLiteral("Entries to add: %1").arg(entries.size())));
    for (const ImportPlan::Refusal& refusal : plan.refused)
        QVERIFY(report.contains(refusal.reason));
    // Remarks use the same type as refusals but belong to cards that were read: the row without
    // END expects 0 refused cards and 1 remark. The report must show the name together with the
    // reason.
    for (const ImportPlan::Refusal& remark : plan.remarks)
        QVERIFY(report.contains(remark.name + QStringLiteral(": ") + remark.reason));
    // These extra checks hang on the text of the row's name. Whoever renames a row must change the
    // name here too, or the check is skipped without a word.
    if (QTest::currentDataTag() == QLatin1String("a card without END"))
        QCOMPARE(plan.remarks.size(), 1);
    if (QTest::currentDataTag() == QLatin1String("a card inside a card"))
        QCOMPARE(plan.remarks.size(), 1);
    if (QTest::currentDataTag() == QLatin1String("UTF-16 with a byte-order mark"))
        QVERIFY(report.contains(QStringLiteral("read as UTF-16LE")));
    if (QTest::currentDataTag() == QLatin1String("characters the file cannot hold")) {
        // The list names the entry as it will be stored, given name first and with the letter
        // already replaced, not as the card spelled it.
        QCOMPARE(plan.unstorable, QStringList{QString::fromUtf8("Jir\u00ed Nov\u00e1k")});
        QVERIFY(report.contains(QStringLiteral("cannot hold")));
    }
}

void TestVCard::exportThenImportGivesBackTheBytes_data() {
    QTest::addColumn<int>("version");
    // The enum travels through the table as an int and is cast back where the exporter is called.
    QTest::newRow("4.0") << int(VCardVersion::V40);
    QTest::newRow("3.0") << int(VCardVersion::V30);
}

void TestVCard::exportThenImportGivesBackTheBytes() {
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("face.png"));
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(300, 'x'));
    }
    AddressTable table;
    const Records records{
        entry()
            .vn("Ann")
            .nn("Lee")
            .tel("12;34")
            .geb("24.05.1980")
            .ort("Town")
            .str("Main St 1, back")
            .land("Land")
            .info("two\r\nlines; with \\ and ,")
            .email("work:a@example.org;b@example.org")
            .url("http://example.org/a?b=c,d"),
        entry().vn("Bo").tel(";").geb("5.3.1970").bild("http://example.org/p.jpg"),
        entry().nn("Nobody").geb("24.05.").bild(picture),
        entry()
            .vn(QString::fromUtf8("Jörg"))
            .nn(QString::fromUtf8("Größe"))
            .tel("+49 (0)30 1")
            .geb("?")
            .bild(QStringLiteral("/gone/picture.jpg")),
        entry().vn("Long").nn(QString(200, u'x')).geb("sometime"),
        // Labels as typed: the blank after an e-mail label's colon, none after a number's,
        // a label that names no type, an older import's "cell"; a birthday of text beside
        // an information text.
        entry()
            .vn("Labels")
            .tel("Oma: 030 9;work:555;cell: 0172;work mobile: 0173")
            .email("work: a@example.org;Privat:b@example.org")
            .geb("circa 1980")
            .info("first\r\nsecond"),
    };
    for (const AddressRecord& r : records) {
        ++table.count;
        table[table.count] = r;
    }
    const QByteArray exported = exportVCards(table, 1, table.count, VCardVersion(version),
                                             readPictureFile, contentUids(table));
    for (const QByteArray& line : exported.split('\n'))
        QVERIFY2(line.size() <= 76, line.constData()); // 75 octets and the CR

    AddressTable empty;
    empty.count = 0;
    const ImportPlan plan = planVCardImport(empty, exported, dir.path());
    QVERIFY(plan.refused.isEmpty());
    applyImport(empty, plan);
    QCOMPARE(empty.count, table.count);
    // The one difference: a local picture travels inside the card, never by its path (a
    // card is meant for others), and comes back as a file of the picture folder.
    QVERIFY(!exported.contains(picture.toUtf8()));
    QVERIFY(empty[3].text(Field::bild).startsWith(dir.path() + QStringLiteral("/photo-")));
    QFile original(picture), copy(empty[3].text(Field::bild));
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    empty[3].setText(Field::bild, picture);
    // And an item without text is no phone number: "Bo"'s ";" comes back empty.
    QCOMPARE(empty[2].text(Field::tel), QString());
    empty[2].setText(Field::tel, table[2].text(Field::tel));
    QCOMPARE(encodeAddressData(empty), encodeAddressData(table));
    // Every card carries a UID.
    QCOMPARE(exported.count("\r\nUID:"), qsizetype(table.count));
}

// A device claims no size: the bound holds by the bytes read (before, /dev/zero was read
// until memory ran out).
void TestVCard::embeddedPictureIsSavedOnce() {
    // Follows one picture from the base64 text in a card to a file on disk, then offers the same
    // card once more to see that no second entry comes of it.
    QTemporaryDir dir;
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Pic\r\n"
                            "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\nEND:VCARD\r\n";
    AddressTable table;
    table.count = 0;
    ImportPlan plan = planVCardImport(table, card, dir.path());
    QCOMPARE(plan.toAdd.size(), 1);
    // An empty result means that applyImport had nothing to report.
    QVERIFY(applyImport(table, plan).isEmpty());
    // Adding entries must mark the table as changed.
    QVERIFY(table.dataChanged);
    QFile saved(table[1].text(Field::bild));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file must hold the decoded bytes exactly; the picture is stored as it came and not
    // encoded anew.
    QCOMPARE(saved.readAll(), QByteArray::fromBase64("/9j/4AAQSkZJRgABAQ=="));
    QVERIFY(table[1].text(Field::bild).endsWith(QStringLiteral(".jpg")));
    // The same file again: the entry is there already.
    plan = planVCardImport(table, card, dir.path());
    // The picture's file name depends on its content, so the second plan arrives at the same path
    // in the same folder and the entry counts as a duplicate.
    QCOMPARE(plan.toAdd.size(), 0);
    QCOMPARE(plan.duplicates, 1);
}

// Checks how duplicates and a nearly full book work together. The first card equals the entry
// already there; the second takes the last free place; the third equals the second, which is only
// planned so far; the fourth finds no room. That gives 1 to add, 2 duplicates and 1 over capacity.
void TestVCard::duplicatesAndCapacity() {
    QTemporaryDir dir;
    AddressTable table;
    // Only the count is raised, which leaves exactly one free place; the entries from the second
    // on stay blank.
    table.count = AddressTable::capacity - 1;
    table[1] = entry().vn("Ann").nn("Lee").record();
    const QByteArray file = "BEGIN:VCARD\nVERSION:3.0\nN:Lee;Ann;;;\nEND:VCARD\n"
                            "BEGIN:VCARD\nVERSION:3.0\nN:New;One;;;\nEND:VCARD\n"
                            "BEGIN:VCARD\nVERSION:3.0\nN:New;One;;;\nEND:VCARD\n"
                            "BEGIN:VCARD\nVERSION:3.0\nN:New;Two;;;\nEND:VCARD\n";
    const ImportPlan plan = planVCardImport(table, file, dir.path());
    QCOMPARE(plan.toAdd.size(), 1);
    // The third card comes when the last place is already taken, yet it counts as a duplicate and
    // not as over capacity: being known goes before lacking room.
    QCOMPARE(plan.duplicates, 2);
    QCOMPARE(plan.overCapacity, 1);
    QVERIFY(importReport(plan).contains(QStringLiteral("the address book is full")));
}

void TestVCard::noCardIsAnError_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("hello\r\nworld\r\n");
    // The card's end alone doesn't make a card; without BEGIN:VCARD its lines are not read as one.
    QTest::newRow("no begin") << QByteArray("VERSION:3.0\r\nFN:x\r\nEND:VCARD\r\n");
}

void TestVCard::noCardIsAnError() {
    QFETCH(QByteArray, file);
    AddressTable table;
    // No row carries a picture, so the call gets no picture folder.
    const ImportPlan plan = planVCardImport(table, file, QString());
    // A file without any card is something else than a file whose cards were refused, and the
    // report has to say so in words.
    QVERIFY(plan.holdsNothing());
    QVERIFY(importReport(plan).contains(QStringLiteral("no vCard")));
}

// Folds a line of two-byte characters and undoes the folding by hand, so that the check doesn't
// lean on the program's own reader.
void TestVCard::foldingKeepsCharactersWhole() {
    // The line has 5 + 2 × 100 = 205 octets. At most 75 fit on one line, and a continuation line
    // loses one to its leading space, so there are at least three pieces and a cut between two
    // characters is needed at least twice.
    const QByteArray line = "NOTE:" + QString(100, QChar(0x00fc)).toUtf8();
    const QByteArray folded = foldLine(line);
    QByteArray unfolded;
    for (const QByteArray& piece : folded.split('\n')) {
        // The folded text ends with a line break, so splitting at LF leaves an empty piece at the
        // end that is no line.
        if (piece.isEmpty())
            continue;
        QVERIFY(piece.size() <= 76);
        QVERIFY(piece.endsWith('\r'));
        // A continuation line loses its leading space and its CR, the first line only its CR. The
        // text itself has no spaces, so a space at the start of a piece can only come from
        // folding.
        unfolded += piece.startsWith(' ') ? piece.mid(1).chopped(1) : piece.chopped(1);
        // Decoding replaces half a character by U+FFFD, and encoding that gives other bytes, so
        // the comparison fails if a cut went through a character.
        QVERIFY(QString::fromUtf8(piece).toUtf8() == piece); // no character cut in two
    }
    QCOMPARE(unfolded, line);
}

void TestVCard::textEscapes() {
    const QString text = QStringLiteral("a;b,c\\d\r\ne");
    // Semicolon, comma and backslash each get a backslash before them, and CR LF together become a
    // single "\n" escape.
    QCOMPARE(escapeText(text), QStringLiteral("a\\;b\\,c\\\\d\\ne"));
    // The way back gives LF alone, not the CR LF it started from. Code that needs CR LF, as the
    // information text does, has to restore it after unescaping.
    QCOMPARE(unescapeText(escapeText(text)), QStringLiteral("a;b,c\\d\ne"));
    // Only a semicolon without a backslash separates parts and only such a comma separates items.
    // This value has three parts: the items "a;b" and "c", an empty part, and "d".
    const ValueParts parts = structuredParts(u"a\\;b,c;;d");
    QCOMPARE(parts.size(), 3);
    QCOMPARE(joinedItems(parts[0], u"+"), QStringLiteral("a;b+c"));
    QCOMPARE(joinedItems(parts[1], u"+"), QString());
    // Given the raw text, the function splits and unescapes by itself. The empty items at the
    // start and in the middle are dropped, so no doubled separator appears, and the escaped comma
    // stays inside "x,y".
    QCOMPARE(joinedItems(u",x\\,y,,z", u" "), QStringLiteral("x,y z"));
    QCOMPARE(birthdayFromIsoDate(QStringLiteral("19800524")), QStringLiteral("24.05.1980"));
    // A date without a year keeps its closing dot, which makes "24.05." the written form of such a
    // birthday.
    QCOMPARE(birthdayFromIsoDate(QStringLiteral("--05-24")), QStringLiteral("24.05."));
    // A date that doesn't exist gives an empty text rather than a neighbouring day.
    QCOMPARE(birthdayFromIsoDate(QStringLiteral("1980-02-30")), QString());
}

// A card's UID is a name-based UUID (version 5) of the entry's content and how many equal
// entries came before it; the values are pinned (Python's uuid.uuid5 made them), so the
// UIDs in exports and sync states already made stay what they are.
void TestVCard::uidsFollowTheContent() {
    AddressTable table;
    const AddressRecord joerg = entry()
                                    .vn(QString::fromUtf8("J\u00f6rg"))
                                    .nn(QString::fromUtf8("Gr\u00f6\u00dfe"))
                                    .tel("work: 555 12")
                                    .geb("24.05.1980")
                                    .info("two\r\nlines")
                                    .email("a@example.org");
    // The same entry stands first and third, with another between them, so equal content must
    // still lead to two different UIDs. The braced list needs elements of one type, hence the call
    // of record() on the builder.
    for (const AddressRecord& r : {joerg, entry().vn("Other").record(), joerg}) {
        ++table.count;
        table[table.count] = r;
    }
    const QStringList uids = contentUids(table);
    // The second UID is compared with itself, so only the first and third are pinned here, along
    // with the number of UIDs; the form of the second is checked below.
    QCOMPARE(uids, (QStringList{QStringLiteral("8890786c-a091-5a11-85f7-b67d7c6a5b3c"), uids[1],
                                QStringLiteral("41060dd1-8648-5860-853d-3d616f5dee9f")}));
    // The second argument is the number of equal entries before this one, 0 for the first.
    QCOMPARE(contentUid(joerg, 0), uids[0]);
    // Qt calls version 5 Sha1, after the hash it is made with.
    QCOMPARE(QUuid(uids[1]).version(), QUuid::Sha1);
    QCOMPARE(QUuid(uids[1]).variant(), QUuid::DCE);
    // A second call gives the same list, so nothing random and no time goes into a UID.
    QCOMPARE(contentUids(table), uids);
}

// A text longer than the data file holds is cut when planned, so the report names it before
// anything is added, and the same card read again is known as the entry it made.
void TestVCard::longTextsAreShortenedAndNamed() {
    // Both texts are over the limit, the note with 40000 characters and the address with 33019, so
    // one entry has two shortened fields to name.
    const QByteArray card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nNOTE:" + QByteArray(40000, 'n') +
        "\r\nURL:http://example.org/" + QByteArray(33000, 'u') + "\r\nEND:VCARD\r\n";
    QTemporaryDir dir;
    AddressTable table;
    const ImportPlan plan = planVCardImport(table, card, dir.path());
    QCOMPARE(plan.shortened, QStringList{QStringLiteral("Ann Lee (information, homepage)")});
    QCOMPARE(plan.toAdd.size(), 1);
    // The limit counts bytes while size() counts characters; they agree here because the note is
    // plain ASCII.
    QCOMPARE(plan.toAdd[0].record.info.size(), qsizetype(maxFieldBytes));
    QVERIFY(importReport(plan).contains(
        QStringLiteral("kept shortened:\n  Ann Lee (information, homepage)")));
    applyImport(table, plan);
    // The card still brings the long texts, but they are cut before the search for duplicates, so
    // they match what the book now holds. Compared uncut, the card would be added again at each
    // import.
    const ImportPlan again = planVCardImport(table, card, dir.path());
    QCOMPARE(again.toAdd.size(), 0);
    QCOMPARE(again.duplicates, 1);
}

// The guiless main sets up a QCoreApplication only, so the test runs without a display. The moc
// file is included after it because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"

// What others find in our cards: one NOTE, labels as TYPE and never in the value, pictures
// with VALUE=uri where the value is an address.
void TestVCard::exportIsWhatPeersRead_data() {
    QTest::addColumn<AddressRecord>("record");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArrayList>("absent");
    const auto v3 = int(VCardVersion::V30);
    const auto v4 = int(VCardVersion::V40);
    QTest::newRow("a birthday of text, 3.0: the one NOTE")
        << AddressRecord(entry().vn("A").geb("circa 1980").info("likes tea")) << v3
        << QByteArrayList{"NOTE;X-VELMORA-BIRTHDAY=10:Birthday: circa 1980\\nlikes tea"}
        << QByteArrayList{"BDAY", "X-VELMORA-FIELD"};
    QTest::newRow("a birthday of text, 4.0: BDAY of text")
        << AddressRecord(entry().vn("A").geb("circa 1980").info("likes tea")) << v4
        << QByteArrayList{"BDAY;VALUE=text:circa 1980", "NOTE:likes tea"}
        << QByteArrayList{"X-VELMORA-FIELD", "Birthday:"};
    QTest::newRow("labels")
        << AddressRecord(entry()
                             .vn("A")
                             .tel("Oma: 030 9;mobile: 0171;cell: 0172")
                             .email("work: a@example.org;home:b@example.org;Privat:c@example.org"))
        << v3
        << QByteArrayList{"TEL;TYPE=X-Oma:030 9",
                          "TEL;TYPE=cell:0171",
                          "TEL;TYPE=cell;X-VELMORA-LABEL=\"cell: \":0172",
                          "EMAIL;TYPE=work;X-VELMORA-LABEL=\"work: \":a@example.org",
                          "EMAIL;TYPE=home:b@example.org",
                          "EMAIL;TYPE=X-Privat:c@example.org"}
        // No item in a group: KDE's contacts library would drop it.
        << QByteArrayList{"TEL:Oma", ":work:", ": a@", "item1."};
    QTest::newRow("a picture's address, 4.0")
        << AddressRecord(entry().vn("A").bild("http://example.org/a.jpg")) << v4
        << QByteArrayList{"PHOTO;VALUE=uri:http://example.org/a.jpg"} << QByteArrayList{};
}

void TestVCard::exportIsWhatPeersRead() {
    QFETCH(AddressRecord, record);
    QFETCH(int, version);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArrayList, absent);
    AddressTable table;
    table.count = 1;
    table[1] = record;
    const QByteArray exported =
        exportVCards(table, 1, 1, VCardVersion(version), readPictureFile, contentUids(table));
    const QByteArrayList written = exported.split('\n');
    for (const QByteArray& line : lines)
        QVERIFY2(written.contains(line + '\r'), line + "\nnot in\n" + exported);
    for (const QByteArray& piece : absent)
        QVERIFY2(!exported.contains(piece), piece + "\nin\n" + exported);
    QCOMPARE(exported.count("\r\nNOTE"), qsizetype(record.info.isEmpty() ? 0 : 1));
    // And it comes back as it was.
    AddressTable back;
    back.count = 0;
    applyImport(back, planVCardImport(back, exported, QString()));
    QCOMPARE(back.count, 1);
    QCOMPARE(back[1].toRecord(), record);
}

// Files from phones that write their own code page, UTF-16 without a mark, a CHARSET of
// 2.1, an END with a dot: the names arrive whole and the report says how it was read.
void TestVCard::codePagesAndEnds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("encoding");
    const auto cards = [](const char* utf8Names[], int n, const char* codec) {
        QString text;
        for (int i = 0; i < n; ++i)
            text +=
                QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%1\r\nNOTE:%1\r\nEND:VCARD\r\n")
                    .arg(QString::fromUtf8(utf8Names[i]));
        QStringEncoder encoder(codec);
        return QByteArray(encoder(text));
    };
    const char* japanese[] = {"山田太郎", "鈴木花子", "佐藤次郎の会社"};
    const char* russian[] = {"Иван Петров", "Мария Иванова", "Сергей Смирнов"};
    QTest::newRow("Shift_JIS") << cards(japanese, 3, "Shift_JIS")
                               << QStringList{"山田太郎", "鈴木花子", "佐藤次郎の会社"}
                               << "Shift_JIS";
    QTest::newRow("KOI8-R") << cards(russian, 3, "KOI8-R")
                            << QStringList{"Иван Петров", "Мария Иванова", "Сергей Смирнов"}
                            << "KOI8-R";
    QTest::newRow("UTF-16 without a mark")
        << cards(japanese, 1, "UTF-16LE") << QStringList{"山田太郎"} << "UTF-16LE";
    // A CHARSET of its own on a line holds, also in a file that is otherwise UTF-8.
    QTest::newRow("2.1 CHARSET, quoted-printable")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                      "FN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=8E=52=93=63\r\n"
                      "END:VCARD\r\n")
        << QStringList{"山田"} << "";
    QTest::newRow("END:VCARD. as some phones write it")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ann\r\nEND:VCARD.\r\n"
                      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Bob\r\nEND:VCARD.\r\n")
        << QStringList{"Ann", "Bob"} << "";
}

void TestVCard::codePagesAndEnds() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    const VCardReadResult read = readVCards(file);
    QStringList got;
    for (const VCard& card : read.cards)
        got << unescapeText(card.first(QStringLiteral("FN"))->value);
    QCOMPARE(got, names);
    QVERIFY(read.refused.isEmpty() && read.cutCards.isEmpty());
    QTEST(read.encoding, "encoding");
}
