/*
 * Checks the rules for a single entry's fields (age, birthday, lists of values, picture path) and
 * for moving an entry within the table. Except for the move, which changes a table in place, the
 * functions under test take text or lists and return a result, so a row holds just input and
 * expected output. Qt runs each test once per row of the function with the same name and "_data",
 * and QFETCH and QTEST find the columns by the names given there.
 */
#include "core/data/address_table.h"
#include "core/data/picture_file.h"
#include "core/main_window/entry_rules.h"
#include "core/main_window/move_entry.h"

#include <QTest>

class TestEntryRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void age_data();
    void age();
    void normalizeBirthday_data();
    void normalizeBirthday();
    void split_data();
    void split();
    void join_data();
    void join();
    void localPicture_data();
    void localPicture();
    void move_data();
    void move();
};

// The age is the difference of the years, less one while the birthday still lies ahead in today's
// year. Both dates are text in the form dd.mm.yyyy.
void TestEntryRules::age_data() {
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("label");

    // 2025 - 1990 = 35, less one because the 15th is still to come.
    QTest::newRow("day before the birthday") << "15.12.1990"
                                             << "14.12.2025"
                                             << "Age: 34 years";
    QTest::newRow("on the birthday") << "15.12.1990"
                                     << "15.12.2025"
                                     << "Age: 35 years";
    QTest::newRow("next year, earlier month") << "15.12.1990"
                                              << "01.01.2026"
                                              << "Age: 35 years";
    // Nothing stops at zero: 2025 - 2025 = 0, less one for the birthday ahead, gives -1.
    QTest::newRow("born later this year") << "24.12.2025"
                                          << "14.12.2025"
                                          << "Age: -1 years";
    QTest::newRow("one year") << "01.01.2025"
                              << "02.01.2026"
                              << "Age: 1 years";
    // "1x" sorts after "15" by character codes, so the birthday still lies ahead.
    QTest::newRow("days compared by character codes") << "1x.12.1990"
                                                      << "15.12.2025"
                                                      << "Age: 34 years";
    // A year without leading digits counts as 0, so 2025 - 0 = 2025.
    QTest::newRow("year not a number") << "15.12.abcd"
                                       << "15.12.2025"
                                       << "Age: 2025 years";
    // The digits before the first letter count as the year: 2025 - 19 = 2006.
    QTest::newRow("year with letters after digits") << "15.12.19x0"
                                                    << "15.12.2025"
                                                    << "Age: 2006 years";
    // A birthday gets an age only at exactly ten characters; at nine, at eleven (even if the extra
    // one is a blank) and when empty the label is empty.
    QTest::newRow("nine characters") << "1.12.1990"
                                     << "15.12.2025"
                                     << "";
    QTest::newRow("eleven characters") << "15.12.1990 "
                                       << "15.12.2025"
                                       << "";
    QTest::newRow("empty") << ""
                           << "15.12.2025"
                           << "";
}

void TestEntryRules::age() {
    QFETCH(QString, birthday);
    QFETCH(QString, today);
    QTEST(ageText(birthday, today), "label");
}

// One-digit days and months get a leading zero, and what follows the tenth character is cut.
void TestEntryRules::normalizeBirthday_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("day and month") << "1.2.1970"
                                   << "01.02.1970";
    QTest::newRow("month") << "12.3.1980"
                           << "12.03.1980";
    QTest::newRow("day") << "7.10.1965"
                         << "07.10.1965";
    QTest::newRow("more text cut") << "1.2.1970 and more"
                                   << "01.02.1970";
    // The century is not filled in. The result has eight characters, so ageText would give no age
    // for it.
    QTest::newRow("two-digit year") << "5.5.55"
                                    << "05.05.55";
    QTest::newRow("complete") << "12.12.1999"
                              << "12.12.1999";
    // Without a day and month set off by dots there is nothing to pad, and the text stays as
    // typed.
    QTest::newRow("year only") << "1970"
                               << "1970";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("dot only") << "."
                              << ".";
}

void TestEntryRules::normalizeBirthday() {
    QFETCH(QString, typed);
    // The leading :: is needed: inside this class the plain name finds the test method, which
    // takes no argument.
    QTEST(::normalizeBirthday(typed), "normalized");
}

