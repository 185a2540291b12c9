/*
 * Turns text into a double, and a double into a 16-bit number. numericValue reduces the text to
 * ASCII with compact, then chooses a reader by the prefix: radixValue for hexadecimal and octal,
 * decimalValue for the rest. The readers take as much of the start as forms a number and report no
 * errors, so unreadable text and a real zero look alike to the caller.
 */
#include "core/data/numeric_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isIgnored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The text without the characters that never count, as plain ASCII; anything else
// becomes a character that stops every number.
std::string compact(QStringView text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        // Dropping blanks here joins digits that stood apart: "1 234" is read as 1234.
        if (isIgnored(c))
            continue;
        out.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x01');
    }
    return out;
}

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // A digit too large for the base ends the number, so "&O18" gives 1.
    return v < base ? v : -1;
}

double radixValue(const std::string& s, std::size_t pos, int base) {
    double value = 0;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0)
            break;
        // Adding up in a double means long inputs lose precision instead of wrapping, and "&HFFFF"
        // is 65535, not -1.
        value = value * base + d;
    }
    return value;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

double decimalValue(const std::string& s) {
    std::string number;
    std::size_t pos = 0;
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts no leading plus.
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        negative = s[pos++] == '-';
    bool anyDigit = false;
    for (; pos < s.size() && isDigit(s[pos]); ++pos, anyDigit = true)
        number.push_back(s[pos]);
    if (pos < s.size() && s[pos] == '.') {
        number.push_back('.');
        for (++pos; pos < s.size() && isDigit(s[pos]); ++pos, anyDigit = true)
            number.push_back(s[pos]);
    }
    if (!anyDigit)
        return 0;
    bool positiveExponent = true;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E' || s[pos] == 'd' || s[pos] == 'D')) {
        // D is rewritten as "e", the only exponent letter besides "E" that std::from_chars knows:
        // "1.5D3" becomes "1.5e3", 1500.
        std::string exponent = "e";
        std::size_t e = pos + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) {
            positiveExponent = s[e] == '+';
            exponent.push_back(s[e++]);
        }
        const std::size_t firstDigit = e;
        for (; e < s.size() && isDigit(s[e]); ++e)
            exponent.push_back(s[e]);
        // An exponent without digits is dropped whole, so "2e+" still gives 2.
        if (e > firstDigit)
            number += exponent;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Either too large or too small for a double: decide by the exponent's sign.
        value = positiveExponent ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

} // namespace

double numericValue(QStringView text) {
    const std::string s = compact(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'h' || s[1] == 'H')
            return radixValue(s, 2, 16);
        if (s[1] == 'o' || s[1] == 'O')
            return radixValue(s, 2, 8);
        return 0;
    }
    return decimalValue(s);
}

qint16 roundToInt16(double value) {
    if (std::isnan(value))
        return 0;
    // Default rounding mode is to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    // The limits are applied before the cast, since converting a double outside the range of
    // qint16 is undefined; 32767.5 rounds to 32768 and is held at 32767.
    if (rounded <= std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    if (rounded >= std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return static_cast<qint16>(rounded);
}
