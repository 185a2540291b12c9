#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// Both files of the address book hold their texts as Windows-1252 bytes.

// Decodes Windows-1252 bytes. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same value,
// so they survive a read and a write.
QString fromWindows1252(QByteArrayView bytes);

// Appends the Windows-1252 form of text to out. A character the code page cannot
// hold becomes "?" (one "?" per character, also for characters beyond the BMP).
// Returns how many characters became "?" that way.
qsizetype appendWindows1252(QByteArray& out, QStringView text);

// The same for a text held as Latin-1.
qsizetype appendWindows1252(QByteArray& out, QLatin1StringView text);

QByteArray toWindows1252(QStringView text);

// Whether the bytes hold any of 0x80..0x9F, where the code page and Latin-1 differ.
bool hasHighControlByte(QByteArrayView bytes);

// Whether Windows-1252 has a byte for the character.
bool windows1252Holds(char32_t c);
