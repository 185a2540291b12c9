#include "vcard/vcard_writer.h"

#include "vcard/vcard_text.h"

#include <cstring>

namespace {

// Writes text as UTF-8 at out (room for three bytes a UTF-16 unit); a lone surrogate
// becomes U+FFFD. Returns where the text ends.
char* writeUtf8(char* out, QStringView text) {
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    while (s < end) {
        char32_t c = *s++;
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && s < end && *s >= 0xDC00 && *s < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*s++ - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

void appendUtf8(QByteArray& out, QStringView text) {
    const qsizetype old = out.size();
    out.resize(old + text.size() * 3);
    out.resize(writeUtf8(out.data() + old, text) - out.constData());
}

char* writeBytes(char* out, QByteArrayView bytes) {
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// The most a line can take written and folded: three bytes a UTF-16 unit, a fold of
// three bytes for every 74, CR LF.
qsizetype lineBound(qsizetype units) {
    const qsizetype bytes = units * 3;
    return bytes + (bytes / 74 + 1) * 3 + 2;
}

const char* versionText(VCardVersion version) {
    switch (version) {
    case VCardVersion::V21:
        return "2.1";
    case VCardVersion::V30:
        return "3.0";
    case VCardVersion::V40:
        break;
    }
    return "4.0";
}

// A parameter value, quoted when it holds a separator; RFC 6868 escapes for the rest.
void appendParameterValue(QByteArray& out, const QString& value) {
    QString text;
    for (QChar c : value) {
        if (c == u'^')
            text += QStringLiteral("^^");
        else if (c == u'"')
            text += QStringLiteral("^'");
        else if (c == u'\n')
            text += QStringLiteral("^n");
        else if (c != u'\r')
            text += c;
    }
    const bool quote = text.contains(u',') || text.contains(u';') || text.contains(u':');
    if (quote)
        out += '"';
    appendUtf8(out, text);
    if (quote)
        out += '"';
}

} // namespace

QByteArray writeVCard(const VCard& card) {
    QByteArray out;
    appendVCard(out, card);
    return out;
}

void appendVCard(QByteArray& out, const VCard& card) {
    // Written through a pointer into room made once for the whole card.
    qsizetype bound = 48;
    for (const VCardProperty& property : card.properties)
        bound += lineBound(property.group.size() + property.name.size() + property.value.size() + 2);
    QByteArray parameters;
    QByteArray longLine;
    const qsizetype start = out.size();
    out.resize(start + bound);
    char* w = writeBytes(out.data() + start, "BEGIN:VCARD\r\nVERSION:");
    w = writeBytes(w, versionText(card.version));
    w = writeBytes(w, "\r\n");
    for (const VCardProperty& property : card.properties) {
        if (property.name == u"VERSION")
            continue;
        parameters.clear();
        for (const VCardParameter& parameter : property.parameters) {
            parameters += ';';
            appendUtf8(parameters, parameter.name);
            parameters += '=';
            for (qsizetype i = 0; i < parameter.values.size(); ++i) {
                if (i > 0)
                    parameters += ',';
                appendParameterValue(parameters, parameter.values[i]);
            }
        }
        if (!parameters.isEmpty()) { // rare: make room for them
            const qsizetype at = w - out.constData();
            out.resize(out.size() + parameters.size() + parameters.size() / 74 * 3 + 3);
            w = out.data() + at;
        }
        char* const line = w;
        if (!property.group.isEmpty()) {
            w = writeUtf8(w, property.group);
            *w++ = '.';
        }
        w = writeUtf8(w, property.name);
        w = writeBytes(w, parameters);
        *w++ = ':';
        w = writeUtf8(w, property.value);
        if (w - line > 75) { // folded only when longer than a line may be
            longLine = QByteArray(line, w - line);
            w = writeFoldedLine(line, longLine);
        } else {
            w = writeBytes(w, "\r\n");
        }
    }
    w = writeBytes(w, "END:VCARD\r\n");
    out.resize(w - out.constData());
}
