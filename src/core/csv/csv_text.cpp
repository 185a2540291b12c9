#include "core/csv/csv_text.h"

#include "core/data/codepage.h"
#include "core/exchange/text_encoding.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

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

// The separator the first row uses most, outside quotes: comma on a tie.
static QChar csvSeparatorOf(QStringView text) {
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

namespace {

constexpr qsizetype kPiece = CsvRowReader::kPieceBytes;

// Whether the whole of bytes decodes in encoding, a piece at a time.
bool wholeDecodesIn(QByteArrayView bytes, const QString& encoding) {
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid())
        return false;
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += kPiece)
        (void)QString(decoder(bytes.sliced(at, std::min(kPiece, bytes.size() - at))));
    return !decoder.hasError();
}

} // namespace

struct CsvRowReader::State {
    QByteArrayView rest; // not decoded yet
    qsizetype total = 0;
    qsizetype maxFields = 0;
    std::optional<QStringDecoder> decoder; // none: Windows-1252
    bool wholeUnits = false;               // UTF-16 and UTF-32: no half characters
    QString encoding;
    QChar separator = u',';
    QString text; // decoded, not split yet
    qsizetype at = 0;
    QChar heldHighSurrogate; // the end of one piece, for the next

    QString field;
    bool quoted = false;        // inside quotes
    bool quoteInQuotes = false; // a quote inside quotes: doubled, or the closing one
    bool wasQuoted = false;     // the field began with a quote
    qsizetype quotedEnd = 0;    // its length when its quotes closed
    bool rowStarted = false;    // anything since the last line end
    bool afterCR = false;       // an LF now ends no line: the CR before it did
    bool unclosed = false;
    bool leftOut = false;

    bool decodeMore();
    void add(QChar c) {
        if (field.size() < kMaxFieldLength)
            field += c;
        else
            leftOut = true;
    }
    // Blanks around a cell are padding, and go; a quoted cell is text as written (this
    // program's own export quotes every cell with blanks or line breaks at its ends), only
    // blanks after its closing quote go.
    void endField(QStringList& row) {
        if (row.size() < maxFields)
            row << (wasQuoted ? field.left(quotedEnd) + field.mid(quotedEnd).trimmed()
                              : field.trimmed());
        else
            leftOut = true;
        field.clear();
        wasQuoted = false;
    }
    // Whether a row ended: a line end after anything.
    bool endRow(QStringList& row) {
        const bool any = rowStarted;
        if (any)
            endField(row);
        field.clear();
        rowStarted = false;
        wasQuoted = false;
        return any;
    }
};

bool CsvRowReader::State::decodeMore() {
    text.clear();
    at = 0;
    if (rest.isEmpty() && heldHighSurrogate.isNull())
        return false;
    const QByteArrayView piece = rest.first(std::min(kPiece, rest.size()));
    rest = rest.sliced(piece.size());
    if (!heldHighSurrogate.isNull()) {
        text += heldHighSurrogate;
        heldHighSurrogate = QChar();
    }
    text += decoder ? QString((*decoder)(piece)) : fromWindows1252(piece);
    if (wholeUnits) {
        // A pair may span two pieces; any other lone surrogate becomes U+FFFD, as a broken
        // UTF-8 sequence does, so that no field holds half a character.
        if (!rest.isEmpty() && !text.isEmpty() && text.back().isHighSurrogate()) {
            heldHighSurrogate = text.back();
            text.chop(1);
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
    }
    return true;
}

CsvRowReader::CsvRowReader(QByteArrayView bytes, qsizetype maxFields)
    : m(std::make_unique<State>()) {
    m->total = bytes.size();
    m->maxFields = maxFields;
    // The byte-order mark is taken off before: a second one is a character of the text.
    constexpr auto keepMark = QStringDecoder::Flag::ConvertInitialBom;
    const ByteOrderMark mark = byteOrderMarkOf(bytes);
    if (mark.length > 0) {
        bytes = bytes.sliced(mark.length);
        m->decoder.emplace(mark.encoding, keepMark);
        m->encoding = QString::fromLatin1(mark.name);
        m->wholeUnits = mark.encoding != QStringConverter::Utf8;
    } else if (const QString utf16 = unmarkedUtf16Of(bytes); !utf16.isEmpty()) {
        m->decoder.emplace(
            utf16 == u"UTF-16LE" ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, keepMark);
        m->encoding = utf16;
        m->wholeUnits = true;
    } else if (bytes.isValidUtf8()) {
        m->decoder.emplace(QStringConverter::Utf8, keepMark);
        m->encoding = QStringLiteral("UTF-8");
    } else if (const QString legacy = legacyEncodingOf(bytes);
               !legacy.isEmpty() && wholeDecodesIn(bytes, legacy)) {
        // A code page of its own (Shift_JIS from a Japanese mail program).
        m->decoder.emplace(legacy.toLatin1().constData());
        m->encoding = legacy;
    } else {
        m->encoding = QStringLiteral("Windows-1252");
    }
    m->rest = bytes;
    m->decodeMore();
    m->separator = csvSeparatorOf(m->text);
}

CsvRowReader::~CsvRowReader() = default;

bool CsvRowReader::next(QStringList& row) {
    row.clear();
    State& s = *m;
    for (;;) {
        if (s.at == s.text.size() && !s.decodeMore()) {
            if (s.quoteInQuotes) {
                s.quoteInQuotes = s.quoted = false;
                s.quotedEnd = s.field.size();
            }
            s.unclosed = s.unclosed || s.quoted;
            s.quoted = false;
            return s.endRow(row);
        }
        const QChar c = s.text[s.at++];
        if (c == u'\0')
            continue; // a NUL is no character of any text (a damaged or padded file)
        if (s.quoteInQuotes) {
            s.quoteInQuotes = false;
            if (c == u'"') {
                s.add(c);
                continue;
            }
            s.quoted = false;
            s.quotedEnd = s.field.size();
        } else if (s.quoted) {
            if (c == u'"')
                s.quoteInQuotes = true;
            else
                s.add(c);
            continue;
        }
        if (c == u'\n' && s.afterCR) {
            s.afterCR = false;
            continue;
        }
        s.afterCR = c == u'\r';
        if (c == u'\r' || c == u'\n') {
            if (s.endRow(row))
                return true;
            continue;
        }
        s.rowStarted = true;
        if (c == s.separator) {
            s.endField(row);
        } else if (c == u'"' && s.field.isEmpty() && !s.wasQuoted) {
            s.quoted = true;
            s.wasQuoted = true;
        } else {
            s.add(c); // a quote within an unquoted field is taken as it stands
        }
    }
}

const QString& CsvRowReader::encoding() const {
    return m->encoding;
}

QChar CsvRowReader::separator() const {
    return m->separator;
}

bool CsvRowReader::unclosedQuote() const {
    return m->unclosed;
}

qsizetype CsvRowReader::bytesRead() const {
    return m->total - m->rest.size();
}

qsizetype CsvRowReader::bytesTotal() const {
    return m->total;
}

bool CsvRowReader::leftOutSome() const {
    return m->leftOut;
}

CsvText readCsv(QByteArrayView bytes) {
    CsvText csv;
    CsvRowReader reader(bytes);
    QStringList row;
    while (reader.next(row))
        csv.rows << row;
    csv.encoding = reader.encoding();
    csv.separator = reader.separator();
    csv.unclosedQuote = reader.unclosedQuote();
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
