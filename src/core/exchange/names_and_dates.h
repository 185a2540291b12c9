#pragma once

#include "core/data/address_record.h"

#include <QString>
#include <QStringList>

// Names and dates as address files of every format write them.

// Whether a display name says what the entry's name says, in any of the usual orders
// ("Ann Lee", "Lee Ann", "Lee, Ann"), with or without one of the titles before or after.
bool namesTheSame(const QString& shown, const AddressRecord& r, QStringList prefixes = {},
                  QStringList suffixes = {});

// A birthday as the data file keeps it ("24.05.1980", "24.05." without a year) from an
// ISO 8601 date as vCards and CSV files write it ("19800524", "1980-05-24", a time after
// it, "--0524", "--05-24"); empty when it is none.
QString birthdayFromIsoDate(const QString& value);

// "05.03.1970", or "05.03." without a year (y < 0).
QString dottedBirthday(int d, int m, int y = -1);
