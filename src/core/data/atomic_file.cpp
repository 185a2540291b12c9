/*
 * Replaces files through a temporary one that takes the old one's place at commit. Both public
 * functions go through replaceFile and differ just in the permissions they hand it. The caller's
 * write function fills the open file, for which writeAll serves as a helper, and its false result
 * leaves the old file in place.
 */
#include "core/data/atomic_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

QString notAFileReason(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so a dangling link counts as missing; tested after the next check,
    // it would pass for a free path.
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

namespace {

constexpr QFileDevice::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;

// permissions, when given, are set before a byte is written: the new file is never
// readable by more than they allow.
QString replaceFile(const QString& path, const std::function<bool(QIODevice&)>& write,
                    std::optional<QFileDevice::Permissions> permissions) {
    const QString notAFile = notAFileReason(path);
    if (!notAFile.isEmpty())
        return QCoreApplication::translate("AtomicFile", "%1 was not replaced: %2")
            .arg(path, notAFile);
    QSaveFile file(path);
    // Unbuffered: a short write (a full disk) must reach the writer, which retries and
    // then sees the error. Through the buffer a short flush would pass unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Set after open, since the temporary file does not exist earlier.
    if (permissions)
        file.setPermissions(*permissions);
    if (!write(file)) {
        // Read before cancelWriting, which puts an error text of its own in its place.
        QString reason = file.errorString();
        file.cancelWriting();
        return reason.isEmpty() ? QCoreApplication::translate("AtomicFile", "Write error") : reason;
    }
    // Errors may first show here, when the temporary file is renamed over path.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString replaceFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                              const QString& likeFile) {
    std::optional<QFileDevice::Permissions> permissions;
    // The mask keeps read and write bits alone: a likeFile with mode 0755 gives 0644. Without an
    // existing likeFile, permissions stays unset and replaceFile leaves them to QSaveFile.
    if (const QFileInfo like(likeFile); !likeFile.isEmpty() && like.exists())
        permissions = like.permissions() & kReadWrite;
    return replaceFile(path, write, permissions);
}

QString replaceFilePrivately(const QString& path, const std::function<bool(QIODevice&)>& write) {
    return replaceFile(path, write,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                           QFileDevice::WriteUser);
}

bool writeAll(QIODevice& out, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = out.write(bytes.data() + done, bytes.size() - done);
        // Zero counts as failure too, or a device that takes nothing would keep the loop running
        // forever.
        if (n <= 0)
            return false;
        // A device may take less than asked: if 60 of 100 bytes went out, the next round offers
        // the 40 from offset 60.
        done += n;
    }
    return true;
}
