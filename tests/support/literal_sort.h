#pragma once

#include "core/sort/table_sort.h"

// The table's exchange sort done the obvious way: whole records exchanged through the
// scratch slot, texts compared on every step. Tests and the benchmark check the real
// sort against it.
// Stops after `steps` outer steps when steps is not negative.
void literalExchangeSort(AddressTable& table, SortField field, bool descending, int steps = -1);
