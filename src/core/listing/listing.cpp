/*
 * Writes a range of table entries as the bytes of a text file. listingText unpacks each entry into
 * a record and hands it to the detailed or the short layout; both send their texts through line,
 * which encodes them and ends the line.
 */
#include "core/listing/listing.h"

#include "core/data/address_table.h"
#include "core/data/codepage.h"

#include <QCoreApplication>

#include <utility>

namespace {

const QByteArray kLineEnd = "\r\n";

void line(QByteArray& out, const QString& text) {
    appendWindows1252(out, text);
    out += kLineEnd;
}

void detailedEntry(QByteArray& out, const AddressRecord& r) {
    // Each label twelve characters wide, in every language, so the texts stand in a column.
    const std::pair<const char*, const QString*> lines[] = {
        {QT_TRANSLATE_NOOP("Listing", "First Name: "), &r.vn},
        {QT_TRANSLATE_NOOP("Listing", "Family Name:"), &r.nn},
        {QT_TRANSLATE_NOOP("Listing", "Street:     "), &r.str},
        {QT_TRANSLATE_NOOP("Listing", "City:       "), &r.ort},
        {QT_TRANSLATE_NOOP("Listing", "Country:    "), &r.land},
        {QT_TRANSLATE_NOOP("Listing", "Phone:      "), &r.tel},
        {QT_TRANSLATE_NOOP("Listing", "E-Mails:    "), &r.email},
        {QT_TRANSLATE_NOOP("Listing", "Homepage:   "), &r.url},
        {QT_TRANSLATE_NOOP("Listing", "Birthday:   "), &r.geb},
        {QT_TRANSLATE_NOOP("Listing", "Information:"), &r.info}};
    // QT_TRANSLATE_NOOP only marks the labels for the translation tools. The lookup happens here
    // and must use the same context, "Listing", or the labels stay untranslated.
    for (const auto& [label, text] : lines)
        line(out, QCoreApplication::translate("Listing", label) + *text);
    out += kLineEnd;
}

// Separators are written for empty fields too, so each text keeps its place in the line.
void shortEntry(QByteArray& out, const AddressRecord& r) {
    const QString separator = QStringLiteral(" ; ");
    line(out, r.vn + u' ' + r.nn + separator + r.str + separator + r.ort + separator + r.tel);
}

} // namespace

QByteArray listingText(const AddressTable& table, int first, int last, bool detailed) {
    QByteArray out;
    // Both ends are included and must be entries of the table; first greater than last gives an
    // empty listing.
    for (int i = first; i <= last; ++i) {
        if (detailed)
            detailedEntry(out, table[i].toRecord());
        else
            shortEntry(out, table[i].toRecord());
    }
    return out;
}
