#include "vcard/vcard_reader.h"

#include "app/codepage.h"
#include "vcard/vcard_text.h"

#include <QStringDecoder>

namespace {

struct RawLine {
    QByteArray text;
    int number = 0;
    // The colon before the value, found by a scan that goes on where it stopped, so a
    // long line joined from many pieces is scanned once.
    qsizetype colon = -1;
    qsizetype scanned = 0;
    bool quoted = false;
    bool quotedPrintable = false;

    void findColon() {
        for (; colon < 0 && scanned < text.size(); ++scanned) {
            if (text[scanned] == '"')
                quoted = !quoted;
            else if (text[scanned] == ':' && !quoted)
                colon = scanned;
        }
        if (colon >= 0 && scanned == colon + 1)
            quotedPrintable = text.first(colon).toUpper().contains("QUOTED-PRINTABLE");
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
QList<RawLine> contentLines(QByteArrayView bytes) {
    QList<RawLine> lines;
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
        start = end + 1;
        ++number;
        if (!lines.isEmpty() && !physical.isEmpty() && isBlank(physical[0])) {
            lines.last().text += physical.sliced(1);
            lines.last().findColon();
            continue;
        }
        if (!lines.isEmpty()) {
            RawLine& last = lines.last();
            if (last.colon >= 0 && last.quotedPrintable && last.text.endsWith('=')) {
                last.text.chop(1);
                last.text += physical;
                continue;
            }
            if (base64Block && !physical.isEmpty() && valueColon(physical) < 0) {
                last.text += physical;
                continue;
            }
        }
        if (physical.isEmpty()) {
            base64Block = false;
            continue;
        }
        RawLine added;
        added.text = QByteArray(physical.data(), physical.size());
        added.number = number;
        added.findColon();
        lines.append(added);
        const qsizetype colon = valueColon(physical);
        base64Block = colon >= 0 &&
                      QByteArray(physical.data(), colon).toUpper().contains("BASE64");
    }
    return lines;
}

// Splits at a separator outside double quotes.
QList<QByteArray> splitOutsideQuotes(QByteArrayView text, char separator) {
    QList<QByteArray> parts;
    QByteArray current;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    return parts;
}

// A parameter value: quotes taken off, RFC 6868 circumflex escapes undone.
QString parameterValue(QByteArray raw) {
    if (raw.size() >= 2 && raw.startsWith('"') && raw.endsWith('"'))
        raw = raw.mid(1, raw.size() - 2);
    QString text = QString::fromUtf8(raw);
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

VCardParameter parseParameter(const QByteArray& raw) {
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
    parameter.name = QString::fromUtf8(raw.first(equals)).trimmed().toUpper();
    for (const QByteArray& value : splitOutsideQuotes(QByteArrayView(raw).sliced(equals + 1), ','))
        parameter.values << parameterValue(value);
    return parameter;
}

QString decodeValue(QByteArray bytes, const VCardProperty& property) {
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
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes) : text;
}

bool parseProperty(const QByteArray& line, VCardProperty& property) {
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return false;
    const QList<QByteArray> head = splitOutsideQuotes(QByteArrayView(line).first(colon), ';');
    QString name = QString::fromUtf8(head.first()).trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        property.group = name.left(dot);
        name = name.mid(dot + 1);
    }
    if (name.isEmpty())
        return false;
    property.name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        if (!head[i].trimmed().isEmpty())
            property.parameters << parseParameter(head[i]);
    }
    property.value = decodeValue(line.mid(colon + 1), property);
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
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    VCardReadResult result;
    VCard card;
    int depth = 0;
    for (const RawLine& line : contentLines(bytes)) {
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
            continue; // text between cards is no card
        }
        if (begin) {
            ++depth; // a card inside a card (a 2.1 AGENT) is passed over
            continue;
        }
        if (end) {
            if (--depth == 0) {
                if (!card.first(QStringLiteral("VERSION")))
                    card.version = VCardVersion::V30;
                result.cards << card;
            }
            continue;
        }
        if (depth > 1)
            continue;
        if (!read) {
            ++result.unreadableLines;
            continue;
        }
        if (property.name == u"VERSION")
            card.version = versionOf(property.value);
        card.properties << property;
    }
    if (depth > 0)
        result.refused << VCardReadResult::Refusal{
            card.firstLine, cardName(card),
            QStringLiteral("the file ends inside the card (END:VCARD is missing)")};
    return result;
}
