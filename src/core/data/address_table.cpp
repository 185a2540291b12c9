#include "core/data/address_table.h"

#include "core/program/about_text.h"

#include <QtGlobal>

std::size_t AddressTable::blockOf(int slot) {
    Q_ASSERT(slot >= 1 && slot <= slotCount);
    return static_cast<std::size_t>(slot - 1) / blockSize;
}

const PackedRecord& AddressTable::emptyRecord() {
    static const PackedRecord empty;
    return empty;
}

AddressTable::AddressTable(const AddressTable& other)
    : count(other.count), current(other.current), dataChanged(other.dataChanged) {
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        if (other.m_blocks[i])
            m_blocks[i] = std::make_unique<Block>(*other.m_blocks[i]);
    }
}

AddressTable& AddressTable::operator=(const AddressTable& other) {
    if (this != &other)
        *this = AddressTable(other);
    return *this;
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
    table.count = 1;
}
