/*
 * Checks writeToDevice against a pseudo-terminal instead of a modem: the bytes go in at the
 * slave's path and are read back at the master. The second test hands it a path with no device and
 * expects an error text.
 */
#include "platform/modem_port.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TestModemPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheBytesExactly();
    void missingDeviceSaysWhy();
};

void TestModemPort::writesTheBytesExactly() {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
    termios raw{};
    QVERIFY(::tcgetattr(slave, &raw) == 0);
    ::cfmakeraw(&raw);
    // Raw mode stops the terminal layer from rewriting output; without it the "\n" would reach the
    // master as "\r\n".
    QVERIFY(::tcsetattr(slave, TCSANOW, &raw) == 0);

    const QByteArray command("ATDT 555 12;H\r\r\n");
    QCOMPARE(writeToDevice(QString::fromLocal8Bit(name), command), QString());

    QByteArray received(64, '\0');
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    qsizetype got = 0;
    // A read that finds nothing yet returns -1, counted here as 0, and the macro tries again while
    // got keeps the sum.
    QTRY_VERIFY((got += qMax<ssize_t>(0, ::read(master, received.data() + got, 64 - got))) >=
                command.size());
    received.truncate(got);
    QCOMPARE(received, command);
    ::close(slave);
    ::close(master);
}

void TestModemPort::missingDeviceSaysWhy() {
    const QString error = writeToDevice(QStringLiteral("/dev/no-such-modem"), "ATDT 1;H\r\r\n");
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modem_port.moc"
