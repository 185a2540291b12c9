#include "core/data/picture_file.h"

#include <QFile>
#include <QMimeDatabase>

bool isLocalPicturePath(const QString& bild) {
    return (bild.size() >= 2 && bild[1] == u':') || bild.startsWith(u'/');
}

bool isImageFile(const QString& path) {
    const QMimeDatabase types;
    const auto isPicture = [&](QMimeDatabase::MatchMode mode) {
        return types.mimeTypeForFile(path, mode).name().startsWith(QStringLiteral("image/"));
    };
    // The opener goes by the name, so a picture's bytes under another name (a desktop
    // entry, a script) could start something else.
    return isPicture(QMimeDatabase::MatchExtension) && isPicture(QMimeDatabase::MatchContent);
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
