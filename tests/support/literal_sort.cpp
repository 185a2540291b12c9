#include "literal_sort.h"

#include "core/data/address_table.h"

#include <algorithm>
#include <utility>
#include <vector>

void literalExchangeSort(AddressTable& table, SortField field, bool descending, int steps) {
    const Field sorted = sortFieldOf(field);
    const int n = table.count;
    const int last = steps < 0 ? n : std::min(steps, n);
    // Each entry's text as a QString, exchanged with its record: the sort under test
    // compares the texts as the table holds them, this loop as QStrings.
    std::vector<QString> texts(std::size_t(n) + 2);
    for (int i = 1; i <= n; ++i)
        texts[std::size_t(i)] = table[i].text(sorted);
    for (int i = 1; i <= last; ++i) {
        for (int j = n; j >= i; --j) {
            bool greater = texts[std::size_t(i)] > texts[std::size_t(j)];
            if (descending)
                greater = !greater;
            if (greater) {
                std::swap(table[i], table[j]);
                std::swap(texts[std::size_t(i)], texts[std::size_t(j)]);
            }
        }
    }
}
