/*
 * Checks the way from CSV bytes to address book entries and back. CsvColumns matches a header to
 * the fields of an entry and turns one row at a time into an ImportedEntry; planCsvImport does so
 * for a whole file and compares the rows with the table, importReport puts the plan into words,
 * and applyImport carries it out. exportCsv goes the other way, and the round-trip tests hand its
 * bytes straight to planCsvImport. Tables are numbered from 1 and count says how many entries are
 * in use, so a test sets both before it plans or exports.
 */
#include "core/csv/csv_columns.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/data/address_table.h"
#include "core/data/data_file.h"

#include <QStringEncoder>
#include <QTest>

// Rows of CSV files as Outlook, Thunderbird and Google write them (headers after their
// published column lists), as entries.
class TestCsvColumns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAsEntries_data();
    void rowsAsEntries();
    void unknownHeader();
    void planAndReport();
    void exportReadsBack();
    void blanksAndLineBreaksAtTheEndsComeBack_data();
    void blanksAndLineBreaksAtTheEndsComeBack();
    void otherProgramsPaddingGoes();
    void aHeaderAloneIsSaidSo();
    void noNulInAnyText();
    void formulasGoAsText_data();
    void formulasGoAsText();
    void thunderbirdInJapanese();
};

namespace {

// A plain split that knows no quotes, so a cell in these tests can't hold the separator itself.
// Empty parts are kept: ",,Display Only" gives two empty cells before the name, and the columns
// stay in step with the header.
QStringList cells(const char* text, QChar separator = u',') {
    return QString::fromUtf8(text).split(separator);
}

// Fields not listed stay as a new AddressRecord has them, which lets a test compare whole records
// and notice a field filled by mistake. When a field is listed twice, the later text wins.
AddressRecord entry(std::initializer_list<std::pair<Field, const char*>> texts) {
    AddressRecord r;
    for (const auto& [field, text] : texts)
        r[field] = QString::fromUtf8(text);
    return r;
}

} // namespace

