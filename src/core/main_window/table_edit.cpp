/*
 * Shifts entries by one place to open or close a gap at the current entry, and keeps count and
 * current in line with it.
 */
#include "core/main_window/table_edit.h"

#include "core/data/address_table.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <utility>

void insertBlankAfterCurrent(AddressTable& table) {
    Q_ASSERT(table.count < AddressTable::capacity);
    table.count += 1;
    // Runs from the end down so no entry is overwritten before it has moved: with three entries
    // and current 1, 3 goes to 4, then 2 to 3, and 2 is free.
    for (int i = table.count; i >= table.current + 2; --i)
        table[i] = std::move(table[i - 1]);
    table.current += 1;
    table[table.current] = PackedRecord{};
}

void removeCurrentEntry(AddressTable& table) {
    for (int i = table.current; i <= table.count - 1; ++i)
        table[i] = std::move(table[i + 1]);
    if (table.count > 1) {
        table.count -= 1;
        if (table.current > table.count)
            table.current -= 1;
        return;
    }
    AddressRecord blank;
    blank.vn = QCoreApplication::translate("TableEdit", "new entry");
    table[1] = blank;
    table.count = 1;
    table.current = 1;
}
