#pragma once

#include <QIODevice>

// A device that takes the first `limit` bytes written to it and refuses the rest,
// like a disk that fills up.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) {}

    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    qint64 m_limit;
};