// A field with n separators gives n + 1 items, empty ones included, and then the placeholder for a
// new value.
void TestEntryRules::split_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("items");
    const QString n = newValuePlaceholder();
    QTest::newRow("two values") << "a;b" << QStringList{"a", "b", n};
    QTest::newRow("one value") << "030 123" << QStringList{"030 123", n};
    QTest::newRow("two separators") << ";;" << QStringList{"", "", "", n};
    QTest::newRow("empty between") << "a;;b" << QStringList{"a", "", "b", n};
    QTest::newRow("trailing separator") << "a;" << QStringList{"a", "", n};
    QTest::newRow("only a separator") << ";" << QStringList{"", "", n};
    QTest::newRow("blanks kept") << " a ; b" << QStringList{" a ", " b", n};
    // The exception: an empty field gives one empty item and no placeholder after it.
    QTest::newRow("empty") << "" << QStringList{""};
}

void TestEntryRules::split() {
    QFETCH(QString, field);
    QFETCH(QStringList, items);
    QCOMPARE(splitValues(field), items);
    if (!field.isEmpty())
        QCOMPARE(joinValues(items), field); // loading and passing through writes it back
}

// joinValues puts semicolons between all items but the last, which it takes to be the placeholder.
void TestEntryRules::join_data() {
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("field");
    const QString n = newValuePlaceholder();
    QTest::newRow("empty item between") << QStringList{"a", "", "b", n} << "a;;b";
    QTest::newRow("placeholder alone") << QStringList{n} << "";
    QTest::newRow("one empty item") << QStringList{""} << "";
    QTest::newRow("no items") << QStringList{} << "";
    // The last item goes by its position, not its text, so a caller that passes a list without the
    // placeholder loses a real value.
    QTest::newRow("last item dropped whatever it is") << QStringList{"a", "b"} << "a";
}

void TestEntryRules::join() {
    QFETCH(QStringList, items);
    QTEST(joinValues(items), "field");
}

// A path counts as local when it starts at a drive letter or at the root. Web addresses, network
// paths and relative paths do not.
void TestEntryRules::localPicture_data() {
    QTest::addColumn<QString>("bild");
    QTest::addColumn<bool>("local");
    QTest::newRow("drive letter") << "c:\\pics\\anna.bmp" << true;
    QTest::newRow("absolute path") << "/home/u/anna.png" << true;
    QTest::newRow("web address") << "http://example.org/a.jpg" << false;
    QTest::newRow("network path") << "\\\\server\\a.jpg" << false;
    QTest::newRow("relative path") << "pics/a.jpg" << false;
}

void TestEntryRules::localPicture() {
    QFETCH(QString, bild);
    QTEST(isLocalPicturePath(bild), "local");
}

// The source entry ends up right behind the entry that was at the target position before the move.
// Moving up, it lands at target + 1 (E goes from 5 to 3 behind B); moving down, at the target
// itself (A goes from 1 to 4 behind D), as the gap it leaves closes.
void TestEntryRules::move_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("order");
    QTest::newRow("E behind B") << 5 << 2 << "ABECD";
    QTest::newRow("A behind D") << 1 << 4 << "BCDAE";
    // C already stands behind B, so the order must not change.
    QTest::newRow("C behind B") << 3 << 2 << "ABCDE";
    QTest::newRow("C behind itself") << 3 << 3 << "ABCDE";
    QTest::newRow("B behind E, the last") << 2 << 5 << "ACDEB";
    QTest::newRow("E behind A") << 5 << 1 << "AEBCD";
}

void TestEntryRules::move() {
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, order);
    AddressTable table;
    // Slots 1 to 5 get the names A to E, so the names read in order show where each entry went.
    for (int i = 1; i <= 5; ++i)
        table[i].setText(Field::vn, QString(QChar(u'A' + i - 1)));
    table.count = 5;
    moveEntry(table, source, target);
    QString result;
    for (int i = 1; i <= 5; ++i)
        result += table[i].text(Field::vn);
    QCOMPARE(result, order);
}

QTEST_GUILESS_MAIN(TestEntryRules)
#include "tst_entry_rules.moc"
