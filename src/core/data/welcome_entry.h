#pragma once

#include "core/data/address_table.h"

// The maker's addresses, as the About box and the welcome entry name them.
QString makerEmail();
QString makerHomepage();

// The entry shown when there is no data file.
AddressRecord welcomeEntry();
// Puts it into slot 1 and makes it the only entry.
void fillDefaultEntry(AddressTable& table);
