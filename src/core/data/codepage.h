#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <QStringConverter>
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

// A byte-order mark at the start of a file another program wrote: UTF-8, UTF-16 or
// UTF-32. length 0 when there is none.
struct ByteOrderMark {
    qsizetype length = 0;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    const char* name = "UTF-8";
};
ByteOrderMark byteOrderMarkOf(QByteArrayView bytes);

// UTF-8 when the bytes are that, else Windows-1252, which takes any byte. Decoded into
// target's own room when it has enough.
void decodeUtf8OrWindows1252(QString& target, QByteArrayView bytes);

// Whether Windows-1252 has a byte for the character.
bool windows1252Holds(char32_t c);
