// vCard export and import of 32000 entries against writing and reading the data file.
#include "bench_util.h"
#include "core/data/address_table.h"
#include "core/data/atomic_file.h"
#include "core/data/data_file.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_uid.h"
#include "sample_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// The data file's write and read times are the yardsticks for export and import. The steps depend
// on their order: the first timing leaves the data file that the read timing opens, and the second
// leaves the card file whose bytes both card readings use.
void benchVCard() {
    QTemporaryDir dir;
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity);
    const QString dataPath = dir.filePath(QStringLiteral("Velmora.dat"));
    const QString cardPath = dir.filePath(QStringLiteral("all.vcf"));

    const double write = bestOfMs(3, [&] {
        // speichern writes only when this flag is set and clears it afterwards. Set just once, it
        // would let the later runs skip the write, and the best time would be that of doing
        // nothing.
        table->dataChanged = true;
        speichern(*table, dataPath);
    });
    const double exported = bestOfMs(3, [&] {
        const QByteArray bytes =
            exportVCards(*table, 1, table->count, VCardVersion::V40, {}, contentUids(*table));
        replaceFileAtomically(cardPath, [&](QIODevice& out) { return writeAll(out, bytes); });
    });
    reportRatio(QStringLiteral("export of 32000 entries as vCards (vs data file write)"), exported,
                write, 2.0);
    const double textOnly = bestOfMs(3, [&] {
        exportVCards(*table, 1, table->count, VCardVersion::V40, {}, contentUids(*table));
    });
    report(QStringLiteral("  of which making the text"), textOnly);
    // The UIDs are also made inside the text timing above, so the two figures overlap and must not
    // be added up.
    const double uids = bestOfMs(3, [&] { contentUids(*table); });
    report(QStringLiteral("  of which the cards' UIDs"), uids);

    auto scratch = std::make_unique<AddressTable>();
    const double read = bestOfMs(3, [&] { readAddressFile(dataPath, *scratch); });
    QFile file(cardPath);
    file.open(QIODevice::ReadOnly);
    // The cards are loaded before the clock starts, so the two timings that follow leave out
    // reading the file, while the data file's read time includes it.
    const QByteArray cards = file.readAll();
    const double readOnly = bestOfMs(3, [&] {
        VCardReadResult result;
        int n = 0;
        readVCards(
            cards, [&n](const VCard&) { ++n; }, result);
    });
    report(QStringLiteral("  of which reading the cards alone"), readOnly);
    auto empty = std::make_unique<AddressTable>();
    const double imported = bestOfMs(3, [&] { planVCardImport(*empty, cards, dir.path()); });
    reportRatio(QStringLiteral("reading and mapping 32000 cards (vs data file read)"), imported,
                read, 3.0);
}
