#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Comma-separated values as address books and spreadsheets write them (RFC 4180 and what
// programs do beside it): rows of fields, a field in double quotes when it holds the
// separator, a quote or a line break, a quote inside doubled.
struct CsvText {
    QList<QStringList> rows; // the header row first, when the file has one
    QChar separator = u',';
    QString encoding;           // how the bytes were read ("UTF-8", "UTF-16LE", "Windows-1252")
    bool unclosedQuote = false; // the last field's quote never closed: read to the end
};

// Reads a CSV file's bytes: the encoding from the byte-order mark, else UTF-8 when the
// bytes are that, else UTF-16 when every other byte of the start is zero, else
// Windows-1252; the separator the first row uses most of comma, semicolon and tab.
CsvText readCsv(QByteArrayView bytes);

// The separator the first row uses most, outside quotes: comma on a tie.
QChar csvSeparatorOf(QStringView text);

// Splits decoded text into rows of fields. Lines end with CR LF, LF or CR; a line break
// inside quotes belongs to the field as the file wrote it. Empty lines are no rows.
QList<QStringList> splitCsv(QStringView text, QChar separator, bool* unclosedQuote = nullptr);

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
