#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the dialer makes of a phone item.

// The text offered when the user edits a number before dialling: the prefix, a blank,
// and at most 100 characters of the number after its leading "~".
QString dialEditDefault(const QString& dialPrefix, const QString& tildeNumber);

// Drops a label in front of the number: everything up to the first ":" and the one
// character after it; keeps at most 255 characters. A number without ":" stays whole.
QString cutDialLabel(const QString& number);

// The modem's dial command: tone (toneDial exactly -1) or pulse, the number as it is,
// return to command mode and hang up, then CR and the line end CR LF.
QByteArray dialCommand(const QString& number, qint16 toneDial);

// The device of COM1..COM4; empty for any other port number.
QString portDevice(quint8 comPort);

// The name of the port, as the options call it ("COM1" ..).
QString portName(quint8 comPort);
