#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builders for hand-made data and settings file fixtures.
namespace bytes {

// A 16-bit little-endian number.
QByteArray u16(int value);

// A text behind its 16-bit little-endian length.
QByteArray field(const QByteArray& text);

// One record of the data file: the given fields, the rest empty up to eleven.
QByteArray record(const QList<QByteArray>& fields);

// The record that ends the entries of a data file (its first name is the end mark).
QByteArray endMark();

// Splits data file bytes into records of eleven raw field texts; fails the test on
// bytes that do not split whole.
QList<QList<QByteArray>> splitRecords(const QByteArray& data);

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// Writes a file anew; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& data);

} // namespace bytes
