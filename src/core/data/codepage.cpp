#include "core/data/codepage.h"

#include <QStringDecoder>

#include <array>
#include <cstring>
#include <iterator>

namespace {

// Unicode values of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

bool hasHighControlByte(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    // Eight bytes at a time: a byte is in 0x80..0x9F when its top three bits are 100, that
    // is when (byte & 0xE0) ^ 0x80 is zero; the test for a zero byte in a word is exact.
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const quint64 v = (word & (ones * 0xE0)) ^ highs;
        if (((v - ones) & ~v & highs) != 0)
            return true;
    }
    for (; p < end; ++p) {
        const auto u = static_cast<unsigned char>(*p);
        if (u >= 0x80 && u < 0xA0)
            return true;
    }
    return false;
}

QString fromWindows1252(QByteArrayView bytes) {
    // Most texts never touch 0x80..0x9F; Latin-1 decoding is then exact and fast.
    if (!hasHighControlByte(bytes))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHighControls[u - 0x80] : char16_t(u));
    }
    return text;
}

qsizetype appendWindows1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* dst = out.data() + start;
    qsizetype written = 0;
    qsizetype replaced = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i; // one character outside the BMP: one "?"
            dst[written++] = '?';
            ++replaced;
            continue;
        }
        const char byte = encodeOne(c);
        replaced += byte == '?' && c != u'?';
        dst[written++] = byte;
    }
    out.resize(start + written);
    return replaced;
}

ByteOrderMark byteOrderMarkOf(QByteArrayView bytes) {
    static const ByteOrderMark marks[] = {
        {3, QStringConverter::Utf8, "UTF-8"},
        {4, QStringConverter::Utf32LE, "UTF-32LE"}, // before UTF-16LE, whose mark it starts with
        {4, QStringConverter::Utf32BE, "UTF-32BE"},
        {2, QStringConverter::Utf16LE, "UTF-16LE"},
        {2, QStringConverter::Utf16BE, "UTF-16BE"}};
    static const QByteArrayView patterns[] = {
        QByteArrayView("\xEF\xBB\xBF", 3), QByteArrayView("\xFF\xFE\x00\x00", 4),
        QByteArrayView("\x00\x00\xFE\xFF", 4), QByteArrayView("\xFF\xFE", 2),
        QByteArrayView("\xFE\xFF", 2)};
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        if (bytes.startsWith(patterns[i]))
            return marks[i];
    }
    return {};
}

void decodeUtf8OrWindows1252(QString& target, QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    target.resize(bytes.size()); // never more UTF-16 units than UTF-8 bytes
    const QChar* end = utf8.appendToBuffer(target.data(), bytes);
    if (utf8.hasError())
        target = fromWindows1252(bytes);
    else
        target.resize(end - target.constData());
}

bool windows1252Holds(char32_t c) {
    if (c == u'?')
        return true;
    return c <= 0xFFFF && !QChar::isSurrogate(c) && encodeOne(char16_t(c)) != '?';
}

qsizetype appendWindows1252(QByteArray& out, QLatin1StringView text) {
    const QByteArrayView bytes(text.data(), text.size());
    if (!hasHighControlByte(bytes)) {
        out.append(bytes);
        return 0;
    }
    // Latin-1's controls 0x80..0x9F: the code page keeps only its five unassigned ones.
    qsizetype replaced = 0;
    for (char b : bytes) {
        const char byte = encodeOne(char16_t(static_cast<unsigned char>(b)));
        replaced += byte == '?' && b != '?';
        out.append(byte);
    }
    return replaced;
}

QByteArray toWindows1252(QStringView text) {
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}
