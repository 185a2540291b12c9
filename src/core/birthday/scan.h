#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class AddressTable;

// One birthday found: the four columns of the birthday checker.
struct BirthdayRow {
    QString name;     // vn + " " + nn
    QString birthday; // the birthday text, or its sortable form yyyy.mm.dd
    QString when;     // distance from today, padded so that text order follows it
    QString what;     // the age reached: "N. birthday"

    bool operator==(const BirthdayRow&) const = default;
};

struct BirthdaySpans {
    double forward = 0;  // days ahead, a fraction allowed
    qint16 backward = 0; // whole days behind
};

// The birthdays of entries 1..count that fall today, within spans.forward days after or
// within spans.backward days before today; at most two rows an entry (ahead, then
// behind), in table order. Entries with an empty birthday or one starting with "?"
// are passed over. In a common year a birthday on 29 February counts on 28 February.
QList<BirthdayRow> scanBirthdays(const AddressTable& table, BirthdaySpans spans, bool sortableDates,
                                 const QDate& today);

// Whether a birthday text falls within the spans of today: whether scanBirthdays lists
// the entry. For a check that only asks whether anybody is near.
class BirthdayNearTest {
public:
    BirthdayNearTest(BirthdaySpans spans, const QDate& today);
    ~BirthdayNearTest();
    BirthdayNearTest(const BirthdayNearTest&) = delete;
    BirthdayNearTest& operator=(const BirthdayNearTest&) = delete;

    bool near(const QString& geb) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

// The pieces read from a birthday text at its fixed places (dd.mm.yyyy).
struct BirthdayPieces {
    double day = 0;
    double month = 0;
    double year = 0;
    bool hasYear = true; // false for "dd.mm.": a birthday without a year has no age
};
BirthdayPieces birthdayPieces(QStringView geb);

// Whether a calendar day is the birthday of these pieces (29 February falling on
// 28 February in common years).
bool isBirthdayOn(const BirthdayPieces& pieces, const QDate& date);

// The texts of the columns.
QString aheadText(qint64 days);
QString behindText(qint64 days);
QString birthdayNumberText(double age);
QString sortableBirthday(QStringView geb);
