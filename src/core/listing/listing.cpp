#include "core/listing/listing.h"

#include "core/data/address_table.h"
#include "core/data/codepage.h"

#include <utility>

namespace {

const QByteArray kLineEnd = "\r\n";

void line(QByteArray& out, const QString& text) {
    appendWindows1252(out, text);
    out += kLineEnd;
}

void detailedEntry(QByteArray& out, const AddressRecord& r) {
    const std::pair<const char*, const QString*> lines[] = {
        {"First Name: ", &r.vn},    {"Family Name:", &r.nn},   {"Street:     ", &r.str},
        {"City:       ", &r.ort},   {"Country:    ", &r.land}, {"Phone:      ", &r.tel},
        {"E-Mails:    ", &r.email}, {"Homepage:   ", &r.url},  {"Birthday:   ", &r.geb},
        {"Information:", &r.info}};
    for (const auto& [label, text] : lines)
        line(out, QString::fromLatin1(label) + *text);
    out += kLineEnd;
}

void shortEntry(QByteArray& out, const AddressRecord& r) {
    const QString separator = QStringLiteral(" ; ");
    line(out, r.vn + u' ' + r.nn + separator + r.str + separator + r.ort + separator + r.tel);
}

} // namespace

QByteArray listingText(const AddressTable& table, int first, int last, bool detailed) {
    QByteArray out;
    for (int i = first; i <= last; ++i) {
        if (detailed)
            detailedEntry(out, table[i].toRecord());
        else
            shortEntry(out, table[i].toRecord());
    }
    return out;
}
