/*
 * Builds the texts for dialling from a phone number, a tone setting or a port number; the
 * functions share no state and do not call one another.
 */
#include "core/contact/dial.h"

#include "core/data/codepage.h"
#include "core/data/settings.h"

QString dialEditDefault(const QString& dialPrefix, const QString& tildeNumber) {
    return dialPrefix + u' ' + tildeNumber.mid(1, 100);
}

QString cutDialLabel(const QString& number) {
    const qsizetype colon = number.indexOf(u':');
    if (colon < 0)
        return number;
    return number.mid(colon + 2, 255);
}

QByteArray dialCommand(const QString& number, qint16 toneDial) {
    QByteArray line = flagIsTrue(toneDial) ? QByteArray("ATDT ") : QByteArray("ATDP ");
    appendWindows1252(line, number);
    line.append(";H\r\r\n");
    return line;
}

QString portDevice(quint8 comPort) {
    // The device number is one lower than the port: COM1 gives /dev/ttyS0, COM4 gives /dev/ttyS3.
    if (comPort < 1 || comPort > 4)
        return {};
    return QStringLiteral("/dev/ttyS") + QString::number(comPort - 1);
}

QString portName(quint8 comPort) {
    return QStringLiteral("COM") + QString::number(comPort);
}
