#pragma once

#include <QStringView>
#include <QtGlobal>

// The numeric value of a text, wherever the program reads a text as a number.
// Blanks, tabs and line feeds are ignored wherever they stand. A decimal number is
// read from the start (optional sign, digits, optional "." and digits, optional
// exponent E or D with its own sign); "&H" and "&O" start a hexadecimal or octal
// number. Reading stops at the first character that cannot continue the number;
// a text without a number gives 0.
double numericValue(QStringView text);

// The nearest whole 16-bit number, halves to the even neighbour; values beyond the
// range are held to -32768..32767, and a value that is not a number gives 0.
qint16 roundToInt16(double value);
