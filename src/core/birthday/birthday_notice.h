#pragma once

#include "core/birthday/scan.h"

#include <QList>
#include <QString>

// What the desktop's notification says of the birthdays the login check found: a title
// with how many, and a line for each person (the first few) with when it is.
struct BirthdayNotice {
    QString title;
    QString body; // plain text with its markup characters escaped, lines separated by \n
};

BirthdayNotice birthdayNotice(const QList<BirthdayRow>& rows);
