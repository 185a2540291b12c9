#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Rules the entry editor applies to an entry's texts.

// The age label for a birthday text and today's date as dd.mm.yyyy: "Age: A years" for a
// text of exactly ten characters, empty otherwise. Day and month are compared as
// two-character texts, so a text that is no date still gives a figure.
QString ageText(const QString& birthday, const QString& todayDdMmYyyy);

// A short birthday text with its leading zeros: 1.2.1970 becomes 01.02.1970.
QString normalizeBirthday(const QString& birthday);

// Phone numbers and e-mail addresses: several values in one text, separated by ";".
inline QString newValuePlaceholder() {
    return QCoreApplication::translate("EntryRules", "(new...)");
}

// The combo items for a field: its values and the placeholder, or one empty item for an
// empty field.
QStringList splitValues(const QString& field);

// The field for combo items: every item but the last, joined with ";".
QString joinValues(const QStringList& items);
