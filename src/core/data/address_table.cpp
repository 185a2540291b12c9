/*
 * Copies the table block by block, so a block never written stays unmade in the copy too, and
 * closes the gap a removed entry leaves.
 */
#include "core/data/address_table.h"

#include <QtGlobal>

#include <utility>

// Slots 1 to 512 give block 0; slot 513 gives (513 - 1) / 512 = 1.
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

void AddressTable::removeEntry(int entry) {
    if (count <= 1) {
        (*this)[1] = PackedRecord{};
        return;
    }
    // With count 4 and entry 2, slot 3 moves to 2 and 4 to 3, then slot 4 is emptied.
    for (int i = entry; i < count; ++i)
        (*this)[i] = std::move((*this)[i + 1]);
    (*this)[count] = PackedRecord{};
    count -= 1;
}
