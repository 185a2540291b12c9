#pragma once

#include "core/data/address_table.h"

#include <optional>
#include <vector>

// Two versions of the book that went apart from one (base: the data file as this program
// read it; mine: the book here; theirs: the data file as another program wrote it since)
// put together by their entries' identities, so that neither side's work is lost:
// - an entry one side changed takes that side's texts; both changed it alike: once; both
//   changed it differently: both versions, theirs in its place and mine after it;
// - an entry one side removed goes when the other left it as it was, else it stays as the
//   other changed it;
// - what either side added stays, in theirs' order, mine's additions at the end.
// An entry whose identity the other program did not keep is known by its texts. Without a
// base nothing counts as removed: every entry of both sides stays, once for each text.
struct MergedBook {
    AddressTable table;
    int fromMine = 0;  // entries with texts only this side had
    int keptTwice = 0; // entries both sides changed differently, kept in both versions
};

// For each entry of side (from 1; index 0 unused), the entry of base it is: by identity, or
// for one whose identity base does not know, by equal texts; 0 for an entry base lacks.
// Each entry of base is matched once.
std::vector<int> matchEntries(const AddressTable& side, const AddressTable& base);

// Nothing when the book put together would hold more than AddressTable::capacity entries.
std::optional<MergedBook> mergeBooks(const AddressTable* base, const AddressTable& mine,
                                     const AddressTable& theirs);