// The last column lists what the row held but the entry could not take, in the order it is
// reported: a bare header name, or a description with the value in brackets.
void TestCsvColumns::rowsAsEntries_data() {
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<AddressRecord>("record");
    QTest::addColumn<QStringList>("unplaced");

    // The middle name joins the first, and the line break in the notes becomes CR LF. 1/15/1970
    // can only be read with the month first, as there is no month 15. The e-mail type SMTP is
    // neither kept nor reported, and the second address is reported once, by its street, with no
    // separate word on its city.
    QTest::newRow("Outlook, English")
        << cells("First Name,Middle Name,Last Name,Business Phone,Home Phone,Mobile Phone,"
                 "E-mail Address,E-mail Type,E-mail 2 Address,Home Street,Home City,"
                 "Home Postal Code,Home State,Home Country/Region,Business Street,Business City,"
                 "Birthday,Notes,Web Page,Company")
        << cells("Anna,Maria,Berg,030 1,030 2,0170 3,anna@ex.org,SMTP,a2@ex.org,Weg 1,Berlin,"
                 "10115,BE,Germany,Work St 5,Potsdam,1/15/1970,line1\nline2,www.anna.de,ACME")
        << entry({{Field::vn, "Anna Maria"},
                  {Field::nn, "Berg"},
                  {Field::tel, "work: 030 1;home: 030 2;mobile: 0170 3"},
                  {Field::email, "anna@ex.org;a2@ex.org"},
                  {Field::str, "Weg 1"},
                  {Field::ort, "10115 Berlin"},
                  {Field::land, "Germany"},
                  {Field::geb, "15.01.1970"},
                  {Field::info, "line1\r\nline2"},
                  {Field::url, "www.anna.de"}})
        << QStringList{"Company", "region of the address", "a further address (Work St 5)"};
    // The birthday 0.0.00 stands for none: the field stays empty and nothing is reported. The
    // postal code goes before the city although its column comes after it.
    QTest::newRow("Outlook, German, no birthday")
        << cells("Vorname;Nachname;Telefon geschäftlich;Mobiltelefon;E-Mail-Adresse;"
                 "Straße privat;Ort privat;Postleitzahl privat;Land/Region privat;Geburtstag;"
                 "Notizen",
                 u';')
        << cells("Jürgen;Müller;0221 1;0171 2;j@m.de;Domstraße 1;Köln;50667;Deutschland;0.0.00;"
                 "Hallo",
                 u';')
        << entry({{Field::vn, "Jürgen"},
                  {Field::nn, "Müller"},
                  {Field::tel, "work: 0221 1;mobile: 0171 2"},
                  {Field::email, "j@m.de"},
                  {Field::str, "Domstraße 1"},
                  {Field::ort, "50667 Köln"},
                  {Field::land, "Deutschland"},
                  {Field::info, "Hallo"}})
        << QStringList{};
    // With both name cells empty the display name becomes the first name. The second address line
    // is joined on with a comma, the empty mobile number leaves no bare "mobile:" behind, and
    // 1980, 2 and 29 make a real date, 1980 being a leap year.
    QTest::newRow("Thunderbird, English: a display name only, the birthday in three columns")
        << cells("First Name,Last Name,Display Name,Primary Email,Secondary Email,Work Phone,"
                 "Mobile Number,Home Address,Home Address 2,Home City,Home ZipCode,Home Country,"
                 "Web Page 1,Web Page 2,Birth Year,Birth Month,Birth Day,Notes")
        << cells(",,Display Only,x@y.org,,555,,Main St,Apt 2,Springfield,12345,USA,http://a,"
                 "http://b,1980,2,29,")
        << entry({{Field::vn, "Display Only"},
                  {Field::tel, "work: 555"},
                  {Field::email, "x@y.org"},
                  {Field::str, "Main St, Apt 2"},
                  {Field::ort, "12345 Springfield"},
                  {Field::land, "USA"},
                  {Field::geb, "29.02.1980"},
                  {Field::url, "http://a"}})
        << QStringList{"a further web page (http://b)"};
    // The same header holds the whole date in the German Outlook row above; here the year and
    // month columns beside it make it the day alone. Day 7 and month 3 with an empty year give
    // "07.03.", with the closing dot and no year.
    QTest::newRow("Thunderbird, German: \"Geburtstag\" is the day, no year")
        << cells("Vorname,Nachname,Primäre E-Mail-Adresse,Tel. privat,Geburtsjahr,Geburtsmonat,"
                 "Geburtstag")
        << cells("Eva,Koch,e@k.de,089 5,,3,7")
        << entry({{Field::vn, "Eva"},
                  {Field::nn, "Koch"},
                  {Field::tel, "home: 089 5"},
                  {Field::email, "e@k.de"},
                  {Field::geb, "07.03."}})
        << QStringList{};
    // Three colons part two numbers in one cell, and both get the kind of their column: "0170 1
    // ::: 0170 2" under Mobile becomes two mobile numbers. The asterisk before Work is dropped,
    // and --05-04 is month and day without a year. The full name and the formatted address only
    // repeat what other columns give, so they are not reported. Phone labels are followed by a
    // blank, e-mail labels are not.
    QTest::newRow("Google: numbered items, their kinds, several values in one cell")
        << cells("Name,Given Name,Family Name,Birthday,E-mail 1 - Type,E-mail 1 - Value,"
                 "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,"
                 "Address 1 - Type,Address 1 - Formatted,Address 1 - Street,Address 1 - City,"
                 "Address 1 - Postal Code,Address 1 - Country,Website 1 - Type,Website 1 - Value")
        << cells("Zoë Ng,Zoë,Ng,--05-04,* Work,z@ng.org,Mobile,0170 1 ::: 0170 2,Home,030 9,"
                 "Home,Street 3 Hamburg,Street 3,Hamburg,20095,Germany,Profile,http://z")
        << entry({{Field::vn, "Zoë"},
                  {Field::nn, "Ng"},
                  {Field::tel, "mobile: 0170 1;mobile: 0170 2;home: 030 9"},
                  {Field::email, "work:z@ng.org"},
                  {Field::str, "Street 3"},
                  {Field::ort, "20095 Hamburg"},
                  {Field::land, "Germany"},
                  {Field::geb, "04.05."},
                  {Field::url, "http://z"}})
        // The kinds of an address and of a web page have no place: said, not dropped.
        << QStringList{"Address 1 - Type", "Website 1 - Type"};
    // The kinds stand in brackets in these headers. The e-mail column names no kind, so its
    // address gets no label, unlike those of the Roundcube row below.
    QTest::newRow("Outlook.com, German; one address an e-mail column alone")
        << cells("Vorname;Nachname;Telefon (privat);Telefon (geschäftlich);E-Mail", u';')
        << cells("Ida;Rot;030 1;030 2;ida@rot.de", u';')
        << entry({{Field::vn, "Ida"},
                  {Field::nn, "Rot"},
                  {Field::tel, "home: 030 1;work: 030 2"},
                  {Field::email, "ida@rot.de"}})
        << QStringList{};
    QTest::newRow("Roundcube: e-mail addresses by kind")
        << cells("First Name,Last Name,Email Home,Email Work,Email Other")
        << cells("Max,Hahn,m@home.de,m@work.de,m@else.de")
        << entry({{Field::vn, "Max"},
                  {Field::nn, "Hahn"},
                  {Field::email, "home:m@home.de;work:m@work.de;other:m@else.de"}})
        << QStringList{};
    // 3/4/1975 could be read either way; with slashes the month is expected first, so it is 4
    // March even under a French header.
    QTest::newRow("Outlook, French")
        << cells("Prénom;Nom;Téléphone (bureau);Tél. mobile;Adresse de messagerie;"
                 "Rue (domicile);Ville (domicile);Code postal (domicile);Anniversaire;Notes",
                 u';')
        << cells("Luc;Petit;01 2;06 3;luc@petit.fr;1 rue Bleue;Paris;75009;3/4/1975;Salut", u';')
        << entry({{Field::vn, "Luc"},
                  {Field::nn, "Petit"},
                  {Field::tel, "work: 01 2;mobile: 06 3"},
                  {Field::email, "luc@petit.fr"},
                  {Field::str, "1 rue Bleue"},
                  {Field::ort, "75009 Paris"},
                  {Field::geb, "04.03.1975"},
                  {Field::info, "Salut"}})
        << QStringList{};
    // A date that starts with the year runs on to month and day: 1980/1/2 is 2 January. Without a
    // postal code the city stands alone, with no blank before it.
    QTest::newRow("Outlook, Japanese")
        << cells("姓,名,携帯電話,電子メール アドレス,市町村 (自宅),誕生日,メモ")
        << cells("山田,太郎,090 1,taro@example.jp,東京,1980/1/2,こんにちは")
        << entry({{Field::vn, "太郎"},
                  {Field::nn, "山田"},
                  {Field::tel, "mobile: 090 1"},
                  {Field::email, "taro@example.jp"},
                  {Field::ort, "東京"},
                  {Field::geb, "02.01.1980"},
                  {Field::info, "こんにちは"}})
        << QStringList{};
    // Two languages in one header, so two columns can mean the same field. The empty "Cognome"
    // must not wipe out the "Ruiz" already read from "Apellidos", while the second mobile number
    // is added to the first.
    QTest::newRow("Outlook, Spanish and Italian")
        << cells("Nombre,Apellidos,Móvil,Cognome,Cellulare,Compleanno")
        << cells("Ana,Ruiz,600 1,,333 2,")
        << entry({{Field::vn, "Ana"},
                  {Field::nn, "Ruiz"},
                  {Field::tel, "mobile: 600 1;mobile: 333 2"}})
        << QStringList{};
    // The row has two cells for three columns; the missing one counts as empty and must not be
    // read past the end of the list.
    QTest::newRow("a birthday that is no date stays a text; a row shorter than the header")
        << cells("First Name,Birthday,Notes") << cells("Ann,soon")
        << entry({{Field::vn, "Ann"}, {Field::geb, "soon"}}) << QStringList{};
}

