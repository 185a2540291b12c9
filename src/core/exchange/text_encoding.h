#pragma once

#include <QByteArrayView>
#include <QString>

// What code page bytes without a byte-order mark are written in, where they are no UTF-8:
// address books in Japan, China, Taiwan, Korea and Russia write their own ("Shift_JIS",
// "EUC-JP", "GB18030", "Big5", "EUC-KR", "KOI8-R", "windows-1251"). ICU's detector
// guesses from the bytes; a guess is taken only for those and only when it is sure
// enough. Empty where the bytes are none of them (the caller reads them as Windows-1252,
// as it does where the whole does not decode in the guess: see decodedIn).
QString legacyEncodingOf(QByteArrayView bytes);

// The bytes decoded in that code page (a name legacyEncodingOf gave or a vCard's CHARSET);
// ok says whether the name is known and the bytes fit it.
QString decodedIn(QByteArrayView bytes, const QString& encoding, bool* ok = nullptr);

// UTF-16 without a byte-order mark: a zero byte beside most letters of the start, and none
// between them. Returns "UTF-16LE", "UTF-16BE" or empty.
QString unmarkedUtf16Of(QByteArrayView bytes);
