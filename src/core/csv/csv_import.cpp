/*
 * Works out the import of a CSV file row by row without changing the table. The first row becomes
 * a CsvColumns, which turns each later row into an entry; that entry is fitted to the data file
 * and handed to the planner, which works on the plan returned here. A file without a known column
 * name ends the work early, and a stop request returns the plan as far as it got.
 */
#include "core/csv/csv_import.h"

#include <QCoreApplication>

#include "core/csv/csv_columns.h"
#include "core/csv/csv_text.h"
#include "core/data/address_table.h"

ImportWords csvImportWords() {
    return {
        QCoreApplication::translate("CsvImport", "row(s)"),
        QCoreApplication::translate("CsvImport", "Rows read: %1"),
        QCoreApplication::translate("CsvImport", "Rows refused:"),
        QCoreApplication::translate(
            "CsvImport", "The file holds no addresses: its first row names no column an "
                         "address book writes (\"First Name\", \"E-mail Address\", ...)."),
        QCoreApplication::translate("CsvImport", "The file was read as %1."),
        QCoreApplication::translate("CsvImport", "larger than a CSV file can be here (256 MB)")};
}

ImportPlan planCsvImport(const AddressTable& table, QByteArrayView bytes,
                         ImportProgress* progress) {
    ImportPlan plan;
    plan.words = csvImportWords();
    CsvRowReader reader(bytes);
    QStringList row;
    if (!reader.next(row))
        return plan;
    const CsvColumns columns(row);
    if (!columns.known())
        return plan; // no address book wrote it: nothing is read, the report says so
    // Only an encoding other than UTF-8 is noted in the plan.
    if (reader.encoding() != u"UTF-8")
        plan.encoding = reader.encoding();
    if (progress)
        progress->total = reader.bytesTotal();
    // Room made for the rows a file of this size may hold (a row takes a dozen bytes at
    // least), not for a full book whatever the file.
    ImportPlanner planner(table, plan, bytes.size() / 12 + 1);
    int number = 1; // rows count from the header, as a spreadsheet shows them
    while (reader.next(row)) {
        if (progress) {
            // Advances in steps rather than row by row, because the reader counts the bytes it has
            // decoded, a piece at a time.
            progress->done = reader.bytesRead();
            if (progress->stopRequested) {
                plan.stopped = true;
                return plan;
            }
        }
        ++number;
        ++plan.itemsRead;
        ImportedEntry entry = columns.entryOf(row);
        // Has to come before add, which takes the entry over.
        fitForDataFile(entry);
        planner.add(std::move(entry),
                    QCoreApplication::translate("CsvImport", "(row %1)").arg(number));
    }
    if (plan.itemsRead == 0)
        plan.words.nothingFound = QCoreApplication::translate(
            "CsvImport", "The file names its columns but holds no rows: there is nothing to "
                         "import.");
    // Both reader flags are final only after the last row. An unclosed quote runs to the end of
    // the file, so number is the row it began in.
    if (reader.unclosedQuote())
        plan.remarks << ImportPlan::Refusal{
            QCoreApplication::translate("CsvImport", "(row %1)").arg(number),
            QCoreApplication::translate("CsvImport",
                                        "a quote that never closes: read to the end of the file")};
    if (reader.leftOutSome())
        plan.remarks << ImportPlan::Refusal{
            QCoreApplication::translate("CsvImport", "(some rows)"),
            QCoreApplication::translate("CsvImport",
                                        "more columns or longer cells than an entry can take: "
                                        "the rest was not read")};
    return plan;
}
