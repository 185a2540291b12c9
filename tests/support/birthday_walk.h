#pragma once

#include "core/birthday/scan.h"

// The birthday scan done the slow, obvious way: from today, one calendar day at a time
// forward and backward, comparing each day with the birthday. The tests and the
// benchmark hold the real scan against it.
QList<BirthdayRow> walkBirthdays(const AddressTable& table, BirthdaySpans spans, bool sortableDates,
                                 const QDate& today);
