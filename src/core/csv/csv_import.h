#pragma once

#include "core/exchange/import_plan.h"

#include <QByteArrayView>

class AddressTable;

// How the import report names a CSV file's rows.
ImportWords csvImportWords();

// What importing a CSV file would do to the address book, worked out before anything
// changes: a row for a card.
ImportPlan planCsvImport(const AddressTable& table, QByteArrayView bytes);
