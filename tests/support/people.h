#pragma once

#include "core/data/address_record.h"

#include <QList>

// An entry with a name and, where given, a phone and a city.
AddressRecord person(const QString& vn, const QString& nn, const QString& tel = {},
                     const QString& ort = {});

// The same entries, in any order.
bool samePeople(QList<AddressRecord> a, QList<AddressRecord> b);
