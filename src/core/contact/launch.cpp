/*
 * Writes and reads small shortcut files that carry a mail or web address, and turns text into URLs
 * or refuses it. Both writers go through shortcut(), which encodes to Windows-1252, so characters
 * outside that code page are percent-encoded before they get there. shortcutAddress() takes the
 * value back out of such a file; for a mail shortcut it still has the "mailto:" that mailAddress()
 * requires.
 */
#include "core/contact/launch.h"

#include "core/data/picture_file.h"
#include "core/data/storable_text.h"

#include "core/data/codepage.h"

#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

const QByteArray kLineEnd = "\r\n";

// Each character the code page cannot hold as its percent-encoded UTF-8 bytes: the same
// address for every program that reads addresses.
QString percentEncodeUnholdable(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one piece of length 2, because half a pair has no UTF-8
        // form of its own. The step at the end of the loop then skips the second half.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString one = text.mid(i, length);
        out +=
            storableText(one).changed() ? QString::fromLatin1(QUrl::toPercentEncoding(one)) : one;
        i += length - 1;
    }
    return out;
}

QByteArray shortcut(const QString& urlLine) {
    QByteArray file = "[InternetShortcut]" + kLineEnd;
    appendWindows1252(file, urlLine);
    return file + kLineEnd;
}

} // namespace

QString cutEmailLabel(const QString& item) {
    const qsizetype colon = item.indexOf(u':');
    return colon < 0 ? item : item.mid(colon + 1);
}

QByteArray mailShortcut(const QString& address) {
    return shortcut(QStringLiteral("URL=mailto:") + percentEncodeUnholdable(address));
}

QByteArray homepageShortcut(const QString& homepage) {
    QString written = homepage;
    if (storableText(homepage).changed()) {
        const std::optional<QUrl> url = webAddress(homepage);
        written = url ? QString::fromLatin1(url->toEncoded()) : percentEncodeUnholdable(homepage);
    }
    return shortcut(QStringLiteral("URL = ") + written);
}

QString shortcutAddress(const QByteArray& file) {
    const QString text = fromWindows1252(file);
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        if (!line.startsWith(QStringLiteral("URL")))
            continue;
        // The two writers differ in blanks, "URL=" and "URL = ", so the key is compared trimmed.
        // Only the first "=" ends the key; later ones, as in a query, stay in the value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && line.left(equals).trimmed() == QStringLiteral("URL"))
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

std::optional<QUrl> webAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    QString candidate = trimmed;
    const auto match = scheme.match(trimmed);
    // "example.org:8080" has a port, not a scheme: a scheme has no dot and no digits after it.
    const bool hasScheme =
        match.hasMatch() && !match.captured(1).contains(u'.') &&
        !(trimmed.size() > match.capturedLength() && trimmed[match.capturedLength()].isDigit());
    if (!hasScheme)
        candidate = QStringLiteral("http://") + trimmed;
    const QUrl url(candidate, QUrl::StrictMode);
    const QString urlScheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (urlScheme != QStringLiteral("http") && urlScheme != QStringLiteral("https")))
        return std::nullopt;
    return url;
}

std::optional<QUrl> mailAddress(const QString& shortcutValue) {
    QString address = shortcutValue.trimmed();
    if (!address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return std::nullopt;
    address = address.mid(7).trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::TolerantMode); // percent-encoded letters stand for themselves
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString storablePictureAddress(const QString& text) {
    if (!storableText(text).changed())
        return text;
    // A plain file name has no scheme, so it comes back as it was, still with the characters the
    // code page lacks.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return text;
    return QString::fromLatin1(url.toEncoded());
}

QUrl telAddress(const QString& number) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return url;
}
