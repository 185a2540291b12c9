#include "core/data/atomic_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

QString notAFileReason(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return QCoreApplication::translate("AtomicFile", "it is a link that leads nowhere");
    if (!info.exists())
        return {};
    if (info.isDir())
        return QCoreApplication::translate("AtomicFile", "it is a folder");
    if (!info.isFile())
        return QCoreApplication::translate("AtomicFile",
                                           "it is not a regular file but a pipe, socket or device");
    return {};
}

QString replaceFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                              const QString& likeFile) {
    const QString notAFile = notAFileReason(path);
    if (!notAFile.isEmpty())
        return QCoreApplication::translate("AtomicFile", "%1 was not replaced: %2")
            .arg(path, notAFile);
    QSaveFile file(path);
    // Unbuffered: a short write (a full disk) must reach the writer, which retries and
    // then sees the error. Through the buffer a short flush would pass unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (const QFileInfo like(likeFile); !likeFile.isEmpty() && like.exists()) {
        constexpr QFileDevice::Permissions readWrite =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
            QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Before a byte is written: the copy is never readable by more than the original.
        file.setPermissions(like.permissions() & readWrite);
    }
    if (!write(file)) {
        QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QCoreApplication::translate("AtomicFile", "Write error") : reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

bool writeAll(QIODevice& out, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = out.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
