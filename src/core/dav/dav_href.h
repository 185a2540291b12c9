#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where a server's hrefs may lead, and the one spelling they are compared in.
//
// A server may name a resource by its path or by its whole address, with or without
// percent-encoding of any character, and with "." and ".." segments (RFC 4918 section
// 8.3, RFC 3986 section 6). The normal form is the path alone, each segment decoded and
// encoded again with only the unreserved characters left plain, dot segments taken out.

// The scheme, host and port of both are the same (the default port counted as given).
bool sameOrigin(const QUrl& a, const QUrl& b);

// The normal form of a path; nothing when it climbs above the root.
std::optional<QString> normalPath(const QString& encodedPath);

// A URL on origin's scheme, host and port with a path in normal form.
QUrl urlOnOrigin(const QUrl& origin, const QString& normalPath);

// An href the server gave on base (the request's address), resolved: its address, when it
// is on base's origin; otherwise nothing.
std::optional<QUrl> hrefOnOrigin(const QUrl& base, const QString& href);

// A card's href in normal form, when it names a card directly inside the address book
// at collection (whose path ends with '/'); otherwise nothing.
std::optional<QString> cardHref(const QUrl& collection, const QString& href);