void TestCsvColumns::rowsAsEntries() {
    QFETCH(QStringList, header);
    QFETCH(QStringList, row);
    QFETCH(AddressRecord, record);
    QFETCH(QStringList, unplaced);
    const CsvColumns columns(header);
    QVERIFY(columns.known());
    const ImportedEntry got = columns.entryOf(row);
    // The cast relies on the Field values running from 0 without gaps. The loop also covers the
    // fields that entry() left unset, so a value put into the wrong field fails here.
    for (int f = 0; f < AddressRecord::fieldCount; ++f)
        QCOMPARE(got.record[Field(f)], record[Field(f)]);
    QCOMPARE(got.unplaced, unplaced);
    QVERIFY(!got.empty);
}

// entryOf() may be called even when known() is false: it then gives an empty entry and names both
// columns as unplaced, so nothing in the row is lost in silence.
void TestCsvColumns::unknownHeader() {
    const CsvColumns columns(QStringList{"Artikel", "Preis"});
    QVERIFY(!columns.known());
    const ImportedEntry got = columns.entryOf(QStringList{"Tisch", "12"});
    QVERIFY(got.empty);
    QCOMPARE(got.unplaced, (QStringList{"Artikel", "Preis"}));
}

// A file's rows planned as the vCard import plans cards: duplicates of the book's entries
// and of rows before skipped, a row with nothing to keep refused, columns without a place
// counted; the book changes only when the plan is carried out.
void TestCsvColumns::planAndReport() {
    AddressTable table;
    // The label "home: " is what the importer gives a number from the "Home Phone" column. Without
    // it the first row of the file would not be equal to this entry.
    table[1] = entry({{Field::vn, "Anna"}, {Field::nn, "Berg"}, {Field::tel, "home: 1"}});
    table.count = 1;
    // A lone \xFC or \xF6 between ASCII letters is not valid UTF-8, which makes the reader fall
    // back to Windows-1252. The four rows are, in order, an entry of the book, a new one, one with
    // nothing to keep, and a repeat of the second.
    const QByteArray file("First Name;Last Name;Home Phone;Company\r\n"
                          "Anna;Berg;1;ACME\r\n"
                          "J\xFCrgen;K\xF6hler;2;\r\n"
                          ";;;ACME\r\n"
                          "J\xFCrgen;K\xF6hler;2;\r\n");
    const ImportPlan plan = planCsvImport(table, file);
    QCOMPARE(plan.itemsRead, 4);
    QCOMPARE(plan.toAdd.size(), 1);
    QCOMPARE(plan.toAdd[0].record.nn, QString::fromUtf8("Köhler"));
    // Anna's row equals the entry in the book although it also has a company, and the last row
    // equals one planned before it: 1 + 1 = 2.
    QCOMPARE(plan.duplicates, 2);
    QCOMPARE(plan.refused.size(), 1);
    // The header counts as row 1, so the third row of data is row 4, as a spreadsheet would number
    // it.
    QCOMPARE(plan.refused[0].name, QStringLiteral("(row 4)"));
    // The one row counted is Anna's, so a row skipped as a duplicate still counts here; the empty
    // company cells of the other rows do not.
    QCOMPARE(plan.unplaced.value(QStringLiteral("Company")), 1); // not of the refused row
    // Split into lines because contains() on a list asks for a whole equal item: a line with more
    // text, or without its two leading blanks, would not match.
    const QStringList report = importReport(plan).split(u'\n');
    for (const char* line : {"Rows read: 4", "Entries to add: 1",
                             "Skipped: 2 row(s) equal to an entry already in the book",
                             "Rows refused:", "  (row 4): it holds nothing an entry can keep",
                             "The file was read as Windows-1252.", "  Company on 1 row(s)"})
        QVERIFY2(report.contains(QString::fromLatin1(line)), line);
    // Planning must leave the book alone, so the count is checked before and after applyImport().
    // The new entry goes in after the last one, at number 2.
    QCOMPARE(table.count, 1);
    applyImport(table, plan);
    QCOMPARE(table.count, 2);
    QCOMPARE(table[2].text(Field::tel), QStringLiteral("home: 2"));

    // No column is known here, so the plan is empty in a way that the report has to explain at its
    // very start.
    const ImportPlan none = planCsvImport(table, "Artikel,Preis\nTisch,12\n");
    QVERIFY(none.holdsNothing());
    QVERIFY(importReport(none).startsWith(QStringLiteral("The file holds no addresses")));
}

