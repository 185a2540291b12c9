#include "literal_sort.h"

#include "core/data/address_table.h"

#include <algorithm>

void literalExchangeSort(AddressTable& table, SortField field, bool descending, int steps) {
    const auto member = sortFieldMember(field);
    const int n = table.count;
    const int last = steps < 0 ? n : std::min(steps, n);
    for (int i = 1; i <= last; ++i) {
        for (int j = n; j >= i; --j) {
            bool greater = table[i].*member > table[j].*member;
            if (descending)
                greater = !greater;
            if (greater) {
                table[n + 1] = table[i];
                table[i] = table[j];
                table[j] = table[n + 1];
            }
        }
    }
}
