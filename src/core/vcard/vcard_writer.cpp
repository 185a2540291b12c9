#include "core/vcard/vcard_writer.h"

#include "core/vcard/vcard_text.h"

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
    if (bytes.isEmpty())
        return out; // an empty view may have no data at all, which memcpy must not get
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// The most a line of that many bytes can take folded: a fold of three bytes for every
// 74, CR LF.
qsizetype foldedBound(qsizetype bytes) {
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
    appendCardStart(out, card.version);
    for (const VCardProperty& property : card.properties) {
        if (property.name != u"VERSION")
            appendProperty(out, property);
    }
    appendCardEnd(out);
}

void appendCardStart(QByteArray& out, VCardVersion version) {
    out += "BEGIN:VCARD\r\nVERSION:";
    out += versionText(version);
    out += "\r\n";
}

void appendCardEnd(QByteArray& out) {
    out += "END:VCARD\r\n";
}

void appendProperty(QByteArray& out, const VCardProperty& property) {
    QByteArray parameters;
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
    // Written through a pointer into room made for the longest the line can be.
    const qsizetype start = out.size();
    const qsizetype units =
        property.group.size() + property.name.size() + property.value.size() + 2;
    out.resize(start + foldedBound(parameters.size() + units * 3)); // three bytes a UTF-16 unit
    char* const line = out.data() + start;
    char* w = line;
    if (!property.group.isEmpty()) {
        w = writeUtf8(w, property.group);
        *w++ = '.';
    }
    const bool asSpelt = !property.spelt.isEmpty() &&
                         property.spelt.compare(property.name, Qt::CaseInsensitive) == 0;
    w = writeUtf8(w, asSpelt ? property.spelt : property.name);
    w = writeBytes(w, parameters);
    *w++ = ':';
    w = writeUtf8(w, property.value);
    if (w - line > 75) { // folded only when longer than a line may be
        const QByteArray longLine(line, w - line);
        w = writeFoldedLine(line, longLine);
    } else {
        w = writeBytes(w, "\r\n");
    }
    out.resize(w - out.constData());
}
