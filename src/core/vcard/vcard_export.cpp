#include "core/vcard/vcard_export.h"

#include "core/contact/launch.h"
#include "core/data/address_table.h"
#include "core/main_window/entry_rules.h"
#include "core/vcard/vcard_writer.h"

#include <QFile>

QByteArray exportVCards(const AddressTable& table, int first, int last, VCardVersion version,
                        const PictureReader& readPicture, const QStringList& uids) {
    QByteArray out;
    out.reserve(qsizetype(last - first + 1) * 320);
    const PropertySink write = [&out](VCardProperty&& property) { appendProperty(out, property); };
    for (int i = first; i <= last; ++i) {
        appendCardStart(out, version);
        VCardProperty uid;
        uid.name = QStringLiteral("UID");
        uid.value = uids.value(i - 1);
        if (!uid.value.isEmpty())
            appendProperty(out, uid);
        forEachProperty(table[i].toRecord(), version, readPicture, write);
        appendCardEnd(out);
    }
    return out;
}

std::optional<QByteArray> readPictureFile(const QString& path) {
    constexpr qint64 most = qint64{16} * 1024 * 1024;
    if (!isLocalPicturePath(path) || !isImageFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > most)
        return std::nullopt;
    return file.read(most);
}
