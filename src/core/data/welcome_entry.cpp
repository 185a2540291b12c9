/*
 * Builds the one entry a fresh address table starts with; its e-mail and homepage come from the
 * two functions above it.
 */
#include "core/data/welcome_entry.h"

QString makerEmail() {
    return QStringLiteral("velmora@example.org");
}

QString makerHomepage() {
    return QStringLiteral("https://velmora.example.org");
}

AddressRecord welcomeEntry() {
    AddressRecord entry;
    entry.vn = QStringLiteral("Velmora+");
    entry.nn = QStringLiteral("(c) The Velmora+ developers");
    entry.str = QStringLiteral("The Velmora+ project");
    entry.email = makerEmail();
    entry.url = makerHomepage();
    entry.info = QStringLiteral("Enjoy the program :o)!");
    return entry;
}

void fillDefaultEntry(AddressTable& table) {
    table[1] = welcomeEntry();
    // Slots past 1 are not cleared here; the count of 1 leaves them out.
    table.count = 1;
}
