// Feeds arbitrary bytes to the CSV reader and the import plan. The fields read hold no
// more characters than the file has bytes, and a file written from the rows read back
// gives the same rows.
#include "core/csv/csv_import.h"
#include "core/csv/csv_text.h"
#include "core/data/address_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const CsvText read = readCsv(bytes);
    qsizetype characters = 0;
    for (const QStringList& row : read.rows) {
        for (const QString& field : row)
            characters += field.size();
    }
    if (characters > qsizetype(size))
        __builtin_trap();
    if (!read.unclosedQuote) {
        QList<QStringList> rows;
        for (const QStringList& row : read.rows) {
            // A row of one empty field is written as an empty line, which is no row.
            if (!(row.size() == 1 && row[0].isEmpty()))
                rows << row;
        }
        if (readCsv(writeCsv(rows)).rows != rows)
            __builtin_trap();
    }
    static AddressTable table;
    const ImportPlan plan = planCsvImport(table, bytes);
    (void)importReport(plan);
    return 0;
}
