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
// codes. The result, ties and all, is that of exchanging whole records; this works on
// ranks of the texts and moves every record only once, at the end.
//
// One outer step exchanges along a chain: from the last place back, each place whose
// entry would be exchanged (smaller than the one held, ascending) passes it on. A tree of
// minima over the places finds each link of the chain at once, so a step costs the
// exchanges it makes, times log n, instead of a look at every later place.
//
// Descending, an entry is passed on also to an equal one, so equal texts make long
// chains. But along a chain the entries of one text keep their order: the step only
// sends the entry at place i behind the others of its text and takes the first entry of
// the greatest text to place i; and the texts' places change only where the chain
// reaches a greater text. So descending keeps, for each text, its entries in order (a
// ring), and the tree holds the ranks by place; a step costs the number of different
// texts on its chain, times log n.
//
// A step whose chain is long runs as the plain loop, and so do the next ones, until a
// try finds the chains short again. Chains are short when a table's texts are few (first
// names, cities); for texts mostly unlike each other the exchanges themselves grow with
// the square of the entries (some 0.084 n^2 in random order), and the plain loop it is.
class ExchangeSort {
public:
    ExchangeSort(const AddressTable& table, SortField field, bool descending);

    int count() const { return int(m_places.size()); }
    int stepsDone() const { return m_stepsDone; }

    // Runs the outer steps up to step (1-based, at most count).
    void runTo(int step);

    // Brings the table in line with the order after the steps so far: each place whose
    // entry changed since the last call takes that entry's record, moved from where it
    // stood, and the data is marked as changed when a record differs from the one it
    // replaces. Returns those places.
    std::vector<int> syncTable(AddressTable& table);

private:
    // The keys' tree: a leaf a place, each node the least key below it. The key is the
    // rank, turned round when descending, so that "would be exchanged" is always "key
    // below a bound".
    std::uint32_t key(std::uint64_t place) const;
    void setLeaf(std::size_t place);
    void setLeafKey(std::size_t place, std::uint32_t value);
    void rebuildFrom(std::size_t place);
    // The last place in [from, to] whose key is below bound, or -1.
    std::ptrdiff_t lastBelow(std::ptrdiff_t from, std::ptrdiff_t to, std::uint32_t bound) const;
    std::ptrdiff_t lastBelow(std::size_t node, std::ptrdiff_t low, std::ptrdiff_t high,
                             std::ptrdiff_t from, std::ptrdiff_t to, std::uint32_t bound) const;
    void plainStep(std::ptrdiff_t i);
    // The places of step i's chain, from the last place back: each the last one before
    // the one found last (at first: after i) whose key is below bound, bound becoming
    // that place's key. In m_chain; false when there are more than longest.
    bool findChain(std::ptrdiff_t i, std::uint32_t bound, std::ptrdiff_t longest);
    // One ascending step along its chain; false (nothing changed) when the chain is longer
    // than longest.
    bool chainStep(std::ptrdiff_t i, std::ptrdiff_t longest);
    // One descending step on the rings; false (nothing changed) when its chain reaches
    // more than longest texts.
    bool ringStep(std::ptrdiff_t i, std::ptrdiff_t longest);
    // The rings from the places from place on, and the places from the rings.
    void ringsFromPlaces(std::size_t place);
    void placesFromRings(std::size_t place);
    std::uint32_t rankOfKey(std::uint32_t key) const { return UINT32_MAX - 1 - key; }

    // Which entry (1-based, before the sort) stands at place (1-based), the places being
    // up to date.
    int entryAt(int place) const { return int(m_places[std::size_t(place - 1)] & 0xFFFFFFFFu) + 1; }

    // For each rank, its entries in the order of their places (descending only).
    struct Ring {
        std::uint32_t start = 0; // in m_ringEntries
        std::uint32_t size = 0;  // the room, which the entries fill at first
        std::uint32_t head = 0;
        std::uint32_t count = 0;
    };
    std::vector<Ring> m_rings;
    std::vector<std::uint32_t> m_ringEntries;
    bool m_ringsInUse = false; // the places from m_stepsDone on are in the rings, not in m_places
    std::uint32_t m_rankCount = 0;

    std::vector<std::uint64_t> m_places; // rank in the high half, entry index in the low half
    std::vector<std::uint32_t> m_tree;   // leaves from m_leaves on
    std::size_t m_leaves = 1;
    std::vector<std::ptrdiff_t> m_chain; // the places one step exchanges with
    int m_plainSteps = 0;                // steps to run as the plain loop before a try
    int m_plainRun = 32;                 // the run after the next failed try, halved
    bool m_treeStale = false;            // plain steps changed places the tree still has
    std::vector<int> m_shown;            // the entry each place of the table holds now
    bool m_descending;
    int m_stepsDone = 0;
};
