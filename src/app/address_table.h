#pragma once

#include "app/address_record.h"

#include <vector>

// All entries, in memory for the whole run. Slots are numbered from 1; slot count + 1
// is scratch space for moving and sorting and, after a read, holds the terminator record.
class AddressTable {
public:
    static constexpr int capacity = 32000;
    static constexpr int slotCount = capacity + 1;

    AddressTable() : m_slots(slotCount) {}

    AddressRecord& operator[](int slot) { return m_slots[index(slot)]; }
    const AddressRecord& operator[](int slot) const { return m_slots[index(slot)]; }

    int count = 0;            // number of entries, 1..capacity while the program runs
    int current = 1;          // the selected entry, 1-based
    bool dataChanged = false; // the table may differ from the data file

private:
    static std::size_t index(int slot);

    std::vector<AddressRecord> m_slots; // allocated once, never resized
};

// Puts the entry shown when there is no data file into slot 1 and makes it the only entry.
void fillDefaultEntry(AddressTable& table);
