#include "core/csv/csv_import.h"

#include <QCoreApplication>

#include "core/csv/csv_columns.h"
#include "core/csv/csv_text.h"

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

ImportPlan planCsvImport(const AddressTable& table, QByteArrayView bytes) {
    ImportPlan plan;
    plan.words = csvImportWords();
    const CsvText csv = readCsv(bytes);
    if (csv.rows.isEmpty())
        return plan;
    const CsvColumns columns(csv.rows.first());
    if (!columns.known())
        return plan; // no address book wrote it: nothing is read, the report says so
    if (csv.encoding != u"UTF-8")
        plan.encoding = csv.encoding;
    if (csv.rows.size() == 1)
        plan.words.nothingFound = QCoreApplication::translate(
            "CsvImport", "The file names its columns but holds no rows: there is nothing to "
                         "import.");
    ImportPlanner planner(table, plan, csv.rows.size());
    for (qsizetype i = 1; i < csv.rows.size(); ++i) {
        ++plan.itemsRead;
        ImportedEntry entry = columns.entryOf(csv.rows[i]);
        fitForDataFile(entry);
        // Rows count from the header, as a spreadsheet shows them.
        planner.add(std::move(entry),
                    QCoreApplication::translate("CsvImport", "(row %1)").arg(i + 1));
    }
    if (csv.unclosedQuote)
        plan.remarks << ImportPlan::Refusal{
            QCoreApplication::translate("CsvImport", "(row %1)").arg(csv.rows.size()),
            QCoreApplication::translate("CsvImport",
                                        "a quote that never closes: read to the end of the file")};
    return plan;
}
