/*
 * Reads vCard files of versions 2.1, 3.0 and 4.0 from raw bytes. forEachContentLine joins physical
 * lines into content lines, parseProperty cuts each of these into group, name, parameters and
 * decoded value, and readVCards follows BEGIN and END to hand every finished card to a callback.
 * Decoding waits until a line is whole and its parameters are known, since they name the encoding
 * and charset. Bad input does not stop the reading: unreadable lines inside a card are counted,
 * and a card cut off by the file's end is listed as refused.
 */
#include "vcard/vcard_reader.h"

#include "app/codepage.h"
#include "vcard/vcard_text.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

bool containsWord(QByteArrayView text, const char* word) {
    return QLatin1StringView(text).contains(QLatin1StringView(word), Qt::CaseInsensitive);
}

struct RawLine {
    QByteArray text;
    int number = 0;
    // The colon before the value, found by a scan that goes on where it stopped, so a
    // long line joined from many pieces is scanned once.
    qsizetype colon = -1;
    // Bytes examined so far; quoted is the quote state at that point, so the two belong together
    // between calls.
    qsizetype scanned = 0;
    bool quoted = false;
    bool quotedPrintable = false;

    // Has to run after each folded piece is appended, because the colon may only arrive with a
    // later piece.
    void findColon() {
        for (; colon < 0 && scanned < text.size(); ++scanned) {
            if (text[scanned] == '"')
                quoted = !quoted;
            else if (text[scanned] == ':' && !quoted)
                colon = scanned;
        }
        // The loop steps once more after finding the colon, so "TEL:1" leaves colon at 3 and
        // scanned at 4. Only the part before the colon is searched; the same word inside a value
        // means nothing.
        if (colon >= 0 && scanned == colon + 1)
            quotedPrintable = containsWord(QByteArrayView(text).first(colon), "QUOTED-PRINTABLE");
    }
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The part of a content line before its value: "item1.TEL;TYPE=work:" up to the first
// colon outside double quotes; -1 when there is none.
qsizetype valueColon(QByteArrayView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

// Physical lines joined into content lines: folding (a line starting with a blank
// continues the one before), QUOTED-PRINTABLE soft breaks ("=" at a line's end) and
// vCard 2.1 BASE64 blocks whose lines do not start with a blank.
template <typename OnLine>
void forEachContentLine(QByteArrayView bytes, OnLine onLine) {
    RawLine pending;
    bool hasPending = false;
    int number = 0;
    qsizetype start = 0;
    bool base64Block = false;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        QByteArrayView physical = bytes.sliced(start, end - start);
        if (physical.endsWith('\r'))
            physical.chop(1);
        // Without a final line feed this goes one past the size, which ends the loop just as well.
        start = end + 1;
        ++number;
        // Folding is tested first, so a line starting with a blank continues the pending one
        // whatever its encoding. Just that one blank is dropped; further ones belong to the text.
        if (hasPending && !physical.isEmpty() && isBlank(physical[0])) {
            pending.text += physical.sliced(1);
            pending.findColon();
            continue;
        }
        if (hasPending) {
            // The "=" is only a marker and goes: a value ending in "ab=" followed by the line "cd"
            // becomes "abcd".
            if (pending.colon >= 0 && pending.quotedPrintable && pending.text.endsWith('=')) {
                pending.text.chop(1);
                pending.text += physical;
                continue;
            }
            // BASE64 text has no colon, so a line with one, such as "END:VCARD", starts a new
            // content line and ends the block.
            if (base64Block && !physical.isEmpty() && valueColon(physical) < 0) {
                pending.text += physical;
                continue;
            }
        }
        // An empty line closes a BASE64 block, but the pending line is not handed over until
        // another begins or the input ends.
        if (physical.isEmpty()) {
            base64Block = false;
            continue;
        }
        if (hasPending)
            onLine(pending);
        pending = RawLine{};
        // No copy: the bytes outlive the line; a folded line gets its own copy when the
        // next piece is appended.
        pending.text = QByteArray::fromRawData(physical.data(), physical.size());
        // A joined line keeps the number of its first physical line, counted from 1.
        pending.number = number;
        pending.findColon();
        hasPending = true;
        const qsizetype colon = valueColon(physical);
        base64Block = colon >= 0 && containsWord(physical.first(colon), "BASE64");
    }
    // A line is handed over when the next one begins; the last has no successor and is handed over
    // here.
    if (hasPending)
        onLine(pending);
}

// A name in upper case; the common ones shared, so reading them allocates nothing.
QString upperName(QByteArrayView raw) {
    static const QStringList common{
        QStringLiteral("BEGIN"), QStringLiteral("END"),   QStringLiteral("VERSION"),
        QStringLiteral("FN"),    QStringLiteral("N"),     QStringLiteral("TEL"),
        QStringLiteral("EMAIL"), QStringLiteral("ADR"),   QStringLiteral("URL"),
        QStringLiteral("BDAY"),  QStringLiteral("NOTE"),  QStringLiteral("PHOTO"),
        QStringLiteral("UID"),   QStringLiteral("ORG"),   QStringLiteral("TITLE"),
        QStringLiteral("TYPE"),  QStringLiteral("ENCODING"), QStringLiteral("CHARSET"),
        QStringLiteral("VALUE"), QStringLiteral("PREF")};
    const QLatin1StringView name(raw.trimmed());
    for (const QString& known : common) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    }
    QString upper(name);
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A'); // names are ASCII; others stay as they are
    }
    return upper;
}

