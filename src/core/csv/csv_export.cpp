/*
 * Writes a range of the address table as CSV in two passes over the entries. The first finds the
 * largest number of phone and e-mail items in any entry, which fixes the header; the second writes
 * one row per entry, padded to that width. Labels are split from their values on the way, and each
 * cell of an entry is made harmless to spreadsheets before writeCsv adds quotes and encodes the
 * text.
 */
#include "core/csv/csv_export.h"

#include "core/csv/csv_text.h"
#include "core/data/address_table.h"

#include <algorithm>

namespace {

enum class Kind { Phone, Email };

// A phone or e-mail item as label and value: "work: 030 1" -> work, 030 1;
// "work:a@b.org" and "work: a@b.org" -> work, a@b.org (the address alone, as peers need it).
std::pair<QString, QString> labelAndValue(const QString& item, Kind kind) {
    const qsizetype colon =
        kind == Kind::Phone ? item.indexOf(QStringLiteral(": ")) : item.indexOf(u':');
    // An item that starts with the colon has no label and stays whole, as does one without a
    // colon.
    if (colon <= 0)
        return {QString(), item};
    qsizetype start = colon + 1;
    while (start < item.size() && item[start].isSpace())
        ++start;
    // Nothing follows the label, so the whole item is kept as the value.
    if (start == item.size())
        return {QString(), item};
    return {item.left(colon), item.mid(start)};
}

QStringList itemsOf(const QString& field) {
    return field.split(u';', Qt::SkipEmptyParts);
}

void addItemColumns(QStringList& header, const char* kind, qsizetype count) {
    for (qsizetype i = 1; i <= count; ++i) {
        header << QStringLiteral("%1 %2 - Label").arg(QLatin1String(kind)).arg(i)
               << QStringLiteral("%1 %2 - Value").arg(QLatin1String(kind)).arg(i);
    }
}

// Pads with empty pairs: with count 3, an entry with one number still gets six cells, and the
// columns after them stay in line.
void addItems(QStringList& row, const QStringList& items, qsizetype count, Kind kind) {
    for (qsizetype i = 0; i < count; ++i) {
        const auto [label, value] =
            i < items.size() ? labelAndValue(items[i], kind) : std::pair<QString, QString>();
        row << label << value;
    }
}

} // namespace

QByteArray exportCsv(const AddressTable& table, int first, int last) {
    qsizetype phones = 0;
    qsizetype emails = 0;
    for (int i = first; i <= last; ++i) {
        phones = std::max(phones, itemsOf(table[i].text(Field::tel)).size());
        emails = std::max(emails, itemsOf(table[i].text(Field::email)).size());
    }
    QStringList header{
        "First Name", "Last Name",          "Birthday",         "Notes",
        "Web Page",   "Address 1 - Street", "Address 1 - City", "Address 1 - Country",
        "Picture"};
    addItemColumns(header, "Phone", phones);
    addItemColumns(header, "E-mail", emails);
    QList<QStringList> rows{header};
    for (int i = first; i <= last; ++i) {
        const AddressRecord r = table[i].toRecord();
        // The order must match the nine fixed header names above.
        QStringList row{r.vn, r.nn, r.geb, r.info, r.url, r.str, r.ort, r.land, r.bild};
        addItems(row, itemsOf(r.tel), phones, Kind::Phone);
        addItems(row, itemsOf(r.email), emails, Kind::Email);
        // A card from a shared server must not become a live formula in a spreadsheet.
        for (QString& cell : row)
            cell = spreadsheetSafe(cell);
        rows << row;
    }
    return writeCsv(rows);
}
