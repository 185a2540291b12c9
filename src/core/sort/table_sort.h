#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "core/data/packed_record.h"

class AddressTable;

enum class SortField { FirstName, FamilyName, City };

// The field a sort compares.
Field sortFieldOf(SortField field);

// The table's exchange sort: for each place i from the first, every later place j from
// the last back to i is compared with i, and the two entries are exchanged when entry i is
// the greater (ascending) or not the greater (descending). Texts compare by character
// codes. The result, ties and all, is that of exchanging whole records; it is worked out
// at once (exchangeOrder, O(n log n)) and every record moves only once, at the end.
class ExchangeSort {
public:
    ExchangeSort(const AddressTable& table, SortField field, bool descending);

    int count() const { return int(m_from.size()); }
    int stepsDone() const { return m_stepsDone; }

    // The outer steps up to step (1-based, at most count) are done: after step i the
    // places 1..i hold what the loop puts there, for good.
    void runTo(int step);

    // Brings the table in line with the sorted order: each place whose entry changed since
    // the last call takes that entry's record, moved from where it stood, and the data is
    // marked as changed when a record differs from the one it replaces. Returns those
    // places. The places up to stepsDone are final as after the loop's steps so far; the
    // ones after them are already where the whole sort puts them (the loop's own
    // arrangement of them in between is not kept: nothing shows it).
    std::vector<int> syncTable(AddressTable& table);

private:
    // Which entry (1-based, before the sort) the sort puts at place (1-based).
    int entryAt(int place) const { return int(m_from[std::size_t(place - 1)]) + 1; }

    std::vector<std::uint32_t> m_from; // for each place, where its record stood
    std::vector<int> m_shown;          // the entry each place of the table holds now
    int m_stepsDone = 0;
};
