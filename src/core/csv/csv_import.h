#pragma once

#include "core/exchange/import_plan.h"

#include <QByteArrayView>

class AddressTable;

// How the import report names a CSV file's rows.
ImportWords csvImportWords();

// What importing a CSV file would do to the address book, worked out before anything
// changes: a row for a card. The rows are read and planned one at a time, so that a file
// of any size costs the entries it adds and one row; progress, where given, hears how far
// the plan is and may stop it.
ImportPlan planCsvImport(const AddressTable& table, QByteArrayView bytes,
                         ImportProgress* progress = nullptr);
