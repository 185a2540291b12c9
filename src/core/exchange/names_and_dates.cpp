/*
 * Turns ISO dates into dotted birthdays and compares a display name with an entry's name parts.
 * The date reader moves a single position through the text: readDigits and skipDash advance it
 * past what they accept, and QDate decides at the end whether the day exists. namesTheSame builds
 * the possible spellings one by one and stops at the first that matches.
 */
#include "core/exchange/names_and_dates.h"

#include <QDate>

namespace {

// Dates written and read by hand rather than through a format pattern: one birthday a
// card, 32000 cards a book.
void appendDigits(QString& text, int n, int digits) {
    // The buffer limits digits to 4. It is filled from the right, so 5 in two digits becomes "05",
    // and a number too long for its width loses its leading digits.
    QChar buffer[4];
    for (int i = digits - 1; i >= 0; --i, n /= 10)
        buffer[i] = QChar(u'0' + n % 10);
    text.append(buffer, digits);
}

// Reads n digits at pos (moving past them); -1 when they are not all there.
int readDigits(QStringView text, qsizetype& pos, int n) {
    // On failure pos stays at the character that did not fit. In "1980-5-24" the month stops at
    // the second dash and gives -1, which the caller must test for.
    int value = 0;
    for (int i = 0; i < n; ++i, ++pos) {
        if (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9')
            return -1;
        value = value * 10 + (text[pos].unicode() - '0');
    }
    return value;
}

bool skipDash(QStringView text, qsizetype& pos) {
    if (pos < text.size() && text[pos] == u'-') {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

QString dottedBirthday(int d, int m, int y) {
    QString text;
    text.reserve(10);
    appendDigits(text, d, 2);
    text += u'.';
    appendDigits(text, m, 2);
    text += u'.';
    if (y >= 0)
        appendDigits(text, y, 4);
    return text;
}

QString birthdayFromIsoDate(const QString& value) {
    const QStringView v = QStringView(value).trimmed();
    qsizetype pos = 0;
    if (v.startsWith(u"--")) { // --MMDD or --MM-DD
        pos = 2;
        const int m = readDigits(v, pos, 2);
        skipDash(v, pos);
        const int d = readDigits(v, pos, 2);
        // 2000 is a leap year, so a birthday on 29 February without a year ("--0229") is accepted.
        if (m < 0 || d < 0 || pos != v.size() || !QDate(2000, m, d).isValid())
            return {};
        return dottedBirthday(d, m);
    }
    const int y = readDigits(v, pos, 4); // yyyymmdd or yyyy-mm-dd, a time may follow
    const bool dashed = skipDash(v, pos);
    const int m = readDigits(v, pos, 2);
    // Both dashes or neither: "1980-0524" is refused.
    if (dashed != skipDash(v, pos))
        return {};
    const int d = readDigits(v, pos, 2);
    if (y < 0 || m < 0 || d < 0 || (pos != v.size() && v[pos] != u'T'))
        return {};
    const QDate date(y, m, d);
    return date.isValid() ? dottedBirthday(d, m, y) : QString();
}

bool namesTheSame(const QString& shown, const AddressRecord& r, QStringList prefixes,
                  QStringList suffixes) {
    // The empty title stands for a name without one; joined drops it, so no stray blank is left in
    // the candidate.
    prefixes.prepend(QString());
    suffixes.prepend(QString());
    const auto joined = [](const QStringList& words) {
        QStringList kept;
        for (const QString& w : words)
            if (!w.trimmed().isEmpty())
                kept << w.trimmed();
        return kept.join(u' ').simplified();
    };
    for (const QString& prefix : prefixes) {
        for (const QString& suffix : suffixes) {
            for (const QString& candidate :
                 {joined({prefix, r.vn, r.nn, suffix}), joined({prefix, r.nn, r.vn, suffix}),
                  joined({prefix, r.nn + u',', r.vn, suffix})}) {
                if (candidate.compare(shown, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}