// What this program writes reads back as the same entries, and so the same data file.
void TestCsvColumns::exportReadsBack() {
    AddressTable table;
    // One entry with the cases that are hard to bring back: a euro sign, a phone number without a
    // label beside two with one, a birthday without a year, the separator and quotes inside a
    // street, a line break in the notes, and an e-mail label of the user's own.
    table[1] = entry({{Field::vn, "Jürgen"},
                      {Field::nn, "Müller-€"},
                      {Field::tel, "work: 030 1;home: 030 2;0170 3"},
                      {Field::geb, "03.02."},
                      {Field::ort, "10115 Berlin"},
                      {Field::str, "Weg 1, \"Hof\""},
                      {Field::land, "Deutschland"},
                      {Field::info, "two\r\nlines; a, b"},
                      {Field::email, "a@b.org;private:c@d.org"},
                      {Field::url, "http://example.org/?a=1,2"},
                      {Field::bild, "/pics/a.png"}});
    table[2] = entry({{Field::vn, "Bert"}});
    // An entry without a first name, with a phone label that is no usual kind. 1981 had no 29
    // February, so the birthday must pass through as text and not be moved to another day.
    table[3] = entry({{Field::nn, "Cox"},
                      {Field::tel, "GRAND_CENTRAL: 555"},
                      {Field::geb, "29.02.1981"}}); // no date, kept as the text it is
    table.count = 3;
    // Both numbers are included: 1 to 3 writes three entries.
    const QByteArray file = exportCsv(table, 1, 3);
    // The byte order mark tells readers that the file is UTF-8. It stands in a literal of its own
    // because an F directly after \xBF would be taken as another hex digit of the escape.
    QVERIFY(file.startsWith("\xEF\xBB\xBF"
                            "First Name,Last Name,Birthday,Notes,Web Page,"));
    AddressTable back;
    back.count = 0;
    const ImportPlan plan = planCsvImport(back, file);
    QCOMPARE(plan.toAdd.size(), 3);
    QVERIFY(plan.unplaced.isEmpty());
    applyImport(back, plan);
    QCOMPARE(back.count, 3);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(back[i].toRecord(), table[i].toRecord());
    // Goes further than the records above: the two books must also give the same bytes when saved.
    QCOMPARE(encodeAddressData(back), encodeAddressData(table));

    // An e-mail label typed with a blank after its colon: the address alone in its
    // column, as peers need it; it comes back in the book's one spelling.
    table[1].setText(Field::email, QStringLiteral("work: a@b.org"));
    // In the check below the label and the address sit in neighbouring cells at the end of the
    // row, and the blank between them is gone.
    const QByteArray spaced = exportCsv(table, 1, 1);
    QVERIFY2(spaced.contains(",work,a@b.org\r\n"), spaced.constData());
    // A count of 0 empties the book again, so that the entry lands at number 1.
    back.count = 0;
    // The inner call is finished before applyImport() starts, so the plan is made against the
    // still empty book.
    applyImport(back, planCsvImport(back, spaced));
    QCOMPARE(back[1].text(Field::email), QStringLiteral("work:a@b.org"));
}

