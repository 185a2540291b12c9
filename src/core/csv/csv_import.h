#pragma once

#include "core/vcard/vcard_import.h"

#include <QByteArrayView>

// What importing a CSV file would do to the address book, worked out before anything
// changes: the same plan, report and apply as a vCard file's (applyImport), a row for a
// card.
ImportPlan planCsvImport(const AddressTable& table, QByteArrayView bytes);
