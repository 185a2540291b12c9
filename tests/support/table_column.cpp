/*
 * Turns the member pointer into a Field number by its place in AddressRecord::fields, then reads
 * that field from entries 1 to count.
 */
#include "support/table_column.h"

#include <algorithm>

QStringList column(const AddressTable& table, QString AddressRecord::*field) {
    const auto place = std::find(AddressRecord::fields.begin(), AddressRecord::fields.end(), field);
    const auto which = Field(place - AddressRecord::fields.begin());
    QStringList out;
    for (int i = 1; i <= table.count; ++i)
        out << table[i].text(which);
    return out;
}
