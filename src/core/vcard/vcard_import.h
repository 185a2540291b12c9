#pragma once

#include "core/exchange/import_plan.h"
#include "core/vcard/vcard.h"

#include <QByteArrayView>

class AddressTable;

// How the import report names a vCard file's cards.
ImportWords vcardImportWords();

// A card as an entry: the record made storable, the picture it carries (to be saved in
// pictureFolder, under a name made of its content), what it holds that an entry has no
// place for.
ImportedEntry entryFromCard(const VCard& card, const QString& pictureFolder);

// What importing a vCard file would do; pictureFolder: where pictures carried in cards
// will be saved.
ImportPlan planVCardImport(const AddressTable& table, QByteArrayView fileBytes,
                           const QString& pictureFolder);
