/*
 * Turns slot numbers counted from 1 into vector positions and builds the example entry.
 */
#include "app/address_table.h"

#include "app/about_text.h"

#include <QtGlobal>

std::size_t AddressTable::index(int slot) {
    Q_ASSERT(slot >= 1 && slot <= slotCount);
    return static_cast<std::size_t>(slot - 1);
}

void fillDefaultEntry(AddressTable& table) {
    AddressRecord entry;
    entry.vn = QStringLiteral("Velmora+");
    entry.nn = QStringLiteral("(c) The Velmora+ developers");
    entry.str = QStringLiteral("The Velmora+ project");
    entry.email = makerEmail();
    entry.url = makerHomepage();
    entry.info = QStringLiteral("Enjoy the program :o)!");
    table[1] = entry;
    // Later slots keep their old contents; the count alone puts them out of use.
    table.count = 1;
}
