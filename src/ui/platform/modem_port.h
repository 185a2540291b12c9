#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to a serial device in one go: opened write-only, never as the controlling
// terminal and without waiting for a carrier, line settings left as they are, closed at
// once. Returns the reason of a failure, empty on success.
QString writeToDevice(const QString& path, const QByteArray& bytes);