// Each text has blanks, a tab or line breaks at an end, which trimming would lose. The last one
// would be trimmed to nothing and then look like an entry without a family name.
void TestCsvColumns::blanksAndLineBreaksAtTheEndsComeBack_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("first name in blanks") << int(Field::vn) << " Ann ";
    QTest::newRow("street after a blank") << int(Field::str) << " Main St 1";
    QTest::newRow("city before a tab") << int(Field::ort) << "Bonn\t";
    QTest::newRow("information after a line break") << int(Field::info) << "\r\nsecond line";
    QTest::newRow("information before line breaks") << int(Field::info) << "first line\r\n\r\n";
    QTest::newRow("family name of blanks only") << int(Field::nn) << "   ";
}

// Our own export read back is the book as it was: a quoted cell is text as written.
void TestCsvColumns::blanksAndLineBreaksAtTheEndsComeBack() {
    QFETCH(int, field);
    QFETCH(QString, text);
    AddressTable table;
    // "Zed" keeps the row from being empty when the tested field holds only blanks. The bytes from
    // toUtf8() live until the statement ends, long enough for entry() to copy them.
    table[1] = entry({{Field::vn, "Zed"}, {Field(field), text.toUtf8()}});
    if (Field(field) == Field::vn)
        table[1].setText(Field::vn, text);
    table.count = 1;
    AddressTable back;
    back.count = 0;
    const ImportPlan plan = planCsvImport(back, exportCsv(table, 1, 1));
    QCOMPARE(plan.toAdd.size(), 1);
    QCOMPARE(plan.toAdd[0].record[Field(field)], text);
}

