#include "core/main_window/move_entry.h"

#include "core/data/address_table.h"

void moveEntry(AddressTable& table, int source, int target) {
    const int scratch = table.count + 1;
    if (source > target + 1) {
        table[scratch] = table[source];
        for (int c = source; c >= target + 2; --c)
            table[c] = table[c - 1];
        table[target + 1] = table[scratch];
    } else if (source < target) {
        table[scratch] = table[source];
        for (int i = source; i <= target - 1; ++i)
            table[i] = table[i + 1];
        table[target] = table[scratch];
    }
    table[scratch].setIdentity(0); // the entry is in its new place, not also here
    // A new order the person made is their work, kept by the exit's save like an edit.
    if (source > target + 1 || source < target)
        table.dataChanged = true;
}
