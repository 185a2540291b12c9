#pragma once

#include "core/data/packed_record.h"

#include <array>
#include <memory>

// All entries, in memory for the whole run, each packed into one block (PackedRecord). Slots are
// numbered from 1; slot count + 1 is scratch space for moving and sorting and, after a read, holds
// the terminator record. Slots are made in blocks when first written, so a small book costs little
// memory; a slot never moves once made, and one never written reads as an empty record.
class AddressTable {
public:
    static constexpr int capacity = 32000;
    static constexpr int slotCount = capacity + 1;

    AddressTable() = default;
    AddressTable(const AddressTable& other);
    AddressTable& operator=(const AddressTable& other);
    AddressTable(AddressTable&&) noexcept = default;
    AddressTable& operator=(AddressTable&&) noexcept = default;
    ~AddressTable() = default;

    PackedRecord& operator[](int slot) {
        std::unique_ptr<Block>& block = m_blocks[blockOf(slot)];
        if (!block)
            block = std::make_unique<Block>();
        return (*block)[placeIn(slot)];
    }
    const PackedRecord& operator[](int slot) const {
        const std::unique_ptr<Block>& block = m_blocks[blockOf(slot)];
        return block ? (*block)[placeIn(slot)] : emptyRecord();
    }

    // Takes entry out: the later entries move up; the only entry of a book is emptied
    // instead, since a book always has one.
    void removeEntry(int entry);

    int count = 0;            // number of entries, 1..capacity while the program runs
    int current = 1;          // the selected entry, 1-based
    bool dataChanged = false; // the table may differ from the data file
    // The data file's entries carry these identities in the file beside it (see
    // entry_identities.h); false after a read that found none that fit, until a save.
    bool identitiesStored = false;

private:
    static constexpr int blockSize = 512;
    using Block = std::array<PackedRecord, blockSize>;

    static std::size_t blockOf(int slot);
    static std::size_t placeIn(int slot) { return static_cast<std::size_t>(slot - 1) % blockSize; }
    static const PackedRecord& emptyRecord();

    std::array<std::unique_ptr<Block>, (slotCount + blockSize - 1) / blockSize> m_blocks;
};
