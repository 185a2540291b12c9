/*
 * Runs writeToDevice against a pseudo-terminal: the slave end is the device it opens by name, the
 * master end shows which bytes came through. One test checks the bytes and the line settings left
 * behind, for each of two starting modes; the other passes a path with no device. An empty string
 * returned by writeToDevice means success.
 */
#include "ui/platform/modem_port.h"

#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

class TestModemPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheBytesExactly_data();
    void writesTheBytesExactly();
    void missingDeviceSaysWhy();
};

void TestModemPort::writesTheBytesExactly_data() {
    QTest::addColumn<bool>("raw");
    QTest::newRow("line in raw mode") << true;
    QTest::newRow("line as the system leaves it (LF becomes CR LF)") << false;
}

void TestModemPort::writesTheBytesExactly() {
    QFETCH(bool, raw);
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QVERIFY(::openpty(&master, &slave, name, nullptr, nullptr) == 0);
    termios line{};
    QVERIFY(::tcgetattr(slave, &line) == 0);
    if (raw) {
        ::cfmakeraw(&line);
        QVERIFY(::tcsetattr(slave, TCSANOW, &line) == 0);
    } else {
        QVERIFY(line.c_oflag & OPOST);
    }

    const QByteArray command("ATDT 555 12;H\r\r\n");
    QCOMPARE(writeToDevice(QString::fromLocal8Bit(name), command), QString());

    // Larger than the 16 bytes of the command, so an inserted CR would make a 17th byte and fail
    // the comparison.
    QByteArray received(64, '\0');
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    qsizetype got = 0;
    // A read with nothing waiting gives -1, which qMax turns into 0, so got never shrinks however
    // often the condition is evaluated.
    QTRY_VERIFY((got += qMax<ssize_t>(0, ::read(master, received.data() + got, 64 - got))) >=
                command.size());
    received.truncate(got);
    QCOMPARE(received, command);
    // Only the output processing was switched off: speed and framing stay.
    termios after{};
    QVERIFY(::tcgetattr(slave, &after) == 0);
    QVERIFY(!(after.c_oflag & OPOST));
    QCOMPARE(after.c_cflag, line.c_cflag);
    QCOMPARE(::cfgetospeed(&after), ::cfgetospeed(&line));
    ::close(slave);
    ::close(master);
}

void TestModemPort::missingDeviceSaysWhy() {
    const QString error = writeToDevice(QStringLiteral("/dev/no-such-modem"), "ATDT 1;H\r\r\n");
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestModemPort)
#include "tst_modem_port.moc"
