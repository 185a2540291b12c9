// What the desktop's notification says of the birthdays found.
#include "core/birthday/birthday_notice.h"

#include <QTest>

class TestBirthdayNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sayWhoAndWhen_data();
    void sayWhoAndWhen();
    void namesAreNoMarkup();
};

// One, five and seven people stand on both sides of two limits: the title carries a number only
// from the plural on, and the body names five people before it counts the rest.
void TestBirthdayNotice::sayWhoAndWhen_data() {
    QTest::addColumn<int>("people");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("one") << 1 << "A birthday near"
                         << "Person 1: in 1 days (30. birthday)";
    QTest::newRow("five, all named") << 5 << "5 birthdays near"
                                     << "Person 5: in 5 days (30. birthday)";
    QTest::newRow("seven: five and the rest counted") << 7 << "7 birthdays near"
                                                      << "and 2 more";
}

void TestBirthdayNotice::sayWhoAndWhen() {
    QFETCH(int, people);
    QList<BirthdayRow> rows;
    // The blanks are there to be trimmed: "Person 1 " and "   in 1 days   " have to come out as
    // "Person 1: in 1 days".
    for (int i = 1; i <= people; ++i)
        rows.append({QStringLiteral("Person %1 ").arg(i), QStringLiteral("01.01.1997"),
                     QStringLiteral("   in %1 days   ").arg(i), QStringLiteral("30. birthday")});
    const BirthdayNotice notice = birthdayNotice(rows);
    QTEST(notice.title, "title");
    QTEST(notice.body.split(u'\n').last(), "lastLine");
    // No break follows the last line: 1 person gives 0 breaks, 5 give 4, and 7 give 5, for five
    // names and "and 2 more".
    QCOMPARE(notice.body.count(u'\n'), std::min(people, 6) - 1);
}

void TestBirthdayNotice::namesAreNoMarkup() {
    // A notification server reads a little HTML in the body: a name is shown as written.
    const BirthdayNotice notice =
        birthdayNotice({{QStringLiteral("<b>Tom</b> & <a href=\"x\">Jerry</a>"),
                         {},
                         QStringLiteral("today"),
                         {}}});
    // The double quotes stay as typed, unlike the angle brackets and the ampersand. With its last
    // field empty, the row gets no round brackets after "today".
    QCOMPARE(
        notice.body,
        QStringLiteral("&lt;b&gt;Tom&lt;/b&gt; &amp; &lt;a href=\"x\"&gt;Jerry&lt;/a&gt;: today"));
}

QTEST_GUILESS_MAIN(TestBirthdayNotice)
#include "tst_birthday_notice.moc"
