#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The text rules of vCard values.

// Backslash escapes of a text value: "\\", "\,", "\;" and "\n" (also "\N").
QString escapeText(const QString& text);
QString unescapeText(const QString& value);

// A structured value (N, ADR) split at unescaped ";", each part unescaped.
QStringList splitStructured(const QString& value);
// The same parts still escaped, for parts that are lists themselves (splitList).
QStringList splitStructuredEscaped(const QString& value);
// A list value (CATEGORIES, a 4.0 N part) split at unescaped ",", each part unescaped.
QStringList splitList(const QString& value);

// One content line, folded: no line longer than 75 octets of UTF-8, a multi-byte
// character never cut; each line ends in CR LF, continuations start with a blank.
QByteArray foldLine(const QByteArray& line);
void appendFoldedLine(QByteArray& out, QByteArrayView line);

// QUOTED-PRINTABLE decoding of a vCard 2.1 value (soft line breaks already joined).
QByteArray decodeQuotedPrintable(const QByteArray& value);
