#include "core/csv/csv_text.h"

#include "core/data/codepage.h"
#include "core/exchange/text_encoding.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// The byte-order mark is taken off before: a second one is a character of the text (the
// decoder would drop it). UTF-16 and UTF-32 decode a lone surrogate as it stands; it
// becomes U+FFFD here, as a broken UTF-8 sequence does, so that no field holds half a
// character.
QString decoded(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless |
                                         QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// A semicolon or a tab is quoted too: a reader that finds the separator by counting, as
// this program's does, must not take one of them for it.
bool needsQuotes(const QString& field) {
    for (QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r' || c == u';' || c == u'\t')
            return true;
    }
    // Leading or trailing blanks survive only quoted in some readers.
    return !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
}

bool startsAsFormula(QStringView cell) {
    return !cell.isEmpty() && (cell[0] == u'=' || cell[0] == u'+' || cell[0] == u'-' ||
                               cell[0] == u'@' || cell[0] == u'\t' || cell[0] == u'\r');
}

// Apostrophes, then what a spreadsheet would take for a formula.
bool markedAsText(QStringView cell) {
    qsizetype i = 0;
    while (i < cell.size() && cell[i] == u'\'')
        ++i;
    return i > 0 && startsAsFormula(cell.sliced(i));
}

bool isSignedNumber(QStringView cell) {
    if (cell.size() < 2 || (cell[0] != u'+' && cell[0] != u'-'))
        return false;
    return std::all_of(cell.begin() + 1, cell.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u' ' || c == u'(' || c == u')' || c == u'/' ||
               c == u'.' || c == u'-';
    });
}

} // namespace

QString spreadsheetSafe(const QString& cell) {
    if ((startsAsFormula(cell) && !isSignedNumber(cell)) || markedAsText(cell))
        return u'\'' + cell;
    return cell;
}

QString fromSpreadsheetSafe(const QString& cell) {
    return markedAsText(cell) ? cell.mid(1) : cell;
}

QChar csvSeparatorOf(QStringView text) {
    int comma = 0;
    int semicolon = 0;
    int tab = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted) {
            comma += c == u',';
            semicolon += c == u';';
            tab += c == u'\t';
        }
    }
    if (tab > comma && tab >= semicolon)
        return u'\t';
    if (semicolon > comma)
        return u';';
    return u',';
}

QList<QStringList> splitCsv(QStringView text, QChar separator, bool* unclosedQuote) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    qsizetype quotedEnd = 0; // its length when its quotes closed
    bool rowStarted = false; // anything since the last line end
    // Blanks around a cell are padding, and go; a quoted cell is text as written (this
    // program's own export quotes every cell with blanks or line breaks at its ends), only
    // blanks after its closing quote go.
    const auto endField = [&] {
        if (wasQuoted)
            row << field.left(quotedEnd) + field.mid(quotedEnd).trimmed();
        else
            row << field.trimmed();
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        if (rowStarted) {
            endField();
            rows << row;
        }
        row.clear();
        field.clear();
        rowStarted = false;
        wasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                    quotedEnd = field.size();
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
            continue;
        }
        rowStarted = true;
        if (c == separator) {
            endField();
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
        } else {
            field += c; // a quote within an unquoted field is taken as it stands
        }
    }
    if (unclosedQuote)
        *unclosedQuote = quoted;
    endRow();
    return rows;
}

CsvText readCsv(QByteArrayView bytes) {
    CsvText csv;
    QString text;
    const ByteOrderMark mark = byteOrderMarkOf(bytes);
    if (mark.length > 0) {
        text = decoded(bytes.sliced(mark.length), mark.encoding);
        csv.encoding = QString::fromLatin1(mark.name);
    } else if (const QString utf16 = unmarkedUtf16Of(bytes); !utf16.isEmpty()) {
        text = decoded(bytes, utf16 == u"UTF-16LE" ? QStringConverter::Utf16LE
                                                   : QStringConverter::Utf16BE);
        csv.encoding = utf16;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
        csv.encoding = QStringLiteral("UTF-8");
        if (utf8.hasError()) {
            // A code page of its own (Shift_JIS from a Japanese mail program), else the
            // Western one.
            bool ok = false;
            const QString legacy = legacyEncodingOf(bytes);
            if (!legacy.isEmpty())
                text = decodedIn(bytes, legacy, &ok);
            csv.encoding = ok ? legacy : QStringLiteral("Windows-1252");
            if (!ok)
                text = fromWindows1252(bytes);
        }
    }
    // A NUL is no character of any text (a damaged file, a file padded by its writer): it
    // would land in names and notes where nothing shows it.
    text.remove(QChar(u'\0'));
    csv.separator = csvSeparatorOf(text);
    csv.rows = splitCsv(text, csv.separator, &csv.unclosedQuote);
    return csv;
}

QByteArray writeCsv(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += u',';
            const QString& field = row[i];
            if (needsQuotes(field))
                text += u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
            else
                text += field;
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
