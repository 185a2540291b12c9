#include "support/table_column.h"

QStringList column(const AddressTable& table, QString AddressRecord::*field) {
    QStringList out;
    for (int i = 1; i <= table.count; ++i)
        out << table[i].*field;
    return out;
}
