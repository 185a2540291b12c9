#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// The text rules of vCard values.

// Backslash escapes of a text value: "\\", "\,", "\;" and "\n" (also "\N").
QString escapeText(const QString& text);
QString unescapeText(const QString& value);

// The parts of a structured value (N, ADR) split at unescaped ";", still escaped, as
// views into the value.
using ValueParts = QVarLengthArray<QStringView, 8>;
ValueParts structuredParts(QStringView value);
// A part that is a list itself (a 4.0 N part: "Anna,Maria"): its items split at unescaped
// ",", unescaped, empty ones left out, joined with separator.
QString joinedItems(QStringView escapedPart, QStringView separator);

// One content line, folded: no line longer than 75 octets of UTF-8, a multi-byte
// character never cut; each line ends in CR LF, continuations start with a blank.
QByteArray foldLine(const QByteArray& line);
void appendFoldedLine(QByteArray& out, QByteArrayView line);
// The same at out, which has room for line, three bytes a fold and CR LF; returns where
// the folded line ends.
char* writeFoldedLine(char* out, QByteArrayView line);

// QUOTED-PRINTABLE decoding of a vCard 2.1 value (soft line breaks already joined).
QByteArray decodeQuotedPrintable(const QByteArray& value);
