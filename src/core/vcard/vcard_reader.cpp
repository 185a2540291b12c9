#include "core/vcard/vcard_reader.h"

#include "core/data/codepage.h"
#include "core/exchange/text_encoding.h"
#include "core/vcard/vcard_text.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string_view>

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
    qsizetype scanned = 0;
    qsizetype semicolon = -1; // the first one before the colon: parameters follow
    bool quoted = false;
    bool quotedPrintable = false;

    void findColon() {
        const char* bytes = text.constData(); // never a copy of a line read in place
        for (; colon < 0 && scanned < text.size(); ++scanned) {
            const char c = bytes[scanned];
            if (c == '"')
                quoted = !quoted;
            else if (c == ':' && !quoted)
                colon = scanned;
            else if (c == ';' && semicolon < 0)
                semicolon = scanned;
        }
        if (colon >= 0 && scanned == colon + 1)
            quotedPrintable = hasParameters() && containsWord(head(), "QUOTED-PRINTABLE");
    }
    bool hasParameters() const { return semicolon >= 0; } // most lines have none
    // Up to the colon; all of the line while its colon is still to come (a fold inside
    // the parameters).
    QByteArrayView head() const {
        return colon >= 0 ? QByteArrayView(text).first(colon) : QByteArrayView(text);
    }
    QByteArrayView value() const { return QByteArrayView(text).sliced(colon + 1); }
    // The name with its group: "item1.TEL" of "item1.TEL;TYPE=work".
    QByteArrayView nameWithGroup() const {
        return QByteArrayView(text).first(hasParameters() ? semicolon : colon).trimmed();
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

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
template <typename OnLine> void forEachContentLine(QByteArrayView bytes, OnLine onLine) {
    RawLine pending;
    bool hasPending = false;
    int number = 0;
    qsizetype start = 0;
    bool base64Block = false;
    while (start < bytes.size()) {
        const void* newline = std::memchr(bytes.data() + start, '\n', size_t(bytes.size() - start));
        const qsizetype end =
            newline ? static_cast<const char*>(newline) - bytes.data() : bytes.size();
        QByteArrayView physical = bytes.sliced(start, end - start);
        while (physical.endsWith('\r')) // CR LF, and CR CR LF as an older phone writes
            physical.chop(1);
        start = end + 1;
        ++number;
        if (hasPending && !physical.isEmpty() && isBlank(physical[0])) {
            pending.text += physical.sliced(1);
            pending.findColon();
            continue;
        }
        if (hasPending) {
            if (pending.colon >= 0 && pending.quotedPrintable && pending.text.endsWith('=')) {
                pending.text.chop(1);
                pending.text += physical;
                continue;
            }
            if (base64Block && !physical.isEmpty() && valueColon(physical) < 0) {
                pending.text += physical;
                continue;
            }
        }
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
        pending.number = number;
        pending.findColon();
        hasPending = true;
        base64Block = pending.hasParameters() && containsWord(pending.head(), "BASE64");
    }
    if (hasPending)
        onLine(pending);
}

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// text equals upper (ASCII upper case) but for the case of its letters.
bool equalsAscii(QByteArrayView text, std::string_view upper) {
    if (text.size() != qsizetype(upper.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (upperAscii(text[i]) != upper[size_t(i)])
            return false;
    }
    return true;
}

// A name in upper case; the common ones shared, so reading them allocates nothing.
QString upperName(QByteArrayView raw) {
    struct Known {
        std::string_view name;
        QString shared;
    };
    static const Known common[] = {{"BEGIN", QStringLiteral("BEGIN")},
                                   {"END", QStringLiteral("END")},
                                   {"VERSION", QStringLiteral("VERSION")},
                                   {"FN", QStringLiteral("FN")},
                                   {"N", QStringLiteral("N")},
                                   {"TEL", QStringLiteral("TEL")},
                                   {"EMAIL", QStringLiteral("EMAIL")},
                                   {"ADR", QStringLiteral("ADR")},
                                   {"URL", QStringLiteral("URL")},
                                   {"BDAY", QStringLiteral("BDAY")},
                                   {"NOTE", QStringLiteral("NOTE")},
                                   {"PHOTO", QStringLiteral("PHOTO")},
                                   {"UID", QStringLiteral("UID")},
                                   {"ORG", QStringLiteral("ORG")},
                                   {"TITLE", QStringLiteral("TITLE")},
                                   {"TYPE", QStringLiteral("TYPE")},
                                   {"ENCODING", QStringLiteral("ENCODING")},
                                   {"CHARSET", QStringLiteral("CHARSET")},
                                   {"VALUE", QStringLiteral("VALUE")},
                                   {"PREF", QStringLiteral("PREF")}};
    raw = raw.trimmed();
    for (const Known& known : common) {
        if (equalsAscii(raw, known.name))
            return known.shared;
    }
    QString name = QString::fromLatin1(raw);
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A'); // names are ASCII; others stay as they are
    }
    return name;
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
    parts << text.sliced(start);
    return parts;
}

// A parameter value: quotes taken off, RFC 6868 circumflex escapes undone.
QString parameterValue(QByteArrayView raw) {
    if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
        raw = raw.sliced(1, raw.size() - 2);
    QString text = QString::fromUtf8(raw);
    if (!text.contains(u'^'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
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
        if (upper == u"QUOTED-PRINTABLE" || upper == u"BASE64" || upper == u"8BIT" ||
            upper == u"7BIT" || upper == u"B")
            return {QStringLiteral("ENCODING"), {value}};
        return {QStringLiteral("TYPE"), {value}};
    }
    VCardParameter parameter;
    parameter.name = upperName(raw.first(equals));
    for (QByteArrayView value : splitOutsideQuotes(raw.sliced(equals + 1), ','))
        parameter.values << parameterValue(value);
    return parameter;
}

// A value's bytes where no CHARSET says how: UTF-8, else the code page the file is in
// (legacy, where one was found), else Windows-1252.
void decodeText(QString& target, QByteArrayView bytes, const QString& legacy) {
    if (!legacy.isEmpty() && !bytes.isValidUtf8()) {
        bool ok = false;
        QString text = decodedIn(bytes, legacy, &ok);
        if (ok) {
            target = std::move(text);
            return;
        }
    }
    decodeUtf8OrWindows1252(target, bytes);
}

QString decodeValue(QByteArrayView raw, const VCardProperty& property, const QString& legacy) {
    QByteArray bytes = raw.toByteArray();
    const QStringList encoding = property.parameter(QStringLiteral("ENCODING"), true);
    if (encoding.contains(QStringLiteral("QUOTED-PRINTABLE")))
        bytes = decodeQuotedPrintable(bytes);
    const QStringList charset = property.parameter(QStringLiteral("CHARSET"));
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.first().toLatin1().constData());
        if (decoder.isValid()) {
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QString text;
    decodeText(text, bytes, legacy);
    return text;
}

// The name without its group.
QByteArrayView bareName(QByteArrayView nameWithGroup) {
    const qsizetype dot = nameWithGroup.lastIndexOf('.');
    return dot < 0 ? nameWithGroup : nameWithGroup.sliced(dot + 1);
}

enum class Mark { None, Begin, End };

// BEGIN:VCARD and END:VCARD, in any case and group.
Mark markOf(const RawLine& line) {
    if (line.colon <= 0)
        return Mark::None;
    const QByteArrayView name = bareName(line.nameWithGroup());
    const bool begin = equalsAscii(name, "BEGIN");
    if (!begin && !equalsAscii(name, "END"))
        return Mark::None;
    QByteArrayView value = line.value().trimmed();
    if (!begin && value.endsWith('.'))
        value.chop(1); // "END:VCARD." as some phones write it
    if (!equalsAscii(value, "VCARD"))
        return Mark::None;
    return begin ? Mark::Begin : Mark::End;
}

bool parseProperty(const RawLine& line, VCardProperty& property, const QString& legacy) {
    if (line.colon <= 0)
        return false;
    const QByteArrayView nameWithGroup = line.nameWithGroup();
    const QByteArrayView name = bareName(nameWithGroup);
    if (name.size() < nameWithGroup.size())
        property.group =
            QString::fromLatin1(nameWithGroup.first(nameWithGroup.size() - name.size() - 1));
    if (name.isEmpty())
        return false;
    property.name = upperName(name);
    if (property.name.size() != name.size() || property.name != QLatin1StringView(name))
        property.spelt = QString::fromLatin1(name); // written back as it came
    if (line.hasParameters()) {
        // Split at ";" outside double quotes.
        const QByteArrayView head = line.head();
        bool quoted = false;
        qsizetype start = line.semicolon;
        for (qsizetype i = start + 1; i <= head.size(); ++i) {
            if (i < head.size() && head[i] == '"') {
                quoted = !quoted;
            } else if (i == head.size() || (head[i] == ';' && !quoted)) {
                const QByteArrayView raw = head.sliced(start + 1, i - start - 1);
                if (!raw.trimmed().isEmpty())
                    property.parameters << parseParameter(raw);
                start = i;
            }
        }
    }
    if (property.parameters.isEmpty())
        decodeText(property.value, line.value(), legacy);
    else
        property.value = decodeValue(line.value(), property, legacy);
    return true;
}

VCardVersion versionOf(const QString& value) {
    const QString v = value.trimmed();
    if (v == u"2.1")
        return VCardVersion::V21;
    if (v == u"3.0")
        return VCardVersion::V30;
    return VCardVersion::V40;
}

QString cardName(const VCard& card) {
    const VCardProperty* fn = card.first(QStringLiteral("FN"));
    return fn ? unescapeText(fn->value) : QString();
}

} // namespace

VCardReadResult readVCards(QByteArrayView bytes) {
    VCardReadResult result;
    readVCards(
        bytes, [&result](const VCard& card) { result.cards << card; }, result);
    return result;
}

void readVCards(QByteArrayView bytes, const std::function<void(const VCard&)>& onCard,
                VCardReadResult& result) {
    // A file in UTF-16 or UTF-32 (some programs write them) says so by its byte-order mark:
    // read as the UTF-8 it amounts to.
    const ByteOrderMark byteOrder = byteOrderMarkOf(bytes);
    bytes = bytes.sliced(byteOrder.length);
    QString utf16 = byteOrder.length > 0 ? QString() : unmarkedUtf16Of(bytes);
    if (byteOrder.encoding != QStringConverter::Utf8 || !utf16.isEmpty()) {
        QStringDecoder decoder(!utf16.isEmpty() ? (utf16 == u"UTF-16LE" ? QStringConverter::Utf16LE
                                                                        : QStringConverter::Utf16BE)
                                                : byteOrder.encoding,
                               QStringDecoder::Flag::Stateless);
        const QByteArray utf8 = QString(decoder(bytes)).toUtf8();
        result.encoding = !utf16.isEmpty() ? utf16 : QString::fromLatin1(byteOrder.name);
        readVCards(utf8, onCard, result);
        return;
    }
    // Lines that are no UTF-8 are read in the file's own code page where it has one
    // (Shift_JIS from a Japanese phone), else as Windows-1252.
    const QString legacy = bytes.isValidUtf8() ? QString() : legacyEncodingOf(bytes);
    if (!legacy.isEmpty())
        result.encoding = legacy;
    // One card object for the whole file: its property list keeps its room from card to
    // card, and the properties of the card before lend their texts' room to the next.
    VCard card;
    QList<VCardProperty> spare;
    qsizetype nextSpare = 0;
    int depth = 0;
    bool agentBefore = false; // the line before was an AGENT without a value
    int nestedLine = 0;       // where a card inside the card began
    forEachContentLine(bytes, [&](const RawLine& line) {
        const Mark mark = markOf(line);
        if (mark == Mark::Begin) {
            if (depth == 1 && !agentBefore) {
                // A card that never ended (END:VCARD missing): it ends where the next
                // begins, so that the cards after it are read.
                result.cutCards << VCardReadResult::Refusal{
                    card.firstLine, cardName(card),
                    QCoreApplication::translate(
                        "VCardReader", "END:VCARD is missing; read up to the next card (line %1)")
                        .arg(line.number)};
                onCard(card);
                depth = 0;
            }
            if (depth++ == 0) {
                std::swap(card.properties, spare);
                card.properties.clear();
                nextSpare = 0;
                card.firstLine = line.number;
                card.version = VCardVersion::V30; // a card that does not say
            } else if (depth == 2) {
                nestedLine = line.number; // a card inside a card (a 2.1 AGENT)
            }
            agentBefore = false;
            return;
        }
        agentBefore = depth == 1 && line.colon > 0 &&
                      equalsAscii(bareName(line.nameWithGroup()), "AGENT") &&
                      line.value().trimmed().isEmpty();
        if (depth == 0)
            return; // text between cards is no card
        if (mark == Mark::End) {
            if (--depth == 0)
                onCard(card);
            else if (depth == 1)
                result.nested << VCardReadResult::Refusal{
                    nestedLine, cardName(card),
                    QCoreApplication::translate("VCardReader",
                                                "a card inside this card (AGENT) was not read")};
            return;
        }
        if (depth > 1)
            return;
        VCardProperty property;
        if (nextSpare < spare.size()) {
            property.value = std::move(spare[nextSpare++].value);
            property.value.resize(0); // clears and keeps the room
        }
        if (!parseProperty(line, property, legacy)) {
            ++result.unreadableLines;
            return;
        }
        if (QStringView(property.name) == QStringView(u"VERSION"))
            card.version = versionOf(property.value);
        card.properties << std::move(property);
    });
    if (depth > 0)
        result.refused << VCardReadResult::Refusal{
            card.firstLine, cardName(card),
            QCoreApplication::translate("VCardReader",
                                        "the file ends inside the card (END:VCARD is missing)")};
}