void TestCsvColumns::otherProgramsPaddingGoes() {
    // Cells another program padded without quotes are taken without the padding.
    AddressTable back;
    back.count = 0;
    // The header is padded too: "First Name " must still find its column. This is the counterpart
    // of the quoted cells above, where the same blanks are kept.
    const ImportPlan plan =
        planCsvImport(back, QByteArray("First Name , Last Name\n  Ann  ,\tLee \n"));
    QCOMPARE(plan.toAdd.size(), 1);
    QCOMPARE(plan.toAdd[0].record.vn, QStringLiteral("Ann"));
    QCOMPARE(plan.toAdd[0].record.nn, QStringLiteral("Lee"));
}

void TestCsvColumns::aHeaderAloneIsSaidSo() {
    AddressTable back;
    back.count = 0;
    // The columns are known but no row follows. The plan has nothing to add, and the report must
    // give that reason.
    const ImportPlan plan =
        planCsvImport(back, QByteArray("First Name,Last Name,E-mail Address\r\n"));
    QVERIFY(plan.toAdd.isEmpty());
    const QString report = importReport(plan);
    QVERIFY2(report.contains(QStringLiteral("names its columns but holds no rows")),
             qPrintable(report));
}

void TestCsvColumns::noNulInAnyText() {
    AddressTable back;
    back.count = 0;
    // The length is given because a QByteArray made from a plain literal would end at the first
    // NUL, after "An". It is 22 bytes for the header line and 12 for the row. The NULs are taken
    // out, so "An" and "n" close up to "Ann".
    const ImportPlan plan =
        planCsvImport(back, QByteArray("First Name,Last Name\r\nAn\0n,\0Lee\0\r\n", 34));
    QCOMPARE(plan.toAdd.size(), 1);
    QCOMPARE(plan.toAdd[0].record.vn, QStringLiteral("Ann"));
    QCOMPARE(plan.toAdd[0].record.nn, QStringLiteral("Lee"));
}

// The macro writes main() and needs only the class declaration, so the tests defined below it run
// as well.
QTEST_GUILESS_MAIN(TestCsvColumns)
#include "tst_csv_columns.moc"

