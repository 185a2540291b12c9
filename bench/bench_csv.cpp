// CSV import of 32000 rows against the vCard import of the same people, and files of 50,
// 100 and 200 MB: time for each MB and the memory it takes.
#include "bench_util.h"
#include "core/csv/csv_export.h"
#include "core/csv/csv_import.h"
#include "core/data/address_table.h"
#include "core/exchange/import_plan.h"
#include "core/vcard/vcard_export.h"
#include "core/vcard/vcard_import.h"
#include "core/vcard/vcard_uid.h"
#include "sample_table.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A file of about megabytes MB of rows as Google writes them, no two alike.
void writeLargeCsv(const QString& path, int megabytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("Given Name,Family Name,Birthday,Notes,Phone 1 - Type,Phone 1 - Value,"
               "E-mail 1 - Type,E-mail 1 - Value,Address 1 - Street,Address 1 - City\r\n");
    // The cast comes before the shift so that the size is worked out in 64 bits: 50 gives
    // 52,428,800 bytes.
    const qint64 goal = qint64(megabytes) << 20;
    QByteArray rows;
    // Rows still waiting in memory count towards the goal, so the file ends with the first row
    // that reaches it and is less than one row too long.
    for (qint64 i = 0; file.size() + rows.size() < goal; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The quoted note holds a comma and a line break, so a row can't be found by splitting at
        // line ends. The street's literal is split before "e" because that letter would otherwise
        // be read as part of the hex escape.
        rows += "Anna" + n +
                ",M\xC3\xBCller,1970-01-15,\"A note, over\r\ntwo lines\",Mobile,0170 " + n +
                ",* Work,anna" + n +
                "@example.org,Hauptstra\xC3\x9F"
                "e " +
                n + ",Berlin\r\n";
        if (rows.size() > (1 << 20)) {
            file.write(rows);
            rows.clear();
        }
    }
    file.write(rows);
}

} // namespace

void benchCsv() {
    QTemporaryDir dir;
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity);
    const QByteArray csv = exportCsv(*table, 1, table->count);
    const QByteArray cards =
        exportVCards(*table, 1, table->count, VCardVersion::V30, {}, contentUids(*table));
    auto empty = std::make_unique<AddressTable>();
    const double vcard = bestOfMs(3, [&] { planVCardImport(*empty, cards, dir.path()); });
    const double rows = bestOfMs(3, [&] { planCsvImport(*empty, csv); });
    // The vCard time is the reference: 100 ms there and 150 ms here make the ratio 1.5, the limit.
    reportRatio(QStringLiteral("planning 32000 CSV rows (vs the same people as vCards)"), rows,
                vcard, 1.5);

    for (const int megabytes : {50, 100, 200}) {
        const QString path = dir.filePath(QStringLiteral("large.csv"));
        writeLargeCsv(path, megabytes);
        // Declared outside the timed work, so the file's bytes outlive the measurement and the
        // figures can be printed after it. The plan is local to the run, so freeing it is timed.
        QByteArray bytes;
        double planned = 0;
        int added = 0;
        const double ms = bestOfMs(1, [&] {
            readImportFile(path, bytes, QString());
            const ImportPlan plan = planCsvImport(*empty, bytes);
            added = int(plan.toAdd.size());
            planned = plan.itemsRead;
        });
        std::printf("%-64s %9.0f ms  %6.1f ms/MB  %.0f rows, %d planned\n",
                    qPrintable(QStringLiteral("reading and planning a %1 MB CSV").arg(megabytes)),
                    ms, ms / megabytes, planned, added);
        bytes = QByteArray();
        QFile::remove(path);
    }
    // The peak belongs to the whole process, tables and exports above included.
    std::printf("%-64s %9.1f MiB\n", "peak memory so far (the 200 MB file read whole included)",
                peakMemoryMiB());
}
