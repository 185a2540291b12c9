/*
 * Converts text to vCard values and back, and breaks finished content lines to the length the
 * format allows. Splitting runs on the still escaped text and unescaping on each piece afterwards,
 * so an escaped separator stays inside its piece. The folding functions share one worker that
 * writes through a raw pointer.
 */
#include "core/vcard/vcard_text.h"

#include <algorithm>
#include <cstring>

QString escapeText(const QString& text) {
    const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\\' || c == u',' || c == u';' || c == u'\r' || c == u'\n';
    });
    if (plain)
        return text; // shared, nothing copied
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u',' || c == u';') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // A CR LF pair counts as one break, and ++i skips its LF. It is tested ahead of the
            // lone CR, or the pair would give two breaks.
            out += QStringLiteral("\\n");
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

QString unescapeRange(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Taking both characters at once keeps pairs together: an escaped backslash followed by n
        // gives a backslash and an n, not a line break.
        const QChar next = value[++i];
        if (next == u'n' || next == u'N')
            out += u'\n';
        else
            out += next; // "\\", "\,", "\;" and any other escaped character
    }
    return out;
}

// Calls onPart for each part of value split at an unescaped separator.
template <typename OnPart> void forEachPart(QStringView value, QChar separator, OnPart onPart) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Steps over the escaped character too, so a separator there does not count. After a
        // trailing backslash i passes the end and the loop stops.
        if (value[i] == u'\\') {
            ++i;
            continue;
        }
        if (value[i] == separator) {
            onPart(value.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest is a part even when empty: n separators give n + 1 parts, and an empty value gives
    // one.
    onPart(value.mid(start));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QString unescapeText(const QString& value) {
    return value.contains(u'\\') ? unescapeRange(value) : value;
}

ValueParts structuredParts(QStringView value) {
    ValueParts parts;
    forEachPart(value, u';', [&parts](QStringView part) { parts.append(part); });
    return parts;
}

QString joinedItems(QStringView escapedPart, QStringView separator) {
    if (!escapedPart.contains(u'\\') && !escapedPart.contains(u','))
        return escapedPart.toString(); // one plain item, the common case
    QString out;
    forEachPart(escapedPart, u',', [&](QStringView item) {
        if (item.isEmpty())
            return;
        // A non-empty item unescapes to at least one character, so out is empty only until the
        // first item is in: "Anna,,Maria" with a blank as separator gives "Anna Maria".
        if (!out.isEmpty())
            out += separator;
        out += unescapeRange(item);
    });
    return out;
}

QByteArray foldLine(const QByteArray& line) {
    QByteArray out;
    appendFoldedLine(out, line);
    return out;
}

void appendFoldedLine(QByteArray& out, QByteArrayView line) {
    const qsizetype start = out.size();
    out.resize(start + line.size() + (line.size() / 74 + 1) * 3 + 2);
    char* end = writeFoldedLine(out.data() + start, line);
    out.resize(end - out.constData());
}

char* writeFoldedLine(char* out, QByteArrayView line) {
    const auto put = [&out](QByteArrayView bytes) {
        if (bytes.isEmpty())
            return; // an empty view may have no data at all, which memcpy must not get
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
        out += bytes.size();
    };
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        // The byte at cut would start the next line. With one ASCII byte and then three-byte
        // characters, byte 75 lies inside the character begun at 73, so the first line ends after
        // 73 bytes.
        qsizetype cut = start + room;
        // Back up to the first byte of a UTF-8 character.
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        put(line.sliced(start, cut - start));
        put("\r\n ");
        start = cut;
        room = 74; // the leading blank counts
    }
    put(line.sliced(start));
    put("\r\n");
    return out;
}

QByteArray decodeQuotedPrintable(const QByteArray& value) {
    QByteArray out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Two more characters must follow. "=C3=A9" becomes two bytes, while a "=" without two hex
        // digits after it is copied unchanged.
        if (c == '=' && i + 2 < value.size()) {
            const int high = hexValue(value[i + 1]);
            const int low = hexValue(value[i + 2]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}
