#include "vcard/vcard_writer.h"

#include "vcard/vcard_text.h"

#include <QStringEncoder>

namespace {

// Appends text as UTF-8 without a temporary array.
void appendUtf8(QByteArray& out, QStringView text) {
    const qsizetype old = out.size();
    out.resize(old + text.size() * 3);
    QStringEncoder encoder(QStringEncoder::Utf8);
    char* end = encoder.appendToBuffer(out.data() + old, text);
    out.resize(end - out.constData());
}

QByteArray versionText(VCardVersion version) {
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
QByteArray parameterText(const QString& value) {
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
    return quote ? '"' + text.toUtf8() + '"' : text.toUtf8();
}

} // namespace

QByteArray writeVCard(const VCard& card) {
    QByteArray out;
    appendVCard(out, card);
    return out;
}

void appendVCard(QByteArray& out, const VCard& card) {
    out += "BEGIN:VCARD\r\nVERSION:" + versionText(card.version) + "\r\n";
    QByteArray line;
    for (const VCardProperty& property : card.properties) {
        if (property.name == u"VERSION")
            continue;
        line.clear();
        if (!property.group.isEmpty()) {
            appendUtf8(line, property.group);
            line += '.';
        }
        appendUtf8(line, property.name);
        for (const VCardParameter& parameter : property.parameters) {
            line += ';';
            appendUtf8(line, parameter.name);
            line += '=';
            for (qsizetype i = 0; i < parameter.values.size(); ++i)
                line += (i ? "," : "") + parameterText(parameter.values[i]);
        }
        line += ':';
        appendUtf8(line, property.value);
        appendFoldedLine(out, line);
    }
    out += "END:VCARD\r\n";
}
