#pragma once

#include "core/data/address_record.h"

#include <QHashFunctions>

// A hash of all eleven fields, for finding entries by their content.
inline size_t recordHash(const AddressRecord& record, size_t seed = 0) {
    for (auto field : AddressRecord::fields)
        seed = qHash(record.*field, seed);
    return seed;
}
