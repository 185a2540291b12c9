#include "ui/platform/modem_port.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

QString writeToDevice(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // The bytes go out as they are: without output processing the line discipline would
    // turn the LF of the line end into CR LF. Speed, parity and the rest stay as they are.
    termios line{};
    if (::isatty(fd) && ::tcgetattr(fd, &line) == 0 && (line.c_oflag & OPOST)) {
        line.c_oflag &= ~tcflag_t(OPOST);
        ::tcsetattr(fd, TCSANOW, &line);
    }
    QString error;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EIO));
            break;
        }
        done += n;
    }
    ::close(fd);
    return error;
}
