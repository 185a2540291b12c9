// Feeds arbitrary bytes to the vCard reader and the import plan. Nothing read may be
// larger than what was given: the texts of all properties together hold at most one
// character a byte.
#include "core/data/address_table.h"
#include "core/vcard/vcard_import.h"
#include "core/vcard/vcard_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const VCardReadResult read = readVCards(bytes);
    qsizetype characters = 0;
    for (const VCard& card : read.cards) {
        for (const VCardProperty& property : card.properties)
            characters += property.value.size() + property.name.size();
    }
    if (characters > qsizetype(size))
        __builtin_trap();
    static AddressTable table;
    const ImportPlan plan = planVCardImport(table, bytes, QString());
    if (plan.itemsRead != read.cards.size())
        __builtin_trap();
    (void)importReport(plan);
    return 0;
}
