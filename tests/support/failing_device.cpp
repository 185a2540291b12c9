/*
 * Keeps written bytes in memory up to the limit, then fails with a disk-full message.
 */
#include "failing_device.h"

qint64 FailingDevice::writeData(const char* data, qint64 size) {
    const qint64 room = m_limit - written.size();
    if (room <= 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    // With 8 of 10 bytes used, a write of 5 stores 2 and returns 2.
    const qint64 n = std::min(room, size);
    written.append(data, n);
    return n;
}