// Splits at a separator outside double quotes.
QList<QByteArrayView> splitOutsideQuotes(QByteArrayView text, char separator) {
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts << text.sliced(start, i - start);
            start = i + 1;
        }
    }
    // The rest is added even when empty, so the list has at least one part and parseProperty may
    // take the first unasked. The parts are views into text and last no longer than its bytes.
    parts << text.sliced(start);
    return parts;
}

// A parameter value: quotes taken off, RFC 6868 circumflex escapes undone.
QString parameterValue(QByteArrayView raw) {
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
        raw = raw.sliced(1, raw.size() - 2);
    QString text = QString::fromUtf8(raw);
    if (!text.contains(u'^'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each escape is consumed as a pair, so "^^n" gives "^n" and not a line break. An unknown
        // pair, or a circumflex at the end, stays as written.
        if (text[i] == u'^' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (next == u'^' || next == u'\'') {
                out += next == u'^' ? u'^' : u'"';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

VCardParameter parseParameter(QByteArrayView raw) {
    const qsizetype equals = raw.indexOf('=');
    if (equals < 0) {
        // vCard 2.1 bare parameters: "HOME", "QUOTED-PRINTABLE", "BASE64".
        const QString value = QString::fromUtf8(raw).trimmed();
        const QString upper = value.toUpper();
        // Bare encodings are filed under ENCODING, where decodeValue looks, just as if "ENCODING="
        // had been written. Any other bare word counts as a TYPE.
        if (upper == u"QUOTED-PRINTABLE" || upper == u"BASE64" || upper == u"8BIT" ||
            upper == u"7BIT" || upper == u"B")
            return {QStringLiteral("ENCODING"), {value}};
        return {QStringLiteral("TYPE"), {value}};
    }
    VCardParameter parameter;
    parameter.name = upperName(raw.first(equals));
    // Splitting comes before the quotes are taken off, so TYPE="a,b",c gives the two values "a,b"
    // and "c".
    for (QByteArrayView value : splitOutsideQuotes(raw.sliced(equals + 1), ','))
        parameter.values << parameterValue(value);
    return parameter;
}

// UTF-8 when the bytes are that, else Windows-1252, which takes any byte.
QString utf8OrWindows1252(QByteArrayView bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The conversion runs when the result is assigned to the QString, so hasError() can only be
    // asked after this line.
    QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

QString decodeValue(QByteArray bytes, const VCardProperty& property) {
    if (property.parameters.isEmpty())
        return utf8OrWindows1252(bytes);
    const QStringList encoding = property.parameter(QStringLiteral("ENCODING"), true);
    // QUOTED-PRINTABLE is undone before the charset is applied, because the charset describes the
    // decoded bytes: "=C3=BC" becomes two bytes, which UTF-8 reads as one "ü". BASE64 values are
    // left as text.
    if (encoding.contains(QStringLiteral("QUOTED-PRINTABLE")))
        bytes = decodeQuotedPrintable(bytes);
    const QStringList charset = property.parameter(QStringLiteral("CHARSET"));
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.first().toLatin1().constData());
        // A charset that Qt does not know, or that does not fit the bytes, falls through to the
        // guess below.
        if (decoder.isValid()) {
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    return utf8OrWindows1252(bytes);
}

bool parseProperty(const QByteArray& line, VCardProperty& property) {
    const qsizetype colon = valueColon(line);
    // Refuses a line with no colon (-1) and one that starts with it (0), which has no name.
    if (colon <= 0)
        return false;
    const QList<QByteArrayView> head = splitOutsideQuotes(QByteArrayView(line).first(colon), ';');
    QByteArrayView name = head.first().trimmed();
    // The last dot counts: "item1.TEL" has the group "item1" and the name "TEL".
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0) {
        property.group = QString::fromLatin1(name.first(dot));
        name = name.sliced(dot + 1);
    }
    if (name.isEmpty())
        return false;
    property.name = upperName(name);
    for (qsizetype i = 1; i < head.size(); ++i) {
        // Empty parameters, as in "TEL;;HOME:1", are skipped.
        if (!head[i].trimmed().isEmpty())
            property.parameters << parseParameter(head[i]);
    }
    // Comes after the parameters are stored, since decodeValue reads them from the property.
    property.value = decodeValue(line.mid(colon + 1), property);
    return true;
}

VCardVersion versionOf(const QString& value) {
    const QString v = value.trimmed();
    if (v == u"2.1")
        return VCardVersion::V21;
    if (v == u"3.0")
        return VCardVersion::V30;
    // Any other version text, even an empty one, is read as 4.0; a card with no VERSION line
    // becomes 3.0 in readVCards.
    return VCardVersion::V40;
}

QString cardName(const VCard& card) {
    const VCardProperty* fn = card.first(QStringLiteral("FN"));
    return fn ? unescapeText(fn->value) : QString();
}

} // namespace

VCardReadResult readVCards(QByteArrayView bytes) {
    VCardReadResult result;
    // The result is used twice: the callback fills its cards, while the reader adds the unreadable
    // lines and refusals.
    readVCards(bytes, [&result](VCard&& card) { result.cards << std::move(card); }, result);
    return result;
}

void readVCards(QByteArrayView bytes, const std::function<void(VCard&&)>& onCard,
                VCardReadResult& result) {
    // A UTF-8 byte order mark would stick to the first name, and that BEGIN would not be
    // recognised.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    VCard card;
    // 0 is outside any card, 1 inside one, more inside nested cards. BEGIN, BEGIN, END, END gives
    // 1, 2, 1, 0, and only the last END delivers a card.
    int depth = 0;
    forEachContentLine(bytes, [&](const RawLine& line) {
        VCardProperty property;
        const bool read = parseProperty(line.text, property);
        const bool begin = read && property.name == u"BEGIN" &&
                           property.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0;
        const bool end = read && property.name == u"END" &&
                         property.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0;
        if (depth == 0) {
            if (begin) {
                card = VCard{};
                card.firstLine = line.number;
                depth = 1;
            }
            return; // text between cards is no card
        }
        if (begin) {
            ++depth; // a card inside a card (a 2.1 AGENT) is passed over
            return;
        }
        if (end) {
            if (--depth == 0) {
                if (!card.first(QStringLiteral("VERSION")))
                    card.version = VCardVersion::V30;
                onCard(std::move(card));
                card = VCard{};
            }
            return;
        }
        // Tested before the unreadable lines are counted, so the content of a nested card is
        // neither stored nor counted.
        if (depth > 1)
            return;
        if (!read) {
            ++result.unreadableLines;
            return;
        }
        // VERSION is also kept among the properties; the check at END finds it there.
        if (property.name == u"VERSION")
            card.version = versionOf(property.value);
        card.properties << std::move(property);
    });
    // Names the outermost open card by the line of its BEGIN and by its FN, which may be empty if
    // none was read yet.
    if (depth > 0)
        result.refused << VCardReadResult::Refusal{
            card.firstLine, cardName(card),
            QStringLiteral("the file ends inside the card (END:VCARD is missing)")};
}
