/*
 * Supplies default paths and converts a data path and a date between the form in use and the form
 * the settings record can hold. recordedDataPath and dataPathFromRecord are a pair: what one
 * encodes, the other must recognise by the same scheme prefix.
 */
#include "core/data/settings.h"

#include "core/data/storable_text.h"

#include <QUrl>

namespace {

const QString kFileScheme = QStringLiteral("file:");

} // namespace

Settings defaultSettings(const QString& windowsDir) {
    Settings settings;
    settings.dataPath = defaultDataPath(windowsDir);
    return settings;
}

QString defaultDataPath(const QString& windowsDir) {
    return windowsDir + QStringLiteral("/Velmora.dat");
}

QString settingsFilePath(const QString& windowsDir) {
    return windowsDir + QStringLiteral("/Velmora.ini");
}

QString recordedDataPath(const QString& path) {
    // A path that itself begins with "file:" is encoded too, or reading it back would mistake it
    // for an address.
    if (!storableText(path).changed() && !path.startsWith(kFileScheme, Qt::CaseInsensitive))
        return path;
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

QString dataPathFromRecord(const QString& recorded) {
    if (!recorded.startsWith(kFileScheme, Qt::CaseInsensitive))
        return recorded;
    const QUrl url(recorded, QUrl::StrictMode);
    // A text that only looks like a file address is returned unchanged.
    return url.isValid() && url.isLocalFile() ? url.toLocalFile() : recorded;
}

QString lastRunStamp(const QString& shortDate) {
    if (!storableText(shortDate).changed())
        return shortDate;
    QString digits;
    digits.reserve(shortDate.size());
    for (QChar c : shortDate)
        digits.append(c.isDigit() ? QChar(u'0' + c.digitValue()) : c);
    return storableText(digits).text;
}
