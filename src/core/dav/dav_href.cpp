/*
 * Decides where an href from the server may lead and gives its path one spelling, so that two
 * spellings of the same resource compare equal. cardHref builds on hrefOnOrigin, which resolves
 * the href against the request's address, has normalPath clean the path and sameOrigin check the
 * target, then lets urlOnOrigin assemble the result from the base's own scheme, host and port. An
 * href that fails a step comes back as nothing.
 */
#include "core/dav/dav_href.h"

#include <QStringList>

namespace {

int portOf(const QUrl& url) {
    return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
}

} // namespace

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

std::optional<QString> normalPath(const QString& encodedPath) {
    if (!encodedPath.startsWith(u'/'))
        return std::nullopt;
    const QList<QByteArray> segments = encodedPath.toUtf8().mid(1).split('/');
    QList<QByteArray> kept;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        // Split first, decoded after: %2E%2E counts as a dot segment, while %2F stays inside its
        // segment and is encoded again, so it never becomes a separator.
        const QByteArray decoded = QByteArray::fromPercentEncoding(segments[i]);
        const bool last = i + 1 == segments.size();
        if (decoded == ".") {
            if (last)
                kept << QByteArray();
            continue;
        }
        if (decoded == "..") {
            if (kept.isEmpty())
                return std::nullopt; // above the root
            kept.removeLast();
            // A closing dot segment names a directory, so an empty segment keeps the slash at the
            // end: /a/b/.. becomes /a/.
            if (last)
                kept << QByteArray();
            continue;
        }
        kept << decoded.toPercentEncoding();
    }
    QString path;
    for (const QByteArray& segment : kept)
        path += u'/' + QString::fromLatin1(segment);
    return path.isEmpty() ? QStringLiteral("/") : path;
}

QUrl urlOnOrigin(const QUrl& origin, const QString& normalPath) {
    QUrl url;
    url.setScheme(origin.scheme());
    url.setHost(origin.host());
    url.setPort(origin.port());
    url.setPath(normalPath, QUrl::TolerantMode);
    return url;
}

std::optional<QUrl> hrefOnOrigin(const QUrl& base, const QString& href) {
    const QUrl given(href.trimmed(), QUrl::TolerantMode);
    if (!given.isValid() || href.trimmed().isEmpty())
        return std::nullopt;
    // Resolved by hand so that dot segments are counted, not dropped at the root.
    QString path = given.path(QUrl::FullyEncoded);
    if (given.isRelative() && given.host().isEmpty() && !path.startsWith(u'/')) {
        const QString basePath = base.path(QUrl::FullyEncoded);
        path = basePath.left(basePath.lastIndexOf(u'/') + 1) + path;
    }
    // An href such as //host/x.vcf has a host but no scheme; it is compared as given, and its
    // empty scheme makes sameOrigin refuse it.
    const QUrl on = given.isRelative() && given.host().isEmpty() ? base : given;
    const std::optional<QString> normal = normalPath(path);
    if (!normal || !sameOrigin(on, base))
        return std::nullopt;
    return urlOnOrigin(base, *normal);
}

std::optional<QString> cardHref(const QUrl& collection, const QString& href) {
    const std::optional<QUrl> url = hrefOnOrigin(collection, href);
    const std::optional<QString> book = normalPath(collection.path(QUrl::FullyEncoded));
    if (!url || !book)
        return std::nullopt;
    const QString path = url->path(QUrl::FullyEncoded);
    // What follows the book's path: empty for the book itself, with a slash for anything deeper.
    const QString name = path.mid(book->size());
    if (!book->endsWith(u'/') || !path.startsWith(*book) || name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    return path;
}
