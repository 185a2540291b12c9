#include "core/exchange/text_encoding.h"

#include <QStringDecoder>

#include <unicode/ucsdet.h>

#include <algorithm>
#include <memory>

namespace {

// Detection looks at the start: enough for the statistics, and a large file costs no
// more than a small one.
constexpr qsizetype kLook = qsizetype(64) * 1024;
// Of ICU's 100: a short file of Cyrillic names scores about 27 for its code page, and
// ICU gives about 10 to any code page it merely cannot rule out. Only the best guess
// counts, and Western text guesses a Western code page best.
constexpr int kSure = 20;

bool isAddressBookCodePage(const char* name) {
    static const char* const names[] = {"Shift_JIS", "EUC-JP", "GB18030",     "Big5",
                                        "EUC-KR",    "KOI8-R", "windows-1251"};
    return std::any_of(std::begin(names), std::end(names),
                       [name](const char* known) { return qstrcmp(known, name) == 0; });
}

} // namespace

QString legacyEncodingOf(QByteArrayView bytes) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status),
                                                                              &ucsdet_close);
    if (U_FAILURE(status))
        return {};
    // The lines that are no ASCII: a card's or a header's English words would drown the
    // few names that tell the code page.
    QByteArray sample;
    for (qsizetype start = 0; start < bytes.size() && sample.size() < kLook;) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](char c) { return (c & 0x80) != 0; }))
            sample += line.first(std::min(line.size(), kLook - sample.size()));
        start = end;
    }
    ucsdet_setText(detector.get(), sample.constData(), int(sample.size()), &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || match == nullptr)
        return {};
    const char* name = ucsdet_getName(match, &status);
    const int confidence = ucsdet_getConfidence(match, &status);
    if (U_FAILURE(status) || name == nullptr || confidence < kSure || !isAddressBookCodePage(name))
        return {};
    return QString::fromLatin1(name);
}

QString decodedIn(QByteArrayView bytes, const QString& encoding, bool* ok) {
    QStringDecoder decoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    QString text;
    if (decoder.isValid())
        text = decoder(bytes);
    if (ok)
        *ok = decoder.isValid() && !decoder.hasError();
    return text;
}

QString unmarkedUtf16Of(QByteArrayView bytes) {
    const qsizetype look = std::min<qsizetype>(bytes.size(), 200) & ~qsizetype(1);
    if (look < 4)
        return {};
    int evenZeros = 0;
    int oddZeros = 0;
    for (qsizetype i = 0; i < look; i += 2) {
        evenZeros += bytes[i] == '\0';
        oddZeros += bytes[i + 1] == '\0';
    }
    // Half of the start is plenty: a card's words are mostly ASCII (BEGIN:VCARD, FN:), a
    // name in Japanese has no zero byte, and no text in a code page has any.
    const int pairs = int(look / 2);
    if (oddZeros * 2 >= pairs && evenZeros == 0)
        return QStringLiteral("UTF-16LE");
    if (evenZeros * 2 >= pairs && oddZeros == 0)
        return QStringLiteral("UTF-16BE");
    return {};
}
