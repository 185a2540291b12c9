#pragma once

#include <cstdint>
#include <vector>

// Where the table's exchange sort puts each entry, computed without running it. The loop
// (for each place i from the first, every later place j from the last back to i is
// compared with i, and the two are exchanged when the key at i is the greater, ascending,
// or not the greater, descending) ends with the keys in order; only the order inside each
// group of equal keys is its own, and each group can be worked out alone from which places
// hold smaller, equal and greater keys: descending with a queue, ascending with a list that
// takes records at its front and turns round, kept as offline insertions into a Fenwick tree
// of free slots. One sort of the keys and O(n log n) counting in all.
//
// keys[p] is the rank of the key at place p (0-based; equal keys equal ranks, ranks below
// rankCount). The result holds, for each place, the place (0-based) its record came from.
std::vector<std::uint32_t> exchangeOrder(const std::vector<std::uint32_t>& keys,
                                         std::uint32_t rankCount, bool descending);
