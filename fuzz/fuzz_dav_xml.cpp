// Feeds arbitrary bytes to the reader of a server's multistatus answers, and every href
// it finds to the check of where a card may be. An href taken as a card's is in its one
// spelling: inside the book, one segment deep, and the same when checked again.
#include "core/dav/dav_href.h"
#include "core/dav/dav_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const MultiStatus answer = parseMultiStatus(bytes);
    const QUrl book(QStringLiteral("https://dav.example.org/home/book/"));
    for (const DavResponse& response : answer.responses) {
        for (const QString& href : {response.href, response.principal, response.addressBookHome}) {
            const std::optional<QString> card = cardHref(book, href);
            if (!card)
                continue;
            const QString name = card->mid(QStringLiteral("/home/book/").size());
            if (!card->startsWith(u"/home/book/") || name.isEmpty() || name.contains(u'/') ||
                name == u"." || name == u".." || cardHref(book, *card) != card)
                __builtin_trap();
            if (const std::optional<QUrl> on = hrefOnOrigin(book, href);
                !on || !sameOrigin(*on, book))
                __builtin_trap();
        }
    }
    return 0;
}
