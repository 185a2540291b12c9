#pragma once

#include "core/data/address_table.h"

// Fills the table with `count` realistic, varied entries (about 190 bytes each in the
// data file, some with letters beyond ASCII), the same for the same seed.
void fillSampleTable(AddressTable& table, int count, unsigned seed = 1);