// A cell a spreadsheet would run goes with an apostrophe before it and comes back as the
// text it was; a number with its sign stays bare, as address books need it.
void TestCsvColumns::formulasGoAsText_data() {
    // The second column is the cell as it stands in the file, with its quotes if it needs them.
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("written");
    // Two steps on one cell: the apostrophe goes before the text, then the whole is quoted because
    // it holds quotes, and these are doubled.
    QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                       << "\"'=HYPERLINK(\"\"http://x\"\")\"";
    QTest::newRow("+ with letters") << "+cmd|' /C calc'!A0"
                                    << "'+cmd|' /C calc'!A0";
    // Digits alone don't make it harmless to a spreadsheet: the second sign turns it into a sum,
    // whereas "-5" below is just a number.
    QTest::newRow("- as a sum") << "-2+3"
                                << "'-2+3";
    QTest::newRow("a signed number") << "-5"
                                     << "-5"; // no call, no reference
    QTest::newRow("- with letters") << "-A1"
                                    << "'-A1";
    QTest::newRow("@") << "@SUM(A1)"
                       << "'@SUM(A1)";
    // The text already looks like a marked cell. It gets a second apostrophe because reading takes
    // one off: "''=1" comes back as "'=1", while a single one would come back as "=1".
    QTest::newRow("already marked") << "'=1"
                                    << "''=1";
    // No formula follows the apostrophe, so none is added on writing and none may be taken off on
    // reading.
    QTest::newRow("an apostrophe alone") << "'tis"
                                         << "'tis";
}

void TestCsvColumns::formulasGoAsText() {
    QFETCH(QString, notes);
    QFETCH(QString, written);
    AddressTable table;
    table.count = 1;
    // The phone number begins with a plus sign but holds only digits and blanks after it, so it
    // has to be written without an apostrophe.
    table[1] = entry({{Field::vn, "Ann"}, {Field::tel, "+49 30 1234"}});
    table[1].setText(Field::info, notes);
    const QByteArray file = exportCsv(table, 1, 1);
    const QString text = QString::fromUtf8(file);
    // The commas on both sides make the match exact: ",-5," is not found in ",'-5,". This works
    // because the notes are neither the first nor the last column.
    QVERIFY2(text.contains(u',' + written + u','), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(",+49 30 1234")), qPrintable(text));
    AddressTable back;
    back.count = 0;
    applyImport(back, planCsvImport(back, file));
    QCOMPARE(back[1].text(Field::info), notes);
    QCOMPARE(back[1].text(Field::tel), QStringLiteral("+49 30 1234"));
}

// Thunderbird's export in Japanese: its own column names, in Shift_JIS; "誕生日" is the day
// beside the year and the month.
void TestCsvColumns::thunderbirdInJapanese() {
    const QString text = QString::fromUtf8(
        "名,姓,表示名,メールアドレス,勤務先の電話番号,携帯電話番号,番地 (自宅),市区町村 (自宅),"
        "郵便番号 (自宅),誕生年,誕生月,誕生日,メモ\r\n"
        "太郎,山田,山田 太郎,taro@example.jp,03 1234,090 5678,千代田1-1,千代田区,100-0001,1980,"
        "5,24,東京都千代田区のお客様\r\n");
    // Asked for by name, as Shift_JIS is not one of the values of QStringConverter::Encoding.
    QStringEncoder encoder("Shift_JIS");
    const QByteArray bytes = encoder(text);
    AddressTable table;
    table.count = 0;
    const ImportPlan plan = planCsvImport(table, bytes);
    QCOMPARE(plan.encoding, QStringLiteral("Shift_JIS"));
    QCOMPARE(plan.toAdd.size(), 1);
    // The display name only repeats the two names, so it is not reported as left over.
    QVERIFY2(plan.unplaced.isEmpty(), qPrintable(importReport(plan)));
    const AddressRecord& r = plan.toAdd[0].record;
    // The data file holds Windows-1252: the Japanese is spelt plain, as the report says.
    QVERIFY(!plan.unstorable.isEmpty());
    // The names are respelt for storage, so the test asks only that something is left of them. The
    // fields below hold plain ASCII and are compared exactly, except the city, where only the
    // postal code in front of it is fixed.
    QVERIFY(!r.vn.isEmpty() && !r.nn.isEmpty());
    QCOMPARE(r.email, QStringLiteral("taro@example.jp"));
    QCOMPARE(r.tel, QStringLiteral("work: 03 1234;mobile: 090 5678"));
    QCOMPARE(r.geb, QStringLiteral("24.05.1980"));
    QVERIFY(r.ort.startsWith(QStringLiteral("100-0001 ")));
}
