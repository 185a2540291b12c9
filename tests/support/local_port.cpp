/*
 * Tries random ports below the kernel's own range, binding each for a moment to see that it is
 * free; 0 means that 200 tries found none.
 */
#include "support/local_port.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

quint16 freeLocalPort() {
    int firstHandedOut = 32768; // Linux's default
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        firstHandedOut = range.readAll().simplified().split(' ').first().toInt();
    const int low = 10000;
    // The upper bound is exclusive: a range starting at 1024 still leaves 10000 to 10999.
    const int high = std::max(low + 1000, firstHandedOut);
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto port = quint16(QRandomGenerator::global()->bounded(low, high));
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, port))
            return port;
    }
    return 0;
}
