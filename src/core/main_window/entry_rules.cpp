/*
 * Handles birthdays and multi-value fields as plain text, by character position and separator.
 * splitValues and joinValues are a pair: the first puts the placeholder last, the second drops the
 * last item whatever it says.
 */
#include "core/main_window/entry_rules.h"

#include <QCoreApplication>

namespace {

int leadingNumber(QStringView text) {
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > '9')
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString ageText(const QString& birthday, const QString& today) {
    if (birthday.size() != 10)
        return {};
    int age = leadingNumber(QStringView(today).mid(6, 4)) -
              leadingNumber(QStringView(birthday).mid(6, 4));
    // Born 24.05.1980, on 23.05.2020: the years give 40, the months are equal and "23" is before
    // "24", so the age is 39.
    const QString todayDay = today.mid(0, 2);
    const QString todayMonth = today.mid(3, 2);
    const QString birthDay = birthday.mid(0, 2);
    const QString birthMonth = birthday.mid(3, 2);
    if (todayMonth < birthMonth || (todayMonth == birthMonth && todayDay < birthDay))
        --age;
    return QCoreApplication::translate("EntryRules", "Age: %1 years").arg(age);
}

QString normalizeBirthday(const QString& birthday) {
    QString t = birthday;
    if (t.size() >= 2 && t[1] == u'.')
        t.prepend(u'0');
    // Needs the day padded first, which puts a one-digit month at index 3 and its dot at 4:
    // "01.2.1970" becomes "01.02.1970".
    if (t.size() >= 5 && t[4] == u'.')
        t = t.left(3) + u'0' + t.mid(3, 6);
    return t;
}

QStringList splitValues(const QString& field) {
    if (field.isEmpty())
        return {QString()};
    QStringList items = field.split(u';');
    items.append(newValuePlaceholder());
    return items;
}

QString joinValues(const QStringList& items) {
    if (items.size() <= 1)
        return {};
    return items.first(items.size() - 1).join(u';');
}
