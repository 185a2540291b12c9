#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "core/data/address_record.h"

class AddressTable;

enum class SortField { FirstName, FamilyName, City };

// The field a sort compares.
QString AddressRecord::*sortFieldMember(SortField field);

// The table's exchange sort: for each place i from the first, every later place j from
// the last back to i is compared with i, and the two entries are exchanged when entry i is
// the greater (ascending) or not the greater (descending). Texts compare by character
// codes. The result, ties and all, is that of exchanging whole records; this runs the
// same comparisons on ranks of the texts and moves every record only once, at the end.
class ExchangeSort {
public:
    ExchangeSort(const AddressTable& table, SortField field, bool descending);

    int count() const { return int(m_places.size()); }
    int stepsDone() const { return m_stepsDone; }

    // Runs the outer steps up to step (1-based, at most count).
    void runTo(int step);

    // Which entry (1-based, before the sort) stands at place (1-based) after the steps so far.
    int entryAt(int place) const { return int(m_places[std::size_t(place - 1)] & 0xFFFFFFFFu) + 1; }

    // Brings the table in line with the order after the steps so far: each place whose
    // entry changed since the last call takes that entry's record, and the data is marked
    // as changed when a record differs from the one it replaces. Returns those places.
    std::vector<int> syncTable(AddressTable& table);

private:
    std::vector<std::uint64_t> m_places;  // rank in the high half, entry index in the low half
    std::vector<AddressRecord> m_records; // the entries as they were before the sort
    std::vector<int> m_shown;             // the entry each place of the table holds now
    bool m_descending;
    int m_stepsDone = 0;
};
