/*
 * Writes a range of entries as consecutive cards into one byte array, each property appended as
 * soon as the mapping makes it, without a VCard in between.
 */
#include "core/vcard/vcard_export.h"

#include "core/data/address_table.h"
#include "core/vcard/vcard_writer.h"

QByteArray exportVCards(const AddressTable& table, int first, int last, VCardVersion version,
                        const PictureReader& readPicture, const QStringList& uids) {
    QByteArray out;
    out.reserve(qsizetype(last - first + 1) * 320);
    const PropertySink write = [&out](VCardProperty&& property) { appendProperty(out, property); };
    for (int i = first; i <= last; ++i) {
        appendCardStart(out, version);
        VCardProperty uid;
        uid.name = QStringLiteral("UID");
        // Past the list's end value() gives an empty string, so that card simply gets no UID.
        uid.value = uids.value(i - 1);
        if (!uid.value.isEmpty())
            appendProperty(out, uid);
        forEachProperty(table[i].toRecord(), version, readPicture, write);
        appendCardEnd(out);
    }
    return out;
}
