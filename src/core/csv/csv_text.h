#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Comma-separated values as address books and spreadsheets write them (RFC 4180 and what
// programs do beside it): rows of fields, a field in double quotes when it holds the
// separator, a quote or a line break, a quote inside doubled.
struct CsvText {
    QList<QStringList> rows; // the header row first, when the file has one
    QChar separator = u',';
    QString encoding;           // how the bytes were read ("UTF-8", "UTF-16LE", "Windows-1252")
    bool unclosedQuote = false; // the last field's quote never closed: read to the end
};

// Reads a CSV file's bytes whole (see CsvRowReader).
CsvText readCsv(QByteArrayView bytes);

// Reads a CSV file's rows one at a time, decoding as it goes, so that what it holds at
// once is a row and a piece of the text, whatever the file's size: the encoding from the
// byte-order mark, else UTF-8 when the bytes are that, else UTF-16 when the start shows it,
// else the code page of the file's country (see legacyEncodingOf), else Windows-1252; the
// separator the first row uses most of comma, semicolon and tab. Lines end with CR LF, LF
// or CR; a line break inside quotes belongs to the field as the file wrote it; empty lines
// are no rows; NUL bytes are no characters.
//
// A row keeps at most maxFields fields (what a header can name) and a field at most
// kMaxFieldLength characters (twice what the data file holds, so that a longer one is
// still found too long): a line of a million commas costs no more than its text.
class CsvRowReader {
public:
    static constexpr qsizetype kMaxFieldLength = 65536;
    static constexpr qsizetype kMaxFields = 4096;
    static constexpr qsizetype kPieceBytes = qsizetype(1) << 20; // decoded at a time

    explicit CsvRowReader(QByteArrayView bytes, qsizetype maxFields = kMaxFields);
    ~CsvRowReader();
    CsvRowReader(const CsvRowReader&) = delete;
    CsvRowReader& operator=(const CsvRowReader&) = delete;

    // The next row into row; false after the last.
    bool next(QStringList& row);

    const QString& encoding() const;
    QChar separator() const;
    bool unclosedQuote() const; // the last field's quote never closed: read to the end
    qsizetype bytesRead() const;
    qsizetype bytesTotal() const;
    bool leftOutSome() const; // fields past maxFields, or characters past the longest field

private:
    struct State;
    std::unique_ptr<State> m;
};

// The rows as a file spreadsheets and address books read: UTF-8 with a byte-order mark,
// commas, CR LF; a field quoted when it needs to be.
QByteArray writeCsv(const QList<QStringList>& rows);

// A cell as a spreadsheet must not run it: one that begins with "=", "+", "-", "@", a tab or
// a CR gets a leading apostrophe, as spreadsheets mark text (the OWASP form), and so does
// one that begins with apostrophes before such a character, so that reading takes off
// exactly what writing put on. A number with its sign ("+49 30 1234", "-5") calls nothing
// and stays as it is: peers that read the file as an address book need it bare.
QString spreadsheetSafe(const QString& cell);

// The reverse: the one leading apostrophe spreadsheetSafe puts on, taken off.
QString fromSpreadsheetSafe(const QString& cell);
